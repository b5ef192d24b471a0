// Shared helpers of the strength library tests: library rows made to measure
// and the library windows opened as the menus open them.
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

namespace qv::test {

class LibraryTest : public QvTest {
protected:
    // Empties the library and the workout types, leaving `types` as the only types.
    void startWithTypes(const QStringList& types)
    {
        for (const char* table : {"strength_exercises", "\"groups\"", "muscle_associations", "workout_categories"})
            Exec(ProgramDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const QString& t : types) Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES (?)", {t});
    }
    void addGroup(const QString& category, const QVariant& group)
    {
        Exec(ProgramDb(), "INSERT INTO \"groups\" (category, \"Group\") VALUES (?, ?)", {category, group});
    }
    // An exercise row with the given columns; returns its exercise_id.
    qint64 addExercise(const QString& name, const QString& category, const QVariantMap& columns = {})
    {
        QStringList names = {"exercise", "category"};
        QStringList marks = {"?", "?"};
        QVariantList values = {name, category};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << (it.key() == "Group" ? QStringLiteral("\"Group\"") : it.key());
            marks << "?";
            values << it.value();
        }
        return Exec(ProgramDb(),
                    QStringLiteral("INSERT INTO strength_exercises (%1) VALUES (%2)").arg(names.join(","), marks.join(",")),
                    values)
            .lastInsertId()
            .toLongLong();
    }
    QVariant exerciseValue(qint64 id, const QString& column)
    {
        return Scalar(ProgramDb(), QStringLiteral("SELECT %1 FROM strength_exercises WHERE exercise_id = ?").arg(column), {id});
    }
    int programCount(const QString& sql, const QVariantList& values = {}) { return count(ProgramDb(), sql, values); }

    template <class T>
    T* open()
    {
        auto* f = DefaultInstance<T>();
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }
};

} // namespace qv::test
