// The calendar window's day panel as other areas reach it: the calendar
// registers its reloader while its window lives; a caller with no calendar
// window open reaches nothing.
#pragma once

#include <functional>

class QObject;

namespace qv {

// Registers the reloader of the day panel's water and meals tab; it is
// dropped when `owner` is destroyed.
void SetDayPanelWaterReloader(QObject* owner, std::function<void()> reload);
// Refills the water and meals tab when the calendar window shows it (the
// nutrition diary calls it after a food was added to a meal).
void ReloadDayPanelWater();

} // namespace qv
