// The training plan editor and its add and copy dialogs, driven as a person
// does.
#include "PlanFixture.h"

#include "core/StrengthHooks.h"
#include "plans/PlanRows.h"
#include "plans/frmTrainingPlanAdd.h"
#include "plans/frmTrainingPlanCopy.h"
#include "plans/frmTrainingPlans.h"
#include "platform/SpreadGrid.h"
#include "support/CellList.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using F = frmTrainingPlans;

// Shared helpers for the tests below, on top of the database helpers of PlanTest. Grid positions
// are column first, then row; row 0 is the header, so plan rows start at 1. The table view's model
// counts both from 0, which is why tests that click the view subtract one.
class frmTrainingPlansTest : public PlanTest {
protected:
    // The form reads the database while it loads, so plans, categories and rows a test needs must
    // be added before this call.
    F* open()
    {
        F* f = DefaultInstance<F>();
        f->ensureLoaded();
        return f;
    }
    void choosePlan(F* f, const QString& name)
    {
        const int index = f->cboPlans->findText(name);
        // findText gives -1 for a name the list lacks. A failed ASSERT leaves only this helper, so
        // the calling test runs on with the old plan still shown.
        ASSERT_GE(index, 0) << name.toStdString();
        f->cboPlans->setCurrentIndex(index);
        // Qt sends activated only when a person picks an entry, not on setCurrentIndex, so the
        // signal is raised by hand.
        emit f->cboPlans->activated(index);
    }
    QString cell(F* f, int col, int row) { return f->SSCardio->cellText(col, row); }
    // The cell type is read at the grid's current position, so this moves the active cell. Don't
    // call it between an action and a check of activeCol or activeRow.
    SpreadGrid::CellType kind(F* f, int col, int row)
    {
        f->SSCardio->setPosition(col, row);
        return f->SSCardio->cellType();
    }
    // A person's edit of a cell.
    void edit(F* f, int col, int row, const QString& text)
    {
        // The text goes in first, so that whoever handles the signal reads the new value from the
        // cell.
        f->SSCardio->setCellText(col, row, text);
        emit f->SSCardio->changed(col, row);
    }
    // Reads one column of a saved row straight from the database, so checks don't depend on what
    // the grid shows. A column name can't be bound as a parameter, so it is written into the SQL;
    // pass fixed names only.
    QVariant stored(qint64 plan, int worder, const QString& column)
    {
        return Scalar(ProgramDb(),
                      QStringLiteral("SELECT %1 FROM training_plan_detail WHERE Plan_ID = ? AND WORDER = ?").arg(column),
                      {plan, worder});
    }
    // Keeps the order shown, so comparing with a list checks the sorting as well as the contents.
    QStringList listed(F* f)
    {
        QStringList out;
        for (int i = 0; i < f->lstExercises->count(); ++i) out << f->lstExercises->item(i)->text();
        return out;
    }
};

