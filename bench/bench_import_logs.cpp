// The log steps of the import from the previous version on ten years of one
// user's logs (an SQLite file of the old layout: every day 3 meals of 4
// foods; a workout of 8 exercises of 3 sets every other day, a cardio entry
// with 3 extra fields on the others), each step into a fresh user, against
// its floor in the same run: the same target rows written again by
// hand-written prepared INSERTs in one transaction (calendar keys from
// lastInsertId). Reported as a ratio per step; goal: at most 2.
#include "BenchTiming.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "importprev/DiaryImport.h"
#include "importprev/ImportDriver.h"
#include "importprev/WorkoutLogImport.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Runs from 2010-01-01 to 2019-12-31, with the leap days of 2012 and 2016: 3,650 + 2. Half the
// days, 1,826, are strength days and half are cardio days.
constexpr int Days = 3652;

// Binds by position, so the values must come in the order of the prepared columns. After exec() Qt
// starts again at the first placeholder, which lets one prepared query serve many rows.
void exec(QSqlQuery& q, const QVariantList& values)
{
    for (const QVariant& v : values) q.addBindValue(v);
    q.exec();
}

// Columns are declared without a type, so SQLite applies no conversion and keeps values as they
// were bound: a text "7" stays text and a number 7 stays a number.
QString createSql(const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns) quoted << "\"" + c + "\"";
    return "CREATE TABLE " + table + " (" + quoted.join(',') + ")";
}

// Makes one placeholder per column, in the same order. Both the old database and the floor build
// their statements with it.
QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << "\"" + c + "\"";
        marks << "?";
    }
    return "INSERT INTO " + table + " (" + quoted.join(',') + ") VALUES (" + marks.join(',') + ")";
}

