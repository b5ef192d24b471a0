// The workout window driven as a person drives it: the grid's layout, opening
// templates and logged workouts, the side panel, editing the grid, the
// commands, the save, calories and the add-exercise dialog.
#include "WorkoutFixture.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/TypedText.h"

#include "core/DateChooser.h"
#include "core/HeartRateHooks.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/Settings.h"
#include "core/StrengthHooks.h"
#include "platform/UpDownControl.h"
#include "core/TimeBox.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "strength/log/frmMainWorkouts.h"
#include "strength/log/frmOneRepMax.h"
#include "strength/log/frmWorkoutAddExercise.h"

#include <QApplication>
#include <QMimeData>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

using namespace qv;
using qv::test::WorkoutTest;

namespace {

// Common ground for the window tests. The helpers that touch the grid or the boxes go through f
// and need open() first; addType only writes to the program database and may run before it.
class WorkoutWindowTest : public WorkoutTest {
protected:
    frmMainWorkouts* open()
    {
        f = DefaultInstance<frmMainWorkouts>();
        f->Show();
        processEvents();
        return f;
    }
    QString cell(int col, int row) const { return f->SSStrength->cellText(col, row); }
    // Reads a cell through the grid's current position, which value() depends on, and puts the old
    // position back, so that looking at a cell does not disturb the test. cell() reads the cell's
    // text without moving.
    QString value(int col, int row) const
    {
        SpreadGrid* g = f->SSStrength;
        const int c = g->col(), r = g->row();
        g->setPosition(col, row);
        const QString v = g->value();
        g->setPosition(c, r);
        return v;
    }
    // Reads the rows from 1 to the last; the header in row 0 is left out. A grid without rows
    // gives an empty list.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int r = 1; r <= f->SSStrength->maxRows(); ++r) texts << value(col, r);
        return texts;
    }
    // A type that shows the first eight fields, as the seeded one does.
    void addType(const QString& name, const QStringList& captions, const QList<int>& shows)
    {
        // Names, marks and values grow together, so they stay in step: two captions give category,
        // caption1, show1, caption2, show2 and five question marks. A show flag not given is
        // stored as 0, the default of shows.value(i). The values are bound, so a type such as
        // "O'Brien's Split" needs no escaping.
        QStringList names = {"category"};
        QStringList marks = {"?"};
        QVariantList values = {name};
        for (int i = 0; i < captions.size(); ++i) {
            names << QStringLiteral("caption%1").arg(i + 1) << QStringLiteral("show%1").arg(i + 1);
            marks << "?" << "?";
            values << captions[i] << shows.value(i);
        }
        Exec(ProgramDb(), QStringLiteral("INSERT INTO workout_categories (%1) VALUES (%2)").arg(names.join(","), marks.join(",")), values);
    }
    // Types a grid line as the loaders would show it.
    void addLine(const QString& exercise, const QString& sets, const QString& reps, const QString& weight, bool done = false)
    {
        SpreadGrid* g = f->SSStrength;
        // The line goes below the rows already there: the grid grows by one and the new last row
        // is formatted and filled.
        g->setMaxRows(g->maxRows() + 1);
        const int row = g->maxRows();
        f->formatLine(row, false);
        g->setCellText(colDone, row, done ? "1" : "0");
        g->setCellText(colExercise, row, exercise);
        g->setCellText(colSets, row, sets);
        g->setCellText(colReps, row, reps);
        g->setCellText(colWeight, row, weight);
    }
    void setTimes(const QString& start, const QString& startAmPm, const QString& end, const QString& endAmPm)
    {
        f->txtStartTime->setText(start);
        // An empty AM/PM leaves the box without a half of the day: findText either finds a blank
        // entry or returns -1, which deselects.
        f->cboAM->setCurrentIndex(f->cboAM->findText(startAmPm));
        f->txtEndTime->setText(end);
        f->cboAM2->setCurrentIndex(f->cboAM2->findText(endAmPm));
    }

    // The shared default instance, null until open() has run.
    frmMainWorkouts* f = nullptr;
};

TEST_F(WorkoutWindowTest, LayoutFollowsTheWorkoutType)
{
    // Caption n belongs to the column n places after Done: the first names Exercise, the fifth
    // Weight, the eleventh 1RM. Weight is marked as shown here, but its caption is only blanks;
    // Group has neither a caption nor the mark.
    addType("O'Brien's Split", {"Lift", "", "Set", "Reps", "  ", "Rest", "Goal", "Notes", "", "", "1RM"},
            {1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1});
    // Only Group is marked as shown. Exercise and Sets have captions without the mark, which tests
    // the flag apart from the caption.
    addType("No Exercise", {"Exercise", "Group", "Set"}, {0, 1, 0});
    open();
    SpreadGrid* g = f->SSStrength;
    EXPECT_EQ(WorkoutCategory, "Strength Training");   // nothing chosen in the main window
    EXPECT_EQ(cell(colDone, 0), "Done");
    EXPECT_EQ(cell(colExercise, 0), "Exercise");
    EXPECT_EQ(g->colWidth(colGroup), 12);
    EXPECT_EQ(g->colWidth(colSets), 6);
    EXPECT_EQ(g->colWidth(colRest), 7);
    EXPECT_EQ(g->colWidth(colTempo), 0);
    EXPECT_NEAR(g->colWidth(colComments), 1.35 * g->maxTextColWidth(colComments) + 5, 0.01);   // kept in twips

    f->SetupStrengthGrid(QStringLiteral("O'Brien's Split"));
    EXPECT_EQ(WorkoutCategory, "O'Brien's Split");
    EXPECT_EQ(cell(colExercise, 0), "Lift");
    EXPECT_EQ(g->colWidth(colGroup), 0);       // no caption
    EXPECT_EQ(g->colWidth(colSets), 6);
    EXPECT_EQ(g->colWidth(colWeight), 0);      // a caption of blanks hides its column
    EXPECT_EQ(cell(colWeight, 0), "");
    EXPECT_GT(g->colWidth(colOneRM), 0);

    f->SetupStrengthGrid(QStringLiteral("No Exercise"));
    EXPECT_EQ(g->colWidth(colExercise), 25);   // hidden by the type, yet 25 wide
    EXPECT_EQ(cell(colExercise, 0), "");
    EXPECT_EQ(g->colWidth(colGroup), 12);
    EXPECT_EQ(g->colWidth(colSets), 0);

    // A type without a row keeps the layout; clearing keeps it too.
    f->SetupStrengthGrid(QStringLiteral("Nothing Stored"));
    // The type's name is taken over even though no row was found for it; only the columns stay as
    // they were.
    EXPECT_EQ(WorkoutCategory, "Nothing Stored");
    EXPECT_EQ(g->colWidth(colGroup), 12);
    addLine("Press", "1", "10", "100");
    f->ClearStrength();
    EXPECT_EQ(g->maxRows(), 0);
    EXPECT_EQ(g->colWidth(colGroup), 12);
    EXPECT_FALSE(f->cmdSave->isEnabled());

    // The main window's category box is the fallback.
    SetMainWorkoutCategorySource([] { return QStringLiteral("O'Brien's Split"); });
    // The argument is passed empty and comes back holding the type that was used, so callers can
    // read the outcome from their own variable.
    QString category;
    f->SetupStrengthGrid(category);
    EXPECT_EQ(category, "O'Brien's Split");
}

