/*
 * Stands in for the person at the program's dialogs, giving answers a test has queued beforehand.
 * Requests go through take(), which hands out the oldest answer of that kind or reports an
 * unplanned interaction; the caller then falls back to a default, so the program carries on either
 * way. Modal windows work alike, except that their queues are kept by class name and hold handlers
 * that drive the real dialog. verifyAllUsed() is the other half of the check, reporting what was
 * queued and not asked for.
 */
#include "support/ScriptedResponder.h"

#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace qv::test {

QString BareClassName(const QObject* object)
{
    // The dynamic type, also for windows declared without Q_OBJECT.
    int status = 0;
    // className() alone would name the nearest base that has Q_OBJECT, so it serves only when
    // demangling fails. The demangled text is allocated with malloc and has to be freed here.
    char* demangled = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled)
                                            : QString::fromLatin1(object->metaObject()->className());
    std::free(demangled);
    // "qv::frmInput" has its last "::" at 2, so the name starts at 4: "frmInput".
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QStringList ScriptedResponder::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages_) out.append(m.prompt);
    return out;
}

// An empty result means nothing was queued, whether or not that was reported, so a caller must
// supply its own default.
template <typename T>
std::optional<T> ScriptedResponder::take(std::deque<T>& queue, const QString& what)
{
    if (queue.empty()) {
        if (!allowUnplanned_)
            ADD_FAILURE() << "Unplanned " << what.toStdString()
                          << ": queue its answer, or call allowUnplanned() where the test does not care";
        return std::nullopt;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

namespace {

// What in a message's text belongs in the log, never in front of a person: a
// statement, a driver's text, or a failure's number in front of its words.
QString TechnicalPart(const QString& text)
{
    // Matching is case-sensitive, so "Select a file from the list" passes. The numbers count only
    // at the start of the text: "53 File not found" is caught, "Row 53 is empty" is not.
    static const QRegularExpression technical(
        QStringLiteral(R"(\b(SELECT\b.*\bFROM|INSERT INTO|UPDATE\s+\S+\s+SET|DELETE FROM|CREATE (TABLE|INDEX)|PRAGMA)\b)"
                       R"(|Unable to (fetch|execute|prepare|bind)|Parameter count mismatch|No query)"
                       R"(|^\s*(5|6|9|11|13|53|76|94|482|3000) +[A-Za-z])"));
    const QRegularExpressionMatch m = technical.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

} // namespace

int ScriptedResponder::msgBox(const MsgBoxRequest& request)
{
    messages_.append(request);
    // Checked before the answer is looked up, so a planned box with such a text fails the test
    // too.
    if (const QString part = TechnicalPart(request.prompt); !part.isEmpty())
        ADD_FAILURE() << "The message box \"" << request.prompt.toStdString() << "\" shows \"" << part.toStdString()
                      << "\": a statement, driver text or failure number goes to the log; show the failure's words";
    if (const auto answer = take(msgAnswers_, QStringLiteral("message box \"%1\" (title \"%2\")")
                                                  .arg(request.prompt, request.title)))
        return *answer;
    // The low three bits choose the set of buttons and the higher ones are ignored: a style of 36
    // gives 4.
    switch (request.style & 0x7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
}

QString ScriptedResponder::fileDialog(const FileDialogRequest& request)
{
    fileDialogs_.append(request);
    // A queued "" and an empty queue both return an empty path, but only the empty queue is
    // reported.
    return take(fileAnswers_, QStringLiteral("file dialog \"%1\"").arg(request.caption)).value_or(QString());
}

bool ScriptedResponder::printDialog(QPrinter*, const QString& caption)
{
    ++printDialogs_;
    return take(printAnswers_, QStringLiteral("print dialog \"%1\"").arg(caption)).value_or(false);
}

std::optional<QColor> ScriptedResponder::colorDialog(const QColor&)
{
    // The optionals are nested: the outer one is empty when nothing was queued, the inner one when
    // a cancel was. value_or folds both into nullopt.
    return take(colorAnswers_, QStringLiteral("colour dialog")).value_or(std::nullopt);
}

std::optional<QFont> ScriptedResponder::fontDialog(const QFont&)
{
    return take(fontAnswers_, QStringLiteral("font dialog")).value_or(std::nullopt);
}

void ScriptedResponder::onModal(const QString& className, ModalHandler handler)
{
    // Order holds within one class name only; handlers of different windows do not wait for one
    // another.
    modalHandlers_[className].push_back(std::move(handler));
}

void ScriptedResponder::closeModal(const QString& className)
{
    onModal(className, [](QDialog* dialog) { dialog->close(); });
}

// Runs no event loop of its own: the handler is called directly, and its return ends the modal
// call.
int ScriptedResponder::runModal(QDialog* dialog)
{
    const QString name = BareClassName(dialog);
    modalShown_.append(name);
    // The handler may cause the dialog to be deleted; the pointer then turns null and the result
    // is Rejected.
    QPointer<QDialog> guard(dialog);
    // A dialog shown before keeps its old result, so it is reset: a handler that neither accepts
    // nor rejects counts as a cancel.
    dialog->setResult(QDialog::Rejected);
    // The handler has left the queue before it runs, so it can itself queue or open another window
    // of the same class.
    if (auto handler = take(modalHandlers_[name], QStringLiteral("modal window %1").arg(name))) {
        dialog->show();
        (*handler)(dialog);
    } else if (guard) {
        dialog->close();   // as by the close box
    }
    if (!guard) return QDialog::Rejected;
    const int result = guard->result();
    // A handler may return with the window still open, and a finished modal call must not leave it
    // on screen.
    if (guard->isVisible()) guard->hide();
    return result;
}

void ScriptedResponder::verifyAllUsed()
{
    auto report = [](size_t left, const char* what) {
        if (left > 0) ADD_FAILURE() << left << ' ' << what << " queued but never asked for";
    };
    report(msgAnswers_.size(), "message-box answer(s)");
    report(fileAnswers_.size(), "file-dialog answer(s)");
    report(printAnswers_.size(), "print-dialog answer(s)");
    report(colorAnswers_.size(), "colour-dialog answer(s)");
    report(fontAnswers_.size(), "font-dialog answer(s)");
    // Looking up an unplanned window leaves an empty queue under its name, hence the test for
    // emptiness.
    for (const auto& [name, handlers] : modalHandlers_)
        if (!handlers.empty())
            ADD_FAILURE() << handlers.size() << " handler(s) of modal window " << name.toStdString()
                          << " queued but the window was never shown";
    // Forgotten once reported, so a second call does not report the same leftovers again.
    msgAnswers_.clear();
    fileAnswers_.clear();
    printAnswers_.clear();
    colorAnswers_.clear();
    fontAnswers_.clear();
    modalHandlers_.clear();
}

} // namespace qv::test
