// Strength workouts of a plan: placing a template's copies and saving a
// placed workout without a window, and the dialog opened from the editor as
// a person does (its line tools, its refusals, its two modes).
#include "PlanFixture.h"

#include "plans/PlanState.h"
#include "plans/PlanWorkoutRows.h"
#include "plans/frmTPStrength.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/SpreadGrid.h"
#include "support/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using D = frmTPStrength;

// Works with three linked tables: a placed copy is one tp_workouts row, its lines in
// tp_workout_exercises, and one training_plan_detail row whose Type holds the copy's id. Tests
// either call the placing and saving functions with hand-made values, or use place() to open the
// dialog from the editor, and then compare the counts of all three.
class StrengthPlanTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        plan = addPlan("Spring");
        // The category must exist before the editor loads, as place() picks "Power" from its list.
        Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES ('Power')");
        legs = addTemplate("Legs", 3);
    }
    // A library template of `lines` lines (Squat 1..n).
    qint64 addTemplate(const QString& name, int lines)
    {
        // The padding around name, description and rest is there to be trimmed: the dialog is
        // expected to show "Legs", "Heavy day" and "60". Lines go in last first, so their order
        // must come from WORDER.
        const qint64 id = InsertRow(ProgramDb(), "workouts",
                                    {{"workout_name", name + " "}, {"Workout_Desc", " Heavy day "}, {"category", "Power"}});
        for (int i = lines; i >= 1; --i)
            InsertRow(ProgramDb(), "workout_exercises",
                      {{"workout_id", id}, {"WORDER", i}, {"exercise", QStringLiteral("Squat %1").arg(i)},
                       {"Group", "Legs"}, {"Sets", 3}, {"reps", 8 + i}, {"weight", 100 + i}, {"rest", " 60 "},
                       {"goal", "Strong"}, {"Comments", "Deep"}, {"Tempo", "2-0-2"}});
        return id;
    }
    // Days are given from 1 and stored from index 0. The description ends in a blank on purpose of
    // comparison: the plan row keeps "Heavy " while the placed workout stores "Heavy".
    static PlacedStrength placing(const QString& name, int from, int to, std::initializer_list<int> days, int lines)
    {
        PlacedStrength p;
        p.name = name;
        p.description = "Heavy ";
        p.fromWeek = from;
        p.toWeek = to;
        for (const int d : days) p.days[std::size_t(d - 1)] = true;
        p.startTime = QStringLiteral("06:00 AM");
        // A null of string type, which is stored as NULL and not as an empty text.
        p.endTime = QVariant(QMetaType(QMetaType::QString));
        for (int i = 1; i <= lines; ++i) p.lines.append({"Legs", QStringLiteral("Squat %1").arg(i), 3, 8, 100, "", "", "", ""});
        return p;
    }
    int placedCount() { return count(ProgramDb(), "SELECT COUNT(*) FROM tp_workouts"); }
    // Cardio rows have an empty Type and drop out here. A null Type drops out too, since comparing
    // null with '' is not true in SQL.
    int strengthRows() { return count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail WHERE trim(\"Type\") <> ''"); }
    int allLines() { return count(ProgramDb(), "SELECT COUNT(*) FROM tp_workout_exercises"); }

    frmTrainingPlans* editor()
    {
        frmTrainingPlans* f = DefaultInstance<frmTrainingPlans>();
        f->ensureLoaded();
        return f;
    }
    // Picks the template in the editor's workout list and presses Add;
    // `drive` works the dialog.
    void place(const QString& name, const std::function<void(D*)>& drive)
    {
        frmTrainingPlans* f = editor();
        // Switches the editor from exercises to workouts. It has to come before the category and
        // the name are picked, because those lists depend on it.
        f->cmdActivity[1]->click();
        SelectListItem(f->cboCategory, "Power");
        SelectListItem(f->lstExercises, name);
        ASSERT_TRUE(f->cmdAdd->isEnabled());
        responder().onModal("frmTPStrength", [&](QDialog* d) { drive(static_cast<D*>(d)); });
        f->cmdAdd->click();
    }
    // Column first, then row; row 0 is the heading.
    static QString cell(D* d, int col, int row) { return d->SSStrength->cellText(col, row); }
    // Moves the active cell and then raises the click signal by hand, as the line buttons are
    // updated in answer to a click.
    static void clickRow(D* d, int row)
    {
        d->SSStrength->setActiveCell(D::colExercise, row);
        emit d->SSStrength->clicked(D::colExercise, row);
    }

    qint64 plan = 0;
    qint64 legs = 0;
};