// The old user database, in the layout the steps read.
void writeOldUserDb(const QString& path)
{
    {
        // The handle and the prepared queries live inside this block, so they are gone when
        // removeDatabase runs after it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old_logs");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        // Eight fixed columns come first; the nutrient columns follow from index 8, where the loop
        // that fills the diary lines takes over.
        QStringList diary{"user_id", "meal_id", "date", "Name", "food_id", "amount", "Measure", "points"};
        for (const auto& r : qv::DiaryNutrientRenames()) diary << r.first;
        diary << qv::DiaryZeroedColumns();
        q.exec("CREATE TABLE User_Info (User_ID INTEGER PRIMARY KEY, name TEXT)");
        // User 7 must match the session's oldUserId, as must the user ids in the rows below.
        q.exec("INSERT INTO User_Info VALUES (7, 'Old Ann')");
        q.exec(createSql("calendar", qv::OldCalendarColumns()));
        q.exec(createSql("daily_weights", qv::OldWeightColumns()));
        q.exec(createSql("daily_exercise", qv::OldExerciseColumns()));
        q.exec(createSql("daily_templates", qv::OldTemplateColumns()));
        q.exec(createSql("user_Meals", {"user_id", "meal_id", "meal"}));
        q.exec(createSql("daily_nutrition", diary));
        q.exec("INSERT INTO user_Meals VALUES (7, 1, 'Breakfast'), (7, 2, 'Lunch'), (7, 3, 'Dinner')");
        db.transaction();
        QSqlQuery cal(db), set(db), cardio(db), field(db), line(db);
        cal.prepare(insertSql("calendar", {"key", "User_ID", "Date", "Name", "workouttype", "starttime", "duration",
                                           "intensity", "Complete", "calories_burned", "comment"}));
        // Takes the whole column list of the old table, so the 16 values bound for a set must
        // follow that list's order; a change to the list calls for a change there.
        set.prepare(insertSql("daily_weights", qv::OldWeightColumns()));
        cardio.prepare(insertSql("daily_exercise", {"key", "Date", "Name", "Type", "starttime", "distance", "duration"}));
        field.prepare(insertSql("daily_templates", qv::OldTemplateColumns()));
        line.prepare(insertSql("daily_nutrition", diary));
        const QDate first(2010, 1, 1);
        int key = 0;
        for (int d = 0; d < Days; ++d) {
            const QString date = first.addDays(d).toString("yyyy-MM-dd") + " 00:00:00";
            // One calendar entry a day, keyed 1 to 3,652; the day's detail rows carry the same
            // key.
            ++key;
            if (d % 2 == 0) {
                exec(cal, {key, 7, date, "Workout " + QString::number(d % 5), "Strength", "1899-12-30 18:00:00", "01:00:00",
                           "3 Hard", -1, 400, "fine"});
                // 8 exercises of 3 sets make 24 rows a workout, 43,824 in all, with weights of
                // 100, 105 and 110 within an exercise.
                for (int e = 0; e < 8; ++e)
                    for (int s = 0; s < 3; ++s)
                        exec(set, {key, date, "Workout", -1, "Legs", "Exercise " + QString::number(e), 1, 10, 100 + 5 * s,
                                   "01:00", "10", 7, "", "", "", e + 1});
            } else {
                exec(cal, {key, 7, date, "Run", "Exercise", "1899-12-30 07:00:00", "00:40:00", "2", -1, 350, ""});
                exec(cardio, {key, date, "Run", "Base", "1899-12-30 07:00:00", 5.0, "00:40:00"});
                for (int f = 0; f < 3; ++f) exec(field, {key, date, "Field " + QString::number(f), f, "", f + 1});
            }
            // The meal numbers match the three rows of user_Meals. 3 meals of 4 foods give 12
            // lines a day; the names wrap at 50, so day 49 has foods 49, 0, 1 and 2 in each meal.
            for (int m = 1; m <= 3; ++m)
                for (int f = 0; f < 4; ++f) {
                    QVariantList v{"7", m, date, "Food " + QString::number((d + f) % 50), 0, 1.0, "cup", 2};
                    // Gives each nutrient column its own index as value, 8.0 for the first, up to
                    // the end of the list, so the row always has as many values as the INSERT has
                    // marks.
                    for (qsizetype n = 8; n < diary.size(); ++n) v << double(n);
                    exec(line, v);
                }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("old_logs");
}

// The rows a step wrote, read back so that the floor writes them again.
struct Rows {
    QString table;
    QStringList columns;
    // Values stand in the order of `columns`, which is what lets insertSql and exec work on them
    // unchanged.
    QList<QVariantList> rows;
};

// Copies one user's rows of a table, leaving out the column named `skip`, such as an automatic row
// id that the floor's INSERT should get anew. The name is compared exactly, case included; a
// different spelling would keep the column.
Rows capture(const QString& table, const QString& userColumn, qint64 user, const QString& skip)
{
    Rows r{table, {}, {}};
    QSqlQuery q = qv::Exec(qv::UserDb(), "SELECT * FROM " + table + " WHERE " + userColumn + " = ?", {user});
    // The record describes the columns even when the user has no rows, so an empty table still
    // gives a valid INSERT.
    const QSqlRecord rec = q.record();
    // Positions of the kept columns in the SELECT, so that values and names still line up once a
    // column is left out.
    QList<int> kept;
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i) != skip) {
            r.columns << rec.fieldName(i);
            kept << i;
        }
    while (q.next()) {
        QVariantList row;
        for (int i : kept) row << q.value(i);
        r.rows << row;
    }
    return r;
}

// Writes the captured rows again: calendar rows first, their keys from the
// insert, detail rows on the new keys.
void floorWrite(const Rows& calendar, const QList<Rows>& details)
{
    QSqlDatabase db = qv::UserDb();
    db.transaction();
    // From the key a calendar row had when captured to the one it gets now. If the row captured as
    // 5 is stored as 9, its detail rows are written with 9.
    QHash<qint64, qint64> newKey;
    QSqlQuery c(db);
    c.prepare(insertSql(calendar.table, calendar.columns));
    const int keyAt = int(calendar.columns.indexOf("key"));
    for (const QVariantList& row : calendar.rows) {
        QVariantList v = row;
        const qint64 old = v[keyAt].toLongLong();
        // The null leaves the numbering to SQLite; the old key is saved first because the detail
        // rows still carry it.
        v[keyAt] = QVariant();
        exec(c, v);
        newKey.insert(old, c.lastInsertId().toLongLong());
    }
    for (const Rows& d : details) {
        QSqlQuery q(db);
        q.prepare(insertSql(d.table, d.columns));
        const int k = int(d.columns.indexOf("key"));
        for (const QVariantList& row : d.rows) {
            QVariantList v = row;
            // Needs the calendar rows written first: a key missing from the map would become 0.
            // Tables without a key column are written as captured.
            if (k >= 0) v[k] = newKey.value(v[k].toLongLong());
            exec(q, v);
        }
    }
    db.commit();
}

