// The number of the qv::Failure that an action throws, or 0 when it throws none.
#pragma once

#include "platform/Failure.h"

#include <utility>

namespace qv::test {

template <typename Action>
int FailureNumber(Action&& action)
{
    try {
        std::forward<Action>(action)();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

} // namespace qv::test
