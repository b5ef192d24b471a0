#include "support/ScriptedResponder.h"

#include <QPointer>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace qv::test {

QString BareClassName(const QObject* object)
{
    // The dynamic type, also for windows declared without Q_OBJECT.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled)
                                            : QString::fromLatin1(object->metaObject()->className());
    std::free(demangled);
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QStringList ScriptedResponder::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages_) out.append(m.prompt);
    return out;
}

int ScriptedResponder::msgBox(const MsgBoxRequest& request)
{
    messages_.append(request);
    if (!msgAnswers_.empty()) {
        const int answer = msgAnswers_.front();
        msgAnswers_.pop_front();
        return answer;
    }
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
    if (fileAnswers_.empty()) return {};
    const QString answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

bool ScriptedResponder::printDialog(QPrinter*, const QString&)
{
    ++printDialogs_;
    if (printAnswers_.empty()) return false;
    const bool answer = printAnswers_.front();
    printAnswers_.pop_front();
    return answer;
}

std::optional<QColor> ScriptedResponder::colorDialog(const QColor&)
{
    if (colorAnswers_.empty()) return std::nullopt;
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

std::optional<QFont> ScriptedResponder::fontDialog(const QFont&)
{
    if (fontAnswers_.empty()) return std::nullopt;
    auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    return answer;
}

void ScriptedResponder::onModal(const QString& className, ModalHandler handler)
{
    modalHandlers_[className].push_back(std::move(handler));
}

int ScriptedResponder::runModal(QDialog* dialog)
{
    const QString name = BareClassName(dialog);
    modalShown_.append(name);
    QPointer<QDialog> guard(dialog);
    dialog->setResult(QDialog::Rejected);
    auto it = modalHandlers_.find(name);
    if (it != modalHandlers_.end() && !it->second.empty()) {
        ModalHandler handler = std::move(it->second.front());
        it->second.pop_front();
        dialog->show();
        handler(dialog);
    } else if (guard) {
        dialog->close();   // as by the close box
    }
    if (!guard) return QDialog::Rejected;
    const int result = guard->result();
    if (guard->isVisible()) guard->hide();
    return result;
}

} // namespace qv::test