TEST_F(StrengthPlanTest, PlacingCopiesTheWorkoutOnEachDayAndReplacesACopyOfTheSameName)
{
    const qint64 other = addPlan("Other");
    // Weeks 3 to 5 on days 1 and 4 give 3 × 2 = 6 copies, which is the number returned.
    EXPECT_EQ(PlaceStrengthWorkout(plan, placing("Legs", 3, 5, {1, 4}, 3)), 6);
    // The same name on week 4, day 1, but in another plan. It must survive the replacement below,
    // which goes by plan, week, day and name.
    EXPECT_EQ(PlaceStrengthWorkout(other, placing("Legs", 4, 4, {1}, 3)), 1);
    EXPECT_EQ(PlaceStrengthWorkout(plan, placing("Legs", 6, 6, {1}, 3)), 1);
    EXPECT_EQ(placedCount(), 8);
    // Remembers the id of the copy about to be replaced, so that its workout, its lines and its
    // plan row can each be looked for afterwards.
    const qint64 old = Scalar(ProgramDb(), "SELECT workout_id FROM tp_workouts WHERE Training_Plan_ID = ? AND week = 4 "
                                           "AND \"day\" = 1", {plan}).toLongLong();

    // Again on week 4 day 1 of the first plan: that copy alone goes, with its
    // lines and its row.
    EXPECT_EQ(PlaceStrengthWorkout(plan, placing("legs", 4, 4, {1}, 3)), 1);
    // One copy went and one came, so there are still eight, with 8 × 3 = 24 lines. The new name is
    // "legs" in small letters, so names match regardless of case.
    EXPECT_EQ(placedCount(), 8);
    EXPECT_EQ(strengthRows(), 8);
    EXPECT_EQ(allLines(), 24);
    EXPECT_EQ(workoutCount(old), 0);
    EXPECT_EQ(lineCount(old), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail WHERE \"Type\" = ?", {QString::number(old)}), 0);
    // Every strength row names a workout that is there, with lines 1..3.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM training_plan_detail d LEFT JOIN tp_workouts w "
                                 "ON w.workout_id = CAST(d.\"Type\" AS INTEGER) WHERE w.workout_id IS NULL"),
              0);
    // Exactly 1, 2, 3: lines left from the old copy would show up here as doubles.
    EXPECT_EQ(column(ProgramDb(), "SELECT WORDER FROM tp_workout_exercises e JOIN tp_workouts w USING (workout_id) "
                                  "WHERE w.Training_Plan_ID = ? AND w.week = 4 AND w.\"day\" = 1 ORDER BY WORDER",
                     {plan}),
              (QVariantList{1, 2, 3}));
    // The strength row as placed.
    QSqlQuery q = Exec(ProgramDb(), "SELECT Name, Comments, starttime, endtime, duration, distance, distanceunit, pace, "
                                    "SpeedUnit, Equipment, Icon, intensity, WORDER FROM training_plan_detail "
                                    "WHERE Plan_ID = ? AND week = 3 AND \"day\" = 4", {plan});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Legs");
    EXPECT_EQ(q.value(1).toString(), "Heavy ");
    EXPECT_EQ(q.value(2).toString(), "06:00 AM");
    EXPECT_TRUE(q.value(3).isNull());
    // A strength row fills the cardio columns with neutral values: "00:00", 0 and empty text for
    // the units, but null for intensity and WORDER.
    EXPECT_EQ(q.value(4).toString(), "00:00");
    EXPECT_EQ(q.value(5).toDouble(), 0);
    EXPECT_FALSE(q.value(6).isNull());
    EXPECT_EQ(q.value(6).toString(), "");
    EXPECT_EQ(q.value(8).toString(), "");
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Workout_Desc || '|' || WType FROM tp_workouts LIMIT 1").toString(), "Heavy|strength");
}

