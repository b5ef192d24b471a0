// How the progress window's handlers report a failure: in the window's
// message box, in words, and the handler ends.
#pragma once

#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QString>

namespace qv::summary {

template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what, QStringLiteral("Message"));
    }
}

} // namespace qv::summary
