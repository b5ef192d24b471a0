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

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace qv
