// Adding planned cardio workouts to a plan: the rows worked out without a
// window, and the dialog opened from the editor as a person does.
#include "PlanFixture.h"

#include "plans/PlanWorkoutRows.h"
#include "plans/frmAddtoTraingingPlan.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/SpreadGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Gives each test an empty plan and the library's Running exercise. Tests either call the row
// functions with a PlannedCardio, or go through add(), which picks Running in the editor, opens
// the dialog and hands it to a callback; rows() then reads back what was stored.
class AddCardioTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        plan = addPlan("Spring 10K");
        running = Scalar(ProgramDb(), "SELECT exercise_id FROM exercises WHERE Name = 'Running'").toLongLong();
    }
    // Returns the shared default instance, so repeated calls within a test see the same editor
    // with its current plan and grid.
    frmTrainingPlans* editor()
    {
        frmTrainingPlans* f = DefaultInstance<frmTrainingPlans>();
        f->ensureLoaded();
        return f;
    }
    // Picks Running in the editor's list and presses Add; `drive` fills the
    // dialog.
    void add(const std::function<void(frmAddtoTraingingPlan*)>& drive)
    {
        frmTrainingPlans* f = editor();
        SelectListItem(f->lstExercises, "Running");
        ASSERT_TRUE(f->cmdAdd->isEnabled());
        // The callback must be registered before the click, since the click runs the dialog
        // modally. Capturing by reference is sound for the same reason: the dialog has been driven
        // by the time click() returns.
        responder().onModal("frmAddtoTraingingPlan", [&](QDialog* d) { drive(static_cast<frmAddtoTraingingPlan*>(d)); });
        f->cmdAdd->click();
    }
    // The lists start at week 1, so the index is the week less one. The start goes first because
    // raising it can push the end week up; an end chosen last stays as given.
    static void weeks(frmAddtoTraingingPlan* d, int from, int to)
    {
        d->txtweek->setCurrentIndex(from - 1);
        d->txtWeekEnd->setCurrentIndex(to - 1);
    }
    // Rows come in insertion order. The column list is pasted into the statement and its commas
    // are counted to size each row, so an expression containing a comma of its own would give the
    // wrong width.
    QList<QVariantList> rows(const QString& columns)
    {
        QList<QVariantList> out;
        QSqlQuery q = Exec(ProgramDb(),
                           QStringLiteral("SELECT %1 FROM training_plan_detail WHERE Plan_ID = ? ORDER BY "
                                          "training_plan_detail_id").arg(columns),
                           {plan});
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns.count(',') + 1; ++i) row << q.value(i);
            out << row;
        }
        return out;
    }

    qint64 plan = 0;
    qint64 running = 0;
};

TEST_F(AddCardioTest, RowsFollowWeeksAndDaysAndGrowByTheirSteps)
{
    PlannedCardio p;
    p.name = "Running";
    p.fromWeek = 2;
    p.toWeek = 3;
    // Index 0 is day 1, so these are days 1 and 4 of each week.
    p.days[0] = p.days[3] = true;
    p.distance = 5;
    p.distanceUnit = "miles";
    p.increaseDistance = true;
    p.distanceStep = 0.5;
    p.pace = 6;
    p.speedUnit = "mph";
    p.increasePace = true;
    p.paceStep = 0.2;
    QList<std::tuple<int, int, double, double>> got;
    // A missing pace becomes -1, which matches none of the expected values and so fails the
    // comparison.
    for (const PlanRow& r : PlannedCardioRows(p)) got << std::tuple{r.week, r.day, r.distance, r.pace.value_or(-1)};
    ASSERT_EQ(got.size(), 4);
    // Steps count rows, not weeks: the third row is the first of week 3 and already carries two
    // steps, 5 + 2 × 0.5 = 6 and 6 + 2 × 0.2 = 6.4.
    const std::tuple<int, int, double, double> want[] = {{2, 1, 5, 6}, {2, 4, 5.5, 6.2}, {3, 1, 6, 6.4}, {3, 4, 6.5, 6.6}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::get<0>(got[i]), std::get<0>(want[i]));
        EXPECT_EQ(std::get<1>(got[i]), std::get<1>(want[i]));
        EXPECT_DOUBLE_EQ(std::get<2>(got[i]), std::get<2>(want[i]));
        EXPECT_DOUBLE_EQ(std::get<3>(got[i]), std::get<3>(want[i]));
    }
    // The step is still 0.5 here; the flag alone decides whether it is applied.
    p.increaseDistance = false;
    for (const PlanRow& r : PlannedCardioRows(p)) EXPECT_EQ(r.distance, 5);
}

