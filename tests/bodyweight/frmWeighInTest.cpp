// The weigh-in window driven as a person does: opening on a day, loading the
// last weigh-in, the plan and the diet reacting to typing, the calculations,
// and Save, Delete and the new user's close box.
#include "bodyweight/frmWeighIn.h"
#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "core/Shared.h"
#include "platform/UpDownControl.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"
#include "support/CellList.h"
#include "support/Fixture.h"
#include "support/FullDisk.h"
#include "support/GridTyping.h"
#include "support/TableRows.h"
#include "support/TypedNumbers.h"
#include "support/TypedText.h"

#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QAbstractButton>
#include <QCursor>
#include <QPointer>
#include <QPushButton>
#include <functional>

using namespace qv;
using namespace qv::test;

namespace {

class WeighInTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser("Alice", {{"sex", "M"},
                                 {"age", 1996},
                                 {"personal_measurements", "lbs"},
                                 {"height", 70},
                                 {"currentweight", 185},
                                 {"FitnessLevel", "Good"}});
        SetCurrentUser(user);
        CurrentUserSex = "M";
        WeightUnit = "lbs";
        CurrentDate = "2026-01-15";
    }
    frmWeighIn* open()
    {
        auto* f = DefaultInstance<frmWeighIn>();
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }
    void addWeighIn(const QString& day, const QVariantMap& columns)
    {
        QStringList names{"user_id", "\"Date\""};
        QStringList marks{"?", "?"};
        QVariantList values{user, day};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << QuoteIdentifier(it.key());
            marks << "?";
            values << it.value();
        }
        Exec(UserDb(), QStringLiteral("INSERT INTO WeighIn (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
    }
    static void leave(QLineEdit* box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    QVariant stored(const QString& sql, const QVariantList& values = {}) { return Scalar(UserDb(), sql, values); }
    // The points goal and the goals of nutrients 1 to 4 and 6, stored and read
    // back as "points|1|2|3|4|6".
    static QString goalColumns(const char* glue)
    {
        QStringList columns{"points"};
        for (int k : {1, 2, 3, 4, 6}) columns << NutrientColumn(NutrientTable::NutrientGoals, k);
        return columns.join(QLatin1String(glue));
    }
    void setNutrientGoals(const QString& values)
    {
        Exec(UserDb(), QStringLiteral("INSERT INTO nutrient_goals (user_id, %1) VALUES (?, %2)").arg(goalColumns(", "), values),
             {user});
    }
    std::string nutrientGoals()
    {
        return stored(QStringLiteral("SELECT %1 FROM nutrient_goals").arg(goalColumns(" || '|' || "))).toString().toStdString();
    }
    qint64 user = 0;
};

TEST_F(WeighInTest, OpensOnTheProfileWhenThereIsNoWeighIn)
{
    CurrentDate.clear();
    Exec(UserDb(), "UPDATE User_Info SET age = 0, FitnessLevel = 'Poor'");
    addWeighIn("2026-02-01", {{"diet", " Keto "}, {"weight", 170}});   // after the day: not shown
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", diet) VALUES (?, '2025-12-01', 'Keto')", {AddUser("Bob")});
    frmWeighIn* f = open();
    EXPECT_EQ(CurrentDate, "2026-01-15");
    EXPECT_EQ(f->windowTitle(), "Weigh In and Diet Plan for Jan 15, 2026");
    EXPECT_EQ(f->AgeInYears, 20);
    EXPECT_EQ(f->StoredHeight, 70);
    EXPECT_EQ(f->txtWeight->text(), "185");
    EXPECT_EQ(f->txtDietLoss->text(), "50");
    EXPECT_EQ(f->txtExerciseLoss->text(), "50");
    EXPECT_EQ(f->cboCondition->currentIndex(), -1);   // "Poor" is no condition
    EXPECT_EQ(f->cboDiet->count(), 9);
    EXPECT_EQ(f->cboDiet->itemText(8), "Keto");
    EXPECT_EQ(f->cboDiet->itemData(8).toInt(), 1);
    EXPECT_EQ(f->cboDiet->itemData(0).toInt(), 0);
    EXPECT_EQ(f->cboWeightLoss->count(), 13);
    EXPECT_EQ(f->cboWeightLoss->itemText(1), "0.25");
    EXPECT_EQ(f->cboGraph->count(), 24);
    EXPECT_EQ(f->cboGraph->itemText(10), "neck");
    EXPECT_EQ(f->SSNutrients->maxRows(), NutrientList().size());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->Loading);
}

// A weigh-in prefilled from an earlier one: what nobody entered there (stored
// as 0) shows blank, what was entered shows as entered.
TEST_F(WeighInTest, APrefilledWeighInShowsBlanksWhereNothingWasEntered)
{
    addWeighIn("2026-01-10", {{"weight", 180}, {"rhr", 0}, {"bpsys", 0}, {"bpdiast", 0}, {"Vo2", 0}, {"sleep", 0},
                              {"points", 0}, {"BMI", 0}, {"weightgoal", 0}, {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight) VALUES (?, '2026-01-10', 0)", {user});
    frmWeighIn* f = open();
    EXPECT_EQ(f->txtWeight->text(), "180");
    for (QLineEdit* box : {f->txtRHR, f->txtSys, f->txtDiast, f->txtVo2, f->txtSleep, f->txtPoints, f->txtBMI, f->txtGoalWeight})
        EXPECT_EQ(box->text(), "") << qPrintable(box->objectName());
    Form::unloadAll();
    Exec(UserDb(), "UPDATE WeighIn SET rhr = 58, bpsys = 120, bpdiast = 80, Vo2 = 41.5, sleep = 7.5, points = 20");
    f = open();
    EXPECT_EQ((QStringList{f->txtRHR->text(), f->txtSys->text(), f->txtDiast->text(), f->txtVo2->text(),
                           f->txtSleep->text(), f->txtPoints->text()}),
              (QStringList{"58", "120", "80", "41.5", "7.5", "20"}));
}

TEST_F(WeighInTest, MetricProfileSetsTheUnitLabels)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', age = 1986");
    frmWeighIn* f = open();
    EXPECT_EQ(f->AgeInYears, 40);
    for (int i : {1, 2, 4}) EXPECT_EQ(f->lblWeight[i]->text(), "kg") << i;
    for (int i : {0, 9, 17, 18, 21}) EXPECT_EQ(f->lblMeasure[i]->text(), "cm") << i;
    for (int i : {10, 16}) EXPECT_EQ(f->lblMeasure[i]->text(), "mm") << i;
    EXPECT_EQ(f->lblWeight[0]->text(), "to meet my goal by");
}

TEST_F(WeighInTest, TheWeeklyRateOfAMetricUsersWeighInDayIsInKilograms)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg'");
    addWeighIn("2026-01-15", {{"weight", 80}, {"weightgoal", 70}, {"LossPerWeek", 1}, {"diet", "Typical Diet"}});
    frmWeighIn* f = open();
    EXPECT_EQ(f->cboWeightLoss->currentText(), "1");
    EXPECT_EQ(f->Label1[22]->text(), "kg per week");
}

