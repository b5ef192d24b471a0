// The heart-rate tests: a current user with zones, a workout and a cardio
// entry in the calendar, and the window opened through the program's hook.
#pragma once

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/HeartRateHooks.h"
#include "core/globals.h"
#include "heartrate/frmHRM.h"
#include "support/Fixture.h"

#include <QSqlQuery>
#include <functional>

namespace qv::test {

class HeartRateTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        RegisterHeartRate();
        user = AddUser(QStringLiteral("Ann"));
        SetCurrentUser(user);
        CurrentDate = QStringLiteral("2026-01-15");
        workout = AddCalendarRow(user, {.date = QStringLiteral("2026-01-15"), .activity = Activity::Strength,
                                        .name = QStringLiteral("Leg Day")});
        cardio = AddCalendarRow(user, {.date = QStringLiteral("2026-01-14"), .activity = Activity::Exercise,
                                       .name = QStringLiteral("Running")});
        Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name) VALUES (?, ?, '2026-01-14', 'Running')",
             {user, cardio});
    }

    // Stores the user's zones (and training range 115 - 140).
    void addZones(const QList<std::pair<double, double>>& zones)
    {
        QVariantList values{user};
        for (const auto& [lower, upper] : zones) values << lower << upper;
        Exec(UserDb(),
             "INSERT INTO user_hrm (User_ID, Z1Lower, Z1Upper, Z2Lower, Z2Upper, Z3Lower, Z3Upper, Z4Lower, Z4Upper, "
             "Z5Lower, Z5Upper, trainingLower, trainingUpper) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 115, 140)",
             values);
    }
    void addDefaultZones() { addZones({{115, 140}, {141, 160}, {161, 170}, {171, 180}, {181, 190}}); }

    // Opens the window of an entry as the workout and cardio windows do and
    // lets `drive` work it.
    void open(qint64 key, const std::function<void(frmHRM*)>& drive)
    {
        responder().onModal("frmHRM", [&](QDialog* d) { drive(static_cast<frmHRM*>(d)); });
        EXPECT_TRUE(OpenHeartRateWindow({user, key}));
    }

    int hrmRows(qint64 key)
    {
        return count(UserDb(), "SELECT count(*) FROM daily_hrm WHERE user_id = ? AND \"key\" = ?", {user, key});
    }
    QVariant stored(const QString& sql, const QVariantList& values = {})
    {
        return Scalar(UserDb(), sql, values);
    }

    qint64 user = 0;
    qint64 workout = 0;
    qint64 cardio = 0;
};

} // namespace qv::test
