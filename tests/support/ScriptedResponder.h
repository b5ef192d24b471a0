// Answers every message box, file dialog, print/colour/font dialog and modal
// window of the program in a test, and records what was asked.
#pragma once

#include "platform/Interaction.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace qv::test {

class ScriptedResponder : public InteractionResponder {
public:
    // --- message boxes -------------------------------------------------------
    // Queues the answer of the next message box (vbYes, vbNo, vbOK, ...). A box
    // with no queued answer gets its first button (OK, Yes, Abort or Retry).
    void answerNext(int result) { msgAnswers_.push_back(result); }
    const QList<MsgBoxRequest>& messages() const { return messages_; }
    QStringList messageTexts() const;
    QString lastMessage() const { return messages_.isEmpty() ? QString() : messages_.back().prompt; }
    void clearMessages() { messages_.clear(); }

    // --- file dialogs ----------------------------------------------------------
    // Queues the path the next file or folder dialog returns ("" = cancel).
    // A dialog with nothing queued is cancelled.
    void chooseFile(const QString& path) { fileAnswers_.push_back(path); }
    const QList<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

    // --- printer, colour, font ------------------------------------------------
    // The next print dialog accepts (true) or cancels; nothing queued cancels.
    void acceptPrint(bool accept) { printAnswers_.push_back(accept); }
    int printDialogsShown() const { return printDialogs_; }
    void chooseColor(std::optional<QColor> c) { colorAnswers_.push_back(c); }
    void chooseFont(std::optional<QFont> f) { fontAnswers_.push_back(f); }

    // --- modal windows ----------------------------------------------------------
    // Queues a handler for the next modal showing of a window whose class name
    // (without namespace) is `className`. The handler drives the window (sets
    // texts, clicks buttons). Returning leaves the modal call. A window shown
    // with no handler queued is closed as by its close box.
    using ModalHandler = std::function<void(QDialog*)>;
    void onModal(const QString& className, ModalHandler handler);
    QStringList modalWindowsShown() const { return modalShown_; }

    // InteractionResponder
    int msgBox(const MsgBoxRequest& request) override;
    QString fileDialog(const FileDialogRequest& request) override;
    bool printDialog(QPrinter* printer, const QString& caption) override;
    std::optional<QColor> colorDialog(const QColor& initial) override;
    std::optional<QFont> fontDialog(const QFont& initial) override;
    int runModal(QDialog* dialog) override;

private:
    std::deque<int> msgAnswers_;
    QList<MsgBoxRequest> messages_;
    std::deque<QString> fileAnswers_;
    QList<FileDialogRequest> fileDialogs_;
    std::deque<bool> printAnswers_;
    int printDialogs_ = 0;
    std::deque<std::optional<QColor>> colorAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::map<QString, std::deque<ModalHandler>> modalHandlers_;
    QStringList modalShown_;
};

// The class name of a window without its namespace ("frmInput").
QString BareClassName(const QObject* object);

} // namespace qv::test