TEST_F(WeighInTest, LoadsTheLatestWeighInWithItsCalendarTimes)
{
    addWeighIn("2026-01-12", {{"weight", 182.5},
                              {"weightgoal", 170},
                              {"LossPerWeek", 1.5},
                              {"targetcals", 0},
                              {"notes", "  felt good "},
                              {"condition", "very good"},
                              {"diet", "Atkins (TM)"},
                              {"targetprot", 30},
                              {"targetfat", 60},
                              {"targetcarbs", 10},
                              {"neck", 15.5}});
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, endtime) "
                   "VALUES (?, '2026-01-15', 'weighin', 'WeighIn', '9:00 AM', NULL)",
         {user});
    frmWeighIn* f = open();
    EXPECT_EQ(f->txtStartTime->text(), "09:00");
    EXPECT_EQ(f->cboAM->currentText(), "AM");
    EXPECT_EQ(f->txtWeight->text(), "182.5");
    EXPECT_EQ(f->cboWeightLoss->currentText(), "1.5");
    EXPECT_EQ(f->txtCals->text(), "");           // a stored 0 keeps the box
    EXPECT_EQ(f->txtNotes->text(), "felt good");
    EXPECT_EQ(f->cboCondition->currentText(), "Very Good");
    EXPECT_EQ(f->cboDiet->currentText(), "Atkins (TM)");
    EXPECT_EQ(f->txtFat->text(), "60");
    EXPECT_EQ(f->txtHeight->text(), "70");       // the profile's; the row has none
    EXPECT_EQ(f->txtData[0]->text(), "15.5");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());     // carried forward: nothing of this day to delete

    // Get Last brings the stored weight back over a typed one.
    f->txtWeight->setText("200");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    f->cmdGetLast->click();
    EXPECT_EQ(f->txtWeight->text(), "182.5");
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(WeighInTest, NoProteinAndNoDietTakesTheTypicalDiet)
{
    addWeighIn("2026-01-15", {{"weight", 180}, {"targetcals", 2000}});
    frmWeighIn* f = open();
    EXPECT_EQ(f->cboDiet->currentText(), "Typical Diet");
    EXPECT_EQ(f->txtProtein->text(), "30");
    EXPECT_EQ(f->txtFat->text(), "20");
    EXPECT_EQ(f->txtCarbs->text(), "50");
    EXPECT_EQ(f->txtProteinGoal->text(), "150");
    EXPECT_EQ(f->txtFatGoal->text(), "44");
    EXPECT_EQ(f->txtCarbsGoal->text(), "250");
    EXPECT_EQ(f->SSNutrients->cellText(2, 1), "2000");
    EXPECT_EQ(f->pnlProtein->position(), 30);
    EXPECT_TRUE(f->cmdDelete->isEnabled());
}

TEST_F(WeighInTest, StoredNutrientGoalsWinOverComputedOnes)
{
    addWeighIn("2026-01-15", {{"weight", 180}, {"targetcals", 2000}});
    Exec(UserDb(), QStringLiteral("INSERT INTO nutrient_goals (user_id, %1, %2) VALUES (?, 1800, 0)")
                       .arg(NutrientColumn(NutrientTable::NutrientGoals, 1), NutrientColumn(NutrientTable::NutrientGoals, 2)),
         {user});
    frmWeighIn* f = open();
    EXPECT_EQ(f->SSNutrients->cellText(2, 1), "1800");
    EXPECT_EQ(f->SSNutrients->cellText(2, 2), "0");
}

TEST_F(WeighInTest, EditEvents)
{
    frmWeighIn* f = open();
    struct Case {
        const char* typed;
        const char* diet;
        const char* exercise;
    };
    for (const Case& c : {Case{"120", "100", "0"}, Case{"35", "35", "65"}, Case{"", "", "100"}}) {
        f->txtDietLoss->setText(c.typed);
        EXPECT_EQ(f->txtDietLoss->text(), c.diet) << c.typed;
        EXPECT_EQ(f->txtExerciseLoss->text(), c.exercise) << c.typed;
    }
    // The spin button steps by 5 between 0 and 100.
    f->txtDietLoss->setText("35");
    f->UpDown1->up->click();
    EXPECT_EQ(f->txtDietLoss->text(), "40");
    EXPECT_EQ(f->txtExerciseLoss->text(), "60");
    f->txtDietLoss->setText("100");
    f->UpDown1->up->click();
    EXPECT_EQ(f->txtDietLoss->text(), "100");
    f->UpDown1->down->click();
    EXPECT_EQ(f->txtDietLoss->text(), "95");
    f->txtStartTime->setText("7");
    leave(f->txtStartTime);
    EXPECT_EQ(f->txtStartTime->text(), "70:00");

    // The lists without a handler leave Save as it was.
    f->cmdSave->setEnabled(false);
    SelectListItem(f->cboMood, "Good");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    f->txtData[3]->setText("34");
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // The intake goal fills the grid's first rows and the gram goals.
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtCals->setText("2500");
    EXPECT_EQ(f->SSNutrients->cellText(2, 1), "2500");
    EXPECT_EQ(f->SSNutrients->cellText(2, 2), "188");
    EXPECT_EQ(f->SSNutrients->cellText(2, 3), "56");
    EXPECT_EQ(f->SSNutrients->cellText(2, 4), "312");
    EXPECT_EQ(f->txtProteinGoal->text(), "188");
    f->txtCals->setText("abc");
    EXPECT_EQ(f->SSNutrients->cellText(2, 1), "2500");
}

TEST_F(WeighInTest, Macros)
{
    frmWeighIn* f = open();
    SelectListItem(f->cboDiet, "Atkins (TM)");
    f->txtCals->setText("1800");
    EXPECT_EQ(f->txtProteinGoal->text(), "135");
    EXPECT_EQ(f->txtFatGoal->text(), "120");
    EXPECT_EQ(f->txtCarbsGoal->text(), "45");

    // A split above 150 leaves bars and goals as they are.
    SelectListItem(f->cboDiet, "Custom");
    f->txtProtein->setText("60");
    f->txtFat->setText("60");
    EXPECT_EQ(f->pnlFat->position(), 60);   // 60 + 60 + 10 is still shown
    f->txtCarbs->setText("40");
    EXPECT_EQ(f->pnlCarbs->position(), 10);
    EXPECT_EQ(f->txtCarbsGoal->text(), "45");

    f->txtProtein->setText("0");
    f->txtFat->setText("20");
    f->txtCarbs->setText("50");
    EXPECT_EQ(f->txtProteinGoal->text(), "");
    f->Command4->click();
    EXPECT_EQ(f->SSNutrients->cellText(2, 2), "0");
    EXPECT_EQ(f->SSNutrients->cellText(2, 4), "225");

    f->cmdDailyValues->click();
    for (int r = 1; r <= f->SSNutrients->maxRows(); ++r)
        EXPECT_EQ(f->SSNutrients->cellText(2, r), f->SSNutrients->cellText(3, r)) << r;
}

TEST_F(WeighInTest, SavedDietCopiesItsPercentages)
{
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", diet, targetprot, targetfat, targetcarbs) "
                   "VALUES (?, '2025-01-01', 'Keto', 25, 70, 5)",
         {AddUser("Bob")});
    frmWeighIn* f = open();
    SelectListItem(f->cboDiet, "Keto");
    EXPECT_EQ(f->txtProtein->text(), "25");
    EXPECT_EQ(f->txtFat->text(), "70");
    EXPECT_EQ(f->txtCarbs->text(), "5");
}

TEST_F(WeighInTest, Plan)
{
    frmWeighIn* f = open();
    f->txtBMR->setText("2000");
    f->txtWeight->setText("180");
    f->txtGoalWeight->setText("170");   // losing: the rate "0" becomes "1"
    EXPECT_EQ(f->cboWeightLoss->currentText(), "1");
    EXPECT_TRUE(f->Command5->isEnabled());
    EXPECT_EQ(f->txtEstimatedDate->text(), "Mar 26, 2026");   // 10 at 1 a week: 70 days
    EXPECT_EQ(f->txtTargetCals->text(), "250");
    EXPECT_EQ(f->txtexcals->text(), "250");
    EXPECT_EQ(f->txtCals->text(), "1750");
    f->txtGoalWeight->setText("177");
    EXPECT_EQ(f->txtEstimatedDate->text(), "Feb 05, 2026");   // 3 at 1 a week: 21 days

    SelectListItem(f->cboWeightLoss, "0.25");
    EXPECT_EQ(f->txtTargetCals->text(), "62.5");
    EXPECT_EQ(f->txtexcals->text(), "62.5");

    f->txtGoalWeight->setText("180");   // nothing to lose
    EXPECT_EQ(f->cboWeightLoss->currentText(), "0");
    EXPECT_FALSE(f->Command5->isEnabled());
    EXPECT_EQ(f->txtEstimatedDate->text(), "");
    f->txtBMR->setText("1850.4");
    f->Command5->setEnabled(true);
    f->Command5->click();
    EXPECT_EQ(f->txtCals->text(), "1850.4");

    f->txtDietLoss->setText("0");
    f->txtWeight->setText("170");        // gaining
    EXPECT_EQ(f->Label1[15]->text(), "I want to gain");
    EXPECT_EQ(f->Label1[52]->text(), "Weight gain");
    EXPECT_EQ(f->txtDietLoss->text(), "100");
    SelectListItem(f->cboWeightLoss, "1");
    EXPECT_EQ(f->txtCals->text(), "2350.4");   // the whole daily change through diet
    f->txtBMR->setText("2000");
    f->Command5->click();
    EXPECT_EQ(f->txtCals->text(), "2500");

    // Above 600 the page stays as it was.
    f->txtWeight->setText("601");
    EXPECT_EQ(f->Label1[15]->text(), "I want to gain");
}

