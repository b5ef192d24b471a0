// The cardio window, driven as a person does.
#include "CardioFixture.h"

#include "cardio/CardioLog.h"
#include "cardio/CardioPage.h"
#include "cardio/CardioRows.h"
#include "cardio/ExerciseFormRows.h"
#include "cardio/frmMainCardio.h"
#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/CardioHooks.h"
#include "core/HeartRateHooks.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "support/CellList.h"
#include "support/TypedNumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the cardio window from entry to storage: boxes are filled as by typing, a button is
// clicked, and the rows in the user and program databases are compared with what was shown. open()
// loads the window for CurrentDate, type() fills a new entry and saveTo() walks it through the
// question, the day chooser and the closing message. The window shares CurrentCardioKey with the
// calendar: empty means that no saved entry is open, and saving, deleting and the heart rate
// button depend on it. Tests that use the hooks call RegisterCardioLog() first.
class frmMainCardioTest : public CardioTest {
protected:
    frmMainCardio* open()
    {
        frmMainCardio* w = DefaultInstance<frmMainCardio>();
        w->ensureLoaded();
        return w;
    }

    // A new entry as a person types it.
    void type(frmMainCardio* w, const QString& name, const QString& start = "07:30", const QString& end = "08:00")
    {
        // The name goes into the edit text and not through the list, so nothing is chosen in
        // lstWorkouts. The start and end defaults are valid, so a test can replace one of them and
        // keep the rest acceptable.
        w->txtExercise->setEditText(name);
        w->txtStartTime->setText(start);
        w->txtEndTime->setText(end);
        w->txtDist->setText("5");
        w->txtTime->setText("00:40:00");
        w->setchanged();
    }

    // Saves a new entry to the days given, answering the question and the
    // closing message.
    void saveTo(frmMainCardio* w, const QStringList& days)
    {
        chooseDays(days);
        // The answers are queued in the order in which the window asks. Without a day there is no
        // closing message, so no second answer is queued that could reach a later question.
        responder().answerNext(vbYes);
        if (!days.isEmpty()) responder().answerNext(vbOK);
        w->cmdCardioSave->click();
    }

    int entries() { return count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE activity = 'Exercise'"); }
};

TEST_F(frmMainCardioTest, ThreeChosenDaysGiveThreeEntriesEachWithItsOwnKeyAndDate)
{
    frmMainCardio* w = open();
    type(w, "Tempo Run");
    ASSERT_TRUE(w->cmdCardioSave->isEnabled());
    saveTo(w, {"2014-03-12", "2014-03-14", "2014-03-16"});
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Save this exercise to your calendar?", "Exercise saved to calendar."}));
    EXPECT_EQ(chooserNames, QStringList{"Tempo Run"});
    // Sorted by key, the entries come out in the order of the chosen days, which the dates below
    // confirm.
    const QVariantList keys = column(UserDb(), "SELECT \"key\" FROM calendar ORDER BY \"key\"");
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" FROM daily_exercise ORDER BY \"key\""),
              (QVariantList{"2014-03-12", "2014-03-14", "2014-03-16"}));
    const int fields = w->SSDetails->maxRows();
    // Without at least one line, the comparison in the loop would hold for 0 stored lines too.
    ASSERT_GT(fields, 0);   // the "default" lines
    for (const QVariant& key : keys)
        EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_templates t JOIN calendar c ON c.\"key\" = t.\"key\" "
                                  "AND c.\"Date\" = t.\"Date\" WHERE t.\"key\" = ?",
                        {key}),
                  fields);
    // After a save onto several days the window stays on the last one, so the next save and the
    // delete concern that entry alone.
    EXPECT_EQ(CurrentCardioKey, keys.last().toString());
    EXPECT_FALSE(w->cmdCardioSave->isEnabled());
    EXPECT_EQ(w->lstWorkouts->currentItem()->text(), "Tempo Run");

    // Saved again with three fields while the calendar shows the first day:
    // the third entry is rewritten on its own date.
    CurrentDate = "2014-03-12";
    // Three lines take the place of the default ones. Exactly three dates, all 2014-03-16, show
    // that the old lines were replaced and that CurrentDate was not used for an entry that has its
    // own date.
    w->SSDetails->setMaxRows(3);
    for (int r = 1; r <= 3; ++r) w->SSDetails->setCellText(1, r, QString("Field %1").arg(r));
    w->setchanged();
    w->cmdCardioSave->click();
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" FROM daily_templates WHERE \"key\" = ?", {keys.last()}),
              (QVariantList{"2014-03-16", "2014-03-16", "2014-03-16"}));
    EXPECT_EQ(entries(), 3);

    responder().answerNext(vbYes);
    w->cmdCardioDelete->click();
    // The three counts are added up, so a row left behind in one of the tables makes the sum
    // differ from 0.
    EXPECT_EQ(rows("calendar", keys.last().toInt()) + rows("daily_exercise", keys.last().toInt())
                  + rows("daily_templates", keys.last().toInt()),
              0);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
}

// A save onto several days lands whole: a chooser that fails to open, or a
// failure on the third day, leaves no entry, keeps Save on, and the next
// press logs all three once.
TEST_F(frmMainCardioTest, AFailedDayLeavesNoEntryAndARetryLogsThemAll)
{
    frmMainCardio* w = open();
    type(w, "Tempo Run");
    // The chooser throws before there is a day to write. The text of the failure must reach the
    // message, and the typed name must stay for another try.
    SetDateChooser([](const QString&) -> QStringList { throw Failure(Failure::DatabaseError, "the disk is full"); });
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    w->cmdCardioSave->click();
    EXPECT_EQ(responder().lastMessage(), "The exercise could not be saved to the calendar: the disk is full.");
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());
    EXPECT_EQ(w->txtExercise->currentText(), "Tempo Run");

    // The trigger refuses the third date only, so the first two days have been written when the
    // failure comes. Finding 0 entries and 0 lines therefore means that those were taken back.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON daily_exercise WHEN NEW.\"Date\" = '2014-03-16' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList days{"2014-03-12", "2014-03-14", "2014-03-16"};
    chooseDays(days);
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);   // the failure
    w->cmdCardioSave->click();
    EXPECT_EQ(responder().lastMessage(),
              "The exercise could not be saved to the calendar: the values break a rule of the database.");
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_templates"), 0);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());

    // With the trigger gone, the same unsaved input is saved again without being retyped.
    Exec(UserDb(), "DROP TRIGGER refuse");
    saveTo(w, days);
    // The chooser that threw recorded no name, so the two names come from the refused save and
    // from this one.
    EXPECT_EQ(chooserNames.size(), 2);
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" FROM daily_exercise ORDER BY \"Date\""),
              (QVariantList{"2014-03-12", "2014-03-14", "2014-03-16"}));
    EXPECT_EQ(entries(), 3);
    EXPECT_FALSE(w->cmdCardioSave->isEnabled());
}

