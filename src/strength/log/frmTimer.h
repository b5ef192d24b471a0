// "Timer": the rest timer of the workout window. It counts the rest of the
// grid's selected line (or of the next line with a rest, in full-workout
// mode, or the default time) down second by second, with a tick each second
// and a bell at 0, and closes itself when the count is over. Its options are
// kept in qv.ini between openings.
//
// The run is a state machine driven by Timer5 (1000 ms): Ready, Counting,
// Paused, and closed. Nothing waits inside a handler; tests call
// Timer5_Timer() to step the count.
#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qv {

class SpreadGrid;

class frmTimer : public Form {
    Q_OBJECT
public:
    // The timer reads the lines of `grid` (may be null: no lines).
    explicit frmTimer(SpreadGrid* grid = nullptr);
    ~frmTimer() override;

    enum class State { Ready, Counting, Paused };
    State state() const { return state_; }
    // The count in seconds, as the run holds it (one above the display while
    // a line counts).
    int count() const { return count_; }

    void cmdStart_Click();
    void cmdOptions_Click();
    void Timer5_Timer();

    // The window's heights with the options hidden and shown (twips).
    static constexpr int CountHeight = 2250;
    static constexpr int OptionsHeight = 4675;

    QLabel* lblCountDown = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdOptions = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* label1 = nullptr;   // "Default Time"
    QLineEdit* txtDefaultTime = nullptr;
    QCheckBox* chkUseDefaultTime = nullptr;
    std::array<QRadioButton*, 2> Option1{};   // 0 single exercise, 1 full workout
    QCheckBox* chkPlayTicks = nullptr;
    QCheckBox* chkPlayBells = nullptr;
    QTimer* Timer5 = nullptr;

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    void Unload(bool& cancel) override;

private:
    // The rest of a grid line: its Rest cell's leading number to a whole
    // number (halves to even), held within the 16-bit count.
    int restOf(int line) const;
    // Counts the lines from `line` on until one counts above 0; ends the run
    // when none does.
    void countFrom(int line);
    void endRun();
    void show(int value);

    QPointer<SpreadGrid> grid_;
    State state_ = State::Ready;
    int count_ = 0;
    int lastLine_ = 0;
};

// The rest as the timer counts it: the leading number of `text`, to a whole
// number with halves to the even neighbour, limited to -32768..32766 (the
// count is raised by 1 before counting).
int TimerSeconds(const QString& text);

} // namespace qv
