/*
 * Shows one strength workout as editable grid lines and either places it in a plan or saves it
 * back. LoadWorkout picks the mode from the shared flag PlanWorkoutLoaded and the workout from
 * DialogText, so both must be set before Load runs. Workout lines enter the grid through addLine
 * and leave it through gridLines, which feeds both placing and saving; the grid is the only store
 * of edits in between. The line tools act on the grid's active row and finish in lineToolDone,
 * which brings the buttons up to date. Printing reads the grid directly, so it needs no save.
 */
#include "plans/frmTPStrength.h"

#include "core/FormKit.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"
#include "core/TimeBox.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "plans/PlanRows.h"
#include "plans/PlanSheets.h"
#include "plans/PlanState.h"
#include "plans/PlanTimeBoxes.h"
#include "plans/PlanWorkoutRows.h"
#include "plans/frmTrainingPlans.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
constexpr int NameLength = 100;
// Used twice: as the limit given to the description box and as the length its textChanged handler
// cuts to.
constexpr int DescriptionLength = 254;
const QColor GoalColor(0x00, 0x80, 0x00);
const QColor OneRepMaxBack(0xE5, 0xE5, 0xFF);

// The position in the table below is the grid column number, so the order must match the Column
// enum. Entry 0 is the row-header column, which the enum leaves out, and FormatGrid reads up to
// colOneRepMax; a new column needs a change in both places.
struct ColumnDesign {
    const char* header;
    int width;   // twips
};
// Columns 0 to 11; the weight's header follows the weight unit.
constexpr ColumnDesign Columns[] = {{"#", 450},      {"", 300},      {"Group", 1200},      {"Exercise", 3000},
                                    {"Set", 500},    {"Reps", 550},  {"Weight", 800},      {"Rest", 550},
                                    {"Goal", 1500},  {"Instruction", 2200}, {"Tempo", 800}, {"1RM", 800}};

// Turns "no current user" into id 0, the value then passed to the goal and one-rep-max lookups.
qint64 UserOrNone()
{
    const std::optional<qlonglong> user = CurrentUser();
    return user ? *user : 0;
}

} // namespace