TEST_F(frmMainCardioTest, NoOrNoDayWritesNothing)
{
    frmMainCardio* w = open();
    type(w, "Run");
    // A day stands ready but must not be used: the empty chooserNames shows that the question
    // comes before the chooser.
    chooseDays({"2014-01-01"});
    responder().answerNext(vbNo);
    w->cmdCardioSave->click();
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());
    EXPECT_TRUE(chooserNames.isEmpty());

    // The chooser left without a day: nothing logged, and Save stays on.
    saveTo(w, {});
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(responder().messages().size(), 2);   // the two questions, no other message
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_EQ(w->txtExercise->currentText(), "Run");
}

// A name typed after New that the exercise list already holds (in any letter
// case or composition) is chosen there, never listed a second time.
TEST_F(frmMainCardioTest, ANameRetypedAfterNewIsListedOnce)
{
    // Each case gives the name of a first save and the name typed again after New. An empty first
    // name means that the library already holds the exercise, so the first save is left out.
    struct Case {
        QString first, again;
    };
    const QList<Case> cases{
        {"Hill Run", "Hill Run"},
        {"Dune Run", " dune RUN "},
        {QString::fromUtf8("C\u00f4te Climb"), QString::fromUtf8("CO\u0302TE CLIMB")},   // composed, decomposed
        {QString(), "rowing"},   // a library exercise, not chosen in the list
    };
    frmMainCardio* w = open();
    SelectListItem(w->cboCategory, "All");
    for (const Case& c : cases) {
        // The name expected in the list is the one stored first, not the retyped one: " dune RUN "
        // has to select "Dune Run".
        const QString name = c.first.isEmpty() ? QStringLiteral("Rowing") : c.first;
        const int before = entries();
        if (!c.first.isEmpty()) {
            w->cmdClearCardio->click();
            type(w, c.first);
            saveTo(w, {"2014-01-01"});
        }
        // New drops the entry just saved; otherwise the second save would rewrite that entry
        // instead of adding one.
        w->cmdClearCardio->click();
        type(w, c.again);
        saveTo(w, {"2014-01-01"});

        int listed = 0;
        // Names are compared with SameName(), so a second item that differs in case or composition
        // is counted as well; findItems() with an exact match would miss it.
        for (int i = 0; i < w->lstWorkouts->count(); ++i) listed += SameName(w->lstWorkouts->item(i)->text(), name);
        EXPECT_EQ(listed, 1) << c.again.toStdString();
        ASSERT_EQ(w->lstWorkouts->selectedItems().size(), 1) << c.again.toStdString();
        EXPECT_EQ(w->lstWorkouts->selectedItems().first()->text(), name);
        EXPECT_EQ(LibraryRowsOf(name).size(), 1) << c.again.toStdString();
        // A case with a first name saves twice and adds 2 entries, the library case saves once and
        // adds 1. Reusing the name must not merge the entries.
        EXPECT_EQ(entries(), before + (c.first.isEmpty() ? 1 : 2)) << c.again.toStdString();
    }
}

TEST_F(frmMainCardioTest, SaveRefusesAMissingNameAndTimesThatAreNoTimesOfDay)
{
    frmMainCardio* w = open();
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* message;
    };
    // The name is tried with blanks and with the text "Enter Exercise". The times cover an hour
    // past 23, an empty box, a mask with nothing typed in it, and an end time out of range.
    const Case cases[] = {
        {"   ", "07:30", "08:00", "Please enter an exercise name before saving."},
        {"Enter Exercise", "07:30", "08:00", "Please enter an exercise name before saving."},
        {"Run", "25:00", "08:00", "Please enter a valid Start Time."},
        {"Run", "", "08:00", "Please enter a valid Start Time."},
        {"Run", "__:__", "08:00", "Please enter a valid Start Time."},
        {"Run", "07:30", "99:99", "Please enter a valid End Time."},
    };
    for (const Case& c : cases) {
        type(w, c.name, c.start, c.end);
        // One OK is enough for a case: the refusal is the sole message, as the question about
        // saving is not reached.
        responder().answerNext(vbOK);
        w->cmdCardioSave->click();
        EXPECT_EQ(responder().lastMessage(), c.message) << c.name << " " << c.start;
    }
    EXPECT_EQ(entries(), 0);
    // The refusal of "Enter Exercise" depends on its exact letters; in lower case it is a name
    // like others and is saved.
    type(w, "enter exercise");
    saveTo(w, {"2014-01-01"});
    EXPECT_EQ(entries(), 1);
}

