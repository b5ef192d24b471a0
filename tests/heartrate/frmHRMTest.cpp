// The heart-rate window driven as a person does: opened on a workout or a
// cardio entry through the hook the workout and cardio windows call.
#include "HeartRateFixture.h"

#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/Chart2D.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QScrollArea>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the heart-rate window through its controls and compares the summary grid, the graph, the
// sample list and the database rows with worked figures. Most tests hand open() a calendar key and
// a callback that clicks and checks while the window exists, then read daily_hrm or daily_exercise
// once it has returned. State passes from one opening to the next through the database and the
// settings, so several tests save in one callback and check in a later one. The helpers here read
// the grid and the samples as text, and put samples in by way of the box and button.
QString Value(frmHRM* f, int row) { return f->SSHRM->cellText(2, row); }
QStringList Values(frmHRM* f)
{
    // The list is zero-based and the grid rows start at 1, so values[1] is row 2, the average.
    // Rows 1 to 3 are target, average and maximum, 4 to 8 the zone times, 9 to 11 the recovery
    // rates.
    QStringList values;
    for (int row = 1; row <= 11; ++row) values << Value(f, row);
    return values;
}

void Add(frmHRM* f, const QString& beat)
{
    f->txtBPM->setText(beat);
    // click() on a disabled button does nothing, so without this check a refused rate would show
    // up later as a wrong count. A fatal assertion leaves this helper but not the calling test,
    // which goes on.
    ASSERT_TRUE(f->cmdAdd->isEnabled()) << beat.toStdString();
    f->cmdAdd->click();
}

