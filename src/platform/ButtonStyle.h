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
// reaches a ground the style paints from the desktop's colours.
#pragma once

#include <QProxyStyle>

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

private:
    mutable bool settled_ = false;   // drawing a control whose palette is already the desktop's
};

// Sets the style on the application (once it exists), with the whole text of
// a cut caption shown on hover (InstallTextFitting).
void InstallButtonStyle();

} // namespace qv
