// The library window: filters, the list, loading an exercise and the editor.
#include "LibraryFixture.h"

#include "core/StrengthHooks.h"
#include "strength/library/frmExerciseGroups.h"
#include "strength/library/frmStrengthExercise.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace qv;
using qv::test::LibraryTest;

namespace {

// Items come out in index order, so comparing the result checks the order and any blank entry as
// well as the texts. An empty list gives an empty QStringList.
QStringList Entries(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

QStringList Entries(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

class StrengthExerciseTest : public LibraryTest {
protected:
    frmStrengthExercise* openLibrary() { return open<frmStrengthExercise>(); }
    static void pick(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) list->setCurrentRow(i);
    }
    // Acts as a user's pick. Qt emits activated() only for a choice made by hand, so
    // setCurrentIndex() alone would not reach a handler on that signal, and it is emitted here. A
    // text the list lacks fails the assertion, which leaves this helper only; the calling test
    // runs on with the old choice.
    static void choose(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

// The third case shows that the place in the list does not decide: "Strength" is shown although
// "Strength Training" is given first and "Aaa" sorts first. Filter and editor must agree on the
// type in each case.
TEST_F(StrengthExerciseTest, OpensOnTheDefaultType)
{
    struct Case {
        QStringList types;
        QString shown;
    };
    for (const Case& c : {Case{{"Yoga", "Power"}, "Power"}, Case{{"Yoga", "Strength Training"}, "Strength Training"},
                          Case{{"Strength Training", "Strength", "Aaa"}, "Strength"}}) {
        startWithTypes(c.types);
        frmStrengthExercise* f = openLibrary();
        EXPECT_EQ(f->cboCategory->currentText(), c.shown);
        EXPECT_EQ(f->cboExerciseCategory->currentText(), c.shown);
        // The next round replaces the types and opens a window of its own, so this one is closed
        // and its pending events run first.
        f->close();
        processEvents();
    }
}

TEST_F(StrengthExerciseTest, OpeningListsAllGroupsThenATypeListsItsOwn)
{
    startWithTypes({"Strength Training", "Home"});
    addGroup("Strength Training", "Chest");
    addGroup("Strength Training", QVariant());   // no name: left out of all groups, blank in its type
    addGroup("Home", "Legs");
    addExercise("Press", "Strength Training", {{"Group", "Chest"}});
    // NULL is given outright here and 0 for the squat below, because the two must stay apart on
    // screen: NULL shows as 50, a stored 0 shows as 0.
    addExercise("Farmer's Walk", "Strength Training", {{"Group", "Chest"}, {"Perc_Lift", QVariant()}});
    addExercise("Squat", "Home", {{"Group", "Legs"}, {"Perc_Lift", 0}});

    frmStrengthExercise* f = openLibrary();
    // On opening, the group filter spans both types ("Legs" belongs to Home), while the exercise
    // list is already held to the type shown, so "Squat" is missing from it. The exercises are
    // sorted by name, not by the order they were added.
    EXPECT_EQ(Entries(f->cboMuscleGroup), (QStringList{"All", "Chest", "Legs"}));
    EXPECT_EQ(f->cboMuscleGroup->currentText(), "All");
    EXPECT_EQ(Entries(f->cboExercise), (QStringList{"Farmer's Walk", "Press"}));
    EXPECT_EQ(f->cboExercise->currentRow(), 0);
    EXPECT_EQ(f->txtExercise->text(), "Farmer's Walk");
    EXPECT_EQ(f->txtLift->text(), "50");   // no % effort stored
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(Entries(f->cboType).size(), 15);
    EXPECT_EQ(Entries(f->cboLift), (QStringList{"", "Squat", "Bench Press", "Deadlift"}));

    choose(f->cboMuscleGroup, "Chest");
    EXPECT_EQ(Entries(f->cboExercise), (QStringList{"Farmer's Walk", "Press"}));
    // "Chest" is still the chosen group at this point. The change of type has to drop it along
    // with the old groups, or "Squat", which is in "Legs", would not be listed and loaded.
    choose(f->cboCategory, "Home");
    EXPECT_EQ(Entries(f->cboMuscleGroup), (QStringList{"All", "Legs"}));
    EXPECT_EQ(f->txtExercise->text(), "Squat");
    EXPECT_EQ(f->txtLift->text(), "0");
    EXPECT_EQ(f->cboMuscleGroup2->currentText(), "Legs");
    choose(f->cboCategory, "Strength Training");
    EXPECT_EQ(Entries(f->cboMuscleGroup), (QStringList{"All", "", "Chest"}));
}

TEST_F(StrengthExerciseTest, ATypeWithoutGroupsListsAllItsExercisesAndSavesWithoutAGroup)
{
    startWithTypes({"Strength Training"});
    addExercise("Plank", "Strength Training");
    frmStrengthExercise* f = openLibrary();
    EXPECT_EQ(Entries(f->cboMuscleGroup), QStringList{"All"});
    EXPECT_EQ(Entries(f->cboExercise), QStringList{"Plank"});

    // New clears the selection as well as the boxes. An entry left selected would tie the next
    // save to that row.
    f->cmdNew->click();
    EXPECT_EQ(f->cboExercise->currentRow(), -1);
    // A new exercise starts at 0, unlike a stored row without a figure, which shows 50.
    EXPECT_EQ(f->txtLift->text(), "0");
    f->txtExercise->setText("Side Plank");
    // An emptied box is saved as 0, and a comma is taken as the decimal sign, so "2,5" below
    // arrives as 2.5.
    f->txtLift->setText("");
    f->txtRepTime->setText("2,5");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    const qint64 id = Scalar(ProgramDb(), "SELECT exercise_id FROM strength_exercises WHERE exercise = 'Side Plank'").toLongLong();
    // The type has no groups to pick from, so a missing group does not stop the save. toString()
    // gives "" for NULL and for empty text alike, so this check does not tell the two apart.
    EXPECT_EQ(exerciseValue(id, "\"Group\"").toString(), "");
    EXPECT_DOUBLE_EQ(exerciseValue(id, "Perc_Lift").toDouble(), 0);
    EXPECT_DOUBLE_EQ(exerciseValue(id, "reptime").toDouble(), 2.5);
    EXPECT_EQ(exerciseValue(id, "Tempo").toString(), "");   // the untouched mask
    EXPECT_EQ(f->cboExercise->currentItem()->text(), "Side Plank");
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(StrengthExerciseTest, BadInputIsRefusedAndNothingWritten)
{
    startWithTypes({"Strength Training"});
    addGroup("Strength Training", "Chest");
    frmStrengthExercise* f = openLibrary();
    // The count before the refused saves, so the check further down does not depend on how many
    // rows the fixture begins with.
    const int rows = programCount("SELECT COUNT(*) FROM strength_exercises");

    f->txtExercise->setText("   ");
    // Blanks alone are enough to turn Save on. The name is checked on the click, where it counts
    // as missing.
    ASSERT_TRUE(f->cmdSave->isEnabled());
    // Queues one OK for each of the two refusals below: first the name, then the group, which is
    // required here because the type has one.
    responder().answerNext(vbOK, 2);
    f->cmdSave->click();
    f->txtExercise->setText("Fly");
    f->txtInstruction->setPlainText("Open wide");
    f->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(),
              (QStringList{"Please enter an exercise name.", "Please select a group for this exercise."}));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), rows);
    // A refusal leaves the boxes as typed, so the user can add what is missing and save again.
    EXPECT_EQ(f->txtExercise->text(), "Fly");
    EXPECT_EQ(f->txtInstruction->toPlainText(), "Open wide");

    // Key filters hold for pasted text too.
    f->txtExercise->clear();
    // insert() brings the text in as one piece, as a paste does, and no key presses are sent. The
    // signs and the comma go, while letters, the blank and the digit stay.
    f->txtExercise->insert("Dips!\"#$%&*+, 2");
    EXPECT_EQ(f->txtExercise->text(), "Dips 2");
    f->txtLift->clear();
    f->txtLift->insert("6\"0*");
    EXPECT_EQ(f->txtLift->text(), "60");
    f->cboEquipment->lineEdit()->insert("Bar & Plates");
    EXPECT_EQ(f->cboEquipment->currentText(), "Bar  Plates");
    // Only the "&" is taken out. The blanks on either side of it stay, which is why two stand
    // together in the result.
    f->txtInstruction->setPlainText("Up & down");
    EXPECT_EQ(f->txtInstruction->toPlainText(), "Up  down");
}

TEST_F(StrengthExerciseTest, EachEntryShowsSavesAndDeletesItsOwnRow)
{
    // Both rows are named "Curl" and sit in a group named "Arms"; only the type tells them apart.
    // A load, save or delete that went by name or group alone could hit the other row.
    startWithTypes({"Strength Training", "Home"});
    addGroup("Strength Training", "Arms");
    addGroup("Home", "Arms");
    const qint64 gym = addExercise("Curl", "Strength Training",
                                   {{"Group", "Arms"}, {"Instruction", "Gym bar"}, {"Equipment", "Barbell"}, {"Tempo", "3-1-2"}});
    const qint64 home = addExercise("Curl", "Home", {{"Group", "Arms"}, {"Instruction", "Home band"}, {"Type", "Push"}});

    frmStrengthExercise* f = openLibrary();
    choose(f->cboCategory, "Home");
    EXPECT_EQ(f->txtInstruction->toPlainText(), "Home band");
    // The Home row has no equipment. The box must be blank and not keep "Barbell" from the row
    // shown before.
    EXPECT_EQ(f->cboEquipment->currentText(), "");
    // A typed type the list lacks shows as typed and saves back unchanged.
    EXPECT_EQ(f->cboType->currentText(), "Push");
    f->txtInstruction->setPlainText("Home band, slowly");
    f->cmdSave->click();
    EXPECT_EQ(exerciseValue(home, "Type").toString(), "Push");
    choose(f->cboCategory, "Strength Training");
    EXPECT_EQ(f->txtInstruction->toPlainText(), "Gym bar");
    EXPECT_EQ(f->cboEquipment->currentText(), "Barbell");
    EXPECT_EQ(f->txtTempo->text(), "3-1-2");

    // Two renames of the listed row write that row both times.
    f->txtExercise->setText("Bar Curl");
    f->cmdSave->click();
    // The row is already called "Bar Curl" by now, and no row has this new name. A save that
    // looked for the typed name would add a third row, so the count of 2 below shows that the
    // selected entry leads to its row.
    f->txtExercise->setText("Barbell Curl");
    // Blanks around the text are cut off on saving; those inside it stay.
    f->txtInstruction->setPlainText("  Gym bar, slowly  ");
    f->cmdSave->click();
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), 2);
    EXPECT_EQ(exerciseValue(gym, "exercise").toString(), "Barbell Curl");
    EXPECT_EQ(exerciseValue(gym, "Instruction").toString(), "Gym bar, slowly");
    EXPECT_EQ(exerciseValue(home, "exercise").toString(), "Curl");
    EXPECT_EQ(Entries(f->cboExercise), QStringList{"Barbell Curl"});
    // Each entry carries its exercise_id under Qt::UserRole. The id has to survive the renames,
    // since the text no longer matches what was loaded.
    EXPECT_EQ(f->cboExercise->currentItem()->data(Qt::UserRole).toLongLong(), gym);

