// The weigh-in window's rows without the window: where its tables keep their
// columns, which weigh-in a day shows, and the one-change save and delete.
#include "bodyweight/WeighInRows.h"
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Ini.h"
#include "records/NutrientLayout.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using namespace qv;
using namespace qv::test;

namespace {

// Runs the row functions straight against the test database. The save() helper fills a
// WeighInSave, SaveWeighInDay spreads it over the weigh-in, goals, calendar, nutrient goals and
// user tables, and the tests read those tables back with plain SQL. Heard counts what the calendar
// notifier reports meanwhile. The last test starts a second process on the same files to check
// that saves wait for each other.
class WeighInRowsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // No test saves a weight of 190, so finding it later proves that the current weight was
        // left alone.
        user = AddUser("Alice", {{"currentweight", 190}});
    }
    // Inserts by plain SQL, past SaveWeighInDay: no calendar row, no goals and no change of the
    // current weight. A null diet is stored as NULL, unlike a blank one.
    void addWeighIn(qint64 who, const QString& day, double weight, const QString& diet = QString())
    {
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, diet, targetprot, targetfat, targetcarbs) "
                       "VALUES (?, ?, ?, ?, 35, 25, 40)",
             {who, day, weight, diet.isNull() ? QVariant() : QVariant(diet)});
    }
    WeighInSave save(const QString& day, double weight, const QString& start = "07:15 AM")
    {
        WeighInSave s;
        s.day = day;
        s.goals = {{"StartDate", day}, {"goalweight", 170.0}, {"neck", 15.0}};
        // Each value column is listed, but only weight has a value; the others go in as null.
        for (const QString& c : WeighInValueColumns()) s.weighIn.append({c, c == "weight" ? QVariant(weight) : QVariant()});
        s.currentWeight = weight;
        s.comment = "morning";
        s.startTime = start;
        s.endTime = "07:30 AM";
        // Shorter than the nutrient list on purpose: nutrients without an entry have to be stored
        // as 0.
        s.nutrientGoals = {2000.0, 150.0};
        s.points = 22;
        return s;
    }
    // Counts a notifier signal while the test runs.
    struct Heard {
        explicit Heard(void (CalendarRowNotifier::*signal)(int))
        {
            CalendarRowNotifier* n = CalendarRowNotifier::instance();
            connection = QObject::connect(n, signal, n, [this](int) { ++times; });
        }
        // The notifier outlives this object and the connected lambda holds its address, so the
        // connection must be cut here or a later signal would write into a dead counter.
        ~Heard() { QObject::disconnect(connection); }
        int count() const { return times; }
        int times = 0;
        QMetaObject::Connection connection;
    };
    qint64 user = 0;
};

TEST_F(WeighInRowsTest, ColumnsStandWhereTheWindowReadsThemByPosition)
{
    EXPECT_EQ(MeasurementColumnsOfTable(), MeasurementColumnNames());
    QStringList goals;
    QSqlQuery q = Exec(UserDb(), "PRAGMA table_info(WeighIn_Goals)");
    while (q.next())
        if (q.value(0).toInt() >= 1 && q.value(0).toInt() <= 14) goals << q.value(1).toString();
    // Position 0 is left out, and positions 1 to 14 must match by name and order, since the window
    // reads them by number.
    EXPECT_EQ(goals, MeasurementColumnNames());
    // Nutrient k of the list is the goal column at 4 + k.
    const QList<NutrientInfo> nutrients = NutrientList();
    ASSERT_GE(nutrients.size(), 5);
    q = Exec(UserDb(), "PRAGMA table_info(nutrient_goals)");
    QStringList names;
    while (q.next()) names << q.value(1).toString();
    // Nutrients count from 1 and table positions from 0, so nutrient 1 stands at position 5.
    // NutrientColumn returns a quoted name, hence the added quotes. A position past the end gives
    // an empty name and a failed check, not a crash.
    for (int k = 1; k <= nutrients.size(); ++k)
        EXPECT_EQ("\"" + names.value(4 + k) + "\"", NutrientColumn(NutrientTable::NutrientGoals, k)) << k;
    // A column added to or taken from the saved values changes this number, which calls for a look
    // at the code that fills them.
    EXPECT_EQ(WeighInValueColumns().size(), 57);
}

TEST_F(WeighInRowsTest, LatestWeighInOnOrBeforeTheDay)
{
    addWeighIn(user, "2026-01-02", 182);
    addWeighIn(user, "2026-01-06", 180.4);
    const qint64 bob = AddUser("Bob");
    // Bob's row lies closer to the day asked for than Alice's, so a query that ignored the user
    // would return 99 instead of 182.
    addWeighIn(bob, "2026-01-05", 99);
    EXPECT_EQ(LatestWeighIn(user, "2026-01-05")->value("weight").toDouble(), 182);
    EXPECT_EQ(LatestWeighIn(user, "2026-01-06")->value("weight").toDouble(), 180.4);
    EXPECT_FALSE(LatestWeighIn(user, "2026-01-01"));
    EXPECT_TRUE(HasWeighInOn(user, "2026-01-06"));
    // HasWeighInOn wants the exact day, whereas LatestWeighIn accepts an earlier one for the same
    // date.
    EXPECT_FALSE(HasWeighInOn(user, "2026-01-05"));
}