TEST_F(StrengthPlanTest, APlacingThatFailsLeavesNoRow)
{
    // The copy that must still be there at the end. The failing call covers the same week and day,
    // so it would replace this one.
    PlaceStrengthWorkout(plan, placing("O'Brien's", 1, 1, {2}, 2));
    // Two weeks of two lines make four line inserts, so the failure strikes in the second week.
    // The removal of the old copy has to be undone together with the new rows.
    failInsert("tp_workout_exercises", 3);
    EXPECT_THROW(PlaceStrengthWorkout(plan, placing("O'Brien's", 1, 2, {2}, 2)), Failure);
    EXPECT_EQ(placedCount(), 1);
    EXPECT_EQ(strengthRows(), 1);
    EXPECT_EQ(allLines(), 2);
    // The apostrophes also have to survive being matched and stored.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT workout_name FROM tp_workouts").toString(), "O'Brien's");
}

TEST_F(StrengthPlanTest, SavingAPlacedWorkoutReplacesItsLines)
{
    const qint64 id = addStrength(plan, 1, 1, "Legs", 3);
    // Two lines take the place of three and are numbered afresh from 1. The 60-character goal is
    // cut to 50, and blanks around rest, comments and description are trimmed.
    EXPECT_TRUE(SavePlacedWorkout(id, " New ", {{"G", "A", 1, 2, 3, " 30 ", QString(60, 'g'), " c ", "t"}, {"G", "B", 0, 0, 0, "", "", "", ""}}));
    EXPECT_EQ(column(ProgramDb(), "SELECT exercise || WORDER FROM tp_workout_exercises WHERE workout_id = ? ORDER BY WORDER",
                     {id}),
              (QVariantList{"A1", "B2"}));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT goal FROM tp_workout_exercises WHERE exercise = 'A'").toString(), QString(50, 'g'));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT rest || Comments FROM tp_workout_exercises WHERE exercise = 'A'").toString(), "30c");
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Workout_Desc FROM tp_workouts WHERE workout_id = ?", {id}).toString(), "New");
    // An id with no placed workout returns false, and no lines are written that would belong to
    // nothing.
    EXPECT_FALSE(SavePlacedWorkout(id + 100, "x", {{"G", "A", 0, 0, 0, "", "", "", ""}}));
    EXPECT_EQ(lineCount(id + 100), 0);
}

TEST_F(StrengthPlanTest, TheGoalListKeepsStretchesOutOfAllAndListsEachGroupsOwn)
{
    // "Aaa" sorts ahead of the seeded groups, so it is expected as the first name and holds just
    // the two exercises added here.
    Exec(ProgramDb(), "INSERT INTO \"groups\" (category, \"Group\") VALUES ('Power', 'Aaa')");
    const qint64 curl = InsertRow(ProgramDb(), "strength_exercises", {{"exercise", "Curl"}, {"Group", "Aaa"}, {"Type", "Free"}});
    InsertRow(ProgramDb(), "strength_exercises", {{"exercise", "Reach"}, {"Group", "Aaa"}, {"Type", "Stretch"}});
    InsertRow(UserDb(), "strength_goals", {{"user_id", user}, {"exercise_id", curl}, {"exercise", "Curl"}, {"reps", 10},
                                           {"weight", 50}, {"RM", 66.5}});
    EXPECT_EQ(MuscleGroupNames().first(), "Aaa");
    QStringList all;
    for (const GoalListEntry& e : GoalListOf(user, std::nullopt)) all << e.exercise;
    EXPECT_TRUE(all.contains("Curl"));
    EXPECT_FALSE(all.contains("Reach"));
    // The null test is needed because a null Type compared with 'Stretch' is not true in SQL, and
    // such exercises do belong in the list.
    EXPECT_EQ(all.size(), count(ProgramDb(), "SELECT COUNT(*) FROM strength_exercises WHERE \"Type\" IS NULL OR \"Type\" <> 'Stretch'"));
    const QList<GoalListEntry> own = GoalListOf(user, QStringLiteral("Aaa"));
    // Asked for by its group, the stretch is listed too, so there are two entries where "All"
    // would show one of them.
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0].exercise, "Curl");
    EXPECT_EQ(own[0].oneRepMax, 66.5);
    EXPECT_EQ(own[1].reps, 0);   // no goal row
    // The exercise is found whatever its case, and one without a goal row gives 0.
    EXPECT_EQ(OneRepMaxOf(user, "curl"), 66.5);
    EXPECT_EQ(OneRepMaxOf(user, "Reach"), 0);
}

