/*
 * Shows one cardio workout in a window where a person logs it on chosen calendar days, changes,
 * deletes or prints it, with a library of exercises in the side list. Much hangs on
 * `CurrentCardioKey`: with a key the window holds a stored calendar entry, which Save updates and
 * Delete removes; when empty it holds a new entry or a picked library exercise. `Load` fills the
 * lists before opening an entry, because opening chooses from them. The shared flag `Loading`
 * keeps filling by code from turning Save on. Extra fields live in the grid `SSDetails`, filled
 * from a template or the entry's saved fields and read back on saving.
 */
#include "cardio/frmMainCardio.h"
#include "core/TimeBox.h"

#include "cardio/CardioCalc.h"
#include "cardio/CardioPage.h"
#include "cardio/ExerciseFormRows.h"
#include "cardio/frmExerciseForms.h"
#include "cardio/frmMap.h"
#include "cardio/frmPace.h"
#include "records/BodyWeight.h"
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/DateChooser.h"
#include "core/FormKit.h"
#include "core/HeartRateHooks.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/StarPicture.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "core/frmLists.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/TextIntake.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Titles of the message boxes: `Message` heads notices and failures, `Action` heads the yes/no
// questions.
const QString Message = QStringLiteral("Message");
const QString Action = QStringLiteral("Action");

// Filling the boxes by code is no change of the entry.
class Filling {
public:
    // Remembers the flag's earlier value instead of assuming false, because these guards nest:
    // `LoadCardioInfo` holds one while `clearBoxes` makes another, and when the inner one ends the
    // flag must stay true for the rest of the outer fill.
    Filling() : before_(Loading) { Loading = true; }
    ~Filling() { Loading = before_; }
    // A copy would put the flag back a second time, perhaps while another guard still needs it.
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool before_;
};

// Runs `f` and turns a `Failure` into a message, after which the caller carries on with its next
// statement. What `f` did before it threw stays done, and its remaining steps are skipped, so
// anything that must happen either way belongs after the call. Other exception types pass through.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what, Message);
    }
}

// The `9` in a mask asks for a digit and the `_` after the semicolon stands where one is missing.
// `text()` leaves those blanks out while `displayText()` keeps them, which is why the code below
// reads these boxes through `displayText()`.
QLineEdit* MaskedEdit(QWidget* parent, const char* mask, int left, int top, int width)
{
    QLineEdit* e = MakeEdit(parent, left, top, width);
    e->setInputMask(QLatin1String(mask));
    return e;
}

// The most characters the cardio row's phase, equipment and route columns hold.
constexpr int PhaseLength = 50;
constexpr int EquipmentLength = 50;
constexpr int RouteLength = 100;