TEST_F(WorkoutWindowTest, TemplateOpensInOrderWithGoalsAndDefaults)
{
    // The rest given to template lines that store none: Squat and Lunge show 90, while Calf Raise
    // keeps its own 30.
    RestSeconds = 90;
    const qint64 id = addTemplate("Legs", "", "  Heavy day");
    // The lines are stored in the order 3, 1, 2, so the right order on screen can only come from
    // the line numbers. Stored zeros are replaced: 0 sets becomes 1, while 0 repetitions or a
    // weight of 0 gives an empty cell.
    addTemplateLine(id, 3, "Calf Raise", {{"Sets", 3}, {"reps", 0}, {"rest", "30"}});
    addTemplateLine(id, 1, "Squat", {{"Sets", 0}, {"reps", 10}, {"weight", 22.5}, {"goal", "kept"}});
    addTemplateLine(id, 2, "Lunge", {{"Sets", 2}, {"reps", 8}, {"weight", 0}});
    open();
    f->ClearStrength();
    f->ShowTemplate(id);
    EXPECT_EQ(column(colExercise), (QStringList{"Squat", "Lunge", "Calf Raise"}));
    EXPECT_EQ(column(colSets), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(colReps), (QStringList{"10", "8", ""}));
    EXPECT_EQ(column(colWeight), (QStringList{"22.5", "", ""}));
    EXPECT_EQ(column(colRest), (QStringList{"90", "90", "30"}));
    EXPECT_EQ(cell(colGoal, 1), "kept");
    EXPECT_EQ(f->lblCategory->text(), "Strength Training");
    EXPECT_EQ(f->txtWorkout->text(), "Legs");
    EXPECT_EQ(f->txtComments->text(), "Heavy day");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_TRUE(f->cmdSendtoWeb->isEnabled());

    // With pre-fill the goals fill repetitions, weights and goal texts.
    PrefillWorkout = true;
    // The goal replaces what the template holds. Squat's 10 repetitions become 12, its 22.5 gives
    // way to an empty weight because the goal's weight is 0, and "kept" becomes "12 reps". Calf
    // Raise has no goal and keeps its empty cells.
    addGoal("Squat", 12, 0);
    addGoal("Lunge", 10, 135);
    f->ClearStrength();
    f->ShowTemplate(id);
    EXPECT_EQ(column(colReps), (QStringList{"12", "10", ""}));
    EXPECT_EQ(column(colWeight), (QStringList{"", "135", ""}));
    EXPECT_EQ(column(colGoal), (QStringList{"12 reps", "10 x 135 lbs", ""}));
}

TEST_F(WorkoutWindowTest, SidePanelListsExercisesSupersetsAndTemplates)
{
    // The seeded exercises go first, so that the counts below are exact.
    Exec(ProgramDb(), "DELETE FROM strength_exercises");
    // Added against the alphabet, so the order in the list shows that it is sorted by name. The
    // third curl belongs to another type and must not be listed under Biceps.
    const qint64 b = addExercise("Zottman Curl", {{"Group", "Biceps"}});
    const qint64 a = addExercise("Alternating Curl", {{"Group", "Biceps"}});
    addExercise("Other Type Curl", {{"Group", "Biceps"}, {"category", "Powerlifting"}});
    addTemplate("Arms Superset", "SuperSet");
    addTemplate("Power B", "Powerlifting");
    const qint64 power = addTemplate("Power A", "Powerlifting");
    addType("Powerlifting", {"Lift", "Group"}, {1, 1});
    open();
    EXPECT_EQ(f->ActivityMode, "exercise");
    EXPECT_EQ(f->cboCategory->itemText(0), "All");
    SelectListItem(f->cboCategory, "Biceps");
    ASSERT_EQ(f->lstExercises->count(), 2);
    EXPECT_EQ(f->lstExercises->item(0)->text(), "Alternating Curl");
    // Each exercise entry carries its id as user data; that id is what a drag and the add-exercise
    // window pass on.
    EXPECT_EQ(f->lstExercises->item(0)->data(Qt::UserRole).toLongLong(), a);
    EXPECT_EQ(f->lstExercises->item(1)->data(Qt::UserRole).toLongLong(), b);
    // The list's drag is what the grid takes; the same text from elsewhere is not.
    const std::unique_ptr<QMimeData> dragged(f->lstExercises->model()->mimeData({f->lstExercises->model()->index(0, 0)}));
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(f->SSStrength->acceptsDrop(dragged.get()));
    // The same id as plain text, without what the list's own drag carries, must be refused.
    QMimeData outside;
    outside.setText(QString::number(a));
    EXPECT_FALSE(f->SSStrength->acceptsDrop(&outside));
    SelectListItem(f->cboCategory, "Supersets");
    ASSERT_EQ(f->lstExercises->count(), 1);
    EXPECT_EQ(f->lstExercises->item(0)->text(), "Arms Superset");
    // A superset is listed in exercise mode by its name alone, without an id.
    EXPECT_FALSE(f->lstExercises->item(0)->data(Qt::UserRole).isValid());
    EXPECT_EQ(WorkoutCategory, "Strength Training");   // exercise mode changes no type

    // Switches the side panel from exercises to templates. From here on, choosing a type also
    // changes WorkoutCategory and lays out the grid anew.
    f->cmdActivity[1]->click();
    SelectListItem(f->cboCategory, "Powerlifting");
    EXPECT_EQ(f->lblCategory->text(), "Powerlifting");
    EXPECT_EQ(WorkoutCategory, "Powerlifting");
    EXPECT_EQ(cell(colExercise, 0), "Lift");
    ASSERT_EQ(f->lstExercises->count(), 2);
    EXPECT_EQ(f->lstExercises->item(0)->text(), "Power A");
    EXPECT_EQ(f->lstExercises->item(0)->data(Qt::UserRole).toLongLong(), power);

    // A click opens the template; a drag in this mode carries nothing.
    addTemplateLine(power, 1, "Deadlift", {{"Sets", 1}});
    f->lstExercises->setCurrentRow(0);
    f->lstExercises_Click();
    EXPECT_EQ(f->txtWorkout->text(), "Power A");
    EXPECT_EQ(cell(colExercise, 1), "Deadlift");
    // An exercise id dropped in template mode is ignored, so the grid keeps the single line of the
    // template.
    f->SSStrength_Drop(QString::number(a));
    EXPECT_EQ(f->SSStrength->maxRows(), 1);
}

// An entry of the side list chosen with the arrow keys acts as one clicked: an
// exercise can be added, a template shows; a second click on the chosen
// template opens it again over what was typed.
TEST_F(WorkoutWindowTest, SideListEntriesChosenByKeysActAsClickedOnes)
{
    Exec(ProgramDb(), "DELETE FROM strength_exercises");
    addExercise("Alternating Curl", {{"Group", "Biceps"}});
    const qint64 bench = addExercise("Barbell Bench Press", {{"Group", "Biceps"}});
    const qint64 power = addTemplate("Power A", "Powerlifting");
    addTemplate("Power B", "Powerlifting");
    addType("Powerlifting", {"Lift", "Group"}, {1, 1});
    addTemplateLine(power, 1, "Deadlift", {{"Sets", 1}});
    open();
    SelectListItem(f->cboCategory, "Biceps");
    f->lstExercises->setFocus();
    EXPECT_FALSE(f->cmdAdd->isEnabled()) << "the focus alone chooses nothing";
    // Nothing is current when the list gets the focus, so the first Down lands on Alternating Curl
    // and the second on Barbell Bench Press.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down}) qv::test::PressKey(f->lstExercises, key);
    ASSERT_EQ(f->lstExercises->currentItem()->text(), "Barbell Bench Press");
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    // DialogText is how the chosen exercise reaches the add-exercise window; it has to be set by
    // the key press, before Add is clicked.
    EXPECT_EQ(DialogText, QString::number(bench));
    bool asked = false;
    responder().onModal("frmWorkoutAddExercise", [&](QDialog*) { asked = true; });
    f->cmdAdd->click();
    EXPECT_TRUE(asked) << "the chosen exercise goes to the add-exercise window";

    f->cmdActivity[1]->click();
    SelectListItem(f->cboCategory, "Powerlifting");
    f->lstExercises->setFocus();
    // Down lands on Power A. Up finds no entry above it, so Power A stays current and its template
    // stays shown.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) qv::test::PressKey(f->lstExercises, key);
    ASSERT_EQ(f->lstExercises->currentItem()->text(), "Power A");
    EXPECT_EQ(f->txtWorkout->text(), "Power A");
    EXPECT_EQ(cell(colExercise, 1), "Deadlift");

    f->txtWorkout->setText("Typed");
    // Power A is already the current entry, so clicking it changes no selection. The window has to
    // act on the click itself, otherwise "Typed" would remain.
    const QRect chosen = f->lstExercises->visualItemRect(f->lstExercises->currentItem());
    // An item view takes its mouse events in the viewport, and visualItemRect is given in the
    // viewport's coordinates.
    qv::test::Click(f->lstExercises->viewport(), chosen.center());
    EXPECT_EQ(f->txtWorkout->text(), "Power A");
}

