/*
 * Runs the window where a strength workout is planned, logged and changed: header boxes, a side
 * list of exercises or stored templates, and a grid of exercise lines. The grid is filled from a
 * template, from a logged calendar workout or by dropping an exercise, and is read back row by row
 * for loads and saves. CurrentWorkoutKey steers saving and deleting: empty means a template, set
 * means a workout logged on a day. DialogText carries the id of the picked exercise between list,
 * grid and dialogs. Another workout may be shown only after the playback, which reads this window,
 * has been ended.
 */
#include "strength/log/frmMainWorkouts.h"
#include "core/TimeBox.h"

#include "records/BodyWeight.h"
#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/DateChooser.h"
#include "core/FormKit.h"
#include "core/HeartRateHooks.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"
#include "core/TimeBox.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"
#include "core/StarPicture.h"
#include "strength/log/WorkoutPictures.h"
#include "strength/log/WorkoutPlayback.h"
#include "strength/log/frmExportWorkout.h"
#include "strength/log/frmPrintStrength.h"
#include "strength/log/frmTimer.h"
#include "strength/log/frmAnatomy.h"
#include "strength/log/frmOneRepMax.h"
#include "strength/log/frmWorkoutAddExercise.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <limits>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString ActionTitle = QStringLiteral("Action");
const QString StrengthTraining = QStringLiteral("Strength Training");
// The two values of ActivityMode. They tell what the side list holds, and so what a click, a
// double click, a drag or a new category does.
const QString ExerciseMode = QStringLiteral("exercise");
const QString WorkoutMode = QStringLiteral("workout");
const QColor GoalGreen(0, 128, 0);
const QColor OneRmBack(229, 229, 255);

// Designed places (twips).
constexpr int PanelTop = 390;
constexpr int PanelWidth = 3195;
// Measured from the top of pnlWorkouts, whereas GridTop below is measured from the top of the
// window.
constexpr int ListTop = 1200;
constexpr int GridLeft = 3405;
constexpr int GridTop = 3795;
constexpr int CommandsWidth = 1875;
constexpr int CommandsHeight = 6600;
// The command column starts at 16770 - 1875 - 100 = 14795, clear of the header group and the grid,
// which end at 3405 + 11295 = 14700.
constexpr int DesignWidth = 16770;

void Inform(const QString& text) { MsgBox(text, vbInformation, MessageTitle); }

// A cell's plain value, without moving the grid's current cell.
QString Value(SpreadGrid* g, int col, int row)
{
    // value() reads the cell the grid's position stands on, so the position is remembered, moved
    // and put back. Callers in the middle of formatting a line keep their place.
    const int c = g->col(), r = g->row();
    g->setPosition(col, row);
    const QString v = g->value();
    g->setPosition(c, r);
    return v;
}

// Column first, then row. Row 0 holds the headings and the exercise lines count from 1.
void SetValue(SpreadGrid* g, int col, int row, const QString& text) { g->setCellText(col, row, text); }

// Tells whether a cell was given a check box, as formatLine does in the Done column. gridLines
// passes the answer on with each line, and the saving methods use it to choose the lines that get
// a default set or weight. The type is asked of the current position, hence the same move and
// return as in Value.
bool IsCheckBox(SpreadGrid* g, int col, int row)
{
    const int c = g->col(), r = g->row();
    g->setPosition(col, row);
    const bool check = g->cellType() == SpreadGrid::CellCheckBox;
    g->setPosition(c, r);
    return check;
}

// A number as a cell shows it: "" for 0.
QString NonZero(double v) { return v == 0 ? QString() : PlainNumber(v); }

// The positive whole number a key text holds, else none.
std::optional<int> KeyOf(const QString& text)
{
    // Read as 64 bits so that a number too large for an int is noticed and refused instead of
    // being cut. " 15 " gives 15; "0", "-3", "12a", "" and "2147483648" give none.
    bool ok = false;
    const qlonglong key = text.trimmed().toLongLong(&ok);
    if (!ok || key < 1 || key > std::numeric_limits<int>::max()) return std::nullopt;
    return int(key);
}

// The time box's text and its AM/PM choice as a stored time shows them.
std::pair<QString, QString> SplitStoredTime(const QString& stored)
{
    const std::optional<QTime> t = ParseStoredTime(stored);
    // A text that does not read as a time comes back whole with no AM/PM part. ShowWorkout then
    // leaves the AM/PM list without a choice.
    if (!t) return {stored.trimmed(), QString()};
    const QString text = FormatStoredTime(*t);   // "09:00 AM"
    // In "09:00 AM" the blank is at position 5: the box gets "09:00" and the list "AM".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return {text.left(blank), text.mid(blank + 1)};
}

} // namespace

// --- the side list's drag ----------------------------------------------------------------

// An exercise dragged from the side list: its id, in a format of its own that
// the workout grid takes, so no drop from elsewhere adds an exercise.
const QString WorkoutSideList::PickFormat = QStringLiteral("application/x-quorvane-exercise-pick");

QStringList WorkoutSideList::mimeTypes() const { return {PickFormat}; }

void WorkoutSideList::mousePressEvent(QMouseEvent* event)
{
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    // Worked out before the base class handles the press, because that may change the selection. A
    // press on the entry already chosen raises no selection change, so the itemClicked handler
    // needs this flag to choose it again. Without the flag a first click on an entry would be
    // handled twice, once for the selection and once for the click.
    pressedOnChosen = item && item == currentItem() && item->isSelected();
    QListWidget::mousePressEvent(event);
}

QMimeData* WorkoutSideList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // A view that gets no data starts no drag, so this also keeps the templates of the workouts
    // mode from being dragged.
    if (!dragsExercises || items.isEmpty()) return nullptr;
    const QVariant id = items.first()->data(Qt::UserRole);
    // cboCategory_Click gives an entry an id only when its source has one. An entry without one
    // names no exercise that a drop could look up.
    if (!id.isValid()) return nullptr;
    auto* data = new QMimeData;
    // The id travels as decimal digits, 42 as "42", which is the form SSStrength_Drop turns back
    // into a number. The view takes over the returned object.
    data->setData(PickFormat, QByteArray::number(id.toLongLong()));
    return data;
}

// --- the window ------------------------------------------------------------------------

frmMainWorkouts::frmMainWorkouts()
{
    setObjectName(QStringLiteral("frmMainWorkouts"));
    setWindowTitle(QStringLiteral("Workouts"));
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SizeTwips(this, DesignWidth, 10560);
    // The command column follows the right edge: the window is never
    // narrower than its design, where the column stands beside the header's
    // group, nor lower than the column and the panel's margin under it. The
    // main window's area scrolls to the rest.
    setMinimumSize(TwipsToPixelsX(DesignWidth), TwipsToPixelsY(PanelTop + CommandsHeight + 500));
    buildControls();
    // Made in the constructor because ClearStrength, ShowTemplate, ShowWorkout and Unload call it
    // without testing for null.
    playback = new WorkoutPlayback(this);
}

frmMainWorkouts::~frmMainWorkouts() = default;

