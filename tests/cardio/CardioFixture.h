// The cardio tests: a current user with burn rates, entries added straight
// into the user database, and the multi-date chooser answered by the test.
#pragma once

#include "core/Database.h"
#include "core/DateChooser.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QStringList>

namespace qv::test {

// Gives each cardio test a current user with ten burn rates, and helpers that write and read rows
// with plain SQL rather than through the code under test. SetUp must run first, since the helpers
// store rows under the user it creates. addEntry returns the key that joins the calendar,
// daily_exercise and daily_templates rows, and addField, rows and value take that key.
class CardioTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser(QStringLiteral("Ann"));
        SetCurrentUser(user);
        WeightUnit = QStringLiteral("lbs");
        CurrentDate = QStringLiteral("2014-01-01");
        // Intensities 4 to 9 have a rate but an empty description, so both named and unnamed
        // levels are present.
        const char* levels[] = {"Easy", "Moderate", "Hard", "", "", "", "", "", "", "Max"};
        // i is the stored intensity and levels counts from 0, hence i - 1. Level 1 gets the rate
        // 0.045 and level 10 gets 0.45.
        for (int i = 1; i <= 10; ++i)
            Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, ?, ?, ?)",
                 {user, i, 0.045 * i, QString::fromLatin1(levels[i - 1])});
    }

    // The chooser gives these days (none: the person closed it).
    void chooseDays(const QStringList& days)
    {
        // The lambda copies days but holds the fixture by pointer, so it may be called only while
        // the test is alive.
        SetDateChooser([this, days](const QString& name) {
            chooserNames << name;
            return days;
        });
    }

    // A logged entry of the current user: its calendar row and detail row;
    // returns its key.
    int addEntry(const QString& date, const QString& name, double distance = 0, const QString& unit = "miles",
                 const QString& duration = "00:00:00", const QVariant& complete = 1, const QString& equipment = {})
    {
        // The calendar row goes first because the id it generates becomes the key of the detail
        // row. complete is a QVariant so that a test can store NULL (not marked) as well as 0 (not
        // done).
        const int key = Exec(UserDb(),
                             "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime, Complete) "
                             "VALUES (?, ?, 'Exercise', ?, '07:00 AM', '08:00 AM', ?)",
                             {user, date, name, complete})
                            .lastInsertId()
                            .toInt();
        Exec(UserDb(),
             "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, Equipment) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {user, key, date, name, distance, unit, duration, equipment});
        return key;
    }
    // The date does not follow the entry's own: unless it is passed, the field is stored under
    // 2014-01-01.
    void addField(int key, const QString& name, const QString& value, const QString& formula, int order,
                  const QString& date = QStringLiteral("2014-01-01"))
    {
        Exec(UserDb(),
             "INSERT INTO daily_templates (User_ID, \"Date\", \"key\", Field_Name, field_Value, field_Formula, WORDER) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {user, date, key, name, value, formula, order});
    }
    int rows(const QString& table, int key)
    {
        // A placeholder cannot stand for a table name, so the name goes into the SQL text. The
        // count is by key alone and so includes other users' rows.
        return count(UserDb(), QString("SELECT COUNT(*) FROM %1 WHERE \"key\" = ?").arg(table), {key});
    }
    QVariant value(const QString& table, const QString& column, int key)
    {
        return Scalar(UserDb(), QString("SELECT %1 FROM %2 WHERE \"key\" = ?").arg(column, table), {key});
    }

    qint64 user = 0;
    QStringList chooserNames;
};

} // namespace qv::test
