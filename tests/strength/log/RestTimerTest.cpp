// The rest timer: the count of a line, the default time, the two modes, pause,
// the sounds, closing, and the options kept in qv.ini.
#include "WorkoutFixture.h"

#include "core/Settings.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "strength/log/frmMainWorkouts.h"
#include "strength/log/frmTimer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace qv;
using qv::test::WorkoutTest;

namespace {

// Opens the rest timer from the workout window and drives it with ticks made by hand. lines()
// fills the grid, then run() registers a handler and clicks the rest button, and the handler plays
// the user while the timer window is open. Start takes its count from the grid lines or from the
// default time, depending on the options. Those options live in the settings, so a later opening
// within a test sees what an earlier one left there.
class RestTimerTest : public WorkoutTest {
protected:
    void SetUp() override
    {
        WorkoutTest::SetUp();
        w = DefaultInstance<frmMainWorkouts>();
        w->Show();
        processEvents();
    }
    // Grid lines with these rest texts; `active` is the selected line.
    void lines(const QStringList& rests, int active)
    {
        SpreadGrid* g = w->SSStrength;
        // Sets the exact number of rows, so lines left by an earlier case do not remain. An
        // `active` of 0 leaves the selection alone, which suits an empty grid.
        g->setMaxRows(int(rests.size()));
        for (int row = 1; row <= rests.size(); ++row) {
            w->formatLine(row, false);
            g->setCellText(colExercise, row, "Squat");
            g->setCellText(colRest, row, rests[row - 1]);
        }
        if (active > 0) g->setActiveCell(colExercise, active);
    }
    // Opens the timer with `drive` as its handler.
    void run(const std::function<void(frmTimer*)>& drive)
    {
        // The handler holds only a reference to `drive`, so it must have run before this method
        // returns; the click below opens the window and sees to that.
        responder().onModal("frmTimer", [&](QDialog* d) { drive(static_cast<frmTimer*>(d)); });
        w->cmdRest->click();
    }
    static QString shown(frmTimer* t) { return t->lblCountDown->text(); }
    // Each tick plays sel.wav, so counting that name counts the ticks heard. The cast is needed
    // because sounds() cannot be called on a const object.
    int ticks() const { return int(const_cast<RestTimerTest*>(this)->sounds().playedNames().count("sel.wav")); }

