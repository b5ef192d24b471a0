// The food categories dialog and the move/copy dialog.
#include "FoodsFixture.h"

#include "foods/frmFoodCategories.h"
#include "foods/frmMoveFood.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>

using namespace qv;
using qv::test::FoodsTest;

namespace {

// Drives the category dialog and the move/copy dialog through their own widgets, then checks the
// outcome both in the widgets and in the program database. Rows are put in before a dialog opens,
// so that its lists show them. Replies to message boxes, and the steps to take inside the modal
// move dialog, are queued before the click or call that brings them up, because that call does not
// return until the box is answered. Helpers fetch the dialog, pick a list entry by its exact name
// and count categories across all types.
class frmFoodCategoriesTest : public FoodsTest {
protected:
    frmFoodCategories* open()
    {
        frmFoodCategories* f = DefaultInstance<frmFoodCategories>();
        f->ensureLoaded();
        return f;
    }
    // ASSERT_EQ needs a void function and leaves only this helper, so after a failed lookup the
    // calling test goes on with the old selection.
    static void select(frmFoodCategories* f, const QString& name)
    {
        const auto found = f->lstitems->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f->lstitems->setCurrentItem(found.first());
    }
    int groups(const QString& name)
    {
        return count(ProgramDb(), "SELECT COUNT(*) FROM food_groups WHERE \"group\" = ?", {name});
    }
};

TEST_F(frmFoodCategoriesTest, TheLastListedCategoryOfATypeIsKept)
{
    const qint64 soup = addFood(groupId("Ingredients"), "Soup");
    // A second type keeps the table well filled while Foods shrinks to one entry, so the refusal
    // further down can't come from a count over all types.
    addCategory("Bars", "Snacks");
    frmFoodCategories* f = open();
    EXPECT_EQ(f->windowTitle(), "Food Categories");
    EXPECT_EQ(texts(f->cboType), (QStringList{"Foods", "Snacks"}));
    EXPECT_EQ(f->cboType->currentText(), "Foods");
    EXPECT_EQ(texts(f->lstitems), (QStringList{"Ingredients", "Supplements"}));   // never " My Favorites"
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->cmdAdd->isEnabled());

    select(f, "Ingredients");
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    // No must leave both the category and its food in place; the same click answered Yes then
    // removes both.
    responder().answerNext(vbNo);
    f->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "There are foods in this category, delete this Category and all foods in it ?");
    EXPECT_EQ(groups("Ingredients"), 1);
    EXPECT_EQ(foods("food_id = ?", {soup}), 1);

    responder().answerNext(vbYes);
    f->cmdDelete->click();
    EXPECT_EQ(groups("Ingredients"), 0);
    EXPECT_EQ(foods("food_id = ?", {soup}), 0);
    EXPECT_EQ(texts(f->lstitems), QStringList{"Supplements"});
    EXPECT_FALSE(f->cmdDelete->isEnabled());

    // Other types keep categories; the count is that of the type listed.
    select(f, "Supplements");
    // Supplements is now the only Foods entry listed. Bars and " My Favorites" still exist, yet
    // neither counts towards the minimum, so the delete is refused.
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().messages().back().prompt, "You must have at least one category for the program to function.");
    EXPECT_EQ(responder().messages().back().title, "Message");
    EXPECT_EQ(groups("Supplements"), 1);
    EXPECT_EQ(groups(" My Favorites"), 1);
}

TEST_F(frmFoodCategoriesTest, ACategoryWithoutFoodsGoesWithoutAQuestion)
{
    frmFoodCategories* f = open();
    select(f, "Ingredients");
    f->cmdDelete->click();
    // No reply was queued, and the empty message list proves that the delete asked nothing.
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(groups("Ingredients"), 0);
}