// The type and the group of the side lists are names in any letter case of
// any script.
TEST_F(WorkoutWindowTest, SidePanelListsFindTheTypeAndGroupInAnyLetterCase)
{
    // SQLite's built-in case folding covers ASCII letters only, so 'Rücken' and 'rÜCKEN' match
    // only if the umlaut is folded as well. The type 'Übungen' and the template's 'üBUNGEN' test
    // the same for templates.
    Exec(ProgramDb(), "INSERT INTO \"groups\" (category, \"Group\") VALUES ('Strength Training', 'Rücken')");
    addExercise("Rudern", {{"Group", "rÜCKEN"}});
    addTemplate("Kraft", "üBUNGEN");
    addType("Übungen", {"Exercise"}, {1});
    open();
    const auto listed = [this] {
        QStringList texts;
        for (int i = 0; i < f->lstExercises->count(); ++i) texts << f->lstExercises->item(i)->text();
        return texts;
    };
    SelectListItem(f->cboCategory, "Rücken");
    // Makes sure that the entry was really chosen; otherwise the list checked next could belong to
    // another group.
    ASSERT_EQ(f->cboCategory->currentText(), "Rücken");
    EXPECT_EQ(listed(), QStringList{"Rudern"});

    f->cmdActivity[1]->click();
    SelectListItem(f->cboCategory, "Übungen");
    ASSERT_EQ(f->cboCategory->currentText(), "Übungen");
    EXPECT_EQ(listed(), QStringList{"Kraft"});
}

TEST_F(WorkoutWindowTest, LoggedWorkoutOpensWithItsHeaderStarsAndOneRepMaxima)
{
    // Three intensity levels for this user. "3 Hard" in the workout below must select the third,
    // index 2, while "9 Beyond" fits none and leaves the box empty.
    Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, 1, 1, 'Easy'), (?, 2, 2, 'Fair'), "
                   "(?, 3, 2.5, 'Hard')", {user, user, user});
    UseIntensity = true;
    // The blanks around the name and the comment must be trimmed, the stored times split into a
    // box and an AM/PM choice, and the empty category shown as Strength Training.
    const int a = addLogged("2026-01-10", {{"Name", " Push "}, {"starttime", "09:00 AM"}, {"endtime", "01:30 PM"},
                                           {"rating", "Excellent"}, {"intensity", "3 Hard"}, {"Complete", 1},
                                           {"comment", " Good "}, {"category", ""}});
    // The lines are stored out of order and each tests another 1RM case: 40 repetitions, a ticked
    // set, a plain set, no repetitions, and a set that has a stored goal.
    addLoggedLine(a, 3, "Fly", {{"reps", 40}, {"weight", 100}, {"reptime", "4"}});
    addLoggedLine(a, 1, "Press", {{"reps", 10}, {"weight", 100}, {"Exdone", 1}});
    addLoggedLine(a, 2, "Row", {{"reps", 8}, {"weight", 135}});
    addLoggedLine(a, 4, "Curl", {{"weight", 100}});
    addLoggedLine(a, 5, "Goal Lift", {{"reps", 5}, {"weight", 100}});
    addGoal("Goal Lift", 5, 100, 150);
    const int b = addLogged("2026-01-11", {{"Name", "B"}, {"rating", ""}, {"intensity", "9 Beyond"}});
    addLoggedLine(b, 1, "Press", {{"reps", 5}, {"weight", 100}, {"Exdone", 1}});
    open();
    f->ShowWorkout(QString::number(a));
    EXPECT_EQ(f->txtWorkout->text(), "Push");
    EXPECT_EQ(f->txtStartTime->displayText(), "09:00");
    EXPECT_EQ(f->cboAM->currentText(), "AM");
    EXPECT_EQ(f->txtEndTime->displayText(), "01:30");
    EXPECT_EQ(f->cboAM2->currentText(), "PM");
    EXPECT_EQ(f->cboRating->currentIndex(), 1);
    EXPECT_EQ(f->imgstars->width(), TwipsToPixelsX(1500));
    EXPECT_EQ(f->cboIntensity->currentIndex(), 2);
    EXPECT_EQ(f->txtCals->text(), "0");
    EXPECT_TRUE(f->chkComplete->isChecked());
    EXPECT_EQ(f->txtComments->text(), "Good");
    EXPECT_EQ(f->lblCategory->text(), "Strength Training");
    EXPECT_EQ(SelectedCalendarKey, QString::number(a));
    EXPECT_EQ(column(colExercise), (QStringList{"Press", "Row", "Fly", "Curl", "Goal Lift"}));
    EXPECT_EQ(column(colDone), (QStringList{"1", "0", "0", "0", "0"}));
    // The figures agree with weight x 36 / (37 - reps): 100 at 10 gives 133, 135 at 8 gives 168,
    // and 100 without repetitions gives 97. At 40 repetitions the divisor is negative and the cell
    // stays empty. Goal Lift would come to 113, but the 150 stored with its goal is shown.
    EXPECT_EQ(column(colOneRM), (QStringList{"133", "168", "", "97", "150"}));
    // The rep time column stays hidden, although the Fly line has a rep time.
    EXPECT_EQ(f->SSStrength->colWidth(colRepTime), 0);
    EXPECT_EQ(f->lblTotal->text(), "1000");   // the load of the ticked line
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // The next workout's empty rating and unknown intensity show nothing.
    f->ShowWorkout(QString::number(b));
    EXPECT_EQ(f->cboRating->currentIndex(), -1);
    EXPECT_EQ(f->imgstars->width(), TwipsToPixelsX(15));
    EXPECT_EQ(f->cboIntensity->currentIndex(), -1);
    EXPECT_EQ(f->txtStartTime->displayText(), "__:__");

    // Keys that are no workout of this user empty the window.
    const qint64 someone = AddUser("Sam");
    // One workout belongs to another user, the next is of an activity other than strength, and
    // "abc" is no number: three ways for a key not to fit.
    const int foreign = addLogged("2026-01-10", {{"Name", "Theirs"}}, someone);
    addLoggedLine(foreign, 1, "Theirs", {}, someone);
    const int cardio = addLogged("2026-01-10", {{"Name", "Run"}}, 0, "Exercise");
    for (const QString& key : {QString::number(foreign), QString::number(cardio), QStringLiteral("abc")}) {
        // A valid workout is shown before each bad key, so the checks find a window that was
        // emptied and not one that had been empty all along.
        f->ShowWorkout(QString::number(a));
        f->ShowWorkout(key);
        EXPECT_EQ(f->SSStrength->maxRows(), 0) << key.toStdString();
        EXPECT_EQ(f->txtWorkout->text(), "");
        EXPECT_EQ(CurrentWorkoutKey, "");
    }

    // A workout without lines says so once.
    const int empty = addLogged("2026-01-12", {{"Name", "Empty"}});
    responder().answerNext(vbOK);
    f->ShowWorkout(QString::number(empty));
    // The list holds every message since the test began, so this also shows that the earlier
    // workouts and the bad keys raised none.
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Please enter some exercises."}));
}

TEST_F(WorkoutWindowTest, StarsFollowTheRating)
{
    open();
    // Widths in twips by rating index: the first two entries share the full 1500, then each step
    // takes 300 off. With nothing chosen the picture shrinks to 15.
    const int widths[] = {1500, 1500, 1200, 900, 600, 300};
    for (int i = 0; i < 6; ++i) {
        f->cboRating->setCurrentIndex(i);
        EXPECT_EQ(f->imgstars->width(), TwipsToPixelsX(widths[i]));
    }
    f->cboRating->setCurrentIndex(-1);
    EXPECT_EQ(f->imgstars->width(), TwipsToPixelsX(15));
}