// Table names cannot be bound as parameters, so they are put into the text, while the user id is
// bound. Runs before the imports and again before the floors, so both write for a user without
// logs.
void clearUser(qint64 user)
{
    for (const char* t : {"calendar", "Daily_Weights", "daily_exercise", "daily_templates"})
        qv::Exec(qv::UserDb(), QString("DELETE FROM %1 WHERE User_ID = ?").arg(t), {user});
    qv::Exec(qv::UserDb(), "DELETE FROM daily_nutrition WHERE user_id = ?", {user});
}

void BM_ImportLogsAgainstPreparedInserts(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    const QString old = dir.filePath("old");
    QDir().mkpath(old);
    writeOldUserDb(old + "/qvu.mdb");
    // The new user's id is chosen by SQLite and need not be 7; the session below links the old id
    // to this one.
    const qint64 user = qv::Exec(qv::UserDb(), "INSERT INTO User_Info (Name) VALUES ('Ann')").lastInsertId().toLongLong();
    qv::CurrentUserId = QString::number(user);

    double strengthNs = 0, strengthFloorNs = 0, diaryNs = 0, diaryFloorNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearUser(user);
        state.ResumeTiming();
        qv::ImportSession session;
        session.oldUserDbPath = old + "/qvu.mdb";
        session.oldUserId = "7";
        session.currentUserId = qv::CurrentUserId;
        qv::StepResult strength, diary;
        // Strength goes first and the diary is added on top of its rows. The floors below keep
        // that order, so both sides of a ratio meet tables filled to a similar degree.
        strengthNs += qv::bench::Nanoseconds([&] { strength = qv::ImportStrength(session); });
        diaryNs += qv::bench::Nanoseconds([&] { diary = qv::ImportNutrition(session); });
        // Strength is expected to count one per calendar day, cardio days included: 3,652. The
        // diary counts its lines: 3,652 * 12 = 43,824.
        if (strength.added != Days || diary.added != Days * 12) state.SkipWithError("not every row was added");

        state.PauseTiming();
        // Everything is read back before clearUser deletes it, as these copies are the floor's
        // sole source.
        const Rows all = capture("calendar", "User_ID", user, "");
        Rows workouts{all.table, all.columns, {}}, meals{all.table, all.columns, {}};
        const int activity = int(all.columns.indexOf("activity"));
        // Both steps write to the calendar, so its rows are split by activity; whatever is not
        // "Nutrition", cardio included, belongs to the strength floor. Each floor then pays for
        // its own calendar rows.
        for (const QVariantList& r : all.rows) (r[activity] == "Nutrition" ? meals : workouts).rows << r;
        const QList<Rows> workoutDetails{capture("Daily_Weights", "User_ID", user, "Daily_Weights_id"),
                                         capture("daily_exercise", "User_ID", user, "daily_exercise_id"),
                                         capture("daily_templates", "User_ID", user, "daily_templates_id")};
        const QList<Rows> diaryLines{capture("daily_nutrition", "user_id", user, "auto_id")};
        clearUser(user);
        state.ResumeTiming();
        strengthFloorNs += qv::bench::Nanoseconds([&] { floorWrite(workouts, workoutDetails); });
        diaryFloorNs += qv::bench::Nanoseconds([&] { floorWrite(meals, diaryLines); });
    }
    // Total time over total time across the rounds, with the strength and diary steps kept apart
    // so that a slow one cannot hide behind the other.
    state.counters["strength_ratio"] = strengthNs / strengthFloorNs;
    state.counters["diary_ratio"] = diaryNs / diaryFloorNs;
    qv::CloseDatabases();
    qv::SetProgramFolder(QString());
}
BENCHMARK(BM_ImportLogsAgainstPreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