TEST_F(frmTrainingPlansTest, OpensOnTheFirstPlanWithEveryRowAsStored)
{
    const qint64 base = addPlan("Base", QVariant(), "  Easy weeks ");
    addCardio(base, 1, 1, 1, "Running",
              {{"starttime", "12:00 AM"}, {"endtime", "17:30:00"}, {"Equipment", "Trail shoes"}, {"Comments", "Hills"}});
    // A row with no intensity at all, to set against the first row, whose effort shows as level 4.
    addCardio(base, 1, 2, 2, "Walking", {{"intensity", QVariant()}, {"SpeedUnit", "min/km"}});
    const qint64 legs = addStrength(base, 2, 1, "Legs", 2, 3);
    addPlan("Zed", "");

    F* f = open();
    EXPECT_EQ(f->cboPlans->count(), 2);
    EXPECT_EQ(f->cboPlans->currentText(), "Base");
    EXPECT_EQ(f->PlanId, base);
    EXPECT_EQ(f->cboType->currentText(), "Training");
    EXPECT_EQ(f->txtNotes->toPlainText(), "Easy weeks");
    ASSERT_EQ(f->SSCardio->maxRows(), 3);
    EXPECT_EQ(kind(f, F::colPicture, 1), SpreadGrid::CellStatic);
    EXPECT_EQ(cell(f, F::colPicture, 1), "");
    EXPECT_EQ(cell(f, F::colExercise, 1), "Running");
    EXPECT_EQ(cell(f, F::colInstruction, 1), "Hills");
    EXPECT_EQ(cell(f, F::colStart, 1), "");   // midnight
    EXPECT_EQ(cell(f, F::colEnd, 1), "05:30 PM");
    EXPECT_EQ(cell(f, F::colDuration, 1), "00:45:00");
    EXPECT_EQ(cell(f, F::colSpeedUnit, 1), "mph");
    EXPECT_EQ(cell(f, F::colEffort, 1), "4 Some effort required");
    EXPECT_EQ(cell(f, F::colEquipment, 1), "Trail shoes");   // never logged
    EXPECT_EQ(cell(f, F::colEffort, 2), "");
    EXPECT_EQ(cell(f, F::colSpeedUnit, 2), "min/km");
    // Column 0 of a strength row holds the id of its workout, the same id the row's Type is
    // checked for after the save.
    EXPECT_EQ(cell(f, 0, 3), QString::number(legs));
    // A strength row has no distance, pace or effort of its own: the cells from distance to effort
    // are blank and can't be edited.
    for (int col = F::colDistance; col <= F::colEffort; ++col) {
        EXPECT_EQ(cell(f, col, 3), "") << col;
        EXPECT_EQ(kind(f, col, 3), SpreadGrid::CellStatic) << col;
    }
    // Plans with no type take "Training", and keep it.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM Training_Plans WHERE category = 'Training'"), 2);
    // Filling the controls on load must not count as an edit. With the button off, click() would
    // do nothing, so the save below calls the handler directly.
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdDeletePlan->isEnabled());

    // Saving changes nothing that was not edited; the midnight saves as none.
    f->cmdSave_Click();
    EXPECT_TRUE(stored(base, 1, "starttime").isNull());
    // The time is unchanged but its text is not: 17:30:00 was stored, and the grid's form of it is
    // what the save writes.
    EXPECT_EQ(stored(base, 1, "endtime").toString(), "05:30 PM");
    EXPECT_EQ(stored(base, 1, "intensity").toInt(), 4);
    EXPECT_EQ(stored(base, 1, "Equipment").toString(), "Trail shoes");
    // toInt gives 0 for a null as well as for a stored 0, so either form of "no effort" passes.
    EXPECT_EQ(stored(base, 2, "intensity").toInt(), 0);
    EXPECT_EQ(stored(base, 3, "Type").toString(), QString::number(legs));
    // Saving the plan's rows must leave the workout that a strength row names in place.
    EXPECT_EQ(workoutCount(legs), 1);
}

TEST_F(frmTrainingPlansTest, APlanTypeTheListLacksIsShownAndSavedAsStored)
{
    const qint64 run = addPlan("Alpha", "Running");
    const qint64 base = addPlan("Base", "Training");
    F* f = open();
    ASSERT_EQ(f->PlanId, run);
    EXPECT_EQ(f->cboType->currentText(), "Running");
    // Nothing was edited, so the handler is called directly rather than through the button.
    f->cmdSave_Click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT category FROM Training_Plans WHERE Plan_ID = ?", {run}).toString(), "Running");
    // The index counts from 0, so this moves from Alpha to Base. The type shown for Alpha must not
    // stay behind.
    f->SelectPlan(1);
    ASSERT_EQ(f->PlanId, base);
    EXPECT_EQ(f->cboType->currentText(), "Training");
}

