#include "platform/MultiLineBox.h"

#include <QMimeData>

namespace qv {

bool CarriesNothing(const QMimeData* source)
{
    // Only the list of formats is asked for: reading a format's data from
    // another program's clipboard is a round trip per format.
    return !source || source->formats().isEmpty();
}

MultiLineBox::MultiLineBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab and Shift+Tab move on to the window's next and previous control, as
    // in every other box: a tab character typed into a note is never seen.
    setTabChangesFocus(true);
}

bool MultiLineBox::canInsertFromMimeData(const QMimeData* source) const
{
    return !CarriesNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineBox::insertFromMimeData(const QMimeData* source)
{
    if (CarriesNothing(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace qv
