// The rich-text box: a QTextEdit whose content is read and written as RTF
// (platform/Rtf.h), with the selection's formatting as single values that
// say "no single value" for a mixed selection, and printing page by page
// inside margins given in twips. A paste or drop that carries nothing is
// skipped (platform/MultiLineBox.h).
#pragma once

#include "platform/TextIntake.h"

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace qv {

class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole content as RTF. Setting it replaces the content (text that is
    // not RTF is taken as plain text), clears the undo history, puts the
    // caret at the start and signals one change of the text.
    QString rtfText() const;
    void setRtfText(const QString& rtf);

    // Empties the box, and the text typed next starts in the box's own
    // default style, not in the format the caret had before (QTextEdit's
    // clear keeps it).
    void clear();

    // The most characters the box holds (0, the default: no limit), what its
    // stored column takes (platform/TextIntake.h): typing stops there, and a
    // paste or drop that would make the text longer inserts nothing and
    // signals insertRefused (a message where nothing listens to it). A
    // picture is one character: its own size is checked apart.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters);

    // The whole content as plain text; paragraphs end in "\n". Setting it
    // replaces the content with plain text (never read as HTML).
    QString text() const;
    void setText(const QString& text);

    // The selected text as plain text. Setting it replaces the selection (or
    // inserts at the caret) in the caret's format; "\r\n" is one line end.
    QString selText() const;
    void setSelText(const QString& text);

    // The selection's formatting; std::nullopt when the selected text mixes
    // values. With no selection: the format at the caret. The setters format
    // the selection, or the text typed next when nothing is selected.
    std::optional<QString> selFontName() const;
    void setSelFontName(const QString& family);
    std::optional<double> selFontSize() const;   // points
    void setSelFontSize(double points);
    std::optional<QColor> selColor() const;
    void setSelColor(const QColor& color);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    // Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight or Qt::AlignJustify of
    // the paragraphs the selection touches.
    std::optional<Qt::Alignment> selAlignment() const;
    void setSelAlignment(Qt::Alignment alignment);

    // Prints the whole content into a print job running on `printer`
    // (`painter` active on it: see PrintThroughDoor), page by page, inside
    // margins measured from the paper's edges in twips (1440 to the inch);
    // several documents can make one job. `onNewPage` starts a page before
    // the first one. Returns the number of pages printed. Throws Failure when
    // the margins leave no room.
    int printPages(QPainter& painter, QPrinter* printer, int leftTwips, int topTwips, int rightTwips, int bottomTwips,
                   bool onNewPage) const;

signals:
    // The caret moved or the selection changed.
    void selChange();
    // A paste or drop was refused: it would make the text longer than maxLength.
    void insertRefused();
    // A paste or drop was refused: it holds a picture that cannot be kept
    // (one that cannot be read, as a picture on the web, or one too big to
    // keep); a message says so, with the picture's size where that is why,
    // where nothing listens to it.
    void pictureRefused();
    // clear() emptied the box: what is typed next starts a new text.
    void cleared();

protected:
    // Ctrl+B, Ctrl+I and Ctrl+U toggle bold, italic and underline.
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <typename T>
    std::optional<T> common(const std::function<T(const QTextCharFormat&)>& value) const;
    QFont effectiveFont(const QTextCharFormat& format) const;
    bool admitsCount(const QMimeData* source, qsizetype replaced) const;
    qsizetype selectedLength() const;
    void refused();
    DropGate::Takes takes() const;
    void fitWrapTo(const QString& text, bool whole);

    int maxLength_ = 0;
    DropGate dropGate_;
};

} // namespace qv
