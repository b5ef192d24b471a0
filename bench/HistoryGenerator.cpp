/*
 * Fills an open database with a repeatable log for one new user, day by day. GenerateHistory opens
 * a transaction, adds the user and three meals, then steps a single HistoryDay through the dates
 * and calls the writers in the HistoryKinds table that are due. Amounts and choices come from the
 * day's index by modulo arithmetic, never at random. Meal ids travel from AddBusyUser to
 * WriteMeals through the static array behind Meals(), so the user has to be made before any day is
 * written. HistoryFolder wraps such a run in a temporary folder with open databases and a fixed
 * clock.
 */
#include "HistoryGenerator.h"

#include "bodyweight/WeighInRows.h"
#include "calendar/DayPanelRows.h"
#include "cardio/CardioRows.h"
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "platform/Clock.h"
#include "core/TimeText.h"
#include "records/WellnessRatings.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "profile/UserInfoRows.h"
#include "strength/log/WorkoutRows.h"

#include <QTime>
#include <array>

namespace qv::bench {

namespace {

struct Meal {
    const char* name;
    QTime start;
    qint64 id = 0;   // user_meals.meal_id, set when the user is made
};
// Returns one array shared by the whole process, by reference so that AddBusyUser can store the
// ids in it. Making another user overwrites them, so the ids are those of the latest user only.
std::array<Meal, 3>& Meals()
{
    static std::array<Meal, 3> meals{{{"Breakfast", QTime(7, 30)}, {"Lunch", QTime(12, 30)}, {"Dinner", QTime(19, 0)}}};
    return meals;
}

QString Time(const QTime& t) { return FormatStoredTime(t); }

// A value that varies from day to day without a random generator, so that
// every run writes the same history.
double Vary(int index, int period, double low, double high)
{
    // A sawtooth: the value climbs in equal steps and falls back to `low` after `period` days.
    // With period 9, low 280 and high 420 a step is 17.5, so index 0 gives 280, index 8 gives 420
    // and index 9 gives 280 again. `period` must be at least 2, as the divisor is period - 1.
    const int step = index % period;
    return low + (high - low) * step / double(period - 1);
}

void WriteWorkout(const HistoryDay& d)
{
    static const char* exercises[][2] = {{"Bench Press", "Chest"}, {"Squat", "Legs"}, {"Deadlift", "Back"},
                                         {"Overhead Press", "Shoulders"}, {"Barbell Row", "Back"},
                                         {"Biceps Curl", "Arms"}};
    WorkoutHeader header;
    // Workouts fall on even indexes, so this alternates: upper body on 0, 4, 8 and lower body on
    // 2, 6, 10.
    header.name = d.index % 4 == 0 ? QStringLiteral("Upper Body") : QStringLiteral("Lower Body");
    header.description = QStringLiteral("Heavy day");
    header.startTime = Time(QTime(17, 30));
    header.endTime = Time(QTime(18, 30));
    header.rating = QStringLiteral("Good");
    header.intensity = QStringLiteral("3 Hard");
    header.calories = Vary(d.index, 9, 280, 420);
    header.complete = true;
    header.category = QStringLiteral("Strength Training");
    QList<WorkoutLine> lines;
    for (int i = 0; i < 6; ++i) {
        WorkoutLine line;
        line.checkBox = true;
        line.done = true;
        line.exercise = QString::fromLatin1(exercises[i][0]);
        line.group = QString::fromLatin1(exercises[i][1]);
        line.sets = QStringLiteral("4");
        line.reps = QString::number(8 + i % 3);
        // Adding `i` shifts each exercise one step along the same 13-step climb, so the lines of
        // one workout differ: on index 0 they start 60.0, 66.7, 73.3.
        line.weight = QString::number(Vary(d.index + i, 13, 60, 140), 'f', 1);
        line.rest = QStringLiteral("90");
        line.comments = i == 0 ? QStringLiteral("Felt strong") : QString();
        lines.append(line);
    }
    LogWorkoutDay(d.user, d.dayText, header, lines);
}

void WriteCardio(const HistoryDay& d)
{
    CardioEntry e;
    e.name = d.index % 3 == 1 ? QStringLiteral("Cycling") : QStringLiteral("Running");
    e.startTime = Time(QTime(6, 30));
    e.endTime = Time(QTime(7, 15));
    e.rating = QStringLiteral("Good");
    e.intensity = 2;
    e.calories = Vary(d.index, 11, 350, 600);
    e.complete = true;
    e.comment = QStringLiteral("Easy pace along the river");
    e.distance = Vary(d.index, 7, 5, 12);
    e.distanceUnit = QStringLiteral("Kilometers");
    e.plannedDistance = 8;
    e.duration = QStringLiteral("00:45:00");
    e.plannedDuration = QStringLiteral("00:45:00");
    e.pace = QStringLiteral("05.30");
    e.speedUnit = QStringLiteral("Min/Km");
    e.phase = QStringLiteral("Base");
    e.equipment = QStringLiteral("Road Shoes");
    e.route = QStringLiteral("River Loop");
    const QList<ExtraField> fields{{QStringLiteral("Shoe"), QStringLiteral("Road Shoes"), QString()},
                                   {QStringLiteral("Weather"), QStringLiteral("Sunny"), QString()}};
    AddCardioEntry(d.user, d.dayText, e, fields);
}

void WriteMeals(const HistoryDay& d)
{
    static const char* foods[][2] = {{"Oatmeal", "cup"}, {"Banana", "medium"}, {"Chicken Breast", "oz"},
                                     {"Brown Rice", "cup"}, {"Broccoli", "cup"}, {"Salmon", "oz"},
                                     {"Whole Milk", "cup"}, {"Apple", "medium"}};
    for (const Meal& meal : Meals()) {
        // A local copy for each meal, since `d` is const and the other writers of the day still
        // need its text.
        QString day = d.dayText;
        AddCalendarRecord(day, QString::number(meal.id), QString::fromLatin1(meal.name));
        // The foods of the meal: no rows module writes a diary line yet.
        for (int i = 0; i < 4; ++i) {
            // The offsets 0, 3, 6 and 9 all differ modulo 8, so a meal never repeats a food. On
            // index 0 a meal with id 1 gets 1, 4, 7 and 2: banana, broccoli, apple and chicken
            // breast.
            const int f = (d.index + i * 3 + int(meal.id)) % 8;
            // Depends on the day and the line but not on the food or the meal, so the three meals
            // of a day carry the same four values, 80, 103.125, 126.25 and 149.375 on index 0.
            // Protein, fat and carbs are fixed shares of it.
            const double calories = Vary(d.index + i, 17, 80, 450);
            Exec(UserDb(),
                 QStringLiteral("INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, meal_name, food_id, Name, amount, "
                                "Measure, grams, \"Calories\", \"Protein\", \"Fat\", \"Carbs\", \"Water\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {d.user, d.dayText, meal.id, QString::fromLatin1(meal.name), f + 1, QString::fromLatin1(foods[f][0]), 1.5,
                  QString::fromLatin1(foods[f][1]), 150.0, calories, calories * 0.08, calories * 0.03, calories * 0.12,
                  90.0});
        }
    }
}

void WriteWater(const HistoryDay& d) { SaveExtraWater(QString::number(d.user), d.day, Vary(d.index, 5, 4, 8), QStringLiteral("Cups")); }

void WriteWeighIn(const HistoryDay& d)
{
    WeighInSave save;
    save.day = d.dayText;
    // Weigh-ins fall on every third index from 2, and 120 divides by 3, so one climb takes forty
    // of them, from about 78.1 on index 2 to 84 on index 119, before it starts over on index 122.
    const double weight = Vary(d.index, 120, 78, 84);
    save.weighIn = {{QStringLiteral("weight"), weight}, {QStringLiteral("weightgoal"), 76.0},
                    {QStringLiteral("rhr"), 58.0},     {QStringLiteral("bpsys"), 120.0},
                    {QStringLiteral("bpdiast"), 80.0}, {QStringLiteral("sleep"), 7.5},
                    {QStringLiteral("Bodyfat"), 18.0}, {QStringLiteral("notes"), QStringLiteral("Morning, before breakfast")}};
    save.currentWeight = weight;
    save.comment = QStringLiteral("Morning weigh-in");
    save.startTime = Time(QTime(6, 45));
    save.endTime = Time(QTime(7, 0));
    SaveWeighInDay(d.user, save);
}

void WriteWellness(const HistoryDay& d)
{
    std::array<int, 9> ratings{};
    // Keeps each rating within 1 to 5 and moves the pattern along with the day: index 5 gives 1,
    // 2, 3, 4, 5, 1, 2, 3, 4.
    for (int i = 0; i < 9; ++i) ratings[size_t(i)] = 1 + (d.index + i) % 5;
    SaveWellnessRating(QString::number(d.user), d.day, 0, ratings);
    AddCalendarRow(d.user, {.date = d.dayText, .activity = Activity::Wellness, .name = Activity::Wellness,
                            .startTime = Time(QTime(21, 0)), .endTime = Time(QTime(21, 30))});
}

void WriteJournal(const HistoryDay& d)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 "
                                       "Slept well, trained in the evening. Day %1 of the log.\\par}")
                            .arg(d.index);
    AddCalendarRow(d.user, {.date = d.dayText, .activity = Activity::Journal, .name = Activity::Journal,
                            .startTime = Time(QTime(22, 0)), .endTime = Time(QTime(22, 30)), .comment = rtf});
}

