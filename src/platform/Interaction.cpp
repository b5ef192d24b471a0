#include "platform/Interaction.h"

#include "platform/Failure.h"
#include "platform/PrintDoor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>

namespace qv {

namespace {

InteractionResponder*& responderSlot()
{
    static InteractionResponder* responder = nullptr;
    return responder;
}

// The modal windows running through the seam, innermost last.
QList<QPointer<QDialog>>& modalStack()
{
    static QList<QPointer<QDialog>> stack;
    return stack;
}

QWidget* dialogParent() { return ModalOwner(); }

// The text of a message box in a view that scrolls once the text is taller
// than the screen the box opens on leaves room for beside the box's buttons,
// so that the buttons stay in view however long the text. It stands in the
// place of the box's own label, which keeps the text (Ctrl+C copies it) but
// is not shown. Its size is asked for each time the box lays itself out, so
// it follows the box's screen and buttons as they are then.
class MessageText final : public QScrollArea {
public:
    MessageText(const QLabel* own, const QString& text, QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("qv_msgbox_text"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        label_ = new QLabel;
        label_->setTextFormat(Qt::PlainText);
        label_->setText(text);
        label_->setWordWrap(true);
        label_->setTextInteractionFlags(own->textInteractionFlags());
        label_->setContentsMargins(own->contentsMargins());
        label_->setAlignment(own->alignment());
        setWidget(label_);
        viewport()->setAutoFillBackground(false);
        label_->setAutoFillBackground(false);
    }
    QSize sizeHint() const override { return wanted(); }
    QSize minimumSizeHint() const override { return wanted(); }

private:
    // As wide as the text up to the width at which a message box breaks its
    // lines, and as high as the text up to the room the screen leaves.
    QSize wanted() const
    {
        const QWidget* box = window();
        const QScreen* screen = box->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const int wrapAt = qMin(available.width() / 2, 500);
        const int widest = available.width() <= 1024 ? available.width() : qMin(available.width() - 480, 1000);
        const QMargins m = label_->contentsMargins();
        const int extra = m.left() + m.right() + 2 * label_->margin();
        const QFontMetrics fm(label_->font());
        int width = qMin(fm.boundingRect(QRect(), Qt::TextExpandTabs, label_->text()).width() + extra, wrapAt);
        // A word longer than that line widens the text, up to the widest box.
        width = qMax(width, qMin(label_->minimumSizeHint().width(), widest));
        int height = label_->heightForWidth(width);
        if (height < 0) height = label_->sizeHint().height();
        const int room = qMax(3 * fm.height(), available.height() - WindowFrameAllowance - restOfBox(box));
        const bool scrolls = height > room;
        if (scrolls) {
            // The bar beside the text, a blank's width from its longest line.
            height = room;
            width += verticalScrollBar()->sizeHint().width() + fm.horizontalAdvance(QLatin1Char(' '));
        }
        // A text that fits never gets the bar: beside it the text would wrap
        // narrower, grow taller than its room, and so keep the bar for good.
        const Qt::ScrollBarPolicy bar = scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (verticalScrollBarPolicy() != bar) const_cast<MessageText*>(this)->setVerticalScrollBarPolicy(bar);
        return {width, height};
    }
    // The height the box takes beside its text: its margins, the spacings
    // between its rows (text, the icon's second row, buttons: three at the
    // most) and its row of buttons.
    static int restOfBox(const QWidget* box)
    {
        int rest = 0;
        if (const auto* grid = qobject_cast<const QGridLayout*>(box->layout())) {
            const QMargins m = grid->contentsMargins();
            const int spacing = grid->verticalSpacing();
            rest += m.top() + m.bottom()
                  + 3 * (spacing >= 0 ? spacing : box->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
        }
        if (const auto* buttons = box->findChild<const QDialogButtonBox*>()) rest += buttons->sizeHint().height();
        return rest;
    }

    QLabel* label_;
};

// Puts the box's text into a MessageText in the place of the box's label.
void LetTextScroll(QMessageBox& box, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* own = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int index = grid && own ? grid->indexOf(own) : -1;
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    own->hide();
    grid->addWidget(new MessageText(own, text, &box), row, column, rows, columns);
}

int realMsgBox(const MsgBoxRequest& r)
{
    QMessageBox box(dialogParent());
    PrepareMessageBox(box, r);
    struct Button { QMessageBox::StandardButton button; int result; };
    std::vector<Button> buttons;
    switch (r.style & 0x7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    const int defaultIndex = (r.style & 0x300) >> 8;
    if (defaultIndex < int(buttons.size())) box.setDefaultButton(buttons[defaultIndex].button);
    // The close box of a box with a Cancel button answers Cancel; of an OK box, OK.
    box.setEscapeButton(buttons.back().button);
    const auto chosen = QMessageBox::StandardButton(box.exec());
    for (const auto& b : buttons)
        if (b.button == chosen) return b.result;
    return buttons.back().result;
}

QString realFileDialog(const FileDialogRequest& r)
{
    const QString start = r.fileName.isEmpty() ? r.directory
                        : (r.directory.isEmpty() ? r.fileName : r.directory + QLatin1Char('/') + r.fileName);
    switch (r.kind) {
    case FileDialogRequest::Open: return QFileDialog::getOpenFileName(dialogParent(), r.caption, start, r.filter);
    case FileDialogRequest::Save: return QFileDialog::getSaveFileName(dialogParent(), r.caption, start, r.filter);
    case FileDialogRequest::Folder: return QFileDialog::getExistingDirectory(dialogParent(), r.caption, r.directory);
    }
    return {};
}

} // namespace

void PrepareMessageBox(QMessageBox& box, const MsgBoxRequest& r)
{
    box.setWindowTitle(r.title);
    // Texts hold names and notes a person typed: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(r.prompt);
    switch (r.style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // A short text makes a narrow box, and the window manager then cuts the
    // title down to a few letters: keep the box as wide as its title and the
    // title bar's buttons need.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = QFontMetrics(box.font()).horizontalAdvance(r.title) + TitleBarAllowance;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // Last: a new icon would lay the box out anew without it.
    LetTextScroll(box, r.prompt);
}

void SetInteractionResponder(InteractionResponder* responder) { responderSlot() = responder; }
InteractionResponder* CurrentInteractionResponder() { return responderSlot(); }

QString DefaultMsgBoxTitle() { return QCoreApplication::applicationName(); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    MsgBoxRequest r{prompt, style, title.isEmpty() ? DefaultMsgBoxTitle() : title};
    if (auto* responder = responderSlot()) return responder->msgBox(r);
    return realMsgBox(r);
}

QString ReasonInSentence(QString reason)
{
    if (reason.size() > 1 && reason.at(0).isUpper() && reason.at(1).isLower()) reason[0] = reason.at(0).toLower();
    return reason;
}

QString FailureMessage(const Failure& failure, const QString& what)
{
    QString reason = failure.description().trimmed();
    if (what.isEmpty()) return reason;
    while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    // "The printer could not be started." reads "... : the printer could not be started."
    reason = ReasonInSentence(reason);
    if (reason.isEmpty()) return what + QLatin1Char('.');
    return what + QStringLiteral(": ") + reason + QLatin1Char('.');
}

void ShowFailure(const Failure& failure, const QString& what, const QString& title)
{
    qWarning().noquote() << (what.isEmpty() ? QString() : what + QStringLiteral(": ")) + failure.text();
    MsgBox(FailureMessage(failure, what), vbCritical, title);
}

bool AskCloseWithoutSaving(const QString& why)
{
    return MsgBox(why + QStringLiteral("\n\nClose the window without saving?"), vbYesNo | vbQuestion,
                  QStringLiteral("Action"))
        == vbYes;
}

bool AskCloseWithoutSaving(const Failure& failure, const QString& what)
{
    qWarning().noquote() << what + QStringLiteral(": ") + failure.text();
    return AskCloseWithoutSaving(FailureMessage(failure, what));
}

static QString fileDialog(const FileDialogRequest& r)
{
    if (auto* responder = responderSlot()) return responder->fileDialog(r);
    return realFileDialog(r);
}

QString GetOpenFileName(const QString& caption, const QString& directory, const QString& filter)
{
    return fileDialog({FileDialogRequest::Open, caption, directory, QString(), filter});
}

QString GetSaveFileName(const QString& caption, const QString& directory, const QString& fileName,
                        const QString& filter)
{
    return fileDialog({FileDialogRequest::Save, caption, directory, fileName, filter});
}

QString GetExistingDirectory(const QString& caption, const QString& directory)
{
    return fileDialog({FileDialogRequest::Folder, caption, directory, QString(), QString()});
}


bool ShowPrintDialog(QPrinter* printer, const QString& caption)
{
    CheckPrintServer();
    if (auto* responder = responderSlot()) return responder->printDialog(printer, caption);
    QPrintDialog dialog(printer, dialogParent());
    if (!caption.isEmpty()) dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> ShowColorDialog(const QColor& initial)
{
    if (auto* responder = responderSlot()) return responder->colorDialog(initial);
    const QColor c = QColorDialog::getColor(initial, dialogParent());
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> ShowFontDialog(const QFont& initial)
{
    if (auto* responder = responderSlot()) return responder->fontDialog(initial);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent());
    if (!ok) return std::nullopt;
    return f;
}

QWidget* ModalOwner()
{
    auto& stack = modalStack();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it && !(*it)->isHidden()) return *it;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

int RunModal(QDialog* dialog)
{
    // A window without an owner would be a window of its own for the window
    // manager, free to open behind the modal window that opened it, which it
    // then blocks. Owned by the window in front, it stays above it; it is
    // given back its own standing when it closes.
    QPointer<QDialog> guard(dialog);
    QWidget* owner = ModalOwner();
    if (owner) owner = owner->window();
    const bool adopt = owner && owner != dialog && !dialog->parentWidget() && !dialog->isAncestorOf(owner);
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (adopt) dialog->setParent(owner, flags | Qt::Dialog);

    modalStack().append(guard);
    int result = QDialog::Rejected;
    if (auto* responder = responderSlot())
        result = responder->runModal(dialog);
    else
        result = dialog->exec();
    modalStack().removeAll(guard);
    modalStack().removeAll(QPointer<QDialog>());

    if (guard && adopt && guard->parentWidget() == owner) {
        guard->hide();
        guard->setParent(nullptr, flags);
    }
    if (owner && !responderSlot() && owner->isVisible()) {
        // The input goes back to the window that opened this one.
        owner->raise();
        owner->activateWindow();
    }
    return result;
}

} // namespace qv