TEST_F(frmMainCardioTest, TheBoxesAreStoredAsShown)
{
    frmMainCardio* w = open();
    SelectListItem(w->cboCategory, "All");
    // The name is longer than what is kept. Its first 254 characters all fall within the 290 x, so
    // the words and blanks behind them are cut off.
    type(w, QString(290, 'x') + " Hill Run " + QString(10, ' '));
    SelectListItem(w->cboAM, "PM");
    // The stored intensity is the list position plus one: index 9 is saved as 10.
    w->cboIntensity->setCurrentIndex(9);   // "10 Max"
    // The half-filled mask ends up in two forms: the entry's duration becomes 00:40:00, while the
    // library's lasttime keeps the text as it is displayed, 00:4_:__.
    w->txtTime->setText("004");            // shows "00:4_:__"
    ASSERT_EQ(w->txtTime->displayText(), "00:4_:__");
    w->cboTraining->setEditText(QString(60, 'p'));
    w->cboEquipment->setEditText(QString(60, 'e'));
    w->cboRoute->setEditText(QString(120, 'r'));
    // A decimal comma is accepted here: 12,5 is stored as 12.5.
    w->txtDist->setText("12,5");
    w->txtComments->setPlainText("  easy  ");
    w->setchanged();
    saveTo(w, {"2014-01-01"});
    const int key = CurrentCardioKey.toInt();
    const QString name = QString(290, 'x').left(254);
    EXPECT_EQ(value("calendar", "Name", key), name);
    // The PM of the list belongs to the start time; the end time is stored without a half of the
    // day.
    EXPECT_EQ(value("calendar", "starttime", key), "07:30 PM");
    EXPECT_EQ(value("calendar", "endtime", key), "08:00");
    EXPECT_EQ(value("calendar", "intensity", key).toDouble(), 10);
    EXPECT_EQ(value("calendar", "comment", key), "easy");
    EXPECT_EQ(value("daily_exercise", "intensity", key).toDouble(), 10);
    EXPECT_EQ(value("daily_exercise", "duration", key), "00:40:00");
    EXPECT_EQ(value("daily_exercise", "distance", key).toDouble(), 12.5);
    // The boxes had 60, 60 and 120 characters; what is stored is cut to 50, 50 and 100.
    EXPECT_EQ(value("daily_exercise", "Phase", key).toString().size(), 50);
    EXPECT_EQ(value("daily_exercise", "Equipment", key).toString().size(), 50);
    EXPECT_EQ(value("daily_exercise", "route", key).toString().size(), 100);
    QSqlQuery q = Exec(ProgramDb(), "SELECT category, lasttime FROM exercises WHERE Name = ?", {name});
    ASSERT_TRUE(q.next());
    // A name new to the library is filed under " My Exercises", leading blank included, while the
    // category list stands on All.
    EXPECT_EQ(q.value(0), " My Exercises");
    EXPECT_EQ(q.value(1), "00:4_:__");
}

// Calories Burned typed with the thousands separator of an English desktop
// are stored as the thousand typed, never as 2; a number written the German
// way there is refused by the box's name.
TEST_F(frmMainCardioTest, CaloriesTypedWithThousandsAreStoredWhole)
{
    // The outer run starts this same test again under the English locale and returns; the steps
    // below are carried out in that child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("en_US.UTF-8"));
        return;
    }
    frmMainCardio* w = open();
    type(w, "Hill Run");
    // Under an English locale the comma separates thousands and the point decimals, so 1.000,5 is
    // not a number. The message list holds nothing else, so the refusal comes before the question
    // about saving.
    w->txtCardioCals->setText("1.000,5");
    responder().answerNext(vbOK);
    w->cmdCardioSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter a number for Calories Burned."});
    EXPECT_EQ(entries(), 0);
    w->txtCardioCals->setText("2,000");
    saveTo(w, {"2014-01-01"});
    const int key = CurrentCardioKey.toInt();
    EXPECT_EQ(value("daily_exercise", "calories", key).toDouble(), 2000);
}

// A run of 42.195 km opened and saved with only its comment changed keeps its
// distances on every desktop: "42,195" on a German one reads back as 42.195.
TEST_F(frmMainCardioTest, ARunSavedWithOnlyItsCommentChangedKeepsItsDistance)
{
    if (!InLocaleChild()) {
        // The body below is repeated once for each locale in the list, and a failure names the
        // locale it happened in.
        for (const char* locale : TypedNumberLocales) EXPECT_TRUE(RunTestInLocale(locale)) << locale;
        return;
    }
    WeightUnit = "kg";
    const int key = addEntry("2014-01-01", "Marathon", 42.195, "km", "03:30:00");
    // The planned distance also gets three decimals, so that both boxes go through the round trip
    // of being shown and read back.
    Exec(UserDb(), "UPDATE daily_exercise SET PlannedDistance = 42.125 WHERE \"key\" = ?", {key});
    frmMainCardio* w = open();
    w->OpenCardioEntry(QString::number(key));
    // The box shows the system's decimal separator. Reading it back with another rule would turn
    // 42,195 into forty-two thousand or cut it at 42.
    EXPECT_EQ(w->txtDist->text(), "42" + QLocale::system().decimalPoint() + "195");
    w->txtComments->setPlainText("tired");
    responder().allowUnplanned();
    w->cmdCardioSave->click();
    EXPECT_EQ(value("daily_exercise", "distance", key).toDouble(), 42.195);
    EXPECT_EQ(value("daily_exercise", "PlannedDistance", key).toDouble(), 42.125);
}

