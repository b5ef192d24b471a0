// The program's multi-line text box, and the rule that every box of the
// program which takes pasted or dropped text (this one and the rich-text box)
// keeps: a paste or drop that carries nothing is skipped, whatever starts it
// (a key, a middle click, the context menu, a button calling paste(), a drop).
// The Qt of this platform reads a clipboard's first format without looking
// whether there is one, and an owner-less X clipboard or selection hands over
// data with no format at all.
// Tab leaves the box for the window's next control, Shift+Tab for the one
// before; a tab character is never typed into it.
#pragma once

#include "platform/TextIntake.h"

#include <QPlainTextEdit>

class QMimeData;

namespace qv {

// True when pasting or dropping `source` would bring nothing in: no data, or
// data with no format (an empty selection, a clipboard whose owner is gone).
bool CarriesNothing(const QMimeData* source);

class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineBox(QWidget* parent = nullptr);

    // The most characters the box holds (0: no limit), what its stored
    // column takes (platform/TextIntake.h): typing stops there, and a paste
    // or drop that would go over is refused whole, with insertRefused, or a
    // message where nothing listens to it.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters);

signals:
    void insertRefused();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool fits(const QMimeData* source, qsizetype replaced) const;
    qsizetype selectedLength() const;
    void refused();
    DropGate::Takes takes() const;

    int maxLength_ = 0;
    DropGate dropGate_;
};

// The box, given its limit: `txtNote = Limited(new MultiLineBox(this), 254);`
// keeps a member declared as a QPlainTextEdit.
inline MultiLineBox* Limited(MultiLineBox* box, int maxLength)
{
    box->setMaxLength(maxLength);
    return box;
}

} // namespace qv
