// The diet dialog, opened directly (no menu reaches it), and its rows.
#include "ReportFixture.h"

#include "records/NutrientLayout.h"
#include "nutrition/SetupDietRows.h"
#include "nutrition/frmSetupDiet.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;

namespace {

// The tests work on the default instance directly, without a modal loop. Grid cells are addressed
// column first, with data rows from 1: column 0 holds the nutrient's key, 1 its caption, 2 the
// goal and 3 the daily value.
class frmSetupDietTest : public test::ReportFixture {
protected:
    // The dialog, loaded as it opens.
    frmSetupDiet* open()
    {
        processEvents();   // a dialog saved and closed before is gone
        auto* f = DefaultInstance<frmSetupDiet>();
        f->ensureLoaded();
        return f;
    }
    static QString goal(frmSetupDiet* f, int row) { return f->SSNutrients->cellText(2, row); }
    // Gives 0 when no row has the key. Data rows start at 1, so 0 can't be mistaken for a match.
    static int rowOf(frmSetupDiet* f, const QString& key)
    {
        for (int r = 1; r <= f->SSNutrients->maxRows(); ++r)
            if (f->SSNutrients->cellText(0, r) == key) return r;
        return 0;
    }
    // Delivers the key press straight to the widget, so it needs no focus. The text matters as
    // well as the key code, because a line edit inserts the text.
    static void type(QWidget* w, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    // The statement must have exactly one placeholder, which takes the current user's id.
    QVariant stored(const QString& sql) { return Scalar(UserDb(), sql, {user}); }
};

TEST_F(frmSetupDietTest, OpensOnTheCurrentDayWithTheFixedAndStoredDiets)
{
    CurrentDate = "2014-02-06";
    const qint64 other = AddUser("Cy");
    // These belong to another user, so the list draws on weigh-ins of other users too. ' Paleo '
    // is trimmed, 'Typical Diet' repeats a fixed entry and is dropped, 'typical diet' differs in
    // case and stays, and the empty name is left out. That makes 8 fixed entries and 2 stored
    // ones, with Paleo at index 8.
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", diet, targetprot, targetfat, targetcarbs) VALUES "
                   "(?, '2014-01-01', ' Paleo ', 35, 40, 25), (?, '2014-01-02', 'Typical Diet', 1, 1, 1), "
                   "(?, '2014-01-03', 'typical diet', 2, 2, 2), (?, '2014-01-04', '', 0, 0, 0)",
         {other, other, other, other});
    frmSetupDiet* f = open();
    EXPECT_EQ(f->windowTitle(), "Diet - 06-Feb-14");
    QStringList entries;
    for (int i = 0; i < f->cboDiet->count(); ++i) entries << f->cboDiet->itemText(i);
    EXPECT_EQ(entries, QStringList({"Typical Diet", "Atkins (TM)", "Carbohydrate Addicts (TM)", "Macrobiotics (TM)",
                                    "Protein Power (TM)", "Weight Watchers (TM)", "The Zone (TM)", "Custom", "Paleo",
                                    "typical diet"}));
    EXPECT_EQ(f->SSNutrients->maxRows(), NutrientList().size());
    EXPECT_EQ(f->SSNutrients->cellText(1, 1), "Energy (kcal)");
    EXPECT_EQ(f->SSNutrients->cellText(3, 1), "2000");
    EXPECT_EQ(f->SSNutrients->cellText(3, rowOf(f, "Sugar")), "0");
    EXPECT_EQ(f->SSNutrients->cellText(0, rowOf(f, "VitaminB6")), "VitaminB6");
    // A user row with no diet: no entry chosen, the stored boxes (empty) shown.
    EXPECT_EQ(f->cboDiet->currentText(), "");
    EXPECT_FALSE(f->cmdSave->isEnabled());