TEST_F(frmFoodCategoriesTest, AddTrimsTheNameAndRetypesANameThatExists)
{
    addCategory("Bars", "Snacks");
    frmFoodCategories* f = open();
    f->txtGroup->setText("   ");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    f->txtGroup->setText("  Stews  ");
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    f->cmdAdd->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT \"type\" FROM food_groups WHERE \"group\" = 'Stews'").toString(), "Foods");
    EXPECT_EQ(texts(f->lstitems), (QStringList{"Ingredients", "Stews", "Supplements"}));
    EXPECT_EQ(f->txtGroup->text(), "");
    EXPECT_FALSE(f->cmdAdd->isEnabled());

    f->cboType->setCurrentIndex(f->cboType->findText("Snacks"));
    EXPECT_EQ(texts(f->lstitems), QStringList{"Bars"});
    // The match ignores case and reaches across types: "stews" takes over the Foods row "Stews",
    // so the count stays 1, the type becomes Snacks and the list shows the new spelling.
    f->txtGroup->setText("stews");
    f->cmdAdd->click();
    EXPECT_EQ(groups("Stews"), 1);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT \"type\" FROM food_groups WHERE \"group\" = 'Stews'").toString(), "Snacks");
    EXPECT_EQ(texts(f->lstitems), (QStringList{"Bars", "stews"}));

    // An empty type keeps Add disabled.
    f->cboType->setEditText(" ");
    f->txtGroup->setText("Nuts");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
}

TEST_F(frmFoodCategoriesTest, AnAmpersandCanBeNeitherTypedNorPasted)
{
    frmFoodCategories* f = open();
    typeKeys(f->txtGroup, "Fish & Chips");
    // Typing drops just the ampersand, so the spaces on either side of it both remain.
    EXPECT_EQ(f->txtGroup->text(), "Fish  Chips");
    f->txtGroup->clear();
    QApplication::clipboard()->setText("A&B");
    f->txtGroup->paste();
    // A paste is refused whole, not stripped to "AB"; the second paste shows that clean text still
    // gets in.
    EXPECT_EQ(f->txtGroup->text(), "");
    QApplication::clipboard()->setText("AB");
    f->txtGroup->paste();
    EXPECT_EQ(f->txtGroup->text(), "AB");
}

TEST_F(frmFoodCategoriesTest, ACategoryGoneMeanwhileIsReported)
{
    addCategory("Bars");
    frmFoodCategories* f = open();
    select(f, "Bars");
    // Deleted behind the open dialog, whose list still shows Bars. The click must report this
    // once, without a question first, and reload the list.
    Exec(ProgramDb(), "DELETE FROM food_groups WHERE \"group\" = 'Bars'");
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"This category is no longer in the food library."});
    EXPECT_EQ(texts(f->lstitems), (QStringList{"Ingredients", "Supplements"}));
    // Ingredients, Supplements and the unlisted " My Favorites" remain.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM food_groups"), 3);
}

class frmMoveFoodTest : public FoodsTest {};

TEST_F(frmMoveFoodTest, MovesIntoALibraryCategory)
{
    // A category of type Recipes must not be offered as a target, whereas " My Favorites" is,
    // unlike in the categories dialog.
    addCategory("Stews", "Recipes");
    const qint64 soup = addFood(groupId("Ingredients"), "Soup");
    responder().onModal("frmMoveFood", [this](QDialog* d) {
        auto* m = static_cast<frmMoveFood*>(d);
        EXPECT_EQ(m->windowTitle(), "Move Food");
        EXPECT_EQ(texts(m->Combo1), (QStringList{" My Favorites", "Ingredients", "Supplements"}));
        EXPECT_FALSE(m->Command1->isEnabled());
        EXPECT_FALSE(m->chkCopy->isChecked());
        m->Combo1->setCurrentIndex(m->Combo1->findText("Ingredients"));
        EXPECT_TRUE(m->Command1->isEnabled());
        m->Command1->click();
    });
    responder().answerNext(vbOK);
    MoveOrCopyFood(soup, "Soup");
    EXPECT_EQ(responder().messageTexts(), QStringList{"The food has been moved."});
    EXPECT_EQ(food(soup, "group_id").toLongLong(), groupId("Ingredients"));
    // Still one food, so the row was moved and not duplicated.
    EXPECT_EQ(foods(), 1);

    // A food gone meanwhile is reported; nothing is written.
    Exec(ProgramDb(), "DELETE FROM foods");
    responder().onModal("frmMoveFood", [](QDialog* d) {
        auto* m = static_cast<frmMoveFood*>(d);
        m->Combo1->setCurrentIndex(0);
        // With copy ticked, a missing check would show up as a new row; the count of 0 below rules
        // that out.
        m->chkCopy->setChecked(true);
        m->Command1->click();
    });
    responder().answerNext(vbOK);
    MoveOrCopyFood(soup, "Soup");
    EXPECT_EQ(responder().lastMessage(), "This food is no longer in the food library.");
    EXPECT_EQ(foods(), 0);
}

} // namespace
