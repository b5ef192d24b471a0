/*
 * Counts a rest down in whole seconds and closes its window at the end. Load fills the options and
 * the first display, cmdStart_Click starts, pauses or resumes, countFrom looks for the line to
 * count, and Timer5_Timer takes one second off per tick until endRun unloads the form. State,
 * count_ and lastLine_ carry the run between these handlers, so none of them has to wait. The
 * options go back to Settings on unloading.
 */
#include "strength/log/frmTimer.h"

#include "core/FormKit.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"
#include "strength/log/WorkoutRows.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace qv {

namespace {

constexpr int Width = 3900;
constexpr int MostSeconds = 32766;   // the count is raised by 1 and stays 16-bit

// These texts are more than captions: cmdStart_Click compares the button's text with them to
// decide what a click does, so the button must not be given another wording.
const QString Start = QStringLiteral("Start");
const QString Pause = QStringLiteral("Pause");
const QString Continue = QStringLiteral("Continue");

} // namespace

int TimerSeconds(const QString& text)
{
    // Halves go to the even neighbour: "90.5" gives 90 and "91.5" gives 92. Clamping comes before
    // the cast because converting a double outside the range of int is undefined.
    const double n = RoundHalfEven(LenientNumberOrZero(text));
    return int(std::clamp(n, -32768.0, double(MostSeconds)));
}