TEST_F(frmMainCardioTest, OpeningAnEntryShowsItsStoredValuesAndLeavesSaveOff)
{
    WeightUnit = "kg";
    const int key = addEntry("2014-01-01", "Brunch Ride", 2, "miles", "00:20:00", QVariant(), "Pegasus");
    // The second entry uses the same equipment on another day, so the total shown is 2 + 3 = 5
    // miles and not the 2 of the open entry.
    addEntry("2013-06-01", "Walk", 3, "miles", "00:30:00", 1, "Pegasus");
    // The values are stored in other forms than they are shown: 19:05 becomes 07:05 with PM,
    // intensity 2 becomes index 1, and "good" finds the item "Good".
    Exec(UserDb(), "UPDATE calendar SET starttime = '19:05', intensity = 2, rating = 'good' WHERE \"key\" = ?", {key});
    frmMainCardio* w = open();
    EXPECT_EQ(w->txtExercise->currentText(), "Brunch Ride");
    EXPECT_EQ(CurrentCardioKey.toInt(), key);
    EXPECT_EQ(w->txtStartTime->text(), "07:05");
    EXPECT_EQ(w->cboAM->currentText(), "PM");
    EXPECT_TRUE(w->chkdone->isChecked());   // Complete empty
    EXPECT_EQ(w->cboIntensity->currentIndex(), 1);
    EXPECT_EQ(w->cboRating->currentText(), "Good");
    EXPECT_EQ(w->Label1_33->text(), "Shoe");
    EXPECT_EQ(w->cboBaseUnit->currentText(), "kph");   // the stored unit is empty
    EXPECT_EQ(w->cboDistUnit->currentText(), "miles");
    EXPECT_EQ(w->lblRealDist->text(), " 5 miles");
    // Filling the boxes from the database must not count as a change, or a person would be asked
    // to save an entry that was merely opened.
    EXPECT_FALSE(w->cmdCardioSave->isEnabled());
    EXPECT_TRUE(w->cmdCardioDelete->isEnabled());
    EXPECT_TRUE(w->cmdMap->isEnabled());
    // Typing marks the entry changed.
    w->txtComments->setPlainText("tired");
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());
}

// Distance totals are rounded in the decimal they add up to, halves to even.
TEST_F(frmMainCardioTest, DistanceTotalsRoundTheirDecimalSum)
{
    // The sum is 1 + 0.015 = 1.015. Halves go to the even digit, so 1.01|5 gives 1.02. In binary
    // floating point 1.015 lies just below the half and would round to 1.01.
    const int run = addEntry("2014-01-01", "Run", 1, "miles", "00:10:00", 1, "Pegasus");
    addEntry("2014-01-01", "Run", 0.015, "miles", "00:01:00", 1, "Pegasus");
    // Here 75 + 0.885 = 75.885, and as the 8 in front of the half is already even, the total stays
    // at 75.88. Rounding halves up would give 75.89.
    const int walk = addEntry("2013-06-01", "Walk", 75, "miles", "", 1, "Vomero");
    addEntry("2013-06-02", "Walk", 0.885, "miles", "", 1, "Vomero");
    Exec(UserDb(), "UPDATE daily_exercise SET SpeedUnit = 'mph'");
    frmMainCardio* w = open();
    w->OpenCardioEntry(QString::number(run));
    ASSERT_EQ(w->cboEquipment->currentText(), "Pegasus");
    EXPECT_EQ(w->lblRealDist->text(), " 1.02 miles");
    EXPECT_EQ(w->SSMileage->cellText(2, 1), "1.02");   // the day's Run
    // The day and the week that hold the runs show their average as the
    // month does.
    EXPECT_NE(w->SSMileage->cellText(4, 3), "0");
    EXPECT_EQ(w->SSMileage->cellText(4, 1), w->SSMileage->cellText(4, 3));
    EXPECT_EQ(w->SSMileage->cellText(4, 2), w->SSMileage->cellText(4, 3));
    w->OpenCardioEntry(QString::number(walk));
    ASSERT_EQ(w->cboEquipment->currentText(), "Vomero");
    EXPECT_EQ(w->lblRealDist->text(), " 75.88 miles");
}

// A pace is given per the pace unit's distance, whatever unit the distance
// was typed in.
TEST_F(frmMainCardioTest, ThePaceConvertsTheDistanceIntoThePaceUnit)
{
    frmMainCardio* w = open();
    type(w, "Run");
    // A pace is written as minutes.seconds, not as a decimal: 40 / 8.05 = 4.97 minutes is 4
    // minutes 58 seconds, "04.58", and 40 / 4.97 = 8.05 minutes is "08.03". The speeds are
    // decimals: 8.05 km in two thirds of an hour is 12.07 kph, and 5 miles in the same time is 7.5
    // mph.
    const struct {
        const char* distance;
        const char* distanceUnit;
        const char* paceUnit;
        const char* pace;
    } cases[] = {
        {"5", "miles", "min/km", "04.58"},   // 8.05 km in 40 minutes
        {"5", "km", "min/km", "08.00"},
        {"8", "km", "min/mile", "08.03"},   // 4.97 miles
        {"5", "miles", "kph", "12.07"},
        {"5", "miles", "mph", "7.5"},
    };
    for (const auto& c : cases) {
        w->txtDist->setText(c.distance);
        w->txtTime->setText("00:40:00");
        SelectListItem(w->cboDistUnit, c.distanceUnit);
        SelectListItem(w->cboBaseUnit, c.paceUnit);
        // Both units are checked before calculating, as a choice that did not take would leave the
        // units of the case before.
        ASSERT_EQ(w->cboDistUnit->currentText(), c.distanceUnit);
        ASSERT_EQ(w->cboBaseUnit->currentText(), c.paceUnit);
        // Cleared so that a result left from the case before cannot pass for this one.
        w->txtSpeed->clear();
        w->cmdCalc->click();
        EXPECT_EQ(w->txtSpeed->text(), c.pace) << c.distance << " " << c.distanceUnit << " in " << c.paceUnit;
    }
}

TEST_F(frmMainCardioTest, HeartRateButtonOpensTheShownEntrysData)
{
    QList<HeartRateEntry> opened;
    // The opener notes each request in the list instead of opening a window, so the test can count
    // the requests and read their keys.
    SetHeartRateOpener([&](const HeartRateEntry& e) { opened.append(e); });
    const int key = addEntry("2014-01-01", "Brunch Ride");
    frmMainCardio* w = open();
    EXPECT_FALSE(w->cmdHRM->isHidden());
    ASSERT_EQ(CurrentCardioKey.toInt(), key);
    ASSERT_TRUE(w->cmdHRM->isEnabled());
    w->cmdHRM->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].user, user);
    EXPECT_EQ(opened[0].key, key);
    // Another entry picked in the calendar leaves the data to the one shown.
    SelectedCalendarKey = QString::number(addEntry("2014-01-02", "Swim"));
    w->cmdHRM->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].key, key);
    // A new entry begun from the exercise list is not saved: the button
    // greys, as the Workouts window's does for a new workout.
    ASSERT_GT(w->lstWorkouts->count(), 0);
    // Selecting an item begins a new entry and empties CurrentCardioKey, so there is no saved row
    // that heart rate data could belong to.
    w->lstWorkouts->item(0)->setSelected(true);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_FALSE(w->cmdHRM->isEnabled());
    // A click on a disabled button does nothing, so the number of requests stays at 2.
    w->cmdHRM->click();
    EXPECT_EQ(opened.size(), 2);
    w->OpenCardioEntry(QString::number(key));
    EXPECT_TRUE(w->cmdHRM->isEnabled());
    w->ClearCardio();
    EXPECT_FALSE(w->cmdHRM->isEnabled());
}