void Choose(frmHRM* f, int row)
{
    // ClearAndSelect drops the earlier selection, so a following Delete acts on this row alone.
    // Rows here count from 0, while graph points count from 1.
    f->lstHRM->selectionModel()->select(f->lstHRM->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A person types the text into the box, key by key.
void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 because a line edit inserts the text the event carries. The character
        // lands at the caret or replaces the selection, so text left in the box would show in the
        // result.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

QStringList Rates(frmHRM* f)
{
    QStringList rates;
    // The rates stay text, so blank samples, junk and prefixed numbers can be compared exactly as
    // they were stored.
    for (const HeartRateSample& s : f->samples()) rates << s.rate;
    return rates;
}

using frmHRMTest = HeartRateTest;

TEST_F(frmHRMTest, OpensLaidOutWithTheStoredTypeAndModel)
{
    // The stored names are in lower case on purpose. The window has to match them ignoring case,
    // and the checks further down expect the settings to be rewritten in the spelling of the
    // lists.
    Settings::setHrmType("polar");
    Settings::setHrmModel("polar s410");
    open(workout, [&](frmHRM* f) {
        // The caption names the entry the data goes to.
        EXPECT_EQ(f->windowTitle(), "Heart Rate Information for Leg Day on Jan 15, 2026");
        EXPECT_EQ(f->SSHRM->maxRows(), 11);
        EXPECT_EQ(f->SSHRM->cellText(1, 4), "Time in Zone 1 (Light)");
        EXPECT_EQ(f->SSHRM->cellText(1, 11), "5 Minute Recovery Heart Rate");
        // The grid has a current cell: setPosition() takes column, then row, and the property
        // reads after it apply to that cell. Moving a read above its setPosition() would test
        // another cell.
        f->SSHRM->setPosition(1, 1);
        EXPECT_EQ(f->SSHRM->backColor(), QColor(229, 229, 255));
        f->SSHRM->setPosition(2, 5);
        EXPECT_EQ(f->SSHRM->cellType(), SpreadGrid::CellMask);
        EXPECT_EQ(f->SSHRM->typeMask(), "99:99:99");
        EXPECT_EQ(f->txtInterval->text(), "5");
        EXPECT_EQ(f->cboHRM->currentText(), "Polar");
        EXPECT_EQ(f->cboModel->count(), 29);
        EXPECT_EQ(f->cboModel->currentText(), "Polar S410");
        EXPECT_TRUE(f->cmdImportPolar->isEnabled());
        EXPECT_TRUE(f->cboModel->isVisible());
        EXPECT_FALSE(f->cmdImport->isVisible());
        EXPECT_EQ(Settings::hrmType(), "Polar");
        EXPECT_EQ(Settings::hrmModel(), "Polar S410");
        // Loading the window must not count as a change, so Save starts disabled; Add has no rate
        // yet and Delete no chosen sample.
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_FALSE(f->cmdAdd->isEnabled());
        EXPECT_FALSE(f->cmdDelete->isEnabled());
        EXPECT_EQ(f->GraphHRM->axisTitle(Chart2D::AxisX), "Elapsed Time (minutes)");
        EXPECT_EQ(f->GraphHRM->title(), "");
    });
}

TEST_F(frmHRMTest, TypeAndModelChoices)
{
    open(workout, [&](frmHRM* f) {
        // With no type stored the box has no selection at all, rather than falling back to the
        // first entry.
        EXPECT_EQ(f->cboHRM->currentIndex(), -1);
        EXPECT_EQ(f->cboHRM->count(), 9);
        SelectListItem(f->cboHRM, "Polar");
        SelectListItem(f->cboHRM, "Timex");
        // Going away and back fills the model list a second time. The count of 29 shows that it is
        // emptied first; appending would leave more entries.
        SelectListItem(f->cboHRM, "Polar");
        EXPECT_EQ(f->cboModel->count(), 29);
        // Index 28 is the last of the 29 entries, so this pins the end of the list as well as its
        // length.
        EXPECT_EQ(f->cboModel->itemText(28), "Polar E40");
        SelectListItem(f->cboModel, "Polar S210");
        // The import button depends on the model and not just on the type: this model disables it
        // and the next one enables it. Each choice is written to the settings at once, without a
        // Save.
        EXPECT_FALSE(f->cmdImportPolar->isEnabled());
        EXPECT_EQ(Settings::hrmModel(), "Polar S210");
        SelectListItem(f->cboModel, "Polar S410");
        EXPECT_TRUE(f->cmdImportPolar->isEnabled());
        EXPECT_EQ(Settings::hrmModel(), "Polar S410");
        // This type has no models, so the model box, its label and the model's import button are
        // hidden and the general import button takes their place.
        SelectListItem(f->cboHRM, "Polar .HRM");
        EXPECT_EQ(Settings::hrmType(), "Polar .HRM");
        EXPECT_FALSE(f->cboModel->isVisible());
        EXPECT_FALSE(f->lblModel->isVisible());
        EXPECT_FALSE(f->cmdImportPolar->isVisible());
        EXPECT_TRUE(f->cmdImport->isVisible());
    });
    // A stored type that matches nothing selects nothing, and says nothing.
    Settings::setHrmType("Suunto");
    open(workout, [&](frmHRM* f) { EXPECT_EQ(f->cboHRM->currentIndex(), -1); });
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmHRMTest, AddTakesAPositiveNumberWithThePoint)
{
    open(workout, [&](frmHRM* f) {
        // Each entry fails for its own reason: not a number, zero, negative, a decimal comma, a
        // value beyond the range of a double, and no text. The button follows the text as it
        // changes, without a click.
        for (const char* bad : {"abc", "0", "-5", "72,5", "1e999", ""}) {
            f->txtBPM->setText(bad);
            EXPECT_FALSE(f->cmdAdd->isEnabled()) << bad;
        }
        f->txtBPM->setText("72.5");
        EXPECT_TRUE(f->cmdAdd->isEnabled());
        f->cmdAdd->click();
        EXPECT_EQ(Rates(f), QStringList{"72.5"});
        EXPECT_EQ(f->txtBPM->text(), "") << "the box is ready for the next rate";
        EXPECT_EQ(f->focusWidget(), f->txtBPM);
        EXPECT_FALSE(f->cmdAdd->isEnabled());
        EXPECT_TRUE(f->cmdSave->isEnabled());
        // Series and points both count from 1, so the first sample is value(1, 1).
        EXPECT_EQ(f->GraphHRM->pointCount(1), 1);
        EXPECT_EQ(f->GraphHRM->value(1, 1), 72.5);
        EXPECT_EQ(f->GraphHRM->title(), "Heart Rate Graph for Leg Day");
        // The half is rounded up, 72.5 to 73, and only for display: the sample, the graph and the
        // list keep 72.5.
        EXPECT_EQ(Value(f, 2), "73");   // 72.5 shown without decimals
        EXPECT_EQ(f->lstHRM->model()->data(f->lstHRM->model()->index(0, 0)).toString(), "72.5");

        // The next sample typed is the whole text, wherever a click puts the
        // caret, after Add and after Clear alike.
        f->txtBPM->clearFocus();
        f->show();   // on the screen, scrolled to the box, as a person has it before clicking
        QApplication::processEvents();
        if (auto* page = f->findChild<QScrollArea*>()) page->ensureWidgetVisible(f->txtBPM);
        // The click lands 3 pixels inside the right edge, halfway down, which puts the caret
        // behind any text in the box. A leftover character would then come before the typed 150.
        qv::test::ClickInto(f->txtBPM, QPoint(f->txtBPM->width() - 3, f->txtBPM->height() / 2));
        Type(f->txtBPM, "150");
        EXPECT_EQ(f->txtBPM->text(), "150");
        f->cmdAdd->click();
        EXPECT_EQ(Rates(f), (QStringList{"72.5", "150"}));
        f->cmdClear->click();
        EXPECT_EQ(f->focusWidget(), f->txtBPM);
        // No click comes before this typing: Clear has to leave both the focus and an empty box
        // behind.
        Type(f->txtBPM, "150");
        EXPECT_EQ(f->txtBPM->text(), "150");
        EXPECT_TRUE(f->cmdAdd->isEnabled());
    });
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmHRMTest, ZonesAndGraphFollowTheSamples)
{
    addDefaultZones();
    open(workout, [&](frmHRM* f) {
        // At the default interval of 5 seconds, 12 samples of 150 make 60 seconds, all in zone 2,
        // which is row 5.
        for (int i = 0; i < 12; ++i) Add(f, "150");
        EXPECT_EQ(Value(f, 5), "00:01:00");
        for (int row : {4, 6, 7, 8}) EXPECT_EQ(Value(f, row), "00:00:00") << row;
        EXPECT_EQ(Value(f, 2), "150");
        EXPECT_EQ(Value(f, 3), "150");
        for (int i = 0; i < 13; ++i) Add(f, "165");
        EXPECT_EQ(f->GraphHRM->pointCount(1), 25);
        // A label is the point's number times the interval, in minutes: 10 x 5 s = 50 s, or 0.83,
        // shown as 0.8, and 24 x 5 s = 120 s, or 2. Point 20 is left without a label.
        EXPECT_EQ(f->GraphHRM->pointLabel(10), "0.8");
        EXPECT_EQ(f->GraphHRM->pointLabel(24), "2");
        EXPECT_EQ(f->GraphHRM->pointLabel(20), "");
        EXPECT_EQ(f->GraphHRM->seriesCount(), 2);
        EXPECT_EQ(f->GraphHRM->pointCount(2), 0);

        // Delete redraws but keeps the summary until it is worked out again.
        Choose(f, 0);
        EXPECT_TRUE(f->cmdDelete->isEnabled());
        f->cmdDelete->click();
        EXPECT_EQ(f->samples().size(), 24);
        EXPECT_EQ(f->GraphHRM->pointCount(1), 24);
        EXPECT_FALSE(f->cmdDelete->isEnabled());
        // Still the figure for 12 samples; worked out again at 5 seconds it would be 00:00:55.
        EXPECT_EQ(Value(f, 5), "00:01:00");
        // An interval of 0 is accepted and counts as 1 second per sample, so the 11 and 13 samples
        // give 11 and 13 seconds.
        f->txtInterval->setText("0");
        f->Command1->click();
        EXPECT_EQ(Value(f, 5), "00:00:11");
        EXPECT_EQ(Value(f, 6), "00:00:13");

        // Clear: no samples, an empty graph, interval 5, zones zero.
        f->txtInterval->setText("12");
        f->cmdClear->click();
        EXPECT_TRUE(f->samples().isEmpty());
        EXPECT_EQ(f->GraphHRM->pointCount(1), 0);
        EXPECT_EQ(f->GraphHRM->title(), "");
        EXPECT_EQ(f->txtInterval->text(), "5");
        for (int row = 4; row <= 8; ++row) EXPECT_EQ(Value(f, row), "00:00:00");
        // The average before Clear was (11 x 150 + 13 x 165) / 24 = 3795 / 24 = 158.1.
        EXPECT_EQ(Value(f, 2), "158");   // kept from the last calculation: nothing to average
        // Having no samples is a change worth saving too, so Clear leaves Save enabled.
        EXPECT_TRUE(f->cmdSave->isEnabled());
    });
}

TEST_F(frmHRMTest, AnUnreadableIntervalIsRefusedBeforeAnythingChanges)
{
    open(workout, [&](frmHRM* f) {
        // Added while the interval is still valid. It gives the later checks a sample that must
        // survive, and it enables Save so that the Save click below reaches the interval check.
        Add(f, "120");
        for (const char* bad : {"abc", "-1", "5,5", ""}) {
            f->txtInterval->setText(bad);
            // Three answers are queued because Add, Command1 and Save each put up the message
            // once.
            responder().answerNext(vbOK, 3);
            // A valid rate keeps Add enabled, so its click is refused for the interval and not for
            // the rate.
            f->txtBPM->setText("130");
            f->cmdAdd->click();
            f->Command1->click();
            f->cmdSave->click();
            EXPECT_EQ(Rates(f), QStringList{"120"}) << bad;
            EXPECT_EQ(responder().lastMessage(), "Please enter the sample rate in seconds.");
        }
    });
    // The refused Save clicks must not have written a row either.
    EXPECT_EQ(hrmRows(workout), 0);
}

TEST_F(frmHRMTest, ACellEditEnablesSaveAndTheCloseBoxStoresNothing)
{
    open(workout, [&](frmHRM* f) {
        EXPECT_FALSE(f->cmdSave->isEnabled());
        // The signal is emitted directly, with column 2 and row 9, to stand for an edit in the
        // grid. The cell text itself does not change; the window's reaction to the signal is what
        // counts.
        emit f->SSHRM->changed(2, 9);
        EXPECT_TRUE(f->cmdSave->isEnabled());
        Add(f, "120");
        // Closing with an unsaved sample discards it without a question; the row count after the
        // window has gone shows that nothing was written.
        f->close();
    });
    EXPECT_EQ(hrmRows(workout), 0);
}

TEST_F(frmHRMTest, AWorkoutsSamplesComeBackWithTheFiguresTheyGive)
{
    open(workout, [&](frmHRM* f) {
        for (const char* beat : {"120", "125", "130"}) Add(f, beat);
        // An interval other than the default, so that the later reading of 4 proves it was loaded
        // from the row.
        f->txtInterval->setText("4");
        f->cmdSave->click();
    });
    open(workout, [&](frmHRM* f) {
        for (const char* beat : {"140"}) Add(f, beat);
        // Saving unloads the window and may delete it as well. The guarded pointer turns null in
        // that case, so the check below does not touch a destroyed object.
        QPointer<frmHRM> guard(f);
        f->cmdSave->click();
        EXPECT_TRUE(!guard || guard->isUnloaded());
    });
    // The second save replaces the entry's row instead of adding another, and the three loaded
    // samples are written back in front of the new one.
    EXPECT_EQ(hrmRows(workout), 1);
    // A tab follows every sample, the last one included.
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm").toString(), "120\t125\t130\t140\t");
    EXPECT_EQ(stored("SELECT exercise FROM daily_hrm").toString(), "Leg Day");
    EXPECT_EQ(stored("SELECT \"Date\" FROM daily_hrm").toString(), "2026-01-15");
    open(workout, [&](frmHRM* f) {
        EXPECT_EQ(Rates(f), (QStringList{"120", "125", "130", "140"}));
        EXPECT_EQ(f->txtInterval->text(), "4");
        // A workout has no stored summary: the figures of its samples are
        // worked out again; the target and recovery rates are not kept.
        EXPECT_EQ(Values(f), (QStringList{"0", "129", "140", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                                          "00:00:00", "0", "0", "0"}));
        EXPECT_EQ(f->GraphHRM->pointCount(1), 4);
        EXPECT_EQ(f->GraphHRM->value(1, 4), 140);
    });
}

TEST_F(frmHRMTest, SaveStoresTheSamplesAsTheyStandAfterEveryKindOfChange)
{
    // The two tabs in a row make a blank second sample, which has to keep its place through
    // loading and saving.
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", Length_Interval, hrm) VALUES (?, '2026-01-15', ?, '5', ?)",
         {user, workout, "100\t\t110\t120\t"});
    const auto storedSamples = [&] { return stored("SELECT hrm FROM daily_hrm").toString(); };
    open(workout, [&](frmHRM* f) {
        // Delete takes only a sample with text.
        Choose(f, 1);
        f->cmdDelete->click();
        EXPECT_EQ(Rates(f), (QStringList{"100", "", "110", "120"}));
        EXPECT_EQ(f->txtBPM->text(), "");
        // The refused Delete changed nothing, so the figures are worked out here to get Save
        // enabled; saving must then return the text as it was.
        f->Command1->click();
        f->cmdSave->click();
    });
    EXPECT_EQ(storedSamples(), "100\t\t110\t120\t");
    open(workout, [&](frmHRM* f) {
        // Row 2 counts from 0 and includes the blank, so it is the 110.
        Choose(f, 2);
        f->cmdDelete->click();
        // Delete only redraws: Save waits for the zones to be worked out.
        EXPECT_FALSE(f->cmdSave->isEnabled());
        f->Command1->click();
        EXPECT_TRUE(f->cmdSave->isEnabled());
        f->cmdSave->click();
    });
    EXPECT_EQ(storedSamples(), "100\t\t120\t");
    open(workout, [&](frmHRM* f) {
        Add(f, "130");
        Choose(f, 0);
        f->cmdDelete->click();
        f->Command1->click();
        f->cmdSave->click();
    });
    // The leading tab is the blank sample, which has moved to the front now that 100 is gone.
    EXPECT_EQ(storedSamples(), "\t120\t130\t");
    open(workout, [&](frmHRM* f) {
        f->cmdClear->click();
        f->cmdSave->click();
    });
    // Saving after Clear keeps the row and empties its samples; it does not delete the row.
    EXPECT_EQ(storedSamples(), "");
    EXPECT_EQ(hrmRows(workout), 1);
}

TEST_F(frmHRMTest, ASampleInHexadecimalOrOctalReadsItsValue)
{
    // Both prefixed texts mean 150: hexadecimal 96 is 9 x 16 + 6, octal 226 is 2 x 64 + 2 x 8 + 6.
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", Length_Interval, hrm) VALUES (?, '2026-01-15', ?, '5', ?)",
         {user, workout, "&H96\t&o226\t120\t"});
    open(workout, [&](frmHRM* f) {
        // The samples keep the text they were stored with; the number is worked out where the
        // graph and the summary need it.
        EXPECT_EQ(Rates(f), (QStringList{"&H96", "&o226", "120"}));
        EXPECT_EQ(f->GraphHRM->value(1, 1), 150);
        EXPECT_EQ(f->GraphHRM->value(1, 2), 150);
        f->Command1->click();
        // (150 + 150 + 120) / 3 = 140.
        EXPECT_EQ(Value(f, 2), "140");
        EXPECT_EQ(Value(f, 3), "150");
    });
}