TEST_F(AddCardioTest, TheDurationIsWorkedOutFromDistanceAndPace)
{
    struct Case {
        double distance;
        const char* unit;
        double pace;
        const char* speedUnit;
        const char* duration;
    };
    // In a pace per kilometre or mile the digits after the point are seconds: 6.30 is 6 min 30 s,
    // and 5 × 390 s = 32:30. For 10 km at 8.03 min/mile the distance is converted first, about
    // 6.214 miles × 483 s = 50:01. With no distance, no pace or no unit nothing can be worked out,
    // and the time already given is kept.
    const Case cases[] = {{6, "miles", 6, "mph", "01:00:00"},       {10, "km", 10, "kph", "01:00:00"},
                          {5, "km", 6.30, "min/km", "00:32:30"},    {10, "km", 8.03, "min/mile", "00:50:01"},
                          {0, "miles", 6, "mph", "00:12:34"},       {6, "miles", 0, "mph", "00:12:34"},
                          {6, "", 6, "mph", "00:12:34"}};
    for (const Case& c : cases) {
        PlannedCardio p;
        p.days[0] = true;
        p.distance = c.distance;
        p.distanceUnit = c.unit;
        p.pace = c.pace;
        p.speedUnit = c.speedUnit;
        p.time = "00:12:34";
        // value(0) yields a default row when the list is empty, so a case that produces no rows
        // fails on its text instead of crashing.
        EXPECT_EQ(PlannedCardioRows(p).value(0).duration, c.duration) << c.distance << " " << c.speedUnit;
    }
}

TEST_F(AddCardioTest, AFailedAddLeavesNoRow)
{
    PlannedCardio p;
    p.toWeek = 3;
    p.days[0] = true;
    // One ticked day over several weeks means several inserts, and the failure comes partway
    // through them. Finding no rows afterwards shows that the add is all or nothing.
    failInsert("training_plan_detail", 3);
    EXPECT_THROW(AddCardioRows(plan, PlannedCardioRows(p)), Failure);
    EXPECT_EQ(rowsOf(plan), 0);
}

TEST_F(AddCardioTest, TheDialogAddsTheTickedDaysOfTheWeeksWithTheirTimes)
{
    add([&](frmAddtoTraingingPlan* d) {
        EXPECT_EQ(d->lblExercise->text(), "Running");
        EXPECT_TRUE(d->cmdAdd->isEnabled());
        weeks(d, 2, 3);
        d->chkDay[0]->setChecked(true);
        d->chkDay[3]->setChecked(true);
        // Typed without a colon; together with PM it is stored as "07:30 PM".
        d->txtStartTime->setText("0730");
        d->cboAM->setCurrentIndex(d->cboAM->findText("PM"));
        d->txtEndTime->clear();
        // An apostrophe and double quotes in one text must reach the table unchanged.
        d->txtInstruction->setText("Easy, it's \"base\"");
        d->txtDist->setText("5");
        d->chkIncrease->setChecked(true);
        d->txtIncrease->setText("0.5");
        d->txtPace->setText("6");
        d->cboPace->setCurrentIndex(d->cboPace->findText("mph"));
        d->cmdAdd->click();
    });
    EXPECT_FALSE(IsLoaded<frmAddtoTraingingPlan>());
    const QList<QVariantList> got = rows("week, \"day\", distance, starttime, endtime, Comments, WORDER, \"Type\"");
    // Two weeks of two days. Row 1 is week 2, day 4, and row 3 has had three steps: 5 + 3 × 0.5 =
    // 6.5.
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[1][0].toInt(), 2);
    EXPECT_EQ(got[1][1].toInt(), 4);
    EXPECT_EQ(got[3][2].toDouble(), 6.5);
    EXPECT_EQ(got[0][3].toString(), "07:30 PM");
    EXPECT_TRUE(got[0][4].isNull());   // an emptied box is no time
    EXPECT_EQ(got[0][5].toString(), "Easy, it's \"base\"");
    // Cardio rows have no WORDER and an empty Type. Strength rows keep the id of their placed
    // workout in Type, so the empty text is what tells the two apart.
    EXPECT_TRUE(got[0][6].isNull());
    EXPECT_EQ(got[0][7].toString(), "");
    // The editor shows them at once.
    EXPECT_EQ(editor()->SSCardio->maxRows(), 4);
}