    // Cancelling the question keeps everything; Yes deletes the selected row only.
    responder().answerNext(vbNo);
    f->cmdDelete->click();
    EXPECT_EQ(Entries(f->cboExercise), QStringList{"Barbell Curl"});
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    EXPECT_EQ(responder().messageTexts(), (QStringList{"Delete this exercise?", "Delete this exercise?"}));
    EXPECT_EQ(responder().messages().back().title, "Action");
    // The list is empty because the filter still stands on "Strength Training"; the "Curl" of Home
    // is untouched, as the count at the end shows. With nothing left to select, the editor is
    // emptied and Delete goes off.
    EXPECT_TRUE(Entries(f->cboExercise).isEmpty());
    EXPECT_EQ(f->txtExercise->text(), "");
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises WHERE exercise_id = ?", {home}), 1);
}

TEST_F(StrengthExerciseTest, NewExercisesJoinTheListOfTheirTypeOnly)
{
    startWithTypes({"Strength Training", "Home"});
    addGroup("Strength Training", "Legs");
    addGroup("Home", "Legs");
    // Has the name and type that are typed as a new exercise below, so that save must update this
    // row and the table stays at one row.
    const qint64 existing = addExercise("Lunge", "Home", {{"Group", "Legs"}});
    frmStrengthExercise* f = openLibrary();
    ASSERT_EQ(f->cboCategory->currentText(), "Strength Training");

    // A new exercise under another type: written, the list unchanged, a second
    // save finds its row by name and type.
    f->cmdNew->click();
    f->txtExercise->setText("Lunge");
    choose(f->cboExerciseCategory, "Home");
    choose(f->cboMuscleGroup2, "Legs");
    // The leading blank is deliberate. Saved once as " Bench" and once as "Bench", the equipment
    // must end up as one row and one list entry of that name.
    f->cboEquipment->setEditText(" Bench");
    f->cmdSave->click();
    // The filter stands on "Strength Training", which has no exercises yet, so the one saved under
    // Home must not appear.
    EXPECT_TRUE(Entries(f->cboExercise).isEmpty());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    f->cboEquipment->setEditText("Bench");
    f->cmdSave->click();
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), 1);
    EXPECT_EQ(exerciseValue(existing, "Equipment").toString(), "Bench");
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_equipment WHERE Equipment = 'Bench'"), 1);
    EXPECT_EQ(Entries(f->cboEquipment).count("Bench"), 1);

    // Under the filter's type it is listed and selected.
    f->cmdNew->click();
    // New puts the editor's type back to the filter's; the "Home" used for the last save does not
    // carry over.
    EXPECT_EQ(f->cboExerciseCategory->currentText(), "Strength Training");
    f->txtExercise->setText("Split Squat");
    choose(f->cboMuscleGroup2, "Legs");
    f->cmdSave->click();
    EXPECT_EQ(Entries(f->cboExercise), QStringList{"Split Squat"});
    EXPECT_EQ(f->cboExercise->currentRow(), 0);
    EXPECT_TRUE(f->cmdDelete->isEnabled());
}