TEST_F(StrengthPlanTest, TheDialogPlacesTheTemplateIntoTheTickedDaysOfTheWeeks)
{
    // A goal for the second line's exercise alone: row 2 shows 140 and the others 0.
    const qint64 squat = InsertRow(ProgramDb(), "strength_exercises", {{"exercise", "Squat 2"}, {"Group", "Legs"}});
    InsertRow(UserDb(), "strength_goals", {{"user_id", user}, {"exercise_id", squat}, {"exercise", "Squat 2"}, {"RM", 140}});
    place("Legs", [&](D* d) {
        EXPECT_EQ(d->windowTitle(), "Add Workout to Training Plan");
        EXPECT_EQ(d->txtWorkoutName->text(), "Legs");
        EXPECT_EQ(d->txtComments->toPlainText(), "Heavy day");
        ASSERT_EQ(d->SSStrength->maxRows(), 3);
        EXPECT_EQ(cell(d, D::colExercise, 1), "Squat 1");
        EXPECT_EQ(cell(d, D::colRest, 1), "60");
        EXPECT_EQ(cell(d, D::colOneRepMax, 2), "140");
        EXPECT_EQ(cell(d, D::colOneRepMax, 1), "0");
        EXPECT_EQ(cell(d, D::colWeight, 0), "Weight lbs");
        EXPECT_FALSE(d->cmdStrengthSave->isVisible());
        EXPECT_TRUE(d->cmdStrengthPrint->isEnabled()) << "the load enables Print";
        EXPECT_EQ(d->cboMuscleGroup->currentText(), "All");
        EXPECT_GT(d->lstStrengthExercises->topLevelItemCount(), 0);
        EXPECT_EQ(d->lstStrengthExercises->currentItem(), d->lstStrengthExercises->topLevelItem(0));
        // Indexes 2 and 4 are weeks 3 and 5. With two days ticked this makes 3 × 2 = 6 copies and
        // 18 lines.
        d->txtweek->setCurrentIndex(2);
        d->txtWeekEnd->setCurrentIndex(4);
        d->chkDay[0]->setChecked(true);
        d->chkDay[3]->setChecked(true);
        d->txtStartTime->setText("0730");
        d->cboAM->setCurrentIndex(d->cboAM->findText("PM"));
        // An emptied weight is stored as 0.
        d->SSStrength->setCellText(D::colWeight, 3, "");
        // 49 + 11 = 60 characters, cut to 50, so a single "y" is left.
        d->SSStrength->setCellText(D::colGoal, 3, QString(49, 'x') + "yyyyyyyyyyy");
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Workout Saved to Training Plan.");
    });
    EXPECT_FALSE(IsLoaded<D>());
    EXPECT_TRUE(PlanWorkoutLoaded);
    EXPECT_EQ(placedCount(), 6);
    EXPECT_EQ(strengthRows(), 6);
    EXPECT_EQ(allLines(), 18);
    EXPECT_EQ(column(ProgramDb(), "SELECT DISTINCT starttime FROM training_plan_detail"), (QVariantList{"07:30 PM"}));
    // The end time was not touched, and the dialog's starting value of 12:00 AM is stored. Compare
    // the cardio dialog, where a cleared box gives null.
    EXPECT_EQ(column(ProgramDb(), "SELECT DISTINCT endtime FROM training_plan_detail"), (QVariantList{"12:00 AM"}));
    EXPECT_EQ(column(ProgramDb(), "SELECT DISTINCT weight FROM tp_workout_exercises WHERE WORDER = 3"), (QVariantList{0.0}));
    EXPECT_EQ(column(ProgramDb(), "SELECT DISTINCT goal FROM tp_workout_exercises WHERE WORDER = 3"),
              (QVariantList{QString(49, 'x') + "y"}));
    // The editor shows the placed rows at once.
    EXPECT_EQ(editor()->SSCardio->maxRows(), 6);
}

