// The import from the previous version's tests: the previous version's two
// files written here as SQLite files with the old tables and columns (no
// Access writer exists on Linux), a session whose lines are recorded, and
// helpers to read what landed.
#pragma once

#include "core/Database.h"
#include "importprev/DayEntriesImport.h"
#include "importprev/DiaryImport.h"
#include "importprev/FoodImport.h"
#include "core/globals.h"
#include "importprev/ImportDriver.h"
#include "importprev/WeighInImport.h"
#include "importprev/WorkoutLogImport.h"
#include "support/Fixture.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv::test {

// Runs statements on an SQLite file (made when missing) with its own
// connection.
inline void OnFile(const QString& path, const std::function<void(QSqlDatabase&)>& work)
{
    // The connection name is fixed, so calls must not be nested: a second OnFile inside `work`
    // would take over the name while the first is still in use.
    const QString name = QStringLiteral("old_file");
    {
        // The inner block destroys this handle before removeDatabase runs. Qt warns that a
        // connection is still in use if a handle or query on it is alive then, so `work` must not
        // keep either.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Runs one statement with its values bound to the question marks in order. An error is reported
// with the SQL and the test goes on. The query dies on return, so it never outlives the connection
// OnFile closes.
inline void OldSql(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
}

// Gives the import tests an old user database and an old program database, a session pointing at
// them, and readers for the current databases. A test first makes the tables, then adds old rows,
// then passes session() to a step and checks the StepResult, the recorded lines and the stored
// rows. Each old-file helper opens and closes the file itself, so no connection to it stays open
// while a step runs.
class ImportTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // SQLite makes a missing file but not a missing folder. ASSERT stops here, since no old
        // file could be written.
        ASSERT_TRUE(QDir().mkpath(oldFolder()));
    }

    QString oldFolder() const { return folder() + "/qvu-old"; }
    QString userDb() const { return oldFolder() + "/qvu.mdb"; }
    // Has to lie beside qvu.mdb: the session is given only the user database's path, and the food
    // step looks for the program database next to it.
    QString programDb() const { return oldFolder() + "/qv.mdb"; }

    // The old user database: users by name and id; with or without the
    // column goaldate in WeighIn_Goals.
    void makeUserDb(const QList<QPair<QString, int>>& users, bool goaldate = true)
    {
        // WeighIn_Goals gets just its key and perhaps goaldate here. makeLogTables adds its other
        // columns later, so this has to run first.
        OnFile(userDb(), [&](QSqlDatabase& db) {
            OldSql(db, "CREATE TABLE User_Info (User_ID INTEGER PRIMARY KEY, name TEXT)");
            OldSql(db, goaldate ? "CREATE TABLE WeighIn_Goals (user_id INTEGER, goaldate TEXT)"
                             : "CREATE TABLE WeighIn_Goals (user_id INTEGER)");
            // The list holds name and id, the table id and name, hence second before first.
            for (const auto& u : users) OldSql(db, "INSERT INTO User_Info (User_ID, name) VALUES (?, ?)", {u.second, u.first});
        });
    }

    // The old program database with its library tables; `leaveOut` names an
    // old nutrient column the foods table lacks.
    void makeProgramDb(const QString& leaveOut = QString())
    {
        QStringList nutrients;
        // The columns come from the importer's own list, so the table follows it when it changes.
        // They are quoted because names such as Fat-Monounsaturated contain a hyphen.
        for (const QString& c : OldNutrientColumns())
            if (c != leaveOut) nutrients << "\"" + c + "\" REAL";
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "CREATE TABLE food_groups (group_id INTEGER PRIMARY KEY, \"Group\" TEXT, Type TEXT)");
            OldSql(db, "CREATE TABLE foods (food_id INTEGER PRIMARY KEY, group_id INTEGER, recipe_id INTEGER, Name TEXT, "
                    "amount REAL, Measure TEXT, points REAL, grams REAL, " + nutrients.join(", ") + ")");
            // category has no type, so SQLite keeps a value as it was bound, number or text, and
            // tests can store either.
            OldSql(db, "CREATE TABLE recipe_titles (recipe_id INTEGER PRIMARY KEY, recipe_name TEXT, category, "
                    "serves REAL, Source TEXT, photo TEXT, Instructions TEXT)");
            OldSql(db, "CREATE TABLE recipe_ingredients (recipe_id INTEGER, food_id INTEGER, food_name TEXT, amount REAL, "
                    "Measure TEXT, Preparation TEXT)");
        });
    }

    // The old user database's log tables, as the previous version laid them
    // out (no Access writer exists here, so they are SQLite tables of the
    // same names and columns).
    void makeLogTables(const QStringList& leaveOut = {})
    {
        // An entry of `leaveOut` is either a table, such as "weighin", or a table and column, such
        // as "weighin.Date". It must match the spelling used below exactly, including case.
        const auto table = [&](const QString& name, const QStringList& columns) {
            QStringList kept;
            for (const QString& c : columns)
                if (!leaveOut.contains(name + "." + c)) kept << "\"" + c + "\"";
            if (leaveOut.contains(name)) return;
            // The columns are declared without types, so SQLite converts nothing: the user id "07"
            // stays text and 7 stays a number, which the tests on old ids depend on.
            OnFile(userDb(), [&](QSqlDatabase& db) { OldSql(db, "CREATE TABLE " + name + " (" + kept.join(", ") + ")"); });
        };
        table("calendar", OldCalendarColumns());
        table("daily_weights", OldWeightColumns());
        table("daily_exercise", OldExerciseColumns());
        table("daily_templates", OldTemplateColumns());
        table("user_Meals", {"user_id", "meal_id", "meal"});
        // The diary table is put together from its plain columns, the old names of the renamed
        // nutrients, and the columns the import sets to zero, so that tests can store a value in
        // those too.
        QStringList diary{"user_id", "meal_id", "date", "Name", "food_id", "amount", "Measure", "points"};
        for (const auto& r : DiaryNutrientRenames()) diary << r.first;
        diary << DiaryZeroedColumns();
        table("daily_nutrition", diary);
        table("weighin", OldWeighInColumns());
        table("daily_goals", OldLogColumns());
        table("daily_meds", OldMedColumns());
        OnFile(userDb(), [&](QSqlDatabase& db) {
            // The table already exists, and SQLite adds one column per ALTER TABLE. Column names
            // ignore case there, so User_ID would clash with user_id and is skipped in any
            // spelling. goaldate is skipped as well; whether it exists is decided by the flag of
            // makeUserDb.
            for (const QString& c : OldWeighInGoalColumns())
                if (c.compare("User_ID", Qt::CaseInsensitive) != 0 && c != "goaldate"
                    && !leaveOut.contains("weighin_goals." + c))
                    OldSql(db, "ALTER TABLE WeighIn_Goals ADD COLUMN \"" + c + "\"");
        });
    }

    // The old program database's libraries of workouts, exercises and plans.
    void makeLibraryTables(const QStringList& leaveOut = {})
    {
        // Works like its namesake in makeLogTables, but on the program database. It needs no
        // earlier call, because OnFile makes the file.
        const auto table = [&](const QString& name, const QStringList& columns) {
            if (leaveOut.contains(name)) return;
            QStringList kept;
            for (const QString& c : columns)
                if (!leaveOut.contains(name + "." + c)) kept << "\"" + c + "\"";
            OnFile(programDb(), [&](QSqlDatabase& db) { OldSql(db, "CREATE TABLE " + name + " (" + kept.join(", ") + ")"); });
        };
        table("workouts", {"workout_id", "workout_name", "Workout_Desc", "category", "muscle_Group", "Beginner",
                           "Intermediate", "Advanced"});
        table("workout_exercises", {"workout_id", "muscle_Group", "exercise", "Sets", "reps", "weight", "goal", "Comments",
                                    "intensity", "WORDER"});
        table("strength_exercises", {"exercise", "muscle_Group", "category", "Beginner", "Intermediate", "Advanced", "Type",
                                     "Equipment", "MinorGroups", "Instruction", "Perc_Lift", "Lift", "image1", "Image2",
                                     "Image3", "Image4"});
        table("exercises", {"Name", "category", "Comments"});
        table("exercise_templates", {"Name", "Field_Name", "Value", "Formula", "units", "WORDER"});
        // Quoting the names matters here: Desc, like Group further down, is an SQL keyword.
        table("Training_Plans", {"Plan_ID", "Name", "category", "Desc", "numweeks", "OldOnly"});
        table("training_plan_detail", {"Plan_ID", "Type", "week", "day", "Name", "Comments", "distance"});
        table("tp_workouts", {"workout_id", "workout_name", "Workout_Desc", "Training_Plan_ID", "week", "day", "WType"});
        table("tp_workout_exercises", {"workout_id", "WORDER", "Group", "exercise", "Sets", "reps"});
    }

    // A current user "Ann" and an old user database with old user 7 and the
    // log tables: what the log steps' tests start from.
    void startLogImport()
    {
        // The current user is set first because user() and session() read the global
        // CurrentUserId. The tables follow in the order that makeLogTables requires.
        SetCurrentUser(AddUser("Ann"));
        makeUserDb({{"Old Ann", 7}});
        makeLogTables();
    }
    qint64 user() const { return CurrentUserId.toLongLong(); }

    // A row of a table of the old program database.
    void oldProgramRow(const QString& table, const QVariantMap& values) { insertInto(programDb(), table, values); }

    // A row of a table of the old user database.
    void oldRow(const QString& table, const QVariantMap& values) { insertInto(userDb(), table, values); }

    // Builds an insert from a map of column to value. The map is walked in key order, so {user_id:
    // 7, meal_id: 1, meal: "Lunch"} becomes ("meal","meal_id","user_id") with three marks and the
    // values Lunch, 1, 7. Columns not in the map are Null. The table must exist, and an empty map
    // gives a statement SQLite rejects, which fails the test.
    static void insertInto(const QString& file, const QString& table, const QVariantMap& values)
    {
        QStringList columns, marks;
        QVariantList bound;
        // Names, marks and values are filled in the same pass, which keeps each value under its
        // own column.
        for (auto i = values.begin(); i != values.end(); ++i) {
            columns << "\"" + i.key() + "\"";
            marks << "?";
            bound << i.value();
        }
        OnFile(file, [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO " + table + " (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", bound);
        });
    }

    // Rows of the current user database.
    int userRows(const QString& sql, const QVariantList& values = {}) { return count(UserDb(), sql, values); }
    // Reads one value from the current user database; current() does the same for the program
    // database.
    QVariant userValue(const QString& sql, const QVariantList& values = {}) { return Scalar(UserDb(), sql, values); }

    void oldGroup(int id, const QVariant& name, const QVariant& type = QVariant())
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO food_groups (group_id, \"Group\", Type) VALUES (?, ?, ?)", {id, name, type});
        });
    }
    // An old food with old nutrient columns by name.
    void oldFood(const QVariant& group, const QString& name, const QVariantMap& nutrients = {}, double amount = 1,
                 const QString& measure = "cup", double points = 2)
    {
        // food_id is not given, so SQLite numbers the foods in the order they are added, which
        // fixes the row a failure message should name. recipe_id, grams and the nutrients not
        // passed stay Null.
        QStringList columns{"group_id", "Name", "amount", "Measure", "points"};
        QVariantList values{group, name, amount, measure, points};
        QStringList marks{"?", "?", "?", "?", "?"};
        for (auto i = nutrients.begin(); i != nutrients.end(); ++i) {
            columns << "\"" + i.key() + "\"";
            values << i.value();
            marks << "?";
        }
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO foods (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", values);
        });
    }
    void oldRecipe(int id, const QString& name, const QVariant& category, double serves = 4,
                   const QString& source = "Gran", const QString& photo = "cake.jpg")
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            // Instructions is left out and so is Null.
            OldSql(db, "INSERT INTO recipe_titles (recipe_id, recipe_name, category, serves, Source, photo) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                {id, name, category, serves, source, photo});
        });
    }
    void oldIngredient(int recipe, const QVariant& amount, const QVariant& measure, const QString& food,
                       const QVariant& preparation)
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            // food_id stays Null, so an ingredient made here is known by its food name alone.
            OldSql(db, "INSERT INTO recipe_ingredients (recipe_id, food_name, amount, Measure, Preparation) "
                    "VALUES (?, ?, ?, ?, ?)",
                {recipe, food, amount, measure, preparation});
        });
    }

    // A session on the old files whose lines and messages are recorded.
    ImportSession& session()
    {
        lines.clear();
        session_ = std::make_unique<ImportSession>();
        session_->oldUserDbPath = userDb();
        // Matches the old user 7 made by startLogImport, and is the id oldLine and oldMeal use by
        // default.
        session_->oldUserId = "7";
        // Copied at this moment, so the current user has to be set before session() is called.
        session_->currentUserId = CurrentUserId;
        session_->sinks.clearList = [this] { lines.clear(); };
        session_->sinks.addLine = [this](const QString& l) { lines.append(l); };
        // Lines sent here go in front, which is why tests find the newest line at lines.first().
        session_->sinks.addLineFirst = [this](const QString& l) { lines.prepend(l); };
        return *session_;
    }

    QVariant current(const QString& sql, const QVariantList& values = {}) { return Scalar(ProgramDb(), sql, values); }

    // Belongs to the fixture rather than the session, so it can still be read after the step has
    // returned.
    QStringList lines;

private:
    // Owned here so that the reference handed out by session() stays valid while the step runs and
    // until the next call.
    std::unique_ptr<ImportSession> session_;
};

} // namespace qv::test