TEST_F(WorkoutWindowTest, DropsGoalsAndDoneMarks)
{
    const qint64 bench = addExercise("Bench Press", {{"Group", "Chest"}, {"Tempo", " 3-1-2 "}, {"reptime", 4}});
    const qint64 fly = addExercise("Fly", {{"Group", "Chest"}});
    open();
    for (int i = 0; i < 3; ++i) f->SSStrength_Drop(QString::number(bench));
    // Stands between the drops to test the count: the next "Bench Press" becomes set 4, so "bench
    // press" neither counts as a set of it nor starts its numbering again.
    addLine("bench press", "1", "", "");   // another letter case is another exercise
    f->SSStrength_Drop(QString::number(bench));
    EXPECT_EQ(column(colSets), (QStringList{"1", "2", "3", "1", "4"}));
    EXPECT_EQ(cell(colGroup, 1), "Chest");
    EXPECT_EQ(cell(colTempo, 1), "3-1-2");
    // Without repetitions and weight the drop writes this text, with a leading blank. The double
    // click below still treats it as a goal to be built and replaces it with "8 x 135 lbs".
    EXPECT_EQ(cell(colGoal, 1), " 0 x 0 lbs");
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // A double click on an empty goal builds it from the line.
    SpreadGrid* g = f->SSStrength;
    g->setCellText(colReps, 1, "8");
    g->setCellText(colWeight, 1, "135");
    g->setActiveCell(colGoal, 1);
    f->SSStrength_DblClick(colGoal, 1);
    EXPECT_EQ(cell(colGoal, 1), "8 x 135 lbs");

    // A goal goes into the active row's set, from the header too.
    struct Case {
        const char* goal;
        const char* reps;
        const char* weight;
    };
    // Only a small "x" parts repetitions from weight. "8 X 135 lbs" therefore gives 8 repetitions
    // and no weight, and "10 reps" has no weight to give.
    for (const Case c : {Case{"10 reps", "10", ""}, Case{"8 x 135 lbs", "8", "135"}, Case{"8 X 135 lbs", "8", ""}}) {
        g->setCellText(colGoal, 2, c.goal);
        g->setCellText(colReps, 2, "");
        g->setCellText(colWeight, 2, "");
        g->setActiveCell(colGoal, 2);
        // Row 0 is the header: the goal is taken from the active row 2, not from the row clicked.
        f->SSStrength_DblClick(colGoal, 0);
        EXPECT_EQ(value(colReps, 2), c.reps) << c.goal;
        EXPECT_EQ(value(colWeight, 2), c.weight) << c.goal;
    }

    // A goal of the user fills the drop, with pre-fill its repetitions and weight.
    PrefillWorkout = true;
    addGoal("Fly", 12, 30);
    // With the side list empty, the drop has only the id in its text to find the exercise by.
    f->lstExercises->clear();
    f->SSStrength_Drop(QString::number(fly));
    const int last = g->maxRows();
    EXPECT_EQ(cell(colExercise, last), "Fly");
    EXPECT_EQ(cell(colGoal, last), "12 x 30 lbs");
    EXPECT_EQ(value(colReps, last), "12");

    // The Done header inverts every mark.
    g->setMaxRows(3);
    // Mixed marks show that each row is inverted by itself: 1, 0, 1 becomes 0, 1, 0.
    g->setCellText(colDone, 1, "1");
    g->setCellText(colDone, 2, "0");
    g->setCellText(colDone, 3, "1");
    f->SSStrength_DblClick(colDone, 0);
    EXPECT_EQ(column(colDone), (QStringList{"0", "1", "0"}));
}

// A double click on a logged set's Exercise cell, given with the mouse as a
// person gives it, opens the exercise's information, also once its row has
// been left (which makes the cell editable).
TEST_F(WorkoutWindowTest, ADoubleClickOnALoggedExerciseOpensItsInformation)
{
    const qint64 bench = addExercise("Bench Press", {{"Group", "Chest"}});
    const int key = addLogged("2026-01-10", {{"Name", "Push"}});
    addLoggedLine(key, 1, "Bench Press", {{"reps", 10}, {"weight", 100}});
    addLoggedLine(key, 2, "Bench Press", {{"reps", 8}, {"weight", 110}});
    QList<qint64> opened;
    // Stands in for the information window and collects the ids it is asked to open.
    SetExerciseInfoOpener([&](qint64 id) { opened << id; });
    open();
    f->ShowWorkout(QString::number(key));
    QTableView* view = f->SSStrength->view();
    // The view's model counts rows and columns from 0 and the grid from 1, hence the two
    // subtractions.
    const auto at = [&](int col, int row) { return view->visualRect(view->model()->index(row - 1, col - 1)).center(); };
    // Each event goes to the widget under the pointer: an open editor takes it.
    const auto send = [&](QEvent::Type type, const QPoint& pos) {
        // Once an editor is open it covers the cell, and a real click would reach the editor and
        // not the viewport. The point is therefore mapped into whichever widget lies under it.
        QWidget* target = view->viewport()->childAt(pos);
        if (!target) target = view->viewport();
        test::SendMouse(target, type, target->mapFrom(view->viewport(), pos));
    };
    const auto doubleClick = [&](int col, int row) {
        const QPoint pos = at(col, row);
        // The order Qt delivers for a double click: the second press arrives as
        // MouseButtonDblClick, between two releases.
        send(QEvent::MouseButtonPress, pos);
        send(QEvent::MouseButtonRelease, pos);
        send(QEvent::MouseButtonDblClick, pos);
        send(QEvent::MouseButtonRelease, pos);
        processEvents();
    };

    doubleClick(colExercise, 1);
    EXPECT_EQ(opened, QList<qint64>{bench});
    test::Click(view->viewport(), at(colReps, 2));   // row 1 is left
    processEvents();
    // The second attempt meets a cell that can be edited. It must open the information again, and
    // the text must come out unchanged.
    doubleClick(colExercise, 1);
    EXPECT_EQ(opened, (QList<qint64>{bench, bench}));
    EXPECT_EQ(cell(colExercise, 1), "Bench Press");
}

