// The spoken playback: the numbers spoken, the sentences and waits of a
// workout, starting from a later row, Stop Speak, and what ends it.
#include "WorkoutFixture.h"

#include "platform/SpreadGrid.h"
#include "strength/log/WorkoutPlayback.h"
#include "strength/log/frmMainWorkouts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace qv;
using qv::test::WorkoutTest;

namespace {

// Checks the workout playback at two levels: the functions that turn numbers and cell texts into
// speech, and the running playback behind the window's buttons. No test waits for real time.
// seconds() calls the second timer's handler directly, and settle() then runs the event loop so
// that the voice can report back. Message boxes take their answers from a queue, so an answer has
// to be queued before the step that opens its box.
TEST(SpokenNumbers, OneToNineAreWordsOthersDigits)
{
    // The list starts at one, hence the index n - 1. Two is expected as "too", and the sentences
    // further down carry the same spelling.
    const QStringList words = {"one", "too", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (qint16 n = 1; n <= 9; ++n) EXPECT_EQ(frmMainWorkouts::translatenumber(n), words[n - 1]);
    // Zero, ten, a negative number and both ends of the 16-bit range lie outside one to nine and
    // come back as plain digits, sign included.
    for (qint16 n : {0, 10, -3, 32767, -32768}) EXPECT_EQ(translatenumber(n), QString::number(n));
}

TEST(SpokenNumbers, ALineIsReadWithItsFallbacks)
{
    // The cases cover the fallbacks. Empty sets and the reps "abc" both count as one. A weight of
    // "0" or "" is left out of the sentence, and 22.25 is spoken as 22.2. The row's own rest wins
    // over the user's (45.5 against 60), an empty one takes the user's, and "1" is used when both
    // are empty.
    const struct {
        QStringList cells;   // set, reps, weight, rest, rep time, tempo, comments, user's rest
        QString unit, sentence, rest;
        double setWait;
    } cases[] = {
        {{"2", "12", "135", "90", "", "", "", ""}, "pounds",
         "its time for set too,  of  Bench Press.  your goal is  12  reps,   at a weight of 135pounds", "90", 32},
        {{"", "abc", "0", "", "", " 3-1-2 ", " slow ", "60"}, "kilograms",
         "its time for set one,  of  Bench Press.  your goal is  one  reps, , with a tempo of, 3,1,2, slow", "60", 10},
        {{"12", "3", "22.25", "", "3", "", "", ""}, "pounds",
         "its time for set 12,  of  Bench Press.  your goal is  three  reps,   at a weight of 22.2pounds", "1", 18},
        {{"1", "8", "", "45.5", "2.5", "", "", "60"}, "pounds",
         "its time for set one,  of  Bench Press.  your goal is  eight  reps, ", "45.5", 28.5},
    };
    for (const auto& c : cases) {
        const PlaybackLine l = ReadPlaybackLine(c.cells[0], c.cells[1], c.cells[2], c.cells[3], c.cells[4], c.cells[5],
                                                c.cells[6], c.cells[7]);
        EXPECT_EQ(SetSentence(l, "Bench Press", c.unit), c.sentence);
        EXPECT_EQ(l.rest, c.rest);
        // A set lasts one repetition more than its reps, plus 6 seconds. An empty rep time counts
        // as 2, so 12 reps give 13 * 2 + 6 = 32; 8 reps at 2.5 give 9 * 2.5 + 6 = 28.5.
        EXPECT_DOUBLE_EQ((l.reps + 1) * l.repTime + 6, c.setWait) << c.sentence.toStdString();
    }
}

class PlaybackTest : public WorkoutTest {
protected:
    void SetUp() override
    {
        WorkoutTest::SetUp();
        // Gives the user a rest of 60 seconds, which rows with an empty rest cell fall back to.
        Exec(UserDb(), "UPDATE User_Info SET rest = 60 WHERE User_ID = ?", {user});
        w = DefaultInstance<frmMainWorkouts>();
        w->Show();
        processEvents();
        p = w->playback;
    }
    void addRow(const QString& exercise, const QString& set, const QString& reps, const QString& weight,
                const QString& rest)
    {
        SpreadGrid* g = w->SSStrength;
        // The grid grows by one first, so maxRows() is then the number of the new last row. Rows
        // count from 1, and row 0 holds the headers.
        g->setMaxRows(g->maxRows() + 1);
        const int row = g->maxRows();
        w->formatLine(row, false);
        g->setCellText(colDone, row, "0");
        g->setCellText(colExercise, row, exercise);
        g->setCellText(colSets, row, set);
        g->setCellText(colReps, row, reps);
        g->setCellText(colWeight, row, weight);
        g->setCellText(colRest, row, rest);
    }
    // Lets the voice report what it has said.
    static void settle()
    {
        // One pass may not be enough, since a report that a sentence is finished can lead to the
        // next one.
        for (int i = 0; i < 10; ++i) processEvents();
    }
    // Steps the second timer `seconds` times.
    void seconds(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The timer has to be running before each step, so a playback that ends too early is
            // noticed. The assertion leaves only this helper; the calling test goes on.
            ASSERT_TRUE(p->secondtimer->isActive()) << "after " << i << " seconds";
            p->secondtimer_Timer();
        }
        settle();
    }
    void startPlayback(int pauseAnswer)
    {
        // The answers are used in the order of the boxes: first whether to pause between
        // exercises, then the OK that starts the workout.
        responder().answerNext(pauseAnswer);
        responder().answerNext(vbOK);
        w->cmdVoice->click();
        settle();
    }
    QString done(int row) const { return w->SSStrength->cellText(colDone, row); }

    frmMainWorkouts* w = nullptr;
    WorkoutPlayback* p = nullptr;
};

TEST_F(PlaybackTest, AWorkoutIsReadSetBySetWithItsWaits)
{
    w->txtWorkout->setText("Push");
    addRow("Bench Press", "2", "12", "135", "90");
    addRow("Curl", "", "", "0", "");   // the user's rest of 60
    startPlayback(vbYes);
    EXPECT_FALSE(w->cmdVoice->isEnabled());
    EXPECT_TRUE(w->cmdStop->isVisible());
    EXPECT_EQ(w->txtStartTime->text(), "09:30");
    EXPECT_EQ(w->cboAM->currentText(), "AM");
    EXPECT_EQ(responder().messageTexts(), QStringList({"Pause between exercises?", "Press OK to start workout."}));

    // The set of 12 reps lasts 32 seconds. After 31 only the two opening prompts and the set's
    // sentence have been said; the next second announces the recovery.
    seconds(31);
    EXPECT_EQ(speech().said().size(), 3);   // the recovery is not announced yet
    seconds(1);
    EXPECT_TRUE(p->Timer5->isActive());
    EXPECT_EQ(p->Timer5->interval(), 1100);
    p->Timer5_Timer();
    EXPECT_EQ(sounds().playedNames(), QStringList({"tick.mp3"}));
    // The rest of 90 seconds takes 93 steps before the row is ticked: 92 leave it at "0" and the
    // next one sets it to "1". The answer to the pause box is queued just before that last step.
    seconds(92);
    EXPECT_EQ(done(1), "0");
    responder().answerNext(vbOK);
    seconds(1);
    EXPECT_FALSE(p->Timer5->isActive());
    EXPECT_EQ(done(1), "1");
    EXPECT_EQ(responder().lastMessage(), "Press OK to continue");
    // Curl falls back to one rep, so its set takes 2 * 2 + 6 = 10 seconds. Its rest of 60 then
    // takes 63 steps, by the same 3 extra as the first row.
    seconds(10);
    seconds(63);
    EXPECT_EQ(done(2), "1");
    EXPECT_FALSE(p->secondtimer->isActive());
    EXPECT_EQ(speech().said(),
              QStringList({"Do you want me to pause between exercises?", "Press ok when you are ready to start workout, Push",
                           "its time for set too,  of  Bench Press.  your goal is  12  reps,   at a weight of 135pounds",
                           "you have 90 seconds of recovery time", "Press OK to continue with your workout.",
                           "its time for set one,  of  Curl.  your goal is  one  reps, ",
                           "you have 60 seconds of recovery time", "congraduations, you have finished your workout"}));
    // No pause box after the last row.
    EXPECT_EQ(responder().messages().size(), 3);
    EXPECT_EQ(sounds().playedNames().last(), "tada.wav");
    // The end time equals the start time because steps made by hand do not move the clock.
    EXPECT_EQ(w->txtEndTime->text(), "09:30");
    EXPECT_EQ(w->cboAM2->currentText(), "AM");
    EXPECT_TRUE(w->cmdVoice->isEnabled());
    EXPECT_FALSE(w->cmdStop->isVisible());
}

TEST_F(PlaybackTest, StartsFromTheActiveRowAndStopsInAWait)
{
    for (const char* name : {"A", "B", "C", "D", "E"}) addRow(name, "1", "5", "", "30");
    w->txtComments->setText("  easy day  ");
    w->SSStrength->setActiveCell(colExercise, 3);
    startPlayback(vbNo);
    // The first two sentences are the opening prompts. The comment is spoken trimmed, and row 3 is
    // named because the playback does not start at the top.
    EXPECT_EQ(speech().said().mid(2),
              QStringList({"easy day", "Starting workout from row, three",
                           "its time for set one,  of  C.  your goal is  five  reps, "}));
    // Five reps make a set of 6 * 2 + 6 = 18 seconds, so the stop falls in the middle of the set.
    // No row may be ticked, neither the skipped ones nor the current one.
    seconds(5);
    w->cmdStop->click();
    settle();
    EXPECT_EQ(speech().said().last(), "workout playback stopped.");
    EXPECT_FALSE(p->secondtimer->isActive());
    EXPECT_FALSE(w->cmdStop->isVisible());
    EXPECT_TRUE(w->cmdVoice->isEnabled());
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(done(row), "0") << row;
    EXPECT_EQ(w->txtEndTime->text(), "00:00");
    EXPECT_FALSE(p->isRunning());
}

TEST_F(PlaybackTest, AnEmptyGridOrACancelChangesNothing)
{
    // No answer is queued here: an empty grid is only reported by voice, before either box is
    // opened.
    w->cmdVoice->click();
    settle();
    EXPECT_EQ(speech().said(), QStringList({"There are no exercises in this workout."}));
    EXPECT_TRUE(w->cmdVoice->isEnabled());

    addRow("A", "1", "5", "", "30");
    responder().answerNext(vbNo);
    // The cancel comes at the second box, so the start time must not have been filled in by then.
    responder().answerNext(vbCancel);
    w->cmdVoice->click();
    settle();
    EXPECT_TRUE(w->cmdVoice->isEnabled());
    EXPECT_FALSE(w->cmdStop->isVisible());
    EXPECT_EQ(w->txtStartTime->text(), "00:00");
    EXPECT_FALSE(p->isRunning());
}

TEST_F(PlaybackTest, NewWorkoutOrClosingTheWindowEndsIt)
{
    addRow("A", "1", "5", "", "30");
    startPlayback(vbNo);
    ASSERT_TRUE(p->secondtimer->isActive());
    w->cmdClear->click();
    settle();
    EXPECT_FALSE(p->secondtimer->isActive());
    EXPECT_FALSE(p->isRunning());
    EXPECT_TRUE(w->cmdVoice->isEnabled());
    const qsizetype said = speech().said().size();

    addRow("A", "1", "5", "", "30");
    startPlayback(vbNo);
    ASSERT_TRUE(p->secondtimer->isActive());
    // The user switch unloads every window, as closing does.
    Form::unloadAll();
    // The window may be gone after this, so w and p must not be used again; the test asks for the
    // existing instance instead.
    processEvents();
    EXPECT_EQ(ExistingInstance<frmMainWorkouts>(), nullptr);
    // The three sentences belong to the second start: two prompts and the set. Closing adds none,
    // not even the one that Stop Speak says.
    EXPECT_EQ(speech().said().size(), said + 3);   // nothing said after the close
}

// A workout opened from the calendar while the playback runs ends it: no set
// of the new workout is ticked and no end time is written into it.
TEST_F(PlaybackTest, OpeningAnotherWorkoutEndsIt)
{
    const int other = addLogged("2026-01-14", {{"Name", "Legs"}, {"starttime", "06:00 PM"}, {"endtime", "07:00 PM"}});
    addLoggedLine(other, 1, "Squat", {{"Sets", 1}, {"reps", 5}, {"rest", 30}, {"Exdone", 0}});
    addRow("A", "1", "5", "", "30");
    startPlayback(vbNo);
    ASSERT_TRUE(p->isRunning());
    const qsizetype said = speech().said().size();

    w->ShowWorkout(QString::number(other));
    settle();
    EXPECT_FALSE(p->isRunning());
    EXPECT_FALSE(p->secondtimer->isActive());
    EXPECT_FALSE(p->Timer5->isActive());
    EXPECT_TRUE(w->cmdVoice->isEnabled());
    // The old row would need 18 seconds for its set and 33 for its rest, so 120 steps would have
    // ticked a row and written an end time if the playback were still alive. The handler is called
    // although the timer is stopped, as a late tick would do.
    for (int i = 0; i < 120; ++i) p->secondtimer_Timer();
    settle();
    EXPECT_EQ(done(1), "0");
    EXPECT_EQ(w->txtEndTime->text(), "07:00");
    EXPECT_EQ(speech().said().size(), said);
}

} // namespace