// A pace left empty is no pace: stored empty, shown as an empty cell, and
// the plan saved unchanged keeps it empty; with a step it grows from 0.
TEST_F(AddCardioTest, AnEmptyPaceStaysEmpty)
{
    add([&](frmAddtoTraingingPlan* d) {
        weeks(d, 1, 1);
        d->chkDay[0]->setChecked(true);
        d->chkDay[2]->setChecked(true);
        d->txtDist->setText("8");
        d->txtPace->clear();
        d->cmdAdd->click();
    });
    const QList<QVariantList> got = rows("pace");
    ASSERT_EQ(got.size(), 2);
    // The value must be null, since a stored 0 would read as a real pace.
    for (const QVariantList& r : got) EXPECT_TRUE(r[0].isNull()) << r[0].toString().toStdString();
    frmTrainingPlans* f = editor();
    ASSERT_EQ(f->SSCardio->maxRows(), 2);
    EXPECT_EQ(f->SSCardio->cellText(frmTrainingPlans::colPace, 1), "");
    // Nothing was edited, so Save is enabled by hand. Saving sends the grid's empty cells back to
    // the table, where they must become null again.
    f->cmdSave->setEnabled(true);
    f->cmdSave->click();
    for (const QVariantList& r : rows("pace")) EXPECT_TRUE(r[0].isNull()) << r[0].toString().toStdString();

    PlannedCardio p;
    p.days[0] = p.days[1] = true;
    p.increasePace = true;
    p.paceStep = 0.5;
    QList<std::optional<double>> paces;
    for (const PlanRow& r : PlannedCardioRows(p)) paces << r.pace;
    // The first row has no steps and keeps its missing pace; the second has one step, counted from
    // 0, and gets 0.5.
    EXPECT_EQ(paces, (QList<std::optional<double>>{std::nullopt, 0.5}));
}

TEST_F(AddCardioTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    // Each case spoils one field and names text the message must contain. "2775" is no time of
    // day, "5,5 km" has text after the number, and 1e308 is refused although a double can hold it.
    const std::pair<std::function<void(frmAddtoTraingingPlan*)>, QString> cases[] = {
        {[](frmAddtoTraingingPlan* d) { d->txtStartTime->setText("2775"); }, "start"},
        {[](frmAddtoTraingingPlan* d) { d->txtDist->setText("5,5 km"); },
         "Please enter numbers for the distance, the pace and the steps."},
        {[](frmAddtoTraingingPlan* d) { d->txtDist->setText("1e308"); },
         "Please enter numbers for the distance, the pace and the steps."},
        {[](frmAddtoTraingingPlan* d) { d->txtPaceInc->setText("abc"); },
         "Please enter numbers for the distance, the pace and the steps."}};
    for (const auto& [spoil, message] : cases) {
        add([&](frmAddtoTraingingPlan* d) {
            // With a day ticked the add would write a row, so the zero count below is due to the
            // refusal.
            d->chkDay[0]->setChecked(true);
            spoil(d);
            responder().answerNext(vbOK);
            d->cmdAdd->click();
            EXPECT_TRUE(responder().lastMessage().contains(message)) << responder().lastMessage().toStdString();
            EXPECT_TRUE(IsLoaded<frmAddtoTraingingPlan>());
        });
        EXPECT_EQ(rowsOf(plan), 0);
    }
}

// On a comma-decimal desktop a distance and its weekly step typed with a
// comma are those numbers.
TEST_F(AddCardioTest, NumbersTypedWithACommaAreReadWhole)
{
    // The test runs itself again in a child process under the German locale. The parent only
    // passes on the child's result, and the steps below are carried out in the child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    add([&](frmAddtoTraingingPlan* d) {
        weeks(d, 1, 2);
        d->chkDay[0]->setChecked(true);
        d->txtDist->setText("8,5");
        d->chkIncrease->setChecked(true);
        // Blanks and a line break around the number are ignored, so week 2 gets 8.5 + 0.5 = 9.
        d->txtIncrease->setText(" 0,5\n");
        d->txtPace->setText("6");
        d->cmdAdd->click();
    });
    const QList<QVariantList> got = rows("distance");
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0][0].toDouble(), 8.5);
    EXPECT_EQ(got[1][0].toDouble(), 9);
}

TEST_F(AddCardioTest, NoDayTickedAddsNothingAndClosesWithoutAWord)
{
    add([&](frmAddtoTraingingPlan* d) { d->cmdAdd->click(); });
    EXPECT_EQ(rowsOf(plan), 0);
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_FALSE(IsLoaded<frmAddtoTraingingPlan>());
}

