// The spoken playback of the workout window ("Speak to Me"): reads the
// workout aloud set by set, waits while each set is done, announces and
// counts the recovery with a tick, ticks each set's Done box, and ends with a
// closing sound and the end time.
//
// The playback is a chain of steps owned by the window: each step says a
// sentence (the next step follows the voice's report that it was said) or
// waits a number of seconds counted by `secondtimer`; nothing waits inside a
// handler. Tests step the timers by calling their tick handlers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTimer;

namespace qv {

class Voice;
class frmMainWorkouts;

// A whole number as the playback says it: 1 to 9 as words ("too" for 2), any
// other as its digits.
QString translatenumber(qint16 tvalue);

// The numbers a grid line is read with.
struct PlaybackLine {
    QString setWord, repsWord;
    double reps = 1;       // 1 for none
    QString weight;        // one decimal, halves to even; "" for 0
    QString rest;          // the rest, else the user's, else 1
    double restSeconds = 1;
    double repTime = 2;    // seconds per repetition, 2 for none
    QString tempo, comments;
};
// Reads the cell texts of a line; `userRest` is the user's rest setting as
// stored.
PlaybackLine ReadPlaybackLine(const QString& set, const QString& reps, const QString& weight, const QString& rest,
                              const QString& repTime, const QString& tempo, const QString& comments,
                              const QString& userRest);
// The sentence that announces a set.
QString SetSentence(const PlaybackLine& line, const QString& exercise, const QString& unitWord);

class WorkoutPlayback : public QObject {
    Q_OBJECT
public:
    explicit WorkoutPlayback(frmMainWorkouts* window);
    ~WorkoutPlayback() override;

    // Speak to Me.
    void start();
    // Stop Speak: the wait in progress ends at once and the playback ends as
    // stopped.
    void stop();
    // Ends the playback without a word (the window empties or closes).
    void abort();
    bool isRunning() const { return running_; }

    void secondtimer_Timer();
    void Timer5_Timer();

    // 0 while the playback runs; -1 once stopped.
    qint16 PlaybackStopped = 0;
    qint16 PlaybackSeconds = 0;
    qint16 PlaybackRow = 0;

    QTimer* secondtimer = nullptr;   // 1000 ms: counts PlaybackSeconds
    QTimer* Timer5 = nullptr;        // 1100 ms: the recovery's tick
    Voice* voice = nullptr;

private:
    using Step = std::function<void()>;
    void say(const QString& text, Step next);
    void wait(double seconds, Step next);
    void timersOff();
    void nextRow();
    void afterRow();
    void finish();
    void endStopped();
    void idle();

    QPointer<frmMainWorkouts> window_;
    Step afterSpeech_;
    Step afterWait_;
    double waitSeconds_ = 0;
    bool running_ = false;
    bool pauseAfterRow_ = false;
    QString unitWord_;
    QString userRest_;
};

} // namespace qv