TEST_F(frmMainCardioTest, TheDayOpensItsFirstEntryByName)
{
    // Swim is added first and has the lower key, so opening Bike shows that the order is by name
    // and not by key.
    addEntry("2014-01-01", "Swim");
    const int bike = addEntry("2014-01-01", "Bike");
    frmMainCardio* w = open();
    EXPECT_EQ(w->txtExercise->count(), 2);
    EXPECT_EQ(w->txtExercise->currentText(), "Bike");
    EXPECT_EQ(CurrentCardioKey.toInt(), bike);
    EXPECT_EQ(w->Label1_33->text(), "Bike");

    CurrentDate = "2014-01-02";   // a day without entries
    // Changing CurrentDate alone does not refresh the window; preloadcardio() reads the day's
    // entries again.
    w->preloadcardio();
    EXPECT_EQ(w->txtExercise->count(), 0);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_FALSE(w->cmdCardioDelete->isEnabled());
}

// The list takes the focus as the window activates, and Qt then makes its
// first exercise current: that is no choice and must not replace the entry.
TEST_F(frmMainCardioTest, TheListTakingTheFocusKeepsTheOpenEntry)
{
    const int run = addEntry("2014-01-01", "Running");
    frmMainCardio* w = open();
    w->show();
    w->activateWindow();
    ASSERT_GT(w->lstWorkouts->count(), 1);
    w->lstWorkouts->setFocus();
    processEvents();
    // What the list's focus-in does when no row is current, also where the
    // platform gives no focus: the first row becomes current, unselected.
    w->lstWorkouts->selectionModel()->setCurrentIndex(w->lstWorkouts->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(w->txtExercise->currentText(), "Running");
    EXPECT_EQ(CurrentCardioKey.toInt(), run);
    EXPECT_FALSE(w->cmdCardioSave->isEnabled());

    // On a day without entries the buttons stay off, and Delete has no
    // exercise of the library to offer.
    CurrentDate = "2014-01-02";
    w->preloadcardio();
    w->txtExercise->setFocus();
    w->lstWorkouts->setFocus();
    processEvents();
    // Row 1 is used because row 0 may still be current from before, and setting the same index
    // again would report no change.
    w->lstWorkouts->selectionModel()->setCurrentIndex(w->lstWorkouts->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    for (QPushButton* b : {w->cmdCardioSave, w->cmdCardioDelete, w->cmdCardioPrint}) EXPECT_FALSE(b->isEnabled());
    // The library is counted on both sides of the click, since Delete without an open entry can
    // remove an exercise from it.
    const int exercises = count(ProgramDb(), "SELECT COUNT(*) FROM exercises");
    w->cmdCardioDelete->click();
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises"), exercises);

    // A click on an exercise still opens it as a new entry.
    w->lstWorkouts->setCurrentRow(1);
    EXPECT_EQ(w->txtExercise->currentText(), w->lstWorkouts->item(1)->text());
    EXPECT_TRUE(w->cmdCardioDelete->isEnabled());
}

// Saves elsewhere reach the open window: another run in the same shoes adds
// to the equipment's total, an exercise added to the library joins the list.
TEST_F(frmMainCardioTest, TheShoeTotalAndTheListFollowChangesMadeElsewhere)
{
    addEntry("2014-01-01", "Running", 5, "miles", "00:40:00", 1, "Pegasus");
    frmMainCardio* w = open();
    ASSERT_EQ(w->cboEquipment->currentText(), "Pegasus");
    const QString before = w->lblRealDist->text();
    EXPECT_TRUE(before.trimmed().startsWith("5 ")) << before.toStdString();

    // The row is written straight to the tables, so the window learns of it from the signal below.
    // It lies two days before the open entry and still counts: 5 + 7 = 12.
    const int other = addEntry("2013-12-30", "Running", 7, "miles", "00:50:00", 1, "Pegasus");
    emit CalendarRowNotifier::instance()->rowAdded(other);   // as the writer announces it
    QApplication::processEvents();   // the figures are read once for a run of rows
    EXPECT_TRUE(w->lblRealDist->text().trimmed().startsWith("12 ")) << w->lblRealDist->text().toStdString();

    SelectListItem(w->cboCategory, "All");
    ASSERT_TRUE(w->lstWorkouts->findItems("Hill Sprints", Qt::MatchExactly).isEmpty());
    // Saving to the library updates the list at once; no events are processed before the next
    // check.
    SaveExerciseForm({"Hill Sprints", "Training", ""}, {});
    EXPECT_EQ(w->lstWorkouts->findItems("Hill Sprints", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(w->txtExercise->currentText(), "Running") << "the open entry stays";
}

TEST_F(frmMainCardioTest, TheCalendarOpensAnEntryWholeOverAnother)
{
    RegisterCardioLog();
    // A has two extra fields and B has one, so a line left over from A would show as a second row
    // once B is open.
    const int a = addEntry("2014-01-01", "A Run");
    addField(a, "Shoe", "Pegasus", "", 1);
    addField(a, "Only A", "x", "", 2);
    const int b = addEntry("2014-01-01", "B Ride", 5, "miles", "01:00:00");
    addField(b, "Bike", "Roadster", "Distance/Time", 1);
    frmMainCardio* w = open();
    ASSERT_EQ(CurrentCardioKey.toInt(), a);
    ASSERT_EQ(w->SSDetails->maxRows(), 2);

    // A double click on B's event.
    CurrentCardioKey = QString::number(b);
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Cardio));
    EXPECT_EQ(w->txtExercise->currentText(), "B Ride");
    ASSERT_EQ(w->SSDetails->maxRows(), 1);
    EXPECT_EQ(w->SSDetails->cellText(1, 1), "Bike");
    EXPECT_EQ(w->SSDetails->cellText(2, 1), "Roadster");
    // The keyword Distance/Time puts a total for the equipment into column 3, here from B alone,
    // and is itself shown in column 4.
    EXPECT_EQ(w->SSDetails->cellText(3, 1), "5 miles 01:00:00 hh:mm:ss");
    EXPECT_EQ(w->SSDetails->cellText(4, 1), "Distance/Time");
    EXPECT_FALSE(w->cmdCardioSave->isEnabled());

    // Saved again, the line keeps its value and its keyword.
    w->txtComments->setPlainText("windy");
    // The total in column 3 is worked out for display; the stored line must come back with its own
    // value and keyword, and still as one line.
    w->cmdCardioSave->click();
    EXPECT_EQ(SavedFields(user, b).size(), 1);
    EXPECT_EQ(SavedFields(user, b)[0].value, "Roadster");
    EXPECT_EQ(SavedFields(user, b)[0].formula, "Distance/Time");
    EXPECT_EQ(value("calendar", "comment", b), "windy");
}

TEST_F(frmMainCardioTest, ExtraFieldsOfferTheirValueListsAndCountTotals)
{
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category) VALUES ('Track Run', 'Training')");
    // The four lines cover a pick list, a plain number, a formula stored without its "=", and a
    // keyword kept in units. B2 is the value of the second line, so Metres is 4 * 400 = 1600.
    Exec(ProgramDb(), "INSERT INTO exercise_templates (Name, Field_Name, \"Value\", Formula, units, WORDER) VALUES "
                      "('Track Run', 'Ground', '', NULL, '', 1), ('Track Run', 'Laps', '4', NULL, '', 2), "
                      "('Track Run', 'Metres', NULL, 'B2*400', '', 3), ('Track Run', 'Shoe', '', NULL, 'Distance', 4)");
    // Ground has a NULL item in between. The cell offers one empty item, then Road and Trail, so
    // the NULL adds no further choice.
    Exec(ProgramDb(), "INSERT INTO DefaultUnits (name, unit) VALUES ('Ground', 'Road'), ('Ground', 'Trail'), ('Ground', NULL), "
                      "('Shoe', 'Pegasus')");
    // The three distances in the same shoe add up to 5 + 10 + 2.5 = 17.5 km, the total expected
    // for the Shoe line.
    for (double d : {5.0, 10.0, 2.5}) {
        const int key = addEntry("2014-01-01", "Track Run", d, "km", "00:30:00");
        addField(key, "Shoe", "Pegasus", "Distance", 1);
    }
    // The window opens on a day without these entries, so choosing Track Run below begins a new
    // one from its template.
    CurrentDate = "2014-01-09";
    frmMainCardio* w = open();
    SelectListItem(w->cboBaseUnit, "min/km");
    const QList<QListWidgetItem*> found = w->lstWorkouts->findItems("Track Run", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w->lstWorkouts->setCurrentItem(found.first());
    ASSERT_EQ(w->SSDetails->maxRows(), 4);
    SpreadGrid* g = w->SSDetails;
    g->setPosition(2, 1);
    EXPECT_EQ(g->cellType(), SpreadGrid::CellComboBox);
    EXPECT_EQ(g->typeComboItems(), (QStringList{"", "Road", "Trail"}));
    g->setText("Track");   // typed, not in the list
    EXPECT_EQ(g->cellText(2, 1), "Track");
    EXPECT_EQ(g->cellText(2, 3).toDouble(), 1600);   // the formula's result
    EXPECT_TRUE(w->cmdCardioSave->isEnabled());

    // Picked from the cell's open list, the totals follow as the list closes.
    w->show();
    ASSERT_TRUE(PickFromCellList(g, 2, 4, "Pegasus"));
    EXPECT_EQ(g->cellText(2, 4), "Pegasus");
    EXPECT_EQ(g->activeRow(), 4);
    EXPECT_EQ(g->cellText(3, 4), "17.5 km");

    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    chooseDays({"2014-01-09"});
    // Both times are set because a save is refused without valid ones.
    w->txtStartTime->setText("07:00");
    w->txtEndTime->setText("08:00");
    w->cmdCardioSave->click();
    const QList<ExtraField> saved = SavedFields(user, CurrentCardioKey.toInt());
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(saved[0].value, "Track");
    // The formula is stored with its "=" and an empty value; storing the result 1600 as well would
    // leave a number that no longer follows Laps.
    EXPECT_EQ(saved[2].formula, "=B2*400");
    EXPECT_EQ(saved[2].value, "");
    // The template keeps this keyword in units, the saved entry keeps it in formula.
    EXPECT_EQ(saved[3].formula, "Distance");

    // Opened again, the formula is a formula, the keyword back in column 4.
    w->OpenCardioEntry(CurrentCardioKey);
    g->setPosition(2, 3);
    EXPECT_EQ(g->formula(), "=B2*400");
    EXPECT_EQ(g->cellText(4, 4), "Distance");
    EXPECT_EQ(g->cellText(3, 4), "17.5 km");
}

TEST_F(frmMainCardioTest, CalculatePaceAndCalories)
{
    frmMainCardio* w = open();
    type(w, "Run");
    SelectListItem(w->cboDistUnit, "km");
    SelectListItem(w->cboBaseUnit, "min/km");
    // 25:30 minutes over the 5 km from type() is 5.1 minutes per km, written 05.06. The planned 50
    // minutes over 10 km give 05.00.
    w->txtTime->setText("00:25:30");
    w->txtPlannedTime->setText("00:50:00");
    w->txtPlannedDistance->setText("10");
    w->cmdCalc->click();
    EXPECT_EQ(w->txtSpeed->text(), "05.06");
    EXPECT_EQ(w->txtPlannedSpeed->text(), "05.00");
    w->txtDist->clear();   // no actual distance: the planned pace stays too
    // The planned result is cleared so that a new calculation would be seen; the planned time and
    // distance are both still filled in.
    w->txtPlannedSpeed->clear();
    w->cmdCalc->click();
    EXPECT_EQ(w->txtPlannedSpeed->text(), "");

    responder().answerNext(vbOK);
    // Two things are wrong now, the start time and the missing intensity. The message shows which
    // is checked first.
    w->txtStartTime->setText("25:00");   // the intensity is checked first
    w->cmdCalcCals->click();
    EXPECT_EQ(responder().lastMessage(), "Please select an intensity to calculate calories burned.");
    w->txtStartTime->setText("07:00");
    w->cboIntensity->setCurrentIndex(0);   // 0.045
    w->txtTime->setText("01:30:00");
    w->txtCardioCals->setText("keep");
    w->cmdCalcCals->click();   // no weigh-in: nothing, silently
    EXPECT_EQ(w->txtCardioCals->text(), "keep");
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, '2014-05-01', 150)", {user});
    // The calories are weight times factor times hours: 150 * 0.045 * 1.5 = 10.125, shown as 10.
    w->cmdCalcCals->click();
    EXPECT_EQ(w->txtCardioCals->text(), "10");
}

TEST_F(frmMainCardioTest, AOneDigitHourTypedIntoTheDurationIsThatHour)
{
    frmMainCardio* w = open();
    type(w, "Run");
    w->txtTime->clear();
    // The mask fills from the cursor, so the typing has to start at the first place of the hours.
    w->txtTime->setCursorPosition(0);
    for (const QChar c : QStringLiteral("1:30:00")) {
        // Qt numbers the digit keys in sequence from Key_0, so adding the digit gives its key
        // code.
        const int key = c == QLatin1Char(':') ? int(Qt::Key_Colon) : int(Qt::Key_0) + c.digitValue();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->txtTime, &press);
    }
    ASSERT_EQ(w->txtTime->displayText(), "1_:30:00");   // the mask skips to the minutes
    // The one-digit hour is completed when the box loses the focus, not while typing. The event is
    // sent directly, as a real change of focus needs an active window.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->txtTime, &out);
    EXPECT_EQ(w->txtTime->displayText(), "01:30:00");
    SelectListItem(w->cboDistUnit, "km");
    SelectListItem(w->cboBaseUnit, "min/km");
    w->txtDist->setText("10");
    w->cmdCalc->click();
    // 1:30:00 is 90 minutes, and over 10 km that is 9 minutes per km. An hour read as 10 would
    // give a far slower pace.
    EXPECT_EQ(w->txtSpeed->text(), "09.00");
}

