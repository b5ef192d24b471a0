// The wellness tests: a current user on a fixed day, lines and ratings put
// straight into the user database.
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QSqlQuery>

namespace qv::test {

class WellnessTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser(QStringLiteral("Ann"));
        SetCurrentUser(user);
        CurrentDate = QStringLiteral("2026-01-15");
    }

    qint64 addLine(const QString& day, const QString& time, const QString& med, const QVariant& amount = 1,
                   int worder = 1, qint64 owner = 0)
    {
        return Exec(UserDb(),
                    "INSERT INTO daily_meds (user_id, \"Date\", Done, \"time\", med, amount, amount2, Measure, WORDER) "
                    "VALUES (?, ?, 0, ?, ?, ?, 0, 'mg', ?)",
                    {owner ? owner : user, day, time, med, amount, worder})
            .lastInsertId()
            .toLongLong();
    }
    // The user's 'Wellness' calendar rows of a day.
    int wellnessRows(const QString& day)
    {
        return count(UserDb(),
                     "SELECT count(*) FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = 'Wellness' "
                     "AND category = 'Wellness'",
                     {user, day});
    }
    int lines(const QString& day)
    {
        return count(UserDb(), "SELECT count(*) FROM daily_meds WHERE user_id = ? AND \"Date\" = ?", {user, day});
    }

    qint64 user = 0;
};

} // namespace qv::test
