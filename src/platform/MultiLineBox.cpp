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
    return !CarriesNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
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
    if (CarriesNothing(source) || isReadOnly()) return;
    if (!fits(source, selectedLength())) {
        refused();
        return;
    }
    if (!source->hasText() || !source->text().contains(QChar(0))) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData clean;
    clean.setText(WithoutNul(source->text()));
    QPlainTextEdit::insertFromMimeData(&clean);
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
    const DropGate::Drop verdict = dropGate_.drop(event, this, isReadOnly(), selectedLength(), takes());
    if (verdict == DropGate::Drop::TooLong) refused();
    if (verdict != DropGate::Drop::Taken) return;
    QPlainTextEdit::dropEvent(event);
    CopyFromOutside(event);
}

DropGate::Takes MultiLineBox::takes() const
{
    return [this](const QMimeData* source, qsizetype replaced) { return fits(source, replaced); };
}

} // namespace qv