TEST_F(WeighInTest, BodyCompositionFollowsTheBodyUnit)
{
    WeightUnit = "kg";   // lifting in kg, the body in pounds and inches
    Exec(UserDb(), "UPDATE User_Info SET age = 1996");
    frmWeighIn* f = open();
    f->txtWeight->setText("180");
    ASSERT_EQ(f->cboCondition->currentText(), "Good");   // the profile's fitness level
    f->Command2->click();
    EXPECT_EQ(f->txtBMR->text(), "2580");
    f->calcbmi->click();
    EXPECT_EQ(f->txtBMI->text(), "25.8");

    SelectListItem(f->cboBMRMethod, "Quorvane Equation");
    f->Command2->click();
    EXPECT_EQ(f->txtBMR->text(), "2126");

    f->txtData[0]->setText("15");
    f->txtData[3]->setText("34");
    SelectListItem(f->cboBF, "USN 3 Site Method");
    f->Command3->click();
    EXPECT_EQ(f->txtBF->text(), "17.43");
    SelectListItem(f->cboBF, "3 Site Method");
    f->cmdLBM->click();
    EXPECT_EQ(f->txtLBM->text(), "148.63");

    SelectListItem(f->cboBF, "Use Lean Body Mass");
    SelectListItem(f->cboFrame, "Medium");
    f->cmdLBM->click();
    EXPECT_EQ(f->txtLBM->text(), "146.7");
    EXPECT_TRUE(responder().messages().isEmpty());
}

// The seven skinfolds typed into their boxes, each one in the sum: 10, 12
// ... 22 mm add up to 112, at 30 years of age.
TEST_F(WeighInTest, SevenSiteBodyFatTakesEverySkinfold)
{
    struct Case {
        const char* sex;
        const char* bodyFat;
    };
    for (const Case& c : {Case{"M", "16.31"}, Case{"F", "22.05"}}) {
        Exec(UserDb(), "UPDATE User_Info SET sex = ?", {c.sex});
        frmWeighIn* f = open();
        ASSERT_EQ(f->AgeInYears, 30);
        SelectListItem(f->cboBF, "7 Site Method");
        const QList<QLineEdit*> skinfolds = {f->txtSF1, f->txtSF2, f->txtSF3, f->txtSF4, f->txtSF5, f->txtSF6, f->txtSF7};
        for (int i = 0; i < skinfolds.size(); ++i) skinfolds[i]->setText(QString::number(10 + 2 * i));
        f->Command3->click();
        EXPECT_EQ(f->txtBF->text(), c.bodyFat) << c.sex;
        Unload<frmWeighIn>();
    }
}

TEST_F(WeighInTest, CalculationsRefuseMissingValues)
{
    frmWeighIn* f = open();
    f->txtWeight->setText("");
    f->txtHeight->setText("");
    struct Case {
        QPushButton* button;
        const char* message;
        const char* title;
    };
    SelectListItem(f->cboBF, "Use Lean Body Mass");
    for (const Case& c : {Case{f->Command2, "Please Enter a weight to Continue.", "Action"},
                          Case{f->Command3, "Please enter your Weight", nullptr},
                          Case{f->cmdLBM, "Please enter your height before calculating LBM", "Message"}}) {
        responder().answerNext(vbOK);
        c.button->click();
        EXPECT_EQ(responder().lastMessage(), c.message);
        if (c.title) {
            EXPECT_EQ(responder().messages().back().title, c.title);
        }
    }
    f->txtHeight->setText("70");
    responder().answerNext(vbOK);
    f->cmdLBM->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter your weight before calculating LBM");
    EXPECT_EQ(f->txtBMR->text(), "");
}

TEST_F(WeighInTest, SaveChecksTheDietThenTheWeight)
{
    frmWeighIn* f = open();
    f->txtWeight->setText("");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().messageTexts(), QStringList({"Please select a diet"}));
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("abc");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter your weight");
    for (const char* table : {"WeighIn", "WeighIn_Goals", "calendar", "nutrient_goals"})
        EXPECT_EQ(count(UserDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
}

TEST_F(WeighInTest, SaveStoresTheDayAndCloses)
{
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn) VALUES (?, 333)", {user});
    QPointer<frmWeighIn> f = open();
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("80");
    f->txtGoalWeight->setText("80");
    leave(f->txtWeight);   // the metabolic rate the page gives, then the goal typed over it
    f->SSNutrients->setCellText(2, 1, "1900");
    f->txtStartTime->setText("07:15");
    SelectListItem(f->cboAM, "AM");
    f->txtEndTime->setText("");
    f->txtEstimatedDate->setText("no date");
    f->txtGoal[13]->setText("14.5");
    f->txtNotes->setText("  fasted ");
    f->cmdSave->click();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weight FROM WeighIn WHERE \"Date\" = '2026-01-15'").toDouble(), 80);
    EXPECT_EQ(stored("SELECT diet FROM WeighIn").toString(), "Typical Diet");
    EXPECT_EQ(stored("SELECT currentweight FROM User_Info").toDouble(), 80);
    EXPECT_EQ(stored("SELECT targetcals FROM WeighIn_Goals").toDouble(), 1900);   // goal = weight: the grid's
    EXPECT_EQ(stored("SELECT targetburn FROM WeighIn_Goals").toDouble(), 333);
    EXPECT_TRUE(stored("SELECT goaldate FROM WeighIn_Goals").isNull());
    EXPECT_EQ(stored("SELECT calf_right FROM WeighIn_Goals").toDouble(), 14.5);
    EXPECT_EQ(stored("SELECT starttime FROM calendar").toString(), "07:15 AM");
    EXPECT_EQ(stored("SELECT endtime FROM calendar").toString(), "09:30 AM");   // empty: the time of day
    EXPECT_EQ(stored("SELECT comment FROM calendar").toString(), "fasted");

    // Again on the same day, at 06:30 PM: the one row moves.
    f = open();
    EXPECT_EQ(f->txtStartTime->text(), "07:15");
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    f->txtStartTime->setText("06:30");
    SelectListItem(f->cboAM, "PM");
    SelectListItem(f->cboDiet, "Typical Diet");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 1);
    EXPECT_EQ(stored("SELECT starttime FROM calendar").toString(), "06:30 PM");
    EXPECT_EQ(SelectedCalendarKey, stored("SELECT \"key\" FROM calendar").toString());
}

// A weigh-in of a day older than the standing plan shows no plan, or an
// older one; saving it keeps the plan as stored, even when the person changed
// the plan's boxes: the standing plan is the latest weigh-in's.
TEST_F(WeighInTest, AWeighInOfAnEarlierDayKeepsTheStandingPlan)
{
    addWeighIn("2026-01-15", {{"weight", 185}, {"weightgoal", 170}, {"BMR", 1900}, {"LossPerWeek", 1},
                              {"DietLoss", 50}, {"ExerciseLoss", 50}, {"targetcals", 1650}, {"targetburn", 250},
                              {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight, weeklyloss, thrudiet, thruexercise, "
                   "targetcals, targetburn, goaldate) VALUES (?, '2026-01-15', 170, 1, 50, 50, 250, 250, '2026-04-26')",
         {user});
    const auto plan = [&] {
        return stored("SELECT StartDate || '|' || goalweight || '|' || weeklyloss || '|' || thrudiet || '|' || "
                      "thruexercise || '|' || targetcals || '|' || targetburn || '|' || goaldate FROM WeighIn_Goals")
            .toString()
            .toStdString();
    };
    const std::string standing = plan();

    CurrentDate = "2026-01-10";
    QPointer<frmWeighIn> f = open();
    f->txtWeight->setText("182");
    leave(f->txtWeight);   // no metabolic rate yet: it is computed, and the plan with it
    SelectListItem(f->cboDiet, "Typical Diet");
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weight FROM WeighIn WHERE \"Date\" = '2026-01-10'").toDouble(), 182);
    EXPECT_EQ(plan(), standing);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals"), 1);

    // The person changes the plan on an earlier day: the day's weigh-in keeps
    // it, the standing plan stays the latest one's.
    CurrentDate = "2026-01-12";
    f = open();
    SelectListItem(f->cboWeightLoss, "0.5");
    emit f->cboWeightLoss->activated(f->cboWeightLoss->currentIndex());
    SelectListItem(f->cboDiet, "Typical Diet");
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT LossPerWeek FROM WeighIn WHERE \"Date\" = '2026-01-12'").toDouble(), 0.5);
    EXPECT_EQ(plan(), standing);

    // The newest day stores the plan it shows, as ever.
    CurrentDate = "2026-01-20";
    f = open();
    EXPECT_EQ(f->cboWeightLoss->currentText(), "1");
    SelectListItem(f->cboDiet, "Typical Diet");
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weeklyloss FROM WeighIn_Goals").toDouble(), 1);
    EXPECT_EQ(stored("SELECT StartDate FROM WeighIn_Goals").toString(), "2026-01-20");
}