TEST_F(WorkoutWindowTest, SetCommandsWorkOnTheActiveRow)
{
    open();
    SpreadGrid* g = f->SSStrength;
    // Eleven ticked lines: ten squat sets of 5 x 100 and one press of 5 x 50, together 5250.
    for (int set = 1; set <= 10; ++set) addLine("Squat", QString::number(set), "5", "100", true);
    addLine("Press", "1", "5", "50", true);
    // Set 2 is active, yet the new set goes below the last squat and above Press. It copies
    // repetitions, weight and tick, so the total rises by 500 to 5750.
    g->setActiveCell(colExercise, 2);
    f->cmdInsertSet_Click();
    EXPECT_EQ(g->maxRows(), 12);
    EXPECT_EQ(cell(colExercise, 11), "Squat");
    EXPECT_EQ(value(colSets, 11), "11");   // below set 10, compared as numbers
    EXPECT_EQ(cell(colExercise, 12), "Press");
    EXPECT_EQ(f->lblTotal->text(), "5750.00");
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // Up then Down puts the grid back.
    const QStringList before = column(colSets);
    g->setActiveCell(colDone, 5);
    f->cmdUp_Click();
    // The active row moves along with the line. That is why Down, pressed next, acts on the same
    // line and restores the order.
    EXPECT_EQ(g->activeRow(), 4);
    f->cmdDown_Click();
    EXPECT_EQ(column(colSets), before);
    g->setActiveCell(colDone, 1);
    // Called by hand after the active cell is set from code. In the first row Up is off, in the
    // last row Down.
    f->StrengthCheckMoveButtons();
    EXPECT_FALSE(f->cmdUp->isEnabled());
    EXPECT_TRUE(f->cmdDown->isEnabled());
    g->setActiveCell(colDone, 12);
    f->StrengthCheckMoveButtons();
    EXPECT_TRUE(f->cmdUp->isEnabled());
    EXPECT_FALSE(f->cmdDown->isEnabled());

    // Delete Set on the only row leaves one empty row.
    g->setMaxRows(1);
    g->setActiveCell(colDone, 1);
    f->cmdRemoveSet_Click();
    EXPECT_EQ(g->maxRows(), 1);
    EXPECT_EQ(cell(colExercise, 1), "");
    EXPECT_EQ(f->lblTotal->text(), ".00");

    // The Delete key on the only row empties the grid and disables the commands.
    int key = vbKeyDelete;
    f->SSStrength_KeyDown(key);
    EXPECT_EQ(g->maxRows(), 0);
    for (QPushButton* b : {f->cmdInsertSet, f->cmdRemoveSet, f->cmdUp, f->cmdDown, f->cmdSave, f->cmdPrint, f->cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // New Workout leaves no row, so the set commands go off with the rows.
    addLine("Squat", "1", "5", "100");
    addLine("Squat", "2", "5", "100");
    // The click on a row turns the set commands on; without it the checks after New Workout could
    // pass on buttons that had never been enabled.
    f->SSStrength_Click(colSets, 2);
    ASSERT_TRUE(f->cmdInsertSet->isEnabled());
    f->cmdClear->click();
    for (QPushButton* b : {f->cmdInsertSet, f->cmdRemoveSet, f->cmdUp, f->cmdDown, f->cmd1RM})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(WorkoutWindowTest, DeleteRemovesTheLoggedWorkoutOrTheShownTemplate)
{
    const int key = addLogged("2026-01-10", {{"Name", "Push"}});
    addLoggedLine(key, 1, "Press");
    open();
    CurrentWorkoutKey = QString::number(key);
    f->ShowWorkout(CurrentWorkoutKey);
    // Answered with No, the workout must stay in the calendar; only the second press, answered
    // with Yes, removes the header and its line.
    responder().answerNext(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar"), 1);
    responder().answerNext(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 0);
    EXPECT_EQ(f->SSStrength->maxRows(), 0);
    EXPECT_EQ(CurrentWorkoutKey, "");

    // Of two templates of one name, the one shown is deleted.
    const qint64 first = addTemplate("Joe's Legs", "Strength Training");
    const qint64 second = addTemplate("Joe's Legs", "Strength Training");
    addTemplateLine(first, 1, "Squat");
    addTemplateLine(second, 1, "Lunge");
    f->ClearStrength();
    f->ShowTemplate(second);
    responder().answerNext(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(programValue("SELECT workout_id FROM workouts"), first);
    EXPECT_EQ(programValue("SELECT exercise FROM workout_exercises"), "Squat");
    // The question depends on what is shown: a logged workout is deleted from the calendar, a
    // template is asked about by the shorter text.
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Delete this Workout from your Calendar?",
                                                       "Delete this Workout from your Calendar?", "Delete this Workout?"}));
}

TEST_F(WorkoutWindowTest, FontSizeStepsAndIsStored)
{
    // The starting size is the one after which the steps begin again: from 12 the button goes to
    // 8, then to 9.
    Settings::setGridFontSize(12);
    open();
    // Reads the line from the settings file itself, because the leading blank of the stored number
    // could not be seen in a value already read as a number.
    const auto storedLine = [] {
        QFile ini(ProgramPath("qv.ini"));
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        for (const QByteArray& line : ini.readAll().split('\n'))
            if (line.startsWith("fontsize=")) return QString::fromLatin1(line.trimmed());
        return QString();
    };
    f->cmdFont_Click();
    EXPECT_EQ(f->windowFontSize, 8);
    EXPECT_EQ(storedLine(), "fontsize= 8");   // with the leading blank of a number without sign
    f->cmdFont_Click();
    EXPECT_EQ(storedLine(), "fontsize= 9");
    // Halves are rounded to the even number, so 9.5 and 10.5 both give 10. A text that is no
    // number reads as 0.
    for (const auto& [stored, read] : {std::pair{"9.5", 10}, std::pair{" 10.5", 10}, std::pair{"x", 0}}) {
        WriteSetting(Setting::GridFontSize, stored);
        EXPECT_EQ(Settings::gridFontSize(), read) << stored;
    }
}

TEST_F(WorkoutWindowTest, SaveChecksTheBoxesFirst)
{
    open();
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* message;
    };
    // "Enter Workout Name" and a name of blanks both count as no name. The other cases have a
    // name, so the time checks are reached: first the start, then the end.
    for (const Case c : {Case{"Enter Workout Name", "09:00", "10:00", "Please enter a workout name before saving."},
                         Case{"   ", "09:00", "10:00", "Please enter a workout name before saving."},
                         Case{"Push", "25:00", "10:00", "Please enter a valid Start Time."},
                         Case{"Push", "", "10:00", "Please enter a valid Start Time."},
                         Case{"Push", "09:00", "", "Please enter a valid End Time."}}) {
        f->txtWorkout->setText(c.name);
        f->txtStartTime->setText(c.start);
        f->txtEndTime->setText(c.end);
        responder().clearMessages();
        responder().answerNext(vbOK);
        f->cmdSave_Click();
        EXPECT_EQ(responder().lastMessage(), c.message);
    }
    // Stored as typed, "13:00 PM" would be no time for any reader.
    f->txtWorkout->setText("Push");
    setTimes("09:00", "AM", "13:00", "PM");
    responder().answerNext(vbOK);
    f->cmdSave_Click();
    EXPECT_EQ(responder().lastMessage(), InvalidTimeMessage("end"));
    // None of the refused saves wrote a template: the checks come before the first write.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts"), 0);
}

TEST_F(WorkoutWindowTest, NewWorkoutBecomesATemplateAndIsLoggedOnEveryChosenDay)
{
    open();
    f->txtWorkout->setText("Push Day");
    // A save accepts "00:00" without AM or PM, and the calendar rows below store it as it is. The
    // calorie calculation refuses the same start time.
    setTimes("00:00", "", "00:00", "");
    addLine("Press", "1", "10", "135", true);
    // A line without an exercise. It is left out of the template, which gets two lines from the
    // three rows.
    addLine("", "", "", "");
    addLine("Fly", "", "12", "");
    f->cboIntensity->addItem("3 Hard", 2500);
    f->cboIntensity->setCurrentIndex(0);

    // No: the template alone, and Save stays on.
    responder().answerNext(vbNo);
    responder().answerNext(vbOK);
    f->cmdSave_Click();
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Save this workout to your calendar?", "Workout Saved."}));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts WHERE workout_name = 'Push Day'"), 1);
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_exercises"), 2);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar"), 0);

    // Yes with three days: three rows, three sets of lines, the third's key kept.
    QString asked;
    // The chooser is given the workout's name and returns the days to log. It stands in for the
    // calendar window.
    SetDateChooser([&](const QString& name) {
        asked = name;
        return QStringList{"2026-01-20", "2026-01-22", "2026-01-24"};
    });
    responder().clearMessages();
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->cmdSave_Click();
    EXPECT_EQ(asked, "Push Day");
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Save this workout to your calendar?", "Workout saved to calendar."}));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts"), 1);   // the same template, overwritten
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar WHERE activity = 'Strength' AND starttime = '00:00' "
                        "AND intensity = '3 Hard'"), 3);
    // Three days with two lines each; the row without an exercise is not logged.
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 6);
    EXPECT_EQ(CurrentWorkoutKey, userValue("SELECT MAX(\"key\") FROM calendar WHERE \"Date\" = '2026-01-24'").toString());
    // The save fills the gaps of the Fly row and shows them in the grid: the empty set becomes 1
    // and the empty weight 0.
    EXPECT_EQ(value(colSets, 3), "1");
    EXPECT_EQ(value(colWeight, 3), "0");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor());

    // A later save changes that day's workout in place, on its own day.
    CurrentDate = "2026-02-01";
    f->txtWorkout->setText("Push Day 2");
    // No answer is planned: a workout that already has a key is saved in place, without the
    // calendar question or the chooser.
    f->cmdSave_Click();
    EXPECT_EQ(userValue("SELECT \"Date\" FROM calendar WHERE \"key\" = ?", {CurrentWorkoutKey}), "2026-01-24");
    EXPECT_EQ(userValue("SELECT Name FROM calendar WHERE \"key\" = ?", {CurrentWorkoutKey}), "Push Day 2");
    // Saving in place stores three lines, one for each grid row, whereas the first logging stored
    // two for each day.
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights WHERE \"key\" = ?", {CurrentWorkoutKey}), 3);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights WHERE \"Date\" = '2026-02-01'"), 0);

    // Deleted meanwhile: the save takes the new-workout path, no line is orphaned.
    Exec(UserDb(), "DELETE FROM calendar WHERE \"key\" = ?", {CurrentWorkoutKey});
    Exec(UserDb(), "DELETE FROM Daily_Weights WHERE \"key\" = ?", {CurrentWorkoutKey});
    SetDateChooser([](const QString&) { return QStringList(); });   // closed without a day
    responder().clearMessages();
    responder().answerNext(vbYes);
    f->txtComments->setText("Heavy");   // an edit turns Save on
    f->cmdSave_Click();
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Save this workout to your calendar?"}));
    // The stale key is dropped even though no day was chosen, so a later save cannot write lines
    // under a header that is gone.
    EXPECT_EQ(CurrentWorkoutKey, "");
    EXPECT_TRUE(f->cmdSave->isEnabled());   // logged nowhere: still to be saved
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights d WHERE NOT EXISTS "
                        "(SELECT 1 FROM calendar c WHERE c.\"key\" = d.\"key\")"), 0);
}

