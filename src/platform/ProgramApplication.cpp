#include "platform/ProgramApplication.h"

#include "platform/Failure.h"
#include "platform/Interaction.h"

namespace qv {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& failure) {
        // The action the event started is abandoned; what it stored stays.
        ShowFailure(failure, QStringLiteral("The action could not be completed"), QStringLiteral("Message"));
        return true;
    }
}

} // namespace qv