// Builds the controls and connects them, but reads no workout; the lists, the grid layout and the
// data come with Load.
frmTPStrength::frmTPStrength()
{
    setObjectName(QStringLiteral("frmTPStrength"));
    setWindowTitle(QStringLiteral("Add Workout to Training Plan"));
    SetFixedDialog(this, 13420, 8500);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    MakeLabel(QStringLiteral("Workout"), this, 120, 180, 1000);
    txtWorkoutName = Named(MakeEdit(this, 1200, 120, 4200), "txtWorkoutName");
    CapLength(txtWorkoutName, NameLength);
    MakeLabel(QStringLiteral("Description"), this, 120, 600, 1000);
    txtComments = Limited(new MultiLineBox(this), DescriptionLength);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    SetControlKind(txtComments, ControlKind::TextBox);
    PlaceTwips(txtComments, 1200, 540, 4200, 780);

    lblWeek = MakeLabel(QStringLiteral("from Week"), this, 5640, 180, 1000);
    txtweek = Named(MakeList(this, 6660, 120, 800), "txtweek");
    lblWeekEnd = MakeLabel(QStringLiteral("to week"), this, 7620, 180, 800);
    txtWeekEnd = Named(MakeList(this, 8460, 120, 800), "txtWeekEnd");
    lblDays = MakeLabel(QStringLiteral("Days"), this, 5640, 840, 1000);
    // Box i stands for day i + 1, so chkDay[0] is under the label "1". cmdAdd_Click copies the
    // boxes by the same index.
    for (int i = 0; i < 7; ++i) {
        // Each day's number stands over its box.
        lblDay[std::size_t(i)] = MakeLabel(QString::number(i + 1), this, 6660 + i * 400, 600, 240);
        lblDay[std::size_t(i)]->setAlignment(Qt::AlignHCenter);
        chkDay[std::size_t(i)] = new QCheckBox(this);
        chkDay[std::size_t(i)]->setObjectName(QStringLiteral("chkDay_%1").arg(i));
        PlaceTwips(chkDay[std::size_t(i)], 6680 + i * 400, 840, 300, 255);
    }

    MakeLabel(QStringLiteral("Start Time"), this, 9600, 180, 1000);
    txtStartTime = Named(MakeEdit(this, 10620, 120, 700), "txtStartTime");
    cboAM = Named(MakeList(this, 11400, 120, 800), "cboAM");
    MakeLabel(QStringLiteral("End Time"), this, 9600, 600, 1000);
    txtEndTime = Named(MakeEdit(this, 10620, 540, 700), "txtEndTime");
    cboAM2 = Named(MakeList(this, 11400, 540, 800), "cboAM2");

    SSStrength = new SpreadGrid(this);
    SSStrength->setObjectName(QStringLiteral("SSStrength"));
    PlaceTwips(SSStrength, 120, 1440, 13180, 3600);

    cmdInsertSet = Named(MakeButton(QStringLiteral("Add Set"), this, 120, 5130, 1300), "cmdInsertSet");
    cmdRemoveSet = Named(MakeButton(QStringLiteral("Remove  Set"), this, 1500, 5130, 1300), "cmdRemoveSet");
    cmdUp = Named(MakeButton(QStringLiteral("Move Up"), this, 2880, 5130, 1300), "cmdUp");
    cmdDown = Named(MakeButton(QStringLiteral("Move Down"), this, 4260, 5130, 1300), "cmdDown");

    MakeLabel(QStringLiteral("Muscle Group"), this, 120, 5700, 1500);
    cboMuscleGroup = Named(MakeList(this, 120, 5960, 2900), "cboMuscleGroup");
    lstStrengthExercises = new QTreeWidget(this);
    lstStrengthExercises->setObjectName(QStringLiteral("lstStrengthExercises"));
    lstStrengthExercises->setRootIsDecorated(false);
    lstStrengthExercises->setUniformRowHeights(true);
    lstStrengthExercises->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStrengthExercises->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStrengthExercises->setHeaderLabels({QStringLiteral("Exercise"), QStringLiteral("Reps"), QStringLiteral("Weight"),
                                           QStringLiteral("1RM"), QStringLiteral("Muscle Group")});
    SetControlKind(lstStrengthExercises, ControlKind::ListView);
    PlaceTwips(lstStrengthExercises, 3180, 5640, 10120, 2700);
    // Only four of the five columns get a width; the last one, Muscle Group, takes the remaining
    // space, as a tree view stretches its last section by default.
    const int widths[] = {3600, 900, 1100, 900};
    for (int i = 0; i < 4; ++i) lstStrengthExercises->header()->resizeSection(i, TwipsToPixelsX(widths[i]));

    cmdAdd = Named(MakeButton(QStringLiteral("Add to Training Plan"), this, 120, 6480, 2900), "cmdAdd");
    cmdStrengthSave = Named(MakeButton(QStringLiteral("Save changes to Workout"), this, 120, 6960, 2900), "cmdStrengthSave");
    cmdStrengthPrint = Named(MakeButton(QStringLiteral("Print"), this, 120, 7440, 2900), "cmdStrengthPrint");
    // Each button waits for its moment: Add for the end of LoadWorkout, Print for the end of Load,
    // Save for a grid change, and the line tools for a suitable active row.
    for (QPushButton* b : {cmdAdd, cmdStrengthSave, cmdStrengthPrint, cmdInsertSet, cmdRemoveSet, cmdUp, cmdDown})
        b->setEnabled(false);
    // Only a placed workout is saved here; a template is placed.
    cmdStrengthSave->hide();

    for (QLineEdit* box : {txtStartTime, txtEndTime}) SelectWholeTimeOnFocus(box);
    // Strips "&" from the name as it is typed or pasted. The cursor moves back by the number of
    // "&" before it: in "A&B" with the cursor at 2, one is removed and the cursor lands at 1.
    // textEdited does not fire for setText, so the correction does not call itself.
    connect(txtWorkoutName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(QLatin1Char('&'))) return;
        int cursor = txtWorkoutName->cursorPosition();
        cursor -= int(text.left(cursor).count(QLatin1Char('&')));
        txtWorkoutName->setText(QString(text).remove(QLatin1Char('&')));
        txtWorkoutName->setCursorPosition(cursor);
    });
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtComments->toPlainText();
        if (text.size() <= DescriptionLength) return;
        // Signals are blocked because setPlainText would raise textChanged again from inside its
        // own handler. It also resets the cursor to the start, so the cursor is then moved to the
        // end.
        const QSignalBlocker block(txtComments);
        txtComments->setPlainText(CutText(text, DescriptionLength));
        txtComments->moveCursor(QTextCursor::End);
    });
    // The start week wins: with start 10, choosing end 4 puts the end back to 10, and raising the
    // start above the end pulls the end along. Setting the index raises the signal once more, but
    // the weeks are then equal and the second call does nothing.
    const auto keepWeeksInOrder = [this] {
        if (txtWeekEnd->currentIndex() < txtweek->currentIndex()) txtWeekEnd->setCurrentIndex(txtweek->currentIndex());
    };
    connect(txtweek, &QComboBox::currentIndexChanged, this, keepWeeksInOrder);
    connect(txtWeekEnd, &QComboBox::currentIndexChanged, this, keepWeeksInOrder);
    connect(cboMuscleGroup, &QComboBox::currentIndexChanged, this, [this] { cboMuscleGroup_Click(); });
    connect(SSStrength, &SpreadGrid::changed, this, [this] { cmdStrengthSave->setEnabled(true); });
    // Row 0 holds the headers, so a click there leaves the buttons as they are.
    connect(SSStrength, &SpreadGrid::clicked, this, [this](int, int row) {
        if (row < 1) return;
        cmdRemoveSet->setEnabled(true);
        StrengthCheckMoveButtons();
    });
    connect(SSStrength, &SpreadGrid::leaveCell, this, [this](int, int, int, int newRow) {
        // StrengthCheckMoveButtons reads the active row, so the call is queued to run after the
        // grid has finished moving to the new cell.
        if (newRow >= 1) QMetaObject::invokeMethod(this, [this] { StrengthCheckMoveButtons(); }, Qt::QueuedConnection);
    });
    connect(cmdInsertSet, &QPushButton::clicked, this, [this] { cmdInsertSet_Click(); });
    connect(cmdRemoveSet, &QPushButton::clicked, this, [this] { cmdRemoveSet_Click(); });
    connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdStrengthSave, &QPushButton::clicked, this, [this] { cmdStrengthSave_Click(); });
    connect(cmdStrengthPrint, &QPushButton::clicked, this, [this] { cmdStrengthPrint_Click(); });
}