// Without `NoInsert`, pressing Enter on a typed text would add it to the list. Here such text
// stays in the edit line alone, and the items remain those that `fillCombo` or `preloadcardio` put
// in.
QComboBox* EditableList(QWidget* parent, int left, int top, int width)
{
    QComboBox* c = MakeList(parent, left, top, width);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Turns a key held as text into a row number, with 0 for "no entry". The range is tested before
// the cast, so a number too large for an int gives 0 instead of overflowing; 12.7 would be cut to
// 12, and 0.5 is below 1 and gives 0.
int Key(const QString& text)
{
    const double n = LenientNumberOrZero(text);
    return n >= 1 && n <= 2147483647 ? int(n) : 0;
}

QString Shown(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The stored time of day as the boxes show it: "07:05" and "PM".
std::pair<QString, QString> TimeParts(const QVariant& stored)
{
    // Text that reads as a time is brought to the standard form first; other text is shown as it
    // is stored. The cut is at the first blank, so "07:05 PM" gives "07:05" and "PM". With no
    // blank the second part is empty, and `LoadCardioInfo` then leaves the AM/PM list unchosen.
    const QString text = Shown(stored).trimmed();
    QString shown = text;
    if (const auto time = ParseStoredTime(text)) shown = FormatStoredTime(*time);
    const qsizetype blank = shown.indexOf(QLatin1Char(' '));
    if (blank < 0) return {shown, QString()};
    return {shown.left(blank).trimmed(), shown.mid(blank + 1).trimmed()};
}

// Background of value cells that hold a formula, which sets them apart from cells meant for
// typing.
const QColor ButtonFace(240, 240, 240);

} // namespace

// Creates the controls first and connects them last, so that nothing done to them while they are
// built reaches a handler that needs the others. No entry is read here; `Load` does that.
// Positions are in twips and relative to the parent, so a control moved to another group needs new
// ones.
frmMainCardio::frmMainCardio()
{
    setObjectName(QStringLiteral("frmMainCardio"));
    setWindowTitle(QStringLiteral("Cardio"));
    SizeTwips(this, 14415, 9405);
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    GroupBox1 = new QFrame(this);
    PlaceTwips(GroupBox1, 0, 0, 14415, 480);
    lblCategory = MakeLabel(QStringLiteral("Cardio"), GroupBox1, 120, 90, 4000, 330, true);
    lblCategory->setFont(DesignFont(QStringLiteral("Arial"), 12));
    QFont bold = lblCategory->font();
    bold.setBold(true);
    lblCategory->setFont(bold);

    pnlWorkouts = new QFrame(this);
    PlaceTwips(pnlWorkouts, 0, 480, 3435, 8925);
    cboCategory = MakeList(pnlWorkouts, 120, 120, 3195);
    lstWorkouts = new QListWidget(pnlWorkouts);
    lstWorkouts->setObjectName(QStringLiteral("lstWorkouts"));
    PlaceTwips(lstWorkouts, 120, 540, 3195, 7200);
    // The list sorts itself, so an added exercise may land in any row. Code that adds one must go
    // on by the item and not by a remembered row number.
    lstWorkouts->setSortingEnabled(true);
    SetControlKind(lstWorkouts, ControlKind::ListBox);
    cmdViewExercise = MakeButton(QStringLiteral("Add"), pnlWorkouts, 120, 7860, 1500);

    cmdCardioSave = MakeButton(QStringLiteral("Save"), this, 3555, 600, 1500, 500);
    cmdClearCardio = MakeButton(QStringLiteral("New"), this, 5115, 600, 1500, 500);
    cmdCardioDelete = MakeButton(QStringLiteral("Delete"), this, 6675, 600, 1500, 500);
    cmdCardioPrint = MakeButton(QStringLiteral("Print"), this, 8235, 600, 1500, 500);

    GroupBox2 = new QGroupBox(this);
    PlaceTwips(GroupBox2, 3555, 1200, 10740, 4560);
    QWidget* g = GroupBox2;
    MakeLabel(QStringLiteral("Exercise"), g, 120, 240, 1100);
    txtExercise = EditableList(g, 1260, 200, 3600);
    CapLength(txtExercise->lineEdit(), CalendarNameLength);
    MakeLabel(QStringLiteral("Starts"), g, 120, 660, 1100);
    txtStartTime = MaskedEdit(g, "99:99;_", 1260, 620, 700);
    cboAM = MakeList(g, 2010, 620, 700);
    MakeLabel(QStringLiteral("Ends"), g, 2860, 660, 500);
    txtEndTime = MaskedEdit(g, "99:99;_", 3360, 620, 700);
    cboAM2 = MakeList(g, 4110, 620, 700);
    chkdone = MakeCheck(QStringLiteral("Done"), g, 5000, 620, 900, 315);

    MakeLabel(QStringLiteral("Actual"), g, 1260, 1040, 1100);
    MakeLabel(QStringLiteral("Planned"), g, 2460, 1040, 1100);
    MakeLabel(QStringLiteral("Distance"), g, 120, 1340, 1100);
    txtDist = MakeEdit(g, 1260, 1300, 1100);
    txtPlannedDistance = MakeEdit(g, 2460, 1300, 1100);
    cboDistUnit = MakeList(g, 3660, 1300, 1200);
    cmdCalc = MakeButton(QStringLiteral("calculate"), g, 4960, 1300, 1000, 315);
    MakeLabel(QStringLiteral("Time"), g, 120, 1720, 380);
    MakeLabel(QStringLiteral("(hh:mm:ss)"), g, 500, 1720, 760);
    txtTime = MaskedEdit(g, "99:99:99;_", 1260, 1680, 1100);
    txtPlannedTime = MaskedEdit(g, "99:99:99;_", 2460, 1680, 1100);
    MakeLabel(QStringLiteral("Pace"), g, 120, 2100, 1100);
    txtSpeed = MakeEdit(g, 1260, 2060, 1100);
    txtPlannedSpeed = MakeEdit(g, 2460, 2060, 1100);
    cboBaseUnit = MakeList(g, 3660, 2060, 1200);
    cmdPace = MakeButton(QStringLiteral("Pace Calculator"), g, 4960, 2060, 1500, 315);

    MakeLabel(QStringLiteral("Rating"), g, 6600, 240, 1300);
    cboRating = MakeList(g, 7950, 200, 2000);
    imgstars = new QLabel(g);
    imgstars->setObjectName(QStringLiteral("imgstars"));
    // The label must not stretch the picture: `cboRating_Click` narrows the label to cut the strip
    // of five stars off at the rating, and with scaling on all five would be squeezed in instead.
    imgstars->setScaledContents(false);
    imgstars->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceTwips(imgstars, 7950, 580, 15, 300);
    MakeLabel(QStringLiteral("Intensity"), g, 6600, 960, 1300);
    cboIntensity = MakeList(g, 7950, 920, 2600);
    MakeLabel(QStringLiteral("Calories Burned"), g, 6600, 1340, 1300);
    txtCardioCals = MakeEdit(g, 7950, 1300, 1100);
    cmdCalcCals = MakeButton(QStringLiteral("calculate"), g, 9150, 1300, 1000, 315);
    MakeLabel(QStringLiteral("Training Phase"), g, 6600, 1720, 1300);
    cboTraining = EditableList(g, 7950, 1680, 2200);
    CapLength(cboTraining->lineEdit(), PhaseLength);
    cmdTraining = MakeButton(QStringLiteral("..."), g, 10200, 1680, 400, 315);
    Label1_33 = MakeLabel(QStringLiteral("Equipment"), g, 6600, 2100, 1300);
    Label1_33->setObjectName(QStringLiteral("Label1_33"));
    cboEquipment = EditableList(g, 7950, 2060, 2200);
    CapLength(cboEquipment->lineEdit(), EquipmentLength);
    cmdEquipment = MakeButton(QStringLiteral("..."), g, 10200, 2060, 400, 315);
    lblDistance = MakeLabel(QStringLiteral("Distance "), g, 7950, 2420, 800);
    lblRealDist = MakeLabel(QStringLiteral("0"), g, 8750, 2420, 1800);
    lblRealDist->setObjectName(QStringLiteral("lblRealDist"));
    MakeLabel(QStringLiteral("Route"), g, 6600, 2780, 1300);
    cboRoute = EditableList(g, 7950, 2740, 2200);
    CapLength(cboRoute->lineEdit(), RouteLength);
    cmdRoute = MakeButton(QStringLiteral("..."), g, 10200, 2740, 400, 315);
    MakeLabel(QStringLiteral("Notes"), g, 120, 2520, 1100);
    txtComments = Limited(new MultiLineBox(g), LongTextLength);
    PlaceTwips(txtComments, 1260, 2460, 5200, 1400);
    SetControlKind(txtComments, ControlKind::TextBox);
    cmdMap = MakeButton(QStringLiteral("Map"), g, 7950, 3200, 1000, 375);
    cmdHRM = MakeButton(QStringLiteral("Heart Rate"), g, 9050, 3200, 1200, 375);
    cmdHRM->setObjectName(QStringLiteral("cmdHRM"));
    // Stays off until an entry is opened or saved, and then follows `HeartRateWindowAvailable`.
    cmdHRM->setEnabled(false);

    fraFields = MakeFrame(QStringLiteral("Custom Fields"), this, 3555, 5880, 6000, 3400);
    SSDetails = new SpreadGrid(fraFields);
    SSDetails->setObjectName(QStringLiteral("SSDetails"));
    PlaceTwips(SSDetails, 120, 300, 5760, 2980);
    fraSummary = MakeFrame(QStringLiteral("Summary"), this, 9675, 5880, 4620, 3400);
    SSMileage = new SpreadGrid(fraSummary);
    SSMileage->setObjectName(QStringLiteral("SSMileage"));
    PlaceTwips(SSMileage, 120, 300, 4380, 1600);

    const QPair<QWidget*, const char*> names[] = {
        {cboCategory, "cboCategory"},   {cmdViewExercise, "cmdViewExercise"}, {cmdCardioSave, "cmdCardioSave"},
        {cmdClearCardio, "cmdClearCardio"}, {cmdCardioDelete, "cmdCardioDelete"}, {cmdCardioPrint, "cmdCardioPrint"},
        {txtExercise, "txtExercise"},   {txtStartTime, "txtStartTime"},       {cboAM, "cboAM"},
        {txtEndTime, "txtEndTime"},     {cboAM2, "cboAM2"},                   {chkdone, "chkdone"},
        {txtDist, "txtDist"},           {txtPlannedDistance, "txtPlannedDistance"}, {cboDistUnit, "cboDistUnit"},
        {txtTime, "txtTime"},           {txtPlannedTime, "txtPlannedTime"},   {txtSpeed, "txtSpeed"},
        {txtPlannedSpeed, "txtPlannedSpeed"}, {cboBaseUnit, "cboBaseUnit"},   {cmdCalc, "cmdCalc"},
        {cmdPace, "cmdPace"},           {cboRating, "cboRating"},             {cboIntensity, "cboIntensity"},
        {txtCardioCals, "txtCardioCals"}, {cmdCalcCals, "cmdCalcCals"},       {cboTraining, "cboTraining"},
        {cmdTraining, "cmdTraining"},   {cboEquipment, "cboEquipment"},       {cmdEquipment, "cmdEquipment"},
        {cboRoute, "cboRoute"},         {cmdRoute, "cmdRoute"},               {txtComments, "txtComments"},
        {cmdMap, "cmdMap"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));

    // The route picture needs a logged entry.
    cmdMap->setEnabled(false);

    for (QWidget* w : {static_cast<QWidget*>(txtStartTime), static_cast<QWidget*>(txtEndTime),
                       static_cast<QWidget*>(txtTime), static_cast<QWidget*>(txtPlannedTime),
                       static_cast<QWidget*>(txtDist), static_cast<QWidget*>(txtPlannedDistance),
                       static_cast<QWidget*>(txtSpeed), static_cast<QWidget*>(txtPlannedSpeed)})
        w->installEventFilter(this);
    // `eventFilter` looks for a `QLineEdit`, so the filter sits on the edit line inside the combo
    // box and not on the box itself.
    txtExercise->lineEdit()->installEventFilter(this);

    // A person's changes mark the entry changed.
    for (QLineEdit* e : {txtStartTime, txtTime, txtPlannedTime, txtDist, txtPlannedDistance, txtSpeed, txtPlannedSpeed,
                         txtCardioCals})
        connect(e, &QLineEdit::textEdited, this, &frmMainCardio::setchanged);
    // Unlike `textEdited` above, `textChanged` here and `editTextChanged` on the next line also
    // report text set by code. Code that fills these boxes therefore has to hold a `Filling`, or
    // Save would light up for an entry nobody touched.
    connect(txtComments, &QPlainTextEdit::textChanged, this, &frmMainCardio::setchanged);
    connect(txtExercise, &QComboBox::editTextChanged, this, &frmMainCardio::setchanged);
    // Choosing a name in this box opens that calendar entry. The signal comes for choices made by
    // code too, and `preloadcardio` relies on this to show the day's first entry.
    connect(txtExercise, &QComboBox::currentIndexChanged, this, [this](int index) {
        Trap(QStringLiteral("The entry could not be read"), [&] { txtExercise_Click(index); });
    });
    // `activated` reports a person's choice and not one made by code. The next group uses
    // `currentTextChanged`, because routes and equipment may also be typed, and so needs the
    // `Loading` flag to tell the two apart.
    for (QComboBox* c : {cboTraining, cboAM, cboAM2, cboDistUnit, cboBaseUnit})
        connect(c, &QComboBox::activated, this, &frmMainCardio::setchanged);
    for (QComboBox* c : {cboIntensity, cboRoute, cboEquipment})
        connect(c, &QComboBox::currentTextChanged, this, &frmMainCardio::setchanged);
    connect(cboEquipment, &QComboBox::activated, this, &frmMainCardio::cboEquipment_Click);
    connect(cboRating, &QComboBox::currentIndexChanged, this, &frmMainCardio::cboRating_Click);
    connect(chkdone, &QCheckBox::clicked, this, &frmMainCardio::setchanged);
    connect(SSDetails, &SpreadGrid::changed, this, &frmMainCardio::setchanged);
    // The remark beside a value is worked out again when its drop-down closes and when the cell is
    // left, which covers both picked and typed values.
    connect(SSDetails, &SpreadGrid::comboCloseUp, this, [this](int col, int row, bool) { fieldTotals(col, row); });
    connect(SSDetails, &SpreadGrid::leaveCell, this, [this](int col, int row, int, int) { fieldTotals(col, row); });
    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] {
        Trap(QStringLiteral("The exercises could not be read"), [this] { cboCategory_Click(); });
    });
    // The list answers a choice, never the current row Qt sets when the list
    // merely takes the focus as the window activates.
    connect(lstWorkouts, &QListWidget::itemSelectionChanged, this, [this] {
        Trap(QStringLiteral("The exercise could not be read"), [this] { lstWorkouts_Click(); });
    });
    connect(cmdCardioSave, &QPushButton::clicked, this, &frmMainCardio::cmdCardioSave_Click);
    connect(cmdClearCardio, &QPushButton::clicked, this, &frmMainCardio::cmdClearCardio_Click);
    connect(cmdCardioDelete, &QPushButton::clicked, this, &frmMainCardio::cmdCardioDelete_Click);
    connect(cmdCardioPrint, &QPushButton::clicked, this, &frmMainCardio::cmdCardioPrint_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmMainCardio::cmdCalc_Click);
    connect(cmdCalcCals, &QPushButton::clicked, this, &frmMainCardio::cmdCalcCals_Click);
    connect(cmdPace, &QPushButton::clicked, this, [this] { ShowPaceCalculator(this); });
    connect(cmdMap, &QPushButton::clicked, this, [] { ShowRouteMap(); });
    // The heart-rate data of the saved entry shown here (the opener answers
    // for an entry that is not saved).
    connect(cmdHRM, &QPushButton::clicked, this, [this] { OpenHeartRateWindow({user(), Key(CurrentCardioKey)}); });
    connect(cmdViewExercise, &QPushButton::clicked, this, [this] {
        DialogText = txtExercise->currentText().trimmed();
        EditCardioExercises();
        // `DialogText` is shared between windows. It carries the exercise name into the modal
        // editor and is emptied once that closes, so that a later reader does not find an old
        // name.
        DialogText.clear();
    });
    connect(cmdTraining, &QPushButton::clicked, this, [this] { editPickList(cboTraining, QStringLiteral("TrainingPhase")); });
    // The label's text doubles as the name of the pick list. It changes with the exercise's kind
    // of equipment, so it is read at the click and not when connecting.
    connect(cmdEquipment, &QPushButton::clicked, this, [this] { editPickList(cboEquipment, Label1_33->text()); });
    connect(cmdRoute, &QPushButton::clicked, this, [this] { editPickList(cboRoute, QStringLiteral("Route")); });
}

