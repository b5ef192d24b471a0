// Whether a control's caption fits the room the control gives it, and the
// program-wide handling of texts that do not: the style draws them wrapped or
// ended with "…" (never cut at an edge), and hovering shows the whole text.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>

class QFontMetrics;
class QStyle;
class QStyleOptionToolButton;
class QWidget;

namespace qv {

// A caption as a control shows it: the text, the font it is drawn with, the
// rectangle it is drawn in, and whether the control wraps it into lines.
struct ShownCaption {
    QString what;       // "label", "button", "tool button", "check box", "option button", "tab", "column header"
    QString text;
    QFont font;
    QRect room;
    bool wraps = false;
    bool mnemonic = false;  // "&" marks an access key and is not drawn
    bool rich = false;
};

// The captions a widget shows: a label's, a button's, a tool button's, a
// check box's or an option button's text, each tab caption of a tab bar, each
// visible column header of a header view, a one-line box's text and a
// drop-down list's entry. Empty for other widgets and empty texts.
QVector<ShownCaption> ShownCaptions(const QWidget* widget);

// The room a tool button writes its caption in: its face less the frame,
// below (or beside) its picture.
QRect ToolButtonCaptionRoom(const QStyle* style, const QStyleOptionToolButton& option, const QWidget* widget);

// The size a caption needs, wrapped into `room`'s width when it wraps.
QSize NeededSize(const ShownCaption& caption);
bool Fits(const ShownCaption& caption);

// The text to draw in `rect`: unchanged when it fits, else with the last line
// that fits ended in "…". `flags` are the alignment and text flags of
// QPainter::drawText (Qt::TextWordWrap wraps at blanks first).
QString FittedText(const QFont& font, const QRect& rect, int flags, const QString& text);

// Installs the hover handling on the application: a label, button, check box,
// option button, combo box or one-line box whose text does not fit shows it
// whole in a tool tip, as do the entries of lists, grids and their headers; a
// combo box's list opens wide enough for its longest entry. A one-line box
// the person is not working in (no focus, no selection) draws a text too wide
// for it ended with "…" instead of cut at its edge. Once per application.
void InstallTextFitting();

} // namespace qv