// The order matters: FormatGrid sets the columns that LoadWorkout then fills. A failure is
// reported and skips the remaining steps; if it comes before the end of LoadWorkout, the Add
// button stays disabled.
void frmTPStrength::Load()
{
    try {
        LoadCombos();
        FormatGrid();
        LoadWorkout();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The workout could not be read"), Message);
    }
    cmdStrengthPrint->setEnabled(true);
    // Set only after LoadWorkout has read it to choose the mode. From here on the flag says
    // "placed workout", so whoever opens a library template must clear it first.
    PlanWorkoutLoaded = true;
}

bool frmTPStrength::StrengthCreateHTML()
{
    PlanWorkoutSheetData sheet{txtWorkoutName->text(), CurrentUserName, txtStartTime->text(), txtComments->toPlainText(),
                               WeightUnit.compare(QLatin1String("lbs"), Qt::CaseInsensitive) != 0, {}};
    // Grid rows count from 1, with the headers in row 0. Each sheet row gets ten cells, from
    // colGroup to colOneRepMax in column order; the tick column is left out.
    for (int r = 1; r <= SSStrength->maxRows(); ++r) {
        QStringList cells;
        for (int col = colGroup; col <= colOneRepMax; ++col) cells << SSStrength->cellText(col, r);
        sheet.rows.append(cells);
    }
    return WriteReportPage(PlanWorkoutSheetFileName(sheet.name), PlanWorkoutSheet(sheet));
}

