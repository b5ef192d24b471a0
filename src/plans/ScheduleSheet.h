// The schedule sheet: a user's strength workouts, cardio entries and foods,
// day by day over a range of days, as one printable page. A pure writer: the
// days' rows in, the page's bytes out (UTF-8 with its charset line, CR LF line
// ends, every text escaped).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace qv {

struct ScheduleStrengthLine {
    QString group, exercise, sets, reps, weight, rest, goal, comments, tempo;
};
// A logged strength workout: its calendar row's name and its lines by WORDER.
struct ScheduleWorkout {
    QString name;
    QList<ScheduleStrengthLine> lines;
};
struct ScheduleCardio {
    QString name, comments;
    QString startTime;   // "hh:mm AM", "" when the entry has none
    QString distance, distanceUnit, duration;
    QString pace;        // rounded to 2 decimals
    QString speedUnit;
};
struct ScheduleFood {
    QString name, amount, measure, points, calories, protein, fat, carbs, fiber;
};
// The foods of one meal ("Daily Foods" when the meal has no row).
struct ScheduleMeal {
    QString name;
    QList<ScheduleFood> foods;
};
struct ScheduleDay {
    QDate day;
    QList<ScheduleWorkout> workouts;
    QList<ScheduleCardio> cardio;   // by start time
    QList<ScheduleMeal> meals;      // by meal_id
};

struct ScheduleSheetData {
    QString userName;
    bool kilograms = false;   // the weight unit is "kg"
    QList<ScheduleDay> days;  // every day of the range, in order
};

// "reports/Schedule for <user> starting <medium date>.htm", both names made
// safe ("user" when nothing is left of the user's name).
QString ScheduleSheetFileName(const QString& userName, const QDate& start);
// A day adds a section for each kind it has rows of: strength, cardio, foods.
QByteArray ScheduleSheet(const ScheduleSheetData& data);

} // namespace qv