// With no current user this is 0, so the reads and writes below still get a number.
qint64 frmMainCardio::user() const { return CurrentUser().value_or(0); }

void frmMainCardio::refreshFigures()
{
    // Changes of the calendar can be announced before the window is filled or after it has
    // unloaded, when there is nothing to refresh. The two reads below touch totals and leave the
    // entry's boxes alone, so unsaved typing survives a refresh.
    if (!isLoaded() || isUnloaded()) return;
    Trap(QStringLiteral("The totals could not be read"), [this] {
        LoadShoeDist();
        LoadCardioSummary();
    });
}

// --- set-up and loading ------------------------------------------------------------

void frmMainCardio::Load()
{
    Trap(QStringLiteral("The cardio window could not be prepared"), [this] {
        // Must come before an entry is opened: `LoadCardioInfo` selects ratings, units and
        // intensities from lists that are filled here.
        SetupCardio();
        {
            // Adding the first item would make it current and load a category nobody asked for.
            // The blocker covers just the filling; the choice of "Training" after it is meant to
            // fire `cboCategory_Click`, which loads the side list.
            const QSignalBlocker blocker(cboCategory);
            cboCategory->clear();
            cboCategory->addItems(CardioCategories());
            cboCategory->addItem(QStringLiteral("All"));
            cboCategory->setCurrentIndex(-1);
        }
        SelectListItem(cboCategory, QStringLiteral("Training"));
        // A key already set when the window loads names the entry to show. Otherwise the window
        // starts with the first entry of the working day, or empty when that day has none.
        if (Key(CurrentCardioKey) > 0) OpenCardioEntry(CurrentCardioKey);
        else preloadcardio();
    });
    CurrentView = QStringLiteral("Exercise");
    // Figures of the open entry that other saves change: the equipment's
    // total and the summary follow every calendar change (once for a run of
    // rows announced together), the side list every change of the library.
    CalendarRowNotifier* rows = CalendarRowNotifier::instance();
    for (auto signal : {&CalendarRowNotifier::rowAdded, &CalendarRowNotifier::rowChanged, &CalendarRowNotifier::rowRemoved})
        connect(rows, signal, this, [this] { figuresRefill_.ask(); });
    connect(CardioLibraryNotifier::instance(), &CardioLibraryNotifier::changed, this, [this] {
        // Fills the list anew for the category in view. `loadCardio` does so without signals, so
        // the entry in the boxes stays open, though the mark in the list is lost.
        if (isLoaded() && !isUnloaded()) Trap(QStringLiteral("The exercises could not be read"), [this] { cboCategory_Click(); });
    });
    if (QMdiArea* area = Form::mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            // Several windows share the area, so `CurrentView` has to be set again whenever this
            // one comes to the front. The pointer is null when no window is active.
            if (w && w == subWindow()) CurrentView = QStringLiteral("Exercise");
        });
}

void frmMainCardio::fillCombo(QComboBox* box, const QStringList& items)
{
    // Adding to an empty box makes Qt choose the first item. Signals are held back so that this
    // passes unseen, and the index then goes to -1 so that the box starts with nothing chosen. An
    // editable box loses its typed text as well, so callers set the text after the fill.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(QString());
}

