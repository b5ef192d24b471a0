// The progress window's tests: a current user whose body unit is lbs, and
// helpers that put logged rows straight into the user database.
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"

namespace qv::test {

// Each test starts with one user, Ann, whose id the helpers use unless an owner is given.
class SummaryTest : public QvTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, and the user must exist before it can become the current
        // one.
        QvTest::SetUp();
        user = AddUser(QStringLiteral("Ann"), {{"personal_measurements", "lbs"}, {"WorkoutIn", "lbs"}});
        SetCurrentUser(user);
        // A global, so setBodyUnit, which changes only the database, leaves it at lbs.
        WeightUnit = QStringLiteral("lbs");
    }

    qint64 addCalendar(const QString& day, const QString& activity, const QVariant& burned = QVariant(),
                       const QVariant& comment = QVariant(), qint64 owner = 0)
    {
        // The activity also serves as the name. An owner of 0 means the test's user; another id
        // lets a test log rows for someone else. Burned calories left out are stored as Null.
        return Exec(UserDb(),
                    "INSERT INTO calendar (User_ID, \"Date\", activity, Name, cals_burned, comment) VALUES (?, ?, ?, ?, ?, ?)",
                    {owner ? owner : user, day, activity, activity, burned, comment})
            .lastInsertId()
            .toLongLong();
    }
    void addFood(const QString& day, double calories, qint64 owner = 0)
    {
        // Each call adds a row of its own, so a day can hold several foods.
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, Calories) VALUES (?, ?, 1, 'Food', ?)",
             {owner ? owner : user, day, calories});
    }
    void addWeighIn(const QString& day, const QVariant& bmr, const QVariant& weight, const QVariant& bodyFat,
                    qint64 owner = 0)
    {
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", BMR, weight, Bodyfat) VALUES (?, ?, ?, ?, ?)",
             {owner ? owner : user, day, bmr, weight, bodyFat});
    }
    void setGoals(const QVariant& weight, const QVariant& bodyFat)
    {
        // Inserts and does not replace: a second call leaves two goal rows.
        Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, goalweight, Bodyfat) VALUES (?, ?, ?)", {user, weight, bodyFat});
    }
    void setBodyUnit(const QString& unit)
    {
        // Needs the User_Info row to exist, as an update adds none.
        Exec(UserDb(), "UPDATE User_Info SET personal_measurements = ? WHERE User_ID = ?", {unit, user});
    }
    // The evidence day: weigh-in 2014-03-01, goals 150 / 18, and on 2014-03-03
    // 300 + 200 calories burned and 1000 + 800 eaten.
    void logEvidenceDay()
    {
        // The totals are 500 burned and 1800 eaten, a net of 1800 - (1800 + 500) = -500. Splitting
        // each into two rows makes the test depend on summing by day.
        addWeighIn("2014-03-01", 1800, 180, 20.456);
        setGoals(150, 18);
        addCalendar("2014-03-03", "Exercise", 300);
        addCalendar("2014-03-03", "Strength", 200);
        addFood("2014-03-03", 1000);
        addFood("2014-03-03", 800);
    }

    // Stays 0 until SetUp has added the user.
    qint64 user = 0;
};

} // namespace qv::test