// A save onto several days lands whole: a failure on the third day leaves no
// day, keeps Save on, and the next press logs all three once.
TEST_F(WorkoutWindowTest, AFailedDayLeavesNoDayAndARetryLogsThemAll)
{
    // The trigger refuses the lines of the 22nd, the last day chosen. By then the first two days
    // have been written, so they can vanish only if all the days share one transaction.
    Exec(UserDb(), "CREATE TRIGGER fail_third BEFORE INSERT ON Daily_Weights WHEN NEW.\"Date\" = '2026-01-22' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    open();
    f->txtWorkout->setText("Push Day");
    setTimes("09:00", "AM", "10:00", "AM");
    addLine("Press", "1", "10", "135", true);
    QStringList asked;
    SetDateChooser([&](const QString& name) {
        asked << name;
        return QStringList{"2026-01-20", "2026-01-21", "2026-01-22"};
    });
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);   // the failure
    f->cmdSave_Click();
    EXPECT_EQ(responder().lastMessage(),
              "The workout could not be saved to the calendar: the values break a rule of the database.");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 0);
    EXPECT_TRUE(CurrentWorkoutKey.isEmpty());
    // The wait cursor has to be taken off on the failing path too.
    EXPECT_FALSE(QApplication::overrideCursor());

    // The cause gone, Save again asks for the days and logs each once.
    Exec(UserDb(), "DROP TRIGGER fail_third");
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);   // saved
    f->cmdSave_Click();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(responder().lastMessage(), "Workout saved to calendar.");
    // The base class is named because this fixture's own column(int) hides the base's function of
    // that name.
    EXPECT_EQ(WorkoutTest::column(UserDb(), "SELECT \"Date\" FROM calendar ORDER BY \"Date\""),
              (QVariantList{"2026-01-20", "2026-01-21", "2026-01-22"}));
    EXPECT_EQ(userCount("SELECT COUNT(*) FROM Daily_Weights"), 3);
    // Two presses of Save leave a single template, because the retry does not add a second one of
    // the same name.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workouts"), 1);
}

TEST_F(WorkoutWindowTest, CompletedEditRefreshesTheGoals)
{
    const int key = addLogged("2026-01-10", {{"Name", "Push"}, {"starttime", "09:00 AM"}, {"endtime", "10:00 AM"}});
    // A goal low enough for the set below to beat it, so an unchanged 1 can only mean that the
    // goals were not refreshed.
    addGoal("Press", 1, 1, 1);
    open();
    CurrentWorkoutKey = QString::number(key);
    responder().answerNext(vbOK);   // no lines yet
    f->ShowWorkout(CurrentWorkoutKey);
    addLine("Press", "1", "10", "100", true);
    f->chkComplete->setChecked(false);
    f->cmdSave_Click();
    EXPECT_EQ(userValue("SELECT RM FROM strength_goals").toDouble(), 1);   // not complete: goals stay
    f->chkComplete->setChecked(true);
    f->cmdSave_Click();
    // 10 x 100 comes to 133 as a one-rep maximum in the grid, but the goal stores 135.
    EXPECT_EQ(userValue("SELECT RM FROM strength_goals").toDouble(), 135);
    EXPECT_EQ(userValue("SELECT Complete FROM calendar").toInt(), 1);
}

TEST_F(WorkoutWindowTest, CaloriesFromTheTimesTheWeighInAndTheIntensity)
{
    open();
    // One OK for each of the three refusals, which come in the order of the checks: first no
    // intensity, then a start of "00:00", then an end of "25:00".
    responder().answerNext(vbOK, 3);
    f->cmdCalcCals_Click();
    // The entry's data is the intensity times a thousand: 2500 stands for the factor 2.5 used in
    // the results below.
    f->cboIntensity->addItem("5 Hard", 2500);
    f->cboIntensity->setCurrentIndex(0);
    setTimes("00:00", "", "10:30", "AM");
    f->cmdCalcCals_Click();
    setTimes("09:00", "AM", "25:00", "");
    f->cmdCalcCals_Click();
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Please select an intensity to calculate calories burned.",
                                                       "Please enter a valid Start Time.", "Please enter a valid End Time."}));
    setTimes("09:00", "AM", "10:30", "AM");
    f->txtCals->setText("keep");
    f->cmdCalcCals_Click();
    EXPECT_EQ(f->txtCals->text(), "keep");   // no weigh-in, no calories
    addWeighIn("2026-01-14", 181);
    f->cmdCalcCals_Click();
    // Weight x factor x hours: 181 x 2.5 x 1.5 = 678.75, rounded to 679.
    EXPECT_EQ(f->txtCals->text(), "679");
    // The end lies before the start on the clock, so it is taken as the next day and the workout
    // lasts one hour.
    setTimes("11:30", "PM", "12:30", "AM");
    f->cmdCalcCals_Click();
    EXPECT_EQ(f->txtCals->text(), "452");   // one hour over midnight: 452.5, a half to even

    // Without AM/PM, 12:30 to 01:30 reads as thirteen hours: asked first.
    setTimes("12:30", "", "01:30", "");
    responder().clearMessages();
    responder().answerNext(vbNo);
    f->cmdCalcCals_Click();
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"The workout lasts 13 hours from its start to its end time. Calculate the calories burned for "
                          "that time?"});
    EXPECT_EQ(f->txtCals->text(), "452");
    responder().answerNext(vbYes);
    f->cmdCalcCals_Click();
    EXPECT_EQ(f->txtCals->text(), "5882");

    // A time that passes the box check but does not read says so.
    setTimes("13:00", "PM", "02:00", "PM");
    responder().clearMessages();
    responder().answerNext(vbOK);
    f->cmdCalcCals_Click();
    EXPECT_EQ(responder().messageTexts(), QStringList{InvalidTimeMessage("start")});
    EXPECT_EQ(f->txtCals->text(), "5882");
}

TEST_F(WorkoutWindowTest, LoadButtonAndOneRepMax)
{
    addExercise("Curl", {{"Equipment", "Dumbbell"}});
    open();
    responder().answerNext(vbOK);
    f->cmdCalcLoad_Click();
    EXPECT_EQ(responder().lastMessage(), "Please enter some exercises.");
    for (int i = 0; i < 3; ++i) addLine("Curl", "1", "10", "20", true);
    f->SSStrength->setPosition(colReps, 2);
    f->cmdCalcLoad_Click();
    // Three sets of 10 x 20 are 600. The exercise is stored with a dumbbell, and its load counts
    // twice: 1200.
    EXPECT_EQ(f->lblTotal->text(), "1200");
    // Adding up the load walks through the grid, so the position set before the click has to be
    // restored.
    EXPECT_EQ(f->SSStrength->row(), 2);
    EXPECT_EQ(f->SSStrength->col(), colReps);

    // 1 Rep Max takes the active cell's number.
    f->SSStrength->setCellText(colWeight, 1, "100");
    f->SSStrength->setActiveCell(colWeight, 1);
    QStringList shown;
    responder().onModal("frmOneRepMax", [&](QDialog* d) {
        auto* w = static_cast<frmOneRepMax*>(d);
        // With the weight of 100 taken from the cell, 10 repetitions give 133 and a single one
        // gives the weight itself. 37 is the first count for which weight x 36 / (37 - reps) has
        // no result, and the label stays empty.
        for (const char* reps : {"10", "1", "37"}) {
            w->txtReps->setText(reps);
            shown << w->lblMax->text();
        }
    });
    f->cmd1RM_Click();
    EXPECT_EQ(shown, (QStringList{"133", "100", ""}));
    f->SSStrength->setCellText(colExercise, 1, "Curl");
    // The Exercise cell holds a name, not a number, so the window opens without a weight and shows
    // no maximum.
    f->SSStrength->setActiveCell(colExercise, 1);
    responder().onModal("frmOneRepMax", [&](QDialog* d) { EXPECT_EQ(static_cast<frmOneRepMax*>(d)->lblMax->text(), ""); });
    f->cmd1RM_Click();
}

class AddExerciseTest : public WorkoutWindowTest {
protected:
    // Opens the dialog for the exercise and lets `drive` work it.
    void add(qint64 id, const std::function<void(frmWorkoutAddExercise*)>& drive)
    {
        // Passes the exercise id the way the side list does. The handler is planned before
        // cmdAdd_Click opens the dialog, and open() must have run because the click goes through
        // f.
        DialogText = QString::number(id);
        responder().onModal("frmWorkoutAddExercise", [&](QDialog* d) { drive(static_cast<frmWorkoutAddExercise*>(d)); });
        f->cmdAdd_Click();
    }
    // Saves the grid as the workout "Push" of 15 January, 9 to 10 AM.
    void savePush()
    {
        f->txtWorkout->setText("Push");
        setTimes("09:00", "AM", "10:00", "AM");
        // One day is enough for a new workout. The two answers are for the calendar question and
        // the message that it was saved, so this helper is not meant for a workout that already
        // has a key.
        SetDateChooser([](const QString&) { return QStringList{"2026-01-15"}; });
        responder().answerNext(vbYes);
        responder().answerNext(vbOK);
        f->cmdSave_Click();
    }
};

