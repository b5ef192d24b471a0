#include "platform/OneLineBox.h"

#include "platform/TextIntake.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

namespace qv {

namespace {

// The text a paste or drop puts into the box: one line, without NUL.
QString PastedText(const QString& text) { return OneLine(WithoutNul(text)); }

// Whether `piece` fits beside the text the box keeps, `replaced` characters
// of it given way. A box with an input mask places the characters by its
// mask, and takes what its places hold.
bool RoomFor(const QLineEdit* box, const QString& piece, qsizetype replaced)
{
    return !box->inputMask().isEmpty() || Fits(box->text().size(), replaced, piece.size(), box->maxLength());
}

// Ends the box's current step of Undo, as the box's own paste does before
// and after what it puts in, so that Undo takes back a paste alone. The box
// begins a new step whenever its cursor moves; a selection needs nothing, as
// replacing it begins one.
void EndUndoStep(QLineEdit* box)
{
    if (box->hasSelectedText() || box->text().isEmpty()) return;
    const int at = box->cursorPosition();
    box->setCursorPosition(at > 0 ? at - 1 : at + 1);
    box->setCursorPosition(at);
}

// Puts a pasted text, read once from the clipboard, into the box by the
// rule, as one step of Undo; the box's own paste would read the clipboard
// again. The validator would rewrite a text with a line break after it is
// in the box, and a box whose text is rewritten forgets what Undo would take
// back. A paste that brings nothing (an empty clipboard, one whose owner
// ended) changes nothing: the selection stays, and a masked box keeps its
// time. One that the box's limit cannot hold is refused whole, with the
// box's message: nothing of it goes in.
void PasteInto(QLineEdit* box, const QString& text)
{
    const QString piece = PastedText(text);
    if (piece.isEmpty()) return;
    if (!RoomFor(box, piece, box->selectedText().size())) {
        SayTooLong(box->maxLength());
        return;
    }
    EndUndoStep(box);
    box->insert(piece);
    EndUndoStep(box);
}

// Whether the box takes what a drag brings: some text that its limit holds
// beside its own (a move within the box keeps its length).
bool TakesDrop(const QLineEdit* box, const QDropEvent* drag)
{
    const QString piece = PastedText(drag->mimeData()->text());
    if (piece.isEmpty()) return false;
    return MovesWithin(drag, box) || RoomFor(box, piece, 0);
}

// The Paste item of a box's standard context menu, known by its caption (in
// the language Qt speaks, as Qt names it).
QAction* PasteAction(const QMenu* menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption) return action;
    return nullptr;
}

QClipboard::Mode KeyClipboardMode(const QKeyEvent* key)
{
    // On X11 Ctrl+Shift+Insert pastes the selection.
    const bool selection = key->key() == Qt::Key_Insert
                           && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// Turns line breaks and tabs into blanks and drops the half of a two-unit
// character that a cap left behind; the rule the box had before is asked
// after. It rewrites whatever reaches the box's text by other ways than a
// paste (a text set by code, an input method's); a rewritten text clears the
// box's Undo, so pastes go in by OneLinePaste.
class OneLineRule final : public QValidator {
public:
    OneLineRule(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}
    State validate(QString& input, int& pos) const override
    {
        input = OneLine(std::move(input));
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const QChar c = input.at(i);
            const bool paired = c.isHighSurrogate() ? i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                              : c.isLowSurrogate()  ? i > 0 && input.at(i - 1).isHighSurrogate()
                                                    : true;
            if (paired) continue;
            input.remove(i, 1);
            if (pos > i) --pos;
        }
        return before_ ? before_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (before_) before_->fixup(input);
    }

private:
    QPointer<const QValidator> before_;
};

// The box an event of `object` is for: the box itself, or the line edit of
// an editable list, which takes the keys and the context menu for its line
// edit and hands them to it past the line edit's own filters.
QLineEdit* BoxOf(QObject* object)
{
    if (auto* box = qobject_cast<QLineEdit*>(object)) return box;
    if (auto* list = qobject_cast<QComboBox*>(object)) return list->lineEdit();
    return nullptr;
}

// A masked box (a time, a duration) takes nothing typed with its caret after
// its last place: a click right of its text would swallow the time typed
// next. Such a click selects the whole box instead, so that what is typed
// replaces it, as after Ctrl+A; a click inside the text keeps its caret.
void SelectAllPastTheMask(QLineEdit* box)
{
    if (box->inputMask().isEmpty()) return;
    QMetaObject::invokeMethod(
        box,
        [box] {
            if (box->hasFocus() && !box->hasSelectedText() && box->cursorPosition() >= box->displayText().size())
                box->selectAll();
        },
        Qt::QueuedConnection);
}

// Which places of a masked box's text are the mask's own characters (the
// ":" of "99:99:99"), not places a person types in.
QList<bool> MaskLiterals(const QString& inputMask)
{
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    static const QString placeholders = QStringLiteral("AaNnXx90Dd#HhBb");
    QList<bool> literal;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            ++i;
            literal << true;
            continue;
        }
        literal << !placeholders.contains(c);
    }
    return literal;
}