// The nutrient goals are the user's one standing set, like the plan: a
// weigh-in of an earlier day keeps them as stored, whatever its window
// shows or the person changed there. The page of such a day shows an older
// plan, and the goals computed from it would replace those of today.
TEST_F(WeighInTest, AWeighInOfAnEarlierDayKeepsTheNutrientGoals)
{
    addWeighIn("2026-01-01", {{"weight", 190}, {"weightgoal", 170}, {"LossPerWeek", 1}, {"DietLoss", 50},
                              {"ExerciseLoss", 50}, {"diet", "Typical Diet"}, {"targetprot", 30}, {"targetfat", 20},
                              {"targetcarbs", 50}, {"points", 12}});
    addWeighIn("2026-01-15", {{"weight", 185}, {"weightgoal", 170}, {"BMR", 2180}, {"LossPerWeek", 1},
                              {"DietLoss", 50}, {"targetcals", 1930}, {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight, weeklyloss, thrudiet, thruexercise) "
                   "VALUES (?, '2026-01-15', 170, 1, 50, 50)", {user});
    setNutrientGoals("20, 1747, 131, 39, 218, 25");
    const auto goals = [&] { return nutrientGoals(); };
    ASSERT_EQ(goals(), "20.0|1747.0|131.0|39.0|218.0|25.0");

    struct Case {
        const char* day;
        std::function<void(frmWeighIn*)> edit;
        const char* after;
    };
    const Case cases[] = {
        // A new weight: the page computes its metabolic rate, plan and gram goals.
        {"2026-01-08",
         [](frmWeighIn* f) {
             f->txtWeight->setText("188");
             leave(f->txtWeight);
             ASSERT_NE(f->SSNutrients->cellText(2, 1), "1747");
         },
         "20.0|1747.0|131.0|39.0|218.0|25.0"},
        // Goals the person changes on such a day.
        {"2026-01-09", [](frmWeighIn* f) { TypeCell(f->SSNutrients, 2, 6, "30"); }, "20.0|1747.0|131.0|39.0|218.0|25.0"},
        {"2026-01-10",
         [](frmWeighIn* f) {
             f->txtCals->setText("2000");
             f->Command4->click();
         },
         "20.0|1747.0|131.0|39.0|218.0|25.0"},
        {"2026-01-11",
         [](frmWeighIn* f) {
             f->txtPoints->selectAll();
             f->txtPoints->insert("18");
         },
         "20.0|1747.0|131.0|39.0|218.0|25.0"},
    };
    for (const Case& c : cases) {
        CurrentDate = c.day;
        QPointer<frmWeighIn> f = open();
        c.edit(f);
        // The diet picked again from its open list: Save is enabled.
        f->cboDiet->showPopup();
        ASSERT_TRUE(ClickListEntry(f->cboDiet, f->cboDiet->currentText())) << c.day;
        f->cmdSave->click();
        processEvents();
        ASSERT_TRUE(f.isNull()) << c.day;
        EXPECT_EQ(goals(), c.after) << c.day;
    }

    // The latest day stores the goals its page shows.
    CurrentDate = "2026-01-15";
    QPointer<frmWeighIn> f = open();
    f->cmdDailyValues->click();
    const double calories = f->SSNutrients->cellText(3, 1).toDouble();
    ASSERT_GT(calories, 0);
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM nutrient_goals").arg(NutrientColumn(NutrientTable::NutrientGoals, 1))).toDouble(), calories);
}

TEST_F(WeighInTest, ANewWeighInIsLoggedAtTheTimeOfDay)
{
    QPointer<frmWeighIn> f = open();
    EXPECT_EQ(f->txtStartTime->text(), ":");   // the empty mask, no "00:00"
    EXPECT_EQ(f->txtEndTime->text(), ":");
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("80");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(stored("SELECT starttime || '|' || endtime FROM calendar").toString(), "09:30 AM|09:30 AM");
}

TEST_F(WeighInTest, AnEmptyTimeBoxLeftByTheFocusStaysEmptyAndSavesTheTimeOfDay)
{
    QPointer<frmWeighIn> f = open();
    // The start box has the first focus; leaving it keeps it empty.
    leave(f->txtStartTime);
    leave(f->txtEndTime);
    EXPECT_EQ(f->txtStartTime->text(), ":");
    EXPECT_EQ(f->txtEndTime->text(), ":");
    f->txtEndTime->setText("7_:__");   // a box with a digit is still filled
    leave(f->txtEndTime);
    EXPECT_EQ(f->txtEndTime->text(), "70:00");
    f->txtEndTime->clear();
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("80");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(stored("SELECT starttime || '|' || endtime FROM calendar").toString(), "09:30 AM|09:30 AM");

    // An older day's weigh-in saved in the small hours: its empty end never
    // falls before its start.
    Clock::setFixed(QDateTime(QDate(2026, 1, 16), QTime(2, 21)));
    CurrentDate = "2026-01-14";
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime) "
                   "VALUES (?, '2026-01-14', 'weighin', 'WeighIn', '07:10 AM')", {user});
    f = open();
    EXPECT_EQ(f->txtStartTime->text(), "07:10");
    leave(f->txtEndTime);
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("81");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(stored("SELECT starttime || '|' || endtime FROM calendar WHERE \"Date\" = '2026-01-14'").toString(),
              "07:10 AM|07:10 AM");
}

TEST_F(WeighInTest, ATimeThatIsNoTimeOfDayIsRefused)
{
    frmWeighIn* f = open();
    SelectListItem(f->cboDiet, "Typical Diet");
    f->txtWeight->setText("180");
    struct Case {
        const char* box;
        const char* ampm;
    };
    for (const Case& c : {Case{"9_:3_", ""}, Case{"00:00", "PM"}}) {
        f->txtStartTime->setText(c.box);
        SelectListItem(f->cboAM, c.ampm);
        if (!*c.ampm) f->cboAM->setCurrentIndex(0);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_TRUE(responder().lastMessage().startsWith("The start time is not a valid time of day")) << c.box;
        EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
    }
}

TEST_F(WeighInTest, ANewUsersCloseBoxSavesGoalsAndAWeighInOnlyWithAWeight)
{
    NewUser = true;
    Exec(UserDb(), "UPDATE User_Info SET currentweight = NULL");
    QPointer<frmWeighIn> f = open();
    f->txtGoalWeight->setText("150");
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT goalweight FROM WeighIn_Goals").toDouble(), 150);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals"), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);

    f = open();
    f->txtWeight->setText("160");   // no diet chosen: the close box checks nothing
    f->close();
    processEvents();
    EXPECT_EQ(stored("SELECT weight FROM WeighIn").toDouble(), 160);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 1);

    // Another user's close box asks; No saves nothing.
    NewUser = false;
    f = open();
    f->txtGoalWeight->setText("140");
    responder().answerNext(vbNo);
    f->close();
    processEvents();
    EXPECT_EQ(stored("SELECT goalweight FROM WeighIn_Goals").toDouble(), 150);
}