// The dialog opens with the focus in Sets, its figure chosen: a figure typed
// takes its place.
TEST_F(AddExerciseTest, OpensWhereAPersonTypesTheSets)
{
    const qint64 curl = addExercise("Curl", {{"Group", "Biceps"}, {"lastsets", "2"}});
    open();
    // Set inside the handler and checked afterwards; a dialog that never opened would otherwise
    // let the test pass.
    bool typed = false;
    add(curl, [&](frmWorkoutAddExercise* d) {
        // Qt reports a focus widget only for the active window, so the dialog is made active
        // before the focus is checked.
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->txtSets);
        // The stored figure 2 is selected, so typing replaces it. If it were not, the box would
        // read "23" or "32".
        qv::test::TypeKeys(d, QStringLiteral("3"));
        EXPECT_EQ(d->txtSets->text(), "3");
        typed = true;
    });
    EXPECT_TRUE(typed);
}

TEST_F(AddExerciseTest, AddsOneRowPerSetWithTheChangesChosen)
{
    // The figures of the last time, which the dialog proposes again. The negative change of
    // repetitions is shown as "Remove" in the box beside it.
    const qint64 curl = addExercise("Curl", {{"Group", "Biceps"}, {"Tempo", "2-0-2"}, {"reptime", 3}, {"lastsets", "2"},
                                             {"lastreps", "0"}, {"lastaddreps", -2}});
    open();
    addLine("", "", "", "");   // an empty last row gives way
    f->cmdPrint->setEnabled(false);
    add(curl, [](frmWorkoutAddExercise* d) {
        EXPECT_EQ(d->findChild<QLabel*>("lblWeightEachSet")->text(), "lbs each set");
        EXPECT_EQ(d->lblExercise->text(), "Curl");
        EXPECT_EQ(d->txtSets->text(), "2");
        EXPECT_EQ(d->txtReps->text(), "10");   // a stored 0 proposes 10
        EXPECT_EQ(d->cboAdd->currentText(), "Remove");
        d->txtSets->setText("4");
        // Four repetitions fewer with each set: 10, 6, 2, and then 1, because the count does not
        // fall below 1.
        d->txtAddReps->setText("4");
        d->txtWeight->setText("0");
        d->cboAddWeight->setCurrentIndex(2);
        d->cmdAddStrengthExercise_Click();
    });
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdPrint->isEnabled()) << "the added workout can be printed";
    EXPECT_EQ(column(colExercise), (QStringList{"Curl", "Curl", "Curl", "Curl"}));
    EXPECT_EQ(column(colSets), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(colReps), (QStringList{"10", "6", "2", "1"}));
    // A weight of 0 is shown as an empty cell in each set, while the goal text is written with at
    // least 1.
    EXPECT_EQ(column(colWeight), (QStringList{"", "", "", ""}));
    EXPECT_EQ(cell(colGoal, 1), "10 x 1 lbs");   // the floor of 1 from the first set
    EXPECT_EQ(cell(colRepTime, 4), "3");
    EXPECT_EQ(f->SSStrength->colWidth(colRepTime), 0);
    // Adding stores the figures used as the next proposal: 4 sets, 10 repetitions and a weight of
    // 0.
    EXPECT_EQ(programValue("SELECT lastsets || '/' || lastreps || '/' || lastweight FROM strength_exercises WHERE exercise_id = ?",
                           {curl}),
              "4/10/0");

    f->SSStrength->setMaxRows(0);
    WeightUnit = "kg";   // a metric user's change of weight is in kilograms
    add(curl, [](frmWorkoutAddExercise* d) {
        EXPECT_EQ(d->findChild<QLabel*>("lblWeightEachSet")->text(), "kg each set");
        d->txtSets->setText("3");
        d->txtReps->setText("8");
        // The first entry leaves the repetitions alone, so every set has 8. The second entry of
        // the weight box adds, and the sets go 100, 105, 110.
        d->cboAdd->setCurrentIndex(0);
        d->txtWeight->setText("100");
        d->cboAddWeight->setCurrentIndex(1);
        d->txtAddWeight->setText("5");
        d->cmdAddStrengthExercise_Click();
    });
    EXPECT_EQ(column(colWeight), (QStringList{"100", "105", "110"}));
    EXPECT_EQ(column(colGoal), (QStringList{"8 x 100 kg", "8 x 105 kg", "8 x 110 kg"}));

    // A fractional count is refused by its box's name, never made whole sets;
    // an empty box adds nothing and stays open.
    f->SSStrength->setMaxRows(0);
    add(curl, [this](frmWorkoutAddExercise* d) {
        d->txtSets->setText("2.5");
        responder().answerNext(vbOK);
        d->cmdAddStrengthExercise_Click();
        EXPECT_EQ(responder().lastMessage(), "Please enter a whole number for Sets.");
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(f->SSStrength->maxRows(), 0);
    add(curl, [](frmWorkoutAddExercise* d) {
        // No answer is planned, because an empty box raises no message: the dialog simply stays
        // open and adds no row.
        d->txtSets->setText("");
        d->cmdAddStrengthExercise_Click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isUnloaded());
    });
    EXPECT_EQ(f->SSStrength->maxRows(), 0);
}

TEST_F(AddExerciseTest, ProposalsStepsAndPictures)
{
    // The third picture is the only one set, so it must appear at index 2 of the dialog's pictures
    // while index 0 stays empty.
    const qint64 press = addExercise("Press", {{"Image3", "press.png"}, {"lastsets", "5"}});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(ProgramPath("images"));
    ASSERT_TRUE(picture.save(QDir(ProgramPath("images")).filePath("press.png")));
    open();
    // The step of the weight arrows by the user's stored smallest weight: 2.5 is used as it is, a
    // null or a 0 gives 1, and a user without a row gets 5. In the last case minweight is never
    // stored, since row is false.
    const struct {
        QVariant minweight;
        bool row;
        double step;
    } steps[] = {{2.5, true, 2.5}, {QVariant(), true, 1}, {0, true, 1}, {5, false, 5}};
    for (const auto& s : steps) {
        Exec(UserDb(), "DELETE FROM User_Info");
        if (s.row) Exec(UserDb(), "INSERT INTO User_Info (User_ID, Name, minweight) VALUES (?, 'Pat', ?)", {user, s.minweight});
        add(press, [&](frmWorkoutAddExercise* d) {
            EXPECT_DOUBLE_EQ(d->UpDown3->increment(), s.step);
            EXPECT_TRUE(d->image1[0]->pixmap().isNull());
            EXPECT_FALSE(d->image1[2]->pixmap().isNull());
            // The large preview is empty until a picture is selected.
            EXPECT_TRUE(d->preview->pixmap().isNull());
            d->selectPicture(2);
            EXPECT_FALSE(d->preview->pixmap().isNull());
            d->close();
        });
    }
    EXPECT_EQ(f->SSStrength->maxRows(), 0);   // closed without Add

    UseIntensity = true;
    // With UseIntensity on, the dialog proposes one set of one repetition and ignores the 5 sets
    // stored with the exercise.
    add(press, [](frmWorkoutAddExercise* d) {
        EXPECT_EQ(d->txtSets->text(), "1");
        EXPECT_EQ(d->txtReps->text(), "1");
        d->close();
    });
}

} // namespace

namespace {

TEST_F(AddExerciseTest, TabGoesFromBoxToBoxAndTheArrowKeysStepTheBoxes)
{
    const qint64 curl = addExercise("Curl", {{"lastsets", "2"}});
    open();
    add(curl, [](frmWorkoutAddExercise* d) {
        QApplication::setActiveWindow(d);
        d->txtSets->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d->txtSets);
        qv::test::PressKey(d, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->txtReps) << "the arrows beside the box take no Tab stop";
        // Tabs on through the dialog and checks each stop. The arrows are children of an
        // UpDownControl, so a focused widget with such a parent would mean that an arrow takes
        // part in the Tab order.
        for (int i = 0; i < 30; ++i) {
            QWidget* stop = QApplication::focusWidget();
            EXPECT_FALSE(stop && qobject_cast<qv::UpDownControl*>(stop->parentWidget()))
                << "Tab stops on an arrow of " << stop->parentWidget()->objectName().toStdString();
            qv::test::PressKey(d, Qt::Key_Tab);
        }
        // Up and Down in a box step it as its arrows do, by the box's step.
        d->txtSets->setFocus();
        d->txtSets->setText("2");
        qv::test::PressKey(d, Qt::Key_Up);
        EXPECT_EQ(d->txtSets->text(), "3");
        qv::test::PressKey(d, Qt::Key_Down);
        qv::test::PressKey(d, Qt::Key_Down);
        EXPECT_EQ(d->txtSets->text(), "1");
        // The keys must use the step set on the arrows beside the box: with 5, one Up takes 95 to
        // 100.
        d->UpDown3->setIncrement(5);
        d->txtWeight->setFocus();
        d->txtWeight->setText("95");
        qv::test::PressKey(d, Qt::Key_Up);
        EXPECT_EQ(d->txtWeight->text(), "100");
        d->close();
    });
}

