// The muscle groups window and the workout types window.
#include "LibraryFixture.h"

#include "core/frmInput.h"
#include "strength/library/frmExerciseGroups.h"
#include "strength/library/frmWorkoutTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qv;
using qv::test::LibraryTest;

namespace {

QStringList Entries(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

class GroupsTest : public LibraryTest {
protected:
    // DialogText carries the wanted type into the window, so it must be set before the window
    // opens. The same global brings the last added group back to the caller.
    frmExerciseGroups* openGroups(const QString& handOver)
    {
        DialogText = handOver;
        return open<frmExerciseGroups>();
    }
    // Only unloads the window; the next openGroups loads it afresh, so that it reads DialogText
    // again.
    void reopen() { Unload<frmExerciseGroups>(); processEvents(); }
    // Picks an entry as a user would. Setting the index from code does not emit activated, so the
    // signal is sent by hand, or a window listening to it would not notice the choice.
    static void choose(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // value(0) gives a null pointer when no entry matches, where indexing an empty list would be
    // invalid.
    static void pick(QListWidget* l, const QString& text) { l->setCurrentItem(l->findItems(text, Qt::MatchExactly).value(0)); }
};

TEST_F(GroupsTest, OpensOnTheHandedOverTypeElseStrength)
{
    startWithTypes({"Strength", "Home"});
    // Stored with blanks around it, yet expected as "Legs" in the list.
    addGroup("Home", " Legs ");
    addGroup("Strength", "Chest");
    struct Case {
        QString handOver, type;
        QStringList groups;
    };
    // "home" finds "Home" in another letter case, and an empty text falls back to "Strength".
    // "Chest" is a group and not a type, so nothing is selected and no groups are listed.
    for (const Case& c : {Case{"home", "Home", {"Legs"}}, Case{"", "Strength", {"Chest"}}, Case{"Chest", "", {}}}) {
        frmExerciseGroups* g = openGroups(c.handOver);
        EXPECT_EQ(g->cboCategory->currentText(), c.type);
        EXPECT_EQ(Entries(g->lstGroups), c.groups);
        // Opening the window must not change the handed over text; only an add does.
        EXPECT_EQ(DialogText, c.handOver);
        reopen();
    }
    // The fallback is the type named "Strength", not the first in the list, so without it no type
    // is selected.
    startWithTypes({"Home"});
    EXPECT_EQ(openGroups("")->cboCategory->currentIndex(), -1);
}

TEST_F(GroupsTest, AddRefusesANameTheTypeHasInAnyLetterCase)
{
    startWithTypes({"Strength", "Home"});
    addGroup("Strength", "Biceps");
    addGroup("Strength", QString::fromUtf8("Übung"));
    frmExerciseGroups* g = openGroups("");

    // Two answers are queued, one for each refused add in the loop below.
    responder().answerNext(vbOK, 2);
    for (const char* name : {"biceps", "übung"}) {
        g->txtMuscleGroup->setText(QString::fromUtf8(name));
        g->cmdAddMuscleGroup->click();
        // A refused name stays in the box, where it can be corrected.
        EXPECT_EQ(g->txtMuscleGroup->text(), QString::fromUtf8(name));
    }
    EXPECT_EQ(responder().messageTexts(),
              (QStringList{"This Muscle Group already exists.", "This Muscle Group already exists."}));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM \"groups\""), 2);

    // Another type takes them; two adds hand the second back.
    choose(g->cboCategory, "Home");
    // Names are unique within one type only, so "Home" accepts both names that "Strength" has just
    // refused. The blanks around "biceps" are trimmed before it is stored.
    for (const char* name : {"  biceps ", "übung"}) {
        g->txtMuscleGroup->setText(QString::fromUtf8(name));
        g->cmdAddMuscleGroup->click();
    }
    EXPECT_EQ(Entries(g->lstGroups), (QStringList{"biceps", QString::fromUtf8("übung")}));
    // A successful add clears the box, and the empty box in turn disables the Add button.
    EXPECT_EQ(g->txtMuscleGroup->text(), "");
    EXPECT_FALSE(g->cmdAddMuscleGroup->isEnabled());
    EXPECT_EQ(DialogText, QString::fromUtf8("übung"));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM \"groups\" WHERE category = 'Home' AND \"Group\" = 'biceps'"), 1);
}

