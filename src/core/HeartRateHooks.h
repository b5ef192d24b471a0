// How the workout and cardio windows open the heart-rate window of a logged
// entry: the heart-rate area registers the opener at start; a call with
// nothing registered is skipped.
#pragma once

#include <QtGlobal>
#include <functional>

namespace qv {

// A logged entry: its user's `calendar` row by key (a workout or a cardio
// entry).
struct HeartRateEntry {
    qint64 user = 0;
    qint64 key = 0;
};

// Shows the heart-rate window of the entry modal.
void SetHeartRateOpener(std::function<void(const HeartRateEntry&)> open);
bool OpenHeartRateWindow(const HeartRateEntry& entry);
// True once an opener is registered.
bool HeartRateWindowAvailable();

} // namespace qv
