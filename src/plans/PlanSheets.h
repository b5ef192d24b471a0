// The printed pages of a training plan: the plan sheet (the editor's plan
// with the lines of its strength workouts) and the workout sheet of a plan's
// strength workout (the gym sheet with a box to tick per line). Pure writers:
// the texts the windows show in, the page's bytes out (UTF-8 with its charset
// line, CR LF line ends, every text escaped).
#pragma once

#include "plans/PageWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// One exercise line of a placed workout, as stored.
struct PlanSheetLine {
    QString group, exercise, sets, reps, weight, rest, goal, comments, tempo;
};

// One row of the editor's grid, as its cells show it.
struct PlanSheetRow {
    QString week, day, exercise, instruction, startTime, endTime, distance, distanceUnit, duration, pace, paceUnit,
        effort;
    // The lines of the strength workout the row places, by WORDER; none for
    // a cardio row or a workout that is gone.
    QList<PlanSheetLine> lines;
};

struct PlanSheetData {
    QString planName;
    QString author;
    QString description;
    bool kilograms = false;   // the weight unit is "kg"
    QList<PlanSheetRow> rows;
};

// "reports/" + the plan's safe name ("plan" when nothing is left) + "_trainingplan.htm".
QString PlanSheetFileName(const QString& planName);
QByteArray PlanSheet(const PlanSheetData& data);

struct PlanWorkoutSheetData {
    QString name;
    QString author;
    QString startTime;     // as typed
    QString description;
    bool kilograms = false;
    // Per grid row, the cells of Group, Exercise, Set, Reps, Weight, Rest,
    // Goal, Instruction, Tempo and 1RM as the grid shows them.
    QList<QStringList> rows;
};

// "reports/" + the workout's safe name + "_workout.htm" ("_workout.htm" alone
// when nothing is left of the name).
QString PlanWorkoutSheetFileName(const QString& name);
// Reps and Weight print empty when their leading number is 0.
QByteArray PlanWorkoutSheet(const PlanWorkoutSheetData& data);

// The header row's cells of a strength workout's lines (Group, Exercise, Set,
// Reps, the weight in its unit, Rest, Goal, Instruction, Tempo): the plan
// sheet's and the schedule sheet's, which differ in the last two widths.
void WriteStrengthLineHeader(PageWriter& out, bool kilograms, const char* instructionWidth, const char* tempoWidth);

} // namespace qv