// Makes the controls, places them in twips and connects their events. The signals are live from
// then on, also for changes made by code, which is why Load and cmdActivity_Click fill some of the
// lists under a QSignalBlocker.
void frmMainWorkouts::buildControls()
{
    GroupBox2 = new QGroupBox(this);
    PlaceTwips(GroupBox2, 0, 0, DesignWidth, PanelTop);
    lblCategory = MakeLabel(StrengthTraining, GroupBox2, 3405, 60, 8000, 330);
    lblCategory->setFont(DesignFont(QStringLiteral("Arial"), 12));
    QFont bold = lblCategory->font();
    bold.setBold(true);
    lblCategory->setFont(bold);

    pnlWorkouts = new QWidget(this);
    PlaceTwips(pnlWorkouts, 0, PanelTop, PanelWidth, 9600);
    cmdActivity[0] = MakeButton(QStringLiteral("Exercises"), pnlWorkouts, 60, 60, 1500, 405);
    cmdActivity[1] = MakeButton(QStringLiteral("Workouts"), pnlWorkouts, 1620, 60, 1500, 405);
    cboCategory = MakeList(pnlWorkouts, 60, 600, 3060);
    lstExercises = new WorkoutSideList(pnlWorkouts);
    lstExercises->setObjectName(QStringLiteral("lstExercises"));
    PlaceTwips(lstExercises, 60, ListTop, 3060, 7000);
    lstExercises->setDragDropMode(QAbstractItemView::DragOnly);
    cmdAdd = MakeButton(QStringLiteral("Add Exercise to Workout"), pnlWorkouts, 60, ListTop + 7060, 3060, 405);
    // Stays off until lstExercises_Click finds a chosen exercise.
    cmdAdd->setEnabled(false);

    GroupBox3 = new QGroupBox(this);
    PlaceTwips(GroupBox3, GridLeft, PanelTop, 11295, 2820);
    QWidget* g = GroupBox3;
    MakeLabel(QStringLiteral("Workout"), g, 120, 300, 1000);
    txtWorkout = MakeEdit(g, 1200, 270, 4000);
    CapLength(txtWorkout, CalendarNameLength);
    QFont nameFont = txtWorkout->font();
    nameFont.setBold(true);
    txtWorkout->setFont(nameFont);
    MakeLabel(QStringLiteral("Description"), g, 120, 700, 1000);
    txtComments = MakeEdit(g, 1200, 670, 4000);
    MakeLabel(QStringLiteral("Starts"), g, 120, 1100, 1000);
    txtStartTime = MakeEdit(g, 1200, 1070, 800);
    cboAM = MakeList(g, 2060, 1070, 800);
    MakeLabel(QStringLiteral("Ends"), g, 120, 1500, 1000);
    txtEndTime = MakeEdit(g, 1200, 1470, 800);
    cboAM2 = MakeList(g, 2060, 1470, 800);
    chkComplete = Named(MakeCheck(QStringLiteral(" Workout is Done"), g, 1200, 1900, 2400, 315), "chkComplete");

    MakeLabel(QStringLiteral("Rating"), g, 5400, 300, 1100);
    cboRating = MakeList(g, 6600, 270, 1800);
    imgstars = new QLabel(g);
    imgstars->setObjectName(QStringLiteral("imgstars"));
    imgstars->setPixmap(StarPicture());
    imgstars->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(imgstars, 8460, 285, 1500, 285);
    MakeLabel(QStringLiteral("Intensity"), g, 5400, 700, 1100);
    cboIntensity = MakeList(g, 6600, 670, 3000);
    cboIntensity->setToolTip(QStringLiteral("Select the intensity of your workout."));
    MakeLabel(QStringLiteral("Load"), g, 5400, 1100, 1100);
    // An edit box in spite of its prefix. It shows the load worked out from the grid; header()
    // does not read it, so its text is not part of what is saved.
    lblTotal = MakeEdit(g, 6600, 1070, 1200);
    cmdCalcLoad = MakeButton(QStringLiteral("calculate"), g, 7860, 1050, 900, 345);
    cmdCalcLoad->setToolTip(QStringLiteral("Calcuate Workout Load (Make sure done is checked for each exercise)"));
    MakeLabel(QStringLiteral("Calories Burned"), g, 5400, 1500, 1200);
    txtCals = MakeEdit(g, 6600, 1470, 1200);
    cmdCalcCals = MakeButton(QStringLiteral("calculate"), g, 7860, 1450, 900, 345);
    Picture1 = new QLabel(g);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setToolTip(QStringLiteral("Anatomy"));
    Picture1->setPixmap(MuscleChartPicture().scaled(TwipsToPixelsX(1200), TwipsToPixelsY(2400), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    Picture1->setCursor(Qt::PointingHandCursor);
    PlaceTwips(Picture1, 9900, 200, 1300, 2500);
    // A QLabel has no clicked signal, so eventFilter watches the picture for the release of the
    // mouse button.
    Picture1->installEventFilter(this);
    cboVoice = MakeList(g, 5400, 1900, 1800);
    cboVoice->setVisible(false);

    const char* const actions[] = {"Save", "New Workout", "Delete", "Print", "New Exercise", "Heart Rate", "Send to Web"};
    QPushButton** actionButtons[] = {&cmdSave, &cmdClear, &cmdDelete, &cmdPrint, &cmdViewFood, &cmdHRM, &cmdSendtoWeb};
    // Captions and button pointers are paired by index, so a new button needs an entry at the same
    // place in both arrays and a higher bound here. Button i stands at 3405 + i * 1260: "Save" at
    // 3405, "Send to Web" at 3405 + 6 * 1260 = 10965, with gaps of 60 twips.
    for (int i = 0; i < 7; ++i)
        *actionButtons[i] = MakeButton(QString::fromLatin1(actions[i]), this, GridLeft + i * 1260, GridTop - 465, 1200, 405);

    SSStrength = new SpreadGrid(this);
    SSStrength->setObjectName(QStringLiteral("SSStrength"));
    SetControlKind(SSStrength, ControlKind::Spread);
    PlaceTwips(SSStrength, GridLeft, GridTop, 11295, 6375);
    SSStrength->setMaxCols(StrengthColumns);
    SSStrength->setMaxRows(0);
    SSStrength->setDropEnabled(true);
    SSStrength->setDropFormat(WorkoutSideList::PickFormat);

    GroupBox1 = new QGroupBox(this);
    PlaceTwips(GroupBox1, DesignWidth - CommandsWidth - 100, PanelTop, CommandsWidth, CommandsHeight);
    const struct {
        QPushButton** button;
        const char* caption;
        const char* tip;
    } commands[] = {{&cmdInsertSet, "Insert Set", "Insert"}, {&cmdRemoveSet, "Delete Set", "Cut"},
                    {&cmdUp, "Move Up", "Move Up"},       {&cmdDown, "Move Down", "Move Down"},
                    {&PushButton1, "Fill Goals", "Fill my Goals"}, {&cmdFont, "Font Size", "Change Font Size"},
                    {&cmdRest, "Rest Timer", "Start Timer"},   {&cmdSetupGoals, "Setup Goals", "Fill my Goals"},
                    {&cmd1RM, "1 Rep Max", "Calc 1RM"},        {&cmdVoice, "Speak to Me", "Speak to Me"},
                    {&cmdStop, "Stop Speak", "Speak to Me"}};
    // Eleven buttons of 405 twips, one each 480: the last starts at 150 + 10 * 480 = 4950 and ends
    // at 5355, inside the column's 6600. The order of the table is the order on the screen.
    int top = 150;
    for (const auto& c : commands) {
        *c.button = MakeButton(QString::fromLatin1(c.caption), GroupBox1, 90, top, CommandsWidth - 180, 405);
        (*c.button)->setToolTip(QString::fromLatin1(c.tip));
        top += 480;
    }
    cmdStop->setVisible(false);
    // StrengthCheckMoveButtons turns these on once the grid has an active row.
    for (QPushButton* b : {cmdInsertSet, cmdRemoveSet, cmdUp, cmdDown, cmd1RM}) b->setEnabled(false);
    // Print, Send to Web and Heart Rate wait for a workout.
    for (QPushButton* b : {cmdPrint, cmdSendtoWeb, cmdHRM}) b->setEnabled(false);

    const auto names = [](QWidget* w, const char* name) { w->setObjectName(QLatin1String(name)); };
    names(cboCategory, "cboCategory");
    names(txtWorkout, "txtWorkout");
    names(txtComments, "txtComments");
    names(txtStartTime, "txtStartTime");
    names(txtEndTime, "txtEndTime");
    names(cboAM, "cboAM");
    names(cboAM2, "cboAM2");
    names(cboRating, "cboRating");
    names(cboIntensity, "cboIntensity");
    names(lblTotal, "lblTotal");
    names(txtCals, "txtCals");

    // Events.
    connect(cmdActivity[0], &QPushButton::clicked, this, [this] { cmdActivity_Click(0); });
    connect(cmdActivity[1], &QPushButton::clicked, this, [this] { cmdActivity_Click(1); });
    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    // The id is in DialogText from the press on, before a release or a drag. SSStrength_Drop falls
    // back on it when a drop brings no text.
    connect(lstExercises, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (item && item->isSelected()) DialogText = itemData(item);
    });
    // An entry is chosen by a click or a key alike: the window follows the
    // selection, and a click on the entry already chosen chooses it again.
    connect(lstExercises, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = lstExercises->currentItem(); item && item->isSelected()) lstExercises_Click();
    });
    connect(lstExercises, &QListWidget::itemClicked, this, [this] {
        if (lstExercises->pressedOnChosen) lstExercises_Click();
    });
    connect(lstExercises, &QListWidget::itemDoubleClicked, this, [this] { lstExercises_DblClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmMainWorkouts::cmdAdd_Click);
    // The list follows every change of the library, wherever it was made.
    connect(StrengthLibraryNotifier::instance(), &StrengthLibraryNotifier::changed, this, [this] { refillExercises(); });

    // textChanged and currentIndexChanged are raised by code as well as by the person, so filling
    // the window with a workout can turn Save on. Code that wants Save off must switch it off
    // after its last change to these controls.
    connect(txtWorkout, &QLineEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
    connect(txtComments, &QLineEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
    connect(txtStartTime, &QLineEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
    // A change of the end time is saved too.
    connect(txtEndTime, &QLineEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
    connect(cboAM2, &QComboBox::currentIndexChanged, this, [this] { cmdSave->setEnabled(true); });
    connect(cboAM, &QComboBox::currentIndexChanged, this, [this] { cboAM_Click(); });
    connect(cboIntensity, &QComboBox::currentIndexChanged, this, [this] { cmdSave->setEnabled(true); });
    connect(cboRating, &QComboBox::currentIndexChanged, this, [this] { cboRating_Click(); });
    connect(chkComplete, &QCheckBox::toggled, this, [this] { cmdSave->setEnabled(true); });
    for (QLineEdit* box : {txtStartTime, txtEndTime}) box->installEventFilter(this);

    connect(cmdSave, &QPushButton::clicked, this, &frmMainWorkouts::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMainWorkouts::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMainWorkouts::cmdDelete_Click);
    connect(cmdViewFood, &QPushButton::clicked, this, &frmMainWorkouts::cmdViewFood_Click);
    connect(cmdInsertSet, &QPushButton::clicked, this, &frmMainWorkouts::cmdInsertSet_Click);
    connect(cmdRemoveSet, &QPushButton::clicked, this, &frmMainWorkouts::cmdRemoveSet_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmMainWorkouts::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmMainWorkouts::cmdDown_Click);
    connect(PushButton1, &QPushButton::clicked, this, &frmMainWorkouts::PushButton1_Click);
    connect(cmdFont, &QPushButton::clicked, this, &frmMainWorkouts::cmdFont_Click);
    connect(cmdSetupGoals, &QPushButton::clicked, this, [] { OpenTrainingSettings(); });
    connect(cmd1RM, &QPushButton::clicked, this, &frmMainWorkouts::cmd1RM_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMainWorkouts::cmdPrint_Click);
    connect(cmdHRM, &QPushButton::clicked, this, &frmMainWorkouts::cmdHRM_Click);
    connect(cmdRest, &QPushButton::clicked, this, &frmMainWorkouts::cmdRest_Click);
    connect(cmdVoice, &QPushButton::clicked, this, &frmMainWorkouts::cmdVoice_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmMainWorkouts::cmdStop_Click);
    connect(cmdSendtoWeb, &QPushButton::clicked, this, &frmMainWorkouts::cmdSendtoWeb_Click);
    connect(cmdCalcLoad, &QPushButton::clicked, this, &frmMainWorkouts::cmdCalcLoad_Click);
    connect(cmdCalcCals, &QPushButton::clicked, this, &frmMainWorkouts::cmdCalcCals_Click);

    connect(SSStrength, &SpreadGrid::changed, this, &frmMainWorkouts::SSStrength_Change);
    connect(SSStrength, &SpreadGrid::clicked, this, &frmMainWorkouts::SSStrength_Click);
    connect(SSStrength, &SpreadGrid::doubleClicked, this, &frmMainWorkouts::SSStrength_DblClick);
    connect(SSStrength, &SpreadGrid::leaveRow, this, [this](int row, int) { SSStrength_LeaveRow(row); });
    connect(SSStrength, &SpreadGrid::keyDown, this, [this](int& keyCode, int) { SSStrength_KeyDown(keyCode); });
    connect(SSStrength, &SpreadGrid::dropped, this, [this](int, int, const QString& text) { SSStrength_Drop(text); });
}

bool frmMainWorkouts::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here. The time boxes below let theirs go on, since the line
    // edit still has to handle it.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        DefaultInstance<frmAnatomy>()->ShowModal();
        return true;
    }
    if ((watched == txtStartTime || watched == txtEndTime)
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued, because this filter runs before the box handles the event. Selecting at once
        // would be undone when the box then sets its own cursor. The box is the call's context, so
        // the call is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    }
    return Form::eventFilter(watched, event);
}

void frmMainWorkouts::Load()
{
    ActivityMode = ExerciseMode;
    // Set before the side list is filled: cboCategory_Click, reached through cmdActivity_Click(0),
    // lists the exercises of the category in this label.
    lblCategory->setText(WorkoutCategory);
    for (QComboBox* ampm : {cboAM, cboAM2}) FillAmPmList(ampm);
    {
        const QSignalBlocker block(cboRating);
        cboRating->addItems({QStringLiteral("Personal Best"), QStringLiteral("Excellent"), QStringLiteral("Very Good"),
                             QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")});
        cboRating->setCurrentIndex(-1);
    }
    // Called by hand because the signal was blocked. With no rating chosen it shrinks the star
    // label to 15 twips.
    cboRating_Click();
    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        // The mask keeps the colon in place and shows "_" for a missing digit. The time checks
        // read displayText rather than text for that reason: a gap is still visible there.
        box->setInputMask(QStringLiteral("99:99;_"));
        // Stands for a time not yet given: cmdCalcCals_Click asks for a real one when it finds
        // this text.
        box->setText(QStringLiteral("00:00"));
    }
    // A stored size of 0 or less leaves the grid's font as it is.
    if (const int size = Settings::gridFontSize(); size > 0) applyGridFontSize(size, true);
    if (const std::optional<qlonglong> user = CurrentUser()) {
        const QSignalBlocker block(cboIntensity);
        // Each intensity carries its rate as item data, which cmdCalcCals_Click hands to
        // WorkoutCalories. Without a current user the list stays empty, and the calories can't be
        // worked out since no intensity can be chosen.
        for (const auto& [text, rate] : UserIntensities(*user)) cboIntensity->addItem(text, rate);
        cboIntensity->setCurrentIndex(-1);
    }
    cmdActivity_Click(0);
    // Empty on purpose: SetupStrengthGrid then picks the main category, writes it back and makes
    // it the WorkoutCategory.
    QString category;
    SetupStrengthGrid(category);
    if (!CurrentWorkoutKey.isEmpty()) ShowWorkout(CurrentWorkoutKey);
    StrengthCheckMoveButtons();
    CurrentView = QStringLiteral("Workouts");
}

void frmMainWorkouts::Unload(bool& cancel)
{
    // cancel is left as it came, so this window does not hold up its own closing.
    Q_UNUSED(cancel)
    playback->abort();
}

void frmMainWorkouts::Form_Activate()
{
    // An activation can arrive before Load has run or after Unload. Such a one must not make this
    // window the current view.
    if (isLoaded() && !isUnloaded()) CurrentView = QStringLiteral("Workouts");
}

void frmMainWorkouts::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    const int w = PixelsToTwipsX(pageSize().width());
    const int h = PixelsToTwipsY(pageSize().height());
    // abs keeps a size from turning negative. At the least height, 390 + 6600 + 500 = 7490 twips,
    // the panel is 6600 high and the list 4790. The Add button then starts at 1200 + 4790 + 60 =
    // 6050 and ends at 6455. It keeps this distance of 145 from the panel's lower edge at greater
    // heights, since panel and list grow alike.
    const int panelHeight = std::abs(h - PanelTop - 500);
    pnlWorkouts->resize(pnlWorkouts->width(), TwipsToPixelsY(panelHeight));
    const int listHeight = std::abs(h - ListTop - 1500);
    lstExercises->resize(lstExercises->width(), TwipsToPixelsY(listHeight));
    cmdAdd->move(cmdAdd->x(), TwipsToPixelsY(ListTop + listHeight + 60));
    GroupBox1->move(TwipsToPixelsX(w - CommandsWidth - 100), GroupBox1->y());
    GroupBox2->resize(width(), GroupBox2->height());
    // The grid takes what is left up to the command column: at the designed width 16770 - 3405 -
    // 1875 - 100 = 11390, which ends at 14795, where GroupBox1 begins.
    SSStrength->resize(TwipsToPixelsX(std::abs(w - GridLeft - CommandsWidth - 100)), TwipsToPixelsY(std::abs(h - GridTop - 600)));
}

void frmMainWorkouts::enable(QPushButton* button, bool on)
{
    button->setEnabled(on);
}

int frmMainWorkouts::StarWidthTwips(int ratingIndex)
{
    // The star label clips its picture to this width, so a lower rating shows less of it. The
    // entries follow the order in which Load fills cboRating: "Personal Best" and "Excellent" both
    // get 1500, then each step takes off 300 down to "Poor" with 300. An index outside the list,
    // such as -1 for no rating, gets 15. A rating added in Load needs its width here too.
    constexpr int widths[] = {1500, 1500, 1200, 900, 600, 300};
    return ratingIndex >= 0 && ratingIndex < 6 ? widths[ratingIndex] : 15;
}

void frmMainWorkouts::cboRating_Click()
{
    cmdSave->setEnabled(true);
    imgstars->resize(TwipsToPixelsX(StarWidthTwips(cboRating->currentIndex())), imgstars->height());
}

void frmMainWorkouts::cboAM_Click() { cmdSave->setEnabled(true); }

// The id in the form DialogText carries it, "" for no item or for an entry filled without an id.
QString frmMainWorkouts::itemData(const QListWidgetItem* item) const
{
    if (!item) return QString();
    const QVariant id = item->data(Qt::UserRole);
    return id.isValid() ? QString::number(id.toLongLong()) : QString();
}

// --- layout ------------------------------------------------------------------------------

void frmMainWorkouts::SetupStrengthGrid(const QString& category)
{
    // The other form of this method writes the category it settles on back to its argument.
    // Working on a copy lets callers pass a text that must not change.
    QString c = category;
    SetupStrengthGrid(c);
}

void frmMainWorkouts::SetupStrengthGrid(QString& category)
{
    // An empty category becomes the main one, or "Strength Training" when there is no main one
    // either. The choice goes back to the caller through the reference.
    if (category.isEmpty()) {
        category = MainWorkoutCategory();
        if (category.isEmpty()) category = StrengthTraining;
    }
    // The lists of muscle groups and templates saved later go by this global, so laying out the
    // grid also changes the category the window works in.
    WorkoutCategory = category;
    SpreadGrid* g = SSStrength;
    g->setMaxCols(StrengthColumns);
    // The drawing state found is put back at the end. ShowTemplate and cmdFont_Click call this
    // with drawing off and need it to stay off until they are done.
    const bool redraw = g->redraw();
    g->setRedraw(false);
    g->setCellText(0, 0, QString());
    g->setCellText(colDone, 0, QStringLiteral("Done"));
    g->setColWidth(0, 3);
    g->setColWidth(colDone, 5);
    // Without a layout for the category the columns keep the headings and widths they had.
    if (const std::optional<GridLayout> layout = FetchGridLayout(WorkoutCategory)) {
        for (int col = colExercise; col <= colOneRM; ++col) {
            g->setCellText(col, 0, QString());
            // The layout's arrays begin with the entry for column 2, so column 5 reads entry 3.
            const QString& caption = layout->captions[std::size_t(col - 2)];
            if (!caption.trimmed().isEmpty() && layout->shows[std::size_t(col - 2)]) {
                g->setCellText(col, 0, caption);
                // Measured after the caption is in place, so that the heading counts: a text width
                // of 10 gives 1.35 * 10 + 5 = 18.5.
                g->setColWidth(col, 1.35 * g->maxTextColWidth(col) + 5);
            } else {
                // A width of 0 hides the column. Its cells remain and can still be read and
                // written.
                g->setColWidth(col, 0);
            }
        }
    }
    // These columns have widths of their own, whatever their heading measures. One hidden by the
    // layout is skipped, because a width would bring it back.
    const std::pair<int, double> fixed[] = {{colGroup, 12}, {colSets, 6}, {colReps, 6}, {colWeight, 8}, {colRest, 7}};
    for (const auto& [col, width] : fixed)
        if (!g->isColHidden(col)) g->setColWidth(col, width);
    // The exercise column is never narrower than 25, even when the layout gives it no caption:
    // without names the lines could not be told apart.
    if (g->colWidth(colExercise) < 25) g->setColWidth(colExercise, 25);
    g->setRedraw(redraw);
}

void frmMainWorkouts::ClearStrength()
{
    // The playback ends with the workout it reads.
    playback->abort();
    // With both keys and the template id gone the window stands for no stored workout, and the
    // next save goes through saveNewWorkout.
    SelectedCalendarKey.clear();
    CurrentWorkoutKey.clear();
    shownTemplateId.reset();
    txtWorkout->clear();
    txtComments->clear();
    lblTotal->clear();
    txtStartTime->setText(QStringLiteral("00:00"));
    txtEndTime->setText(QStringLiteral("00:00"));
    cboAM->setCurrentIndex(-1);
    cboAM2->setCurrentIndex(-1);
    cboIntensity->setCurrentIndex(-1);
    txtCals->clear();
    SSStrength->setMaxRows(0);
    chkComplete->setChecked(false);
    cboRating->setCurrentIndex(-1);
    // Comes last, because clearing the boxes and lists above can switch Save on through their
    // change signals.
    for (QPushButton* b : {cmdSave, cmdSendtoWeb, cmdPrint, cmdHRM, cmdDelete}) enable(b, false);
}

void frmMainWorkouts::applyGridFontSize(double points, bool atLoad)
{
    SpreadGrid* g = SSStrength;
    if (atLoad) g->setFontSize(points);
    const int c = g->col(), r = g->row();
    // Position -1, -1 addresses the grid as a whole. The heading cells are then set one by one,
    // and the position found is put back afterwards.
    g->setPosition(-1, -1);
    g->setFontSize(points);
    for (int col = 0; col <= g->maxCols(); ++col) {
        g->setPosition(col, 0);
        g->setFontSize(points);
    }
    g->setPosition(c, r);
    // Heights and widths are measured from the texts, so they can be set only after the new font
    // is in place.
    for (int row = 0; row <= g->maxRows(); ++row) g->setRowHeightTwips(row, g->maxTextRowHeightTwips(row));
    // These widths are provisional and reach hidden columns too. Load and cmdFont_Click both call
    // SetupStrengthGrid afterwards, which gives the columns their proper widths and hides those
    // the layout leaves out. A new caller has to do the same.
    for (int col = 0; col <= g->maxCols(); ++col) g->setColWidth(col, 2 * g->maxTextColWidth(col));
}

// --- filling lines ------------------------------------------------------------------------

void frmMainWorkouts::formatLine(int row, bool exerciseEditable)
{
    // Gives a line its cell types and colours and must run before values are written to it. It
    // leaves the grid's position on the line's colOneRM cell, so callers that go on formatting set
    // the position again.
    SpreadGrid* g = SSStrength;
    // Type settings act on the cell at the current position, so each one here starts with
    // setPosition.
    const auto number = [&](int col, int decimals, double step) {
        g->setPosition(col, row);
        g->setCellType(SpreadGrid::CellNumber);
        g->setTypeDecimals(decimals);
        g->setTypeHAlign(SpreadGrid::AlignRight);
        g->setTypeSpin(true);
        g->setTypeSpinInc(step);
    };
    g->setPosition(0, row);
    g->setCellType(SpreadGrid::CellStatic);
    g->setTypeHAlign(SpreadGrid::AlignCenter);
    g->setPosition(colDone, row);
    g->setCellType(SpreadGrid::CellCheckBox);
    g->setTypeHAlign(SpreadGrid::AlignCenter);
    g->setLock(false);
    g->setPosition(colExercise, row);
    // A line of a template or a fresh drop starts with a fixed exercise name. SSStrength_LeaveRow
    // makes the cell editable once the row is left.
    g->setCellType(exerciseEditable ? SpreadGrid::CellEdit : SpreadGrid::CellStatic);
    g->setPosition(colGroup, row);
    g->setCellType(SpreadGrid::CellEdit);
    // The arrows of the number cells step by 1 for sets and repetitions, by 5 for weight and by 10
    // for rest; weight alone has decimals.
    number(colSets, 0, 1);
    number(colReps, 0, 1);
    number(colWeight, 2, 5);
    number(colRest, 0, 10);
    g->setPosition(colGoal, row);
    g->setForeColor(GoalGreen);
    g->setPosition(colComments, row);
    g->setCellType(SpreadGrid::CellEdit);
    g->setPosition(colOneRM, row);
    g->setBackColor(OneRmBack);
    if (UseIntensity) g->setCellType(SpreadGrid::CellStatic);
}

// Writes one stored line into a row that already exists. A logged line keeps its done mark and its
// own numbers. A template line starts as not done and, when PrefillWorkout is on, takes
// repetitions, weight and goal text from the person's goals instead of from the template.
void frmMainWorkouts::fillStoredLine(int row, const StoredLine& line, bool logged)
{
    SpreadGrid* g = SSStrength;
    formatLine(row, logged);
    g->setColWidth(colDone, 5);
    SetValue(g, colDone, row, logged && line.done ? QStringLiteral("1") : QStringLiteral("0"));
    SetValue(g, colExercise, row, line.exercise.trimmed());
    SetValue(g, colGroup, row, line.group);
    // A line stored without a set number, or with 0, shows as set 1.
    SetValue(g, colSets, row, CellNumber(line.sets) == 0 ? QStringLiteral("1") : line.sets);

    QString reps = line.reps;
    QString weight = line.weight;
    if (!logged && PrefillWorkout) {
        // The second argument picks the part of the goal: 2 for the repetitions, 1 for the weight.
        reps = PlainNumber(GetGoalValue(line.exercise, 2));
        weight = PlainNumber(GetGoalValue(line.exercise, 1));
    }
    SetValue(g, colReps, row, CellNumber(reps) == 0 ? QString() : reps);
    SetValue(g, colWeight, row, CellNumber(weight) == 0 ? QString() : weight);
    QString rest = line.rest.trimmed();
    // An empty rest takes the general RestSeconds. A stored "0" is not empty and stays 0, so a
    // line can be kept without a rest.
    if (rest.isEmpty() && RestSeconds > 0) rest = QString::number(RestSeconds);
    SetValue(g, colRest, row, rest);
    // The goal text is built from the cells just written, so repetitions and weight have to be set
    // before this step.
    if (!logged && PrefillWorkout)
        SetValue(g, colGoal, row, GoalText(CellNumber(Value(g, colReps, row)), CellNumber(Value(g, colWeight, row)), WeightUnit));
    else
        SetValue(g, colGoal, row, line.goal);
    SetValue(g, colComments, row, line.comments.trimmed());
    SetValue(g, colTempo, row, line.tempo.trimmed());
    SetValue(g, colRepTime, row, line.repTime.trimmed());
    // The column is hidden, but its text stays in the grid, where gridLines picks it up for the
    // next save.
    g->setColWidth(colRepTime, 0);

    if (!UseIntensity) {
        g->setColWidth(colOneRM, 0);
        return;
    }
    const std::optional<qlonglong> user = CurrentUser();
    // The maximum of a goal goes before an estimate, even when it is 0. A template line without a
    // goal gets neither. A maximum of 0 leaves the cell blank.
    const std::optional<ExerciseGoal> goal = user ? FetchGoal(*user, line.exercise) : std::nullopt;
    double max = 0;
    if (goal) {
        max = goal->rm;
    } else if (logged) {
        // Without a goal, the estimate from the line; none from 37 repetitions up.
        max = EstimatedOneRepMax(CellNumber(Value(g, colReps, row)), CellNumber(Value(g, colWeight, row))).value_or(0);
    }
    SetValue(g, colOneRM, row, NonZero(max));
}

// Shows a template in a window that has been cleared. It does not reset CurrentWorkoutKey, the
// rating or the intensity, so ClearStrength has to run first, as in lstExercises_Click. With an
// old key still set, the next save would overwrite that logged workout with this template's lines.
void frmMainWorkouts::ShowTemplate(qint64 WorkoutID)
{
    // The playback reads the workout shown; another one ends it.
    playback->abort();
    cmdSave->setEnabled(true);
    enable(cmdDelete, true);
    txtStartTime->setText(QStringLiteral("00:00"));
    txtEndTime->setText(QStringLiteral("00:00"));
    cboAM->setCurrentIndex(-1);
    cboAM2->setCurrentIndex(-1);
    SpreadGrid* g = SSStrength;
    // Drawing stays off until the lines, fonts, heights and columns are all in place.
    g->setRedraw(false);
    g->setMaxRows(0);
    const std::optional<WorkoutTemplate> t = FetchTemplate(WorkoutID);
    if (t) {
        lblCategory->setText(t->category);
        txtWorkout->setText(t->name);
        txtComments->setText(t->description);
        // cmdDelete_Click deletes by this id and turns to the name in the box only when there is
        // none.
        shownTemplateId = t->id;
    }
    if (lblCategory->text().isEmpty()) lblCategory->setText(StrengthTraining);
    const QList<StoredLine> lines = FetchTemplateLines(WorkoutID);
    if (!lines.isEmpty() && t) txtComments->setText(t->description.trimmed());
    for (const StoredLine& line : lines) {
        // The row is added first, and maxRows() is then its number: the first line becomes row 1,
        // under the headings.
        g->setMaxRows(g->maxRows() + 1);
        fillStoredLine(g->maxRows(), line, false);
    }
    g->setPosition(-1, -1);
    // The added rows get the size chosen with the Font Size button. The row heights are measured
    // after that.
    g->setFontSize(windowFontSize);
    for (int col = 0; col <= g->maxCols(); ++col) {
        g->setPosition(col, 0);
        g->setFontSize(windowFontSize);
    }
    for (int row = 0; row <= g->maxRows(); ++row) g->setRowHeightTwips(row, g->maxTextRowHeightTwips(row));
    // Laid out after the lines, because filling a line sets some column widths itself. Drawing is
    // off at this point and the call leaves it so; the next line turns it on.
    SetupStrengthGrid(WorkoutCategory);
    g->setRedraw(true);
    enable(cmdPrint, true);
    enable(cmdSendtoWeb, true);
}

// Empties the header alone. Unlike ClearStrength it leaves the keys, the grid and the buttons as
// they are, so ShowWorkout can refill the window while CurrentWorkoutKey still names the workout
// being shown.
void frmMainWorkouts::emptyHeader()
{
    txtWorkout->clear();
    txtComments->clear();
    txtStartTime->clear();
    txtEndTime->clear();
    cboAM->setCurrentIndex(-1);
    cboAM2->setCurrentIndex(-1);
    cboRating->setCurrentIndex(-1);
    cboIntensity->setCurrentIndex(-1);
    txtCals->clear();
    chkComplete->setChecked(false);
}

void frmMainWorkouts::ShowWorkout(const QString& workoutkey)
{
    if (workoutkey.isEmpty()) return;
    // The playback reads the workout shown; another one ends it.
    playback->abort();
    const std::optional<qlonglong> user = CurrentUser();
    const std::optional<int> key = KeyOf(workoutkey);
    const std::optional<LoggedWorkout> w = user && key ? FetchLoggedWorkout(*user, *key) : std::nullopt;
    if (!w) {
        // No workout of this user: the window is emptied, no line of another
        // row is loaded and a save adds a new workout.
        cmdClear_Click();
        return;
    }
    // Saving and deleting go by CurrentWorkoutKey, which is not set here. Load and
    // OpenWorkoutFromCalendar pass that very key; a caller with another one would have to set it
    // as well.
    SelectedCalendarKey = QString::number(*key);
    // Needed because the lists below are set only when the stored value has something to choose.
    // Otherwise an AM/PM or an intensity of the workout shown before would remain.
    emptyHeader();
    txtWorkout->setText(w->name.trimmed());
    WorkoutCategory = w->category;
    const auto [start, startAmPm] = SplitStoredTime(w->startTime);
    txtStartTime->setText(start);
    if (!startAmPm.isEmpty()) SelectListItem(cboAM, startAmPm);
    const auto [end, endAmPm] = SplitStoredTime(w->endTime);
    txtEndTime->setText(end);
    if (!endAmPm.isEmpty()) SelectListItem(cboAM2, endAmPm);
    txtComments->setText(w->comment.trimmed());
    chkComplete->setChecked(w->complete);
    SelectListItem(cboRating, w->rating);
    const double level = CellNumber(w->intensity);
    // The stored level counts from 1 and the list from 0: level 3 chooses entry 2. A level of 0 or
    // one beyond the list leaves no intensity chosen.
    if (level > 0 && level <= cboIntensity->count()) cboIntensity->setCurrentIndex(int(level) - 1);
    txtCals->setText(BoxNumber(CellNumber(w->calories)));
    lblCategory->setText(w->category.trimmed().isEmpty() ? StrengthTraining : w->category);

    // The layout comes before the rows here, with drawing still on, so it follows the workout's
    // own category just set in WorkoutCategory.
    SetupStrengthGrid(WorkoutCategory);
    SpreadGrid* g = SSStrength;
    g->setMaxRows(0);
    g->setRedraw(false);
    // Both values are there: w was fetched only if the user and the key were.
    for (const StoredLine& line : FetchLoggedLines(*user, *key)) {
        g->setMaxRows(g->maxRows() + 1);
        fillStoredLine(g->maxRows(), line, true);
    }
    for (int row = 0; row <= g->maxRows(); ++row) g->setRowHeightTwips(row, g->maxTextRowHeightTwips(row));
    // The load comes from the rows and not from the stored workout, so it is worked out anew at
    // each showing.
    cmdCalcLoad_Click();
    g->setRedraw(true);
    for (QPushButton* b : {cmdPrint, cmdSendtoWeb, cmdDelete, cmdClear}) enable(b, true);
    // The heart-rate data belongs to a saved workout.
    enable(cmdHRM, HeartRateWindowAvailable());
}

// --- loads and calories ----------------------------------------------------------------------

QList<LoadLine> frmMainWorkouts::loadLines() const
{
    // Takes every row with its done mark and does not sort out the rows that are not done; the
    // mark goes to WorkoutLoad with the exercise, repetitions and weight.
    QList<LoadLine> lines;
    for (int row = 1; row <= SSStrength->maxRows(); ++row)
        lines.append({CellNumber(SSStrength->cellText(colDone, row)) != 0, SSStrength->cellText(colExercise, row),
                      Value(SSStrength, colReps, row), Value(SSStrength, colWeight, row)});
    return lines;
}

// Keeps the load up to date after a change in the grid. Unlike cmdCalcLoad_Click it gives no
// message for an empty grid, because deleting the last row with the Delete key comes through here
// too.
void frmMainWorkouts::CalcLoad()
{
    try {
        lblTotal->setText(FormatCalcLoad(WorkoutLoad(loadLines())));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The load could not be worked out"), MessageTitle);
    }
}

void frmMainWorkouts::cmdCalcLoad_Click()
{
    if (SSStrength->maxRows() == 0) {
        Inform(QStringLiteral("Please enter some exercises."));
        return;
    }
    try {
        lblTotal->setText(FormatLoadTotal(WorkoutLoad(loadLines())));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The load could not be worked out"), MessageTitle);
    }
}

void frmMainWorkouts::cmdCalcCals_Click()
{
    // The checks run from the intensity to the times, and the first that fails ends the method
    // with its own message.
    if (cboIntensity->currentIndex() < 0) {
        Inform(QStringLiteral("Please select an intensity to calculate calories burned."));
        return;
    }
    const QString start = txtStartTime->displayText();
    const QString end = txtEndTime->displayText();
    if (start.isEmpty() || start == QLatin1String("00:00") || !IsTimeOnly(start)) {
        Inform(QStringLiteral("Please enter a valid Start Time."));
        return;
    }
    if (end.isEmpty() || end == QLatin1String("00:00") || !IsTimeOnly(end)) {
        Inform(QStringLiteral("Please enter a valid End Time."));
        return;
    }
    // boxTime has already told the person what is wrong, so an empty result just ends the method.
    const std::optional<QTime> from = boxTime(txtStartTime, cboAM, QStringLiteral("start"));
    if (!from) return;
    const std::optional<QTime> to = boxTime(txtEndTime, cboAM2, QStringLiteral("end"));
    if (!to) return;
    // Times without AM or PM read as 24-hour times: 12:30 to 01:30 is then
    // thirteen hours, which the person confirms before it counts.
    int minutes = from->secsTo(*to) / 60;
    // An end before the start is taken to lie after midnight: 11:00 PM to 12:30 AM gives -1350
    // minutes, and with 1440 added 90.
    if (minutes < 0) minutes += 24 * 60;
    // Twelve hours exactly pass without a question. A workout of 750 minutes would be shown as
    // 12.5 hours.
    if (minutes > 12 * 60
        && MsgBox(QStringLiteral("The workout lasts %1 hours from its start to its end time. Calculate the calories "
                                 "burned for that time?")
                      .arg(PlainNumber(RoundHalfEven(minutes / 60.0, 1))),
                  vbYesNo | vbQuestion, MessageTitle)
               != vbYes)
        return;
    cmdSave->setEnabled(true);
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return;
    try {
        // Without a body weight above 0 for the current date nothing can be worked out, and the
        // number in the box stays as it was.
        const std::optional<double> weight = BodyWeightForDay(*user, GetCurrentDate());
        if (!weight || *weight <= 0) return;
        if (!UserRowExists(*user)) {
            txtCals->clear();
            return;
        }
        // WorkoutCalories gets the two times themselves; the minutes above serve only the
        // question. The current item's data is the rate Load stored with the intensity.
        txtCals->setText(BoxNumber(WorkoutCalories(*from, *to, *weight, cboIntensity->currentData().toInt())));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The calories could not be worked out"), MessageTitle);
    }
}

// Reads a time box together with its AM/PM list. When the two do not make a time it shows the
// message itself, with the word passed in which, so callers need only stop.
std::optional<QTime> frmMainWorkouts::boxTime(const QLineEdit* box, const QComboBox* ampm, const QString& which)
{
    const std::optional<QString> stored = StoredTimeOfBox(box, ampm);
    const std::optional<QTime> time = stored ? ParseStoredTime(*stored) : std::nullopt;
    if (!time) Inform(InvalidTimeMessage(which));
    return time;
}

void frmMainWorkouts::cmd1RM_Click()
{
    // The text of the active cell is put in DialogText for the dialog. Without an active row
    // whatever DialogText already held is used, and a blank text opens nothing.
    if (SSStrength->activeRow() >= 1) DialogText = SSStrength->cellText(SSStrength->activeCol(), SSStrength->activeRow());
    if (DialogText.trimmed().isEmpty()) return;
    auto* dialog = new frmOneRepMax;
    dialog->ShowModal();
    dialog->unloadForm();
}

// --- saving ----------------------------------------------------------------------------------

QList<WorkoutLine> frmMainWorkouts::gridLines() const
{
    QList<WorkoutLine> lines;
    SpreadGrid* g = SSStrength;
    // Rows without an exercise name are not left out here. The number columns are read as plain
    // values and the rest as cell text; the check-box flag goes along with each line.
    for (int row = 1; row <= g->maxRows(); ++row) {
        WorkoutLine l;
        l.checkBox = IsCheckBox(g, colDone, row);
        l.done = CellNumber(g->cellText(colDone, row)) != 0;
        l.exercise = g->cellText(colExercise, row);
        l.group = g->cellText(colGroup, row);
        l.sets = Value(g, colSets, row);
        l.reps = Value(g, colReps, row);
        l.weight = Value(g, colWeight, row);
        l.rest = Value(g, colRest, row);
        l.goal = g->cellText(colGoal, row);
        l.comments = g->cellText(colComments, row);
        l.tempo = g->cellText(colTempo, row);
        l.repTime = g->cellText(colRepTime, row);
        lines.append(l);
    }
    return lines;
}

WorkoutHeader frmMainWorkouts::header() const
{
    WorkoutHeader h;
    h.name = txtWorkout->text().trimmed();
    h.description = txtComments->text().trimmed();
    // Read with displayText for the mask's sake, as in the checks before a save.
    h.startTime = StoredWorkoutTime(txtStartTime->displayText(), cboAM->currentText());
    h.endTime = StoredWorkoutTime(txtEndTime->displayText(), cboAM2->currentText());
    h.rating = cboRating->currentText();
    h.intensity = cboIntensity->currentText();
    // Text that is not a number counts as 0. checkBeforeSave has put the same box through
    // ReadNumberField before a save gets here.
    h.calories = TypedNumber(txtCals->text()).value_or(0);
    h.complete = chkComplete->isChecked();
    // A logged workout takes its category from the label, while saveNewWorkout stores the template
    // under WorkoutCategory. Code that changes one must keep the other in step.
    h.category = lblCategory->text();
    return h;
}

// The checks stop at the first that fails, so later ones are not run. Nothing is written before
// all of them have passed.
bool frmMainWorkouts::checkBeforeSave()
{
    const QString name = txtWorkout->text().trimmed();
    if (name.isEmpty() || name == QLatin1String("Enter Workout Name")) {
        Inform(QStringLiteral("Please enter a workout name before saving."));
        return false;
    }
    const QString start = txtStartTime->displayText();
    if (start.trimmed().isEmpty() || !IsTimeOnly(start)) {
        Inform(QStringLiteral("Please enter a valid Start Time."));
        return false;
    }
    const QString end = txtEndTime->displayText();
    if (end.trimmed().isEmpty() || !IsTimeOnly(end)) {
        Inform(QStringLiteral("Please enter a valid End Time."));
        return false;
    }
    // A time that passes the check but does not read with its AM/PM
    // ("13:00 PM") would be stored as typed.
    return boxTime(txtStartTime, cboAM, QStringLiteral("start")) && boxTime(txtEndTime, cboAM2, QStringLiteral("end"))
           && ReadNumberField({txtCals->text(), QStringLiteral("Calories Burned"), 0, MostTypedNumber, txtCals});
}

void frmMainWorkouts::cmdSave_Click()
{
    if (!checkBeforeSave()) return;
    // A key means the window shows a workout logged on a day, which is rewritten in place. Without
    // one the workout is stored as a template first and then offered for the calendar.
    if (!CurrentWorkoutKey.isEmpty()) saveLoggedWorkout();
    else saveNewWorkout();
}

void frmMainWorkouts::saveLoggedWorkout()
{
    const std::optional<qlonglong> user = CurrentUser();
    // A key text that is not a positive number gives none. Nothing is rewritten then, and the
    // workout takes the path of one deleted meanwhile.
    const std::optional<int> key = KeyOf(CurrentWorkoutKey);
    if (!user) return;
    // A stored line without a set number is set 1, in the grid too.
    for (int row = 1; row <= SSStrength->maxRows(); ++row)
        if (IsCheckBox(SSStrength, colDone, row) && Value(SSStrength, colSets, row).trimmed().isEmpty())
            SetValue(SSStrength, colSets, row, QStringLiteral("1"));
    bool rewritten = false;
    try {
        rewritten = key && RewriteLoggedWorkout(*user, *key, header(), gridLines());
    } catch (const Failure& f) {
        // Save stays on after a failure, so the person can try again.
        ShowFailure(f, QStringLiteral("The workout could not be saved"), MessageTitle);
        return;
    }
    if (!rewritten) {
        // The workout was deleted meanwhile: saved as a new one.
        CurrentWorkoutKey.clear();
        SelectedCalendarKey.clear();
        saveNewWorkout();
        return;
    }
    cmdSave->setEnabled(false);
    // Runs after the rewrite has succeeded. The method acts on a workout marked as done and makes
    // no use of its argument.
    StrengthSetGoals(QString());
}

void frmMainWorkouts::saveNewWorkout()
{
    // Holds the id of the template chosen in the side list, and only while that list shows
    // workouts. SaveTemplate gets no id when a workout is put together with the exercise list
    // open.
    std::optional<qint64> selected;
    if (ActivityMode == WorkoutMode)
        if (QListWidgetItem* item = lstExercises->currentItem(); item && item->isSelected() && item->data(Qt::UserRole).isValid())
            selected = item->data(Qt::UserRole).toLongLong();
    // Lines stored with a check box are set 1 when their set is empty.
    for (int row = 1; row <= SSStrength->maxRows(); ++row)
        if (!SSStrength->cellText(colExercise, row).trimmed().isEmpty() && Value(SSStrength, colSets, row).trimmed().isEmpty())
            SetValue(SSStrength, colSets, row, QStringLiteral("1"));
    const QString name = txtWorkout->text().trimmed();
    qint64 id = 0;
    try {
        id = SaveTemplate(selected, name, txtComments->text(), WorkoutCategory, gridLines());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The workout could not be saved"), MessageTitle);
        return;
    }
    // From here on cmdDelete_Click knows which template the window shows, even if its name is
    // changed afterwards.
    shownTemplateId = id;
    if (ActivityMode == WorkoutMode && !selected) {
        // Without the block, choosing the new entry would run lstExercises_Click, which clears the
        // window and loads the template again. The times, rating and done marks would be lost
        // before the workout could be logged below.
        const QSignalBlocker block(lstExercises);
        auto* item = new QListWidgetItem(txtWorkout->text(), lstExercises);
        item->setData(Qt::UserRole, id);
        lstExercises->setCurrentItem(item);
    }
    if (MsgBox(QStringLiteral("Save this workout to your calendar?"), vbYesNo | vbQuestion, ActionTitle) != vbYes) {
        Inform(QStringLiteral("Workout Saved."));
        return;
    }
    const QStringList days = ChooseDates(name);
    // With an empty DialogText the Add button does nothing until an exercise is picked again.
    DialogText.clear();
    // The chooser left without a day logs nothing: the workout stays unlogged.
    if (days.isEmpty()) return;
    {
        // The failure is kept until the inner block has ended, so that the wait cursor is gone
        // when its message appears.
        std::optional<Failure> failure;
        {
            WaitCursor wait;
            // One save logs every chosen day or none: a failure leaves no day
            // behind, so pressing Save again logs them all once.
            try {
                Transaction t(UserDb());
                // Each day is a copy, because logDay takes its date by reference and may replace
                // it.
                for (QString day : days) {
                    SelectedCalendarKey.clear();
                    logDay(day);
                }
                // logDay sets CurrentWorkoutKey each time, so after several days the window stands
                // for the workout of the last one.
                t.commit();
            } catch (const Failure& f) {
                failure = f;
                // logDay may already have set a key for a day that is now undone. Left in place,
                // it would send the next save to saveLoggedWorkout for a workout that does not
                // exist.
                SelectedCalendarKey.clear();
                CurrentWorkoutKey.clear();
            }
        }
        if (failure) {
            ShowFailure(*failure, QStringLiteral("The workout could not be saved to the calendar"), MessageTitle);
            return;
        }
        Inform(QStringLiteral("Workout saved to calendar."));
        // The window now stands for the logged workout, whose heart-rate data
        // can be given at once.
        enable(cmdHRM, HeartRateWindowAvailable());
    }
    cmdSave->setEnabled(false);
}

// Logs the workout in the window on one day and makes it the current one. It throws on failure, so
// that saveNewWorkout can give up all its days together; StrengthSaveDate catches the failure for
// a single day.
void frmMainWorkouts::logDay(QString& tempdate)
{
    if (tempdate.isEmpty() || !ParseStoredDate(tempdate).isValid()) {
        MsgBox(QStringLiteral("No Date was passed.  Please let Orvel know."), vbOKOnly);
        // Today's date takes the place of a missing or unreadable one and goes back to the caller
        // through the reference.
        tempdate = GetCurrentDate();
    }
    const std::optional<qlonglong> user = CurrentUser();
    // Thrown rather than returned: a plain return would let the days before this one be committed.
    if (!user) throw Failure(Failure::InvalidProcedureCall, QStringLiteral("there is no current user"));
    // A line logged without a weight holds 0, in the grid too.
    for (int row = 1; row <= SSStrength->maxRows(); ++row)
        if (!SSStrength->cellText(colExercise, row).trimmed().isEmpty() && IsCheckBox(SSStrength, colDone, row)
            && Value(SSStrength, colWeight, row).trimmed().isEmpty())
            SetValue(SSStrength, colWeight, row, QStringLiteral("0"));
    // The date is read and written out again, so it is stored in one form however it was passed.
    const int key = LogWorkoutDay(*user, FormatStoredDate(ParseStoredDate(tempdate)), header(), gridLines());
    CurrentWorkoutKey = QString::number(key);
}

// Logs a single day for a caller that wants a yes or no: a failure is shown here and becomes
// false. A date that had to be replaced comes back in tempdate.
bool frmMainWorkouts::StrengthSaveDate(QString& tempdate)
{
    try {
        logDay(tempdate);
        return true;
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The workout could not be saved to the calendar"), MessageTitle);
        return false;
    }
}

void frmMainWorkouts::StrengthSetGoals(const QString& goaldate)
{
    Q_UNUSED(goaldate)
    if (!chkComplete->isChecked() || SSStrength->maxRows() == 0) return;
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return;
    try {
        // The goals come from the stored best sets and not from the grid, so the workout has to be
        // saved before this runs. A workout not marked as done changes no goal.
        UpdateGoalsFromBestSets(*user, GoalStep(*user));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The goals could not be brought up to date"), MessageTitle);
    }
}

// --- the side panel ----------------------------------------------------------------------------

void frmMainWorkouts::cmdActivity_Click(int index)
{
    {
        // Index 0 fills the panel for exercises, any other for workouts. The list is emptied with
        // its signals blocked, so that taking out the old categories does not count as a choice.
        const QSignalBlocker block(cboCategory);
        cboCategory->clear();
    }
    lstExercises->clear();
    try {
        if (index == 0) {
            ActivityMode = ExerciseMode;
            // Both switches go together: setDragEnabled governs whether the view begins a drag,
            // dragsExercises whether mimeData gives it anything to carry.
            lstExercises->dragsExercises = true;
            lstExercises->setDragEnabled(true);
            const QSignalBlocker block(cboCategory);
            cboCategory->addItem(QStringLiteral("All"));
            cboCategory->addItems(MuscleGroups(WorkoutCategory));
            cboCategory->setCurrentIndex(-1);
        } else {
            ActivityMode = WorkoutMode;
            lstExercises->dragsExercises = false;
            lstExercises->setDragEnabled(false);
            const QSignalBlocker block(cboCategory);
            cboCategory->addItems(WorkoutTypes());
            cboCategory->setCurrentIndex(-1);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be filled"), MessageTitle);
        // After a failure the side list stays empty, but the mode has already changed with the
        // button.
        return;
    }
    if (index == 0) {
        if (cboCategory->count() > 0) {
            cboCategory->setCurrentIndex(0);
            // The list is connected by its activated signal, which a choice made in code does not
            // raise, so the handler is called by hand.
            cboCategory_Click();
        }
    } else {
        SelectListItem(cboCategory, WorkoutCategory);
    }
}

void frmMainWorkouts::cboCategory_Click()
{
    if (cboCategory->currentIndex() < 0) return;
    lstExercises->clear();
    const QString chosen = cboCategory->currentText();
    const auto fill = [this](const QList<ListEntry>& entries) {
        for (const ListEntry& e : entries) {
            auto* item = new QListWidgetItem(e.text, lstExercises);
            // An entry without an id is still listed, but itemData gives "" for it and it can't be
            // dragged.
            if (e.id) item->setData(Qt::UserRole, *e.id);
        }
    };
    try {
        if (ActivityMode == ExerciseMode) {
            if (chosen == QLatin1String("Supersets")) fill(Supersets());
            else fill(ExercisesOf(lblCategory->text(), chosen));
        } else if (ActivityMode == WorkoutMode) {
            // In the workouts mode the choice is a workout type, and the window's category follows
            // it: in the label, in WorkoutCategory and in the grid's columns. In the exercise mode
            // the choice only narrows the list within the label's category.
            lblCategory->setText(chosen);
            lstExercises->clear();
            fill(TemplatesOf(chosen));
            WorkoutCategory = chosen;
            SetupStrengthGrid(WorkoutCategory);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be filled"), MessageTitle);
    }
}

void frmMainWorkouts::refillExercises()
{
    if (ActivityMode != ExerciseMode || cboCategory->currentIndex() < 0) return;
    const QListWidgetItem* chosen = lstExercises->currentItem();
    // The id is copied now because the refill destroys the old items. Entries may also have moved,
    // so the id is the only thing by which the same exercise can be found again.
    const QVariant chosenId = chosen && chosen->isSelected() ? chosen->data(Qt::UserRole) : QVariant();
    // Refilled without choosing anything anew: the choice stays the person's.
    const QSignalBlocker block(lstExercises);
    cboCategory_Click();
    QListWidgetItem* again = nullptr;
    for (int i = 0; chosenId.isValid() && !again && i < lstExercises->count(); ++i)
        if (lstExercises->item(i)->data(Qt::UserRole) == chosenId) again = lstExercises->item(i);
    if (again) {
        lstExercises->setCurrentItem(again);
    } else if (chosenId.isValid()) {
        // The chosen exercise is gone from the library: nothing is left to add.
        if (DialogText == chosenId.toString()) DialogText.clear();
        cmdAdd->setEnabled(false);
    }
}

void frmMainWorkouts::lstExercises_Click()
{
    // Cleared first, so that no id of an earlier choice remains when nothing is selected or a
    // workout is chosen.
    DialogText.clear();
    QListWidgetItem* item = lstExercises->currentItem();
    if (!item || !item->isSelected()) return;
    if (ActivityMode == ExerciseMode) {
        DialogText = itemData(item);
        cmdAdd->setEnabled(true);
    } else if (ActivityMode == WorkoutMode) {
        const qint64 id = item->data(Qt::UserRole).toLongLong();
        // The order matters: clearing drops the keys of the workout shown before, the layout makes
        // the chosen type the WorkoutCategory, and ShowTemplate uses that category for its own
        // layout at the end.
        ClearStrength();
        QString category = cboCategory->currentText();
        SetupStrengthGrid(category);
        ShowTemplate(id);
    }
}

void frmMainWorkouts::lstExercises_DblClick()
{
    QListWidgetItem* item = lstExercises->currentItem();
    if (ActivityMode != ExerciseMode || !item || !item->isSelected()) return;
    DialogText = itemData(item);
    // An entry without an id opens nothing.
    if (!DialogText.isEmpty()) OpenExerciseInfo(DialogText.toLongLong());
}

void frmMainWorkouts::cmdAdd_Click()
{
    if (DialogText.isEmpty()) return;
    auto* dialog = new frmWorkoutAddExercise(this);
    dialog->ShowModal();
    dialog->unloadForm();
}

void frmMainWorkouts::cmdViewFood_Click()
{
    OpenStrengthLibrary();
    // This is the "New Exercise" button, whatever its name. After the library the exercises are
    // listed again. In the workouts mode the same call would reload the templates and set the
    // window's category, hence the test.
    if (ActivityMode == ExerciseMode) cboCategory_Click();
}

// --- the grid ----------------------------------------------------------------------------------

void frmMainWorkouts::StrengthCheckMoveButtons()
{
    const int row = SSStrength->activeRow();
    if (row < 1 || row > SSStrength->maxRows()) {
        // No row to work on: the set commands wait for one.
        for (QPushButton* b : {cmdRemoveSet, cmdInsertSet, cmd1RM, cmdUp, cmdDown}) b->setEnabled(false);
        return;
    }
    // Moves the grid's position to the row's Done cell. A caller that needs another cell, such as
    // SSStrength_Click, sets it after this call.
    SSStrength->setPosition(colDone, row);
    for (QPushButton* b : {cmdRemoveSet, cmdInsertSet, cmd1RM}) b->setEnabled(true);
    // Of three rows, row 1 can only move down, row 3 only up and row 2 both ways; a single row can
    // do neither.
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < SSStrength->maxRows());
}

void frmMainWorkouts::SSStrength_Change(int, int)
{
    CalcLoad();
    cmdSave->setEnabled(true);
    enable(cmdPrint, true);
}

void frmMainWorkouts::SSStrength_Click(int col, int row)
{
    // Row 0 is the heading line and has nothing to edit.
    if (row < 1) return;
    StrengthCheckMoveButtons();
    SSStrength->setPosition(col, row);
    SSStrength->setActiveCell(col, row);
    // The Exercise cell is edited by typing: a click that opened its editor
    // would take the second click of a double click, which opens the
    // exercise's information.
    if (col != colDone && col != colExercise) SSStrength->setEditMode(true);
}

void frmMainWorkouts::SSStrength_DblClick(int col, int row)
{
    SpreadGrid* g = SSStrength;
    if (row == 0 && col == colDone) {
        // Each row is turned over by itself, not set to one common state: marks 1, 0, 1 become 0,
        // 1, 0.
        for (int r = 1; r <= g->maxRows(); ++r)
            SetValue(g, colDone, r, CellNumber(g->cellText(colDone, r)) > 0 ? QStringLiteral("0") : QStringLiteral("1"));
        return;
    }
    if (row >= 1 && col == colExercise) {
        // Cleared first, so that a name the library does not know opens nothing instead of the
        // exercise picked before.
        DialogText.clear();
        try {
            if (const std::optional<qint64> id = ExerciseIdByName(g->cellText(colExercise, row)))
                DialogText = QString::number(*id);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The exercise could not be looked up"), MessageTitle);
            return;
        }
        if (!DialogText.trimmed().isEmpty() && OpenExerciseInfo(DialogText.toLongLong()))
            // The grid opens an editable cell's editor after this double
            // click; the information was what the person asked for.
            QTimer::singleShot(0, this, [this] { SSStrength->setEditMode(false); });
        return;
    }
    if (col == colGoal && g->activeRow() >= 1) {
        // Works on the active row and not on the row of the double click, so a double click on the
        // heading of the Goal column acts on the active line too.
        const int r = g->activeRow();
        const QString goal = g->cellText(colGoal, r);
        if (goal.trimmed().isEmpty() || goal.contains(QLatin1String("0 x 0"))) {
            // With no real goal yet, one is made from the line: 10 repetitions at 50 give "10 x
            // 50" and the unit, 10 without a weight give "10 reps". The text "0 x 0" is what
            // SSStrength_Drop writes for an exercise without a goal.
            const QString reps = Value(g, colReps, r);
            const QString weight = Value(g, colWeight, r);
            if (!(CellNumber(weight) > 0))
                SetValue(g, colGoal, r, reps.isEmpty() ? QString() : reps + QStringLiteral(" reps"));
            else
                SetValue(g, colGoal, r, reps + QStringLiteral(" x ") + weight + QLatin1Char(' ') + WeightUnit);
        } else {
            // Here the goal goes the other way, into the line: "10 x 50" with its unit sets 10
            // repetitions and a weight of 50. "10 reps" has no x, so the weight stays as it was.
            if (const double reps = CellNumber(goal); reps > 0) SetValue(g, colReps, r, PlainNumber(reps));
            if (const qsizetype x = goal.indexOf(QLatin1Char('x')); x >= 0)
                SetValue(g, colWeight, r, PlainNumber(CellNumber(goal.mid(x + 1))));
        }
    }
    cmdSave->setEnabled(true);
}

void frmMainWorkouts::SSStrength_LeaveRow(int row)
{
    // The row being left may no longer exist once lines have been deleted.
    if (row < 1 || row > SSStrength->maxRows()) return;
    const int c = SSStrength->col(), r = SSStrength->row();
    SSStrength->setPosition(colExercise, row);
    // From now on the name can be typed over. The lines of templates and drops start with a fixed
    // one.
    SSStrength->setCellType(SpreadGrid::CellEdit);
    SSStrength->setPosition(c, r);
}

void frmMainWorkouts::SSStrength_KeyDown(int& keyCode)
{
    if (keyCode == vbKeyDelete && SSStrength->activeRow() >= 1) {
        SSStrength->deleteRows(SSStrength->activeRow());
        StrengthCheckMoveButtons();
        cmdSave->setEnabled(true);
        CalcLoad();
    }
    // Stands after the deletion above, which has switched Save on: with no line left there is
    // nothing to save, print or move.
    if (SSStrength->maxRows() == 0)
        for (QPushButton* b : {cmdInsertSet, cmdRemoveSet, cmdUp, cmdDown, cmdSave, cmdPrint, cmdDelete}) b->setEnabled(false);
}

void frmMainWorkouts::SSStrength_Drop(const QString& text)
{
    if (ActivityMode != ExerciseMode) return;
    // A blank text means the exercise already in DialogText, so the method can also be used
    // without a real drag.
    if (!text.trimmed().isEmpty()) DialogText = text.trimmed();
    bool ok = false;
    const qint64 id = DialogText.toLongLong(&ok);
    std::optional<LibraryExercise> exercise;
    try {
        if (ok) exercise = FetchLibraryExercise(id);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The exercise could not be added"), MessageTitle);
        return;
    }
    QString name;
    // The name shown in the list is taken when its chosen entry is the exercise dropped, otherwise
    // the name from the library. If neither gives one, no row is added.
    if (QListWidgetItem* item = lstExercises->currentItem(); item && item->isSelected() && itemData(item) == DialogText)
        name = item->text();
    else if (exercise)
        name = exercise->name;
    if (name.isEmpty()) return;

    SpreadGrid* g = SSStrength;
    int set = 1;
    // The new line gets the next set number by counting the lines with the same name: with two
    // already in the grid it becomes set 3.
    for (int r = 1; r <= g->maxRows(); ++r)
        if (g->cellText(colExercise, r) == name) ++set;
    g->setMaxRows(g->maxRows() + 1);
    const int row = g->maxRows();
    formatLine(row, false);
    g->setPosition(colGroup, row);
    g->setCellType(SpreadGrid::CellStatic);
    g->setPosition(colDone, row);
    SetValue(g, colDone, row, QStringLiteral("0"));
    SetValue(g, colExercise, row, name);
    SetValue(g, colSets, row, QString::number(set));
    SetValue(g, colRest, row, RestSeconds > 0 ? QString::number(RestSeconds) : QStringLiteral("0"));
    // The placeholder for no goal. SSStrength_DblClick looks for "0 x 0" in it, so the two texts
    // must stay in step.
    SetValue(g, colGoal, row, QStringLiteral(" 0 x 0 ") + WeightUnit);
    if (const std::optional<qlonglong> user = CurrentUser()) {
        // The row is already in the grid, so a goal that can't be read costs the line only its
        // goal and prefilled numbers.
        try {
            if (const std::optional<ExerciseGoal> goal = FetchGoal(*user, name)) {
                const QString r = PlainNumber(goal->reps), w = PlainNumber(goal->weight);
                // A weight below 1 counts as none: 10 repetitions give "10 reps", and with a
                // weight of 50 "10 x 50" and the unit. A goal without repetitions gives "0 x 50"
                // with no unit.
                if (goal->weight < 1 && goal->reps > 0) SetValue(g, colGoal, row, r + QStringLiteral(" reps"));
                else if (goal->reps > 0) SetValue(g, colGoal, row, r + QStringLiteral(" x ") + w + QLatin1Char(' ') + WeightUnit);
                else SetValue(g, colGoal, row, r + QStringLiteral(" x ") + w);
                if (PrefillWorkout) {
                    SetValue(g, colReps, row, NonZero(goal->reps));
                    SetValue(g, colWeight, row, NonZero(goal->weight));
                }
            }
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The goal could not be read"), MessageTitle);
        }
    }
    // Group, tempo and rep time come from the library alone. When the id could not be looked up
    // but the list gave a name, the line is added without them.
    if (exercise) {
        SetValue(g, colGroup, row, exercise->group);
        SetValue(g, colTempo, row, exercise->tempo.trimmed());
        SetValue(g, colRepTime, row, exercise->repTime.trimmed());
        g->setColWidth(colRepTime, 0);
    }
    cmdSave->setEnabled(true);
    enable(cmdPrint, true);
}

void frmMainWorkouts::PushButton1_Click()
{
    SpreadGrid* g = SSStrength;
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return;
    const int remembered = g->row();
    try {
        for (int r = 1; r <= g->maxRows(); ++r) {
            const std::optional<ExerciseGoal> goal = FetchGoal(*user, g->cellText(colExercise, r));
            // A line whose exercise has no goal keeps what it shows, its goal text included.
            if (!goal) continue;
            SetValue(g, colGoal, r, QString());
            if (goal->reps > 0) {
                SetValue(g, colGoal, r,
                         goal->weight < 1 ? PlainNumber(goal->reps) + QStringLiteral(" reps")
                                          : PlainNumber(goal->reps) + QStringLiteral(" x ") + PlainNumber(goal->weight)
                                                + QLatin1Char(' ') + WeightUnit);
            }
            if (PrefillWorkout) {
                SetValue(g, colReps, r, PlainNumber(goal->reps));
                // The repetitions are replaced in any case, the weight only by a goal above 0, so
                // a weight typed for an exercise without a goal weight is kept.
                if (goal->weight > 0) SetValue(g, colWeight, r, PlainNumber(goal->weight));
            }
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The goals could not be read"), MessageTitle);
    }
    g->setRow(remembered);
}

// --- the commands -----------------------------------------------------------------------------

void frmMainWorkouts::cmdInsertSet_Click()
{
    SpreadGrid* g = SSStrength;
    const int active = g->activeRow();
    if (active < 1) return;
    const QString exercise = g->cellText(colExercise, active);
    int source = active;
    // Looks for the line with the highest set number of the same exercise and puts the new set
    // under it. With sets 1, 2 and 3 in the grid the new line follows set 3 as set 4, whichever of
    // them is active. If none is above 1, it follows the active line as set 2.
    double highest = 1;
    for (int r = 1; r <= g->maxRows(); ++r) {
        if (g->cellText(colExercise, r) != exercise) continue;
        if (const double set = CellNumber(Value(g, colSets, r)); set > highest) {
            highest = set;
            source = r;
        }
    }
    g->insertRows(source + 1, 1);
    // The copy brings the exercise and its cells along, so only the set number has to be changed.
    g->copyRow(source, source + 1);
    SetValue(g, colSets, source + 1, PlainNumber(highest + 1));
    const int c = g->col(), r = g->row();
    g->setPosition(colGoal, source + 1);
    g->setForeColor(GoalGreen);
    g->setPosition(colRepTime, source + 1);
    g->setBackColor(OneRmBack);
    g->setPosition(c, r);
    g->setActiveCell(g->activeCol(), active);
    StrengthCheckMoveButtons();
    cmdSave->setEnabled(true);
    CalcLoad();
}

void frmMainWorkouts::cmdRemoveSet_Click()
{
    SpreadGrid* g = SSStrength;
    const int active = g->activeRow();
    if (active < 1) return;
    g->deleteRows(active);
    // The button leaves one blank row where the Delete key, in SSStrength_KeyDown, lets the grid
    // become empty. The branch for an empty grid there has no counterpart here for that reason.
    if (g->maxRows() == 0) g->setMaxRows(1);
    StrengthCheckMoveButtons();
    cmdSave->setEnabled(true);
    CalcLoad();
}

void frmMainWorkouts::cmdUp_Click()
{
    SpreadGrid* g = SSStrength;
    const int row = g->activeRow();
    if (row <= 1) return;
    g->swapRows(row, row - 1);
    // The active cell goes with the line that was moved, so pressing the button again carries the
    // same line on: from row 3 to 2, then to 1.
    g->setActiveCell(colDone, row - 1);
    g->selectBlock(-1, row - 1, -1, row - 1);
    if (row - 1 == 1) cmdUp->setEnabled(false);
    StrengthCheckMoveButtons();
    cmdSave->setEnabled(true);
    g->setFocus();
}

void frmMainWorkouts::cmdDown_Click()
{
    SpreadGrid* g = SSStrength;
    const int row = g->activeRow();
    // The last row has none below it to change places with.
    if (row < 1 || row >= g->maxRows()) return;
    g->swapRows(row, row + 1);
    g->setActiveCell(colDone, row + 1);
    if (row + 1 == g->maxRows()) cmdDown->setEnabled(false);
    StrengthCheckMoveButtons();
    cmdSave->setEnabled(true);
    g->setFocus();
}

void frmMainWorkouts::cmdClear_Click()
{
    ClearStrength();
    StrengthCheckMoveButtons();
    for (QPushButton* b : {cmdDelete, cmdSave, cmdSendtoWeb, cmdPrint, cmdHRM}) enable(b, false);
    cboRating->setCurrentIndex(-1);
    // cboRating_Click turns Save on when the rating changes, so Save is switched off after the
    // rating has been reset. ShowWorkout relies on this method to leave an empty window when the
    // workout is not found.
    cmdSave->setEnabled(false);
    txtWorkout->setFocus();
}

void frmMainWorkouts::cmdDelete_Click()
{
    const std::optional<qlonglong> user = CurrentUser();
    try {
        if (!CurrentWorkoutKey.isEmpty()) {
            if (MsgBox(QStringLiteral("Delete this Workout from your Calendar?"), vbYesNo | vbQuestion, ActionTitle) != vbYes) return;
            if (const std::optional<int> key = KeyOf(CurrentWorkoutKey); key && user) DeleteLoggedWorkout(*user, *key);
        } else {
            if (MsgBox(QStringLiteral("Delete this Workout?"), vbYesNo | vbQuestion, ActionTitle) != vbYes) return;
            std::optional<qint64> id = shownTemplateId;
            // Without a known id the template is looked up by the name in the box. If none is
            // found, nothing is deleted from the database.
            if (!id) id = TemplateIdByName(txtWorkout->text());
            if (id && *id > 0) DeleteTemplate(*id);
            // Deleting a QListWidgetItem also takes it out of its list. The list may then choose a
            // neighbour and load it, which is one more reason for the window to be cleared
            // afterwards.
            if (ActivityMode == WorkoutMode)
                if (QListWidgetItem* item = lstExercises->currentItem(); item && item->isSelected()) delete item;
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The workout could not be deleted"), MessageTitle);
        return;
    }
    // Reached only when the person agreed and the deletion went through. A refusal or a failure
    // returns above with the window unchanged.
    ClearStrength();
}

void frmMainWorkouts::cmdFont_Click()
{
    SpreadGrid* g = SSStrength;
    g->setRedraw(false);
    const int c = g->col(), r = g->row();
    g->setPosition(colDone, 0);
    double size = g->fontSize() + 1;
    g->setPosition(c, r);
    // The size goes up by 1 with each press and starts over at 8: 11 gives 12, 12 would give 13
    // and so becomes 8. It is read from the heading of the Done column.
    if (size > 12) size = 8;
    // Kept for ShowTemplate, which sets the font again for the rows it adds. The setting stored
    // below is what Load applies when the window is next opened.
    windowFontSize = size;
    applyGridFontSize(size, false);
    SetupStrengthGrid(WorkoutCategory);
    Settings::setGridFontSize(size);
    g->setRedraw(true);
}

// --- the dialogs and the spoken playback --------------------------------------------------------

QString frmMainWorkouts::translatenumber(const qint16& tvalue) { return qv::translatenumber(tvalue); }

void frmMainWorkouts::cmdHRM_Click()
{
    // The heart-rate data of the logged workout shown here, whatever was
    // picked in the calendar since (the opener answers for a workout that
    // is not saved).
    OpenHeartRateWindow({CurrentUser().value_or(0), KeyOf(CurrentWorkoutKey).value_or(0)});
}

void frmMainWorkouts::cmdPrint_Click()
{
    // Held by a QPointer because the dialog may already be unloaded or destroyed when ShowModal
    // returns. It is unloaded here only if it is still there.
    QPointer<frmPrintStrength> dialog = new frmPrintStrength(this);
    dialog->ShowModal();
    if (dialog && !dialog->isUnloaded()) dialog->unloadForm();
}

void frmMainWorkouts::cmdRest_Click()
{
    QPointer<frmTimer> timer = new frmTimer(SSStrength);
    timer->ShowModal();
    if (timer && !timer->isUnloaded()) timer->unloadForm();
}

void frmMainWorkouts::cmdVoice_Click() { playback->start(); }

void frmMainWorkouts::cmdStop_Click() { playback->stop(); }

void frmMainWorkouts::cmdSendtoWeb_Click()
{
    QPointer<frmExportWorkout> dialog = new frmExportWorkout(this);
    dialog->ShowModal();
    if (dialog && !dialog->isUnloaded()) dialog->unloadForm();
}

// --- the hooks ---------------------------------------------------------------------------------

void ShowWorkoutWindow() { DefaultInstance<frmMainWorkouts>()->Show(); }

void OpenWorkoutFromCalendar()
{
    const frmMainWorkouts* existing = ExistingInstance<frmMainWorkouts>();
    // Asked before Show, because showing the window loads it and the answer would then be yes in
    // any case.
    const bool loaded = existing && existing->isLoaded() && !existing->isUnloaded();
    frmMainWorkouts* window = DefaultInstance<frmMainWorkouts>();
    CurrentView = QStringLiteral("Workouts");
    // A first showing loads the workout of CurrentWorkoutKey itself.
    window->Show();
    // A window already loaded does not run Load again, so the workout has to be shown explicitly.
    // Doing this after a first showing would load it twice.
    if (loaded && !CurrentWorkoutKey.isEmpty()) window->ShowWorkout(CurrentWorkoutKey);
}

void RegisterWorkoutLog()
{
    // Hands this window's entry points to the hooks, so that the calendar and other callers can
    // open it without knowing its class.
    SetWorkoutWindowOpener(ShowWorkoutWindow);
    SetWorkoutGridLayout([](const QString& category) {
        // Asks for an existing window rather than the default one, so that a change of layout does
        // not create it. A window not yet loaded is passed over, since Load lays out the grid
        // itself.
        frmMainWorkouts* window = ExistingInstance<frmMainWorkouts>();
        if (window && window->isLoaded() && !window->isUnloaded()) window->SetupStrengthGrid(category);
    });
    SetCalendarOpener(CalendarTarget::Strength, OpenWorkoutFromCalendar);
}

} // namespace qv
