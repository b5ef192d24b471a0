// The program's widget style: the desktop's own, over which the program
// draws what its designs ask of every control. Its decisions are made
// without drawing (platform/StyleRules.h); this draws them:
//
// - A text that does not fit where it is drawn (a label, a caption, a tab)
//   ends in "…" instead of being cut at an edge (`FittedText`); a push
//   button's caption wider than the button breaks into lines at its blanks.
// - A header's blank room past its last section is drawn in the header's
//   shade, not the window's colour.
// - On a desktop scaled by a fraction the outline of a text box, list, grid
//   or picture frame is drawn whole, one screen pixel wide.
// - Grounds and inks: a check box's or option button's caption and a frame's
//   title in the ink of the ground they stand on; a control whose ground the
//   style paints takes ground and ink from the desktop together; a list's or
//   grid's entries in the colours of a window in front, read as they are
//   drawn, so that a change of the desktop's theme is followed.
// - Room: under a desktop style other than the design's (Fusion), a one-line
//   box keeps no text margins of the style's, and a button's caption, a
//   drop-down list's entry and a tab's height take no more of the control
//   than under Fusion; a tool button's caption is fitted into its face, and
//   the tool button the keyboard brought the focus to shows a focus frame.
// - A push button or drop-down list with the focus shows a frame that
//   stands out (3:1) from the ground beside it, from the window's first
//   showing; a check box's box shows an edge that stands out from its ground.
// - The desktop's selection pair reads: where its text stands below 4.5:1 on
//   the highlight, the text takes the ink that reads on it.
#pragma once

#include <QProxyStyle>
#include <memory>

namespace qv {

class ProgramStyle : public QProxyStyle {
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
    // Whether the desktop's style is another than the design's.
    bool underOtherDesktopStyle() const;
    // The style the designed sizes were made for: the room inside a control
    // is never less than it gives.
    const QStyle* design() const;
    mutable std::unique_ptr<QStyle> design_;
    mutable bool settled_ = false;   // drawing a control whose palette is already the desktop's
    mutable bool drawingTool_ = false;   // drawing a tool button whose caption is fitted
    mutable bool inFront_ = false;       // drawing a view's entry already in the colours of a window in front
    mutable bool framingFocus_ = false;  // drawing a control whose focus frame follows
};

// Sets the style on the application (once it exists), with the whole text of
// a cut caption shown on hover (InstallTextFitting) and a selection pair that
// reads.
void InstallProgramStyle();

} // namespace qv
