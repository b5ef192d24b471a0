/*
 * Cuts a log-in reply's client list into names, and flattens a workout into the ordered name and
 * value pairs that a share with a client posts. Both functions work on their arguments alone.
 */
#include "online/AccountForms.h"

#include "core/Shared.h"
#include "records/WorkoutShare.h"

namespace qv {

QStringList ClientNames(QString text)
{
    QStringList names;
    while (!text.isEmpty()) names << PopField(text, QStringLiteral("~"));
    return names;
}

QList<std::pair<QString, QString>> ClientShareFields(const WorkoutShare& workout, const QString& userName,
                                                     const QString& client)
{
    QList<std::pair<QString, QString>> fields{
        {QStringLiteral("Category"), workout.category},
        {QStringLiteral("WorkoutName"), workout.name},
        {QStringLiteral("Count"), QString::number(workout.lines.size())},
    };
    for (int row = 0; row < workout.lines.size(); ++row) {
        for (int col = 2; col <= workout.columns; ++col) {
            const QString header = QString(workout.headers.value(col)).replace(QLatin1Char(' '), QLatin1Char('_'));
            // Rows count from 1 in the field names but from 0 in the list: row 0 under the header
            // "Max Reps" gives the field "1_Max_Reps".
            fields.append({QString::number(row + 1) + QLatin1Char('_') + header, workout.lines[row].value(col)});
        }
    }
    fields.append({QStringLiteral("Username"), userName});
    fields.append({QStringLiteral("Client"), client});
    return fields;
}

} // namespace qv
