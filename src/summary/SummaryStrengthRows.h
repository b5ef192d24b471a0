// The statements of the progress window's Workouts and Workout Exercises
// pages: the range's strength entries with their set rows, the user's
// exercise names and one exercise's sets. One query each; every value bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qv::summary {

// The figures of a group of set rows, summed by SQLite: `sets` counts the
// set numbers given, `reps` sums the reps (none without any), the largest and
// smallest set load are reps x weight where both are given, and the training
// load carries the equipment factor, an empty value counting 0.
struct StrengthFigures {
    qint64 sets = 0;
    std::optional<double> reps;
    std::optional<double> maxLoad;
    std::optional<double> minLoad;
    double load = 0;

    // Adds the figures of another group, as if its sets were this one's.
    void add(const StrengthFigures& other);
};

// How the set rows of a range are grouped.
enum class StrengthGrouping {
    Entry,            // each strength entry with all its sets; an entry without sets too
    ExerciseSet,      // each set on its own, with its exercise, reps and weight
    MuscleGroupSet,   // each set on its own, with its muscle group, reps and weight
};

// A group of set rows of a strength entry of the range.
struct StrengthGroup {
    QString day;             // "YYYY-MM-DD"
    QString name;            // the entry's name (Entry), the exercise or the muscle group (a set)
    QString start;           // Entry: the start and end times as stored
    QString end;
    qint64 setRows = 0;      // the set rows
    StrengthFigures figures;
    double reps = 0;         // a set: its reps and weight as numbers, 0 when empty
    double weight = 0;
};

} // namespace qv::summary
// Moved in memory as a whole when a list grows (its members all are).
Q_DECLARE_TYPEINFO(qv::summary::StrengthGroup, Q_RELOCATABLE_TYPE);
namespace qv::summary {

// The user's 'Strength' calendar rows from `first` to `last`, both included,
// with their set rows grouped by `grouping`, by day, then entry, then set
// row. An empty (Null) value is skipped by
// the figures and adds 0 to the load; a value stored as text counts by its
// leading number. The load of an exercise named in `dumbbells` (letter case
// ignored) counts twice.
QList<StrengthGroup> StrengthGroups(StrengthGrouping grouping, qint64 user, const QString& first,
                                    const QString& last, const QStringList& dumbbells);

// The distinct exercises of the user's set rows, whatever their date, in name
// order (letter case ignored); blank names left out.
QStringList StrengthExerciseNames(qint64 user);

// A set of one exercise, under the name of its day's first strength entry.
struct ExerciseSet {
    QString day;
    QString workout;
    QString exercise;
    QVariant sets;
    QVariant reps;
    QVariant weight;
};

} // namespace qv::summary
Q_DECLARE_TYPEINFO(qv::summary::ExerciseSet, Q_RELOCATABLE_TYPE);
namespace qv::summary {

// The user's sets of `exercise` (letter case ignored) from `first` to `last`
// on days with a strength entry, by day then set number.
QList<ExerciseSet> ExerciseSets(qint64 user, const QString& first, const QString& last, const QString& exercise);

} // namespace qv::summary
