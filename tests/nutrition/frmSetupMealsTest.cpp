// Meal Setup, driven as a person does.
#include "NutritionFixture.h"

#include "core/CalendarWriter.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/frmMainNutrition.h"
#include "nutrition/frmSetupMeals.h"
#include "platform/SpreadGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the real dialog against the user database of the fixture. A test hands its steps to
// openDialog as a lambda, and since the dialog is modal, they run while the opening call is still
// waiting; grid and table can therefore be compared in the middle of a session.
class frmSetupMealsTest : public NutritionTest {
protected:
    // The handler is registered first because ShowSetupMeals runs it before returning, which also
    // keeps the captured references valid. If the dialog never opened, every check inside drive
    // would be skipped without a sound; the test of ran turns that into a failure. The cast is
    // unchecked and relies on the name given to onModal.
    void openDialog(const std::function<void(frmSetupMeals*)>& drive)
    {
        bool ran = false;
        responder().onModal("frmSetupMeals", [&](QDialog* d) {
            ran = true;
            drive(static_cast<frmSetupMeals*>(d));
        });
        ShowSetupMeals();
        EXPECT_TRUE(ran);
    }
    // Grid rows count from 1 up to and including maxRows, and cellText takes the column before the
    // row. A grid without rows gives an empty list.
    static QStringList gridColumn(const SpreadGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r <= grid->maxRows(); ++r) out << grid->cellText(col, r);
        return out;
    }
    // Fills the fields without pressing the button, so a caller can look at the button's state
    // first. findText gives -1 for a text that is not in the list, and that index selects nothing.
    static void type(frmSetupMeals* f, const QString& name, const QString& time, const QString& ampm,
                     const QString& percent)
    {
        f->txtMeal->setText(name);
        f->txtStartTime->setText(time);
        f->cboAM->setCurrentIndex(f->cboAM->findText(ampm));
        f->txtpercent->setText(percent);
    }
    // The column name goes into the SQL text because a name cannot be bound as a value; the user
    // can, and is. Rows come in meal_id order, the order of creation, while the grid is sorted by
    // time. The parameter hides the fixture's column(), hence the this-> in the call.
    QStringList stored(const QString& column)
    {
        QStringList out;
        for (const QVariant& v :
             this->column(UserDb(), QString("SELECT %1 FROM user_meals WHERE user_id = ? ORDER BY meal_id").arg(column),
                          {user}))
            out << v.toString();
        return out;
    }
};

TEST_F(frmSetupMealsTest, ANewUserGetsTheDefaultMealsAndTimesAreStoredAsTimesOfDay)
{
    openDialog([&](frmSetupMeals* f) {
        EXPECT_EQ(f->windowTitle(), "Meal Setup");
        // The three default rows are already in the table while the dialog is open, before any
        // button is pressed.
        EXPECT_EQ(stored("dailypercent"), (QStringList{"30", "30", "40"}));
        EXPECT_EQ(gridColumn(f->SSMeals, 1), (QStringList{"Breakfast", "Lunch", "Supper"}));
        EXPECT_EQ(gridColumn(f->SSMeals, 2), (QStringList{"07:00 AM", "12:00 PM", "06:00 PM"}));
        EXPECT_FALSE(f->cmdAddMeal->isEnabled());

        type(f, "Snack", "06:30", "PM", "2.5");
        ASSERT_TRUE(f->cmdAddMeal->isEnabled());
        f->cmdAddMeal->click();
        // Without AM or PM the time is taken on the 24-hour clock, so 06:30 becomes 06:30 AM and
        // sorts before Breakfast, while Snack at 06:30 PM lands after Supper. Sorting the shown
        // text instead would put 06:00 PM first.
        type(f, "Early", "06:30", "", "1");
        f->cmdAddMeal->click();
        EXPECT_EQ(gridColumn(f->SSMeals, 1), (QStringList{"Early", "Breakfast", "Lunch", "Supper", "Snack"}));
        EXPECT_EQ(gridColumn(f->SSMeals, 2), (QStringList{"06:30 AM", "07:00 AM", "12:00 PM", "06:00 PM", "06:30 PM"}));
        // The percents now add up to 103.5: each is checked by itself, not the total of the day.
        EXPECT_EQ(gridColumn(f->SSMeals, 3), (QStringList{"1", "30", "30", "40", "2.5"}));
        // Every meal is shown, the added ones too (the day panel lists only those).
        EXPECT_EQ(stored("Show"), QStringList(5, "1"));
        EXPECT_EQ(f->txtMeal->text(), "");
        EXPECT_FALSE(f->cmdAddMeal->isEnabled());

        // Refusals keep what was typed and store nothing.
        const struct {
            // A null message means that only the style of the box is checked, not its words.
            const char *name, *time, *ampm, *percent, *message;
        } refusals[] = {
            {"Tea", "07:00", "AM", "abc", "Please enter the Percent of Daily Intake (1-100%) for this meal"},
            {"Tea", "07:00", "AM", "0.5", "Please enter the Percent of Daily Intake (1-100%) for this meal"},
            {"Tea", "25:99", "", "10", nullptr},
            {"Tea", "13:00", "PM", "10", nullptr},
        };
        // The answer is queued before the click because the box opens inside it. 0.5 falls below
        // the lower limit of 1, while 2.5 was accepted above; 25:99 is no time of day, and 13:00
        // contradicts PM.
        for (const auto& r : refusals) {
            type(f, r.name, r.time, r.ampm, r.percent);
            responder().answerNext(vbOK);
            f->cmdAddMeal->click();
            if (r.message) EXPECT_EQ(responder().lastMessage(), r.message);
            else EXPECT_EQ(responder().messages().last().style, vbExclamation) << r.time;
            EXPECT_EQ(f->txtpercent->text(), r.percent);
        }
        // Three default meals and the two added ones; none of the four refusals left a row.
        EXPECT_EQ(stored("meal").size(), 5);
    });
}