void WriteAppointment(const HistoryDay& d)
{
    // Appointments fall on indexes 3, 10, 17, 24 and so on, so the two names take turns. The
    // Physio days are all odd and the Note days all even, which leaves every Physio row not
    // complete and every Note row complete.
    AddCalendarRow(d.user, {.date = d.dayText, .activity = Activity::Appointment,
                            .name = d.index % 14 == 3 ? QStringLiteral("Physio") : QStringLiteral("Note"),
                            .startTime = Time(QTime(10, 0)), .endTime = Time(QTime(11, 0)),
                            .complete = d.index % 2 == 0, .comment = QStringLiteral("Bring the training plan")});
}

qint64 AddBusyUser(const QString& name)
{
    UserSettings settings;
    settings.profile.name = name;
    settings.profile.yearOfBirth = 1985;
    settings.profile.sex = QStringLiteral("M");
    settings.profile.unit = QStringLiteral("kg");
    settings.profile.height = 180;
    settings.profile.currentWeight = 80;
    settings.profile.category = QStringLiteral("Strength Training");
    const std::optional<QSqlRecord> row = SaveUserSettings(std::nullopt, settings);
    const qint64 user = row ? row->value(QStringLiteral("User_ID")).toLongLong() : 0;
    // A missing row and a missing id both end up as 0 here. Throwing leaves GenerateHistory before
    // its commit, and no item is written for a user that does not exist.
    if (user < 1) throw Failure(0, QStringLiteral("the user was not stored"));
    // The user's meals: no rows module writes them yet.
    int position = 1;
    // Taken by reference: the id of each inserted row has to land in the shared array, where
    // WriteMeals reads it.
    for (Meal& meal : Meals()) {
        meal.id = Exec(UserDb(),
                       QStringLiteral("INSERT INTO user_meals (user_id, meal, starttime, dailypercent, Show, Position) "
                                      "VALUES (?, ?, ?, ?, 1, ?)"),
                       {user, QString::fromLatin1(meal.name), Time(meal.start), 33.0, position++})
                      .lastInsertId()
                      .toLongLong();
    }
    AddWellnessNames(QString::number(user), DefaultWellnessNames());
    return user;
}

} // namespace

