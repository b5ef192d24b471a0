/*
 * Gathers a week range, a start date and a phase into a ScheduleRun and has it laid onto the
 * calendar while a progress bar follows. Load takes the plan id from the shared DialogText, so the
 * caller must set that before the form is shown, and fills the week lists from the plan's own
 * range. cmdChange_Click checks the choices, locks the controls through showLaying and starts the
 * run. Events are still handled during the run, so laying_ marks that stretch, and the close,
 * click and colour handlers test it.
 */
#include "plans/frmTrainingPlanSchedule.h"

#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/frmLists.h"
#include "core/globals.h"
#include "plans/PlanRows.h"
#include "plans/PlanScheduleRows.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/ProgressBar.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
// One colour for each of the seven Picture1 boxes, in the order of the index chooseColor takes.
// The loops over 7 and the range check there depend on this count.
const QColor BoxColors[] = {QColor(0xFF, 0xE0, 0xE0), QColor(0xFF, 0xF0, 0xF0), QColor(0xFF, 0xFF, 0xE0),
                            QColor(0xE0, 0xFF, 0xE0), QColor(0xE0, 0xFF, 0xFF), QColor(0xE0, 0xE0, 0xFF),
                            QColor(0xFF, 0xE0, 0xFF)};
// Positions in twips. Box i starts at 1560 + i * 420, so the last one, i = 6, starts at 4080 and
// with its width of 330 ends at 4410, inside the form's 5100.
constexpr int BoxLeft = 1560;
constexpr int BoxTop = 2280;
constexpr int BoxStep = 420;

} // namespace