// A new exercise saved under the name of a listed one (its case or a blank
// apart) updates that row, which stays listed once, under its stored name.
TEST_F(StrengthExerciseTest, ANewExerciseSavedOverAListedOneLeavesOneEntry)
{
    // In the first case the row takes over the new spelling, "nordic curl". In the second the
    // trailing blank is cut off, so the name comes out as it was stored.
    for (const auto& [stored, typed, shown] : {std::tuple{"Nordic Curl", "nordic curl", "nordic curl"},
                                               std::tuple{"Band Pull Apart", "Band Pull Apart ", "Band Pull Apart"}}) {
        startWithTypes({"Strength Training"});
        const qint64 id = addExercise(stored, "Strength Training", {{"Type", "Free Weights"}});
        // A second row the save must leave alone: a count of 2 afterwards means that nothing was
        // added and nothing lost.
        addExercise("Plank", "Strength Training");
        frmStrengthExercise* f = openLibrary();
        ASSERT_EQ(Entries(f->cboExercise), (QStringList{stored, "Plank"})) << typed;
        f->cmdNew->click();
        f->txtExercise->setText(typed);
        f->txtInstruction->setPlainText("Slowly.");
        f->cmdSave->click();
        EXPECT_EQ(programCount("SELECT COUNT(*) FROM strength_exercises"), 2) << typed;
        EXPECT_EQ(exerciseValue(id, "exercise").toString(), shown);
        // The saved entry now stands last although its name sorts before "Plank": the list is not
        // sorted again after a save. The old entry must be gone, or the row would be listed twice.
        EXPECT_EQ(Entries(f->cboExercise), (QStringList{"Plank", shown})) << typed;
        ASSERT_NE(f->cboExercise->currentItem(), nullptr);
        EXPECT_EQ(f->cboExercise->currentItem()->data(Qt::UserRole).toLongLong(), id);
        EXPECT_EQ(f->txtInstruction->toPlainText(), "Slowly.");
        f->unloadForm();
        processEvents();
    }
}