TEST_F(WeighInRowsTest, SavedDietsAreTrimmedDistinctAndOfEveryUser)
{
    addWeighIn(user, "2026-01-01", 180, " Keto ");
    addWeighIn(AddUser("Bob"), "2026-01-01", 80, "Keto");
    addWeighIn(user, "2026-01-02", 180, "typical diet");
    addWeighIn(user, "2026-01-03", 180, "  ");
    // Four rows give two diets: the padded Keto and Bob's Keto become one once trimmed, and the
    // blank one drops out.
    EXPECT_EQ(SavedDiets(), QStringList({"Keto", "typical diet"}));
    // The name asked for is trimmed too. The 35 is the protein share that addWeighIn writes.
    const auto p = DietPercentages("Keto ");
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[0].toDouble(), 35);
    EXPECT_FALSE(DietPercentages("Paleo"));
}

TEST_F(WeighInRowsTest, SavingTwiceADayKeepsOneWeighInAndOneCalendarRow)
{
    Heard added(&CalendarRowNotifier::rowAdded);
    Heard changed(&CalendarRowNotifier::rowChanged);
    const SavedWeighIn first = SaveWeighInDay(user, save("2026-01-15", 180));
    EXPECT_GT(first.calendarKey, 0);
    EXPECT_FALSE(first.calendarChanged);
    // The second save differs in weight and start time, so the checks below can tell an updated
    // row from one that was left as it was.
    const SavedWeighIn second = SaveWeighInDay(user, save("2026-01-15", 179.5, "06:30 PM"));
    EXPECT_EQ(second.calendarKey, first.calendarKey);
    // The flag tells an updated calendar row from a new one, in step with the signals: one
    // rowAdded from the first save, one rowChanged from this one.
    EXPECT_TRUE(second.calendarChanged);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn WHERE user_id = ?", {user}), 1);
    EXPECT_EQ(column(UserDb(), "SELECT weight FROM WeighIn").value(0).toDouble(), 179.5);
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info WHERE User_ID = ?", {user}).value(0).toDouble(), 179.5);
    QSqlQuery q = Exec(UserDb(), "SELECT Name, activity, \"Date\", starttime, endtime, comment FROM calendar");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "WeighIn");
    EXPECT_EQ(q.value(1).toString(), "weighin");
    EXPECT_EQ(q.value(2).toString(), "2026-01-15");
    EXPECT_EQ(q.value(3).toString(), "06:30 PM");
    EXPECT_EQ(q.value(4).toString(), "07:30 AM");
    EXPECT_EQ(q.value(5).toString(), "morning");
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals"), 1);
    const auto goals = NutrientGoals(user);
    ASSERT_TRUE(goals);
    EXPECT_EQ(NutrientAt(*goals, 1).toDouble(), 2000);
    EXPECT_EQ(NutrientAt(*goals, 2).toDouble(), 150);
    EXPECT_EQ(NutrientAt(*goals, 3).toDouble(), 0);   // no value: 0
    EXPECT_EQ(column(UserDb(), "SELECT points FROM nutrient_goals").value(0).toDouble(), 22);
}

TEST_F(WeighInRowsTest, ACarriedForwardWeighInIsStoredUnderTheNewDayOnly)
{
    // Put in by plain SQL, so this day has no calendar row, and the calendar must end up with the
    // 15th alone.
    addWeighIn(user, "2026-01-10", 182);
    SaveWeighInDay(user, save("2026-01-15", 181));
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" || ':' || weight FROM WeighIn ORDER BY \"Date\""),
              QVariantList({"2026-01-10:182.0", "2026-01-15:181.0"}));
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" FROM calendar"), QVariantList({"2026-01-15"}));
}

TEST_F(WeighInRowsTest, AnOlderWeighInLeavesTheCurrentWeightAtTheLatest)
{
    SaveWeighInDay(user, save("2026-01-16", 68));
    // Saved later but dated earlier: the date decides, not the order of saving, so the current
    // weight stays 68.
    SaveWeighInDay(user, save("2026-01-09", 69.2));
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 68);
    // The latest day again, and a newer one, do set it.
    SaveWeighInDay(user, save("2026-01-16", 67.8));
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 67.8);
    SaveWeighInDay(user, save("2026-01-20", 67.5));
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 67.5);
}