// A new user's close box saves; on a full disk the save fails, and the
// person is told why and may still leave without it.
TEST_F(WeighInTest, ANewUsersCloseBoxOnAFullDiskSaysWhyAndLetsThePersonLeave)
{
    NewUser = true;
    QPointer<frmWeighIn> f = open();
    f->txtWeight->setText("160");
    f->txtGoalWeight->setText("150");
    FillDisk(UserDb());
    const QString asked = "The weigh-in could not be saved; nothing was stored: the disk is full.\n\n"
                          "Close the window without saving?";
    responder().answerNext(vbNo);
    f->close();
    processEvents();
    ASSERT_FALSE(f.isNull()) << "No keeps the window and what it holds";
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtWeight->text(), "160");
    EXPECT_EQ(responder().messageTexts(), QStringList{asked});

    responder().answerNext(vbYes);
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(responder().messageTexts(), (QStringList{asked, asked}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals"), 0);
}

// A new user's plan before "calculate" was pressed: the intake goal follows
// the metabolic rate that the page's figures give, and without a weight
// there is none.
TEST_F(WeighInTest, TheIntakeGoalFollowsTheMetabolicRateOfThePage)
{
    NewUser = true;
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', currentweight = 80, height = 175");
    QPointer<frmWeighIn> f = open();
    ASSERT_EQ(f->txtBMR->text(), "");
    f->txtGoalWeight->setText("70");   // 1 kg a week: 550 calories a day through diet
    ASSERT_EQ(f->cboWeightLoss->currentText(), "1");
    EXPECT_EQ(f->txtBMR->text(), "2529");   // Harris-Benedict, 80 kg, 175 cm, 30 years, "Good"
    EXPECT_EQ(f->txtCals->text(), "1979");

    f->txtWeight->clear();
    f->txtBMR->clear();
    f->Command5->click();
    EXPECT_EQ(f->txtBMR->text(), "");
    EXPECT_EQ(f->txtCals->text(), "");

    f->txtWeight->setText("80");
    EXPECT_EQ(f->txtCals->text(), "1979");
    f->close();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT targetcals FROM WeighIn").toDouble(), 1979);
    EXPECT_EQ(stored("SELECT BMR FROM WeighIn").toDouble(), 2529);
    EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM nutrient_goals")
                         .arg(NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Energy)))
                  .toDouble(),
              1979);
    EXPECT_TRUE(responder().messages().isEmpty());
}

// A new user's first weigh-in left at once, the weight the profile gave
// untouched: Save and the close box alike store the metabolic rate and the
// intake goal the page's figures give, never a rate of 0.
TEST_F(WeighInTest, AFirstWeighInLeftAtOnceStoresTheRateOfItsFigures)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', currentweight = 80, height = 175");
    for (const bool byCloseBox : {true, false}) {
        NewUser = true;
        QPointer<frmWeighIn> f = open();
        ASSERT_EQ(f->txtWeight->text(), "80");
        ASSERT_EQ(f->txtBMR->text(), "");
        if (byCloseBox) {
            f->close();
        } else {
            SelectListItem(f->cboDiet, "Typical Diet");
            f->cmdSave->setEnabled(true);   // as the diet list's click does
            f->cmdSave->click();
        }
        processEvents();
        ASSERT_TRUE(f.isNull()) << byCloseBox;
        EXPECT_EQ(stored("SELECT BMR FROM WeighIn").toDouble(), 2529) << byCloseBox;   // 80 kg, 175 cm, 30 years, "Good"
        EXPECT_EQ(stored("SELECT targetcals FROM WeighIn").toDouble(), 2529) << byCloseBox;
        EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM nutrient_goals")
                             .arg(NutrientColumn(NutrientTable::NutrientGoals, NutrientPosition::Energy)))
                      .toDouble(),
                  2529)
            << byCloseBox;
        EXPECT_TRUE(responder().messages().isEmpty()) << byCloseBox;
        Exec(UserDb(), "DELETE FROM WeighIn");
        Exec(UserDb(), "DELETE FROM nutrient_goals");
        Exec(UserDb(), "DELETE FROM WeighIn_Goals");
        Exec(UserDb(), "DELETE FROM calendar");
    }
    NewUser = false;
}

// A new user's weight that is no number, left by the close box: refused by
// the box's name, and the person may stay to mend it or leave without it.
TEST_F(WeighInTest, ANewUsersCloseBoxRefusesAWeightThatIsNoNumberByName)
{
    NewUser = true;
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', currentweight = NULL");
    QPointer<frmWeighIn> f = open();
    f->txtWeight->setText("82kg");
    f->txtGoalWeight->setText("70");
    responder().answerNext(vbOK);
    responder().answerNext(vbNo);
    f->close();
    processEvents();
    ASSERT_FALSE(f.isNull()) << "No keeps the window and what it holds";
    ASSERT_EQ(responder().messageTexts().size(), 2);
    EXPECT_TRUE(responder().messageTexts()[0].contains("Weight")) << responder().messageTexts()[0].toStdString();
    EXPECT_FALSE(responder().messageTexts()[0].contains("Goal Weight"));
    EXPECT_TRUE(responder().messageTexts()[1].contains("Close the window without saving?"));
    EXPECT_EQ(f->txtWeight->text(), "82kg");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);

    f->txtWeight->setText("82");
    f->close();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weight FROM WeighIn").toDouble(), 82);
    EXPECT_EQ(stored("SELECT goalweight FROM WeighIn_Goals").toDouble(), 70);
    NewUser = false;
}

// A first weigh-in whose diet is chosen after the weight gave the intake goal:
// Save stores the gram goals the page shows, without Calculate.
TEST_F(WeighInTest, TheStoredNutrientGoalsAreTheGoalsThePageShows)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', height = 170");
    QPointer<frmWeighIn> f = open();
    f->txtWeight->setText("68");
    leave(f->txtWeight);
    f->txtGoalWeight->setText("60");
    leave(f->txtGoalWeight);
    ASSERT_GT(f->txtCals->text().toDouble(), 0);
    f->cboDiet->showPopup();
    ASSERT_TRUE(ClickListEntry(f->cboDiet, "Typical Diet"));
    const QString calories = f->txtCals->text();
    const QStringList shown = {f->txtProteinGoal->text(), f->txtFatGoal->text(), f->txtCarbsGoal->text()};
    ASSERT_FALSE(shown.contains(QString()));
    EXPECT_EQ((QStringList{f->SSNutrients->cellText(2, NutrientPosition::Protein), f->SSNutrients->cellText(2, NutrientPosition::Fat),
                           f->SSNutrients->cellText(2, NutrientPosition::Carbs)}),
              shown);
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    const auto goal = [&](int k) {
        return stored(QStringLiteral("SELECT %1 FROM nutrient_goals").arg(NutrientColumn(NutrientTable::NutrientGoals, k)))
            .toDouble();
    };
    EXPECT_EQ(goal(NutrientPosition::Energy), calories.toDouble());
    EXPECT_EQ(goal(NutrientPosition::Protein), shown[0].toDouble());
    EXPECT_EQ(goal(NutrientPosition::Fat), shown[1].toDouble());
    EXPECT_EQ(goal(NutrientPosition::Carbs), shown[2].toDouble());
    EXPECT_EQ(stored("SELECT targetprot || '|' || targetfat || '|' || targetcarbs FROM WeighIn").toString(), "30.0|20.0|50.0");
}