TEST_F(frmHRMTest, ACardioEntrysSummaryIsStoredAndComesBack)
{
    addDefaultZones();
    // The last sample has no tab after it and must still be read. With the blank and the junk that
    // makes five samples.
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", Length_Interval, hrm) VALUES (?, '2026-01-14', ?, '5', ?)",
         {user, cardio, "150\t142.5\t\tjunk\t155"});
    open(cardio, [&](frmHRM* f) {
        EXPECT_EQ(Rates(f), (QStringList{"150", "142.5", "", "junk", "155"}));
        EXPECT_EQ(Value(f, 1), "115 - 140 bpm");   // no target stored: the training range
        f->Command1->click();
        // The blank and the junk count as 0 but are still divided by: (150 + 142.5 + 0 + 0 + 155)
        // / 5 = 89.5.
        EXPECT_EQ(Value(f, 2), "90");   // 89.5 shown without decimals
        EXPECT_EQ(Value(f, 3), "155");
        // Three samples, 150, 142.5 and 155, fall in zone 2 at 5 seconds each; the two without a
        // number add no time there.
        EXPECT_EQ(Value(f, 5), "00:00:15");
        // A target of "0" is stored as it stands, yet the next opening shows the training range
        // for it, as it does when no target is stored.
        f->SSHRM->setCellText(2, 1, "0");
        // Recovery rates are stored as the number a text starts with: "abc" gives 0 and "35 bpm"
        // gives 35.
        f->SSHRM->setCellText(2, 9, "abc");
        f->SSHRM->setCellText(2, 10, "35 bpm");
        f->cmdSave->click();
    });
    QSqlQuery q = Exec(UserDb(), "SELECT targetHR, avghr, maxhr, zone2, \"1MinRecovery\", \"2MinRecovery\" "
                                 "FROM daily_exercise WHERE \"key\" = ?", {cardio});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "0");
    EXPECT_EQ(q.value(1).toDouble(), 90);   // as the grid shows it, without decimals
    EXPECT_EQ(q.value(2).toDouble(), 155);
    EXPECT_EQ(q.value(3).toString(), "00:00:15");
    EXPECT_EQ(q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toDouble(), 35);
    // Saving writes the blank and the junk back unchanged and adds the tab the last sample lacked.
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm WHERE \"key\" = ?", {cardio}).toString(), "150\t142.5\t\tjunk\t155\t");

    // Moved by the calendar: reloads on its new day.
    ASSERT_TRUE(MoveCalendarRow(user, int(cardio), "2026-03-01", {}, {}));
    // The program's current date is moved along with the entry before the window opens on it
    // again. The key stays the same, so both the samples and the summary have to be found under
    // it.
    CurrentDate = "2026-03-01";
    open(cardio, [&](frmHRM* f) {
        EXPECT_EQ(Value(f, 1), "115 - 140 bpm");
        EXPECT_EQ(Value(f, 2), "90");
        EXPECT_EQ(Value(f, 5), "00:00:15");
        EXPECT_EQ(Value(f, 10), "35");
        EXPECT_EQ(f->samples().size(), 5);
    });
}

