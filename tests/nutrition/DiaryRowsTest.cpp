// The nutrition diary's statements.
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "support/Fixture.h"

#include <QList>

using namespace qv;

namespace {

class DiaryRowsTest : public qv::test::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        if (HasFatalFailure()) return;
        user = AddUser("Dana");
        SetCurrentUser(user);
    }
    qint64 addMeal(const QString& name, const QVariant& time)
    {
        return Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime) VALUES (?, ?, ?)", {user, name, time})
            .lastInsertId()
            .toLongLong();
    }
    QVariantMap row(int key)
    {
        QSqlQuery q = Exec(UserDb(), "SELECT Name, activity, category, starttime, endtime, \"Date\" FROM calendar "
                                     "WHERE \"key\" = ?",
                           {key});
        QVariantMap out;
        if (!q.next()) return out;
        const char* columns[] = {"Name", "activity", "category", "starttime", "endtime", "Date"};
        for (int i = 0; i < 6; ++i) out[columns[i]] = q.value(i);
        return out;
    }
    int calendarRows() { return count(UserDb(), "SELECT COUNT(*) FROM calendar"); }
    qint64 user = 0;
};

TEST_F(DiaryRowsTest, TheFirstFoodOfAMealAddsItsRowOnce)
{
    const qint64 breakfast = addMeal("Breakfast", "07:00 AM");
    QList<int> added;
    const QMetaObject::Connection c =
        QObject::connect(CalendarRowNotifier::instance(), &CalendarRowNotifier::rowAdded, [&](int k) { added << k; });
    QString day = "2026-01-15";
    const std::optional<int> key = AddCalendarRecord(day, QString::number(breakfast), "Breakfast");
    ASSERT_TRUE(key);
    const QVariantMap r = row(*key);
    EXPECT_EQ(r["Name"].toString(), "Breakfast");
    EXPECT_EQ(r["activity"].toString(), "Nutrition");
    EXPECT_EQ(r["category"].toString(), QString::number(breakfast));
    EXPECT_EQ(r["starttime"].toString(), "07:00 AM");
    EXPECT_EQ(r["endtime"].toString(), "07:30 AM");
    EXPECT_EQ(added, QList<int>{*key});

    // A second food of the meal, also with the tab's tag padded, adds nothing.
    EXPECT_FALSE(AddCalendarRecord(day, " " + QString::number(breakfast), "Breakfast"));
    EXPECT_EQ(calendarRows(), 1);
    EXPECT_EQ(added.size(), 1);
    QObject::disconnect(c);
}

TEST_F(DiaryRowsTest, OnlyTheMealsOwnRowCounts)
{
    const qint64 lunch = addMeal("Lunch", "12:00 PM");
    // A workout named like the meal does not stand for it.
    Exec(UserDb(), "INSERT INTO calendar (user_id, \"Date\", activity, Name) VALUES (?, '2026-01-15', 'Strength', 'Lunch')",
         {user});
    QString day = "2026-01-15";
    EXPECT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    // An older row of the meal without its number does.
    Exec(UserDb(), "INSERT INTO calendar (user_id, \"Date\", activity, Name) VALUES (?, '2026-01-16', 'Nutrition', 'Lunch')",
         {user});
    day = "2026-01-16";
    EXPECT_FALSE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    // Another user's row does not.
    SetCurrentUser(AddUser("Eli"));
    day = "2026-01-15";
    EXPECT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
}

TEST_F(DiaryRowsTest, TimesOfTheRecord)
{
    const struct {
        QVariant stored;
        const char *start, *end;
    } cases[] = {{QVariant(), "09:00 AM", "09:30 AM"},      {"", "09:00 AM", "09:30 AM"},
                 {"soon", "09:00 AM", "09:30 AM"},         {"06:45 PM", "06:45 PM", "07:15 PM"},
                 {"11:29 PM", "11:29 PM", "11:59 PM"},     {"11:45 PM", "11:45 PM", "11:59 PM"}};
    int d = 1;
    for (const auto& c : cases) {
        const qint64 meal = addMeal("Snack", c.stored);
        QString day = QString("2026-02-%1").arg(d++, 2, 10, QChar('0'));
        const std::optional<int> key = AddCalendarRecord(day, QString::number(meal), "Snack");
        ASSERT_TRUE(key);
        EXPECT_EQ(row(*key)["starttime"].toString(), c.start) << c.stored.toString().toStdString();
        EXPECT_EQ(row(*key)["endtime"].toString(), c.end) << c.stored.toString().toStdString();
    }
    // No user_meals row: 09:00 AM; an empty day means the current date.
    QString day;
    const std::optional<int> key = AddCalendarRecord(day, "999", "Gone");
    ASSERT_TRUE(key);
    EXPECT_EQ(day, CurrentDate);
    EXPECT_EQ(row(*key)["Date"].toString(), CurrentDate);
    EXPECT_EQ(row(*key)["starttime"].toString(), "09:00 AM");
}

} // namespace
