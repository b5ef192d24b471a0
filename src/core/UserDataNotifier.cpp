#include "core/UserDataNotifier.h"

#include "core/globals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>

namespace qv {

UserDataNotifier* UserDataNotifier::instance()
{
    static QPointer<UserDataNotifier> notifier;   // goes with the application
    if (!notifier) {
        notifier = new UserDataNotifier(QCoreApplication::instance());
        // A program that ended leaves its announcement unsent (nothing runs
        // then): the next run starts without one pending.
        OnRunTimeStateReset([] {
            if (notifier) notifier->pending_ = false;
        });
    }
    return notifier;
}

void UserDataNotifier::noteChange()
{
    if (pending_ || announcing_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &UserDataNotifier::announce, Qt::QueuedConnection);
}

void UserDataNotifier::announce()
{
    pending_ = false;
    const QScopedValueRollback announcing(announcing_, true);
    emit changed();
}

} // namespace qv
