// The cardio exercise categories dialog, driven as a person does.
#include "CardioFixture.h"

#include "cardio/CardioLog.h"
#include "cardio/CardioRows.h"
#include "cardio/frmExerciseCategories.h"
#include "core/StrengthHooks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the categories dialog through its own widgets and checks both the message shown and the
// rows left in the program database. A test calls open(), which resets the table and loads the
// form, then add() or choose() to act on it, and reads the outcome through stored(). An answer is
// queued on responder() before the click that brings up a message. The last test goes through the
// hook instead of the form, so it needs RegisterCardioLog() first.
class frmExerciseCategoriesTest : public CardioTest {
protected:
    frmExerciseCategories* open()
    {
        // The table is set to exactly two categories before the form loads its list, so the tests
        // know which one is the last.
        Exec(ProgramDb(), "DELETE FROM exercise_categories");
        Exec(ProgramDb(), "INSERT INTO exercise_categories (category) VALUES ('Training'), ('Sprinting')");
        frmExerciseCategories* f = DefaultInstance<frmExerciseCategories>();
        f->ensureLoaded();
        return f;
    }
    void add(frmExerciseCategories* f, const QString& name)
    {
        f->txtcategory->setText(name);
        f->cmdAdd->click();
    }
    void choose(frmExerciseCategories* f, const QString& name)
    {
        // A name that is not listed makes value(0) a null pointer, which leaves the list without a
        // current item instead of failing here.
        f->List1->setCurrentItem(f->List1->findItems(name, Qt::MatchExactly).value(0));
    }
    QStringList stored() { return StoredCardioCategories(); }
};

TEST_F(frmExerciseCategoriesTest, AddsNewNamesAsTypedAndRefusesOnesThatExist)
{
    frmExerciseCategories* f = open();
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    responder().answerNext(vbOK);
    // "training" differs from the stored "Training" in letter case alone and still counts as
    // existing.
    add(f, "training");
    EXPECT_EQ(responder().lastMessage(), "This category already exists.");
    EXPECT_EQ(f->txtcategory->text(), "training");   // kept, to be changed

    // The apostrophe must survive the SQL and the trailing blank must be stored, as the lookups
    // below use the exact text.
    add(f, "Runner's club ");
    EXPECT_TRUE(stored().contains("Runner's club "));
    EXPECT_TRUE(f->txtcategory->text().isEmpty());
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    responder().answerNext(vbOK);
    add(f, "Runner's club ");
    EXPECT_EQ(stored().count("Runner's club "), 1);

    choose(f, "Runner's club ");
    ASSERT_TRUE(f->cmdDelete->isEnabled());
    f->cmdDelete->click();
    EXPECT_FALSE(stored().contains("Runner's club "));

    // Letters of any script fold too.
    add(f, "Über");
    responder().answerNext(vbOK);
    add(f, "üBER");
    EXPECT_EQ(responder().lastMessage(), "This category already exists.");
    EXPECT_FALSE(stored().contains("üBER"));
}

TEST_F(frmExerciseCategoriesTest, DeleteKeepsTheLastCategoryAndOnesInUse)
{
    frmExerciseCategories* f = open();
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category) VALUES ('Sprints', 'Sprinting')");
    choose(f, "Sprinting");
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(),
              "This category has associated exercises. Please remove the exercises before deleting the category.");
    // Once the exercise has moved to Training, the same click on the still chosen Sprinting goes
    // through without a message.
    Exec(ProgramDb(), "UPDATE exercises SET category = 'Training' WHERE Name = 'Sprints'");
    f->cmdDelete->click();
    EXPECT_FALSE(stored().contains("Sprinting"));

    // Pressed again with nothing chosen: only an empty name would go.
    AddCardioCategory("");
    AddCardioCategory("Spare");
    f->LoadCategories();
    // The row with the empty name goes, while Spare and Training stay.
    f->cmdDelete->click();
    EXPECT_EQ(stored(), (QStringList{"Spare", "Training"}));

    Exec(ProgramDb(), "DELETE FROM exercise_categories WHERE category = 'Spare'");
    f->LoadCategories();
    choose(f, "Training");
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "You must have at least one category.");
    EXPECT_EQ(stored(), QStringList{"Training"});
}

TEST_F(frmExerciseCategoriesTest, TheMenuAndTheStrengthLibraryOpenItThroughTheHook)
{
    EXPECT_FALSE(HasExerciseCategoriesOpener());
    RegisterCardioLog();
    ASSERT_TRUE(HasExerciseCategoriesOpener());
    // Queued before the call, because a modal window would hold the test inside
    // OpenExerciseCategories().
    responder().closeModal("frmExerciseCategories");
    EXPECT_TRUE(OpenExerciseCategories());
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmExerciseCategories"});
    EXPECT_FALSE(IsLoaded<frmExerciseCategories>());
}

} // namespace
} // namespace qv::test