void frmTPStrength::cmdStrengthPrint_Click()
{
    if (StrengthCreateHTML()) WebViewRequest(QString(), ReportPage);
}

void frmTPStrength::LoadCombos()
{
    FillAmPmList(cboAM);
    FillAmPmList(cboAM2);
    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        // The mask is set before the text, so "00:00" is entered under the mask already in force.
        box->setInputMask(TimeBoxMask());
        box->setText(QStringLiteral("00:00"));
    }
    for (QComboBox* weeks : {txtweek, txtWeekEnd}) {
        // Blocked so that the week-order handler does not run while one list is filled and the
        // other is still empty. Both lists start at week 1.
        const QSignalBlocker block(weeks);
        weeks->clear();
        for (int w = 1; w <= 52; ++w) weeks->addItem(QString::number(w));
        weeks->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(cboMuscleGroup);
        cboMuscleGroup->clear();
        cboMuscleGroup->addItem(QStringLiteral("All"));
        cboMuscleGroup->addItems(MuscleGroupNames());
        // A combo box selects its first item by itself when filled. Going back to -1 makes the
        // later setCurrentIndex(0) a real change, so once the blocker is gone it raises the signal
        // a single time and cboMuscleGroup_Click fills the exercise list.
        cboMuscleGroup->setCurrentIndex(-1);
    }
    cboMuscleGroup->setCurrentIndex(0);
}

void frmTPStrength::FormatGrid()
{
    SpreadGrid* g = SSStrength;
    // Dropping the rows first means a repeated call starts from an empty grid; the headers are
    // then written to row 0.
    g->setMaxRows(0);
    g->setMaxCols(colOneRepMax);
    for (int col = 0; col <= colOneRepMax; ++col) {
        QString header = QString::fromLatin1(Columns[col].header);
        if (col == colWeight) header = WeightUnit == QLatin1String("lbs") ? QStringLiteral("Weight lbs") : QStringLiteral("Weight kg");
        g->setCellText(col, 0, header);
        g->setColWidthTwips(col, Columns[col].width);
    }
}

void frmTPStrength::LoadWorkout()
{
    SSStrength->setMaxRows(0);
    // The mode is fixed here for the life of the loaded workout; later changes to the shared flag
    // do not affect it.
    editing_ = PlanWorkoutLoaded;
    // Stays 0 unless a placed workout is really found, and cmdStrengthSave_Click refuses to save
    // with 0.
    workoutId_ = 0;
    const std::optional<qint64> id = PlacedWorkoutId(DialogText);
    std::optional<PlanWorkout> workout;
    // The same id text serves both modes, but it is looked up among placed workouts or library
    // templates, so a wrong flag reads the wrong kind of workout.
    if (id) workout = editing_ ? ReadPlacedWorkout(*id) : ReadLibraryWorkout(*id);
    if (workout) {
        txtWorkoutName->setText(workout->name);
        txtComments->setPlainText(workout->description);
        if (editing_) {
            workoutId_ = *id;
            // A placed workout already has its week and day, so the controls for choosing them
            // disappear together with Add, and Save takes over.
            for (QWidget* w : std::initializer_list<QWidget*>{txtweek, txtWeekEnd, lblWeek, lblWeekEnd, lblDays, cmdAdd})
                w->hide();
            for (int i = 0; i < 7; ++i) {
                chkDay[std::size_t(i)]->hide();
                lblDay[std::size_t(i)]->hide();
            }
            cmdStrengthSave->show();
        }
        const qint64 user = UserOrNone();
        // The grid's earlier redraw state is kept and put back, rather than simply switched on, so
        // a caller that had turned drawing off keeps it off. Drawing pauses while the lines are
        // added one by one.
        const bool redraw = SSStrength->redraw();
        SSStrength->setRedraw(false);
        for (const PlanWorkoutLine& line : workout->lines) addLine(line, OneRepMaxOf(user, line.exercise));
        SSStrength->setRedraw(redraw);
    }
    cmdAdd->setEnabled(true);
}

