// The food step of the import from the previous version: 8,000 old foods in
// 60 categories (an SQLite file of the old layout) into a fresh program
// database, against its floor in the same run: a hand-written prepared INSERT
// of the same `foods` and `food_groups` rows in one transaction. Reported as
// a ratio; goal: at most 2.
#include "BenchTiming.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportDriver.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Foods = 8000;
constexpr int Categories = 60;

// Builds the old layout with its own connection. The inner block destroys the query and the
// database handle before removeDatabase, which otherwise warns that the connection is still in
// use.
void writeOldProgramDb(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old_bench");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        QStringList columns;
        // The same column list, in the same order, drives the table, the INSERT's names and the
        // bound values, so these stay in step if the list changes.
        for (const QString& c : qv::OldNutrientColumns()) columns << "\"" + c + "\" REAL";
        q.exec("CREATE TABLE food_groups (group_id INTEGER PRIMARY KEY, \"Group\" TEXT, Type TEXT)");
        q.exec("CREATE TABLE foods (food_id INTEGER PRIMARY KEY, group_id INTEGER, Name TEXT, amount REAL, "
               "Measure TEXT, points REAL, " + columns.join(',') + ")");
        // One transaction for all 8,060 rows; without it SQLite would commit, and sync to disk,
        // after each INSERT.
        db.transaction();
        for (int g = 1; g <= Categories; ++g) {
            // Group ids are given explicitly as 1 to 60, since the foods below refer to them by
            // number.
            q.prepare("INSERT INTO food_groups VALUES (?, ?, 'Mine')");
            q.addBindValue(g);
            q.addBindValue(QStringLiteral("Old category %1").arg(g));
            q.exec();
        }
        QStringList marks;
        // The 5 extra marks are for the plain columns named on the next line. food_id is left out,
        // so SQLite numbers the foods itself.
        for (int i = 0; i < qv::OldNutrientColumns().size() + 5; ++i) marks << "?";
        QStringList names{"group_id", "Name", "amount", "Measure", "points"};
        for (const QString& c : qv::OldNutrientColumns()) names << "\"" + c + "\"";
        q.prepare("INSERT INTO foods (" + names.join(',') + ") VALUES (" + marks.join(',') + ")");
        for (int i = 0; i < Foods; ++i) {
            // Foods go round the categories: 8,000 = 133 * 60 + 20, so categories 1 to 20 get 134
            // foods and the others 133.
            q.addBindValue(1 + i % Categories);
            q.addBindValue(QStringLiteral("Old food & number %1").arg(i));
            q.addBindValue(1.0);
            q.addBindValue("cup");
            q.addBindValue(2.0);
            // Values vary by food and column: food 100 has 100 % 97 = 3, so its nutrient column 3
            // holds 3.3.
            for (int n = 0; n < qv::OldNutrientColumns().size(); ++n) q.addBindValue(double(i % 97) + n / 10.0);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("old_bench");
}

void BM_ImportFoodsAgainstPreparedInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    const QString old = dir.filePath("old");
    QDir().mkpath(old);
    writeOldProgramDb(old + "/qv.mdb");
    // The highest ids before any import. Rows above them were added by the bench, so removeAdded
    // can delete these and leave the database's own rows alone.
    const qint64 lastGroup = qv::Scalar(qv::ProgramDb(), "SELECT MAX(group_id) FROM food_groups").toLongLong();
    const qint64 lastFood = qv::Scalar(qv::ProgramDb(), "SELECT IFNULL(MAX(food_id), 0) FROM foods").toLongLong();
    auto removeAdded = [&] {
        // Foods go before their categories, so no added food is left pointing at a deleted one.
        qv::Exec(qv::ProgramDb(), "DELETE FROM foods WHERE food_id > ?", {lastFood});
        qv::Exec(qv::ProgramDb(), "DELETE FROM food_groups WHERE group_id > ?", {lastGroup});
    };

    double importNs = 0, floorNs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        // Clears what the previous round's floor wrote, so each import starts from the same
        // tables. The ratio comes from the Nanoseconds calls; pausing just keeps this work and the
        // floor out of the time the benchmark library prints.
        state.PauseTiming();
        removeAdded();
        state.ResumeTiming();
        qv::ImportSession session;
        session.oldUserDbPath = old + "/qvu.mdb";
        qv::StepResult r;
        importNs += qv::bench::Nanoseconds([&] { r = qv::ImportFoods(session); });
        // With fewer foods stored, the floor would write fewer rows too and the ratio would no
        // longer describe the full import.
        if (r.added != Foods) state.SkipWithError("not every food was added");
        ++runs;

        // The floor: the same rows, read back, written again by one prepared
        // INSERT per table in one transaction.
        state.PauseTiming();
        QList<QVariantList> groups, foods;
        QStringList foodColumns;
        {
            QSqlQuery q = qv::Exec(qv::ProgramDb(), "SELECT \"group\", \"type\" FROM food_groups WHERE group_id > ?", {lastGroup});
            while (q.next()) groups.append({q.value(0), q.value(1)});
            QSqlQuery f = qv::Exec(qv::ProgramDb(), "SELECT * FROM foods WHERE food_id > ?", {lastFood});
            // Starts at 1 to pass over the id, which must be the table's first column; the floor's
            // INSERT then gets new ids from SQLite, and names and values keep the same order.
            for (int i = 1; i < f.record().count(); ++i) foodColumns << "\"" + f.record().fieldName(i) + "\"";
            while (f.next()) {
                QVariantList row;
                for (int i = 1; i < f.record().count(); ++i) row << f.value(i);
                foods.append(row);
            }
        }
        // The read queries ended with the block above, so no open SELECT stands on the rows
        // deleted here.
        removeAdded();
        QStringList marks;
        for (qsizetype i = 0; i < foodColumns.size(); ++i) marks << "?";
        // Preparing, binding and committing are all inside the measurement, since the import has
        // to pay for the like of them too.
        floorNs += qv::bench::Nanoseconds([&] {
            QSqlDatabase db = qv::ProgramDb();
            db.transaction();
            QSqlQuery g(db), f(db);
            g.prepare("INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)");
            for (const QVariantList& row : groups) {
                g.addBindValue(row[0]);
                g.addBindValue(row[1]);
                g.exec();
            }
            f.prepare("INSERT INTO foods (" + foodColumns.join(',') + ") VALUES (" + marks.join(',') + ")");
            for (const QVariantList& row : foods) {
                for (const QVariant& v : row) f.addBindValue(v);
                f.exec();
            }
            db.commit();
        });
        state.ResumeTiming();
    }
    state.counters["ratio"] = importNs / floorNs;
    // The databases are closed before the temporary folder that holds them is removed at the end
    // of the function.
    qv::CloseDatabases();
    qv::SetProgramFolder(QString());
}
BENCHMARK(BM_ImportFoodsAgainstPreparedInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