TEST_F(frmTrainingPlansTest, APlanTypeTheListHoldsInAnotherSpellingIsThatEntry)
{
    Exec(ProgramDb(), "INSERT INTO training_categories (category) VALUES ('Übungen')");
    // U followed by U+0308 is the same letter as Ü but a different string. It matches the list's
    // entry only if both are brought to one Unicode form and compared without regard to case.
    addPlan("Alpha", "U\u0308BUNGEN");   // a decomposed Ü, in capitals
    F* f = open();
    EXPECT_EQ(f->cboType->currentText(), "Übungen");
    // findText matches exactly by default, so it would find the raw spelling if the form had added
    // it as an entry of its own.
    EXPECT_EQ(f->cboType->findText("U\u0308BUNGEN"), -1) << "no second entry of the type";
}

TEST_F(frmTrainingPlansTest, AnEffortLevelTheUserLacksShowsAsItsNumberAndSavesUnchanged)
{
    // With no levels left, the effort list holds just its blank entry. A stored 7 then has no text
    // to show, and the save must still bring back 7 rather than 0.
    Exec(UserDb(), "DELETE FROM user_intensity");
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1, "Running", {{"intensity", 7}});
    addCardio(plan, 1, 2, 2, "Running", {{"intensity", 0}});
    F* f = open();
    f->SSCardio->setPosition(F::colEffort, 2);
    EXPECT_EQ(f->SSCardio->typeComboItems(), QStringList{""});
    EXPECT_EQ(cell(f, F::colEffort, 1), "7");
    f->cmdSave_Click();
    EXPECT_EQ(stored(plan, 1, "intensity").toInt(), 7);
    EXPECT_EQ(stored(plan, 2, "intensity").toInt(), 0);
}

TEST_F(frmTrainingPlansTest, EditedCellsSaveAsTheirStoredForms)
{
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1);
    F* f = open();
    edit(f, F::colStart, 1, "");
    edit(f, F::colEnd, 1, "07:15 PM");
    // Underscores are the unfilled places of the time mask and count as zeros: 01:3_:__ saves as
    // 01:30:00.
    edit(f, F::colDuration, 1, "01:3_:__");
    // The number at the start is kept and the unit dropped, giving 12. The pace below has no
    // number in it and saves as 0.
    edit(f, F::colDistance, 1, "12 km");
    edit(f, F::colPace, 1, "abc");
    // Quotes, a percent sign and a closing underscore must come through untouched; the underscore
    // is a blank place only in a masked cell such as the duration.
    edit(f, F::colInstruction, 1, "It's 100% \"easy\"_");
    f->SSCardio->setPosition(F::colEffort, 1);
    f->SSCardio->setTypeComboIndex(2);
    // Setting the index in code is not a person's pick, so the closing of the list is signalled by
    // hand. Its handler must leave the effort cell active, as the next two checks ask.
    emit f->SSCardio->comboCloseUp(F::colEffort, 1, true);
    EXPECT_EQ(f->SSCardio->activeCol(), F::colEffort);
    EXPECT_EQ(f->SSCardio->activeRow(), 1);
    // click() does nothing on a disabled button, so the stored values below mean something only if
    // Save is on here.
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(stored(plan, 1, "starttime").isNull());
    EXPECT_EQ(stored(plan, 1, "endtime").toString(), "07:15 PM");
    EXPECT_EQ(stored(plan, 1, "duration").toString(), "01:30:00");
    EXPECT_EQ(stored(plan, 1, "distance").toDouble(), 12);
    EXPECT_EQ(stored(plan, 1, "pace").toDouble(), 0);
    EXPECT_EQ(stored(plan, 1, "intensity").toInt(), 2);
    EXPECT_EQ(stored(plan, 1, "Comments").toString(), "It's 100% \"easy\"_");
}