// Appends one row at the bottom. The grid works on a current cell: setPosition chooses it, and the
// type, colour and value calls that follow apply to it, so the position must be set before each
// group of calls.
void frmTPStrength::addLine(const PlanWorkoutLine& line, double oneRepMax)
{
    SpreadGrid* g = SSStrength;
    const int r = g->maxRows() + 1;
    g->setMaxRows(r);
    g->setPosition(colTick, r);
    // This check box also marks the row as a workout line; StrengthCheckMoveButtons looks for
    // exactly this cell type.
    g->setCellType(SpreadGrid::CellCheckBox);
    g->setTypeHAlign(SpreadGrid::AlignCenter);
    g->setPosition(colGroup, r);
    g->setCellType(SpreadGrid::CellStatic);
    g->setText(line.group);
    g->setPosition(colExercise, r);
    g->setCellType(SpreadGrid::CellComboBox);
    g->setTypeComboEditable(true);
    // The combo box has no choices of its own; being editable, it shows the line's exercise name
    // as plain text.
    g->setTypeComboItems({});
    g->setText(line.exercise);
    const std::pair<int, double> numbers[] = {{colSets, line.sets}, {colReps, line.reps}, {colWeight, line.weight}};
    for (const auto& [col, value] : numbers) {
        g->setPosition(col, r);
        g->setCellType(SpreadGrid::CellNumber);
        // Sets and reps are shown as whole numbers and the weight with two decimals, so 62.5
        // appears as 62.50.
        g->setTypeDecimals(col == colWeight ? 2 : 0);
        g->setNumber(value);
    }
    g->setCellText(colRest, r, line.rest);
    g->setPosition(colGoal, r);
    g->setForeColor(GoalColor);
    g->setText(line.goal);
    g->setCellText(colInstruction, r, line.comments);
    g->setCellText(colTempo, r, line.tempo);
    g->setPosition(colOneRepMax, r);
    // The one-rep max is for reading only: it is looked up for the user when loading, and
    // gridLines does not return it.
    g->setCellType(SpreadGrid::CellStatic);
    g->setBackColor(OneRepMaxBack);
    g->setNumber(oneRepMax);
}

// Turns every grid row back into a workout line, in the order shown, which is how moved rows keep
// their new order. No row is skipped or rejected here.
QList<PlanWorkoutLine> frmTPStrength::gridLines()
{
    SpreadGrid* g = SSStrength;
    QList<PlanWorkoutLine> lines;
    const auto number = [g](int col, int r) {
        g->setPosition(col, r);
        // Text that cannot be read as a number becomes 0 instead of stopping the save.
        return LenientNumberOrZero(g->value());
    };
    for (int r = 1; r <= g->maxRows(); ++r) {
        // A blank weight is written back as 0, so this reading method also changes what the grid
        // shows.
        if (g->cellText(colWeight, r).trimmed().isEmpty()) g->setCellText(colWeight, r, QStringLiteral("0"));
        PlanWorkoutLine l;
        l.group = g->cellText(colGroup, r);
        l.exercise = g->cellText(colExercise, r).trimmed();
        l.sets = number(colSets, r);
        l.reps = number(colReps, r);
        l.weight = number(colWeight, r);
        l.rest = g->cellText(colRest, r).trimmed();
        // Cut to 50 characters first and trimmed after, so a space left at the cut does not remain
        // at the end.
        l.goal = CutText(g->cellText(colGoal, r), 50).trimmed();
        l.comments = g->cellText(colInstruction, r).trimmed();
        l.tempo = g->cellText(colTempo, r);
        lines.append(l);
    }
    return lines;
}

