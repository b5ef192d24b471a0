#include "platform/MultiLineBox.h"

#include "platform/TextIntake.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMetaMethod>
#include <QTextDocument>
#include <algorithm>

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
    // Looked at by its formats alone (Qt's own reads the text): the context
    // menu asks as it opens, and an owner that serves one request would give
    // the Paste that follows nothing.
    return !CarriesNothing(source) && source->hasText();
}

void MultiLineBox::setMaxLength(int characters) { maxLength_ = std::max(0, characters); }

qsizetype MultiLineBox::selectedLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

// The box takes plain text alone: what it inserts is the source's text.
bool MultiLineBox::fits(const QMimeData* source, qsizetype replaced) const
{
    if (maxLength_ <= 0) return true;
    const qsizetype length = document()->characterCount() - 1;
    return Fits(length, replaced, WithoutNul(source->text()).size(), maxLength_);
}

void MultiLineBox::refused()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&MultiLineBox::insertRefused))) emit insertRefused();
    else SayTooLong(maxLength_);
}

void MultiLineBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly()) return;
    // Decided and inserted from one reading of the source: a copy without NUL.
    const std::unique_ptr<QMimeData> copy = IntakeCopy(source);
    if (CarriesNothing(copy.get())) return;
    if (!fits(copy.get(), selectedLength())) {
        refused();
        return;
    }
    QPlainTextEdit::insertFromMimeData(copy.get());
}

void MultiLineBox::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly()
        && TypingOverflows(event, document()->characterCount() - 1, selectedLength(), maxLength_, !tabChangesFocus())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && CommitOverflows(event, document()->characterCount() - 1, selectedLength(), maxLength_)) {
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&kept);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!dropGate_.enter(event, this, selectedLength(), takes())) return;
    QPlainTextEdit::dragEnterEvent(event);
    CopyFromOutside(event);
}

void MultiLineBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dropGate_.move(event)) return;
    QPlainTextEdit::dragMoveEvent(event);
    CopyFromOutside(event);
}

void MultiLineBox::dropEvent(QDropEvent* event)
{
    const std::unique_ptr<QMimeData> copy = IntakeCopy(event->mimeData());
    const DropGate::Drop verdict = dropGate_.drop(event, copy.get(), this, isReadOnly(), selectedLength(), takes());
    if (verdict == DropGate::Drop::TooLong) refused();
    if (verdict != DropGate::Drop::Taken) return;
    DropCarrying(event, copy.get(), [this](QDropEvent* carried) { QPlainTextEdit::dropEvent(carried); });
    CopyFromOutside(event);
}

DropGate::Takes MultiLineBox::takes() const
{
    return [this](const QMimeData* source, qsizetype replaced) { return fits(source, replaced); };
}

} // namespace qv