TEST_F(AddCardioTest, WithNoPlanShownTheDialogRefuses)
{
    frmTrainingPlans* f = editor();
    f->cboPlans->setCurrentIndex(-1);
    SelectListItem(f->lstExercises, "Running");
    responder().onModal("frmAddtoTraingingPlan", [&](QDialog* d) {
        auto* add = static_cast<frmAddtoTraingingPlan*>(d);
        // A ticked day is needed to reach the refusal, because with none the dialog closes without
        // a message.
        add->chkDay[0]->setChecked(true);
        responder().answerNext(vbOK);
        add->cmdAdd->click();
        EXPECT_EQ(responder().lastMessage(), "Please select a Plan to add an Exercise.");
    });
    f->cmdAdd->click();
    EXPECT_EQ(rowsOf(plan), 0);
}

TEST_F(AddCardioTest, FieldsStartFromTheExercisesLastValuesAndTheUsersUnits)
{
    // With nothing remembered for the exercise, the distance falls back to 0 and the units to
    // those that go with pounds.
    Exec(ProgramDb(), "UPDATE exercises SET lastinstruction = NULL, lastDistance = NULL, lastdistanceunit = NULL");
    add([&](frmAddtoTraingingPlan* d) {
        EXPECT_EQ(d->txtInstruction->text(), "");
        EXPECT_EQ(d->txtDist->text(), "0");
        EXPECT_EQ(d->cboDistUnit->currentText(), "miles");
        EXPECT_EQ(d->cboPace->currentText(), "min/mile");
        // The end week never precedes the start week.
        weeks(d, 5, 5);
        // Index 2 is week 3, before the start at week 5, so the end is put back to 5. Moving the
        // start to week 8 below drags the end along.
        d->txtWeekEnd->setCurrentIndex(2);
        EXPECT_EQ(d->txtWeekEnd->currentText(), "5");
        d->txtweek->setCurrentIndex(7);
        EXPECT_EQ(d->txtWeekEnd->currentText(), "8");
    });
    WeightUnit = "kg";
    // The remembered distance may include its unit; the box takes just the number.
    Exec(ProgramDb(), "UPDATE exercises SET lastinstruction = 'Strides', lastDistance = '8 km', lastdistanceunit = 'km'");
    add([&](frmAddtoTraingingPlan* d) {
        EXPECT_EQ(d->txtInstruction->text(), "Strides");
        EXPECT_EQ(d->txtDist->text(), "8");
        EXPECT_EQ(d->cboDistUnit->currentText(), "km");
        EXPECT_EQ(d->cboPace->currentText(), "min/km");
    });
    WeightUnit = "lbs";
    // The exercise's remembered unit wins over the one the weight setting would suggest: km stays
    // although pounds are set.
    add([&](frmAddtoTraingingPlan* d) { EXPECT_EQ(d->cboDistUnit->currentText(), "km"); });
}

TEST_F(AddCardioTest, AddFollowsTheListAndADroppedEntryOpensTheDialog)
{
    frmTrainingPlans* f = editor();
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    SelectListItem(f->lstExercises, "Running");
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    // Refilling the list loses the selection, and Add is disabled with it.
    SelectListItem(f->cboCategory, "All");   // a refill
    EXPECT_FALSE(f->cmdAdd->isEnabled());

    QString shown;
    responder().onModal("frmAddtoTraingingPlan", [&](QDialog* d) {
        shown = static_cast<frmAddtoTraingingPlan*>(d)->lblExercise->text();
    });
    // The drop carries the exercise id as text, and DialogText passes that id on to the dialog.
    emit f->SSCardio->dropped(3, 1, QString::number(running));
    EXPECT_EQ(shown, "Running");
    EXPECT_EQ(DialogText, QString::number(running));

    QMimeData text;
    text.setText(QString::number(running));
    // The same id as plain text is refused. The grid takes the editor's own data type, so text
    // dragged in from elsewhere is not mistaken for an exercise.
    EXPECT_FALSE(f->SSCardio->acceptsDrop(&text));
    QMimeData picked;
    picked.setData("application/x-quorvane-plan-pick", QByteArray::number(running));
    EXPECT_TRUE(f->SSCardio->acceptsDrop(&picked));
}

TEST_F(AddCardioTest, AnEmptyHandOverLoadsNoValuesAndCannotAdd)
{
    DialogText.clear();
    frmAddtoTraingingPlan* d = DefaultInstance<frmAddtoTraingingPlan>();
    d->ensureLoaded();
    EXPECT_FALSE(d->cmdAdd->isEnabled());
    // Empty rather than "0": without an id no exercise is looked up, so not even the fallback
    // values are filled in.
    EXPECT_EQ(d->txtDist->text(), "");
    // Loaded here without a modal run to end it, so the default instance has to be unloaded by
    // hand.
    Unload<frmAddtoTraingingPlan>();
}

} // namespace
} // namespace qv::test
