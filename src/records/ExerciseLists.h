// The strength exercises of a workout type, as the exercise library and the
// workout log both list them.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

struct ExerciseEntry {
    qint64 id = 0;
    QString name;   // trimmed
};

// The exercises of a workout type in name order; with a group, only that
// group's. Type and group are compared as SameName compares names.
QList<ExerciseEntry> ListExercises(const QString& category, const std::optional<QString>& group = std::nullopt);

} // namespace qv