TEST_F(frmTrainingPlansTest, EffortAndUnitPickedFromTheirListsAreSaved)
{
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1, "Running", {{"intensity", 0}});
    F* f = open();
    // The lists are opened in the real view here, where the test above only raises the signal, so
    // the window has to be shown.
    f->show();
    ASSERT_TRUE(PickFromCellList(f->SSCardio, F::colEffort, 1, "4 Some effort required"));
    EXPECT_EQ(cell(f, F::colEffort, 1), "4 Some effort required");
    EXPECT_EQ(f->SSCardio->activeCol(), F::colEffort);
    EXPECT_EQ(f->SSCardio->activeRow(), 1);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    ASSERT_TRUE(PickFromCellList(f->SSCardio, F::colSpeedUnit, 1, "min/km"));
    EXPECT_EQ(cell(f, F::colSpeedUnit, 1), "min/km");
    EXPECT_EQ(f->SSCardio->activeCol(), F::colSpeedUnit);
    f->cmdSave->click();
    EXPECT_EQ(stored(plan, 1, "intensity").toInt(), 4);
    EXPECT_EQ(stored(plan, 1, "SpeedUnit").toString(), "min/km");
}

TEST_F(frmTrainingPlansTest, EscapeLeavesAnOpenListButNeverDropsAChangedUnit)
{
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1, "Running", {{"SpeedUnit", "mph"}});
    // A QPointer turns null if the form is deleted, so an Escape that closes the window fails a
    // check instead of leaving a dangling pointer.
    QPointer<F> f = open();
    f->show();
    // Escape in a cell editor leaves the editor, not the window.
    QTableView* view = f->SSCardio->view();
    Click(view->viewport(), view->visualRect(view->model()->index(0, F::colInstruction - 1)).center());
    // F2 opens the editor on the cell just clicked. The assertion after it makes sure there is an
    // editor for Escape to leave.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(view, &f2);
    ASSERT_TRUE(f->SSCardio->editMode());
    PressEscape(f);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->SSCardio->editMode());
    EXPECT_FALSE(f->isUnloaded());

    ASSERT_TRUE(PickFromCellList(f->SSCardio, F::colSpeedUnit, 1, "min/km"));
    ASSERT_TRUE(f->cmdSave->isEnabled());
    // Escape once leaves the list opened again, then the cell's editor; the
    // presses after that are the window's.
    QComboBox* list = OpenCellList(f->SSCardio, F::colSpeedUnit, 1);
    ASSERT_TRUE(list);
    PressEscape(f);
    EXPECT_FALSE(list->view()->isVisible());
    // Three presses go past the list and the cell's editor to the window itself. The loop stops
    // early if the form is gone.
    for (int press = 0; press < 3 && f; ++press) PressEscape(f);
    ASSERT_TRUE(f && !f->isUnloaded()) << "Escape closed the plan with its changed Unit";
    EXPECT_EQ(cell(f, F::colSpeedUnit, 1), "min/km");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_EQ(stored(plan, 1, "SpeedUnit").toString(), "min/km");
    // The editor has no Cancel button: saved or not, Escape leaves it open.
    PressEscape(f);
    // Lets queued events run first, so a close or deletion put off until later would show in the
    // check.
    processEvents();
    EXPECT_TRUE(f && !f->isUnloaded());
}

TEST_F(frmTrainingPlansTest, ReturnOnAGridCellNotBeingEditedPressesNoButton)
{
    Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES ('Power')");
    Exec(ProgramDb(), "INSERT INTO workouts (workout_name, category) VALUES ('Arms', 'Power')");
    const qint64 plan = addPlan("Base");
    addCardio(plan, 1, 1, 1);
    F* f = open();
    f->show();
    // Puts the picker in workout mode with a category chosen, a state that a stray press of the
    // exercise button would visibly undo.
    f->cmdActivity[1]->click();
    SelectListItem(f->cboCategory, "Power");
    ASSERT_EQ(listed(f), QStringList{"Arms"});
    QTableView* view = f->SSCardio->view();
    Click(view->viewport(), view->visualRect(view->model()->index(0, F::colExercise - 1)).center());
    ASSERT_FALSE(f->SSCardio->editMode());
    // Return and the keypad's Enter are separate key codes in Qt, so both are tried.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(view, &press);
    }
    EXPECT_EQ(f->PickerMode, "workout");
    EXPECT_EQ(f->Label2->text(), "Pick a Workout:");
    EXPECT_EQ(listed(f), QStringList{"Arms"});
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // In a Qt dialog, a default button is pressed by a Return that the focused widget leaves
    // unused, so none of the form's buttons may be one.
    for (QPushButton* b : f->findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    // The button with the focus takes its Return.
    f->cmdActivity[0]->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(f->cmdActivity[0], &press);
    EXPECT_EQ(f->PickerMode, "exercise");
}

