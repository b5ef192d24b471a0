/*
 * Checks that adding, changing, moving and removing calendar rows writes the right tables and
 * announces exactly what landed. The fixture listens to the row notifier and collects each
 * announcement in one ordered list, which the first two tests compare with the changes that were
 * committed. The other two follow the detail tables, where weights, exercises, foods and wellness
 * entries have to move or vanish with the calendar row they belong to, while rows of other users,
 * meals and keys stay. Every test works on the user database that the base fixture sets up, so the
 * base set-up runs before anything else.
 */
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "support/Fixture.h"


using namespace qv;
using qv::test::QvTest;

namespace {

class CalendarWriterTest : public QvTest {
protected:
    // Every announcement, in order, as "added 3", "changed 3", "removed 3".
    QStringList heard;

    void SetUp() override
    {
        QvTest::SetUp();
        CalendarRowNotifier* n = CalendarRowNotifier::instance();
        // The three pairs share one element type, so this loop only works while the signals have
        // the same signature.
        for (auto [signal, word] : {std::pair{&CalendarRowNotifier::rowAdded, "added"},
                                    std::pair{&CalendarRowNotifier::rowChanged, "changed"},
                                    std::pair{&CalendarRowNotifier::rowRemoved, "removed"}}) {
            // The notifier itself is the context object and the lambda captures the fixture, so Qt
            // does not drop the connection when the fixture goes. The connections are kept so that
            // TearDown can end them.
            connections_ << QObject::connect(n, signal, n, [this, word](int key) {
                heard << QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(key);
            });
        }
    }
    void TearDown() override
    {
        // Disconnecting comes first, so that nothing announced during the base clean-up reaches
        // this fixture.
        for (const auto& c : connections_) QObject::disconnect(c);
        QvTest::TearDown();
    }
    // The table name is joined into the text because SQL cannot bind an identifier as a parameter.
    int rows(const QString& table) { return count(UserDb(), "SELECT COUNT(*) FROM " + table); }
    QString word(int key) { return Scalar(UserDb(), "SELECT Name FROM calendar WHERE \"key\" = ?", {key}).toString(); }

private:
    QList<QMetaObject::Connection> connections_;
};

TEST_F(CalendarWriterTest, AddChangeRemoveWriteTheRowAndAnnounceEachOnce)
{
    const int key = AddCalendarRow(7, {.date = "2026-01-15", .activity = "Appointment", .name = "Note",
                                       .startTime = "09:00 AM", .complete = true, .comment = "it's", .iconId = 16});
    // The results are read by position: 0 is User_ID, 5 is endtime, which the call above left out,
    // and 8 is icon_id.
    QSqlQuery q = Exec(UserDb(), "SELECT User_ID, \"Date\", activity, Name, starttime, endtime, Complete, comment, icon_id"
                                 " FROM calendar WHERE \"key\" = ?", {key});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), "2026-01-15");
    EXPECT_EQ(q.value(3).toString(), "Note");
    EXPECT_TRUE(q.value(5).isNull()) << "a field without a value is not written";
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString(), "it's");
    EXPECT_EQ(q.value(8).toInt(), 16);

    // Only the fields named here are written. A complete of false counts as a value and is stored
    // as 0, unlike a field that is left out.
    EXPECT_TRUE(ChangeCalendarRow(7, key, {.name = "Injury", .complete = false}));
    EXPECT_EQ(word(key), "Injury");
    EXPECT_EQ(Scalar(UserDb(), "SELECT Complete FROM calendar").toInt(), 0);
    EXPECT_EQ(Scalar(UserDb(), "SELECT comment FROM calendar").toString(), "it's") << "other columns stay";

    // The row belongs to user 7, so user 8 gets false for a key that does exist, and the row keeps
    // its name.
    EXPECT_FALSE(ChangeCalendarRow(8, key, {.name = "Theft"})) << "another user's key";
    EXPECT_FALSE(RemoveCalendarRow(8, key));
    EXPECT_EQ(word(key), "Injury");

    EXPECT_TRUE(RemoveCalendarRow(7, key));
    EXPECT_EQ(rows("calendar"), 0);
    EXPECT_FALSE(ChangeCalendarRow(7, key, {.name = "Late"}));
    // Three entries for six calls: the two refused for user 8 and the change after the removal
    // announced nothing.
    EXPECT_EQ(heard, QStringList({QString("added %1").arg(key), QString("changed %1").arg(key),
                                  QString("removed %1").arg(key)}));
}

