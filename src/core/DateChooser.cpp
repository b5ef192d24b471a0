#include "core/DateChooser.h"

#include "core/globals.h"

namespace qv {

namespace {

std::function<QStringList(const QString&)>& chooser()
{
    static std::function<QStringList(const QString&)> hook;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { hook = nullptr; });
        return true;
    }();
    return hook;
}

} // namespace

void SetDateChooser(std::function<QStringList(const QString&)> choose) { chooser() = std::move(choose); }

QStringList ChooseDates(const QString& itemName)
{
    const std::function<QStringList(const QString&)> hook = chooser();
    return hook ? hook(itemName) : QStringList();
}

} // namespace qv
