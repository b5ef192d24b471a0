// Every chart of every window, filled as a person fills it: from a typical
// day (thirteen foods in three meals, a workout and a run with its heart
// rate, a medication, weigh-ins), a library food in the food dialogs and, on
// the progress pages, from three months of bench presses and runs; at the
// desktop's font and at 1.25 times, on a small screen and a wide one.
// Each page of a tab control is turned to. Every axis number, axis title,
// point label, legend entry and slice label a chart shows must be drawn whole
// (support/ChartTexts.h).
#include "EveryWindow.h"

#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "foods/frmAddFood.h"
#include "foods/frmFoods.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Form.h"
#include "support/ChartTexts.h"
#include "support/ScaledFont.h"
#include "summary/frmMainSummary.h"
#include "support/Fixture.h"
#include "wellness/frmMainWellness.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <array>
#include <gtest/gtest.h>

using namespace qv;
using qv::test::InTestChild;
using qv::test::QvTest;
using qv::test::RunTestOnScreen;
using qv::test::ScaledDesktopFont;
using qv::test::WalkEveryWindow;

namespace {

const QDate Today(2026, 1, 15);
const QDate ThreeMonthsAgo(2025, 10, 15);

// Charts a walk cannot show with data, each with its reason: a window and a
// chart's name. Every other chart of every window is looked at at least once.
struct Unseen {
    const char* window;
    const char* chart;
    const char* reason;
};
constexpr std::array<Unseen, 0> UnseenCharts{};

bool NamedUnseen(const QString& window, const QString& chart)
{
    for (const Unseen& u : UnseenCharts)
        if (window == QLatin1String(u.window) && chart == QLatin1String(u.chart)) return true;
    return false;
}

// What the walk found: the faults, the charts of the window at hand it
// looked at, and how many charts of all windows it looked at.
struct Look {
    QStringList faults;
    QSet<const Chart2D*> seen;
    int charts = 0;

    // The texts of every chart the window shows now.
    void shown(QWidget* window, const QString& where)
    {
        QApplication::processEvents();
        for (Chart2D* chart : window->findChildren<Chart2D*>()) {
            if (!chart->isVisibleTo(window) || chart->width() <= 0 || chart->height() <= 0) continue;
            faults << qv::test::ChartTextFaults(*chart, where + QLatin1Char(' ') + chart->objectName());
            if (!seen.contains(chart)) ++charts;
            seen.insert(chart);
        }
    }

    // The charts of each page of every tab control of the window, in turn.
    void everyPage(QWidget* window, const QString& name)
    {
        shown(window, name);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isVisibleTo(window) || !tabs->isTabEnabled(i)) continue;
                tabs->setCurrentIndex(i);
                shown(window, name + QStringLiteral(" / ") + tabs->tabText(i));
            }
        }
    }

    // Chooses an entry as a person does; a list without it is a fault of the walk.
    void choose(QComboBox* list, const QString& text, const QString& where)
    {
        const int index = list->findText(text);
        if (index < 0) {
            faults << where + QStringLiteral(": the walk finds no \"") + text + QStringLiteral("\" to choose");
            return;
        }
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // What a person does to fill a window's charts before looking at them.
    void fill(QWidget* window, const QString& name)
    {
        seen.clear();
        if (auto* w = qobject_cast<frmMainSummary*>(window)) {
            w->txtStartDate->setDate(ThreeMonthsAgo);
            w->txtEndDate->setDate(Today);
            everyPage(w, name);
            // The history of the one exercise of the range, by its total load.
            w->showPage(frmMainSummary::Page::Workouts);
            choose(w->cboStrengthAnalysis, QStringLiteral("Load Analysis - By Exercise"), name);
            emit w->SS6->clicked(2, 1);
            choose(w->cboStrength, QStringLiteral("Total Load"), name);
            shown(w, name + QStringLiteral(" / Total Load - Bench Press"));
        } else if (auto* w = qobject_cast<frmMainWellness*>(window)) {
            everyPage(w, name);
            emit w->SSWellness->clicked(2, 1);   // the graph of the day's medication
            shown(w, name + QStringLiteral(" / Ibuprofen"));
        } else if (auto* w = qobject_cast<frmAddFood*>(window)) {
            everyPage(w, name);
            // A food of the library chosen: its energy split beside the diet's.
            const auto category = w->combo1->findItems(QStringLiteral("Meats and Grains"), Qt::MatchExactly);
            if (category.isEmpty()) faults << name + QStringLiteral(": the walk finds no food category to choose");
            else w->combo1->setCurrentItem(category.first());
            if (w->list1->count() == 0) {
                faults << name + QStringLiteral(": the walk finds no food to choose");
            } else {
                w->list1->setCurrentRow(0);
                shown(w, name + QStringLiteral(" / ") + w->list1->item(0)->text());
            }
        } else if (auto* w = qobject_cast<frmFoods*>(window)) {
            everyPage(w, name);
            // A food of the library chosen: its energy split.
            choose(w->cboGroup, QStringLiteral("Meats and Grains"), name);
            if (w->list1->count() == 0) {
                faults << name + QStringLiteral(": the walk finds no food to choose");
            } else {
                w->list1->setCurrentRow(0);
                shown(w, name + QStringLiteral(" / ") + w->list1->item(0)->text());
            }
        } else {
            everyPage(window, name);
        }
        // Every chart of the window was looked at, or is named with its reason.
        for (const Chart2D* chart : window->findChildren<Chart2D*>())
            if (!seen.contains(chart) && !NamedUnseen(name, chart->objectName()))
                faults << name + QLatin1Char(' ') + chart->objectName() + QStringLiteral(": the walk never shows this chart");
    }
};

class ChartTextsTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    static QString Day(const QDate& d) { return d.toString(Qt::ISODate); }

    static void seed()
    {
        ASSERT_NO_THROW(OpenDatabases());
        const qint64 user = AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
                                                              {QStringLiteral("personal_measurements"), QStringLiteral("lbs")},
                                                              {QStringLiteral("WorkoutIn"), QStringLiteral("lbs")}});
        const QString today = Day(Today);
        // Thirteen foods in three meals.
        Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES "
                       "(?, 'Breakfast', '07:00 AM', 1), (?, 'Lunch', '12:00 PM', 1), (?, 'Dinner', '06:00 PM', 1)",
             {user, user, user});
        const struct {
            int meal;
            const char* name;
            double calories, protein, fat, carbs;
        } foods[] = {
            {1, "Oatmeal, cooked with water", 166, 5.9, 3.6, 28},  {1, "Milk, reduced fat, 2%", 122, 8.1, 4.8, 11.7},
            {1, "Banana, raw", 105, 1.3, 0.4, 27},                  {1, "Coffee, brewed", 2, 0.3, 0, 0},
            {2, "Bread, whole-wheat", 138, 7.2, 2.4, 23.6},         {2, "Turkey breast, sliced", 90, 18, 1.5, 1},
            {2, "Cheddar cheese", 113, 7, 9.3, 0.4},                {2, "Apple, raw, with skin", 95, 0.5, 0.3, 25},
            {2, "Yogurt, Greek, plain, nonfat", 100, 17, 0.7, 6},   {3, "Chicken, broilers or fryers, breast, roasted", 386, 58, 15, 0},
            {3, "Rice, brown, long-grain, cooked", 218, 4.5, 1.6, 45.8}, {3, "Broccoli, boiled", 55, 3.7, 0.6, 11.2},
            {3, "Olive oil", 119, 0, 13.5, 0},
        };
        for (const auto& f : foods)
            Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\", "
                           "\"Protein\", \"Fat\", \"Carbs\") VALUES (?, ?, ?, ?, 1, 'serving', ?, ?, ?, ?)",
                 {user, today, f.meal, QString::fromUtf8(f.name), f.calories, f.protein, f.fat, f.carbs});
        for (int meal = 1; meal <= 3; ++meal)
            Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, category) "
                           "VALUES (?, ?, 'Nutrition', ?, ?)",
                 {user, today, QStringList{"Breakfast", "Lunch", "Dinner"}[meal - 1], QString::number(meal)});
        // Foods of the library, for the food dialogs.
        const qint64 group = Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES ('Meats and Grains', 'Foods')")
                                 .lastInsertId()
                                 .toLongLong();
        Exec(ProgramDb(), "INSERT INTO foods (group_id, Name, amount, Measure, \"Calories\", \"Protein\", \"Fat\", "
                          "\"Carbs\") VALUES (?, 'Chicken breast', 100, 'grams', 165, 31, 3.6, 0), "
                          "(?, 'Brown rice', 100, 'grams', 111, 2.6, 0.9, 23)",
             {group, group});
        // Weigh-ins each month, with the diet's shares.
        Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn, goalweight) VALUES (?, 500, 170)", {user});
        for (int m = 0; m <= 3; ++m)
            Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals, targetprot, "
                           "targetfat, targetcarbs, Bodyfat) VALUES (?, ?, ?, 170, 1750, 2000, 30, 20, 50, ?)",
                 {user, Day(ThreeMonthsAgo.addMonths(m)), 186.5 - 1.5 * m, 22.4 - 0.3 * m});
        // A run today with its heart rate (first, so that the heart-rate
        // window opens on it), then a run and a bench-press workout every
        // week of three months, the loads reaching the thousands.
        Exec(ProgramDb(), "INSERT INTO strength_exercises (exercise, \"Group\", category, Equipment) "
                          "VALUES ('Bench Press', 'Chest', 'Strength Training', 'Barbell')");
        for (int week = 0; week <= 13; ++week) {
            const QString day = Day(Today.addDays(-7 * week));
            const qint64 run = Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, cals_burned) "
                                              "VALUES (?, ?, 'Exercise', 'Run', ?)",
                                    {user, day, 420 - 5 * week})
                                   .lastInsertId()
                                   .toLongLong();
            Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"key\", \"Date\", Name, distance, distanceunit, duration, "
                           "intensity, calories, avghr, maxhr) VALUES (?, ?, ?, 'Run', ?, 'mi', '00:45:00', 6, ?, 148, 176)",
                 {user, run, day, 5 + 0.1 * week, 420 - 5 * week});
            if (week == 0) {
                QString samples;
                for (int i = 0; i < 540; ++i) samples += QString::number(120 + (i * 7) % 55) + QLatin1Char('\t');
                Exec(UserDb(), "INSERT INTO daily_hrm (user_id, \"Date\", Length_Interval, exercise, \"key\", hrm) "
                               "VALUES (?, ?, '5', 'Run', ?, ?)",
                     {user, day, run, samples});
            }
            const qint64 workout = Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, starttime, "
                                                  "endtime, cals_burned) VALUES (?, ?, 'Strength', 'Upper Body', "
                                                  "'06:00 PM', '07:05 PM', 250)",
                                        {user, day})
                                       .lastInsertId()
                                       .toLongLong();
            for (int set = 1; set <= 5; ++set)
                Exec(UserDb(), "INSERT INTO Daily_Weights (\"key\", User_ID, \"Date\", exercise, \"Group\", Sets, reps, "
                               "weight) VALUES (?, ?, ?, 'Bench Press', 'Chest', ?, 10, ?)",
                     {workout, user, day, set, 98 - 2 * week});
        }
        // The day's medication.
        Exec(UserDb(), "INSERT INTO daily_meds (user_id, \"Date\", \"time\", med, amount, Measure, WORDER) "
                       "VALUES (?, ?, '09:30 AM', 'Ibuprofen', 200, 'mg', 1)",
             {user, today});
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (?, ?, 'Wellness', 'Wellness')",
             {user, today});
        CloseDatabases();
    }

    void walkOn(const QSize& screen, double scale, int dpi = 96);
};

