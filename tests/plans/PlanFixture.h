// The training plan tests: a current user with effort levels, and plans,
// plan rows and placed workouts put straight into the program database.
#pragma once

#include "core/Database.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <QStringList>

namespace qv::test {

// Prepares the user database for a test and offers helpers that write plans straight into the
// program database, past the plan code, so that a test's starting rows don't depend on what it
// checks. addPlan gives the id that the row helpers take, and addStrength gives a workout id for
// counting what a save or delete left behind. A plan row and its workout are tied by text: the
// row's Type holds the workout's id, while a cardio row's Type is NULL by default. A derived SetUp
// must call this one before it uses the user or the levels.
class PlanTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser(QStringLiteral("Dana"));
        SetCurrentUser(user);
        WeightUnit = QStringLiteral("lbs");
        // The loop reads entries 0 to 9, so the unnamed levels 6 to 9 keep their places as empty
        // texts and Max lands on level 10. Level 4 gets the Value 0.045 * 4 = 0.18.
        const char* levels[] = {"Very light", "Light", "Moderate", "Some effort required", "Hard",
                                "", "", "", "", "Max"};
        for (int i = 1; i <= 10; ++i)
            Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, ?, ?, ?)",
                 {user, i, 0.045 * i, QString::fromLatin1(levels[i - 1])});
    }

    qint64 addPlan(const QString& name, const QVariant& category = QStringLiteral("Training"),
                   const QString& desc = QString())
    {
        return InsertRow(ProgramDb(), "Training_Plans",
                         {{"Name", name}, {"Desc", desc}, {"category", category}, {"numweeks", 1}});
    }
    // A cardio row; `more` adds or overrides columns.
    void addCardio(qint64 plan, int week, int day, const QVariant& worder, const QString& name = "Running",
                   const Columns& more = {})
    {
        Columns c{{"Plan_ID", plan}, {"Type", QVariant()}, {"week", week}, {"day", day}, {"Name", name},
                  {"distance", 5}, {"distanceunit", "miles"}, {"duration", "00:45:00"}, {"pace", 6},
                  {"SpeedUnit", "mph"}, {"intensity", 4}, {"WORDER", worder}};
        // A name found among the defaults replaces that value, so a distance of 3 takes the place
        // of 5; one not found, such as Comments, is appended. Names must be spelled as in the
        // defaults, or the column would be listed twice.
        for (const auto& [k, v] : more) {
            bool found = false;
            for (auto& [ck, cv] : c)
                if (ck == k) {
                    cv = v;
                    found = true;
                }
            if (!found) c << std::pair{k, v};
        }
        InsertRow(ProgramDb(), "training_plan_detail", c);
    }
    // A placed workout of `lines` lines and the strength row that names it;
    // returns its workout_id.
    qint64 addStrength(qint64 plan, int week, int day, const QString& name = "Legs", int lines = 2,
                       const QVariant& worder = QVariant())
    {
        // Inserted first, since its id goes into the lines and, as text, into the plan row's Type.
        const qint64 id = InsertRow(ProgramDb(), "tp_workouts",
                                    {{"workout_name", name}, {"Training_Plan_ID", plan}, {"week", week}, {"day", day},
                                     {"WType", "strength"}});
        for (int i = 1; i <= lines; ++i)
            InsertRow(ProgramDb(), "tp_workout_exercises",
                      {{"workout_id", id}, {"WORDER", i}, {"exercise", QStringLiteral("Squat %1").arg(i)}, {"Sets", 3}});
        InsertRow(ProgramDb(), "training_plan_detail",
                  {{"Plan_ID", plan}, {"Type", QString::number(id)}, {"week", week}, {"day", day}, {"Name", name},
                   {"distance", 0}, {"duration", "00:00"}, {"WORDER", worder}});
        return id;
    }
    int rowsOf(qint64 plan) { return count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail WHERE Plan_ID = ?", {plan}); }
    int workoutCount(qint64 id)
    {
        return count(ProgramDb(), "SELECT COUNT(*) FROM tp_workouts WHERE workout_id = ?", {id});
    }
    int lineCount(qint64 id)
    {
        return count(ProgramDb(), "SELECT COUNT(*) FROM tp_workout_exercises WHERE workout_id = ?", {id});
    }
    // A trigger that fails the n-th insert into the table from now on.
    void failInsert(const QString& table, int n)
    {
        Exec(ProgramDb(), "CREATE TEMP TABLE IF NOT EXISTS insert_count (n INTEGER)");
        Exec(ProgramDb(), "DELETE FROM insert_count");
        Exec(ProgramDb(), "INSERT INTO insert_count VALUES (0)");
        // With n = 3 the first two inserts raise the counter to 1 and 2 and pass; the third makes
        // it 3 and is aborted. ABORT undoes the whole statement, its count included, so a repeated
        // insert fails as well. The trigger's name is fixed, so a connection takes one call.
        Exec(ProgramDb(), QStringLiteral("CREATE TEMP TRIGGER fail_insert BEFORE INSERT ON main.%1 BEGIN "
                                         "UPDATE insert_count SET n = n + 1; "
                                         "SELECT RAISE(ABORT, 'disk full') WHERE (SELECT n FROM insert_count) >= %2; END")
                              .arg(table)
                              .arg(n));
    }

    qint64 user = 0;
};

} // namespace qv::test
