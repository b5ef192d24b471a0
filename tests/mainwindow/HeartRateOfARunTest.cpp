// Heart rate given as a person gives it. The workout window (on yesterday's
// strength workout) keeps its heart-rate data to that workout whatever is
// clicked in the calendar since (a run, an appointment); the run's data is
// given through the cardio window, a GPX file loaded and saved there, and the
// progress window's Cardio page shows the run's summary.
#include "calendar/CalendarFixture.h"
#include "cardio/frmMainCardio.h"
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
using qv::test::SendMouse;
using qv::test::TestDataDir;

namespace {

class HeartRateOfARunTest : public CalendarTest {};

TEST_F(HeartRateOfARunTest, EachWindowsButtonWorksOnTheEntryItShows)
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
    const int dentist = addRow("2026-01-15", "Appointment", "Dentist");
    const auto hrmRows = [&](int key) {
        return count(UserDb(), "SELECT count(*) FROM daily_hrm WHERE \"key\" = ?", {key});
    };

    // Yesterday's workout is open in the workout window.
    CurrentWorkoutKey = QString::number(pull);
    frmMainWorkouts* workouts = DefaultInstance<frmMainWorkouts>();
    workouts->Show();
    ASSERT_EQ(workouts->txtWorkout->text(), "Pull B");

    // The run, then the appointment, is clicked in the calendar; the workout
    // window comes back and its Heart Rate is the workout's.
    frmMainCalendar* calendar = openCalendar();
    calendar->Show();
    for (const int picked : {run, dentist}) {
        SCOPED_TRACE(picked);
        calendar->Show();
        ASSERT_FALSE(calendar->Cal->eventRect(picked).isEmpty());
        Click(calendar->Cal, calendar->Cal->eventRect(picked).center());
        ASSERT_EQ(SelectedCalendarKey, QString::number(picked));
        workouts->Show();
        EXPECT_EQ(workouts->txtWorkout->text(), "Pull B");
        responder().onModal("frmHRM", [&](QDialog* d) {
            auto* f = static_cast<frmHRM*>(d);
            EXPECT_EQ(f->windowTitle(), "Heart Rate Information for Pull B on Jan 14, 2026");
            f->txtBPM->setText("120");
            f->cmdAdd->click();
            f->cmdSave->click();
        });
        ASSERT_TRUE(workouts->cmdHRM->isEnabled());
        workouts->cmdHRM->click();
    }
    EXPECT_EQ(hrmRows(pull), 1);
    EXPECT_EQ(Scalar(UserDb(), "SELECT hrm FROM daily_hrm WHERE \"key\" = ?", {pull}).toString(), "120\t120\t");
    EXPECT_EQ(hrmRows(run), 0);
    EXPECT_EQ(hrmRows(dentist), 0);

    // The run opened from the calendar in the cardio window gets its data.
    calendar->Show();
    const QPoint at = calendar->Cal->eventRect(run).center();
    Click(calendar->Cal, at);
    SendMouse(calendar->Cal, QEvent::MouseButtonDblClick, at);
    SendMouse(calendar->Cal, QEvent::MouseButtonRelease, at);
    frmMainCardio* cardio = DefaultInstance<frmMainCardio>();
    ASSERT_EQ(CurrentCardioKey, QString::number(run));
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
    ASSERT_TRUE(cardio->cmdHRM->isEnabled());
    cardio->cmdHRM->click();
    ASSERT_GT(average.toDouble(), 0);
    EXPECT_EQ(zones[1], "00:02:07");

    EXPECT_EQ(hrmRows(run), 1);
    EXPECT_EQ(Scalar(UserDb(), "SELECT hrm FROM daily_hrm WHERE \"key\" = ?", {pull}).toString(), "120\t120\t");
    QSqlQuery q = Exec(UserDb(), "SELECT avghr, maxhr, zone1, zone2, zone3, zone4, zone5 FROM daily_exercise "
                                 "WHERE \"key\" = ?",
                       {run});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), average.toDouble());
    EXPECT_EQ(q.value(1).toDouble(), maximum.toDouble());
    for (int z = 0; z < 5; ++z) EXPECT_EQ(q.value(2 + z).toString(), zones[z]) << "zone " << z + 1;

    // A new entry in either window has no heart-rate data until it is saved:
    // both windows grey the button alike.
    ASSERT_GT(cardio->lstWorkouts->count(), 0);
    cardio->lstWorkouts->item(0)->setSelected(true);
    EXPECT_FALSE(cardio->cmdHRM->isEnabled()) << "a new cardio entry";
    workouts->Show();
    workouts->cmdClear->click();   // New Workout
    EXPECT_FALSE(workouts->cmdHRM->isEnabled()) << "a new workout";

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