TEST_F(WeighInRowsTest, WithoutAWeighInOnlyTheGoalsAreStored)
{
    WeighInSave s = save("2026-01-15", 0);
    // The weight of 0 in this input must reach neither the weigh-in table nor the user's current
    // weight.
    s.storeWeighIn = false;
    SaveWeighInDay(user, s);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 190);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals WHERE goalweight = 170 AND neck = 15"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals WHERE points = 22"), 1);
}

TEST_F(WeighInRowsTest, AFailingStepWritesNothing)
{
    // The trigger makes one of the inserts fail. Whatever the save wrote before that point has to
    // be rolled back, which the empty tables and the old weight below prove.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON nutrient_goals BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SaveWeighInDay(user, save("2026-01-15", 180)), Failure);
    for (const char* table : {"WeighIn", "WeighIn_Goals", "calendar", "nutrient_goals"})
        EXPECT_EQ(count(UserDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 190);
}

TEST_F(WeighInRowsTest, DeleteRemovesTheDaysWeighInAndItsCalendarRowOnly)
{
    addWeighIn(user, "2026-01-10", 182);
    SaveWeighInDay(user, save("2026-01-15", 180));
    Heard removed(&CalendarRowNotifier::rowRemoved);
    EXPECT_TRUE(DeleteWeighInDay(user, "2026-01-15"));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" FROM WeighIn"), QVariantList({"2026-01-10"}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals"), 1);
    // Deleting does not recompute the current weight: it stays at the deleted 180, although the
    // weigh-in that remains says 182.
    EXPECT_EQ(column(UserDb(), "SELECT currentweight FROM User_Info").value(0).toDouble(), 180);
    // Nothing is left for that day, so the second call reports false instead of failing.
    EXPECT_FALSE(DeleteWeighInDay(user, "2026-01-15"));
}

// Two instances on one shared data folder press Save at the same moment: each
// save waits for the other's instead of being refused. The other instance is
// this test run again in a child process on the same files.
TEST_F(WeighInRowsTest, TwoInstancesSavingAtTheSameMomentAreNeverRefused)
{
    constexpr int Rounds = 50;
    const QString shared = InTestChild() ? qEnvironmentVariable("QV_SHARED_FOLDER") : folder();
    const QString other = InTestChild() ? "other" : "this";
    if (InTestChild()) {
        // The child has to point its program path at the shared folder before it opens the
        // databases, or it would save into files of its own.
        WriteIni("Program", "Path", shared);
        OpenDatabases();
        // Opening for writing is enough to create the empty marker file. It appears after the
        // databases are open, so the parent gives the start signal to a child that is ready to
        // save.
        EXPECT_TRUE(QFile(shared + "/ready").open(QIODevice::WriteOnly));
    }
    // Started in the parent alone. Its destructor kills a child that still runs, so an early
    // return from an ASSERT leaves no process behind.
    QProcess child;
    if (!InTestChild()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_TEST_CHILD", "1");
        env.insert("QV_SHARED_FOLDER", shared);
        child.setProcessEnvironment(env);
        // The child's failure messages go straight to this test's output, where they would
        // otherwise stay unread in a pipe.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The filter names the running test, so the child executes this same body and takes the
        // other branches.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(shared + "/ready") && waited.elapsed() < 60000) QThread::msleep(5);
        ASSERT_TRUE(QFile::exists(shared + "/ready"));
        EXPECT_TRUE(QFile(shared + "/go").open(QIODevice::WriteOnly));
    } else {
        // The other instance ends the race: one that never says "go" (a
        // failed start, a crash) fails this side within a minute too.
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(shared + "/go") && waited.elapsed() < 30000) QThread::msleep(1);
        ASSERT_TRUE(QFile::exists(shared + "/go")) << "the first instance never said go";
    }

    QStringList refused;
    // Fifty days from March 1 end on April 19, well before June 1. The two sides never save the
    // same day, so each save must add a row of its own.
    const QDate first = InTestChild() ? QDate(2026, 6, 1) : QDate(2026, 3, 1);
    for (int i = 0; i < Rounds; ++i) {
        try {
            SaveWeighInDay(user, save(first.addDays(i).toString(Qt::ISODate), 180 - i * 0.1));
        } catch (const Failure& f) {
            // Refusals are collected, not failed at once, so that both sides keep competing
            // through all rounds.
            refused << f.description();
        }
    }
    EXPECT_EQ(refused.size(), 0) << other.toStdString() << " instance: " << refused.value(0).toStdString();
    // The child's result reaches the parent through its exit code; the totals are checked by the
    // parent alone.
    if (InTestChild()) return;
    // The rows can be counted only after the child has ended; the total is then 2 * 50 = 100 in
    // both tables.
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << "the other instance had saves refused";
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM WeighIn"), 2 * Rounds);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar WHERE activity = 'weighin'"), 2 * Rounds);
}

} // namespace