// Deleting the latest weigh-in: the standing goals (the plan and the nutrient
// goals the diary reads) become those of the weigh-in now latest, none when
// none is left, and a new latest day's save writes them again.
TEST_F(WeighInTest, DeletingTheLatestWeighInLeavesTheGoalsOfTheOneNowLatest)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg'");
    addWeighIn("2026-12-12", {{"weight", 80}, {"weightgoal", 75}, {"LossPerWeek", 0.5}, {"DietLoss", 50},
                              {"ExerciseLoss", 50}, {"targetcals", 2061.5}, {"targetburn", 275}, {"points", 18},
                              {"proteingoal", 155}, {"fatgoal", 46}, {"carbsgoal", 258}, {"diet", "Typical Diet"}});
    addWeighIn("2026-12-18", {{"weight", 79}, {"weightgoal", 75}, {"LossPerWeek", 1}, {"DietLoss", 40},
                              {"ExerciseLoss", 60}, {"targetcals", 1905}, {"targetburn", 660}, {"points", 16},
                              {"proteingoal", 143}, {"fatgoal", 42}, {"carbsgoal", 238}, {"diet", "Typical Diet"}});
    addWeighIn("2026-12-25", {{"weight", 81}, {"weightgoal", 0}, {"targetcals", 2436}, {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight, weeklyloss, thrudiet, thruexercise, "
                   "targetcals, neck) VALUES (?, '2026-12-25', 0, 0, 50, 50, 2436, 38)",
         {user});
    setNutrientGoals("20, 2436, 183, 54, 305, 25");
    const auto goals = [&] { return nutrientGoals(); };
    const auto plan = [&] {
        return stored("SELECT StartDate || '|' || goalweight || '|' || weeklyloss || '|' || thrudiet || '|' || "
                      "thruexercise || '|' || targetcals || '|' || ifnull(goaldate, '') || '|' || neck FROM WeighIn_Goals")
            .toString()
            .toStdString();
    };
    const auto deleteDay = [&](const char* day) {
        CurrentDate = day;
        QPointer<frmWeighIn> f = open();
        responder().answerNext(vbYes);
        f->cmdDelete->click();
        processEvents();
        ASSERT_TRUE(f.isNull()) << day;
    };

    // An older day's delete leaves the standing goals.
    addWeighIn("2026-12-05", {{"weight", 82}});
    deleteDay("2026-12-05");
    EXPECT_EQ(goals(), "20.0|2436.0|183.0|54.0|305.0|25.0");

    deleteDay("2026-12-25");
    // 1 kg a week: 1100 calories a day, 40 % of them through the diet; 4 kg to go in 28 days.
    EXPECT_EQ(plan(), "2026-12-18|75.0|1.0|40.0|60.0|440.0|2027-01-15|38.0");
    EXPECT_EQ(goals(), "16.0|1905.0|143.0|42.0|238.0|25.0");   // the vitamin goal stays

    deleteDay("2026-12-18");
    EXPECT_EQ(plan(), "2026-12-12|75.0|0.5|50.0|50.0|275.0|2027-02-20|38.0");
    EXPECT_EQ(goals(), "18.0|2062.0|155.0|46.0|258.0|25.0");   // a whole number of calories, as the grid takes it

    // A new weigh-in after the one now latest is the latest: its save writes the goals.
    CurrentDate = "2026-12-20";
    QPointer<frmWeighIn> f = open();
    SelectListItem(f->cboWeightLoss, "0.25");
    emit f->cboWeightLoss->activated(f->cboWeightLoss->currentIndex());
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT StartDate || '|' || weeklyloss FROM WeighIn_Goals").toString(), "2026-12-20|0.25");

    deleteDay("2026-12-20");
    deleteDay("2026-12-12");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals"), 0);
    EXPECT_TRUE(stored("SELECT StartDate FROM WeighIn_Goals").isNull());
    EXPECT_EQ(stored("SELECT neck FROM WeighIn_Goals").toDouble(), 38);   // the measurement goals stay
}

// An older day's page shows and keeps its own goal weight and plan, not the
// standing ones of the latest weigh-in.
TEST_F(WeighInTest, ReSavingAnOlderWeighInKeepsItsOwnGoals)
{
    addWeighIn("2026-12-12", {{"weight", 180}, {"weightgoal", 165}, {"LossPerWeek", 1}, {"DietLoss", 50},
                              {"ExerciseLoss", 50}, {"diet", "Typical Diet"}});
    addWeighIn("2026-12-25", {{"weight", 178}, {"weightgoal", 0}, {"LossPerWeek", 0}, {"DietLoss", 70},
                              {"ExerciseLoss", 30}, {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, StartDate, goalweight, weeklyloss, thrudiet, thruexercise) "
                   "VALUES (?, '2026-12-25', 0, 0, 70, 30)",
         {user});
    CurrentDate = "2026-12-12";
    QPointer<frmWeighIn> f = open();
    EXPECT_EQ(f->txtGoalWeight->text(), "165");
    EXPECT_EQ(f->cboWeightLoss->currentText(), "1");
    EXPECT_EQ(f->txtDietLoss->text(), "50");
    TypeInto(f->txtWeight, "183");
    leave(f->txtWeight);
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weight || '|' || weightgoal || '|' || LossPerWeek || '|' || DietLoss FROM WeighIn "
                     "WHERE \"Date\" = '2026-12-12'")
                  .toString(),
              "183.0|165.0|1.0|50.0");
    EXPECT_EQ(stored("SELECT StartDate || '|' || goalweight || '|' || thrudiet FROM WeighIn_Goals").toString(),
              "2026-12-25|0.0|70.0");

    // The latest day shows the standing plan.
    CurrentDate = "2026-12-25";
    f = open();
    EXPECT_EQ(f->txtGoalWeight->text(), "");
    EXPECT_EQ(f->txtDietLoss->text(), "70");
}

// A new day's page filled from an earlier weigh-in: a weight typed there
// works out its own metabolic rate; a rate the person typed stays theirs.
TEST_F(WeighInTest, ACarriedOverRateFollowsTheWeightTyped)
{
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', height = 170");
    addWeighIn("2026-12-20", {{"weight", 65.1}, {"BMR", 1914}, {"diet", "Typical Diet"}});
    CurrentDate = "2026-12-23";

    QPointer<frmWeighIn> f = open();
    ASSERT_EQ(f->txtBMR->text(), "1914");
    leave(f->txtWeight);   // leaving without typing keeps the rate
    EXPECT_EQ(f->txtBMR->text(), "1914");
    TypeInto(f->txtWeight, "64.8");
    leave(f->txtWeight);
    const QString rate = f->txtBMR->text();
    EXPECT_NE(rate, "1914");
    f->Command2->click();   // what "calculate" gives for 64.8 kg
    EXPECT_EQ(f->txtBMR->text(), rate);
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT BMR FROM WeighIn WHERE \"Date\" = '2026-12-23'").toString(), rate);

    // Saved without leaving the box: the save works it out too.
    CurrentDate = "2026-12-24";
    f = open();
    ASSERT_EQ(f->txtBMR->text(), rate);
    TypeInto(f->txtWeight, "66");
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_GT(stored("SELECT BMR FROM WeighIn WHERE \"Date\" = '2026-12-24'").toDouble(), rate.toDouble());

    // A rate typed by the person stays, whatever the weight.
    CurrentDate = "2026-12-26";
    f = open();
    TypeInto(f->txtBMR, "2000");
    TypeInto(f->txtWeight, "64");
    leave(f->txtWeight);
    EXPECT_EQ(f->txtBMR->text(), "2000");
    f->cmdSave->click();
    processEvents();
    ASSERT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT BMR FROM WeighIn WHERE \"Date\" = '2026-12-26'").toDouble(), 2000);
}

// Every box the save stores marks a change: Save comes on, and the close
// box asks before it drops the change (Yes saves, No drops, Cancel stays).
TEST_F(WeighInTest, EditingOnlyTheReadingsOrNotesTurnsSaveOnAndTheCloseBoxAsks)
{
    addWeighIn("2026-01-15", {{"weight", 180}, {"diet", "Typical Diet"}});
    struct Case {
        QLineEdit* frmWeighIn::*box;
        const char* column;
        const char* typed;
        int answer;
        const char* stored;
    };
    const Case cases[] = {
        {&frmWeighIn::txtNotes, "notes", "felt fine", vbYes, "felt fine"},
        {&frmWeighIn::txtRHR, "rhr", "58", vbYes, "58.0"},
        {&frmWeighIn::txtSys, "bpsys", "121", vbYes, "121.0"},
        {&frmWeighIn::txtDiast, "bpdiast", "79", vbYes, "79.0"},
        {&frmWeighIn::txtVo2, "Vo2", "41.5", vbYes, "41.5"},
        {&frmWeighIn::txtSleep, "sleep", "7.5", vbNo, "0.0"},
    };
    for (const Case& c : cases) {
        Exec(UserDb(), "UPDATE WeighIn SET notes = '', rhr = 0, bpsys = 0, bpdiast = 0, Vo2 = 0, sleep = 0");
        QPointer<frmWeighIn> f = open();
        ASSERT_FALSE(f->cmdSave->isEnabled());
        TypeInto(f->*c.box, c.typed);
        EXPECT_TRUE(f->cmdSave->isEnabled()) << c.column;
        responder().answerNext(c.answer);
        f->close();
        processEvents();
        ASSERT_TRUE(f.isNull()) << c.column;
        EXPECT_EQ(responder().lastMessage(), "Save the changes to the weigh-in?");
        const QVariant value = stored(QStringLiteral("SELECT %1 FROM WeighIn").arg(c.column));
        EXPECT_EQ(value.typeId() == QMetaType::QString ? value.toString() : QString::number(value.toDouble(), 'f', 1),
                  c.stored)
            << c.column;
    }

    // Cancel keeps the window and the change; closing without a change asks nothing.
    QPointer<frmWeighIn> f = open();
    TypeInto(f->txtRHR, "60");
    responder().answerNext(vbCancel);
    f->close();
    processEvents();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->txtRHR->text(), "60");
    Form::unloadAll();
    const auto asked = responder().messages().size();
    f = open();
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(responder().messages().size(), asked);
}

