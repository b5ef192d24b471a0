// Shared helpers of the workout log tests: a current user, library
// exercises, goals, weigh-ins, templates and logged workouts made to measure.
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "strength/log/WorkoutRows.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

namespace qv::test {

// Gives workout tests a known starting state and short ways to fill the two databases. Exercises
// and templates go into the program database, goals, weigh-ins and logged workouts into the user
// database. A parent row comes first: the key returned for a template or logged workout is what
// its lines are then inserted under. Rows that belong to a user fall back to the one created in
// the set-up, whose id the helpers share.
class WorkoutTest : public QvTest {
protected:
    // Runs before each test, so a test may change the day or another value set here without
    // affecting the next one. The user is added before SetCurrentUser because that call needs the
    // new id.
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser(QStringLiteral("Pat"), {{"WorkoutIn", "lbs"}});
        SetCurrentUser(user);
        WeightUnit = QStringLiteral("lbs");
        WorkoutCategory = QStringLiteral("Strength Training");   // as the user switch sets it
        // A fixed day keeps the date comparisons in the tests independent of the clock.
        CurrentDate = QStringLiteral("2026-01-15");
    }

    qint64 addExercise(const QString& name, const QVariantMap& columns = {})
    {
        // Names, marks and values grow in step, so the nth mark binds the nth value. Column names
        // are pasted into the SQL and must be real columns; values are bound, so an apostrophe in
        // them does no harm.
        QStringList names = {"exercise", "category"};
        QStringList marks = {"?", "?"};
        QVariantList values = {name, columns.value("category", "Strength Training")};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            // The category already has its place in the first three lists, either the caller's or
            // the default, so it must not be listed a second time.
            if (it.key() == "category") continue;
            // Group is an SQL keyword and is only accepted as a column name in quotes.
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
    // Passing 0 for who means the test's own user. An omitted RM is an invalid QVariant, which is
    // stored as NULL rather than 0.
    void addGoal(const QString& exercise, QVariant reps, QVariant weight, QVariant rm = {}, qint64 who = 0)
    {
        Exec(UserDb(), "INSERT INTO strength_goals (user_id, exercise, reps, weight, RM) VALUES (?, ?, ?, ?, ?)",
             {who ? who : user, exercise, reps, weight, rm});
    }
    void addWeighIn(const QString& day, double weight)
    {
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, ?, ?)", {user, day, weight});
    }
    qint64 addTemplate(const QString& name, const QString& category, const QString& desc = {})
    {
        return Exec(ProgramDb(), "INSERT INTO workouts (workout_name, category, Workout_Desc) VALUES (?, ?, ?)", {name, category, desc})
            .lastInsertId()
            .toLongLong();
    }
    // The order is stored as given, so a test can leave gaps or repeat a number.
    void addTemplateLine(qint64 id, int order, const QString& exercise, const QVariantMap& columns = {})
    {
        QStringList names = {"workout_id", "WORDER", "exercise"};
        QStringList marks = {"?", "?", "?"};
        QVariantList values = {id, order, exercise};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << (it.key() == "Group" ? QStringLiteral("\"Group\"") : it.key());
            marks << "?";
            values << it.value();
        }
        Exec(ProgramDb(), QStringLiteral("INSERT INTO workout_exercises (%1) VALUES (%2)").arg(names.join(","), marks.join(",")), values);
    }
    // A logged workout's calendar row with the given columns; returns its key.
    int addLogged(const QString& day, const QVariantMap& columns = {}, qint64 who = 0, const QString& activity = "Strength")
    {
        // Keys are pasted in unchanged here, so a caller naming a column that is an SQL keyword
        // has to quote it.
        QStringList names = {"User_ID", "\"Date\"", "activity"};
        QStringList marks = {"?", "?", "?"};
        QVariantList values = {who ? who : user, day, activity};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            marks << "?";
            values << it.value();
        }
        return Exec(UserDb(), QStringLiteral("INSERT INTO calendar (%1) VALUES (%2)").arg(names.join(","), marks.join(",")), values)
            .lastInsertId()
            .toInt();
    }
    // The key should come from addLogged, with the same who, or line and calendar row belong to
    // different users. The line's Date is left out unless the caller passes it in columns.
    void addLoggedLine(int key, int order, const QString& exercise, const QVariantMap& columns = {}, qint64 who = 0)
    {
        QStringList names = {"\"key\"", "User_ID", "WORDER", "exercise"};
        QStringList marks = {"?", "?", "?", "?"};
        QVariantList values = {key, who ? who : user, order, exercise};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << (it.key() == "Group" ? QStringLiteral("\"Group\"") : it.key());
            marks << "?";
            values << it.value();
        }
        Exec(UserDb(), QStringLiteral("INSERT INTO Daily_Weights (%1) VALUES (%2)").arg(names.join(","), marks.join(",")), values);
    }

    QVariant userValue(const QString& sql, const QVariantList& values = {}) { return Scalar(UserDb(), sql, values); }
    QVariant programValue(const QString& sql, const QVariantList& values = {}) { return Scalar(ProgramDb(), sql, values); }
    int userCount(const QString& sql, const QVariantList& values = {}) { return count(UserDb(), sql, values); }
    int programCount(const QString& sql, const QVariantList& values = {}) { return count(ProgramDb(), sql, values); }

    // Id of the user made in SetUp; 0 before that.
    qint64 user = 0;
};

} // namespace qv::test