// A separator typed in a masked box after fewer digits than its section
// holds ("1" then ":" in "__:__:__") closes the section: the digits move to
// its end behind zeros ("01:"), so "1:30:00" is one hour and a half, not
// "1_:30:00", which reads as ten.
bool CloseMaskSection(QLineEdit* box, const QString& typed)
{
    if (box->inputMask().isEmpty() || box->isReadOnly() || box->hasSelectedText() || typed.size() != 1) return false;
    const QChar c = typed[0];
    if (c.isLetterOrNumber()) return false;
    const QString shown = box->displayText();
    const QList<bool> literal = MaskLiterals(box->inputMask());
    if (literal.size() != shown.size()) return false;
    const QString maskText = box->inputMask();
    const QString blankText = maskText.contains(QLatin1Char(';')) ? maskText.section(QLatin1Char(';'), -1) : QString();
    const QChar blank = blankText.isEmpty() ? QLatin1Char(' ') : blankText[0];
    const int pos = box->cursorPosition();
    int start = pos;
    while (start > 0 && !literal[start - 1]) --start;
    int end = pos;
    while (end < shown.size() && !literal[end]) ++end;
    if (end >= shown.size() || shown[end] != c) return false;
    const int typedDigits = pos - start;
    const int width = end - start;
    if (typedDigits < 1 || typedDigits >= width) return false;
    for (int i = start; i < pos; ++i)
        if (shown[i] == blank) return false;
    for (int i = pos; i < end; ++i)
        if (shown[i] != blank) return false;
    box->setSelection(start, width);
    box->insert(QString(width - typedDigits, QLatin1Char('0')) + shown.mid(start, typedDigits));
    box->setCursorPosition(end + 1);
    return true;
}

