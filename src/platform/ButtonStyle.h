// The program's widget style: the platform's own, except that a push
// button's caption that is wider than the button breaks into lines at its
// blanks, as the captions of the design's command buttons do, and that a text
// that still does not fit where it is drawn (a label, a caption, a tab) ends
// in "…" instead of being cut at an edge, and that a header's blank room past
// its last section is drawn in the header's shade, not the window's colour,
// and that on a desktop scaled by a fraction the one-pixel outline of a text
// box, list, grid or picture frame is drawn whole, one screen pixel wide,
// and that a check box's or option button's caption is written in the
// window's text colour (the ink of the ground it stands on), as is a frame's
// title, and that a control whose ground the style paints itself (a header,
// a tab, a raised button, a drop-down list) takes that ground and the ink on
// it from the desktop together: the ink of a window's designed ground never
// reaches a ground the style paints from the desktop's colours. A desktop
// style's own room inside a control is held to what the designed sizes were
// made for (the Fusion style's): a one-line box keeps no text margins of the
// style's, and a button's caption, a drop-down list's entry and a tab's height
// take no more of the control than under Fusion, so that a text the design
// gives room to is drawn whole under any desktop style.
#pragma once

#include <QProxyStyle>
#include <memory>

namespace qv {

class ButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;

private:
    // The style the designed sizes were made for: the room inside a control
    // is never less than it gives.
    const QStyle* design() const;
    mutable std::unique_ptr<QStyle> design_;
    mutable bool settled_ = false;   // drawing a control whose palette is already the desktop's
    mutable bool drawingTool_ = false;   // drawing a tool button whose caption is fitted
};

// Sets the style on the application (once it exists), with the whole text of
// a cut caption shown on hover (InstallTextFitting).
void InstallButtonStyle();

} // namespace qv