TEST_F(GroupsTest, AddNeedsANameAndAType)
{
    startWithTypes({"Home"});
    frmExerciseGroups* g = openGroups("");
    g->txtMuscleGroup->setText("Legs");
    EXPECT_FALSE(g->cmdAddMuscleGroup->isEnabled());   // no type selected
    choose(g->cboCategory, "Home");
    EXPECT_TRUE(g->cmdAddMuscleGroup->isEnabled());
    // A name of blanks alone counts as no name, even with a type selected.
    g->txtMuscleGroup->setText("   ");
    EXPECT_FALSE(g->cmdAddMuscleGroup->isEnabled());
}

TEST_F(GroupsTest, DeleteRemovesAnUnusedGroupFromEveryType)
{
    startWithTypes({"Strength", "Home"});
    for (const char* type : {"Strength", "Home"}) {
        addGroup(type, "Arms");
        addGroup(type, "Legs");
    }
    // The exercise belongs to "Home" while the window is opened on "Strength": a group used under
    // one type cannot be deleted from another.
    addExercise("Squat", "Home", {{"Group", "Legs"}});
    frmExerciseGroups* g = openGroups("Strength");
    EXPECT_FALSE(g->cmdDelMuscleGroup->isEnabled());

    pick(g->lstGroups, "Legs");
    ASSERT_TRUE(g->cmdDelMuscleGroup->isEnabled());
    responder().answerNext(vbOK);
    g->cmdDelMuscleGroup->click();
    EXPECT_EQ(responder().lastMessage(), "This Muscle Group has exercises in it.  Please remove the exercises before "
                                         "deleting this muscle group.");
    // The refusal keeps the selection, so the button stays enabled, and both rows of "Legs"
    // remain.
    EXPECT_TRUE(g->cmdDelMuscleGroup->isEnabled());
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM \"groups\" WHERE \"Group\" = 'Legs'"), 2);

    pick(g->lstGroups, "Arms");
    g->cmdDelMuscleGroup->click();
    EXPECT_EQ(Entries(g->lstGroups), QStringList{"Legs"});
    // The window showed only "Strength", but the row of "Home" is gone too.
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM \"groups\" WHERE \"Group\" = 'Arms'"), 0);
    EXPECT_FALSE(g->cmdDelMuscleGroup->isEnabled());
}

class WorkoutTypesTest : public LibraryTest {
protected:
    frmWorkoutTypes* openTypes() { return open<frmWorkoutTypes>(); }
    // The column goes into the SQL as text, so callers can pass a whole expression such as
    // "caption1 || show1"; only the type is bound as a value.
    QVariant typeValue(const QString& type, const QString& column)
    {
        return Scalar(ProgramDb(), QStringLiteral("SELECT %1 FROM workout_categories WHERE category = ?").arg(column), {type});
    }
    // Answers the name prompt of New.
    void answerName(const QString& name)
    {
        // The handler must be registered before New is clicked, because it runs while the prompt
        // is open. The name is captured by value, since this method has returned by then.
        responder().onModal("frmInput", [name](QDialog* d) {
            auto* input = static_cast<frmInput*>(d);
            input->txtInput->setText(name);
            input->command1->click();
        });
    }
};

