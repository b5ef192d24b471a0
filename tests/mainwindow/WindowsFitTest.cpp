// Every window of the program, found by its declaration (FormHeaders.inc and
// FormList.inc are generated from the classes of src/ derived from Form), is
// opened inside the main window for a user with a typical day, at the
// desktop's font and again with a font 1.25 times larger. No label, button,
// check box, option button, tab caption or grid column header may show a text
// wider or taller than the room its control gives it.
#include "core/Database.h"
#include "core/HeartRateHooks.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/TextFit.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"
#include "WindowWalk.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStackedWidget>
#include <gtest/gtest.h>
#include <type_traits>

using namespace qv;
using qv::test::QvTest;
using qv::test::Windows;

namespace {

// Texts that may not fit, each with its reason: a window, a control (as the
// failure names it) and a text, where no control or no text stands for any.
struct Exception {
    const char* window;
    const char* control;
    const char* text;
    const char* reason;
};
const Exception Exceptions[] = {
    {"frmTimer", nullptr, "30",
     "the count-down's digits in 72 pt fill the window as designed; the line's height counts room for "
     "descenders and accents that digits never have"},
    {"frmMainNutrition", "QHeaderView in SSMeals", nullptr,
     "the nutrient columns hold the nutrient table's names in their designed width; a name with a word longer "
     "than the column ends in an ellipsis and shows whole on hover"},
    {"frmMainNutrition", "QHeaderView in SSNutrition", nullptr, "as SSMeals: the nutrient table's names"},
};

bool Excepted(const QString& window, const QString& control, const QString& text)
{
    for (const Exception& e : Exceptions) {
        if (window != QLatin1String(e.window)) continue;
        if (e.control && control != QLatin1String(e.control)) continue;
        if (e.text && text != QString::fromUtf8(e.text)) continue;
        return true;
    }
    return false;
}

// Shown to a person once its window shows: neither it nor a container up to
// the window is hidden, but for the pages of a tab or a stack, which are
// turned to in turn.
bool ShownIn(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (p->isWindow()) return false;
        if (p->width() <= 0 || p->height() <= 0) return false;
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    }
    return true;
}

QString ControlName(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->objectName().isEmpty()) {
                name += QStringLiteral(" in ") + p->objectName();
                break;
            }
        }
    }
    return name;
}

QStringList CutTexts(QWidget* window, const QString& windowName)
{
    QStringList cuts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!ShownIn(w, window)) continue;
        for (const ShownCaption& c : ShownCaptions(w)) {
            if (Fits(c) || Excepted(windowName, ControlName(w), c.text)) continue;
            const QSize need = NeededSize(c);
            cuts << QStringLiteral("%1: %2 %3 \"%4\" needs %5x%6, has %7x%8")
                        .arg(windowName, c.what, ControlName(w), c.text)
                        .arg(need.width())
                        .arg(need.height())
                        .arg(c.room.width())
                        .arg(c.room.height());
        }
    }
    return cuts;
}

class WindowsFitTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    // A user with a typical day: meals and foods, a weigh-in, a workout, a run.
    static void seedTypicalDay()
    {
        ASSERT_NO_THROW(OpenDatabases());
        const qint64 user = AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
                                                              {QStringLiteral("personal_measurements"), QStringLiteral("lbs")}});
        Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES "
                       "(?, 'Breakfast', '07:00 AM', 1), (?, 'Lunch', '12:00 PM', 1), (?, 'Dinner', '06:00 PM', 1)",
             {user, user, user});
        const QString day = QStringLiteral("2026-01-15");
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\", "
                       "\"Protein\", \"Fat\", \"Carbs\") VALUES (?, ?, 1, 'Oatmeal, cooked with water', 1, 'cup', 166, "
                       "5.9, 3.6, 28), (?, ?, 3, 'Chicken, broilers or fryers, breast, meat and skin, roasted', 2, "
                       "'piece', 386, 58, 15, 0)",
             {user, day, user, day});
        Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn) VALUES (?, 500)", {user});
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals) "
                       "VALUES (?, '2026-01-10', 182.4, 170, 1700, 2000)", {user});
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, cals_burned) VALUES "
                       "(?, ?, 'Exercise', 'Run', 300), (?, ?, 'Workout', 'Upper Body', 250)",
             {user, day, user, day});
        Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration) VALUES "
                       "(?, ?, 5, 'mi', '00:45:00')", {user, day});
        CloseDatabases();
    }
};

TEST_F(WindowsFitTest, EveryWindowFitsItsTextsAtTheDesktopFontAndOneAQuarterLarger)
{
    ASSERT_GT(std::size(Windows), 40u) << "the windows are found by their declarations";
    seedTypicalDay();
    responder().allowUnplanned();
    qv::test::ExpectNothingAtBothFonts([] { return qv::test::WalkEveryWindow(CutTexts); }, "texts are cut");
}

} // namespace