TEST_F(StrengthPlanTest, TheDialogRefusesInOrderAndWritesNothing)
{
    Exec(ProgramDb(), "INSERT INTO workouts (workout_name, category) VALUES ('Empty', 'Power')");
    place("Empty", [&](D* d) {
        d->chkDay[0]->setChecked(true);
        // Both the name and the lines are missing at this point, and the name is reported first.
        // Blanks alone do not count as a name.
        d->txtWorkoutName->setText("  ");
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Please enter a workout name before saving.");
        d->txtWorkoutName->setText("Empty");
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Please add some exercises to your workout.");
        EXPECT_TRUE(IsLoaded<D>());
    });
    place("Legs", [&](D* d) {
        d->chkDay[0]->setChecked(true);
        // The workout now has a name and lines, so the check that is reached is the one on the
        // times.
        d->txtEndTime->setText("2775");
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_TRUE(responder().lastMessage().contains("end")) << responder().lastMessage().toStdString();
        EXPECT_TRUE(IsLoaded<D>());
    });
    EXPECT_EQ(placedCount(), 0);
    // With no plan shown the placing is refused.
    editor()->SelectPlan(-1);
    // place() uses the editor that is already loaded, so the empty plan choice made above still
    // holds when Add is pressed.
    place("Legs", [&](D* d) {
        d->chkDay[0]->setChecked(true);
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Please select a Plan to add an Exercise.");
    });
    EXPECT_EQ(placedCount(), 0);
}

TEST_F(StrengthPlanTest, NoDayTickedWritesNothingButSaysSavedAndCloses)
{
    // With no days there are no copies to make, and the dialog still ends as after any other add.
    // The cardio dialog closes without a message in the same case.
    place("Legs", [&](D* d) {
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Workout Saved to Training Plan.");
    });
    EXPECT_FALSE(IsLoaded<D>());
    EXPECT_EQ(placedCount(), 0);
    EXPECT_EQ(rowsOf(plan), 0);
}

TEST_F(StrengthPlanTest, AnEmptyOrUnknownIdOpensAnEmptyDialog)
{
    WeightUnit = "kg";
    // No id, a number that matches no template, and text that is no number: all three load as an
    // empty workout.
    for (const QString& id : {QString(), QStringLiteral("99999"), QStringLiteral("abc")}) {
        // Set before loading, because the dialog takes its id from DialogText while it loads.
        DialogText = id;
        PlanWorkoutLoaded = false;
        D* d = DefaultInstance<D>();
        d->ensureLoaded();
        EXPECT_EQ(d->txtWorkoutName->text(), "");
        EXPECT_EQ(d->txtComments->toPlainText(), "");
        EXPECT_EQ(d->SSStrength->maxRows(), 0);
        EXPECT_EQ(d->SSStrength->cellText(D::colWeight, 0), "Weight kg");
        // Add stays enabled, unlike in the cardio dialog; an empty workout is refused when the
        // button is pressed.
        EXPECT_TRUE(d->cmdAdd->isEnabled());
        // Without this the next pass would get the same loaded instance, and the new id would not
        // be read.
        d->unloadForm();
    }
}

