// The statements of the progress window's Workouts and Workout Exercises
// pages: the range's strength entries with their set rows, the user's
// exercise names and one exercise's sets. One query each; every value bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv::summary {

// A set row of a strength entry of the range, with its entry; an entry
// without set rows comes once, `hasSet` false.
struct StrengthSet {
    qint64 key = 0;          // the entry's calendar key
    QString day;             // "YYYY-MM-DD"
    QString workout;         // the entry's name
    QString start;           // the entry's start and end times as stored
    QString end;
    bool hasSet = false;
    QString exercise;
    QString group;
    QVariant sets;           // the set number (Null when empty)
    QVariant reps;
    QVariant weight;
};

} // namespace qv::summary
// Moved in memory as a whole when a list grows (its members all are).
Q_DECLARE_TYPEINFO(qv::summary::StrengthSet, Q_RELOCATABLE_TYPE);
namespace qv::summary {

// The user's 'Strength' calendar rows from `first` to `last`, both included,
// each with its set rows, by day, then entry, then set row as stored.
QList<StrengthSet> StrengthSets(qint64 user, const QString& first, const QString& last);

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