void frmTPStrength::cboMuscleGroup_Click()
{
    const int index = cboMuscleGroup->currentIndex();
    // An index of -1 means nothing is selected, so the present list is left alone.
    if (index < 0) return;
    // Cleared before the read, so after a failure the list is empty and does not show another
    // group's exercises.
    lstStrengthExercises->clear();
    QList<GoalListEntry> entries;
    try {
        // Index 0 is the "All" entry, passed as no group at all; any other index passes its text
        // as the group name.
        entries = GoalListOf(UserOrNone(), index == 0 ? std::nullopt : std::optional<QString>(cboMuscleGroup->currentText()));
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The exercises could not be read"), Message);
        return;
    }
    for (const GoalListEntry& e : entries)
        new QTreeWidgetItem(lstStrengthExercises, {e.exercise, PlainNumber(e.reps), PlainNumber(e.weight),
                                                   PlainNumber(e.oneRepMax), e.group});
    if (lstStrengthExercises->topLevelItemCount() > 0)
        lstStrengthExercises->setCurrentItem(lstStrengthExercises->topLevelItem(0));
}

// --- the line tools ---------------------------------------------------------------

void frmTPStrength::StrengthCheckMoveButtons()
{
    SpreadGrid* g = SSStrength;
    const int r = g->activeRow();
    const int n = g->maxRows();
    g->setPosition(colTick, r);
    // A row counts as a line only if it is within the grid and its tick cell is a check box, as
    // addLine makes it.
    const bool line = r >= 1 && r <= n && g->cellType() == SpreadGrid::CellCheckBox;
    if (line) {
        cmdRemoveSet->setEnabled(true);
        cmdInsertSet->setEnabled(true);
        // With three lines, row 1 can only go down, row 2 both ways and row 3 only up. A single
        // line can do neither.
        cmdUp->setEnabled(r > 1);
        cmdDown->setEnabled(r < n);
    } else {
        cmdUp->setEnabled(false);
        cmdDown->setEnabled(false);
        // While lines remain, Add Set and Remove Set keep their state even if the active row is no
        // line; they go off only when the grid is empty.
        if (n == 0) {
            cmdInsertSet->setEnabled(false);
            cmdRemoveSet->setEnabled(false);
        }
    }
}

// Shared ending of the four line tools. It must run after the rows have changed, since the buttons
// depend on the new row count and active row.
void frmTPStrength::lineToolDone()
{
    StrengthCheckMoveButtons();
    cmdStrengthSave->setEnabled(true);
}

void frmTPStrength::cmdInsertSet_Click()
{
    SpreadGrid* g = SSStrength;
    const int r = g->activeRow();
    if (g->maxRows() == 0 || r < 1) return;
    // The new row opens just below the active one and receives its copy. With row 2 of 3 active,
    // the copy becomes row 3 and the old row 3 becomes row 4.
    g->insertRows(r + 1);
    g->copyRow(r, r + 1);
    lineToolDone();
}

void frmTPStrength::cmdRemoveSet_Click()
{
    SpreadGrid* g = SSStrength;
    const int r = g->activeRow();
    if (g->maxRows() == 0 || r < 1) return;
    g->deleteRows(r);
    // The same row number now holds the line that followed. If the last one was removed, the
    // selection moves up: removing row 4 of 4 gives the smaller of 4 and 3, so row 3.
    if (g->maxRows() > 0) g->setActiveCell(colTick, qMin(r, g->maxRows()));
    lineToolDone();
}

void frmTPStrength::cmdUp_Click()
{
    SpreadGrid* g = SSStrength;
    const int r = g->activeRow();
    // Row 1 has only the header above it, so moving up starts at row 2.
    if (g->maxRows() == 0 || r < 2) return;
    g->swapRows(r - 1, r);
    // The active cell follows the moved line, so repeated clicks carry the same line further up.
    g->setActiveCell(colTick, r - 1);
    g->setFocus();
    lineToolDone();
}

void frmTPStrength::cmdDown_Click()
{
    SpreadGrid* g = SSStrength;
    const int r = g->activeRow();
    // The last row has nothing below it to swap with.
    if (g->maxRows() == 0 || r < 1 || r >= g->maxRows()) return;
    g->swapRows(r, r + 1);
    g->setActiveCell(colTick, r + 1);
    g->setFocus();
    lineToolDone();
}