TEST_F(frmHRMTest, TheWindowOpensOnlyOnAWorkoutOrCardioEntryAndAGoneEntryIsSaidSo)
{
    // No entry, an appointment, a gone row: a message, and no window.
    const qint64 dentist = AddCalendarRow(user, {.date = QStringLiteral("2026-01-15"), .activity = Activity::Appointment,
                                                 .name = QStringLiteral("Dentist")});
    // Key 0 stands for an entry not yet saved, the second is a real row of the wrong activity, and
    // 9999 belongs to no row.
    for (const qint64 key : {qint64(0), dentist, qint64(9999)}) {
        SCOPED_TRACE(key);
        responder().answerNext(vbOK);
        // The call returns true even though no window came up; the message is what tells this case
        // apart.
        EXPECT_TRUE(OpenHeartRateWindow({user, key}));
        EXPECT_EQ(responder().lastMessage(),
                  "Please save this workout to your calendar before you add its heart rate information.");
    }
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_hrm"), 0);

    open(workout, [&](frmHRM* f) {
        Add(f, "120");
        // The row is removed behind the open window, so the entry was valid at opening and is gone
        // when Save looks for it.
        Exec(UserDb(), "DELETE FROM calendar WHERE \"key\" = ?", {workout});
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().lastMessage(),
                  "This entry is no longer in the calendar, so its heart-rate data cannot be saved.");
        EXPECT_FALSE(f->isUnloaded());
        // Save goes off because the entry it would write to no longer exists. After a write error,
        // in the next test, it stays on for another try.
        EXPECT_FALSE(f->cmdSave->isEnabled());
    });
    EXPECT_EQ(hrmRows(workout), 0);
}