TEST_F(WorkoutWindowTest, HeartRateOpensTheShownWorkoutsData)
{
    QList<HeartRateEntry> opened;
    SetHeartRateOpener([&](const HeartRateEntry& e) { opened.append(e); });
    const int key = addLogged("2026-01-10", {{"Name", "Push"}});
    addLoggedLine(key, 1, "Press");
    open();
    // With no logged workout shown there is no key to open data for, so the button starts
    // disabled.
    EXPECT_FALSE(f->cmdHRM->isEnabled());
    CurrentWorkoutKey = QString::number(key);
    f->ShowWorkout(CurrentWorkoutKey);
    ASSERT_TRUE(f->cmdHRM->isEnabled());
    f->cmdHRM->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].user, user);
    EXPECT_EQ(opened[0].key, key);
    // A run or an appointment picked in the calendar afterwards leaves the
    // heart-rate data to the workout shown.
    const int run = addLogged("2026-01-11", {{"Name", "Running"}}, 0, "Exercise");
    const int dentist = addLogged("2026-01-11", {{"Name", "Dentist"}}, 0, "Appointment");
    for (const int picked : {run, dentist}) {
        // The selection in the calendar changes while the window keeps its workout. The button
        // must go by the workout shown, so both clicks still pass the first key.
        SelectedCalendarKey = QString::number(picked);
        f->cmdHRM->click();
    }
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[1].key, key);
    EXPECT_EQ(opened[2].key, key);
    f->cmdClear->click();   // New Workout
    EXPECT_FALSE(f->cmdHRM->isEnabled());
    // The workout is shown again because New Workout had emptied the window; deleting it must then
    // turn the button off as well.
    f->ShowWorkout(CurrentWorkoutKey = QString::number(key));
    responder().answerNext(vbYes);
    f->cmdDelete_Click();
    EXPECT_FALSE(f->cmdHRM->isEnabled());

    // A new workout's first save to the calendar turns it on for that workout.
    f->cmdClear->click();
    f->txtWorkout->setText("Legs");
    addLine("Squat", "1", "5", "100", true);
    SetDateChooser([](const QString&) { return QStringList{"2026-01-12"}; });
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->cmdSave_Click();
    // The key is given by the database during the save, so it is read back by name to compare with
    // what the button opens.
    const int saved = userValue("SELECT \"key\" FROM calendar WHERE Name = 'Legs'").toInt();
    ASSERT_GT(saved, 0);
    ASSERT_TRUE(f->cmdHRM->isEnabled());
    f->cmdHRM->click();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[3].key, saved);

    // Without the heart-rate window the button stays off.
    SetHeartRateOpener(nullptr);
    const int other = addLogged("2026-01-11", {{"Name", "Pull"}});
    addLoggedLine(other, 1, "Row");
    f->ShowWorkout(CurrentWorkoutKey = QString::number(other));
    // The opener is looked at when a workout is shown: with none set, a valid logged workout
    // leaves the button off.
    EXPECT_FALSE(f->cmdHRM->isEnabled());
}

// On a comma-decimal desktop, a set's weight typed or pasted with a comma is
// that number in the dialog's boxes and in the grid's number cells; a paste
// that is no number is kept as pasted and refused by the box's name, and
// nothing is added; blanks and a line feed around a number are no part of it.
TEST_F(AddExerciseTest, NumbersTypedOrPastedWithACommaAreReadWhole)
{
    // Outside the child run, the test only starts itself again under the German locale and passes
    // on the result. Everything below runs in the child, where the comma is the decimal sign.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    using test::EnterCell;
    using test::PasteInto;
    using test::TypeInto;
    const qint64 press = addExercise("Press");
    WeightUnit = "kg";
    open();
    add(press, [this](frmWorkoutAddExercise* d) {
        d->txtSets->setText("1");
        TypeInto(d->txtReps, "8");
        responder().allowUnplanned();   // the refusals below are checked by their texts
        // A number with a unit, one far too large and a time of day. Each must stay in the box as
        // pasted, so that the person sees what was refused, and none may add a row.
        for (const char* refused : {"12kg", "1e308", "1:30"}) {
            PasteInto(d->txtWeight, refused);
            EXPECT_EQ(d->txtWeight->text(), refused);
            responder().clearMessages();
            d->cmdAddStrengthExercise_Click();
            EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter a number for Weight."}) << refused;
            EXPECT_EQ(f->SSStrength->maxRows(), 0) << refused;
        }
        TypeInto(d->txtWeight, "62,5");
        d->cmdAddStrengthExercise_Click();
    });
    ASSERT_EQ(f->SSStrength->maxRows(), 1);
    EXPECT_EQ(value(colWeight, 1), "62.5");
    EXPECT_EQ(cell(colGoal, 1), "8 x 62.5 kg");

    SpreadGrid* g = f->SSStrength;
    EnterCell(g, colReps, 1, "12\n", true);
    EnterCell(g, colWeight, 1, "0,5", false);
    // The grid handles refused texts differently from the dialog: the cell keeps its last good
    // value, 0.5.
    for (const char* refused : {"12kg", "1e308"}) EnterCell(g, colWeight, 1, refused, true);
    EXPECT_EQ(value(colReps, 1), "12");
    EXPECT_EQ(value(colWeight, 1), "0.5");

    savePush();
    // The database must hold the numbers themselves, 12 and 0.5, and not a text with a line feed
    // or a comma.
    EXPECT_EQ(userValue("SELECT reps FROM Daily_Weights").toDouble(), 12);
    EXPECT_EQ(userValue("SELECT weight FROM Daily_Weights").toDouble(), 0.5);
}

// On a German desktop "1.000" is a thousand kilograms in the dialog and in
// the grid; a count takes no fraction: Sets "2,5" and a Rest of "1,5" are
// refused by their names, never made 2 sets or a rest of 15.
TEST_F(AddExerciseTest, ThousandsAreReadWholeAndACountTakesNoFraction)
{
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    using test::EnterCell;
    using test::TypeInto;
    const qint64 press = addExercise("Press");
    WeightUnit = "kg";
    open();
    add(press, [this](frmWorkoutAddExercise* d) {
        // If the comma were dropped while typing, "2,5" would turn into 25 sets. It has to stay in
        // the box, so that the whole-number check can refuse it.
        TypeInto(d->txtSets, "2,5");
        EXPECT_EQ(d->txtSets->text(), "2,5") << "the comma is kept: the digits never join";
        TypeInto(d->txtReps, "8");
        // The dot groups thousands here. Read as a decimal point it would give 1 kg; both sets
        // must show 1000.
        TypeInto(d->txtWeight, "1.000");
        responder().answerNext(vbOK);
        d->cmdAddStrengthExercise_Click();
        EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter a whole number for Sets."});
        EXPECT_EQ(f->SSStrength->maxRows(), 0);
        TypeInto(d->txtSets, "2");
        d->cmdAddStrengthExercise_Click();
    });
    ASSERT_EQ(f->SSStrength->maxRows(), 2);
    EXPECT_EQ(column(colWeight), (QStringList{"1000", "1000"}));

    SpreadGrid* g = f->SSStrength;
    // The message names the column by its header, so the expected text is built from the caption
    // the grid shows.
    const QString rest = g->cellText(colRest, 0).simplified();
    ASSERT_FALSE(rest.isEmpty());
    // A good value goes in first, so the refused "1,5" can be seen to leave 90 untouched.
    EnterCell(g, colRest, 1, "90", false);
    responder().clearMessages();
    responder().answerNext(vbOK);
    EnterCell(g, colRest, 1, "1,5", false);
    EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter a whole number for " + rest + "."});
    EXPECT_EQ(value(colRest, 1), "90");
    // Both signs in one number: the dot groups the thousands and the comma starts the fraction,
    // which gives 1000.5.
    EnterCell(g, colWeight, 2, "1.000,5", false);
    EXPECT_EQ(value(colWeight, 2), "1000.5");

    savePush();
    // The two rows are told apart by their set number: the rest was typed into set 1 and the
    // weight into set 2.
    EXPECT_EQ(userValue("SELECT rest FROM Daily_Weights WHERE sets = 1").toDouble(), 90);
    EXPECT_EQ(userValue("SELECT weight FROM Daily_Weights WHERE sets = 2").toDouble(), 1000.5);
}

} // namespace