TEST_F(CalendarWriterTest, InTheCallersTransactionAnnouncesOnlyAfterTheOutermostCommit)
{
    int kept = 0;
    {
        Transaction outer(UserDb());
        {
            Transaction inner(UserDb());
            kept = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Journal", .name = "Journal"});
            // This commit ends only the nested level. The outer transaction can still undo the
            // row, so its announcement has to wait.
            inner.commit();
        }
        ChangeCalendarRow(1, kept, {.comment = "text"});
        EXPECT_TRUE(heard.isEmpty()) << "nothing before the change has landed";
        outer.commit();
    }
    EXPECT_EQ(heard, QStringList({QString("added %1").arg(kept), QString("changed %1").arg(kept)}));

    heard.clear();
    {
        Transaction outer(UserDb());
        AddCalendarRow(1, {.date = "2026-01-16", .activity = "Journal", .name = "Journal"});
        // Leaving the block without a commit undoes both the new row and this removal, so the
        // count below is 1 again and the kept row is still there.
        RemoveCalendarRow(1, kept);
        // no commit: the caller's failure
    }
    EXPECT_TRUE(heard.isEmpty()) << "a rolled-back change is never announced";
    EXPECT_EQ(rows("calendar"), 1);
    EXPECT_EQ(word(kept), "Journal");

    // A savepoint that rolls back inside a change that lands drops its own announcements only.
    {
        Transaction outer(UserDb());
        ChangeCalendarRow(1, kept, {.name = "First"});
        {
            Transaction inner(UserDb());
            RemoveCalendarRow(1, kept);
            // The rollback undoes the removal but not the renaming made before the inner
            // transaction began, so one "changed" remains to be announced.
            inner.rollback();
        }
        outer.commit();
    }
    EXPECT_EQ(heard, QStringList({QString("changed %1").arg(kept)}));
    EXPECT_EQ(word(kept), "First");

    // A failing statement rolls the writer's own work back and announces nothing.
    heard.clear();
    // With this table gone, removing a Strength row fails, while adding one still works.
    Exec(UserDb(), "DROP TABLE daily_hrm");
    const int legs = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Strength", .name = "Legs"});
    // Clears the "added" of the line above, so that the check after the failure sees only what the
    // removal announced.
    heard.clear();
    EXPECT_THROW(RemoveCalendarRow(1, legs), Failure);
    EXPECT_EQ(word(legs), "Legs");
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(CalendarWriterTest, RemovingAndMovingTakeTheDetailRowsOfTheKind)
{
    const int legs = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Strength", .name = "Legs"});
    const int run = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Exercise", .name = "Run"});
    const int lunch = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Nutrition", .name = "Lunch", .category = "2"});
    const int weigh = AddCalendarRow(1, {.date = "2026-01-15", .activity = "weighin", .name = "WeighIn"});
    const int well = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Wellness", .name = "Wellness"});
    const int note = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Appointment", .name = "Note"});
    // Both keys get rows in both tables on the same day, so a delete or move that went by user and
    // date instead of by key would also take the run's rows.
    for (int key : {legs, run}) {
        Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\") VALUES (?, 1, '2026-01-15')", {key});
        Exec(UserDb(), "INSERT INTO daily_exercise (\"key\", User_ID, \"Date\") VALUES (?, 1, '2026-01-15')", {key});
    }
    // Four food rows: meals 1 and 2 for each of users 1 and 2. Lunch has category 2 and belongs to
    // user 1, so just one of the four is its own.
    for (int meal : {1, 2}) {
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id) VALUES (1, '2026-01-15', ?)", {meal});
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id) VALUES (2, '2026-01-15', ?)", {meal});
    }
    for (const char* table : {"WeighIn", "daily_meds", "daily_wellness"}) {
        for (int owner : {1, 2})
            Exec(UserDb(), QString("INSERT INTO %1 (user_id, \"Date\") VALUES (?, '2026-01-15')").arg(table), {owner});
    }

    // Moving: the rows of the kind follow the item to its new day.
    EXPECT_TRUE(MoveCalendarRow(1, legs, "2026-01-20", "10:00 AM", "11:00 AM"));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights WHERE \"Date\" = '2026-01-20' AND \"key\" = ?", {legs}), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights WHERE \"Date\" = '2026-01-15'"), 1) << "the run's rows stay";
    EXPECT_TRUE(MoveCalendarRow(1, lunch, "2026-01-21", "12:00 PM", "12:30 PM"));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE \"Date\" = '2026-01-21'"), 1);
    // The single moved row reads "1/2", that is user 1 and meal 2, which shows that neither the
    // other meal nor the other user's lunch went along.
    EXPECT_EQ(Scalar(UserDb(), "SELECT user_id || '/' || meal_id FROM daily_nutrition WHERE \"Date\" = '2026-01-21'").toString(), "1/2");
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"Date\" || ' ' || starttime FROM calendar WHERE \"key\" = ?", {lunch}).toString(),
              "2026-01-21 12:00 PM");

    // Removing: the rows of the kind go with the item, nobody else's.
    for (int key : {legs, lunch, weigh, well, note}) EXPECT_TRUE(RemoveCalendarRow(1, key));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ?", {run}), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_exercise WHERE \"key\" = ?", {legs}), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE user_id = 1"), 1) << "the other meal stays";
    for (const char* table : {"WeighIn", "daily_meds", "daily_wellness"}) {
        EXPECT_EQ(count(UserDb(), QString("SELECT COUNT(*) FROM %1 WHERE user_id = 1").arg(table)), 0) << table;
        EXPECT_EQ(count(UserDb(), QString("SELECT COUNT(*) FROM %1 WHERE user_id = 2").arg(table)), 1) << table;
    }
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE user_id = 2"), 2);
    // Of the six rows added, five were removed and the run is left.
    EXPECT_EQ(rows("calendar"), 1);
}