TEST_F(WorkoutTypesTest, OpensOnTheFirstTypeAndSavesExerciseAsTheFirstCaption)
{
    startWithTypes({"Running", "Cardio Strength"});
    // There is no WHERE, so both types get these values. The stored "Move" is there to show that
    // the first caption reads "Exercise" whatever the row holds.
    Exec(ProgramDb(), "UPDATE workout_categories SET caption1 = 'Move', caption2 = 'Body part', show2 = 1, type10 = 'number'");
    frmWorkoutTypes* w = openTypes();
    // The list is sorted by name, although "Running" was inserted first.
    EXPECT_EQ(Entries(w->lstTypes), (QStringList{"Cardio Strength", "Running"}));
    EXPECT_EQ(w->lstTypes->currentRow(), 0);
    EXPECT_EQ(w->Field[0]->text(), "Exercise");
    EXPECT_EQ(w->Field[1]->text(), "Body part");
    EXPECT_TRUE(w->chkShow[0]->isChecked());
    EXPECT_TRUE(w->chkShow[1]->isChecked());
    EXPECT_FALSE(w->chkShow[2]->isChecked());
    // The four kind boxes belong to fields 9 to 12, so index 1 shows type10. The stored "number"
    // selects "Number" in spite of its letter case.
    EXPECT_EQ(w->cboType[1]->currentText(), "Number");
    EXPECT_EQ(w->cboType[0]->currentText(), "Text");
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->cmdDelete->isEnabled());

    // The flags of fields 11 and 12 go there and back like the others.
    w->chkShow[10]->click();
    w->chkShow[11]->click();
    ASSERT_TRUE(w->cmdSave->isEnabled());
    w->cmdSave->click();
    // Reads as "Exercise", then 1, 1, 1 for fields 1, 11 and 12, then 0 for field 3. The save has
    // replaced the stored "Move".
    EXPECT_EQ(typeValue("Cardio Strength", "caption1 || show1 || show11 || show12 || show3").toString(), "Exercise1110");
    // The window is unloaded so that the boxes checked below are filled from the database again.
    Unload<frmWorkoutTypes>();
    processEvents();
    w = openTypes();
    EXPECT_TRUE(w->chkShow[10]->isChecked());
    EXPECT_TRUE(w->chkShow[11]->isChecked());
}

TEST_F(WorkoutTypesTest, NewTypeGetsTheDefaultCaptionsWhenSaved)
{
    startWithTypes({"Strength Training"});
    frmWorkoutTypes* w = openTypes();
    // The apostrophes would end a quoted SQL literal early, so this name also shows that it
    // reaches the database intact.
    answerName("O'Brien's Split");
    w->cmdNew->click();
    EXPECT_EQ(w->lstTypes->currentItem()->text(), "O'Brien's Split");
    EXPECT_EQ(typeValue("O'Brien's Split", "caption1").toString(), "");   // not stored until saved
    ASSERT_TRUE(w->cmdSave->isEnabled());
    w->cmdSave->click();
    // One NULL would turn the whole joined text into NULL. Only caption9 is shielded by coalesce,
    // so the other captions listed here must be stored, if only as empty strings.
    EXPECT_EQ(typeValue("O'Brien's Split",
                        "caption1||caption2||caption3||caption4||caption5||caption6||caption7||caption8||"
                        "coalesce(caption9,'')||caption12")
                  .toString(),
              "ExerciseGroupSetRepsWeightRestGoalInstruction");
    // Of the fields read here, a new type shows only the first.
    EXPECT_EQ(typeValue("O'Brien's Split", "show1||show2||show3||show8||show12").toString(), "10000");
    EXPECT_EQ(typeValue("O'Brien's Split", "type9||type10||type11||type12").toString(), "TextTextTextText");

    // A name held in any letter case is refused.
    responder().answerNext(vbOK, 2);
    for (const char* name : {"strength training", "O'BRIEN'S SPLIT"}) {
        answerName(name);
        w->cmdNew->click();
    }
    EXPECT_EQ(responder().messageTexts(), (QStringList{"This Category already exists.", "This Category already exists."}));
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_categories"), 2);
    // An empty name from the prompt adds no type.
    answerName("");
    w->cmdNew->click();
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_categories"), 2);
}

TEST_F(WorkoutTypesTest, DeleteKeepsTheLastTypeAndAsksFirst)
{
    startWithTypes({"Alpha", "Beta"});
    frmWorkoutTypes* w = openTypes();
    w->lstTypes->setCurrentRow(1);
    // The first answer is No, which must leave both types in place.
    responder().answerNext(vbNo);
    w->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "Delete Beta workout type?");
    EXPECT_EQ(Entries(w->lstTypes).size(), 2);
    responder().answerNext(vbYes);
    w->cmdDelete->click();
    EXPECT_EQ(Entries(w->lstTypes), QStringList{"Alpha"});
    // After the delete the remaining type is selected and its fields are shown.
    EXPECT_EQ(w->lstTypes->currentRow(), 0);
    EXPECT_EQ(w->Field[0]->text(), "Exercise");
    // With one type left, a message to acknowledge comes in place of the yes or no question.
    responder().answerNext(vbOK);
    w->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "You must have at least one workout type.");
    EXPECT_EQ(programCount("SELECT COUNT(*) FROM workout_categories"), 1);
}

} // namespace
