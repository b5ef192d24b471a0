/*
 * Builds and runs the dialog that adds a cardio exercise to the plan selected in the open plan
 * editor. The constructor lays out the controls, Load fills the lists and defaults, and
 * LoadExercise brings in the last values of the exercise whose id is in the global DialogText. On
 * a click, cmdAdd_Click checks the input, gathers it into a PlannedCardio and has
 * PlannedCardioRows and AddCardioRows turn it into stored rows. The editor supplies both the
 * exercise name and the plan id, so it must exist for anything to be added.
 */
#include "plans/frmAddtoTraingingPlan.h"

#include "core/FormKit.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeBox.h"
#include "core/globals.h"
#include "plans/PlanTimeBoxes.h"
#include "plans/PlanWorkoutRows.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"
#include "records/CardioLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");

// A number typed into a box, read whole ("8,5" or "8.5"); an empty box is 0;
// none for anything else or a number beyond what a plan can mean.
std::optional<double> BoxNumber(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return 0.0;
    const std::optional<double> v = TypedNumber(text);
    // The limit applies to both signs, so a large negative number is refused as well.
    if (!v || std::abs(*v) > MostTypedNumber) return std::nullopt;
    return v;
}

} // namespace

// Places the controls and connects their signals, but leaves the lists without items and the time
// boxes without masks; Load has to run before the dialog can be used.
frmAddtoTraingingPlan::frmAddtoTraingingPlan()
{
    setObjectName(QStringLiteral("frmAddtoTraingingPlan"));
    setWindowTitle(QStringLiteral("Add to Training Plan"));
    SetFixedDialog(this, 6150, 4450);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    lblExercise = MakeLabel(QString(), this, 120, 120, 5910, 300, true);
    lblExercise->setObjectName(QStringLiteral("lblExercise"));
    lblExercise->setAlignment(Qt::AlignCenter);
    QFont title = DesignFont(QStringLiteral("Arial"), 9);
    title.setBold(true);
    lblExercise->setFont(title);

    MakeLabel(QStringLiteral("from Week"), this, 120, 600, 1100);
    txtweek = MakeList(this, 1260, 540, 900);
    txtweek->setObjectName(QStringLiteral("txtweek"));
    MakeLabel(QStringLiteral("to week"), this, 2340, 600, 900);
    txtWeekEnd = MakeList(this, 3300, 540, 900);
    txtWeekEnd->setObjectName(QStringLiteral("txtWeekEnd"));

    MakeLabel(QStringLiteral("Days in Week"), this, 120, 1200, 1300);
    for (int i = 0; i < 7; ++i) {
        // Each day's number stands over its box.
        MakeLabel(QString::number(i + 1), this, 1440 + i * 400, 960, 240)->setAlignment(Qt::AlignHCenter);
        // The boxes are numbered from 0 in the array and in their object names, while the labels
        // above show 1 to 7, so chkDay_0 stands under the label 1.
        chkDay[std::size_t(i)] = new QCheckBox(this);
        chkDay[std::size_t(i)]->setObjectName(QStringLiteral("chkDay_%1").arg(i));
        PlaceTwips(chkDay[std::size_t(i)], 1460 + i * 400, 1200, 300, 255);
    }

    MakeLabel(QStringLiteral("Start Time"), this, 120, 1680, 1100);
    txtStartTime = MakeEdit(this, 1260, 1620, 700);
    txtStartTime->setObjectName(QStringLiteral("txtStartTime"));
    cboAM = MakeList(this, 2000, 1620, 700);
    MakeLabel(QStringLiteral("End Time"), this, 2820, 1680, 950);
    txtEndTime = MakeEdit(this, 3800, 1620, 700);
    txtEndTime->setObjectName(QStringLiteral("txtEndTime"));
    cboAM2 = MakeList(this, 4540, 1620, 700);

    MakeLabel(QStringLiteral("Instruction"), this, 120, 2100, 1100);
    txtInstruction = MakeEdit(this, 1260, 2040, 4600);
    txtInstruction->setObjectName(QStringLiteral("txtInstruction"));
    // LoadExercise cuts the stored instruction to the same length, so the two limits belong
    // together.
    CapLength(txtInstruction, 100);

    MakeLabel(QStringLiteral("Distance"), this, 120, 2520, 1100);
    txtDist = MakeEdit(this, 1260, 2460, 900);
    txtDist->setObjectName(QStringLiteral("txtDist"));
    cboDistUnit = MakeList(this, 2220, 2460, 1200);
    cboDistUnit->setObjectName(QStringLiteral("cboDistUnit"));
    chkIncrease = new QCheckBox(QStringLiteral("Increase by"), this);
    chkIncrease->setObjectName(QStringLiteral("chkIncrease"));
    PlaceTwips(chkIncrease, 3520, 2490, 1500, 255);
    txtIncrease = MakeEdit(this, 5060, 2460, 800);
    txtIncrease->setObjectName(QStringLiteral("txtIncrease"));

    MakeLabel(QStringLiteral("Time"), this, 120, 2940, 1100);
    txtTime = MakeEdit(this, 1260, 2880, 1100);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    MakeLabel(QStringLiteral("(hh:mm:ss)"), this, 2460, 2940, 1300);

    MakeLabel(QStringLiteral("Pace"), this, 120, 3360, 1100);
    txtPace = MakeEdit(this, 1260, 3300, 900);
    txtPace->setObjectName(QStringLiteral("txtPace"));
    cboPace = MakeList(this, 2220, 3300, 1200);
    cboPace->setObjectName(QStringLiteral("cboPace"));
    chkPace = new QCheckBox(QStringLiteral("Increase by"), this);
    chkPace->setObjectName(QStringLiteral("chkPace"));
    PlaceTwips(chkPace, 3520, 3330, 1500, 255);
    txtPaceInc = MakeEdit(this, 5060, 3300, 800);
    txtPaceInc->setObjectName(QStringLiteral("txtPaceInc"));

    cmdAdd = MakeButton(QStringLiteral("Add to Training Plan"), this, 1800, 3840, 2600);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    // Stays disabled until LoadExercise runs, which needs an exercise id in DialogText.
    cmdAdd->setEnabled(false);

    for (QLineEdit* box : {txtStartTime, txtEndTime}) SelectWholeTimeOnFocus(box);
    // Both week lists lead to the same check, so the range is put in order whichever end the user
    // changes.
    connect(txtweek, &QComboBox::currentIndexChanged, this, [this] { keepWeeksInOrder(true); });
    connect(txtWeekEnd, &QComboBox::currentIndexChanged, this, [this] { keepWeeksInOrder(false); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
}

// Takes the exercise name from the editor's list, fills the lists and sets the defaults. The
// exercise is loaded last, because its distance unit is selected from a list that must be filled
// by then.
void frmAddtoTraingingPlan::Load()
{
    if (frmTrainingPlans* editor = ExistingInstance<frmTrainingPlans>()) {
        const QList<QListWidgetItem*> picked = editor->lstExercises->selectedItems();
        lblExercise->setText(picked.isEmpty() ? QString() : picked.first()->text());
    }
    // A failed read is reported and the dialog carries on with an empty unit list.
    try {
        cboDistUnit->addItems(DistanceUnitNames());
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The distance units could not be read"), Message);
    }
    FillAmPmList(cboAM);
    FillAmPmList(cboAM2);
    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        // The mask is set before the text so that the zeros are fitted into its positions.
        box->setInputMask(TimeBoxMask());
        box->setText(QStringLiteral("00:00"));
    }
    // The mask takes up to six digits and shows an unfilled place as an underscore, which
    // cmdAdd_Click later turns into 0.
    txtTime->setInputMask(QStringLiteral("99:99:99;_"));
    txtTime->setText(QStringLiteral("00:00:00"));
    cboPace->addItems({QStringLiteral("kph"), QStringLiteral("mph"), QStringLiteral("min/km"), QStringLiteral("min/mile")});
    cboPace->setCurrentIndex(0);
    // Kilograms select km and min/km; any other weight unit selects miles and min/mile.
    const bool kg = WeightUnit == QLatin1String("kg");
    SelectListItem(cboDistUnit, kg ? QStringLiteral("km") : QStringLiteral("miles"));
    SelectListItem(cboPace, kg ? QStringLiteral("min/km") : QStringLiteral("min/mile"));
    for (QComboBox* weeks : {txtweek, txtWeekEnd}) {
        // Adding the first item changes the current index, which would run keepWeeksInOrder on
        // lists that are still being filled.
        const QSignalBlocker block(weeks);
        for (int w = 1; w <= 52; ++w) weeks->addItem(QString::number(w));
        weeks->setCurrentIndex(0);
    }
    if (!DialogText.isEmpty()) LoadExercise();
}

// Fills the instruction, distance and unit from the library. When the read fails or finds nothing,
// the boxes keep what Load gave them, apart from the cleared instruction.
void frmAddtoTraingingPlan::LoadExercise()
{
    txtInstruction->clear();
    // Enabled before the read, so an exercise without last values can still be added with what the
    // user types.
    cmdAdd->setEnabled(true);
    // Text that is no number converts to 0 and fails this test, so no read is tried for it.
    const bool ok = !DialogText.trimmed().isEmpty() && DialogText.trimmed().toLongLong() > 0;
    std::optional<ExerciseLastValues> last;
    try {
        if (ok) last = ReadExerciseLastValues(DialogText.trimmed().toLongLong());
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The exercise could not be read"), Message);
    }
    if (!last) return;
    txtInstruction->setText(CutText(last->instruction, 100));
    // This is the overload that turns a number into box text, not the one above that reads a box.
    txtDist->setText(BoxNumber(last->distance));
    // A stored unit wins over the default. Without one, lbs selects miles and any other weight
    // unit km.
    if (!last->distanceUnit.isEmpty()) SelectListItem(cboDistUnit, last->distanceUnit);
    else SelectListItem(cboDistUnit, WeightUnit == QLatin1String("lbs") ? QStringLiteral("miles") : QStringLiteral("km"));
}

// Moves the end week up to the start week when it falls behind. With an end of 3, choosing 5 as
// the start makes the end 5, and choosing 2 as the end then puts it back to 5. Setting the end
// raises its signal again, but by then the two are equal and the second call does nothing.
void frmAddtoTraingingPlan::keepWeeksInOrder(bool startChanged)
{
    Q_UNUSED(startChanged)
    if (txtWeekEnd->currentIndex() < txtweek->currentIndex()) txtWeekEnd->setCurrentIndex(txtweek->currentIndex());
}

// Checks the plan, the weeks, the numbers and the times in turn before writing. A check that fails
// shows a message and returns, with the dialog still open and the input kept.
void frmAddtoTraingingPlan::cmdAdd_Click()
{
    frmTrainingPlans* editor = ExistingInstance<frmTrainingPlans>();
    if (!editor || editor->cboPlans->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select a Plan to add an Exercise."), vbInformation, Message);
        return;
    }
    PlannedCardio plan;
    plan.fromWeek = txtweek->currentText().toInt();
    plan.toWeek = txtWeekEnd->currentText().toInt();
    if (plan.fromWeek > plan.toWeek) {
        MsgBox(QStringLiteral("Ending week is less than starting week."), vbInformation, Message);
        return;
    }
    // An empty box reads as 0 here, so a missing value means text that could not be read or is out
    // of range.
    const std::optional<double> distance = BoxNumber(txtDist);
    const std::optional<double> pace = BoxNumber(txtPace);
    const std::optional<double> distanceStep = BoxNumber(txtIncrease);
    const std::optional<double> paceStep = BoxNumber(txtPaceInc);
    // The steps are checked even when their Increase by boxes are not ticked, so bad text in an
    // unused step also stops the add.
    if (!distance || !pace || !distanceStep || !paceStep) {
        MsgBox(QStringLiteral("Please enter numbers for the distance, the pace and the steps."), vbInformation, Message);
        return;
    }
    // The outer optional tells whether the box could be read; the value inside is the stored form
    // or Null.
    const std::optional<QVariant> start = PlanBoxTime(txtStartTime, cboAM);
    const std::optional<QVariant> end = PlanBoxTime(txtEndTime, cboAM2);
    if (!start || !end) {
        // When both times are invalid the message names the start, since the end is blamed only if
        // the start was read.
        MsgBox(InvalidTimeMessage(start ? QStringLiteral("end") : QStringLiteral("start")), vbExclamation, Message);
        return;
    }
    const qint64 planId = editor->cboPlans->currentData().toLongLong();
    plan.name = lblExercise->text();
    for (int i = 0; i < 7; ++i) plan.days[std::size_t(i)] = chkDay[std::size_t(i)]->isChecked();
    plan.instruction = txtInstruction->text();
    plan.startTime = *start;
    plan.endTime = *end;
    plan.distance = *distance;
    plan.distanceUnit = cboDistUnit->currentText();
    plan.increaseDistance = chkIncrease->isChecked();
    plan.distanceStep = *distanceStep;
    // An empty box must leave the pace unset instead of 0, because an unset pace is what makes the
    // rows use the typed time as their duration.
    if (!txtPace->text().trimmed().isEmpty()) plan.pace = *pace;
    plan.speedUnit = cboPace->currentText();
    plan.increasePace = chkPace->isChecked();
    plan.paceStep = *paceStep;
    // displayText keeps the mask's underscores, whereas text() would drop them and shift the
    // digits' meaning. A box showing 01:3_:00 becomes 01:30:00.
    plan.time = txtTime->displayText().replace(QLatin1Char('_'), QLatin1Char('0'));
    try {
        // Working out the rows and storing them share one handler, so a failure in either is
        // reported and the dialog stays open for another try.
        AddCardioRows(planId, PlannedCardioRows(plan));
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The workouts could not be added to the plan"), Message);
        return;
    }
    // Reached only after the rows are stored, so a closed dialog means the add went through.
    unloadForm();
}

} // namespace qv