// The stars the strip shows as drawn: runs of star-coloured pixels along its
// middle line.
static int StarsShown(QLabel* strip)
{
    const QImage shot = strip->grab().toImage();
    // One row of pixels at half height is enough as long as the stars are separated there; stars
    // that touched on this row would count as one.
    const int y = shot.height() / 2;
    int runs = 0;
    bool inStar = false;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        // Strong red and green with weak blue is a yellow or orange, which leaves out a white,
        // grey or black background.
        const bool star = c.red() > 180 && c.green() > 120 && c.blue() < 120;
        // A run is counted where it begins, at the change from another colour to the star colour,
        // so the width of a star does not matter.
        if (star && !inStar) ++runs;
        inStar = star;
    }
    return runs;
}

TEST_F(frmMainCardioTest, TheStripShowsOneStarForEachStepOfTheRating)
{
    frmMainCardio* w = open();
    const std::pair<const char*, int> ratings[] = {
        {"Excellent", 5}, {"Very Good", 4}, {"Good", 3}, {"Fair", 2}, {"Poor", 1}};
    // One window is used for the five ratings in falling order, so the strip also has to lose the
    // stars of the rating before.
    for (const auto& [rating, stars] : ratings) {
        SelectListItem(w->cboRating, rating);
        processEvents();
        EXPECT_EQ(StarsShown(w->imgstars), stars) << rating;
    }
}

