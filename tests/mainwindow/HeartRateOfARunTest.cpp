// A run's heart rate given as a person gives it: the run clicked in the
// calendar, the workout window (still on yesterday's strength workout) opens
// the heart-rate window, a GPX file is loaded and saved; the run's summary is
// stored with it and the progress window's Cardio page shows it.
#include "calendar/CalendarFixture.h"
#include "core/Shared.h"
#include "heartrate/frmHRM.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "strength/log/frmMainWorkouts.h"
#include "summary/frmMainSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace qv;
using qv::test::CalendarTest;
using qv::test::Click;
using qv::test::TestDataDir;

namespace {

class HeartRateOfARunTest : public CalendarTest {};

TEST_F(HeartRateOfARunTest, ARunPickedInTheCalendarGetsTheDataNotTheWorkoutShown)
{
    const QString user = CurrentUserId;
    Exec(UserDb(),
         "INSERT INTO user_hrm (User_ID, Z1Lower, Z1Upper, Z2Lower, Z2Upper, Z3Lower, Z3Upper, Z4Lower, Z4Upper, "
         "Z5Lower, Z5Upper, trainingLower, trainingUpper) VALUES (?, 115, 140, 141, 160, 161, 170, 171, 180, 181, "
         "190, 115, 140)",
         {user});
    const int pull = addRow("2026-01-14", "Strength", "Pull B");
    Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", WORDER, exercise, Sets, reps, weight) "
                   "VALUES (?, ?, '2026-01-14', 1, 'Row', 1, 8, 60)",
         {pull, user});
    const int run = addRow("2026-01-15", "Exercise", "Running");
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, "
                   "intensity, calories) VALUES (?, ?, '2026-01-15', 'Running', 10, 'km', '00:50:00', 5, 600)",
         {user, run});

    // Yesterday's workout is open in the workout window.
    CurrentWorkoutKey = QString::number(pull);
    frmMainWorkouts* workouts = DefaultInstance<frmMainWorkouts>();
    workouts->Show();
    ASSERT_EQ(workouts->txtWorkout->text(), "Pull B");

    // The run is clicked in the calendar; the workout window comes back.
    frmMainCalendar* calendar = openCalendar();
    calendar->Show();
    ASSERT_FALSE(calendar->Cal->eventRect(run).isEmpty());
    Click(calendar->Cal, calendar->Cal->eventRect(run).center());
    ASSERT_EQ(SelectedCalendarKey, QString::number(run));
    workouts->Show();
    EXPECT_EQ(workouts->txtWorkout->text(), "Pull B");

    QString average;
    QString maximum;
    QStringList zones;
    responder().onModal("frmHRM", [&](QDialog* d) {
        auto* f = static_cast<frmHRM*>(d);
        EXPECT_EQ(f->windowTitle(), "Heart Rate Information for Running on Jan 15, 2026");
        SelectListItem(f->cboHRM, "Garmin");
        responder().chooseFile(TestDataDir() + QStringLiteral("/hrm/edge1000-ride.gpx"));
        f->cmdImport->click();
        ASSERT_EQ(f->samples().size(), 96);
        EXPECT_EQ(f->GraphHRM->title(), "Heart Rate Graph for Running");
        average = f->SSHRM->cellText(2, 2);
        maximum = f->SSHRM->cellText(2, 3);
        for (int row = 4; row <= 8; ++row) zones << f->SSHRM->cellText(2, row);
        f->cmdSave->click();
    });
    ASSERT_TRUE(workouts->cmdHRM->isEnabled());
    workouts->cmdHRM->click();
    ASSERT_GT(average.toDouble(), 0);
    EXPECT_EQ(zones[1], "00:02:07");

    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_hrm WHERE \"key\" = ?", {pull}), 0);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_hrm WHERE \"key\" = ?", {run}), 1);
    QSqlQuery q = Exec(UserDb(), "SELECT avghr, maxhr, zone1, zone2, zone3, zone4, zone5 FROM daily_exercise "
                                 "WHERE \"key\" = ?",
                       {run});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), average.toDouble());
    EXPECT_EQ(q.value(1).toDouble(), maximum.toDouble());
    for (int z = 0; z < 5; ++z) EXPECT_EQ(q.value(2 + z).toString(), zones[z]) << "zone " << z + 1;

    // The progress window's Cardio page shows the run with its heart rate.
    frmMainSummary* summary = DefaultInstance<frmMainSummary>();
    summary->Show();
    summary->txtStartDate->setDate(QDate(2026, 1, 1));
    summary->txtEndDate->setDate(QDate(2026, 1, 31));
    summary->showPage(frmMainSummary::Page::Cardio);
    SpreadGrid* grid = summary->SSCardioTotals;
    ASSERT_GE(grid->maxRows(), 1);
    EXPECT_EQ(grid->cellText(0, 1), "2026-01-15");
    EXPECT_EQ(grid->cellText(10, 1).toDouble(), average.toDouble()) << "Avg HR";
    EXPECT_EQ(grid->cellText(11, 1).toDouble(), maximum.toDouble()) << "Max HR";
    QStringList shownZones;
    for (int col = 12; col <= 16; ++col) shownZones << grid->cellText(col, 1);
    EXPECT_EQ(shownZones, zones);
}

} // namespace