TEST_F(StrengthPlanTest, TheLineToolsCopyRemoveAndMoveLines)
{
    legs = addTemplate("Four", 4);
    place("Four", [&](D* d) {
        SpreadGrid* g = d->SSStrength;
        // All four tools need a row to work on and stay disabled until one is clicked.
        for (QPushButton* b : {d->cmdInsertSet, d->cmdRemoveSet, d->cmdUp, d->cmdDown}) EXPECT_FALSE(b->isEnabled());
        clickRow(d, 2);
        d->cmdInsertSet->click();
        ASSERT_EQ(g->maxRows(), 5);
        // The copy takes over every column from the group to the one-rep maximum. It lands in row
        // 3, where the green text marks it.
        for (int col = D::colGroup; col <= D::colOneRepMax; ++col) EXPECT_EQ(cell(d, col, 2), cell(d, col, 3)) << col;
        // setPosition chooses the cell that the colour and type getters report on; it is needed
        // before each such check.
        g->setPosition(D::colGoal, 3);
        EXPECT_EQ(g->foreColor(), QColor(0x00, 0x80, 0x00));
        EXPECT_TRUE(d->cmdStrengthSave->isEnabled());
        // No row is clicked in between: the count goes back to four because the tool acts on the
        // row the insert left active.
        d->cmdRemoveSet->click();   // the copy goes again
        ASSERT_EQ(g->maxRows(), 4);

        clickRow(d, 1);
        EXPECT_FALSE(d->cmdUp->isEnabled());
        // Clicking a disabled button does nothing in Qt, so the line has to stay where it is.
        d->cmdUp->click();
        EXPECT_EQ(cell(d, D::colExercise, 1), "Squat 1");
        clickRow(d, 4);
        EXPECT_FALSE(d->cmdDown->isEnabled());
        d->cmdDown->click();
        EXPECT_EQ(cell(d, D::colExercise, 4), "Squat 4");

        clickRow(d, 2);
        d->cmdDown->click();
        EXPECT_EQ(cell(d, D::colExercise, 2), "Squat 3");
        EXPECT_EQ(cell(d, D::colExercise, 3), "Squat 2");
        // The active row follows the moved line, which is why the later Up, pressed without
        // another click, brings Squat 2 back to row 2.
        EXPECT_EQ(g->activeRow(), 3);
        EXPECT_EQ(g->activeCol(), D::colTick);
        // Moving a line must leave the column formats in place: a shaded, read-only maximum and a
        // tick box in the first checked column.
        g->setPosition(D::colOneRepMax, 3);
        EXPECT_EQ(g->backColor(), QColor(0xE5, 0xE5, 0xFF));
        EXPECT_EQ(g->cellType(), SpreadGrid::CellStatic);
        g->setPosition(D::colTick, 3);
        EXPECT_EQ(g->cellType(), SpreadGrid::CellCheckBox);
        d->cmdUp->click();
        EXPECT_EQ(cell(d, D::colExercise, 2), "Squat 2");
        EXPECT_EQ(g->activeRow(), 2);

        // Typing into the name: no ampersand; the description stops at 254.
        d->txtWorkoutName->clear();
        // Sent as key presses because the ampersand is filtered while typing, which setText would
        // bypass.
        for (const char c : {'A', '&', 'B'}) {
            QKeyEvent press(QEvent::KeyPress, c == '&' ? Qt::Key_Ampersand : Qt::Key(c), Qt::NoModifier,
                            QString(QLatin1Char(c)));
            QApplication::sendEvent(d->txtWorkoutName, &press);
        }
        EXPECT_EQ(d->txtWorkoutName->text(), "AB");
        d->txtComments->setPlainText(QString(300, 'd'));
        EXPECT_EQ(d->txtComments->toPlainText().size(), 254);
        // The end week never precedes the start week.
        d->txtWeekEnd->setCurrentIndex(1);
        // Index 4 is week 5. The end stood at week 2 and is raised to 5; choosing week 3
        // afterwards is undone in the same way.
        d->txtweek->setCurrentIndex(4);
        EXPECT_EQ(d->txtWeekEnd->currentText(), "5");
        d->txtWeekEnd->setCurrentIndex(2);
        EXPECT_EQ(d->txtWeekEnd->currentText(), "5");

        // Removing every line leaves nothing to place.
        for (int i = 0; i < 4; ++i) {
            // Row 1 each time, because the remaining lines move up after a removal.
            clickRow(d, 1);
            d->cmdRemoveSet->click();
        }
        EXPECT_EQ(g->maxRows(), 0);
        EXPECT_FALSE(d->cmdDown->isEnabled());
        d->cmdRemoveSet->click();
        // A proper name makes sure that the refusal is about the missing lines, as the name is
        // checked first.
        d->txtWorkoutName->setText("Four");
        responder().answerNext(vbOK);
        d->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Please add some exercises to your workout.");
        // A refusal leaves the dialog open, so the callback has to end it.
        d->unloadForm();
    });
    EXPECT_EQ(placedCount(), 0);
}

