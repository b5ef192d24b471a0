/*
 * Leads the user through a workout by voice, one grid row after another. The flow is a chain of
 * steps: say() and wait() store what comes next and return, and the voice's spoken signal or the
 * second timer runs it. A row goes from nextRow through the set sentence, the exercise time, the
 * recovery sentence and the rest to afterRow, which marks it done and returns to nextRow. running_
 * guards against a second start, and PlaybackStopped set to -1 asks the chain to end at its next
 * check.
 */
#include "strength/log/WorkoutPlayback.h"

#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/Sounds.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/Voice.h"
#include "strength/log/WorkoutRows.h"
#include "strength/log/frmMainWorkouts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace qv {

namespace {

const QString ActionTitle = QStringLiteral("Action");

// Clamped before the cast, because a value outside 16 bits would not survive it: 40000 becomes
// 32767.
qint16 Whole16(double n) { return qint16(std::clamp(RoundHalfEven(n), -32768.0, 32767.0)); }

// The word of a set or repetition count: the text from 10 up, else the word.
QString CountWord(const QString& text, double number)
{
    // The test uses the unrounded number, so 9.7 goes to translatenumber, is rounded to 10 and
    // comes back as digits.
    return number >= 10 ? text.trimmed() : translatenumber(Whole16(number));
}

QString OneDecimal(double n) { return PlainNumber(RoundHalfEven(n, 1)); }

// The time of day as the time boxes take it ("09:30") and its AM/PM.
std::pair<QString, QString> NowForBox()
{
    // The C locale keeps the markers AM and PM in any user language. Both parts have a fixed
    // width, as in "09:30 AM", so the cuts at 5 and 6 hold.
    const QString text = QLocale::c().toString(Clock::time(), QStringLiteral("hh:mm AP"));
    return {text.left(5), text.mid(6)};
}

} // namespace

QString translatenumber(qint16 tvalue)
{
    // These words are meant for the voice: "too" sounds like the number. Zero, negatives and
    // numbers from 10 up come back as digits.
    static const char* const words[] = {"one", "too", "three", "four", "five", "six", "seven", "eight", "nine"};
    if (tvalue >= 1 && tvalue <= 9) return QString::fromLatin1(words[tvalue - 1]);
    return QString::number(tvalue);
}

PlaybackLine ReadPlaybackLine(const QString& set, const QString& reps, const QString& weight, const QString& rest,
                              const QString& repTime, const QString& tempo, const QString& comments,
                              const QString& userRest)
{
    // Zero counts as not given, as does text that yields no number. A blank row with a user rest
    // of 90 becomes set one, one repetition, no weight, 90 seconds of rest and 2 seconds a
    // repetition.
    PlaybackLine l;
    double setNumber = LenientNumberOrZero(set);
    const bool setText = setNumber != 0;
    if (!setText) setNumber = 1;
    l.setWord = setText ? CountWord(set, setNumber) : translatenumber(1);
    l.reps = LenientNumberOrZero(reps);
    const bool repsText = l.reps != 0;
    if (!repsText) l.reps = 1;
    l.repsWord = repsText ? CountWord(reps, l.reps) : translatenumber(1);
    const double w = LenientNumberOrZero(weight);
    // An empty weight makes SetSentence leave out the weight phrase.
    l.weight = w > 0 ? OneDecimal(w) : QString();
    double r = RoundHalfEven(LenientNumberOrZero(rest), 1);
    // Compared after rounding to one decimal, so 0.04 also falls back to the user's rest, or to 1
    // second without one.
    if (r == 0) {
        const double own = RoundHalfEven(LenientNumberOrZero(userRest), 1);
        r = own > 0 ? own : 1;
    }
    l.restSeconds = r;
    l.rest = PlainNumber(r);
    l.repTime = LenientNumberOrZero(repTime);
    if (l.repTime == 0) l.repTime = 2;
    l.tempo = tempo.trimmed();
    l.comments = comments.trimmed();
    return l;
}

QString SetSentence(const PlaybackLine& l, const QString& exercise, const QString& unitWord)
{
    QString s = QStringLiteral("its time for set ") + l.setWord + QStringLiteral(",  of  ") + exercise
                + QStringLiteral(".  your goal is  ") + l.repsWord + QStringLiteral("  reps, ");
    if (!l.weight.isEmpty()) s += QStringLiteral("  at a weight of ") + l.weight + unitWord;
    // A tempo of "3-1-2" is passed to the voice as "3,1,2".
    if (!l.tempo.isEmpty()) s += QStringLiteral(", with a tempo of, ") + QString(l.tempo).replace(QLatin1Char('-'), QLatin1Char(','));
    if (!l.comments.isEmpty()) s += QStringLiteral(", ") + l.comments;
    return s;
}