TEST_F(frmTrainingPlansTest, AFailedSaveSaysWhyAndKeepsTheGridForAnotherTry)
{
    const qint64 plan = addPlan("Base");
    for (int i = 1; i <= 3; ++i) addCardio(plan, 1, i, i, QStringLiteral("Run %1").arg(i));
    F* f = open();
    edit(f, F::colInstruction, 3, "changed");
    failInsert("training_plan_detail", 3);
    // The message box is modal, so its answer must be queued before the click that brings it up.
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_TRUE(responder().lastMessage().startsWith("Save Error :"));
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // Three rows remain and the third still has no comment: a save that fails part way leaves the
    // stored plan as it was.
    EXPECT_EQ(rowsOf(plan), 3);
    EXPECT_TRUE(stored(plan, 3, "Comments").toString().isEmpty());
    Exec(ProgramDb(), "DROP TRIGGER fail_insert");
    // The cell is not edited again. The second save succeeds from what the grid kept.
    f->cmdSave->click();
    EXPECT_EQ(stored(plan, 3, "Comments").toString(), "changed");
}

TEST_F(frmTrainingPlansTest, ButtonsFollowThePlan)
{
    const qint64 full = addPlan("Full");
    addCardio(full, 1, 1, 1);
    addPlan("Empty");
    F* f = open();
    choosePlan(f, "Empty");
    EXPECT_EQ(f->SSCardio->maxRows(), 0);
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdDeletePlan->isEnabled());
    EXPECT_FALSE(f->cmdSchedule->isEnabled());
    // Plan text counts as an edit even when the plan has no rows, so Save comes on here.
    f->txtNotes->setPlainText("new words");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(ReadPlanHeader(f->PlanId)->description, "new words");
    choosePlan(f, "Full");
    EXPECT_EQ(f->SSCardio->maxRows(), 1);
    EXPECT_TRUE(f->cmdSchedule->isEnabled());
    emit f->cboType->activated(0);
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // The dialog is left without being filled in, as when a person backs out. The plan shown
    // before does not come back: the form is left with none.
    responder().onModal("frmTrainingPlanAdd", [](QDialog*) {});
    f->cmdNew->click();
    EXPECT_EQ(f->cboPlans->currentIndex(), -1);
    EXPECT_EQ(f->PlanId, 0);
    EXPECT_EQ(f->SSCardio->maxRows(), 0);
    for (QPushButton* b : {f->cmdSave, f->cmdDeletePlan, f->cmdPrint, f->cmdSchedule}) EXPECT_FALSE(b->isEnabled());
    // With no plan shown, header edits enable nothing.
    f->txtNotes->setPlainText("x");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    responder().answerNext(vbOK);
    // Save is off with no plan shown, so the handler is called directly to reach its own check of
    // PlanId.
    f->cmdSave_Click();
    EXPECT_EQ(responder().lastMessage(), "Please select a plan before saving.");
}

TEST_F(frmTrainingPlansTest, TimeStringWritesHoursPastNinetyNine)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 360000 are exactly 100 hours, which
    // neither wrap at a day nor get cut to two digits.
    const std::pair<qint32, const char*> cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(F::timestring(seconds), text) << seconds;
}