void frmMainCardio::SetupCardio()
{
    const Filling filling;
    FillAmPmList(cboAM);
    FillAmPmList(cboAM2);
    fillCombo(cboRating, {QStringLiteral("Personal Best"), QStringLiteral("Excellent"), QStringLiteral("Very Good"),
                          QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")});
    txtExercise->clear();
    txtExercise->setEditText(QString());
    // The weight unit decides the first choice of the others: "kg" gives km and kph, anything else
    // miles and mph. An opened entry with details then selects its own stored units.
    const bool metric = WeightUnit == QLatin1String("kg");
    fillCombo(cboDistUnit, DistanceUnitNames());
    SelectListItem(cboDistUnit, metric ? QStringLiteral("km") : QStringLiteral("miles"));
    {
        const QSignalBlocker blocker(cboIntensity);
        cboIntensity->clear();
        // Each item's text starts with the level's number, which `EntryFromBoxes` reads back. Its
        // data is the calorie rate times 1000 as a whole number: a value of 0.5 is kept as 500,
        // and `cmdCalcCals_Click` divides by 1000 again. `LoadCardioInfo` finds a level by its
        // position, so the levels have to come in order from 1.
        for (const IntensityLevel& level : IntensityLevels(user()))
            cboIntensity->addItem(QString::number(level.intensity) + QLatin1Char(' ') + level.description,
                                  ToInt32(level.value * 1000));
        cboIntensity->setCurrentIndex(-1);
    }
    fillCombo(cboTraining, PickListItems(QStringLiteral("TrainingPhase")));
    fillCombo(cboEquipment, PickListItems(QStringLiteral("Equipment")));
    fillCombo(cboRoute, PickListItems(QStringLiteral("Route")));
    fillCombo(cboBaseUnit, {QStringLiteral("kph"), QStringLiteral("mph"), QStringLiteral("min/km"), QStringLiteral("min/mile")});
    SelectListItem(cboBaseUnit, metric ? QStringLiteral("kph") : QStringLiteral("mph"));

    SSDetails->setMaxRows(0);
    SSDetails->setMaxCols(4);
    SSDetails->setColWidthTwips(0, 700);
    SSDetails->setColWidthTwips(1, 1600);
    SSDetails->setColWidthTwips(2, 1600);
    SSDetails->setColWidthTwips(3, 1800);
    // Width 0 hides column 4, but the column is in use: it carries the totals keyword or units
    // text of a field, which `DetailsFromGrid` stores again. The columns in view are 1 for the
    // name, 2 for the value or formula and 3 for the remark.
    SSDetails->setColWidthTwips(4, 0);
    SetupMileage();

    // The star strip: five stars, shown cut to the rating's width.
    imgstars->setPixmap(StarPicture());
    // Called by hand because `fillCombo` held back the signal; it brings the strip to the width
    // for no rating. `Filling` is still in force, so the `setchanged` inside does nothing.
    cboRating_Click();
}

void frmMainCardio::SetupMileage()
{
    // The row count goes to 0 and back to 4 so that the period rows are built anew. `ClearCardio`
    // uses this to take the last entry's figures off the screen.
    SSMileage->setMaxRows(0);
    SSMileage->setMaxCols(4);
    SSMileage->setMaxRows(4);
    const char* headings[] = {"Summary", "Distance", "Duration", "Avg Pace"};
    for (int c = 1; c <= 4; ++c) {
        SSMileage->setPosition(c, 0);
        SSMileage->setText(QLatin1String(headings[c - 1]));
        SSMileage->setTypeHAlign(SpreadGrid::AlignLeft);
    }
    SSMileage->setColWidthTwips(0, 0);
    SSMileage->setColWidthTwips(1, 1300);
    for (int c = 2; c <= 4; ++c) SSMileage->setColWidthTwips(c, 1000);
    // The order is fixed by `LoadCardioSummary`, which writes the first of the four results from
    // `CardioSummary` into row 1, the second into row 2 and so on. A change here needs the same
    // change there.
    const char* periods[] = {"This Day", "This Week", "This Month", "This Year"};
    for (int r = 1; r <= 4; ++r) {
        SSMileage->setPosition(1, r);
        SSMileage->setText(QLatin1String(periods[r - 1]));
        SSMileage->setBackColor(QColor(229, 229, 255));
        SSMileage->setRowHeightTwips(r, 220);
        for (int c = 1; c <= 4; ++c) {
            SSMileage->setPosition(c, r);
            SSMileage->setLock(true);
        }
    }
    SSMileage->setRedraw(true);
}

void frmMainCardio::clearBoxes()
{
    const Filling filling;
    // Times become zeros and not blanks, so that the masked boxes show whole times without `_` in
    // them. The exercise name, the two unit lists and the grid are left as they are; callers deal
    // with them.
    txtStartTime->setText(QStringLiteral("00:00"));
    txtEndTime->setText(QStringLiteral("00:00"));
    for (QComboBox* c : {cboAM, cboAM2, cboRating, cboIntensity}) c->setCurrentIndex(-1);
    chkdone->setChecked(false);
    for (QLineEdit* e : {txtDist, txtPlannedDistance, txtSpeed, txtPlannedSpeed, txtCardioCals}) e->clear();
    txtTime->setText(QStringLiteral("00:00:00"));
    txtPlannedTime->setText(QStringLiteral("00:00:00"));
    txtComments->clear();
    for (QComboBox* c : {cboTraining, cboEquipment, cboRoute}) {
        c->setCurrentIndex(-1);
        // Setting the index to -1 is not enough: with typed text the index may be -1 already,
        // nothing changes, and the old text would stay.
        c->setEditText(QString());
    }
    Label1_33->setText(QStringLiteral("Equipment"));
    lblRealDist->setText(QStringLiteral("0"));
}

// Brings the window to a new, nameless entry with the default fields. The empty key makes the next
// Save log a new entry instead of overwriting the last one. The buttons go off at the end; callers
// that then show something turn the fitting ones on again.
void frmMainCardio::ClearCardio()
{
    const Filling filling;
    CurrentCardioKey.clear();
    {
        const QSignalBlocker blocker(txtExercise);
        txtExercise->clear();
        txtExercise->setEditText(QString());
    }
    clearBoxes();
    SSDetails->setMaxRows(0);
    LoadCardioTemplate(QStringLiteral("default"));
    SetupMileage();
    for (QPushButton* b : {cmdCardioSave, cmdCardioDelete, cmdCardioPrint, cmdMap, cmdHRM}) b->setEnabled(false);
    SelectedCalendarKey.clear();
    CurrentCardioKey.clear();
    cboRating_Click();
}

bool frmMainCardio::LoadCardioInfo(const QString& cardioid)
{
    const Filling filling;
    clearBoxes();
    // The boxes are empty by now, so when the entry is gone the caller gets false and a blank
    // form, not the last entry's values. `OpenCardioEntry` then falls back to the day's list.
    const std::optional<StoredCardioEntry> e = ReadCardioEntry(user(), Key(cardioid));
    if (!e) return false;
    // `FollowWorkingDay` compares days as text, so the stored day is brought to the standard form
    // before it is kept.
    shownDay_ = FormatStoredDate(ParseStoredDate(e->day));
    txtExercise->setEditText(e->name);
    if (const QString kind = EquipmentKind(e->name); !kind.isEmpty()) Label1_33->setText(kind);
    const auto [start, am] = TimeParts(e->startTime);
    txtStartTime->setText(start);
    if (!am.isEmpty()) SelectListItem(cboAM, am);
    const auto [end, am2] = TimeParts(e->endTime);
    txtEndTime->setText(end);
    if (!am2.isEmpty()) SelectListItem(cboAM2, am2);
    // An entry that stores nothing for "complete" counts as done; a stored 0 is what unticks the
    // box.
    chkdone->setChecked(e->complete.isNull() || LenientNumberOrZero(e->complete.toString()) != 0);
    SelectListItem(cboRating, Shown(e->rating));
    const double level = LenientNumberOrZero(Shown(e->intensity));
    // Levels count from 1 and rows from 0, so level 3 picks row 2. Zero, or a level beyond the
    // list, leaves nothing chosen.
    if (level > 0 && level <= cboIntensity->count()) cboIntensity->setCurrentIndex(int(level) - 1);
    txtCardioCals->setText(BoxNumber(LenientNumberOrZero(Shown(e->calories))));
    txtComments->setPlainText(Shown(e->comment).trimmed());
    // An entry without this part keeps the cleared boxes, and the unit lists keep their last
    // choice.
    if (e->hasDetail) {
        txtDist->setText(BoxValueText(e->distance));
        SelectListItem(cboDistUnit, Shown(e->distanceUnit));
        txtPlannedDistance->setText(BoxValueText(e->plannedDistance));
        txtTime->setText(Shown(e->duration));
        txtPlannedTime->setText(Shown(e->plannedDuration));
        txtSpeed->setText(Shown(e->pace));
        SelectListItem(cboBaseUnit, Shown(e->speedUnit));
        txtPlannedSpeed->setText(Shown(e->plannedPace));
        const QString phase = Shown(e->phase).trimmed();
        SelectListItem(cboTraining, phase);
        // The phase is also written as text, because one that is no longer in the pick list could
        // not be selected and would otherwise vanish at the next save.
        cboTraining->setEditText(phase);
        cboEquipment->setEditText(Shown(e->equipment).trimmed());
        cboRoute->setEditText(Shown(e->route).trimmed());
    }
    return true;
}

void frmMainCardio::LoadShoeDist()
{
    const QString equipment = cboEquipment->currentText();
    // Without equipment there is nothing to add up, so the database is not asked. A total of 0
    // gets the same plain "0" as this case.
    if (equipment.trimmed().isEmpty()) {
        lblRealDist->setText(QStringLiteral("0"));
        return;
    }
    const double total = EquipmentDistance(user(), equipment, cboDistUnit->currentText());
    lblRealDist->setText(total == 0 ? QStringLiteral("0") : EquipmentTotalText(total, cboDistUnit->currentText()));
}

void frmMainCardio::LoadCardioSummary()
{
    // The periods are counted around the working day, which may differ from the day of the entry
    // on show. If that day cannot be read, the figures already in the grid stay.
    const QDate day = ParseStoredDate(GetCurrentDate());
    if (!day.isValid()) return;
    const QString unit = cboBaseUnit->currentText();
    const std::array<DistanceTime, 4> periods = CardioSummary(user(), txtExercise->currentText().trimmed(), day, unit);
    for (int r = 1; r <= 4; ++r) {
        const DistanceTime& p = periods[r - 1];
        SSMileage->setCellText(2, r, SummaryDistance(p.distance));
        SSMileage->setCellText(3, r, SummaryDuration(p.seconds));
        SSMileage->setCellText(4, r, SummaryAverage(p.distance, p.seconds, unit));
    }
    SSMileage->setRedraw(true);
}

// --- the extra fields --------------------------------------------------------------

void frmMainCardio::setFieldRow(int row, const QString& name, const QString& value, const QString& formula, bool locked,
                                bool plainIsNumber, bool remarkStatic, const QString& col4)
{
    // Writes one line of extra fields for templates and saved entries alike. A formula fills the
    // value cell with a grey, computed cell; any other field gets its value list if it has one,
    // else a number or text cell. The remark starts empty, and column 4 takes the text to be
    // stored again.
    SSDetails->setCellText(1, row, name);
    SSDetails->setPosition(2, row);
    if (!formula.isEmpty()) {
        SSDetails->setCellType(locked ? SpreadGrid::CellNumber : SpreadGrid::CellEdit);
        // The cell is unlocked for the changes and gets its wanted lock last, since it may still
        // be locked from before.
        SSDetails->setLock(false);
        // The grid takes a formula without its equals sign: "=B1+B2" is passed as "B1+B2", and one
        // that lacks the sign goes in unchanged.
        SSDetails->setFormula(formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula);
        SSDetails->setBackColor(ButtonFace);
        SSDetails->setLock(locked);
    } else {
        const bool list = loadCardioUnits(row, name);
        // `loadCardioUnits` moves the grid's position on its own, so it is set again before the
        // cell is written. The kind of cell comes before its text.
        SSDetails->setPosition(2, row);
        if (!list) SSDetails->setCellType(plainIsNumber ? SpreadGrid::CellNumber : SpreadGrid::CellEdit);
        SSDetails->setText(value);
    }
    SSDetails->setPosition(3, row);
    SSDetails->setCellType(remarkStatic ? SpreadGrid::CellStatic : SpreadGrid::CellEdit);
    SSDetails->setText(QString());
    SSDetails->setCellText(4, row, col4);
}

bool frmMainCardio::loadCardioUnits(int row, const QString& fieldName)
{
    SSDetails->setRow(row);
    const QStringList items = ValueList(fieldName);
    // False tells `setFieldRow` that the field has no value list and that it must choose the kind
    // of cell itself.
    if (items.isEmpty()) return false;
    SSDetails->setPosition(2, row);
    SSDetails->setCellType(SpreadGrid::CellComboBox);
    // The blank first item lets a person take a value back. The list is also editable, so a stored
    // value that is not among the items can still be shown and kept.
    SSDetails->setTypeComboItems(QStringList{QString()} + items);
    SSDetails->setTypeComboEditable(true);
    return true;
}

void frmMainCardio::LoadCardioTemplate(QString exercise)
{
    SSDetails->setMaxRows(0);
    // An entry whose name is empty falls back to the default fields. No lines found simply leaves
    // the grid empty.
    if (exercise.isEmpty()) exercise = QStringLiteral("Default");
    const QList<TemplateLine> lines = TemplateLines(exercise);
    SSDetails->setMaxRows(int(lines.size()));
    for (int r = 1; r <= lines.size(); ++r) {
        const TemplateLine& l = lines[r - 1];
        // Plain values are text cells: a stored value keeps the form it was typed in.
        setFieldRow(r, l.fieldName, l.value, l.formula, true, false, false, l.units);
    }
}

void frmMainCardio::LoadSavedCardioTemplate()
{
    SSDetails->setMaxRows(0);
    if (CurrentCardioKey.isEmpty()) return;
    const QList<ExtraField> fields = SavedFields(user(), Key(CurrentCardioKey));
    SSDetails->setMaxRows(int(fields.size()));
    for (int r = 1; r <= fields.size(); ++r) {
        const ExtraField& f = fields[r - 1];
        const bool formula = f.formula.contains(QLatin1Char('='));
        setFieldRow(r, f.name, f.value, formula ? f.formula : QString(), true, false, false,
                    formula ? QString() : f.formula);
    }
}

void frmMainCardio::LoadCardioDetails(const QString& key)
{
    // Returns before the grid is emptied, so a call without a key changes nothing.
    if (key.isEmpty()) return;
    SSDetails->setMaxRows(0);
    const QList<ExtraField> fields = SavedFields(user(), Key(key));
    SSDetails->setMaxRows(int(fields.size()));
    const QString unit = cboBaseUnit->currentText();
    for (int r = 1; r <= fields.size(); ++r) {
        const ExtraField& f = fields[r - 1];
        // A formula is stored with its "="; any other text is a totals
        // keyword or a units text, and goes back to column 4.
        const bool formula = f.formula.contains(QLatin1Char('='));
        // Saved fields differ from a template's: formulas stay unlocked so that they can be edited
        // for this entry, and the remark cell is fixed text, since it is worked out below and not
        // typed.
        setFieldRow(r, f.name, f.value, formula ? f.formula : QString(), false, false, true, formula ? QString() : f.formula);
        SSDetails->setPosition(1, r);
        SSDetails->setCellType(SpreadGrid::CellStatic);
        const QString value = f.value.trimmed();
        // A remark needs a plain value to add up by; rows with a formula or an empty value go
        // without one.
        if (!formula && !value.isEmpty()) {
            const DistanceTime t = ValueTotals(user(), value, unit);
            SSDetails->setCellText(3, r, TotalsRemark(f.formula, t.distance, t.seconds, unit));
        }
    }
    SSDetails->setEnabled(true);
}

void frmMainCardio::fieldTotals(int col, int row)
{
    // Leaving a cell is reported for all columns and for the heading row too. A row may also be
    // past the end by now, as the grid is emptied and refilled in many places.
    if (col != 2 || row < 1 || row > SSDetails->maxRows()) return;
    Trap(QStringLiteral("The totals could not be read"), [&] {
        SSDetails->setPosition(2, row);
        // A formula cell holds a result and no value to total by, so its remark is left alone.
        if (!SSDetails->formula().isEmpty()) return;
        const QString value = SSDetails->cellText(2, row).trimmed();
        if (value.isEmpty()) return;
        const QString unit = cboBaseUnit->currentText();
        const DistanceTime t = ValueTotals(user(), value, unit);
        SSDetails->setPosition(3, row);
        SSDetails->setCellType(SpreadGrid::CellStatic);
        SSDetails->setText(TotalsRemark(SSDetails->cellText(4, row), t.distance, t.seconds, unit));
    });
}

QList<ExtraField> frmMainCardio::DetailsFromGrid() const
{
    QList<ExtraField> fields;
    for (int r = 1; r <= SSDetails->maxRows(); ++r) {
        // Reading a formula goes through the grid's current position, so this moves it although
        // the method is const.
        SSDetails->setPosition(2, r);
        const QString formula = SSDetails->formula();
        // Either the value or the formula is stored. A computed row is kept as name, empty value
        // and "=B1+B2", with its result left out; a plain row as name, "Easy" and the text of
        // column 4. `LoadCardioDetails` tells them apart by the equals sign, so column 4 must not
        // hold one.
        ExtraField f{SSDetails->cellText(1, r).trimmed(), formula.isEmpty() ? SSDetails->cellText(2, r) : QString(), {}};
        // A formula keeps its "=" so that it reads as one again; without one,
        // column 4's keyword or units text is kept.
        f.formula = !formula.isEmpty() ? formula : SSDetails->cellText(4, r);
        fields.append(f);
    }
    return fields;
}

// --- choosing what the window shows ------------------------------------------------

void frmMainCardio::cboCategory_Click()
{
    // Index -1 means no category is chosen, and the list then stays as it is.
    if (cboCategory->currentIndex() < 0) return;
    loadCardio();
}

void frmMainCardio::loadCardio()
{
    // Emptying the list changes its selection, and `lstWorkouts_Click` would answer by clearing
    // the keys of the open entry and turning the buttons off. As changes of the library also lead
    // here, that could happen while someone is typing.
    const QSignalBlocker blocker(lstWorkouts);
    lstWorkouts->clear();
    for (const CardioLibraryExercise& e : ExercisesOfCategory(cboCategory->currentText())) {
        auto* item = new QListWidgetItem(e.name);
        item->setData(Qt::UserRole, e.id);
        lstWorkouts->addItem(item);
    }
    lstWorkouts->setCurrentRow(-1);
}

void frmMainCardio::lstWorkouts_Click()
{
    // Picking a library exercise lets go of the open calendar entry. With both keys empty, Save
    // logs a new entry and Delete means the library exercise.
    SelectedCalendarKey.clear();
    CurrentCardioKey.clear();
    QListWidgetItem* item = chosenExercise();
    if (!item) {
        for (QPushButton* b : {cmdCardioPrint, cmdCardioDelete, cmdCardioSave}) b->setEnabled(false);
        return;
    }
    loadcardiofrommain(item->text());
    // `loadcardiofrommain` turns these buttons off through `ClearCardio`, so they have to be
    // turned on after it.
    cmdCardioPrint->setEnabled(true);
    cmdCardioDelete->setEnabled(true);
}

QListWidgetItem* frmMainCardio::chosenExercise() const
{
    const QList<QListWidgetItem*> chosen = lstWorkouts->selectedItems();
    // Null when nothing is selected, which callers must test before they use the item.
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void frmMainCardio::fillEquipment()
{
    // Uses the label as the list's name, so the label has to be set for the exercise first, as
    // `loadcardiofrommain` does.
    fillCombo(cboEquipment, PickListItems(Label1_33->text()));
}

void frmMainCardio::loadcardiofrommain(const QString& exercise)
{
    {
        const Filling filling;
        // Has to come before the name is set, because it empties the name box and sets the label
        // back to "Equipment". The template it loads is replaced below by the exercise's own, or
        // by the default one if the exercise has none.
        ClearCardio();
        txtExercise->setEditText(exercise);
        const QString name = txtExercise->currentText().trimmed();
        if (const QString kind = EquipmentKind(name); !kind.isEmpty()) Label1_33->setText(kind);
        fillEquipment();
        fillCombo(cboRoute, RoutesOfExercise(name));
        SSDetails->setMaxRows(0);
        QList<TemplateLine> lines = TemplateLines(name);
        if (lines.isEmpty()) lines = TemplateLines(QStringLiteral("default"));
        SSDetails->setMaxRows(int(lines.size()));
        for (int r = 1; r <= lines.size(); ++r)
            setFieldRow(r, lines[r - 1].fieldName, lines[r - 1].value, lines[r - 1].formula, true, false, true,
                        lines[r - 1].units);
    }
    // Stands outside the block on purpose: while `Filling` lives, `setchanged` returns at once,
    // and Save would stay off for the exercise just picked.
    setchanged();
}

void frmMainCardio::preloadcardio()
{
    {
        const QSignalBlocker blocker(lstWorkouts);
        lstWorkouts->setCurrentRow(-1);
        lstWorkouts->clearSelection();
    }
    ClearCardio();
    // Remembers which day the list was made for, so that `FollowWorkingDay` can tell when the
    // working day has moved on.
    shownDay_ = GetCurrentDate();
    const QList<DayEntry> entries = CardioEntriesOfDay(user(), shownDay_);
    {
        const QSignalBlocker blocker(txtExercise);
        for (const DayEntry& e : entries) txtExercise->addItem(e.name, e.key);
        // Adding the first item made it current while signals were held back. Going back to -1
        // makes the choice of item 0 below a real change, which fires `txtExercise_Click` and
        // opens the entry; without this step nothing would be opened.
        txtExercise->setCurrentIndex(-1);
        txtExercise->setEditText(QString());
    }
    if (txtExercise->count() > 0) {
        const Filling filling;   // choosing it opens the entry, which is no change
        txtExercise->setCurrentIndex(0);
    }
}

void frmMainCardio::FollowWorkingDay()
{
    if (shownDay_ == GetCurrentDate()) return;
    // No key together with an enabled Save means a new entry that is not logged yet. It stays on
    // show even though the day has changed, since loading the day's list would wipe it.
    if (CurrentCardioKey.isEmpty() && cmdCardioSave->isEnabled()) return;
    Trap(QStringLiteral("The day's entries could not be read"), [this] { preloadcardio(); });
}

void frmMainCardio::txtExercise_Click(int index)
{
    // Emptying the box reports index -1, which is no choice.
    if (index < 0) return;
    CurrentCardioKey = txtExercise->itemData(index).toString();
    // An item that carries no usable key opens nothing.
    if (Key(CurrentCardioKey) <= 0) return;
    OpenCardioEntry(CurrentCardioKey);
}

void frmMainCardio::OpenCardioEntry(const QString& key)
{
    // The key is taken over after the entry has been read, so a missing entry never becomes the
    // current one. Callers may pass `CurrentCardioKey` itself as `key`; `preloadcardio` clears it,
    // so `key` must not be used after that call.
    if (!LoadCardioInfo(key)) {
        preloadcardio();
        return;
    }
    CurrentCardioKey = key;
    SelectedCalendarKey = key;
    // `LoadCardioInfo` has ended its own guard, and the grid reports the changes made below as
    // well.
    const Filling filling;
    LoadShoeDist();
    LoadCardioSummary();
    LoadCardioDetails(key);
    // An entry logged without extra fields is offered the lines of its exercise's template. They
    // are stored if the entry is saved.
    if (SSDetails->maxRows() == 0) LoadCardioTemplate(txtExercise->currentText());
    cmdCardioPrint->setEnabled(true);
    cmdCardioDelete->setEnabled(true);
    cmdMap->setEnabled(true);
    cmdHRM->setEnabled(HeartRateWindowAvailable());
    // Comes last, as the entry on show matches what is stored; the next change by a person turns
    // Save on again.
    cmdCardioSave->setEnabled(false);
}

void frmMainCardio::setchanged()
{
    // This line is what separates a person's change from a fill by code. Without it, opening an
    // entry would offer to save it at once. An empty exercise name turns Save off, since an entry
    // cannot be stored without one.
    if (Loading) return;
    cmdCardioSave->setEnabled(!txtExercise->currentText().isEmpty());
}

void frmMainCardio::cboEquipment_Click()
{
    setchanged();
    Trap(QStringLiteral("The equipment's distance could not be read"), [this] { LoadShoeDist(); });
}

void frmMainCardio::cboRating_Click()
{
    setchanged();
    // The width is looked up from the rating's text, with an empty text for no rating. Changing
    // the label's width alone shows more or fewer stars, as the picture behind it stays the same.
    const int width = StarWidthTwips(cboRating->currentIndex() < 0 ? QString() : cboRating->currentText());
    imgstars->resize(TwipsToPixelsX(width), imgstars->height());
}

void frmMainCardio::editPickList(QComboBox* box, const QString& list)
{
    EditPickList(list);
    // The list is read again after the editor returns, so that its changes show up at once.
    // `fillCombo` leaves the box without a choice.
    Trap(QStringLiteral("The list could not be read"), [&] { fillCombo(box, PickListItems(list)); });
}

// --- saving --------------------------------------------------------------------------

QString frmMainCardio::startTimeText() const
{
    // Joins what `TimeParts` takes apart: "07:05" and "PM" give "07:05 PM". With no AM or PM
    // chosen, the trim removes the blank left at the end.
    return (txtStartTime->displayText() + QLatin1Char(' ') + cboAM->currentText()).trimmed();
}

QString frmMainCardio::endTimeText() const
{
    return (txtEndTime->displayText() + QLatin1Char(' ') + cboAM2->currentText()).trimmed();
}

// Takes the boxes as they stand and does no checking: a number that cannot be read becomes 0.
// `cmdCardioSave_Click` therefore has to check times and numbers before a save gets here.
CardioEntry frmMainCardio::EntryFromBoxes() const
{
    CardioEntry e;
    e.name = CutText(txtExercise->currentText(), CalendarNameLength).trimmed();
    e.startTime = startTimeText();
    e.endTime = endTimeText();
    e.rating = cboRating->currentText();
    // The first two characters hold the level's number: "3 " for a level 3 and "10" for a level
    // 10. This goes with the way `SetupCardio` builds the items and would not do for levels above
    // 99.
    e.intensity = LenientNumberOrZero(cboIntensity->currentText().left(2));
    e.calories = TypedNumber(txtCardioCals->text()).value_or(0);
    e.complete = chkdone->isChecked();
    e.comment = txtComments->toPlainText().trimmed();
    e.distance = TypedNumber(txtDist->text()).value_or(0);
    e.distanceUnit = cboDistUnit->currentText();
    e.plannedDistance = TypedNumber(txtPlannedDistance->text()).value_or(0);
    // A box that still has the focus may show `_` for missing digits, because `eventFilter` fills
    // them in when the focus leaves. They are therefore filled here as well.
    e.duration = FilledTime(txtTime->displayText());
    e.plannedDuration = FilledTime(txtPlannedTime->displayText());
    e.pace = txtSpeed->text();
    e.speedUnit = cboBaseUnit->currentText();
    e.plannedPace = txtPlannedSpeed->text();
    // The texts are cut to the same limits that the boxes were given, so they fit their columns.
    e.phase = CutText(cboTraining->currentText(), PhaseLength);
    e.equipment = CutText(cboEquipment->currentText(), EquipmentLength);
    e.route = CutText(cboRoute->currentText(), RouteLength);
    return e;
}

void frmMainCardio::cmdCardioSave_Click()
{
    const QString name = txtExercise->currentText().trimmed();
    // The text "Enter Exercise" is treated as a prompt left standing and not as a name.
    if (name.isEmpty() || name == QLatin1String("Enter Exercise")) {
        MsgBox(QStringLiteral("Please enter an exercise name before saving."), vbInformation, Message);
        return;
    }
    const QString start = txtStartTime->displayText();
    // The display text is tested, so a time with digits missing is judged with its blanks and not
    // as a shorter number.
    if (start.trimmed().isEmpty() || !IsTimeOnly(start)) {
        MsgBox(QStringLiteral("Please enter a valid Start Time."), vbInformation, Message);
        return;
    }
    const QString end = txtEndTime->displayText();
    if (end.trimmed().isEmpty() || !IsTimeOnly(end)) {
        MsgBox(QStringLiteral("Please enter a valid End Time."), vbInformation, Message);
        return;
    }
    // All three must lie between 0 and `MostTypedNumber`. This check matters because
    // `EntryFromBoxes` would turn unreadable text into 0 and store it without a word.
    if (!CheckNumberFields({{txtCardioCals->text(), QStringLiteral("Calories Burned"), 0, MostTypedNumber, txtCardioCals},
                            {txtDist->text(), QStringLiteral("Distance"), 0, MostTypedNumber, txtDist},
                            {txtPlannedDistance->text(), QStringLiteral("Planned Distance"), 0, MostTypedNumber,
                             txtPlannedDistance}}))
        return;
    // The key decides between logging a new entry on chosen days and changing the one that is
    // open.
    if (CurrentCardioKey.isEmpty()) saveNewEntry();
    else saveOpenEntry();
}

void frmMainCardio::saveNewEntry()
{
    const QString name = txtExercise->currentText().trimmed();
    if (!chosenExercise()) {
        // The typed exercise becomes the list's choice without reloading the
        // boxes: a name the list holds (as names compare) is chosen there, a
        // new one is listed.
        const QSignalBlocker blocker(lstWorkouts);
        SelectListItem(lstWorkouts, name);
        if (!chosenExercise()) {
            auto* item = new QListWidgetItem(name);
            item->setData(Qt::UserRole, 0);
            lstWorkouts->addItem(item);
            // Chosen by the item, since the sorted list decides its row. The signals are blocked,
            // because `lstWorkouts_Click` would clear the boxes that are about to be saved.
            lstWorkouts->setCurrentItem(item);
        }
    }
    if (MsgBox(QStringLiteral("Save this exercise to your calendar?"), vbYesNo | vbQuestion, Action) != vbYes) return;
    {
        // The failure is carried out of the inner block, so that the transaction and the wait
        // cursor are gone before the message box waits for an answer.
        std::optional<Failure> failed;
        {
            // One save logs every chosen day or none: a failure leaves no day
            // behind, so pressing Save again logs them all once. The chooser
            // is part of it: a window that fails to open there keeps the entry.
            try {
                const QStringList days = ChooseDates(name);
                // The chooser left without a day logs nothing: the entry stays unsaved.
                if (days.isEmpty()) return;
                // Made after the date chooser has closed, so a person picks the days with the
                // normal cursor.
                const WaitCursor wait;
                Transaction t(UserDb());
                for (const QString& day : days) {
                    // Each day becomes an entry of its own, so no key from the day before may
                    // carry over. After the last day the window holds that day's entry, and a
                    // further Save changes it alone.
                    CurrentCardioKey.clear();
                    SaveCardio(day);
                }
                t.commit();
            } catch (const Failure& failure) {
                failed = failure;
                // `SaveCardio` may have set the key of a row that was not kept. Left in place, it
                // would send the next Save to `saveOpenEntry` for an entry that does not exist.
                CurrentCardioKey.clear();
                SelectedCalendarKey.clear();
            }
        }
        if (failed) {
            ShowFailure(*failed, QStringLiteral("The exercise could not be saved to the calendar"), Message);
            return;   // nothing landed: Save stays on
        }
        // Runs after the commit, so trouble with the library or the summary cannot undo the logged
        // days.
        afterSave();
        MsgBox(QStringLiteral("Exercise saved to calendar."), vbInformation, Message);
    }
    cmdCardioSave->setEnabled(false);
}

void frmMainCardio::SaveCardio(const QString& day)
{
    // An empty day means the working day. A text that is no date throws, and in `saveNewEntry`
    // this ends the whole save, including the days already written.
    const QDate date = day.trimmed().isEmpty() ? ParseStoredDate(GetCurrentDate()) : ParseStoredDate(day);
    if (!date.isValid()) throw Failure(Failure::TypeMismatch, QStringLiteral("The day %1 is no date").arg(day));
    const QString stored = FormatStoredDate(date);
    // The boxes and the grid are read again for each day; nothing changes them in between, so all
    // the days get the same content.
    const int key = AddCardioEntry(user(), stored, EntryFromBoxes(), DetailsFromGrid());
    CurrentCardioKey = QString::number(key);
    SelectedCalendarKey = CurrentCardioKey;
}

void frmMainCardio::afterSave()
{
    const CardioEntry entry = EntryFromBoxes();
    // The library's row follows the entries, which have landed by now.
    Trap(QStringLiteral("The exercise's last values could not be stored"), [&] {
        // "All" is a filter and no category, so an exercise saved under it goes to " My
        // Exercises". The leading blank is part of that name. The library and the summary are
        // trapped apart, so a failure in one does not keep the other, or the buttons below, from
        // being brought up to date.
        const QString category = cboCategory->currentText();
        SaveLibraryExercise(entry.name, category == QLatin1String("All") ? QStringLiteral(" My Exercises") : category,
                            {entry.comment, entry.distance, entry.distanceUnit, txtTime->displayText()});
    });
    Trap(QStringLiteral("The summary could not be read"), [this] { LoadCardioSummary(); });
    cmdCardioSave->setEnabled(false);
    // The window now holds a logged entry, which can be printed and deleted.
    cmdCardioPrint->setEnabled(true);
    cmdCardioDelete->setEnabled(true);
    cmdMap->setEnabled(true);
    cmdHRM->setEnabled(HeartRateWindowAvailable());
    SSDetails->setEnabled(true);
}

void frmMainCardio::saveOpenEntry()
{
    OpenEntrySave outcome = OpenEntrySave::Saved;
    try {
        // Writes to the one row the key names and asks for no dates. After a failure the method
        // returns with the key and the Save button unchanged, so the same changes can be saved
        // again.
        outcome = SaveOpenCardioEntry(user(), Key(CurrentCardioKey), EntryFromBoxes(), DetailsFromGrid());
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The entry could not be saved"), Message);
        return;
    }
    // Another window may have deleted the entry in the meantime. The boxes keep their content, and
    // Save is not turned off, as nothing was stored.
    if (outcome == OpenEntrySave::EntryGone) {
        MsgBox(QStringLiteral("This entry is no longer on the calendar, so nothing was saved. Press New to log it again."),
               vbInformation, Message);
        return;
    }
    Trap(QStringLiteral("The summary could not be read"), [this] { LoadCardioSummary(); });
    cmdCardioSave->setEnabled(false);
}

// --- the other buttons -----------------------------------------------------------------

void frmMainCardio::cmdClearCardio_Click()
{
    Trap(QStringLiteral("The window could not be emptied"), [this] { ClearCardio(); });
    {
        const QSignalBlocker blocker(lstWorkouts);
        lstWorkouts->setCurrentRow(-1);
        // `chosenExercise` goes by the selection, so dropping the current row is not enough. With
        // nothing selected, a click on the same exercise counts as a change again and loads it.
        lstWorkouts->clearSelection();
    }
    txtExercise->setFocus();
}

void frmMainCardio::cmdCardioDelete_Click()
{
    // One button serves two things. An open calendar entry comes first, and its exercise stays in
    // the library; with no key, the exercise chosen in the list is what gets deleted.
    if (!CurrentCardioKey.isEmpty()) {
        if (MsgBox(QStringLiteral("Delete this Exercise from the Calendar?"), vbYesNo | vbQuestion, Action) != vbYes) return;
        Trap(QStringLiteral("The entry could not be deleted"), [this] {
            DeleteCardioEntry(user(), Key(CurrentCardioKey));
            ClearCardio();
        });
        return;
    }
    QListWidgetItem* item = chosenExercise();
    if (!item) return;
    if (MsgBox(QStringLiteral("Delete this Exercise?"), vbYesNo | vbQuestion, Action) != vbYes) return;
    Trap(QStringLiteral("The exercise could not be deleted"), [&] {
        DeleteLibraryExercise(item->text());
        {
            const QSignalBlocker blocker(lstWorkouts);
            delete lstWorkouts->takeItem(lstWorkouts->row(item));
            lstWorkouts->setCurrentRow(-1);
        }
        ClearCardio();
    });
}

void frmMainCardio::cmdCardioPrint_Click()
{
    if (txtExercise->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a name before printing."), vbInformation, Message);
        return;
    }
    // The page is made from the boxes and not from the stored entry, so changes that are not saved
    // yet are printed too.
    CardioPageData d;
    d.name = txtExercise->currentText().trimmed();
    d.instruction = txtComments->toPlainText();
    d.startTime = startTimeText();
    d.distance = txtDist->text() + QLatin1Char(' ') + cboDistUnit->currentText();
    d.duration = txtTime->displayText();
    d.pace = (txtSpeed->text() + QLatin1Char(' ') + cboBaseUnit->currentText()).trimmed();
    d.effort = cboIntensity->currentText();
    d.calories = txtCardioCals->text();
    const auto rows = [](const SpreadGrid* grid) {
        QList<QStringList> out;
        // Starts at row 1, so the headings in row 0 are left out. All four columns are copied,
        // including the hidden column 4 of the extra fields.
        for (int r = 1; r <= grid->maxRows(); ++r) {
            QStringList row;
            for (int c = 1; c <= 4; ++c) row << grid->cellText(c, r);
            out << row;
        }
        return out;
    };
    d.fields = rows(SSDetails);
    d.mileage = rows(SSMileage);
    QString page;
    try {
        page = WriteCardioPage(d);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The page could not be written"), Message);
        // Without a page there is nothing to show, so the viewer is not opened.
        return;
    }
    showPage(page);
}

void frmMainCardio::showPage(const QString& page)
{
    ReportPage = page;
    DialogText.clear();
    ShowWebView(true);
}

void frmMainCardio::cmdCalc_Click()
{
    Trap(QStringLiteral("The pace could not be calculated"), [this] {
        const QString distUnit = cboDistUnit->currentText();
        const QString unit = cboBaseUnit->currentText();
        const auto calc = [&](QLineEdit* time, QLineEdit* distance, QLineEdit* pace) {
            const double d = TypedNumber(distance->text()).value_or(0);
            // Written as "not greater than 0" so that a value that is no number is turned away as
            // well. False means that time or distance is missing, and the pace box keeps its text.
            if (!(TimeToHours(FilledTime(time->displayText())) > 0) || !(d > 0)) return false;
            // The distance is first brought to the length the pace unit counts in: 10 km in
            // 01:00:00 stays 10 for "kph", but becomes about 6.2 miles for "mph".
            if (const auto text = PaceText(time->displayText(), ConvertDistance(d, distUnit, unit), unit))
                pace->setText(*text);
            return true;
        };
        // The planned pace is worked out when the actual time and distance were usable. If they
        // are not, the planned boxes are not looked at.
        if (!distUnit.isEmpty() && !unit.isEmpty() && calc(txtTime, txtDist, txtSpeed))
            calc(txtPlannedTime, txtPlannedDistance, txtPlannedSpeed);
    });
    // Text set by code does not fire `textEdited`, so the change has to be marked here.
    setchanged();
}

void frmMainCardio::cmdCalcCals_Click()
{
    if (cboIntensity->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select an intensity to calculate calories burned."), vbInformation, Message);
        return;
    }
    for (const auto& [box, message] : {std::pair{txtStartTime, "Please enter a valid Start Time."},
                                       std::pair{txtEndTime, "Please enter a valid End Time."}}) {
        const QString text = box->displayText();
        if (text.trimmed().isEmpty() || !IsTimeOnly(text)) {
            MsgBox(QLatin1String(message), vbInformation, Message);
            return;
        }
    }
    Trap(QStringLiteral("The calories could not be calculated"), [this] {
        const std::optional<double> weight = BodyWeightForDay(user(), GetCurrentDate());
        // Without a known weight for the working day nothing can be worked out, and the calories
        // box keeps what it has.
        if (!weight || *weight <= 0) return;
        // Undoes the scaling done in `SetupCardio`: item data of 500 stands for a rate of 0.5.
        const double rate = cboIntensity->currentData().toDouble() / 1000;
        txtCardioCals->setText(BoxNumber(CaloriesBurned(txtTime->displayText(), *weight, rate)));
        setchanged();
    });
}

// --- focus and size --------------------------------------------------------------------

bool frmMainCardio::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Selecting waits for the event loop, because a mouse press that brings the focus would set
    // the caret afterwards and drop the selection. The edit is the timer's context, so nothing
    // runs if it is destroyed first.
    if (edit && event->type() == QEvent::FocusIn) {
        // Typing replaces the whole text.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (edit && event->type() == QEvent::FocusOut && !edit->inputMask().isEmpty()) {
        // Applies to the boxes with a mask, that is the times; distances and paces keep what was
        // typed. The text is set again just when filling changed it.
        const QString filled = FilledTime(edit->displayText());
        if (filled != edit->displayText()) edit->setText(filled);
    } else if (watched == txtEndTime && event->type() == QEvent::MouseButtonPress) {
        setchanged();
    }
    // No event is swallowed here: each goes on to the base class, so the boxes still get their
    // normal focus and mouse handling.
    return Form::eventFilter(watched, event);
}

void frmMainCardio::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The heading bar follows the page's width and the side panel its height; the boxes and grids
    // to the right keep their design size. The panel's height is held at 0 or more for a page
    // shorter than the heading bar.
    const QSize page = pageSize();
    GroupBox1->resize(page.width(), GroupBox1->height());
    pnlWorkouts->resize(pnlWorkouts->width(), std::max(0, page.height() - pnlWorkouts->y()));
    lstWorkouts->resize(lstWorkouts->width(),
                        std::abs(page.height() - lstWorkouts->y() - pnlWorkouts->y() - TwipsToPixelsY(600) - TwipsToPixelsY(600)));
    // Placed from the list's new height, so this must come after the list has been resized.
    cmdViewExercise->move(cmdViewExercise->x(), lstWorkouts->y() + lstWorkouts->height() + TwipsToPixelsY(120));
}

} // namespace qv