// Puts what is pasted into a box by the rule (PasteInto): the paste keys,
// the middle button's paste of the selection and the context menu's Paste,
// each read from the clipboard once. A drag is refused in its own events
// when the box cannot take it, so that its source keeps the text; a drop is
// read once into a copy, which the box's own drop inserts, and one from
// another program is a copy, never a move.
class OneLinePaste final : public QObject {
public:
    static constexpr const char* Name = "OneLinePaste";
    explicit OneLinePaste(QLineEdit* box) : QObject(box) { setObjectName(QLatin1String(Name)); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        QLineEdit* box = BoxOf(object);
        if (!box || box->isReadOnly()) return false;
        // The list hands on the keys and the context menu alone.
        const bool list = object != box;
        QClipboard* clipboard = QGuiApplication::clipboard();
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!list && CloseMaskSection(box, key->text())) return true;
            if (!key->matches(QKeySequence::Paste)) return false;
            PasteInto(box, clipboard->text(KeyClipboardMode(key)));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (list) return false;
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                SelectAllPastTheMask(box);
                return false;
            }
            // The middle button pastes the selection where the press put the cursor.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clipboard->supportsSelection())
                return false;
            const QString text = clipboard->text(QClipboard::Selection);
            if (text.isEmpty()) return true;
            box->deselect();
            PasteInto(box, text);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            if (list) return false;
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Worked out once as the drag comes in; the moves over the box follow it.
            if (event->type() == QEvent::DragEnter) dragRefused_ = !TakesDrop(box, drag);
            if (dragRefused_) {
                RefuseDrop(drag);
                return true;
            }
            box->event(drag);
            CopyFromOutside(drag);
            return true;
        }
        case QEvent::Drop: {
            if (list) return false;
            auto* drop = static_cast<QDropEvent*>(event);
            dragRefused_ = false;
            // The box's own text moved within it is the box's own to place.
            if (MovesWithin(drop, box)) return false;
            QMimeData copy;
            copy.setText(PastedText(drop->mimeData()->text()));
            if (copy.text().isEmpty()) {
                RefuseDrop(drop);
                return true;
            }
            if (!RoomFor(box, copy.text(), 0)) {
                RefuseDrop(drop);
                SayTooLong(box->maxLength());
                return true;
            }
            DropCarrying(drop, &copy, [box](QDropEvent* carried) { box->event(carried); });
            CopyFromOutside(drop);
            return true;
        }
        case QEvent::ContextMenu: {
            if (static_cast<QWidget*>(object)->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
            // The Paste offered is what the clipboard holds as the menu
            // opens, read once: the menu's own look at it may be the one
            // request its owner serves.
            const QString held = clipboard->text();
            QMenu* menu = box->createStandardContextMenu();
            if (!menu) return false;
            if (QAction* paste = PasteAction(menu)) {
                QObject::disconnect(paste, nullptr, box, nullptr);
                paste->setEnabled(!held.isEmpty());
                QObject::connect(paste, &QAction::triggered, box, [box, held] {
                    if (!box->isReadOnly()) PasteInto(box, held);
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default: return false;
        }
    }

private:
    bool dragRefused_ = false;
};

// A text the program puts into a box the person is not typing in is shown
// from its start, as the original platform's boxes showed it: QLineEdit puts
// its cursor after the text it is given and so shows a long figure's tail.
// The person's own text (the box modified since it was given one, or having
// the focus) keeps its cursor, and a selection made by the program stays.
void ShowFromStart(QLineEdit* box)
{
    if (box->hasFocus() || box->isModified() || box->hasSelectedText()) return;
    const int end = int(box->displayText().size());
    if (end > 0 && box->cursorPosition() == end) box->setCursorPosition(0);
}

void KeepTextsFromStart(QLineEdit* box)
{
    // Looked at once the code that wrote the text is done, so that a cursor
    // it places or a selection it makes right after is not taken away, nor
    // the text of a person's edit that a window's handler rewrites. setText
    // with the text the box holds moves the cursor without a change.
    const auto show = [box] { ShowFromStart(box); };
    QObject::connect(box, &QLineEdit::textChanged, box, show, Qt::QueuedConnection);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, show, Qt::QueuedConnection);
    ShowFromStart(box);
}

// An editor a view opens on a cell: the view places its cursor.
bool IsCellEditor(const QLineEdit* box)
{
    const QWidget* parent = box->parentWidget();
    return parent && qobject_cast<const QAbstractItemView*>(parent->parentWidget());
}

class OneLineInstaller final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QLineEdit*>(object);
            if (box && !qobject_cast<QAbstractSpinBox*>(box->parentWidget())) {
                KeepOneLine(box);
                if (!IsCellEditor(box)) KeepTextsFromStart(box);
            }
        }
        return false;
    }
};

} // namespace

QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}

void KeepOneLine(QLineEdit* box)
{
    const QValidator* before = box->validator();
    if (dynamic_cast<const OneLineRule*>(before)) return;
    box->setValidator(new OneLineRule(before, box));
    auto* paste = box->findChild<OneLinePaste*>(QLatin1String(OneLinePaste::Name), Qt::FindDirectChildrenOnly);
    if (!paste) {
        paste = new OneLinePaste(box);
        box->installEventFilter(paste);
    }
    // An editable list takes the keys and the context menu of its line edit.
    if (auto* list = qobject_cast<QComboBox*>(box->parentWidget()); list && list->lineEdit() == box)
        list->installEventFilter(paste);
}

void InstallOneLineBoxes()
{
    static QPointer<OneLineInstaller> installer;
    if (installer || !qApp) return;
    installer = new OneLineInstaller(qApp);
    qApp->installEventFilter(installer);
}

} // namespace qv