WorkoutPlayback::WorkoutPlayback(frmMainWorkouts* window) : QObject(window), window_(window)
{
    secondtimer = new QTimer(this);
    secondtimer->setInterval(1000);
    Timer5 = new QTimer(this);
    Timer5->setInterval(1100);
    voice = new Voice(this);
    connect(secondtimer, &QTimer::timeout, this, &WorkoutPlayback::secondtimer_Timer);
    connect(Timer5, &QTimer::timeout, this, &WorkoutPlayback::Timer5_Timer);
    connect(voice, &Voice::spoken, this, [this] {
        // The step is taken out before it runs, because it may call say() and store a new one,
        // which clearing afterwards would wipe.
        Step next = std::move(afterSpeech_);
        afterSpeech_ = nullptr;
        if (next) next();
    });
}

WorkoutPlayback::~WorkoutPlayback()
{
    // The window's controls may be gone already: only the playback's own parts.
    afterSpeech_ = nullptr;
    afterWait_ = nullptr;
    voice->stop();
}

void WorkoutPlayback::say(const QString& text, Step next)
{
    // Stored before speaking starts, so it is in place whenever the voice reports back. There is
    // one slot: a new sentence replaces a step still pending.
    afterSpeech_ = std::move(next);
    voice->say(text);
}

void WorkoutPlayback::wait(double seconds, Step next)
{
    // Counted in whole ticks of one second, so a fraction rounds up: 30.5 seconds end on tick 31.
    afterWait_ = std::move(next);
    waitSeconds_ = seconds;
    PlaybackSeconds = 0;
    secondtimer->start();
}

void WorkoutPlayback::secondtimer_Timer()
{
    if (!afterWait_) {
        secondtimer->stop();
        return;
    }
    ++PlaybackSeconds;
    if (PlaybackSeconds < waitSeconds_) return;
    // The timer is stopped and the slot emptied first, since the step may begin another wait.
    secondtimer->stop();
    Step next = std::move(afterWait_);
    afterWait_ = nullptr;
    next();
}

void WorkoutPlayback::Timer5_Timer() { PlaySoundFile(QStringLiteral("tick.mp3")); }

void WorkoutPlayback::timersOff()
{
    secondtimer->stop();
    Timer5->stop();
}

void WorkoutPlayback::idle()
{
    // The common end of a playback; until running_ is cleared here or in abort(), start() returns
    // at once.
    running_ = false;
    afterSpeech_ = nullptr;
    afterWait_ = nullptr;
    timersOff();
    if (frmMainWorkouts* w = window_) w->cmdVoice->setEnabled(true);
}

void WorkoutPlayback::start()
{
    frmMainWorkouts* w = window_;
    if (!w || running_) return;
    userRest_.clear();
    try {
        if (const std::optional<qlonglong> user = CurrentUser()) userRest_ = UserRestText(*user);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The rest setting could not be read"), QStringLiteral("Message"));
        return;
    }
    running_ = true;
    // Clears a stop request left from an earlier playback, which would otherwise end this one at
    // its first row.
    PlaybackStopped = 0;
    w->cmdVoice->setEnabled(false);
    if (w->SSStrength->maxRows() == 0) {
        say(QStringLiteral("There are no exercises in this workout."), [this] { idle(); });
        return;
    }
    say(QStringLiteral("Do you want me to pause between exercises?"), [this] {
        pauseAfterRow_ = MsgBox(QStringLiteral("Pause between exercises?"), vbYesNo | vbQuestion, ActionTitle) == vbYes;
        // Checked again after the message, as the playback may have been aborted while it was
        // open.
        frmMainWorkouts* w = window_;
        if (!w || !running_) return;
        unitWord_ = WeightUnit == QLatin1String("lbs") ? QStringLiteral("pounds") : QStringLiteral("kilograms");
        say(QStringLiteral("Press ok when you are ready to start workout, ") + w->txtWorkout->text(), [this] {
            if (MsgBox(QStringLiteral("Press OK to start workout."), vbOKCancel, ActionTitle) != vbOK) {
                idle();
                return;
            }
            frmMainWorkouts* w = window_;
            if (!w || !running_) return;
            const auto [time, ampm] = NowForBox();
            w->txtStartTime->setText(time);
            SelectListItem(w->cboAM, ampm);
            const auto begin = [this] {
                frmMainWorkouts* w = window_;
                if (!w || !running_) return;
                w->cmdStop->setVisible(true);
                const int active = w->SSStrength->activeRow();
                const int first = active >= 2 ? active : 1;
                // One less than the first row, because nextRow counts up before it reads: with row
                // 4 active this is 3.
                PlaybackRow = qint16(first - 1);
                if (first >= 2) say(QStringLiteral("Starting workout from row, ") + translatenumber(qint16(first)), [this] { nextRow(); });
                else nextRow();
            };
            const QString comments = w->txtComments->text().trimmed();
            if (!comments.isEmpty()) say(comments, begin);
            else begin();
        });
    });
}