TEST_F(frmTrainingPlansTest, ThePickerListsExercisesAndWorkoutsByCategory)
{
    // The doubled quote is SQL for a single one: the category is Men's, which breaks any query
    // that pastes the name in unescaped.
    Exec(ProgramDb(), "INSERT INTO exercise_categories (category) VALUES ('Men''s')");
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category) VALUES ('Zig', 'Men''s'), ('Alpha', 'Men''s')");
    Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES ('Power')");
    // Legs is stored with a trailing space and before Arms. The list must show it trimmed and in
    // order of name.
    Exec(ProgramDb(), "INSERT INTO workouts (workout_name, category) VALUES ('Legs ', 'Power'), ('Arms', 'Power')");
    QString laidOut;
    // Takes the place of the real layout routine and notes the category it is asked for, so the
    // test can see that picking a workout type passes it on.
    SetWorkoutGridLayout([&](const QString& c) { laidOut = c; });

    F* f = open();
    EXPECT_EQ(f->PickerMode, "exercise");
    EXPECT_EQ(f->cboCategory->currentText(), "Training");
    EXPECT_EQ(f->cboCategory->itemText(f->cboCategory->count() - 1), "All");
    SelectListItem(f->cboCategory, "All");
    const QStringList all = listed(f);
    const QVariantList names =
        column(ProgramDb(), "SELECT Name FROM exercises WHERE Name <> 'Default' ORDER BY Name");
    ASSERT_EQ(all.size(), names.size());
    EXPECT_FALSE(all.contains("Default"));
    EXPECT_EQ(all.first(), names.first().toString());
    SelectListItem(f->cboCategory, "Men's");
    EXPECT_EQ(listed(f), (QStringList{"Alpha", "Zig"}));
    // Row 1 is Zig, since the list is sorted although Zig was inserted first. Selecting it leaves
    // the exercise's id, not its name, in DialogText.
    f->lstExercises->setCurrentRow(1);
    EXPECT_EQ(DialogText, Scalar(ProgramDb(), "SELECT exercise_id FROM exercises WHERE Name = 'Zig'").toString());

    f->cmdActivity[1]->click();
    EXPECT_EQ(f->Label2->text(), "Pick a Workout:");
    EXPECT_TRUE(listed(f).isEmpty());   // no workout type chosen yet
    SelectListItem(f->cboCategory, "Power");
    EXPECT_EQ(listed(f), (QStringList{"Arms", "Legs"}));
    EXPECT_EQ(WorkoutCategory, "Power");
    EXPECT_EQ(laidOut, "Power");

    f->cmdActivity[0]->click();
    EXPECT_EQ(f->Label2->text(), "Pick an Exercise:");
    // Going back to exercises also puts the category back to Training; the Power chosen for
    // workouts does not carry over.
    EXPECT_EQ(f->cboCategory->currentText(), "Training");
    EXPECT_EQ(f->PickerMode, "exercise");
}

