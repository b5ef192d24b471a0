// Answers every message box, file dialog, print/colour/font dialog and modal
// window of the program in a test, and records what was asked.
//
// Every interaction must be planned: a message box with no answer queued, a
// modal window with no handler queued, or a file, print, colour or font
// dialog with nothing queued fails the test (it is then answered as a person
// would who closes it: the box's first button, the window's close box, the
// dialog cancelled). A test that does not care about them says so with
// allowUnplanned(). An answer or handler still queued when the test ends
// fails it too (verifyAllUsed, called by the fixture).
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
    // Lets interactions with nothing queued through, answered as above,
    // instead of failing the test.
    void allowUnplanned(bool allow = true) { allowUnplanned_ = allow; }

    // --- message boxes -------------------------------------------------------
    // Queues the answer of the next message box (vbYes, vbNo, vbOK, ...).
    void answerNext(int result) { msgAnswers_.push_back(result); }
    // Queues the same answer for the next `count` message boxes.
    void answerNext(int result, int count) { msgAnswers_.insert(msgAnswers_.end(), count, result); }
    const QList<MsgBoxRequest>& messages() const { return messages_; }
    QStringList messageTexts() const;
    QString lastMessage() const { return messages_.isEmpty() ? QString() : messages_.back().prompt; }
    void clearMessages() { messages_.clear(); }

    // --- file dialogs ----------------------------------------------------------
    // Queues the path the next file or folder dialog returns ("" = cancel).
    void chooseFile(const QString& path) { fileAnswers_.push_back(path); }
    const QList<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

    // --- printer, colour, font ------------------------------------------------
    // The next print dialog accepts (true) or cancels.
    void acceptPrint(bool accept) { printAnswers_.push_back(accept); }
    int printDialogsShown() const { return printDialogs_; }
    // The colour or font the next dialog returns (nullopt = cancel).
    void chooseColor(std::optional<QColor> c) { colorAnswers_.push_back(c); }
    void chooseFont(std::optional<QFont> f) { fontAnswers_.push_back(f); }

    // --- modal windows ----------------------------------------------------------
    // Queues a handler for the next modal showing of a window whose class name
    // (without namespace) is `className`. The handler drives the window (sets
    // texts, clicks buttons). Returning leaves the modal call.
    using ModalHandler = std::function<void(QDialog*)>;
    void onModal(const QString& className, ModalHandler handler);
    // Queues closing the next modal showing of `className` by its close box.
    void closeModal(const QString& className);
    QStringList modalWindowsShown() const { return modalShown_; }

    // Fails the test for every answer and handler still queued, then forgets
    // them.
    void verifyAllUsed();

    // InteractionResponder
    int msgBox(const MsgBoxRequest& request) override;
    QString fileDialog(const FileDialogRequest& request) override;
    bool printDialog(QPrinter* printer, const QString& caption) override;
    std::optional<QColor> colorDialog(const QColor& initial) override;
    std::optional<QFont> fontDialog(const QFont& initial) override;
    int runModal(QDialog* dialog) override;

private:
    // Takes the next queued answer; reports an unplanned `what` when none is
    // queued and returns nullopt.
    template <typename T>
    std::optional<T> take(std::deque<T>& queue, const QString& what);

    bool allowUnplanned_ = false;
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