TEST_F(frmMainCardioTest, RatingStarsAndAnEditedPickList)
{
    frmMainCardio* w = open();
    SelectListItem(w->cboRating, "Poor");
    // One star takes 300 twips, converted to pixels in the same way as in the window. Without a
    // rating the strip shrinks to 1 pixel.
    EXPECT_EQ(w->imgstars->width(), TwipsToPixelsX(300));
    w->cboRating->setCurrentIndex(-1);
    EXPECT_EQ(w->imgstars->width(), 1);
    SelectListItem(w->cboTraining, "Base");
    ASSERT_EQ(w->cboTraining->currentText(), "Base");
    // The list editor is closed as soon as it opens. The box is then filled again, which drops the
    // choice of "Base" but must leave it with items.
    responder().closeModal("frmLists");
    w->cmdTraining->click();
    EXPECT_EQ(w->cboTraining->currentIndex(), -1);
    EXPECT_GT(w->cboTraining->count(), 0);
}

TEST_F(frmMainCardioTest, PrintWritesTheReviewedPageAndRefusesAnEmptyName)
{
    frmMainCardio* w = open();
    w->lstWorkouts->setCurrentItem(w->lstWorkouts->findItems("Running", Qt::MatchExactly).value(0));
    ASSERT_TRUE(w->cmdCardioPrint->isEnabled());
    // The exercise stays chosen in the list and Print stays on; it is the emptied name box that
    // makes the page refuse.
    w->txtExercise->setEditText("");
    responder().answerNext(vbOK);
    w->cmdCardioPrint->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter a name before printing.");
    EXPECT_FALSE(QFile::exists(ProgramPath("reports/exercise_cardio.htm")));

    // The slash and the colon cannot stand in a file name on every platform and are dropped:
    // "Run/Walk 5:2" becomes "RunWalk 52".
    w->txtExercise->setEditText("Run/Walk 5:2");
    // The comment holds markup, so the comparison with the golden page also settles how such
    // characters are written.
    w->txtComments->setPlainText("Keep it <b>easy</b>");
    w->txtStartTime->setText("09:00");
    SelectListItem(w->cboAM, "AM");
    // The distance is left empty while its unit is set, so the page is tested with a number
    // missing.
    w->txtDist->setText("");
    SelectListItem(w->cboDistUnit, "km");
    w->txtTime->setText("00:35:00");
    w->txtSpeed->setText("07.00");
    SelectListItem(w->cboBaseUnit, "min/km");
    w->cboIntensity->setCurrentIndex(1);
    w->txtCardioCals->setText("250");
    // Queued before the click, because the page is shown in a modal window that would otherwise
    // hold the test.
    responder().closeModal("frmWebView");
    w->cmdCardioPrint->click();
    EXPECT_EQ(ReportPage, "reports/RunWalk 52_cardio.htm");
    QFile page(ProgramPath(ReportPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QFile golden(TestDataDir() + "/cardio/cardio_page.htm");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The files are compared byte for byte, so a change of blanks or line ends in the page needs a
    // new golden file too.
    EXPECT_EQ(page.readAll(), golden.readAll());
}

TEST_F(frmMainCardioTest, DeleteWithoutAnEntryRemovesTheChosenExerciseFromTheLibrary)
{
    // The entry is logged under the exercise's name so that the last check can show that the
    // history survives the removal from the library.
    const int logged = addEntry("2013-01-01", "Rowing");
    frmMainCardio* w = open();
    const QList<QListWidgetItem*> found = w->lstWorkouts->findItems("Rowing", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w->lstWorkouts->setCurrentItem(found.first());
    // With a key set, Delete would remove the logged entry instead, so the test makes sure that
    // none is open.
    ASSERT_TRUE(CurrentCardioKey.isEmpty());
    responder().answerNext(vbYes);
    w->cmdCardioDelete->click();
    EXPECT_EQ(responder().lastMessage(), "Delete this Exercise?");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = 'Rowing'"), 0);
    EXPECT_TRUE(w->lstWorkouts->findItems("Rowing", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(rows("calendar", logged), 1);
}

TEST_F(frmMainCardioTest, TheCardioButtonShowsTheWorkingDayNotTheEntryOpenedBefore)
{
    RegisterCardioLog();
    const int run = addEntry("2014-12-18", "Running");
    // A double click on Dec 18's run.
    CurrentDate = "2014-12-18";
    CurrentCardioKey = QString::number(run);
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Cardio));
    frmMainCardio* w = ExistingInstance<frmMainCardio>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->txtExercise->currentText(), "Running");
    ASSERT_TRUE(w->cmdCardioDelete->isEnabled());

    // Back on the calendar, the empty Dec 16 is clicked, then Cardio.
    CurrentView = "Calendar";
    // CurrentCardioKey still names the run of Dec 18. Showing the window for Dec 16 has to notice
    // that the key belongs to another day, empty it and clear the boxes.
    CurrentDate = "2014-12-16";
    ASSERT_TRUE(ShowCardioWindow());
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_EQ(w->txtExercise->currentText(), "");
    EXPECT_EQ(w->txtExercise->count(), 0);
    for (QPushButton* b : {w->cmdCardioDelete, w->cmdCardioPrint, w->cmdCardioSave}) EXPECT_FALSE(b->isEnabled());

    // A window loaded afresh does not open the key left from another day.
    Unload<frmMainCardio>();
    CurrentCardioKey = QString::number(run);
    ASSERT_TRUE(ShowCardioWindow());
    w = ExistingInstance<frmMainCardio>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(CurrentCardioKey.isEmpty());
    EXPECT_EQ(w->txtExercise->currentText(), "");

    // A new entry being typed stays when the day changes behind it; on its
    // own day the entry opened stays open.
    type(w, "Swim");
    // The entry being typed has no key yet, so replacing it by the run of that day would lose the
    // input for good.
    CurrentDate = "2014-12-18";
    ASSERT_TRUE(ShowCardioWindow());
    EXPECT_EQ(w->txtExercise->currentText(), "Swim");
    CurrentCardioKey = QString::number(run);
    // An explicit opening from the calendar does replace the typed entry; ShowCardioWindow() after
    // it finds the key on the current day and keeps it.
    ASSERT_TRUE(OpenCalendarTarget(CalendarTarget::Cardio));
    ASSERT_TRUE(ShowCardioWindow());
    EXPECT_EQ(CurrentCardioKey.toInt(), run);
    EXPECT_EQ(w->txtExercise->currentText(), "Running");
    // Switching between days and entries must not have removed the run.
    EXPECT_EQ(rows("calendar", run), 1);
}

TEST_F(frmMainCardioTest, TheMainWindowReachesTheWindowThroughItsHook)
{
    // The hook is empty until RegisterCardioLog() fills it, so this check has to come first.
    EXPECT_FALSE(HasCardioWindow());
    RegisterCardioLog();
    ASSERT_TRUE(ShowCardioWindow());
    frmMainCardio* w = ExistingInstance<frmMainCardio>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(CurrentView, "Exercise");
    // The entry is added after the window has loaded, so it can only appear through the reload for
    // the new CurrentDate, which then opens it and sets the key.
    const int key = addEntry("2014-01-05", "Swim");
    CurrentDate = "2014-01-05";
    ASSERT_TRUE(ReloadCalendarTarget(CalendarTarget::Cardio));
    EXPECT_EQ(CurrentCardioKey.toInt(), key);
}

} // namespace
} // namespace qv::test
