#include "core/DayPanelHooks.h"

#include <QObject>
#include <QPointer>

namespace qv {

namespace {

struct WaterReloader {
    QPointer<QObject> owner;
    std::function<void()> reload;
};

WaterReloader& Reloader()
{
    static WaterReloader r;
    return r;
}

} // namespace

void SetDayPanelWaterReloader(QObject* owner, std::function<void()> reload)
{
    Reloader() = {owner, std::move(reload)};
}

void ReloadDayPanelWater()
{
    const WaterReloader& r = Reloader();
    if (r.owner && r.reload) r.reload();
}

} // namespace qv
