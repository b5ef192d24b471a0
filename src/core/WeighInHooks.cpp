#include "core/WeighInHooks.h"

namespace qv {

namespace {

std::function<void(bool)>& opener()
{
    static std::function<void(bool)> open;
    return open;
}

} // namespace

void SetWeighInOpener(std::function<void(bool modal)> open) { opener() = std::move(open); }

bool OpenWeighIn(bool modal)
{
    if (!opener()) return false;
    opener()(modal);
    return true;
}

bool WeighInAvailable() { return bool(opener()); }

} // namespace qv