// The gram goals are worked out from the intake goal and the percentages:
// the boxes take no typing, and say where their figures come from.
TEST_F(WeighInTest, TheGramGoalsSayTheyAreWorkedOut)
{
    QPointer<frmWeighIn> f = open();
    for (QLineEdit* box : {f->txtProteinGoal, f->txtFatGoal, f->txtCarbsGoal}) {
        EXPECT_TRUE(box->isReadOnly()) << qPrintable(box->objectName());
        EXPECT_TRUE(box->toolTip().startsWith("Worked out from the Daily Caloric Intake Goal")) << qPrintable(box->objectName());
        TypeInto(box, "120");
        EXPECT_EQ(box->text(), "");
    }
}

TEST_F(WeighInTest, DeleteRemovesTheDayAfterTheQuestion)
{
    addWeighIn("2026-01-15", {{"weight", 180}, {"diet", "Typical Diet"}});
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, '2026-01-15', 'weighin', 'WeighIn')",
         {user});
    Exec(UserDb(), "INSERT INTO nutrient_goals (user_id, points) VALUES (?, 20)", {user});
    QPointer<frmWeighIn> f = open();
    ASSERT_TRUE(f->cmdDelete->isEnabled());
    responder().answerNext(vbNo);
    f->cmdDelete->click();
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 1);
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(responder().messages().back().title, "Action");
    EXPECT_EQ(responder().lastMessage(), "Delete this Weigh In?");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM nutrient_goals"), 0);   // no weigh-in left
}

TEST_F(WeighInTest, GraphsPageDrawsTheWeightFirst)
{
    addWeighIn("2026-01-02", {{"weight", 182}});
    addWeighIn("2026-01-05", {{"weight", 180.4}});
    addWeighIn("2026-01-08", {{"weight", 0}});            // no weight: in no graph
    addWeighIn("2026-01-10", {{"weight", 178}});
    addWeighIn("2025-12-20", {{"weight", 190}});          // before the range
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, goalweight) VALUES (?, 170)", {user});
    frmWeighIn* f = open();
    EXPECT_EQ(f->txtStartDate->date(), QDate(2026, 1, 1));
    EXPECT_EQ(f->txtEndDate->date(), QDate(2026, 2, 5));
    EXPECT_FALSE(f->cmdPrintGraph->isEnabled());
    f->NutritionTab->setCurrentIndex(4);
    processEvents();
    EXPECT_EQ(f->cboGraph->currentText(), "Weight");
    EXPECT_TRUE(f->cmdPrintGraph->isEnabled());
    Chart2D* g = f->Graph1;
    EXPECT_EQ(g->title(), "Weight");
    EXPECT_EQ(g->seriesLabel(1), "Weight lbs");
    ASSERT_EQ(g->pointCount(1), 3);
    EXPECT_EQ(g->value(1, 2), 180.4);
    EXPECT_EQ(g->value(2, 3), 170);
    EXPECT_DOUBLE_EQ(g->axisMax(Chart2D::AxisX), 4);
    EXPECT_DOUBLE_EQ(g->axisMin(Chart2D::AxisY), 153);
    EXPECT_DOUBLE_EQ(g->axisMax(Chart2D::AxisY), 200.2);
    EXPECT_DOUBLE_EQ(g->axisInterval(Chart2D::AxisY), 50);
    EXPECT_EQ(g->pointLabelAngle(), 90);
    EXPECT_TRUE(g->zoomEnabled());

    // The hover shows a point's value within 2 pixels, and the timer empties it.
    g->refresh();
    const QPoint at = g->pixelOf(1, 2)->toPoint();
    emit g->mouseMoved(at + QPoint(0, 3), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(g->label("OnBar")->text, "");
    emit g->mouseMoved(at + QPoint(0, 2), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(g->label("OnBar")->text, "180.4");
    EXPECT_TRUE(f->Timer2->isActive());
    f->Timer2->setInterval(1);
    f->Timer2->start();
    QElapsedTimer t;
    t.start();
    while (f->Timer2->isActive() && t.elapsed() < 1000) processEvents();
    EXPECT_EQ(g->label("OnBar")->text, "");

    // New dates alone redraw nothing; choosing the item again does.
    f->txtStartDate->setDate(QDate(2026, 1, 3));
    EXPECT_EQ(g->pointCount(1), 3);
    SelectListItem(f->cboGraph, "Weight");
    EXPECT_EQ(g->pointCount(1), 2);
    // A measurement item reads its column by position.
    Exec(UserDb(), "UPDATE WeighIn SET waist = 32");
    SelectListItem(f->cboGraph, "waist");
    EXPECT_EQ(g->title(), "waist - in.");
    EXPECT_EQ(g->value(1, 1), 32);
    // Start after end: an empty chart.
    f->txtStartDate->setDate(QDate(2026, 3, 1));
    SelectListItem(f->cboGraph, "BMR");
    EXPECT_EQ(g->pointCount(1), 0);
}

TEST_F(WeighInTest, ValuesSurviveACommaLocale)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', height = 175");
    addWeighIn("2026-01-15", {{"weight", 72.5}, {"weightgoal", 60}, {"BMI", 22.9}, {"LossPerWeek", 0.25}, {"diet", "Typical Diet"},
                              {"targetprot", 30}});
    QPointer<frmWeighIn> f = open();
    EXPECT_EQ(f->txtWeight->text(), "72,5");
    EXPECT_EQ(f->txtBMI->text(), "22,9");
    EXPECT_EQ(f->cboWeightLoss->currentText(), "0.25");
    f->txtWeight->setText("70");
    f->calcbmi->click();
    EXPECT_EQ(f->txtBMI->text(), "22,9");
    f->txtWeight->setText("72.5");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(stored("SELECT weight FROM WeighIn").toDouble(), 72.5);
    EXPECT_EQ(stored("SELECT LossPerWeek FROM WeighIn").toDouble(), 0.25);
    EXPECT_EQ(stored("SELECT weeklyloss FROM WeighIn_Goals").toDouble(), 0.25);
}

// A weigh-in of three-decimal figures opened and saved unchanged keeps every
// figure on every desktop: a German desktop shows "82,125" and reads it back
// as 82.125, never as 82125.
TEST_F(WeighInTest, AWeighInSavedUnchangedKeepsEveryFigure)
{
    if (!InLocaleChild()) {
        for (const char* locale : TypedNumberLocales) EXPECT_TRUE(RunTestInLocale(locale)) << locale;
        return;
    }
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', height = 180.125, currentweight = 82.125");
    WeightUnit = "kg";
    addWeighIn("2026-01-15", {{"weight", 82.125}, {"weightgoal", 70.125}, {"Vo2", 41.125}, {"sleep", 7.125}, {"points", 20.125},
                              {"Bodyfat", 18.125}, {"sf1", 10.125}, {"height", 180.125}, {"neck", 38.125}, {"diet", "Typical Diet"}});
    const auto before = AllRows(UserDb());
    QPointer<frmWeighIn> f = open();
    const QString decimal = QLocale::system().decimalPoint();
    EXPECT_EQ(f->txtWeight->text(), "82" + decimal + "125");
    EXPECT_EQ(f->txtSleep->text(), "7" + decimal + "125");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(responder().messageTexts(), QStringList());
    const auto after = AllRows(UserDb());
    for (const QString& table : {QStringLiteral("WeighIn"), QStringLiteral("User_Info")})
        EXPECT_EQ(after.value(table), before.value(table)) << table.toStdString();
    EXPECT_EQ(stored("SELECT weight FROM WeighIn").toDouble(), 82.125);
    EXPECT_EQ(stored("SELECT currentweight FROM User_Info").toDouble(), 82.125);
}