TEST_F(StrengthPlanTest, TheEditorsOpenerEditsAPlacedWorkoutAndTheNextAddPlacesAgain)
{
    const qint64 id = addStrength(plan, 2, 3, "Legs", 3);
    addCardio(plan, 1, 1, 1);
    frmTrainingPlans* f = editor();
    // Reloads the plan now that its rows are in the table. Cardio in week 1 comes first, so the
    // strength workout of week 2 is in row 2.
    f->SelectPlan(0);
    ASSERT_EQ(f->SSCardio->maxRows(), 2);
    // A cardio row opens nothing.
    f->SSCardio->setActiveCell(frmTrainingPlans::colExercise, 1);
    // No callback is registered yet; this call must return without opening a dialog.
    f->OpenPlacedWorkout();

    f->SSCardio->setActiveCell(frmTrainingPlans::colExercise, 2);
    responder().onModal("frmTPStrength", [&](QDialog* dialog) {
        auto* d = static_cast<D*>(dialog);
        EXPECT_TRUE(d->editingPlacedWorkout());
        // The element type is spelled out because the list mixes combo boxes, a check box and a
        // button. isHidden() reports what was hidden explicitly, whether or not the dialog itself
        // is on screen.
        for (QWidget* w : std::initializer_list<QWidget*>{d->txtweek, d->txtWeekEnd, d->chkDay[0], d->cmdAdd})
            EXPECT_TRUE(w->isHidden());
        EXPECT_FALSE(d->cmdStrengthSave->isHidden());
        EXPECT_EQ(d->txtWorkoutName->text(), "Legs");
        ASSERT_EQ(d->SSStrength->maxRows(), 3);
        EXPECT_EQ(cell(d, D::colExercise, 3), "Squat 3");
        clickRow(d, 2);
        d->cmdRemoveSet->click();
        d->txtComments->setPlainText("Lighter");
        d->SSStrength->setCellText(D::colWeight, 1, "");
        // Escape leaves the edited workout open: the dialog has no Cancel.
        ASSERT_TRUE(d->cmdStrengthSave->isEnabled());
        PressEscape(d);
        ASSERT_TRUE(IsLoaded<D>()) << "Escape dropped the edits of the placed workout";
        EXPECT_EQ(d->txtComments->toPlainText(), "Lighter");
        DialogText.clear();   // the viewer empties it; the kept id is saved
        responder().answerNext(vbOK);
        d->cmdStrengthSave->click();
        EXPECT_EQ(responder().lastMessage(), "Workout Updated.");
        EXPECT_EQ(cell(d, D::colWeight, 1), "0.00");   // an emptied weight is 0
        // Saving keeps the dialog open, unlike placing, so it is unloaded by hand.
        EXPECT_TRUE(IsLoaded<D>());
        d->unloadForm();
    });
    f->OpenPlacedWorkout();
    EXPECT_EQ(DialogText, "");
    EXPECT_EQ(column(ProgramDb(), "SELECT exercise || WORDER FROM tp_workout_exercises WHERE workout_id = ? ORDER BY WORDER",
                     {id}),
              (QVariantList{"Squat 11", "Squat 32"}));
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Workout_Desc FROM tp_workouts WHERE workout_id = ?", {id}).toString(), "Lighter");

    // PlanWorkoutLoaded is left true; the editor's Add still places.
    const qint64 arms = addTemplate("Arms", 1);
    Q_UNUSED(arms)
    place("Arms", [&](D* d) {
        // The mode must not carry over from the edit before: the placing controls are back and
        // Save is hidden.
        EXPECT_FALSE(d->editingPlacedWorkout());
        EXPECT_EQ(d->txtWorkoutName->text(), "Arms");
        EXPECT_FALSE(d->cmdAdd->isHidden());
        EXPECT_TRUE(d->cmdStrengthSave->isHidden());
        // The dialog has no Cancel button: Escape leaves it as it is.
        PressEscape(d);
        EXPECT_TRUE(IsLoaded<D>());
        EXPECT_EQ(d->txtWorkoutName->text(), "Arms");
        d->unloadForm();
    });
}

TEST_F(StrengthPlanTest, AWorkoutDroppedOnTheGridOpensThePlacingDialog)
{
    frmTrainingPlans* f = editor();
    // The activity decides what a dropped id means. With workouts chosen it opens this dialog,
    // while the same signal with exercises listed opens the cardio one.
    f->cmdActivity[1]->click();
    SelectListItem(f->cboCategory, "Power");
    QString opened;
    responder().onModal("frmTPStrength", [&](QDialog* d) {
        opened = static_cast<D*>(d)->txtWorkoutName->text();
        // Closes the dialog so that the modal run started by the drop can return.
        d->close();
    });
    emit f->SSCardio->dropped(3, 1, QString::number(legs));
    EXPECT_EQ(opened, "Legs");
}

} // namespace
} // namespace qv::test