void WorkoutPlayback::nextRow()
{
    frmMainWorkouts* w = window_;
    if (!w || !running_) return;
    SpreadGrid* g = w->SSStrength;
    // Tested before counting up, so the last row is played and the next call finishes the workout.
    if (PlaybackRow >= g->maxRows()) {
        finish();
        return;
    }
    ++PlaybackRow;
    if (PlaybackStopped == -1) {
        endStopped();
        return;
    }
    const int row = PlaybackRow;
    const QString exercise = g->cellText(colExercise, row);
    // A row without an exercise is not announced, but it still passes through afterRow and so is
    // marked done.
    if (exercise.isEmpty()) {
        afterRow();
        return;
    }
    g->setActiveCell(colExercise, row);
    // Reading a value moves the grid's current position, so the old one is put back.
    const auto value = [g, row](int col) {
        const int c = g->col(), r = g->row();
        g->setPosition(col, row);
        const QString v = g->value();
        g->setPosition(c, r);
        return v;
    };
    const PlaybackLine line = ReadPlaybackLine(value(colSets), value(colReps), value(colWeight), value(colRest),
                                               value(colRepTime), value(colTempo), value(colComments), userRest_);
    say(SetSentence(line, exercise, unitWord_), [this, line] {
        // stop() does not cut a sentence short, so the steps that follow one look for the request
        // themselves.
        if (PlaybackStopped == -1) {
            endStopped();
            return;
        }
        // One repetition and 6 seconds are added to the exercise time: 10 repetitions of 2 seconds
        // give (10 + 1) * 2 + 6 = 28 seconds.
        wait((line.reps + 1) * line.repTime + 6, [this, line] {
            if (PlaybackStopped == -1) {
                endStopped();
                return;
            }
            say(QStringLiteral("you have ") + line.rest + QStringLiteral(" seconds of recovery time"), [this, line] {
                if (PlaybackStopped == -1) {
                    endStopped();
                    return;
                }
                // Ticks through the whole recovery, which lasts 3 seconds longer than announced:
                // 63 for a rest of 60. timersOff then silences it.
                Timer5->start();
                wait(line.restSeconds + 3, [this] {
                    timersOff();
                    afterRow();
                });
            });
        });
    });
}

void WorkoutPlayback::afterRow()
{
    frmMainWorkouts* w = window_;
    if (!w || !running_) return;
    if (PlaybackStopped == -1) {
        endStopped();
        return;
    }
    w->SSStrength->setCellText(colDone, PlaybackRow, QStringLiteral("1"));
    // No pause after the last row: the workout is over.
    if (pauseAfterRow_ && PlaybackRow < w->SSStrength->maxRows()) {
        say(QStringLiteral("Press OK to continue with your workout."), [this] {
            // While this message is open the playback may be stopped or aborted; nextRow checks
            // for both.
            MsgBox(QStringLiteral("Press OK to continue"), vbOKOnly);
            nextRow();
        });
        return;
    }
    nextRow();
}

void WorkoutPlayback::finish()
{
    timersOff();
    PlaySoundFile(QStringLiteral("tada.wav"));
    // The end time is taken once the sentence is over, and idle() comes last, so no new playback
    // can start before that.
    say(QStringLiteral("congraduations, you have finished your workout"), [this] {
        frmMainWorkouts* w = window_;
        if (!w) return;
        w->cmdStop->setVisible(false);
        const auto [time, ampm] = NowForBox();
        w->txtEndTime->setText(time);
        SelectListItem(w->cboAM2, ampm);
        idle();
    });
}

void WorkoutPlayback::endStopped()
{
    timersOff();
    afterWait_ = nullptr;
    // running_ stays true until this sentence has been spoken, and idle() then clears it.
    say(QStringLiteral("workout playback stopped."), [this] { idle(); });
}

void WorkoutPlayback::stop()
{
    // Set first, as the steps still to come read it. The voice button is enabled here already, but
    // start() does nothing until idle() has run.
    PlaybackStopped = -1;
    timersOff();
    if (frmMainWorkouts* w = window_) {
        w->cmdStop->setVisible(false);
        w->cmdVoice->setEnabled(true);
    }
    // A wait in progress ends at once; a sentence being said ends first.
    if (running_ && afterWait_) {
        afterWait_ = nullptr;
        endStopped();
    }
}

void WorkoutPlayback::abort()
{
    // Unlike stop(), this ends without a closing sentence. The pending steps are dropped before
    // the voice is stopped, so a spoken signal from that cannot continue the chain.
    PlaybackStopped = -1;
    running_ = false;
    afterSpeech_ = nullptr;
    afterWait_ = nullptr;
    timersOff();
    voice->stop();
    if (frmMainWorkouts* w = window_) {
        w->cmdStop->setVisible(false);
        w->cmdVoice->setEnabled(true);
    }
}

} // namespace qv