TEST_F(frmSetupMealsTest, PickingUpdatingAndTheLimitsOfTwentyAndOne)
{
    AddSetupDefaultMeals(QString::number(user));
    openDialog([&](frmSetupMeals* f) {
        // A picked meal renamed is a new meal; the old one stays.
        emit f->SSMeals->clicked(1, 2);
        EXPECT_EQ(f->cmdAddMeal->text(), "Update");
        // clicked carries the column first, so (1, 2) is the second row, Lunch. Its stored time of
        // day is split again into the time field and the AM/PM choice.
        EXPECT_EQ(f->txtMeal->text(), "Lunch");
        EXPECT_EQ(f->cboAM->currentText(), "PM");
        EXPECT_TRUE(f->cmdDelete->isEnabled());
        f->txtMeal->setText("Brunch");
        f->cmdAddMeal->click();
        // Brunch comes last because it received a new meal_id.
        EXPECT_EQ(stored("meal"), (QStringList{"Breakfast", "Lunch", "Supper", "Brunch"}));

        // Four meals exist here, so numbers 5 to 20 add sixteen and reach the limit exactly. They
        // all share 09:00 PM: equal times are allowed.
        for (int i = 5; i <= 20; ++i) {
            type(f, QString("Meal %1").arg(i), "09:00", "PM", "1");
            f->cmdAddMeal->click();
        }
        EXPECT_EQ(f->SSMeals->maxRows(), 20);
        // Row 1 is Breakfast, the earliest. With twenty meals stored the message comes for a
        // picked meal too, although only its percent was changed.
        emit f->SSMeals->clicked(1, 1);
        f->txtpercent->setText("5");
        responder().answerNext(vbOK);
        f->cmdAddMeal->click();
        EXPECT_EQ(responder().lastMessage(), "Maximum of twenty meals per day.");
    });
    // Cuts the table to one meal while no dialog is open; the next opening reads it afresh and
    // adds no defaults, since a meal exists.
    Exec(UserDb(), "DELETE FROM user_meals WHERE meal NOT IN ('Breakfast')");
    openDialog([&](frmSetupMeals* f) {
        emit f->SSMeals->clicked(1, 1);
        responder().answerNext(vbOK);
        f->cmdDelete->click();
        EXPECT_EQ(responder().lastMessage(), "You must have at least one meal per day.");
        EXPECT_EQ(stored("meal"), QStringList{"Breakfast"});
    });
}

