// The one writer of `calendar` rows of the user database, and the notifier
// that announces each change once it has landed.
//
// Every window that logs an item adds, changes and deletes its calendar row
// here, never with SQL of its own. Rows are read and written by key together
// with the user's id. Each call runs in the caller's Transaction when one is
// open (the caller's detail rows and the calendar row then land together) and
// in a Transaction of its own otherwise; a failure throws `Failure` and leaves
// the database as it was.
//
// The notifier's signals are emitted after the outermost Transaction commits,
// once per changed row; a change that rolls back announces nothing. Listeners
// (the calendar window) read the stored row again by its key.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv {

// The kinds of logged item (`activity`), written and compared exactly so.
namespace Activity {
inline const QString Strength = QStringLiteral("Strength");
inline const QString Exercise = QStringLiteral("Exercise");
inline const QString Nutrition = QStringLiteral("Nutrition");
inline const QString WeighIn = QStringLiteral("weighin");
inline const QString Wellness = QStringLiteral("Wellness");
inline const QString Journal = QStringLiteral("Journal");
inline const QString Appointment = QStringLiteral("Appointment");
} // namespace Activity

// The columns of a `calendar` row that a call writes: only the fields that
// hold a value are written. Dates are "YYYY-MM-DD", times the stored form
// ("09:00 AM").
// The most characters a calendar row's `Name` holds.
inline constexpr int CalendarNameLength = 254;

struct CalendarValues {
    std::optional<QString> date{};
    std::optional<QString> activity{};
    std::optional<QString> name{};
    std::optional<QString> category{};
    std::optional<QString> startTime{};
    std::optional<QString> endTime{};
    std::optional<QString> rating{};
    // A number (a cardio entry's level) or a text (a workout's intensity entry,
    // "3 Hard", which begins with its level).
    std::optional<QVariant> intensity{};
    std::optional<double> calsBurned{};
    std::optional<bool> complete{};
    std::optional<QString> comment{};
    std::optional<bool> sendToDevice{};
    std::optional<int> iconId{};
    std::optional<QString> duration{};
    std::optional<int> image{};   // `Image`, the item's calendar icon
};

// Adds a row of the user; returns its key (read back from the insert).
int AddCalendarRow(qint64 user, const CalendarValues& values);

// Rewrites the given columns of the user's row with that key. False when the
// user has no such row (nothing is written or announced).
bool ChangeCalendarRow(qint64 user, int key, const CalendarValues& values);

// Deletes the user's row with that key together with the detail rows of its
// kind: a workout's or cardio entry's rows by key, a weigh-in's, a wellness
// record's and a meal's rows by day (a meal's by its meal number too). False
// when the user has no such row. `keepDayRatings`: a wellness record's ratings
// of the day (`daily_wellness`) stay; its medications go (the calendar
// pop-up's Delete). `keepDetailRows`: the calendar row alone goes, every
// detail row stays (rows rebuilt from the details they stand for).
struct RemoveOptions {
    bool keepDayRatings = false;
    bool keepDetailRows = false;
};
bool RemoveCalendarRow(qint64 user, int key, RemoveOptions options = {});

// The meal number of a Nutrition row of `day`: its trimmed category; for a row
// without one, the one meal whose foods that day carry the row's name, and
// meal 1 (the meal such a row stands for) when no food carries it. Nothing
// when the foods cannot be told apart from another meal's: several meals'
// foods carry the name, or none does and another row of the day is meal 1's.
std::optional<QString> MealNumberOfRow(qint64 user, const QString& day, const QString& category, const QString& name);

// Moves the user's row to another day and times: the detail rows of its kind
// move to the new day with it. False when the user has no such row.
bool MoveCalendarRow(qint64 user, int key, const QString& day, const QString& startTime, const QString& endTime);

// Announces committed changes of calendar rows, by key.
class CalendarRowNotifier : public QObject {
    Q_OBJECT
public:
    // The program's one notifier.
    static CalendarRowNotifier* instance();

signals:
    void rowAdded(int key);
    void rowChanged(int key);
    void rowRemoved(int key);

private:
    CalendarRowNotifier() = default;
};

} // namespace qv
