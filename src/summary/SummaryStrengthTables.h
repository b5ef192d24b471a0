// The rules of the progress window's Workouts and Workout Exercises pages as
// pure functions over set rows: the four load analyses (figures, load, time,
// best set), their Totals row and chart values, an exercise's history chart,
// and one exercise's sets with their one-rep maximum and chart.
//
// A row is a list indexed by column: [0] the day "YYYY-MM-DD" (the grid's
// hidden column 0), then the grid's columns from 1.
#pragma once

#include "summary/SummaryStrengthRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::summary {

// --- Workouts page ----------------------------------------------------------------------

enum class Analysis { Summary = 0, ByWorkout, ByMuscleGroup, ByExercise };

// The entries of cboStrengthAnalysis, in order.
QStringList AnalysisNames();

struct StrengthColumn {
    QString header;
    int width;
};
// The columns 1 to n of SS6 for an analysis (9, or 8 by muscle group).
QList<StrengthColumn> AnalysisLayout(Analysis kind);

// The minutes from a start to an end time of day ("09:00 AM"); an end before
// the start falls on the next day; 0 when either is empty or no time of day.
qint64 WorkoutMinutes(const QString& start, const QString& end);

// The grouping of the set rows an analysis reads.
StrengthGrouping AnalysisGrouping(Analysis kind);

// The data rows of an analysis over `groups` (StrengthGroups' rows and order
// for the analysis's grouping).
QList<QStringList> AnalysisRows(Analysis kind, const QList<StrengthGroup>& groups);

// The Totals row (indexed by column, [1] "Totals") over `rows`, the grid's
// rows 1 to row count - 1: every column from 3 but 8 summed; "Time" (column 9
// of the summary and by-workout analyses) as a duration, the others as the
// sum of their leading numbers, unrounded.
QStringList AnalysisTotals(Analysis kind, const QList<QStringList>& rows, int columnCount);

// A cell's chart value: "a x b" gives a * b, a time "hh:mm..." its minutes
// (0 when it cannot be read), else the leading number.
double StrengthChartValue(const QString& cell);

struct StrengthChart {
    QString title;
    QStringList labels;
    QList<double> values;
    double yMax = 0;
    double ySpacing = 0;   // 0: the chart's own
};

// The chart of column `column` over `rows` (grid rows 1 to row count: data
// rows, the empty row and the Totals row); Y up to 1.1 times the largest.
StrengthChart BuildStrengthChart(const QList<QStringList>& rows, int column, const QString& item);

// The history of the exercise `name` in the by-exercise grid: the data rows
// whose column 2 is `name` exactly, valued from `column`; title "<item> -
// <name>"; the largest value at least 20; Y 1.1 times that with the step
// 500, 50, 20, 10 or 1.
StrengthChart BuildExerciseHistory(const QList<QStringList>& rows, const QString& name, int column,
                                   const QString& item);

// --- Workout Exercises page -------------------------------------------------------------

// The headers and widths of SS7's columns 1 to 8.
QList<StrengthColumn> ExerciseSetLayout();

// The cells of one exercise's sets, row after row, columns 0 to 8: day,
// medium date, workout, exercise, set, reps and weight as stored (trimmed
// names), the one-rep maximum ("0" without one) and reps x weight. With
// each row, the values the chart takes of its columns 4 to 8 (the numbers
// of those texts, as BuildExerciseGraph reads them from the grid).
struct ExerciseSetTable {
    static constexpr int Columns = 9;
    static constexpr int Measures = 5;
    QList<QString> cells;
    QList<std::array<double, Measures>> values;
    int rowCount() const { return int(values.size()); }
};
ExerciseSetTable ExerciseSetCells(const QList<ExerciseSet>& sets);

struct ExerciseGraph {
    QString title;                             // "Exercise Analysis - Reps - Weight"
    QStringList labels;                        // "Mar-05 set 2", "" where thinned
    QList<QList<std::optional<double>>> values;  // per measure, per row; none for unticked measures
    double yMax = 0;
};

// The chart of the ticked measures (entry j charts column j + 4) over `rows`,
// the grid's rows 1 to row count.
ExerciseGraph BuildExerciseGraph(const QList<QStringList>& rows, const QStringList& measures,
                                 const QList<bool>& ticked);
// The same chart over the table the grid is filled from.
ExerciseGraph BuildExerciseGraph(const ExerciseSetTable& table, const QStringList& measures,
                                 const QList<bool>& ticked);

} // namespace qv::summary