TEST_F(frmHRMTest, AFailedSaveKeepsTheWindowAndTheStoredRows)
{
    Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", \"key\", Length_Interval, hrm) VALUES (?, '2026-01-15', ?, '5', '100\t')",
         {user, workout});
    // The trigger comes after the seeded row, which it would otherwise refuse too. From here on
    // each insert into daily_hrm fails, while deletes and updates still work.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_hrm BEGIN SELECT RAISE(ABORT, 'refused'); END");
    open(workout, [&](frmHRM* f) {
        Add(f, "120");
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_TRUE(responder().lastMessage().startsWith("The heart-rate data could not be saved"));
        EXPECT_FALSE(f->isUnloaded());
        EXPECT_TRUE(f->cmdSave->isEnabled());
    });
    // The old samples are still there, so a save that fails part of the way must leave the stored
    // row as it was.
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm").toString(), "100\t");
}

TEST_F(frmHRMTest, TypedNumbersKeepThePointInACommaLocale)
{
    // The first pass is outside the child, so it runs this same test again under the German
    // locale, reports that result and stops. Only the pass inside the child reaches the checks
    // below.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    open(workout, [&](frmHRM* f) {
        // A comma is the decimal sign of this locale, yet the box must refuse it and take the
        // point, so that stored samples read the same everywhere.
        f->txtBPM->setText("72,5");
        EXPECT_FALSE(f->cmdAdd->isEnabled());
        f->txtBPM->setText("72.5");
        f->cmdAdd->click();
        EXPECT_EQ(f->GraphHRM->value(1, 1), 72.5);
        f->cmdSave->click();
    });
    EXPECT_EQ(stored("SELECT hrm FROM daily_hrm").toString(), "72.5\t");
}

} // namespace
} // namespace qv::test