TEST_F(frmTrainingPlansTest, ThePictureCellRemovesItsRowAndSavesAtOnce)
{
    const qint64 a = addPlan("A");
    const qint64 b = addPlan("B");
    addCardio(a, 1, 1, 1, "Run");
    const qint64 legs = addStrength(a, 1, 2, "Legs", 2, 2);
    const qint64 back = addStrength(a, 1, 3, "Back", 2, 3);
    CopyPlanRows(a, b, false);
    // Leaves B with only its Back row. Back is now named by two plans and Legs by A alone, which
    // decides below which workout goes with its row.
    Exec(ProgramDb(), "DELETE FROM training_plan_detail WHERE Plan_ID = ? AND Name <> 'Back'", {b});
    F* f = open();
    ASSERT_EQ(f->cboPlans->currentText(), "A");

    // The header row and the other columns remove nothing.
    emit f->SSCardio->clicked(F::colPicture, 0);
    emit f->SSCardio->clicked(F::colWeek, 1);
    EXPECT_EQ(f->SSCardio->maxRows(), 3);

    // The rows below move up after each removal, so the same click at row 1 takes the cardio row,
    // then Legs, then Back.
    emit f->SSCardio->clicked(F::colPicture, 1);   // the cardio row
    EXPECT_EQ(rowsOf(a), 2);
    EXPECT_EQ(workoutCount(legs), 1);
    emit f->SSCardio->clicked(F::colPicture, 1);   // Legs
    EXPECT_EQ(rowsOf(a), 1);
    // No other plan names Legs, so its workout and lines go with the row. Back keeps both, because
    // deleting them would empty B's row.
    EXPECT_EQ(workoutCount(legs), 0);
    EXPECT_EQ(lineCount(legs), 0);
    emit f->SSCardio->clicked(F::colPicture, 1);   // Back, which B's row still names
    EXPECT_EQ(rowsOf(a), 0);
    EXPECT_EQ(workoutCount(back), 1);
    EXPECT_EQ(lineCount(back), 2);
    // Each removal was stored as it happened, so nothing is left to save.
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(frmTrainingPlansTest, EachRowShowsItsRemovePicture)
{
    const qint64 plan = addPlan("A");
    addCardio(plan, 1, 1, 1);
    F* f = open();
    f->show();
    QCoreApplication::processEvents();
    QTableView* view = f->SSCardio->view();
    const QRect cell = view->visualRect(view->model()->index(0, F::colPicture - 1));
    ASSERT_FALSE(cell.isEmpty());
    const QImage shot = view->viewport()->grab().toImage();
    // The picture's red disc stands where the cell's text would.
    const int side = qMin(cell.width(), cell.height()) - 2;
    // The point lies 0.3 of the side above the centre, inside a disc whose radius is half the
    // side. With a side of 18 that is 5 pixels up. The colour limits are loose, but a white
    // background fails on its green.
    const QColor at = shot.pixelColor(cell.center().x(), cell.center().y() - int(side * 0.3));
    EXPECT_GT(at.red(), 150) << at.name().toStdString();
    EXPECT_LT(at.green(), 120) << at.name().toStdString();
}

TEST_F(frmTrainingPlansTest, CreatingAPlanRefusesATakenNameAndLoadsTheNewOne)
{
    addPlan("Base");
    addPlan("Élan");
    F* f = open();
    QStringList refused;
    int step = 0;
    // Runs while the dialog is open, inside the click on cmdNew below, so the locals it captures
    // are still alive. A failed ASSERT in here ends only this function.
    responder().onModal("frmTrainingPlanAdd", [&](QDialog* d) {
        auto* add = static_cast<frmTrainingPlanAdd*>(d);
        EXPECT_FALSE(add->cmdOK->isEnabled());
        add->txtName->setText("base");
        EXPECT_FALSE(add->cmdOK->isEnabled());   // no type yet
        add->cboType->setCurrentIndex(add->cboType->findText("Workouts"));
        emit add->cboType->activated(add->cboType->currentIndex());
        ASSERT_TRUE(add->cmdOK->isEnabled());
        // Both names differ from a stored plan only in case, one of them in a letter outside
        // ASCII, so a comparison that folds only A to Z would let élan through.
        for (const char* taken : {"base", "élan"}) {
            add->txtName->setText(QString::fromUtf8(taken));
            add->cmdOK->click();
            refused << responder().lastMessage();
        }
        // The outer spaces must be trimmed: the plan is looked for below as "Spring 10K".
        add->txtName->setText("  Spring 10K  ");
        add->txtNotes->setPlainText("Build to race day");
        add->cmdOK->click();
        step = 1;
    });
    // One answer for each of the two refusals, queued before the dialog opens.
    responder().answerNext(vbOK, 2);
    f->cmdNew->click();
    // Shows that the dialog's steps ran to their end; otherwise the checks below would be judging
    // a plan that was never entered.
    ASSERT_EQ(step, 1);
    EXPECT_EQ(refused, QStringList(2, "This plan already exists. Please enter a different name."));
    EXPECT_EQ(f->cboPlans->itemText(f->cboPlans->count() - 1), "Spring 10K");
    EXPECT_EQ(f->cboPlans->currentText(), "Spring 10K");
    EXPECT_EQ(f->txtNotes->toPlainText(), "Build to race day");
    EXPECT_EQ(f->cboType->currentText(), "Workouts");
    EXPECT_EQ(f->SSCardio->maxRows(), 0);
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->cmdSchedule->isEnabled());
    EXPECT_TRUE(f->cmdDeletePlan->isEnabled());
    // Base, Élan and the new plan: the refused tries added nothing.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM Training_Plans"), 3);
}

