// The exchange import's writes: the food columns against the table, the
// category fallback, a failing food rolled back alone, the workout template,
// and the schema step that gives the templates their exchange columns.
#include "core/Database.h"
#include "core/RowWriter.h"
#include "online/ExchangeImport.h"
#include "online/ExchangeRows.h"
#include "support/Fixture.h"

#include <QSqlDatabase>

using namespace qv;
using qv::test::QvTest;

namespace {

class ExchangeRowsTest : public QvTest {
protected:
    static Columns Food(const QString& name, const QVariant& group = 1)
    {
        Columns food;
        for (const QString& column : ExchangeFoodColumns()) food.append({column, 0});
        food[0].second = group;
        food[2].second = name;
        food[4].second = "cup(s)";
        return food;
    }
    QVariant foodValue(const QString& name, const QString& column)
    {
        return Scalar(ProgramDb(), QStringLiteral("SELECT %1 FROM foods WHERE Name = ?").arg(QuoteIdentifier(column)), {name});
    }
};

TEST_F(ExchangeRowsTest, TheFoodColumnsAreTheTablesFromItsSecondColumnOn)
{
    const QStringList table = TableColumns(ProgramDb(), "foods");
    const QStringList& columns = ExchangeFoodColumns();
    ASSERT_EQ(columns.size(), 75);
    ASSERT_GT(table.size(), 75);
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].compare(table[i + 1], Qt::CaseInsensitive), 0) << columns[i].toStdString();
}

TEST_F(ExchangeRowsTest, FoodsAreAddedEachTimeAndAnUnknownCategoryIsMyFavorites)
{
    const qint64 group = Scalar(ProgramDb(), "SELECT MAX(group_id) FROM food_groups").toLongLong();
    const QString hostile = "'); DROP TABLE foods;-- 100%";
    const QList<Columns> foods = {Food("Mom's Pie", group), Food("Fish & Chips", 9999), Food(hostile, 2.5)};
    const int before = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    for (int round = 1; round <= 2; ++round) {
        const ExchangeStoreResult r = StoreExchangeFoods(foods);
        EXPECT_EQ(r.stored, 3);
        EXPECT_FALSE(r.failure);
    }
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), before + 6);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = ? AND recipe_id = 0",
                    {"Mom's Pie", group}),
              2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = 'Fish & Chips' AND group_id = 1"), 2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name = ? AND group_id = 1", {hostile}), 2);
    EXPECT_EQ(foodValue("Mom's Pie", "Measure").toString(), "cup(s)");
}

TEST_F(ExchangeRowsTest, AFoodTheDatabaseRefusesIsRolledBackAloneAndTheOnesBeforeItStay)
{
    // The third food fails inside the database.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON foods WHEN NEW.Name = 'Bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int before = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    const ExchangeStoreResult r = StoreExchangeFoods({Food("One"), Food("Two"), Food("Bad"), Food("Four")});
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.failedItem, 3);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), before + 2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name IN ('Bad', 'Four')"), 0);
}

TEST_F(ExchangeRowsTest, AWorkoutIsStoredWithItsLinesOrNotAtAll)
{
    ExchangeWorkout w{"Push Day", "Pushing", "Legs", {}};
    for (int i = 1; i <= 3; ++i)
        w.lines.append({"Push Day", "Chest", QString("Lift %1").arg(i), 3, 10, 135.5, "8-10", "slow", "60", i});
    const qint64 id = StoreExchangeWorkout(w);
    EXPECT_EQ(id, Scalar(ProgramDb(), "SELECT workout_id FROM workouts WHERE workout_name = 'Push Day'").toLongLong());
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT \"Group\" || '/' || category || '/' || Workout_Desc FROM workouts WHERE workout_id = ?", {id})
                  .toString(),
              "Total Body/Legs/Pushing");
    EXPECT_EQ(column(ProgramDb(), "SELECT WORDER FROM workout_exercises WHERE workout_id = ? ORDER BY WORDER", {id}),
              (QVariantList{1, 2, 3}));
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workout_exercises WHERE workout_id = ? AND workout_name = 'Push Day' "
                                 "AND Sets = 3 AND reps = 10 AND weight = 135.5 AND goal = '8-10' AND rest = '60'",
                    {id}),
              3);

    // A line the database refuses leaves no workout and no line.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON workout_exercises WHEN NEW.WORDER = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    w.name = "Pull Day";
    EXPECT_THROW(StoreExchangeWorkout(w), Failure);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workouts WHERE workout_name = 'Pull Day'"), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM workout_exercises"), 3);
}

TEST_F(ExchangeRowsTest, AnEarlierProgramDatabaseKeepsItsTemplatesAndGainsTheColumnsEmpty)
{
    QList<SchemaStep> earlier;
    for (const SchemaStep& s : SchemaSteps(DbKind::Program))
        if (s.name != "exchange_workouts") earlier.append(s);
    ASSERT_LT(earlier.size(), SchemaSteps(DbKind::Program).size());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path("earlier.mdb"));
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::Program, earlier);
        Exec(db, "INSERT INTO workouts (workout_name, Workout_Desc, category) VALUES ('Legs', 'd', 'Strength Training')");
        Exec(db, "INSERT INTO workout_exercises (workout_id, WORDER, exercise, Sets) VALUES (1, 1, 'Squat', 5)");
        UpgradeSchema(db, DbKind::Program);
        EXPECT_EQ(Scalar(db, "SELECT workout_name || category FROM workouts").toString(), "LegsStrength Training");
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM workouts WHERE \"Group\" IS NULL AND Beginner IS NULL "
                            "AND Intermediate IS NULL AND Advanced IS NULL"),
                  1);
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM workout_exercises WHERE exercise = 'Squat' AND Sets = 5 "
                            "AND workout_name IS NULL AND intensity IS NULL"),
                  1);
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier");
}

} // namespace