// A meal row without its meal's number stands for meal 1, unless its name
// picks out the one meal whose foods carry it.
TEST_F(CalendarWriterTest, AMealRowWithoutItsNumberTakesItsFoodsAlong)
{
    // Meals 1 and 2 carry an empty name and only meal 3 is called Supper, so a name can lead to
    // meal 3 alone.
    for (int meal : {1, 2, 3})
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, meal_name) VALUES (1, '2026-01-15', ?, ?)",
             {meal, meal == 3 ? "Supper" : ""});
    const int supper = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Nutrition", .name = "Supper"});
    const int breakfast = AddCalendarRow(1, {.date = "2026-01-15", .activity = "Nutrition", .name = "Breakfast"});
    EXPECT_EQ(MealNumberOfRow(1, "2026-01-15", "", "Supper").value_or("none"), "3");
    // A given number wins over the name, and the blanks around it are dropped: " 2 " gives 2
    // although Supper would give 3.
    EXPECT_EQ(MealNumberOfRow(1, "2026-01-15", " 2 ", "Supper").value_or("none"), "2");
    EXPECT_EQ(MealNumberOfRow(1, "2026-01-15", "", "Breakfast").value_or("none"), "1");
    // Foods of two meals under one name cannot be told apart.
    Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, meal_name) VALUES (1, '2026-01-16', 4, 'Snack'),"
                   " (1, '2026-01-16', 5, 'Snack')");
    EXPECT_FALSE(MealNumberOfRow(1, "2026-01-16", "", "Snack"));
    // Nor when another row of the day holds meal 1 by its number.
    AddCalendarRow(1, {.date = "2026-01-16", .activity = "Nutrition", .name = "Breakfast", .category = "1"});
    // No food is named Lunch, so the row would stand for meal 1, but the Breakfast row above
    // already holds that number on this day and the result is empty.
    EXPECT_FALSE(MealNumberOfRow(1, "2026-01-16", "", "Lunch"));

    EXPECT_TRUE(RemoveCalendarRow(1, breakfast));
    const QString day = "SELECT meal_id FROM daily_nutrition WHERE \"Date\" = '2026-01-15' ORDER BY meal_id";
    // Breakfast resolved to meal 1, so only that meal's food went. Removing Supper next takes meal
    // 3 by its name and leaves meal 2, which no row claimed.
    EXPECT_EQ(column(UserDb(), day), (QVariantList{2, 3}));
    EXPECT_TRUE(RemoveCalendarRow(1, supper));
    EXPECT_EQ(column(UserDb(), day), QVariantList{2});
}

} // namespace
