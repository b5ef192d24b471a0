// The lists the cardio window and the training plan editor both offer: the
// cardio exercises and their categories, the distance units, the pick lists
// of the `lists` table and a user's effort levels with their burn rates.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv {

struct CardioLibraryExercise {
    qint64 id = 0;
    QString name;
};
// The exercises of a category ("All": every category), by name, without
// "Default".
QList<CardioLibraryExercise> ExercisesOfCategory(const QString& category);
// The exercise categories in alphabetical order.
QStringList CardioCategories();
// The names of the distance units, by name.
QStringList DistanceUnitNames();
// The items of a pick list, trimmed, in stored order.
QStringList PickListItems(const QString& list);

struct IntensityLevel {
    int intensity = 0;
    QString description;
    double value = 0;   // calories per hour per unit of body weight
};
// The user's effort levels by level.
QList<IntensityLevel> IntensityLevels(qint64 user);

} // namespace qv