// On an English desktop "2,000" calories is the goal of two thousand: in the
// grid's energy row, in the gram goals and in the stored weigh-in.
TEST_F(WeighInTest, AnIntakeGoalTypedWithThousandsIsStoredWhole)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("en_US.UTF-8"));
        return;
    }
    QPointer<frmWeighIn> f = open();
    SelectListItem(f->cboDiet, "Typical Diet");
    TypeInto(f->txtWeight, "182");
    leave(f->txtWeight);   // the metabolic rate the page gives, then the goal typed over it
    TypeInto(f->txtCals, "2,000");
    EXPECT_EQ(f->SSNutrients->cellText(2, 1), "2000");
    EXPECT_EQ(f->txtProteinGoal->text(), "150");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(stored("SELECT targetcals FROM WeighIn").toDouble(), 2000);
}

// On a comma-decimal desktop every box reads a typed comma as the decimal
// separator, and the calculations follow the whole number; a text that is not
// wholly a number, or one no box can mean, is refused by name and nothing is
// stored.
TEST_F(WeighInTest, NumbersTypedWithACommaAreReadWhole)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    Exec(UserDb(), "UPDATE User_Info SET personal_measurements = 'kg', height = 175");
    QPointer<frmWeighIn> f = open();
    SelectListItem(f->cboDiet, "Typical Diet");
    const auto bmrOf = [&](const QString& weight) {
        f->txtWeight->setText(weight);
        f->Command2->click();
        return f->txtBMR->text();
    };
    EXPECT_EQ(bmrOf("82,5"), bmrOf("82.5"));
    EXPECT_NE(bmrOf("82,5"), bmrOf("82"));

    PasteInto(f->txtWeight, QStringLiteral("12") + QChar(0) + QStringLiteral("34abc"));
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter your weight");
    TypeInto(f->txtWeight, "82,5");
    TypeInto(f->txtGoalWeight, "78,5");
    const struct {
        const char* sleep;
        const char* message;
    } refused[] = {{"12kg", "Please enter a number for Hours of Sleep."}, {"25", "Hours of Sleep cannot be above 24."},
                   {"1e3", "Please enter a number for Hours of Sleep."},
                   {"7,5,0", "Please enter a number for Hours of Sleep."}};
    for (const auto& c : refused) {
        PasteInto(f->txtSleep, c.sleep);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().lastMessage(), c.message);
    }
    f->txtSleep->clear();
    // A refused box on another page is brought to the front.
    PasteInto(f->txtGoalBF, "12kg");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter a number for Bodyfat Goal %.");
    EXPECT_EQ(f->NutritionTab->currentIndex(), 2);
    f->txtGoalBF->clear();
    for (const char* table : {"WeighIn", "WeighIn_Goals", "calendar"})
        EXPECT_EQ(count(UserDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;

    PasteInto(f->txtSleep, "7,5\n");
    f->cmdSave->click();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(stored("SELECT weight FROM WeighIn").toDouble(), 82.5);
    EXPECT_EQ(stored("SELECT weightgoal FROM WeighIn").toDouble(), 78.5);
    EXPECT_EQ(stored("SELECT sleep FROM WeighIn").toDouble(), 7.5);
    EXPECT_EQ(stored("SELECT goalweight FROM WeighIn_Goals").toDouble(), 78.5);
    EXPECT_EQ(stored("SELECT currentweight FROM User_Info").toDouble(), 82.5);
}

// Tab goes down the left column first, from the weight to the goal weight
// below it, and Shift+Tab back.
TEST_F(WeighInTest, OpensWithTheFocusInTheWeightAndTypingReplacesIt)
{
    addWeighIn("2026-01-15", {{"weight", 180}});
    frmWeighIn* f = open();
    QApplication::setActiveWindow(f);
    processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtWeight);
    qv::test::TypeKeys(f, "178");
    EXPECT_EQ(f->txtWeight->text(), "178");

    // Left empty, the box calculates (and asks for a weight) only when the
    // person moves on to another control, not when another window comes to
    // the front and goes again.
    f->txtWeight->clear();
    f->txtBMR->clear();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    processEvents();
    QApplication::setActiveWindow(f);
    processEvents();
    EXPECT_TRUE(responder().messages().empty()) << responder().lastMessage().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->txtWeight);
    responder().answerNext(vbOK);
    qv::test::PressKey(f, Qt::Key_Tab);
    EXPECT_EQ(responder().lastMessage(), "Please Enter a weight to Continue.");
}

TEST_F(WeighInTest, TabGoesDownTheLeftColumnFromTheWeight)
{
    addWeighIn("2026-01-15", {{"weight", 180}});
    frmWeighIn* f = open();
    QApplication::setActiveWindow(f);
    f->txtWeight->setFocus();
    processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->txtWeight);
    QList<QWidget*> stops;
    for (int i = 0; i < 3; ++i) {
        qv::test::PressKey(f, Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    EXPECT_EQ(stops, (QList<QWidget*>{f->txtGoalWeight, f->txtBMR, f->Command2}));
    qv::test::PressKey(f, Qt::Key_Backtab, Qt::ShiftModifier);
    qv::test::PressKey(f, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->txtGoalWeight);
}

} // namespace

namespace {

// Another program holds the user database's write lock (a second connection
// in BEGIN IMMEDIATE on the same file, as a sqlite3 shell does): Save shows
// the wait at once and goes on handling the window's events, offers Cancel
// after about a second, and lands as soon as the lock goes; Cancel keeps the
// entry and says who holds the database.
TEST_F(WeighInTest, ASaveWaitingForAnotherWritersLockShowsItAndAnswers)
{
    const QString file = UserDb().databaseName();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other writer");
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(cancel ? "Cancel" : "the lock ends");
            QPointer<frmWeighIn> f = open();
            SelectListItem(f->cboDiet, "Typical Diet");
            f->txtWeight->setText("80");
            ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));

            QElapsedTimer clock;
            qint64 firstTick = -1, boxAt = -1;
            int cursorAtFirstTick = -1;
            QString boxText;
            QTimer person;   // fired by the event loop while Save waits
            QObject::connect(&person, &QTimer::timeout, [&] {
                if (firstTick < 0) {
                    firstTick = clock.elapsed();
                    if (const QCursor* c = QApplication::overrideCursor()) cursorAtFirstTick = c->shape();
                }
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* box = qobject_cast<QMessageBox*>(w);
                    if (!box || w->objectName() != QLatin1String("writerWait") || !w->isVisible()) continue;
                    person.stop();
                    boxAt = clock.elapsed();
                    boxText = box->text();
                    if (cancel)
                        box->button(QMessageBox::Cancel)->click();
                    else
                        QSqlQuery(other).exec("COMMIT");
                }
            });
            person.start(50);
            if (cancel) responder().answerNext(vbOK);
            clock.start();
            f->cmdSave->click();
            processEvents();

            EXPECT_GE(firstTick, 0);
            EXPECT_LT(firstTick, 500) << "the window's events waited for the lock";
            EXPECT_EQ(cursorAtFirstTick, int(Qt::WaitCursor));
            EXPECT_GE(boxAt, 900);
            EXPECT_LT(boxAt, 3000);
            EXPECT_EQ(boxText, "Waiting to save: another Quorvane or another program holds the database " + file
                                   + ". The save goes on as soon as it is free; Cancel stops it.");
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            if (cancel) {
                EXPECT_EQ(responder().lastMessage(),
                          QString("The weigh-in could not be saved; nothing was stored: another Quorvane or another program holds the "
                                  "database."));
                ASSERT_FALSE(f.isNull());
                EXPECT_EQ(f->txtWeight->text(), "80") << "the entry stays";
                EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn"), 0);
                QSqlQuery(other).exec("ROLLBACK");
                responder().answerNext(vbNo);   // the close box asks about the unsaved entry
                f->close();
                processEvents();
            } else {
                EXPECT_TRUE(f.isNull()) << "saved and closed";
                EXPECT_EQ(stored("SELECT weight FROM WeighIn WHERE \"Date\" = '2026-01-15'").toDouble(), 80);
            }
        }
        other.close();
    }
    QSqlDatabase::removeDatabase("other writer");
}

} // namespace