TEST_F(frmSetupMealsTest, DeletingAMealWithFoodsAsksAndTakesItsFoodsAndCalendarRows)
{
    AddSetupDefaultMeals(QString::number(user));
    const qint64 lunch =
        Scalar(UserDb(), "SELECT meal_id FROM user_meals WHERE meal = 'Lunch' AND user_id = ?", {user}).toLongLong();
    addDiaryRow(lunch, "Soup", "2026-03-05");
    addDiaryRow(lunch, "Bread", "2026-02-01");
    // Relies on the default meals getting consecutive ids, which makes lunch + 1 Supper. Cake
    // shares its date with Soup, so a delete that went by day instead of by meal would take it
    // too.
    const qint64 other = addDiaryRow(lunch + 1, "Cake", "2026-03-05");
    QString day = "2026-03-05";
    ASSERT_TRUE(AddCalendarRecord(day, QString::number(lunch), "Lunch"));
    openDialog([&](frmSetupMeals* f) {
        // The active cell and the click both point at Lunch, so the two agree on which meal is
        // meant.
        f->SSMeals->setActiveCell(1, 2);
        emit f->SSMeals->clicked(1, 2);
        responder().answerNext(vbNo);
        f->cmdDelete->click();
        EXPECT_EQ(stored("meal").size(), 3);
        EXPECT_EQ(diaryRows(), 3);

        responder().answerNext(vbYes);
        f->cmdDelete->click();
        EXPECT_EQ(responder().messages().last().title, "Action");
        EXPECT_EQ(stored("meal"), (QStringList{"Breakfast", "Supper"}));
        // Only Cake is left: Bread went as well, although it belongs to another day than Soup.
        EXPECT_EQ(diary("auto_id"), QVariantList{other});
        EXPECT_EQ(calendarRows(), 0);
        EXPECT_FALSE(f->cmdDelete->isEnabled());
        EXPECT_EQ(f->cmdAddMeal->text(), "Add");
    });
}

TEST_F(frmSetupMealsTest, TheDiaryRebuildsItsTabsAfterMealSetup)
{
    frmMainNutrition* w = DefaultInstance<frmMainNutrition>();
    w->ensureLoaded();
    ASSERT_TRUE(w->cmdMeals->isEnabled());
    // The dialog is opened by the diary's own button here, not by openDialog. The click returns
    // after the dialog is done, so the tabs read below are the rebuilt ones.
    responder().onModal("frmSetupMeals", [&](QDialog* d) {
        auto* f = static_cast<frmSetupMeals*>(d);
        f->txtMeal->setText("Snack");
        f->txtStartTime->setText("03:00");
        f->cboAM->setCurrentIndex(f->cboAM->findText("PM"));
        f->txtpercent->setText("5");
        f->cmdAddMeal->click();
    });
    w->cmdMeals->click();
    QStringList tabs;
    for (int i = 0; i < w->NutritionTab->count(); ++i) tabs << w->NutritionTab->tabText(i);
    // Snack has the newest id but stands third, because 03:00 PM lies between Lunch and Supper.
    // Totals stays last.
    EXPECT_EQ(tabs, (QStringList{"Breakfast", "Lunch", "Snack", "Supper", "Totals"}));
    EXPECT_EQ(w->SSNutrition->maxRows(), 5);
}

TEST_F(frmSetupMealsTest, TheUpgradeShowsMealsStoredHidden)
{
    // A file of the build before the step: every step up to it.
    QList<SchemaStep> before;
    for (const SchemaStep& step : SchemaSteps(DbKind::User)) {
        if (step.name == "meals_shown") break;
        before << step;
    }
    // If no step had the name looked for, the loop would collect them all and the file would start
    // out up to date; this check stops the test then.
    ASSERT_LT(before.size(), SchemaSteps(DbKind::User).size());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(path("older.mdb"));
        ASSERT_TRUE(db.open());
        UpgradeSchema(db, DbKind::User, before);
        // One row for each state the column can be in: shown, hidden and never set. All must come
        // out as 1.
        Exec(db, "INSERT INTO user_meals (user_id, meal, Show) VALUES (1, 'Breakfast', 1), (1, 'Snacks', 0), "
                 "(1, 'Tea', NULL)");
        UpgradeSchema(db, DbKind::User, SchemaSteps(DbKind::User));
        EXPECT_EQ(column(db, "SELECT Show FROM user_meals ORDER BY meal_id"), (QVariantList{1, 1, 1}));
        db.close();
    }
    // Stands outside the block because Qt wants no QSqlDatabase handle to a connection left when
    // it is removed.
    QSqlDatabase::removeDatabase("older");
}

} // namespace
} // namespace qv::test