// --- placing and saving -----------------------------------------------------------

void frmTPStrength::cmdAdd_Click()
{
    // All checks come before the plan is written, and each failed one returns with the dialog
    // still open, so a refused entry places nothing.
    PlacedStrength placed;
    placed.name = txtWorkoutName->text().trimmed();
    if (placed.name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter a workout name before saving."), vbInformation, Message);
        return;
    }
    // The lists hold plain numbers from 1 to 52; an empty selection reads as 0 and is caught by
    // the check below.
    placed.fromWeek = int(LenientNumberOrZero(txtweek->currentText()));
    placed.toWeek = int(LenientNumberOrZero(txtWeekEnd->currentText()));
    if (placed.fromWeek < 1 || placed.toWeek < 1) {
        MsgBox(QStringLiteral("Please enter a valid start and end week."), vbInformation, Message);
        return;
    }
    if (SSStrength->maxRows() == 0) {
        MsgBox(QStringLiteral("Please add some exercises to your workout."), vbInformation, Message);
        return;
    }
    // The target is the plan selected in a training plan editor that is already open; none is
    // opened here.
    frmTrainingPlans* editor = ExistingInstance<frmTrainingPlans>();
    if (!editor || editor->cboPlans->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select a Plan to add an Exercise."), vbInformation, Message);
        return;
    }
    const std::optional<QVariant> start = PlanBoxTime(txtStartTime, cboAM);
    const std::optional<QVariant> end = PlanBoxTime(txtEndTime, cboAM2);
    if (!start || !end) {
        // If both times are invalid, the start time is named first, and the end time only once the
        // start is valid.
        MsgBox(InvalidTimeMessage(start ? QStringLiteral("end") : QStringLiteral("start")), vbExclamation, Message);
        return;
    }
    placed.startTime = *start;
    placed.endTime = *end;
    placed.description = txtComments->toPlainText();
    for (int i = 0; i < 7; ++i) placed.days[std::size_t(i)] = chkDay[std::size_t(i)]->isChecked();
    placed.lines = gridLines();
    try {
        // The plan list carries each plan's id as item data, and that id is what the workout is
        // placed under. A failure leaves the dialog open with the entries still in it.
        PlaceStrengthWorkout(editor->cboPlans->currentData().toLongLong(), placed);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The workout could not be placed in the plan"), Message);
        return;
    }
    MsgBox(QStringLiteral("Workout Saved to Training Plan."), vbInformation, Message);
    unloadForm();
}

void frmTPStrength::cmdStrengthSave_Click()
{
    // Both conditions are needed: editing mode alone does not prove that the workout was found,
    // since the id stays 0 when it was not.
    if (!editing_ || workoutId_ <= 0) return;
    try {
        // A false result is not an exception: it means the placed workout has gone from the plan
        // in the meantime. Only the description and the lines are passed on.
        if (!SavePlacedWorkout(workoutId_, txtComments->toPlainText(), gridLines())) {
            MsgBox(QStringLiteral("The workout could not be saved: it is no longer in the plan."), vbExclamation, Message);
            return;
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The workout could not be saved"), Message);
        return;
    }
    MsgBox(QStringLiteral("Workout Updated."), vbInformation, Message);
}

// --- the exercise windows ---------------------------------------------------------

void frmTPStrength::OpenExerciseEditor() { OpenStrengthLibrary(); }

void frmTPStrength::OpenExerciseViewer()
{
    const int r = SSStrength->activeRow();
    if (r < 1) return;
    std::optional<qint64> id;
    try {
        // The grid holds exercise names, not ids, so the id is looked up from the name in the
        // active row. A name with no match opens nothing and gives no message.
        id = StrengthExerciseIdByName(SSStrength->cellText(colExercise, r));
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The exercise could not be read"), Message);
        return;
    }
    if (id) OpenExerciseInfo(*id);
}

} // namespace qv
