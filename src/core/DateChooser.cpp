/*
 * Holds one replaceable chooser callback in run-time state. ChooseDates calls a copy of it, so
 * replacing the callback while it runs leaves that call intact.
 */
#include "core/DateChooser.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct DateChooserTag;
auto& chooser() { return RunTimeHook<DateChooserTag, QStringList(const QString&)>(); }
} // namespace

void SetDateChooser(std::function<QStringList(const QString&)> choose) { chooser() = std::move(choose); }

QStringList ChooseDates(const QString& itemName)
{
    const std::function<QStringList(const QString&)> hook = chooser();
    return hook ? hook(itemName) : QStringList();
}

} // namespace qv
