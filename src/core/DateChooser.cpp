#include "core/DateChooser.h"

#include "core/globals.h"

namespace qv {

namespace {

std::function<QStringList(const QString&)>& Chooser()
{
    static std::function<QStringList(const QString&)> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

} // namespace

void SetDateChooser(std::function<QStringList(const QString&)> choose) { Chooser() = std::move(choose); }
bool HasDateChooser() { return bool(Chooser()); }

QStringList ChooseDays(const QString& itemName)
{
    const auto hook = Chooser();
    return hook ? hook(itemName) : QStringList();
}

} // namespace qv
