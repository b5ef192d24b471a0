#include "EveryWindow.h"

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/HeartRateHooks.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>
#include <type_traits>

namespace qv::test {

namespace {

// A window is made as the program makes it: its default instance, or with the
// window that opens it.
template <class T>
Form* MakeWindow()
{
    if constexpr (std::is_default_constructible_v<T>)
        return DefaultInstance<T>();
    else if constexpr (std::is_constructible_v<T, frmMainCardio*>)
        return new T(DefaultInstance<frmMainCardio>());
    else if constexpr (std::is_constructible_v<T, frmMainWorkouts*>)
        return new T(DefaultInstance<frmMainWorkouts>());
    else if constexpr (std::is_constructible_v<T, const HeartRateEntry&>)
        return new T(HeartRateEntry{CurrentUserId.toLongLong(),
                                    Scalar(UserDb(), "SELECT key FROM calendar WHERE User_ID = ? AND activity = 'Exercise'",
                                           {CurrentUserId})
                                        .toLongLong()});
    else if constexpr (std::is_constructible_v<T, RecipeShareRequest>)
        return new T(RecipeShareRequest{std::nullopt, QStringLiteral("Chili con carne"), QString()});
    else
        return nullptr;
}

const WindowEntry Windows[] = {
#include "FormList.inc"
};

} // namespace

std::span<const WindowEntry> EveryWindow() { return Windows; }

void SeedTypicalDay()
{
    ASSERT_NO_THROW(OpenDatabases());
    const qint64 user = QvTest::AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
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

bool WalkEveryWindow(const std::function<void(const QString& name, QWidget* window)>& visit,
                     const std::function<void(frmMain& main)>& atEnd,
                     const std::function<void(const QString& name)>& beforeMaking)
{
    frmMain main;
    if (!main.LoadMain()) return false;
    main.show();
    QApplication::processEvents();
    visit(QStringLiteral("frmMain"), &main);
    for (const WindowEntry& entry : EveryWindow()) {
        const QString name = QLatin1String(entry.name);
        if (beforeMaking) beforeMaking(name);
        Form* f = entry.make();
        if (!f) {
            visit(name, nullptr);
            continue;
        }
        const QPointer<Form> window(f);
        f->Show();
        QApplication::processEvents();
        if (!window) continue;   // it closed itself as it loaded
        visit(name, f);
        if (window) f->unloadForm(Form::vbFormCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (atEnd) atEnd(main);
    Form::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool RunTestOnScreen(const QSize& screen, const QString& configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << configPath.toStdString();
        return false;
    }
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"walk\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    return RunTestInChild({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configPath}},
                          1100000);
}

} // namespace qv::test
