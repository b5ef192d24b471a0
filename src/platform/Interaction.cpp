#include "platform/Interaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace qv {

namespace {

InteractionResponder*& responderSlot()
{
    static InteractionResponder* responder = nullptr;
    return responder;
}

QWidget* dialogParent() { return QApplication::activeWindow(); }

int realMsgBox(const MsgBoxRequest& r)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(r.title);
    box.setText(r.prompt);
    switch (r.style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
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

void SetInteractionResponder(InteractionResponder* responder) { responderSlot() = responder; }
InteractionResponder* CurrentInteractionResponder() { return responderSlot(); }

QString DefaultMsgBoxTitle() { return QCoreApplication::applicationName(); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    MsgBoxRequest r{prompt, style, title.isEmpty() ? DefaultMsgBoxTitle() : title};
    if (auto* responder = responderSlot()) return responder->msgBox(r);
    return realMsgBox(r);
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

int RunModal(QDialog* dialog)
{
    if (auto* responder = responderSlot()) return responder->runModal(dialog);
    return dialog->exec();
}

} // namespace qv
