#include "core/DayPanelHooks.h"

#include "core/RunTimeHook.h"

#include <QObject>
#include <QPointer>

namespace qv {

namespace {

// The reload is called while its owner (the day panel) lives.
struct WaterReloader {
    QPointer<QObject> owner;
    std::function<void()> reload;
    explicit operator bool() const { return bool(reload); }
};

struct DayPanelWaterTag;
WaterReloader& Reloader() { return RunTimeValue<DayPanelWaterTag, WaterReloader>(); }

} // namespace

void SetDayPanelWaterReloader(QObject* owner, std::function<void()> reload)
{
    Reloader() = {owner, std::move(reload)};
}

void ReloadDayPanelWater()
{
    const WaterReloader r = Reloader();
    if (r.owner && r.reload) r.reload();
}

} // namespace qv