    // A stored diet chosen from the list takes the first weigh-in's percentages.
    f->cboDiet->setCurrentIndex(8);
    // The weigh-in holds ' Paleo ' with its spaces, so the trimmed entry must still find that row.
    EXPECT_EQ(f->txtProtein->text() + "/" + f->txtFat->text() + "/" + f->txtCarbs->text(), "35/40/25");
    EXPECT_TRUE(f->cmdSave->isEnabled());
}

TEST_F(frmSetupDietTest, PresetsAndBars)
{
    frmSetupDiet* f = open();
    // Custom comes right after Atkins and is expected with the same 30/60/10 in the boxes, so keep
    // the two together when adding rows.
    const std::pair<const char*, const char*> presets[] = {
        {"Weight Watchers (TM)", "30/20/50"}, {"Typical Diet", "30/20/50"}, {"Carbohydrate Addicts (TM)", "40/20/40"},
        {"Protein Power (TM)", "40/20/40"},   {"Atkins (TM)", "30/60/10"},  {"Custom", "30/60/10"}};
    for (const auto& [diet, split] : presets) {
        f->cboDiet->setCurrentIndex(f->cboDiet->findText(diet));
        EXPECT_EQ(f->txtProtein->text() + "/" + f->txtFat->text() + "/" + f->txtCarbs->text(), split) << diet;
    }

    // The boxes start at 30/60/10 from the last preset. The sum goes to 120, 110 and then 150, so
    // no step passes the limit and the bars follow each one.
    f->txtProtein->setText("50");
    f->txtFat->setText("50");
    f->txtCarbs->setText("50");
    EXPECT_EQ(f->pnlProtein->position(), 50);
    EXPECT_EQ(f->pnlFat->position(), 50);
    EXPECT_EQ(f->pnlCarbs->position(), 50) << "a sum of 150 still shows";
    // The sums are now 160, 170 and 160. Each step is above 150, so no bar moves in between, not
    // even for the carbs box, which ends at a lower value than before.
    f->txtProtein->setText("60");
    f->txtFat->setText("60");
    f->txtCarbs->setText("40");
    EXPECT_EQ(f->pnlProtein->position(), 50) << "above 150 the bars stay";
    EXPECT_EQ(f->pnlFat->position(), 50);
    EXPECT_EQ(f->pnlCarbs->position(), 50);
}

TEST_F(frmSetupDietTest, GramGoalsFollowTheCaloriesGoal)
{
    frmSetupDiet* f = open();
    f->cboDiet->setCurrentIndex(0);   // 30/20/50
    // A marker value: with the Calories goal in row 1 still 0, the button must leave it alone.
    f->SSNutrients->setCellText(2, 2, "7");
    f->Command4->click();
    EXPECT_EQ(goal(f, 2), "7") << "a Calories goal of 0 changes nothing";

    f->SSNutrients->setCellText(2, 1, "2000");
    f->Command4->click();
    EXPECT_EQ(goal(f, 1), "2000");
    // Grams are calories times the percentage, divided by 4 for protein and carbs and by 9 for
    // fat: 2000 x 30% / 4 = 150, 2000 x 20% / 9 = 44.44 after rounding to two places, and 2000 x
    // 50% / 4 = 250.
    EXPECT_EQ(goal(f, 2), "150");
    EXPECT_EQ(goal(f, 3), "44.44");
    EXPECT_EQ(goal(f, 4), "250");
    // Command4 is not pressed here: changing the box recalculates by itself once there is a
    // Calories goal.
    f->txtFat->setText("-5");
    EXPECT_EQ(goal(f, 3), "0") << "a percentage not above 0 gives 0, at once";

    // Copies the daily values of column 3 over the goals, including those just calculated.
    f->cmdDailyValues_Click();
    for (int r : {1, 2, rowOf(f, "Sugar")}) EXPECT_EQ(goal(f, r), f->SSNutrients->cellText(3, r)) << r;
}

TEST_F(frmSetupDietTest, SaveStoresTheDietTheDaysCaloriesAndTheGoalsInOneGo)
{
    CurrentDate = "2014-02-06";
    Exec(UserDb(), "UPDATE User_Info SET diet = 'My Own Plan', protein = '25', fat = '25', carbs = '50', points = '20' "
                   "WHERE User_ID = ?",
         {user});
    frmSetupDiet* f = open();
    EXPECT_EQ(f->cboDiet->currentText(), "") << "a stored diet that is no entry leaves the box empty";
    EXPECT_EQ(f->txtProtein->text() + "/" + f->txtFat->text() + "/" + f->txtCarbs->text(), "25/25/50");
    EXPECT_EQ(f->txtPoints->text(), "20");

    // The spaces around the name must be gone in the profile.
    f->cboDiet->setEditText("  Lean Winter  ");
    f->txtProtein->setText("30");
    f->txtPoints->setText("18");
    f->SSNutrients->setCellText(2, 1, "1800");
    f->SSNutrients->setCellText(2, rowOf(f, "VitaminB6"), "1.7");
    // An emptied goal must be stored as 0.
    f->SSNutrients->setCellText(2, rowOf(f, "Sugar"), "");
    f->cmdSave->click();
    EXPECT_TRUE(f->isUnloaded());

    EXPECT_EQ(stored("SELECT diet FROM User_Info WHERE User_ID = ?").toString(), "Lean Winter");
    EXPECT_EQ(stored("SELECT protein FROM User_Info WHERE User_ID = ?").toString(), "30") << "stored as the number read";
    EXPECT_EQ(stored("SELECT points FROM User_Info WHERE User_ID = ?").toString(), "18");
    // IFNULL is needed because a NULL diet would turn the whole joined text into NULL and hide the
    // date and calories.
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" || '|' || targetcals || '|' || IFNULL(diet, '-') FROM WeighIn WHERE user_id = ?",
                     {user}),
              QVariantList({"2014-02-06|1800.0|-"}))
        << "the diet name goes to the profile only";
    // The table spells this column differently from the grid's key VitaminB6. Saving and loading
    // must both go through that mapping, or the goal is lost.
    EXPECT_EQ(stored("SELECT VititaminB6 FROM nutrient_goals WHERE user_id = ?").toDouble(), 1.7);
    EXPECT_EQ(stored("SELECT Energy FROM nutrient_goals WHERE user_id = ?").toDouble(), 1800);
    EXPECT_EQ(stored("SELECT Sugar FROM nutrient_goals WHERE user_id = ?").toDouble(), 0);
    // The 18 typed in the points box belongs to User_Info; the column of the same name in the
    // goals table gets 0.
    EXPECT_EQ(stored("SELECT points FROM nutrient_goals WHERE user_id = ?").toDouble(), 0);

    // Another save that day changes the same rows; another day adds a weigh-in.
    Exec(UserDb(), "UPDATE nutrient_goals SET points = 9 WHERE user_id = ?", {user});
    f = open();
    EXPECT_EQ(goal(f, rowOf(f, "VitaminB6")), "1.7") << "goals come back by column name";
    // Editing the grid alone does not enable Save. It takes a change in a box, here fat from 25 to
    // 26, and the save then stores the new Calories goal along with it.
    f->SSNutrients->setCellText(2, 1, "1700");
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "nothing changed yet";
    f->txtFat->setText("26");
    f->cmdSave->click();
    EXPECT_TRUE(f->isUnloaded());
    CurrentDate = "2014-02-07";
    // Nothing is typed in the grid this time, so the 1700 stored for Feb 7 comes from the goals
    // saved the day before.
    f = open();
    f->txtFat->setText("20");
    f->cmdSave->click();
    // Feb 6 shows 1700 instead of 1800 and appears once: the second save that day updated its
    // weigh-in rather than adding another.
    EXPECT_EQ(column(UserDb(), "SELECT \"Date\" || '|' || targetcals FROM WeighIn WHERE user_id = ? ORDER BY \"Date\"", {user}),
              QVariantList({"2014-02-06|1700.0", "2014-02-07|1700.0"}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals WHERE user_id = ?", {user}), 1);
    // The 9 put in by hand is gone, so a save also resets points in a goals row that already
    // exists.
    EXPECT_EQ(stored("SELECT points FROM nutrient_goals WHERE user_id = ?").toDouble(), 0);
}

TEST_F(frmSetupDietTest, AFailedSaveStoresNothing)
{
    // Makes the insert of the goals fail inside SQLite. The profile and the weigh-in must then
    // stay unwritten too, which holds only if the three are stored as one unit.
    Exec(UserDb(), "CREATE TRIGGER refuse_goals BEFORE INSERT ON nutrient_goals BEGIN SELECT RAISE(ABORT, 'full'); END");
    frmSetupDiet* f = open();
    f->cboDiet->setEditText("Blocked");
    f->txtProtein->setText("35");
    f->SSNutrients->setCellText(2, 1, "1500");
    // The failure is reported in a message, so its answer has to be ready before the click.
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_FALSE(f->isUnloaded()) << "the window stays open with what was typed";
    EXPECT_TRUE(responder().lastMessage().contains("nothing was stored"));
    EXPECT_TRUE(stored("SELECT diet FROM User_Info WHERE User_ID = ?").isNull());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn WHERE user_id = ?", {user}), 0);
}

TEST_F(frmSetupDietTest, TheDietBoxTakesFiftyCharactersAndStillEdits)
{
    frmSetupDiet* f = open();
    QLineEdit* box = f->cboDiet->lineEdit();
    f->cboDiet->setEditText("");
    // Ten keys more than the box takes; the surplus must be ignored, not replace what is there.
    for (int i = 0; i < 60; ++i) type(box, Qt::Key_A, "a");
    EXPECT_EQ(box->text().size(), frmSetupDiet::DietNameKeys);
    EXPECT_TRUE(f->cmdSave->isEnabled()) << "typing marks a change";
    // Backspace and Delete carry a control character as their text, as real key presses do. A
    // limit that refused every key with text at 50 characters would block them, and a full box
    // could no longer be corrected.
    type(box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(box->text().size(), frmSetupDiet::DietNameKeys - 1);
    type(box, Qt::Key_Home);
    type(box, Qt::Key_Delete, QString(QChar(0x7f)));
    EXPECT_EQ(box->text().size(), frmSetupDiet::DietNameKeys - 2);
    type(box, Qt::Key_B, "b");
    // From 50, Backspace and Delete leave 48, and b goes in at the front, where Home put the
    // cursor: 49 characters, so typing works again below the limit.
    EXPECT_EQ(box->text(), "b" + QString(48, 'a'));
}

TEST_F(frmSetupDietTest, GoalColumnsAreFoundByName)
{
    const QStringList columns = {"user_id", "points", "Energy", "VititaminB6", "Fat-Saturated"};
    // Case is ignored, and the result is the column's own spelling. user_id is a column but no
    // nutrient, so it gives an empty name, as do a nutrient without a column and an empty key.
    const std::pair<const char*, const char*> cases[] = {{"Energy", "Energy"},        {"energy", "Energy"},
                                                         {"VitaminB6", "VititaminB6"}, {"Fat-Saturated", "Fat-Saturated"},
                                                         {"user_id", ""},             {"Taurine", ""},
                                                         {"", ""}};
    for (const auto& [key, column] : cases) EXPECT_EQ(GoalColumnFor(key, columns), column) << key;
}

} // namespace
