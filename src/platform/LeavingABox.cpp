/*
 * Judges a focus loss by its reason first, and asks about a running lock wait only for the
 * remaining reasons.
 */
#include "platform/LeavingABox.h"

#include "platform/LockWait.h"

#include <QFocusEvent>

namespace qv {

bool LeavesForAnotherControl(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return !WaitingForLock();
    }
}

} // namespace qv