// Walks every window on a screen of `screen`'s size in screen pixels and of
// `dpi` dots per inch, with the desktop font made `scale` times larger, in a
// process of its own, as the windows' fit is walked: a window is never larger
// than its screen, so its charts have the room a person's screen gives them.
void ChartTextsTest::walkOn(const QSize& screen, double scale, int dpi)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreen(screen, path(QStringLiteral("screen.json")), dpi));
        return;
    }
    seed();
    responder().allowUnplanned();
    // The add-food dialog is made as the recipe book opens it.
    const auto recipeMode = [](const QString& name) { RecipeMode = name == QLatin1String("frmAddFood"); };
    Look look;
    ScaledDesktopFont larger(scale);
    const bool loaded = WalkEveryWindow([&look](const QString& name, QWidget* window) { look.fill(window, name); }, {},
                                        recipeMode);
    RecipeMode = false;
    EXPECT_TRUE(loaded) << "the main window did not load";
    EXPECT_GE(look.charts, 20) << "the walk looks at the charts of every window";
    EXPECT_TRUE(look.faults.isEmpty()) << "on a " << screen.width() << " x " << screen.height() << " screen of " << dpi
                                       << " dpi at " << scale << " times the desktop font, " << look.faults.size()
                                       << " chart texts are not whole:\n"
                                       << look.faults.join(u'\n').toStdString();
}

TEST_F(ChartTextsTest, EveryChartDrawsItsTextsWholeOnASmallScreenAtTheDesktopFont)
{
    walkOn(QSize(1366, 768), 1.0);
}

TEST_F(ChartTextsTest, EveryChartDrawsItsTextsWholeOnASmallScreenAtAFontOneAQuarterLarger)
{
    walkOn(QSize(1366, 768), 1.25);
}

TEST_F(ChartTextsTest, EveryChartDrawsItsTextsWholeOnASmallScreenScaledOneAQuarter)
{
    // As X shows a desktop of 120 dpi: 1093 x 614 of the program's pixels.
    walkOn(QSize(1366, 768), 1.0, 120);
}

TEST_F(ChartTextsTest, EveryChartDrawsItsTextsWholeOnAWideScreenAtAFontOneAQuarterLarger)
{
    walkOn(QSize(1600, 900), 1.25);
}

} // namespace