TEST_F(StrengthExerciseTest, GroupDialogsRefillTheEditorsGroups)
{
    startWithTypes({"Strength Training", "Home"});
    addGroup("Strength Training", "Chest");
    addGroup("Home", "Legs");
    addExercise("Press", "Strength Training", {{"Group", "Chest"}});
    frmStrengthExercise* f = openLibrary();
    ASSERT_EQ(f->cboMuscleGroup2->currentText(), "Chest");

    QString openedOn;
    // The handler has to be in place before the click, because a modal dialog holds up the caller
    // until it is closed. For the same reason it must close the dialog itself.
    responder().onModal("frmExerciseGroups", [&](QDialog* d) {
        auto* g = static_cast<frmExerciseGroups*>(d);
        openedOn = g->cboCategory->currentText();
        g->txtMuscleGroup->setText("Back");
        g->cmdAddMuscleGroup->click();
        g->close();
    });
    f->cmdGroups->click();
    EXPECT_EQ(openedOn, "Strength Training");
    // From this button the editor's list spans both types, so "Legs" is in it. The new "Back" is
    // listed, but the exercise keeps its own "Chest".
    EXPECT_EQ(Entries(f->cboMuscleGroup2), (QStringList{"Back", "Chest", "Legs"}));
    EXPECT_EQ(f->cboMuscleGroup2->currentText(), "Chest");
    EXPECT_EQ(DialogText, "");

    // From the filter: the editor's type's groups, the group added selected.
    responder().onModal("frmExerciseGroups", [&](QDialog* d) {
        auto* g = static_cast<frmExerciseGroups*>(d);
        choose(g->cboCategory, "Strength Training");
        g->txtMuscleGroup->setText("Arms");
        g->cmdAddMuscleGroup->click();
        g->close();
    });
    f->cmdEditGroups->click();
    EXPECT_EQ(Entries(f->cboMuscleGroup2), (QStringList{"Arms", "Back", "Chest"}));
    EXPECT_EQ(f->cboMuscleGroup2->currentText(), "Arms");
    EXPECT_EQ(DialogText, "");
}

TEST_F(StrengthExerciseTest, CategoriesButtonWaitsForTheCardioArea)
{
    startWithTypes({"Strength Training"});
    // The opener is shared by the whole program and outlives a window, so it is cleared here
    // rather than taken to be empty.
    SetExerciseCategoriesOpener(nullptr);
    frmStrengthExercise* f = openLibrary();
    EXPECT_FALSE(f->cmdEditCategory->isEnabled());
    f->close();
    processEvents();

    int opened = 0;
    SetExerciseCategoriesOpener([&] { ++opened; });
    // A fresh window is opened after the opener is set; the test makes no claim about one that is
    // already open.
    f = openLibrary();
    ASSERT_TRUE(f->cmdEditCategory->isEnabled());
    f->cmdEditCategory->click();
    EXPECT_EQ(opened, 1);
    // The lambda holds a reference to the local "opened". Left registered, it would point to a
    // dead variable once this test returns.
    SetExerciseCategoriesOpener(nullptr);
}

} // namespace