const QList<HistoryKind>& HistoryKinds()
{
    // About five calendar items a day: three meals, a workout or a cardio
    // entry most days, and the rarer kinds.
    static const QList<HistoryKind> kinds = {
        {QStringLiteral("meals"), 1, 0, WriteMeals},
        {QStringLiteral("water"), 1, 0, WriteWater},
        {QStringLiteral("workout"), 2, 0, WriteWorkout},
        {QStringLiteral("cardio"), 3, 1, WriteCardio},
        {QStringLiteral("weigh-in"), 3, 2, WriteWeighIn},
        {QStringLiteral("journal"), 2, 1, WriteJournal},
        {QStringLiteral("wellness"), 7, 5, WriteWellness},
        {QStringLiteral("appointment"), 7, 3, WriteAppointment},
    };
    return kinds;
}

HistoryCounts GenerateHistory(const HistoryOptions& options)
{
    HistoryCounts counts;
    // Opened before the user is added, so the user, the meals and all logged days are committed
    // together.
    Transaction t(UserDb());
    counts.user = AddBusyUser(options.userName);
    // The current user and, below, the current date are program-wide and are not put back:
    // afterwards they name this user and, if any day was written, the last one.
    CurrentUserId = QString::number(counts.user);
    CurrentUserName = options.userName;
    if (options.years > 0) {
        // The extra day keeps the span to whole years with both ends included: one year up to
        // 2026-01-15 starts on 2025-01-16 and has 365 days, indexes 0 to 364.
        const QDate first = options.lastDay.addYears(-options.years).addDays(1);
        HistoryDay d;
        d.user = counts.user;
        for (d.day = first; d.day <= options.lastDay; d.day = d.day.addDays(1), ++d.index) {
            d.dayText = FormatStoredDate(d.day);
            CurrentDate = d.dayText;
            for (const HistoryKind& kind : HistoryKinds()) {
                // `every` must not be 0, and an `offset` outside 0 to every - 1 would never match.
                // Index 10, for example, gets meals, water, a workout, cardio and an appointment.
                if (d.index % kind.every != kind.offset) continue;
                kind.write(d);
                // Counts calls of the writer, not rows: a day's meals add 1 here though three
                // meals are recorded.
                ++counts.items[kind.name];
            }
            ++counts.days;
        }
    }
    t.commit();
    // Read back from the table because the item counts cannot give it, one call being able to add
    // several rows.
    counts.calendarRows =
        Scalar(UserDb(), QStringLiteral("SELECT COUNT(*) FROM calendar WHERE User_ID = ?"), {counts.user}).toInt();
    return counts;
}

HistoryFolder::HistoryFolder(const HistoryOptions& options)
{
    // The order matters: the folder has to be set before the databases are opened, and they have
    // to be open before the history is written.
    SetProgramFolder(dir_.path());
    OpenDatabases();
    user_ = GenerateHistory(options).user;
    // Fixed only after the history is written, so the generation itself runs on the clock as it
    // was before.
    Clock::setFixed(QDateTime(options.lastDay, QTime(9, 0)));
}

// This body runs before `dir_` is destroyed, so the databases are closed by the time the temporary
// folder is removed.
HistoryFolder::~HistoryFolder()
{
    Clock::clearFixed();
    CloseDatabases();
}

} // namespace qv::bench
