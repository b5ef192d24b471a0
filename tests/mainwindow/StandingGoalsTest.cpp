// The standing goals follow the latest weigh-in by date: weigh-ins saved in
// the weigh-in window out of order, then the diary's calorie goal and the
// day panel's "Calories to Eat" read on the days after them.
#include "bodyweight/frmWeighIn.h"
#include "calendar/DayPanelRows.h"
#include "core/Database.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "records/NutrientLayout.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace qv;
using namespace qv::test;

namespace {

class StandingGoalsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser("Dana", {{"sex", "F"},
                                {"age", 1990},
                                {"personal_measurements", "kg"},
                                {"height", 168},
                                {"currentweight", 82},
                                {"FitnessLevel", "Good"}});
        SetCurrentUser(user);
        CurrentUserSex = "F";
        WeightUnit = "kg";
    }
    void TearDown() override
    {
        Form::unloadAll();
        QvTest::TearDown();
    }
    // A weigh-in typed on a day and saved; `rate` picks a weekly rate, a
    // change of the plan's boxes.
    void weighIn(const QString& day, const QString& weight, const QString& rate = {})
    {
        CurrentDate = day;
        QPointer<frmWeighIn> f = DefaultInstance<frmWeighIn>();
        f->ensureLoaded();
        f->show();
        processEvents();
        f->txtWeight->setText(weight);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(f->txtWeight, &out);
        f->txtGoalWeight->setText("70");
        QApplication::sendEvent(f->txtGoalWeight, &out);
        if (!rate.isEmpty()) {
            SelectListItem(f->cboWeightLoss, rate);
            emit f->cboWeightLoss->activated(f->cboWeightLoss->currentIndex());
        }
        SelectListItem(f->cboDiet, "Typical Diet");
        f->cmdSave->click();
        processEvents();
        ASSERT_TRUE(f.isNull()) << day.toStdString();
    }
    double diaryCalories() const
    {
        const auto goals = UserNutrientGoals(QString::number(user));
        return goals ? goals->value(NutrientPosition::Energy - 1) : -1;
    }
    QString panelCalories(const QDate& day) const
    {
        return ComputeCalorieStatus(ReadCalorieStatusInput(QString::number(user), day)).lblCalGoal;
    }
    double dayCalories(const QString& day) const
    {
        return Scalar(UserDb(), "SELECT targetcals FROM WeighIn WHERE \"Date\" = ?", {day}).toDouble();
    }
    qint64 user = 0;
};

TEST_F(StandingGoalsTest, ABackFilledWeighInLeavesTheGoalsOfTheLatestOne)
{
    weighIn("2026-12-25", "82");
    const double latest = dayCalories("2026-12-25");
    ASSERT_GT(latest, 0);
    // Back-filled, the plan changed on the way, then two more before the latest.
    weighIn("2026-12-12", "84", "0.5");
    ASSERT_NE(dayCalories("2026-12-12"), latest);
    weighIn("2026-12-18", "83.5");
    weighIn("2026-12-21", "83");
    ASSERT_NE(dayCalories("2026-12-21"), latest);

    EXPECT_EQ(Scalar(UserDb(), "SELECT StartDate FROM WeighIn_Goals").toString(), "2026-12-25");
    EXPECT_EQ(diaryCalories(), latest);
    for (const QDate day : {QDate(2026, 12, 25), QDate(2026, 12, 26)})
        EXPECT_EQ(panelCalories(day).toDouble(), diaryCalories()) << day.toString(Qt::ISODate).toStdString();

    // A later weigh-in writes them.
    weighIn("2026-12-27", "81.5", "0.5");
    EXPECT_EQ(Scalar(UserDb(), "SELECT StartDate FROM WeighIn_Goals").toString(), "2026-12-27");
    EXPECT_EQ(diaryCalories(), dayCalories("2026-12-27"));
    EXPECT_NE(diaryCalories(), latest);
    for (const QDate day : {QDate(2026, 12, 27), QDate(2027, 1, 3)})
        EXPECT_EQ(panelCalories(day).toDouble(), diaryCalories()) << day.toString(Qt::ISODate).toStdString();
}

} // namespace