    frmMainWorkouts* w = nullptr;
};

TEST_F(RestTimerTest, ARestCountsDownWithTicksThenRingsAndCloses)
{
    lines({"60"}, 1);
    run([&](frmTimer* t) {
        EXPECT_EQ(shown(t), "60");
        EXPECT_EQ(t->Timer5->interval(), 1000);
        t->cmdStart->click();
        EXPECT_EQ(t->cmdStart->text(), "Pause");
        EXPECT_EQ(shown(t), "60");
        EXPECT_TRUE(t->Timer5->isActive());
        // The count starts one above the rest, at 61. The first tick therefore still shows 60, the
        // second 59, and tick n shows 61 - n.
        t->Timer5_Timer();
        EXPECT_EQ(shown(t), "60");
        t->Timer5_Timer();
        EXPECT_EQ(shown(t), "59");
        // These 58 ticks bring the total to 60 and the display to 1. The 61st shows 0, rings the
        // bell and unloads the window, and it is heard as a tick as well, which gives 61 sounds.
        for (int s = 3; s <= 60; ++s) t->Timer5_Timer();
        EXPECT_EQ(shown(t), "1");
        EXPECT_FALSE(sounds().playedNames().contains("bell.wav"));
        t->Timer5_Timer();
        EXPECT_EQ(shown(t), "0");
        EXPECT_TRUE(t->isUnloaded());
    });
    EXPECT_EQ(ticks(), 61);
    EXPECT_EQ(sounds().playedNames().last(), "bell.wav");
}

TEST_F(RestTimerTest, PauseFreezesTheCountAndTheTicks)
{
    lines({"10"}, 1);
    run([&](frmTimer* t) {
        t->cmdStart->click();
        t->Timer5_Timer();
        t->Timer5_Timer();
        t->cmdStart->click();
        EXPECT_EQ(t->cmdStart->text(), "Continue");
        EXPECT_FALSE(t->Timer5->isActive());
        t->Timer5_Timer();   // a tick already queued
        EXPECT_EQ(shown(t), "9");
        EXPECT_EQ(ticks(), 2);
        t->cmdStart->click();
        EXPECT_EQ(t->cmdStart->text(), "Pause");
        EXPECT_TRUE(t->Timer5->isActive());
        t->Timer5_Timer();
        EXPECT_EQ(shown(t), "8");
        t->close();
        EXPECT_FALSE(t->Timer5->isActive());
    });
    // Two ticks before the pause and one after it; the tick delivered during the pause is silent.
    // Closing early does not ring the bell.
    EXPECT_EQ(ticks(), 3);
    EXPECT_FALSE(sounds().playedNames().contains("bell.wav"));
}

TEST_F(RestTimerTest, WhatEachLineCounts)
{
    // An empty, unreadable or zero default time counts as 30. Halves round to the even number, so
    // 2.5 gives 2 and 3.5 gives 4. "45abc" counts by its leading number. 40000 is capped at 32766,
    // because the count is one higher and 32767 is the largest 16-bit value. In full mode, empty
    // and negative lines are passed over until 20 is found; if nothing can be counted, the window
    // closes at once.
    const struct {
        QStringList rests;
        int active;
        bool useDefault, full;
        QString defaultTime;
        QString counted;   // shown after Start; "" when the window closes at once
        QString last;      // what the display holds when it closes at once
    } cases[] = {
        {{""}, 1, true, false, "45", "45", ""},
        {{""}, 1, true, false, "", "30", ""},
        {{""}, 1, true, false, "abc", "30", ""},
        {{""}, 1, true, false, "0", "30", ""},
        {{"2.5"}, 1, false, false, "30", "2", ""},
        {{"3.5"}, 1, false, false, "30", "4", ""},
        {{"45abc"}, 1, false, false, "30", "45", ""},
        {{"40000"}, 1, false, false, "30", "32766", ""},
        {{""}, 1, false, false, "30", "", "0"},
        {{"-5"}, 1, false, false, "30", "", "-5"},
        {{"-5"}, 1, true, false, "30", "", "-5"},      // a negative rest is not replaced
        {{"", "-5", "20", "40"}, 1, false, true, "30", "20", ""},
        {{"15", "20"}, 1, false, true, "30", "15", ""},   // the selected line only
        {{"", ""}, 1, false, true, "30", "", "0"},
        {{"", "25"}, 2, false, false, "30", "25", ""},
        {{}, 0, false, false, "30", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rests.join("|").toStdString() + " default " + c.defaultTime.toStdString());
        lines(c.rests, c.active);
        // Both options are set for every case before the window opens, so no case depends on the
        // one before it.
        Settings::setUseDefaultTime(c.useDefault);
        Settings::setFullWorkoutMode(c.full);
        run([&](frmTimer* t) {
            t->txtDefaultTime->setText(c.defaultTime);
            t->cmdStart->click();
            if (c.counted.isEmpty()) {
                EXPECT_TRUE(t->isUnloaded());
                // The display can still be read here, since the window object outlives its
                // unloading while the handler runs.
                EXPECT_EQ(shown(t), c.last);
                return;
            }
            EXPECT_EQ(shown(t), c.counted);
            EXPECT_EQ(t->count(), c.counted.toInt() + 1);
            t->close();
        });
        processEvents();
    }
    // No case calls the tick handler, so neither Start nor closing may make the tick sound by
    // itself.
    EXPECT_EQ(ticks(), 0);
}

TEST_F(RestTimerTest, OptionsAreReadAndKept)
{
    // The fallback of 30 needs both conditions: no rest from the user and no stored default time.
    RestSeconds = 0;
    ASSERT_TRUE(ReadSetting(Setting::DefaultTime).isEmpty());
    lines({"60"}, 1);
    run([&](frmTimer* t) {
        // No key: 30 in the box, written at once; the sounds as designed.
        EXPECT_EQ(t->txtDefaultTime->text(), "30");
        EXPECT_EQ(ReadSetting(Setting::DefaultTime), "30");
        EXPECT_TRUE(t->Option1[0]->isChecked());
        EXPECT_TRUE(t->chkPlayTicks->isChecked());
        EXPECT_TRUE(t->chkPlayBells->isChecked());
        EXPECT_FALSE(t->chkUseDefaultTime->isChecked());
        EXPECT_EQ(t->height(), TwipsToPixelsY(frmTimer::CountHeight));
        t->cmdOptions->click();
        EXPECT_EQ(t->height(), TwipsToPixelsY(frmTimer::OptionsHeight));
        t->cmdOptions->click();
        EXPECT_EQ(t->height(), TwipsToPixelsY(frmTimer::CountHeight));
        t->cmdOptions->click();
        // The text is stored as typed, with its zero, but the next opening shows it as the number
        // 45.
        t->txtDefaultTime->setText("045");
        t->chkUseDefaultTime->setChecked(true);
        t->Option1[1]->setChecked(true);
        t->chkPlayBells->setChecked(false);
        t->cmdStart->click();
        t->Timer5_Timer();
        t->close();   // mid-run
        EXPECT_FALSE(t->Timer5->isActive());
    });
    processEvents();
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(ReadSetting(Setting::DefaultTime), "045");
    EXPECT_EQ(ReadSetting(Setting::UseDefaultTime), "1");
    EXPECT_EQ(ReadSetting(Setting::TimerMode), "1");
    EXPECT_EQ(ReadSetting(Setting::PlayTicks), "1");
    EXPECT_EQ(ReadSetting(Setting::PlayBells), "0");
    // With an empty rest and the default time switched on, the display already shows 45 before
    // Start is pressed.
    lines({""}, 1);
    run([&](frmTimer* t) {
        EXPECT_EQ(t->txtDefaultTime->text(), "45");
        EXPECT_EQ(shown(t), "45");
        EXPECT_TRUE(t->chkUseDefaultTime->isChecked());
        EXPECT_TRUE(t->Option1[1]->isChecked());
        EXPECT_FALSE(t->chkPlayBells->isChecked());
        // The options part was open when the window closed, but that is not remembered: the window
        // opens at its small height again.
        EXPECT_EQ(t->height(), TwipsToPixelsY(frmTimer::CountHeight));
    });

    // Any other value than "1" clears a sound; the user's rest fills the box.
    WriteSetting(Setting::PlayTicks, "yes");
    // A user's rest above zero wins over the stored "045", and opening the window writes it back
    // as the new default time.
    RestSeconds = 90;
    run([&](frmTimer* t) {
        EXPECT_FALSE(t->chkPlayTicks->isChecked());
        EXPECT_EQ(t->txtDefaultTime->text(), "90");
    });
    EXPECT_EQ(ReadSetting(Setting::DefaultTime), "90");
}

} // namespace