TEST_F(frmTrainingPlansTest, DeleteAsksAndTakesThePlanByItsKey)
{
    const qint64 quoted = addPlan("Dana's \"A\"");
    // The names differ only by a trailing space, so a delete that went by trimmed name could take
    // both plans. The quotes would also upset a name pasted into SQL.
    const qint64 twin = addPlan("Dana's \"A\" ");   // an imported plan of nearly the same name
    const qint64 legs = addStrength(quoted, 1, 1);
    F* f = open();
    choosePlan(f, "Dana's \"A\"");
    ASSERT_EQ(f->PlanId, quoted);
    // The No comes first and must leave the plan in place; only the Yes after it deletes.
    responder().answerNext(vbNo);
    f->cmdDeletePlan->click();
    EXPECT_TRUE(ReadPlanHeader(quoted).has_value());
    responder().answerNext(vbYes);
    f->cmdDeletePlan->click();
    EXPECT_EQ(responder().lastMessage(), "Delete this Training Plan?");
    EXPECT_FALSE(ReadPlanHeader(quoted).has_value());
    EXPECT_TRUE(ReadPlanHeader(twin).has_value());
    EXPECT_EQ(workoutCount(legs), 0);
    EXPECT_EQ(f->cboPlans->count(), 1);
    // The twin is still listed but is not selected in place of the deleted plan, so Delete goes
    // off until a person chooses again.
    EXPECT_EQ(f->cboPlans->currentIndex(), -1);
    EXPECT_FALSE(f->cmdDeletePlan->isEnabled());
}

TEST_F(frmTrainingPlansTest, TheCopyDialogOffersTheOtherPlansAndCopiesIntoTheChosenOne)
{
    const qint64 source = addPlan("Source");
    const qint64 target = addPlan("Target");
    addPlan("Source ");   // same name, another plan: offered
    addCardio(source, 1, 1, 1);
    addCardio(target, 2, 1, 1);
    F* f = open();
    choosePlan(f, "Source");
    // No adds to the target: its own row and the copied one make 2. Yes then replaces both with
    // the source's single row, leaving 1; adding again would give 3.
    for (const int answer : {vbNo, vbYes}) {
        responder().onModal("frmTrainingPlanCopy", [&](QDialog* d) {
            auto* copy = static_cast<frmTrainingPlanCopy*>(d);
            EXPECT_EQ(copy->cboTP->count(), 2);
            // The source is looked for by key, since another plan bears nearly the same name and
            // must stay on offer.
            EXPECT_EQ(copy->cboTP->findData(source), -1);
            const int index = copy->cboTP->findData(target);
            copy->cboTP->setCurrentIndex(index);
            emit copy->cboTP->activated(index);
            copy->cmdOK->click();
        });
        // Two boxes come up in turn: the question that decides between adding and replacing, then
        // the notice that the copy is done.
        responder().answerNext(answer);
        responder().answerNext(vbOK);
        f->OpenCopyDialog();
        EXPECT_EQ(responder().lastMessage(), "Exercises Copied.");
        EXPECT_EQ(rowsOf(target), answer == vbNo ? 2 : 1);
    }
    EXPECT_EQ(rowsOf(source), 1);
}

} // namespace
} // namespace qv::test