frmTrainingPlanSchedule::frmTrainingPlanSchedule()
{
    setObjectName(QStringLiteral("frmTrainingPlanSchedule"));
    setWindowTitle(QStringLiteral("Schedule Training Plan"));
    SetFixedDialog(this, 5100, 3420);
    SetBackColor(this, QColor(0xE0, 0xE0, 0xE0));

    Label1 = Named(MakeLabel(QStringLiteral("Schedule"), this, 120, 120, 4860, 285, true), "Label1");
    MakeLabel(QStringLiteral("From Week"), this, 120, 600, 1380);
    cboStartWeek = Named(MakeList(this, 1560, 540, 900), "cboStartWeek");
    MakeLabel(QStringLiteral("to Week"), this, 2640, 600, 900);
    cboEndWeek = Named(MakeList(this, 3600, 540, 900), "cboEndWeek");
    MakeLabel(QStringLiteral("Starting On"), this, 120, 1020, 1380);
    txtStartDate = new QDateEdit(this);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    txtStartDate->setCalendarPopup(true);
    SetControlKind(txtStartDate, ControlKind::Other);
    PlaceTwips(txtStartDate, 1560, 960, 2940, 315);
    MakeLabel(QStringLiteral("Phase Name"), this, 120, 1440, 1380);
    cboPhase = Named(MakeList(this, 1560, 1380, 2940), "cboPhase");
    cboPhase->setEditable(true);
    // A phase may be typed instead of picked; NoInsert keeps the typed text from being added to
    // the list when Return is pressed.
    cboPhase->setInsertPolicy(QComboBox::NoInsert);
    cmdTraining = Named(MakeButton(QStringLiteral("..."), this, 4560, 1380, 420, 315), "cmdTraining");
    cmdTraining->setToolTip(QStringLiteral("Edit the training phases"));

    MakeLabel(QStringLiteral("Color"), this, 120, 2300, 1380);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(1);
    for (int i = 0; i < 7; ++i) {
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, BoxColors[i]);
        box->setPalette(p);
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        PlaceTwips(box, BoxLeft + i * BoxStep, BoxTop, 330, 330);
        // A QFrame has no clicked signal, so the form watches the boxes' events and eventFilter
        // picks out the mouse presses.
        box->installEventFilter(this);
        Picture1[std::size_t(i)] = box;
    }
    lblColor = Named(MakeLabel(QStringLiteral("0"), this, 0, 0, 300), "lblColor");
    lblColor->hide();
    // Has to come after Shape1 and lblColor are made, as it moves the one and writes to the other.
    chooseColor(0);

    cmdChange = Named(MakeButton(QStringLiteral("Schedule"), this, 1560, 2880, 1800), "cmdChange");
    cmdChange->setEnabled(false);

    scheduleStatus = Named(MakeLabel(QStringLiteral("Scheduling..."), this, 120, 1860, 1380), "scheduleStatus");
    scheduleProgress = new ProgressBar(this);
    scheduleProgress->setObjectName(QStringLiteral("scheduleProgress"));
    PlaceTwips(scheduleProgress, 1560, 1845, 2940, 285);
    scheduleStatus->hide();
    scheduleProgress->hide();

    // A phase picked from the list enables Schedule, once the plan has weeks to lay out.
    connect(cboPhase, &QComboBox::activated, this,
            [this] { cmdChange->setEnabled(cboPhase->currentIndex() >= 0 && cboStartWeek->count() > 0); });
    connect(cmdTraining, &QPushButton::clicked, this, [this] { cmdTraining_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
}

void frmTrainingPlanSchedule::Load()
{
    TranslateForm(this);
    // Without an id in DialogText planId_ is 0, the week lists stay empty and cmdChange_Click
    // returns at once.
    const std::optional<qint64> plan = PlacedWorkoutId(DialogText);
    planId_ = plan ? *plan : 0;
    try {
        fillPhases();
        if (planId_ > 0) {
            if (const std::optional<PlanHeader> header = ReadPlanHeader(planId_))
                Label1->setText(QStringLiteral("Schedule ") + header->name);
            // Both lists receive the same weeks: a plan that runs from week 2 to week 5 gives four
            // entries in each.
            if (const std::optional<std::pair<int, int>> weeks = PlanWeekRange(planId_))
                for (int w = weeks->first; w <= weeks->second; ++w) {
                    cboStartWeek->addItem(QString::number(w));
                    cboEndWeek->addItem(QString::number(w));
                }
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan could not be read"), Message);
    }
    txtStartDate->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    txtStartDate->setDate(ParseStoredDate(GetCurrentDate()));
    // Preselects the whole plan, first week to last.
    if (cboStartWeek->count() > 0) {
        cboStartWeek->setCurrentIndex(0);
        cboEndWeek->setCurrentIndex(cboEndWeek->count() - 1);
    }
    cmdChange->setEnabled(false);
}

void frmTrainingPlanSchedule::fillPhases()
{
    // Rebuilds the list from nothing, because it runs again after the phases were edited. The
    // index of -1 and the empty edit text make sure no phase is preselected.
    cboPhase->clear();
    QStringList phases = TrainingPhases();
    phases.sort(Qt::CaseInsensitive);
    cboPhase->addItems(phases);
    cboPhase->setCurrentIndex(-1);
    cboPhase->setEditText(QString());
}

void frmTrainingPlanSchedule::QueryUnload(bool& cancel, UnloadMode mode)
{
    Q_UNUSED(mode)
    if (laying_) cancel = true;   // the run lands whole first
}

bool frmTrainingPlanSchedule::eventFilter(QObject* watched, QEvent* event)
{
    // showLaying does not disable the boxes, so laying_ is tested here to keep the frame where it
    // is during a run. The event is passed on to Form in either case.
    if (event->type() == QEvent::MouseButtonPress && !laying_)
        for (int i = 0; i < 7; ++i)
            if (watched == Picture1[std::size_t(i)]) chooseColor(i);
    return Form::eventFilter(watched, event);
}

void frmTrainingPlanSchedule::chooseColor(int index)
{
    if (index < 0 || index > 6) return;
    // The frame is 390 twips square and starts 30 before the box, which leaves 30 on each side of
    // a box of 330. For index 2 its left edge is 1560 + 840 - 30 = 2370. Lowering it keeps the
    // boxes in front, where they receive the clicks.
    PlaceTwips(Shape1, BoxLeft + index * BoxStep - 30, BoxTop - 30, 375 + 15, 375 + 15);
    Shape1->lower();
    lblColor->setText(BoxNumber(index));
}

void frmTrainingPlanSchedule::cmdTraining_Click()
{
    EditPickList(QStringLiteral("TrainingPhase"));
    try {
        fillPhases();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The training phases could not be read"), Message);
    }
}

void frmTrainingPlanSchedule::showLaying(bool on)
{
    // While a run lays the weeks the window shows how far it is and takes
    // no input: nothing starts a second run or changes the one under way.
    laying_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{cboStartWeek, cboEndWeek, txtStartDate, cboPhase, cmdTraining, cmdChange})
        w->setEnabled(!on);
    // The total is not known yet; the run's first progress report sets it.
    if (on) scheduleProgress->setMaxValue(0);
    scheduleStatus->setVisible(on);
    scheduleProgress->setVisible(on);
}

void frmTrainingPlanSchedule::cmdChange_Click()
{
    if (laying_ || cboStartWeek->count() == 0 || cboEndWeek->count() == 0) return;
    ScheduleRun run;
    // Compared as numbers, since as text "10" would come before "9". Equal weeks pass the check
    // and schedule that one week.
    run.fromWeek = cboStartWeek->currentText().toInt();
    run.toWeek = cboEndWeek->currentText().toInt();
    if (run.fromWeek > run.toWeek) {
        MsgBox(QStringLiteral("End Week cannot be before Start Week."), vbInformation, Message);
        return;
    }
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return;
    run.user = *user;
    run.planId = planId_;
    run.start = txtStartDate->date();
    run.phase = cboPhase->currentText();
    run.now = Clock::time();
    std::optional<int> last;
    {
        WaitCursor wait;
        showLaying(true);
        // Unlocks the controls however the block is left, also by an exception other than Failure.
        // On success this happens before the closing message appears.
        const auto shown = qScopeGuard([this] { showLaying(false); });
        try {
            last = LayPlanOntoCalendar(run, [this](int laid, int total) {
                scheduleProgress->setMaxValue(total);
                scheduleProgress->setPosition(laid);
                // Lets the window repaint and react between entries. Because clicks can arrive
                // here, the controls are disabled and laying_ is set before the run starts.
                YieldToEvents();
            });
        } catch (const Failure& failure) {
            // Called by hand because the guard acts on return, after the message box has closed.
            // The guard's second call then finds the same state and changes nothing.
            showLaying(false);   // nothing landed: the window is as before the click
            ReleaseWaitCursor();
            MsgBox(QStringLiteral("The plan could not be laid onto the calendar: ") + failure.description(), vbExclamation,
                   Message);
            return;
        }
    }
    // A run that returns no key leaves the calendar's former selection as it was.
    if (last) SelectedCalendarKey = QString::number(*last);
    MsgBox(QStringLiteral("Training Phase Scheduled."), vbInformation, Message);
    // laying_ must be false by here, because QueryUnload cancels a close while it is set.
    unloadForm();
}

} // namespace qv