frmTimer::frmTimer(SpreadGrid* grid) : grid_(grid)
{
    setObjectName(QStringLiteral("frmTimer"));
    setWindowTitle(QStringLiteral("Timer"));
    SetFixedDialog(this, Width, CountHeight);
    SetBackColor(this, QColor(0xAD, 0xD1, 0xFF));   // &H00FFD1AD&
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    lblCountDown = MakeLabel(QStringLiteral("30"), this, 120, 60, Width - 240, 1400);
    QFont big(QStringLiteral("Arial Black"));
    big.setPointSize(72);
    big.setBold(true);
    lblCountDown->setFont(big);
    lblCountDown->setAlignment(Qt::AlignCenter);
    cmdStart = MakeButton(Start, this, 240, 1560, 1600, 405);
    cmdOptions = MakeButton(QStringLiteral("Options"), this, Width - 1840, 1560, 1600, 405);

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    PlaceTwips(Line1, 0, CountHeight - 120, Width, 30);
    label1 = MakeLabel(QStringLiteral("Default Time"), this, 240, 2370, 1200);
    txtDefaultTime = MakeEdit(this, 1500, 2340, 700);
    CapLength(txtDefaultTime, 3);
    txtDefaultTime->setText(QStringLiteral("30"));
    chkUseDefaultTime = MakeCheck(QStringLiteral("Use Default Time when there is no rest time"), this, 240, 2790, Width - 300);
    Option1[0] = new QRadioButton(QStringLiteral("Single Exercise Mode"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Full Workout Mode"), this);
    for (int i = 0; i < 2; ++i) {
        SetControlKind(Option1[i], ControlKind::OptionButton);
        PlaceTwips(Option1[i], 240, 3150 + i * 330, Width - 300, 255);
    }
    Option1[0]->setChecked(true);
    chkPlayTicks = MakeCheck(QStringLiteral("Play Ticks"), this, 240, 3870, 1600);
    chkPlayBells = MakeCheck(QStringLiteral("Play Bells"), this, 1980, 3870, 1600);
    chkPlayTicks->setChecked(true);
    chkPlayBells->setChecked(true);

    Timer5 = new QTimer(this);
    Timer5->setInterval(1000);

    connect(cmdStart, &QPushButton::clicked, this, &frmTimer::cmdStart_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmTimer::cmdOptions_Click);
    connect(Timer5, &QTimer::timeout, this, &frmTimer::Timer5_Timer);
}

frmTimer::~frmTimer() = default;

// Reads the cell by moving the grid's current position to it, then puts the former column and row
// back, so a lookup does not shift the user's place. Without a grid, or for a line outside
// 1..maxRows, the rest is 0.
int frmTimer::restOf(int line) const
{
    if (!grid_ || line < 1 || line > grid_->maxRows()) return 0;
    const int c = grid_->col(), r = grid_->row();
    grid_->setPosition(colRest, line);
    const QString text = grid_->value();
    grid_->setPosition(c, r);
    return TimerSeconds(text);
}

void frmTimer::show(int value) { lblCountDown->setText(BoxNumber(value)); }

void frmTimer::Load()
{
    // The default time comes from RestSeconds when that is above 0, then from the stored setting,
    // then from 30. The fallback of 30 is also written back, so the next opening finds a usable
    // value.
    if (RestSeconds > 0) {
        txtDefaultTime->setText(BoxNumber(RestSeconds));
    } else {
        const double stored = LenientNumberOrZero(Settings::defaultTime());
        if (stored > 0) {
            txtDefaultTime->setText(BoxNumber(stored));
        } else {
            txtDefaultTime->setText(QStringLiteral("30"));
            Settings::setDefaultTime(QStringLiteral("30"));
        }
    }
    chkUseDefaultTime->setChecked(Settings::useDefaultTime());
    Option1[Settings::fullWorkoutMode() ? 1 : 0]->setChecked(true);
    chkPlayTicks->setChecked(Settings::playTicks());
    chkPlayBells->setChecked(Settings::playBells());

    const int selected = grid_ ? grid_->activeRow() : 0;
    // This is only a first display; the run reads the grid again at Start, so a rest changed in
    // between is counted as it stands then.
    const int rest = restOf(selected);
    if (rest > 0) show(rest);
    else lblCountDown->setText(txtDefaultTime->text());
}

void frmTimer::cmdOptions_Click()
{
    // Whether the options are showing is read from the window's height instead of a flag, so both
    // heights have to pass through the same twips conversion to compare equal.
    const bool shown = height() == TwipsToPixelsY(OptionsHeight);
    SetFixedDialog(this, Width, shown ? CountHeight : OptionsHeight);
}

void frmTimer::cmdStart_Click()
{
    const QString caption = cmdStart->text();
    if (caption == Start) {
        cmdStart->setText(Pause);
        state_ = State::Counting;
        const int lines = grid_ ? grid_->maxRows() : 0;
        int first = grid_ ? grid_->activeRow() : 0;
        if (first < 1) first = 1;
        lastLine_ = Option1[1]->isChecked() ? std::max(lines, first) : first;
        countFrom(first);
    } else if (caption == Pause) {
        cmdStart->setText(Continue);
        state_ = State::Paused;
        Timer5->stop();
    } else if (caption == Continue) {
        cmdStart->setText(Pause);
        state_ = State::Counting;
        // Restarting a QTimer begins a full interval, so the second that was under way at the
        // pause starts over; count_ itself is kept.
        Timer5->start();
    }
}

void frmTimer::countFrom(int line)
{
    for (; line <= lastLine_; ++line) {
        int seconds = restOf(line);
        // The default replaces a rest of exactly 0. A negative rest is left as it is and skipped
        // by the test for seconds above 0.
        if (chkUseDefaultTime->isChecked() && seconds == 0) {
            seconds = TimerSeconds(txtDefaultTime->text());
            if (seconds == 0) seconds = 30;
        }
        show(seconds);
        if (seconds > 0) {
            // The extra one lets the first tick show the starting figure again: with a rest of 30,
            // count_ starts at 31, the first tick shows 30 and the 31st shows 0.
            count_ = seconds + 1;
            Timer5->start();
            return;
        }
    }
    endRun();
}

void frmTimer::Timer5_Timer()
{
    // Keeps a direct call from changing the count while the run is ready or paused.
    if (state_ != State::Counting) return;
    if (chkPlayTicks->isChecked()) PlaySoundFile(QStringLiteral("sel.wav"));
    --count_;
    show(count_);
    if (count_ > 0) return;
    if (chkPlayBells->isChecked()) PlaySoundFile(QStringLiteral("bell.wav"));
    Timer5->stop();
    lblCountDown->setText(QStringLiteral("0"));
    // Reaching 0 ends the whole run in both modes; countFrom is not called again for the lines
    // that follow.
    endRun();
}

void frmTimer::endRun()
{
    Timer5->stop();
    state_ = State::Ready;
    // The run is over: the window closes (and stores its options).
    unloadForm();
}

void frmTimer::QueryUnload(bool& cancel, UnloadMode mode)
{
    Q_UNUSED(cancel) Q_UNUSED(mode)
    Timer5->stop();
}

void frmTimer::Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    Timer5->stop();
    state_ = State::Ready;
    // The text is stored as typed. Load reads it leniently and falls back to 30 when it gives no
    // number above 0.
    Settings::setDefaultTime(txtDefaultTime->text());
    Settings::setUseDefaultTime(chkUseDefaultTime->isChecked());
    Settings::setFullWorkoutMode(Option1[1]->isChecked());
    Settings::setPlayTicks(chkPlayTicks->isChecked());
    Settings::setPlayBells(chkPlayBells->isChecked());
}

} // namespace qv
