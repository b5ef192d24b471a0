// The formatting toolbar of a rich-text editor (the journal, a recipe's
// instructions): ten buttons (bold, italic, underline, left, centre, right,
// a date-and-time stamp, cut, copy, paste), a label that shows the style of
// the selection, the size and font lists and a colour swatch. It follows the
// editor's selection and gives new text the font and size it shows. The font
// last chosen is kept in qv.ini (LogFont) for both editors.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QToolButton;

namespace qv {

class RichTextBox;

class RichTextToolbar : public QWidget {
    Q_OBJECT
public:
    // How an editor starts: the font shown when none is stored, the size
    // entry selected at first and the editor's base size in points.
    struct Design {
        QString fontName;
        QString startEntry;
        double baseSize = 10;
        QString styleCaption;   // the style label's text
    };
    // Lays the toolbar out in `parent` from `left`, `top` (twips), for `editor`.
    RichTextToolbar(RichTextBox* editor, const Design& design, QWidget* parent, int left, int top);

    // The buttons, by index.
    enum FontAction { Bold = 0, Italic, Underline, AlignLeft, Centre, AlignRight, DateStamp, Cut, Copy, Paste };

    std::array<QToolButton*, 10> Font{};
    QLabel* text2 = nullptr;       // the style of the selection
    QComboBox* Combo3 = nullptr;   // sizes
    QComboBox* Combo2 = nullptr;   // fonts
    QToolButton* swatch = nullptr; // the text colour

    QColor swatchColor() const { return swatch_; }
    // True while the toolbar itself sets formats (the editor's changes then
    // are no edits of the person).
    bool formatting() const { return formatting_; }

    // Fills the font and size lists and gives the emptied editor its
    // starting format.
    void FormatLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RTB_Change();
    void RTB_SelChange();
    void RTB_Cleared();
    void Font_Click(int index);
    void Combo2_Click(int index);
    void Combo3_Click(int index);
    void swatch_Click();
    void setSwatch(const QColor& color);

    RichTextBox* RTB;
    Design design_;
    QColor swatch_ = Qt::black;
    QString lastText_;          // the editor's plain text at the last change
    bool formatting_ = false;
};

} // namespace qv
