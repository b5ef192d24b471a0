// Every statement of the heart-rate window: the entry's calendar row, the
// user's zones and training range, the stored samples (`daily_hrm`) and the
// heart-rate columns of a cardio entry (`daily_exercise`). Entries are found
// by user and key, so an entry moved to another day keeps its data. A failed
// statement throws Failure.
#pragma once

#include "heartrate/HeartRateMath.h"

#include <QString>
#include <array>
#include <optional>

namespace qv {

// The logged entry the window belongs to: its user's `calendar` row of a
// strength workout or a cardio entry; nothing for a row of any other kind.
struct HeartRateEntryRow {
    QString date;   // "YYYY-MM-DD"
    QString name;   // the workout's or exercise's name
};
std::optional<HeartRateEntryRow> FetchHeartRateEntry(qint64 user, qint64 key);

// The user's `user_hrm` row: the five zones and the training range.
struct UserHeartRate {
    ZoneBounds zones;
    double trainingLower = 0;
    double trainingUpper = 0;
};
std::optional<UserHeartRate> FetchUserHeartRate(qint64 user);

// The eleven summary values of the window's grid, rows 1 to 11 in order:
// target, average, maximum, the five zone times, the three recovery rates.
inline constexpr int SummaryRowCount = 11;
using HeartRateSummary = std::array<QString, SummaryRowCount>;

// The summary stored in the entry's `daily_exercise` row as the grid shows it
// (numbers in plain form, an empty number as "0", texts as stored); nothing
// when the entry has no such row (a workout).
std::optional<HeartRateSummary> FetchHeartRateSummary(qint64 user, qint64 key);

// The entry's stored samples (the first row, should there be several).
struct StoredSamples {
    QString interval;    // as typed
    QString hrm;         // JoinSamples form
    QString durations;   // JoinDurations form
};
std::optional<StoredSamples> FetchStoredSamples(qint64 user, qint64 key);

// What Save stores.
struct HeartRateData {
    QString interval;
    QString hrm;
    HeartRateSummary summary;
    QString durations;
};

// Stores the entry's heart-rate data in one transaction: every `daily_hrm`
// row of the user and key is replaced by one row carrying the calendar row's
// day and name and the samples with their own lengths, and a cardio entry's `daily_exercise` row gets the summary
// (the target trimmed, numbers as their leading number, zone times as they
// stand). False, with nothing written, when the key names no strength or
// cardio row of the user (gone, or of another kind).
bool SaveHeartRate(qint64 user, qint64 key, const HeartRateData& data);


// A user as the sync set-up dialog lists them.
struct SyncUser {
    QString name;
    qint64 id = 0;
};
// Every user, by name.
QList<SyncUser> ListSyncUsers();

} // namespace qv
