/*
 * Runs the goals window: a grid of the user's goals over a box and a date picker for editing one
 * of them. The grid mirrors the stored list, with each goal's key in column 0, and selected_ holds
 * the row being edited, or 0 when a new goal is being entered. Each change opens a transaction,
 * writes through GoalRows, alters the grid to match, stores the order with renumber where rows
 * moved, and commits. A Failure on the way leads to recover, which loads the stored list again.
 * Load has to run before the window is used, since it sets up the grid's columns.
 */
#include "profile/frmGoals.h"
#include "profile/GoalRows.h"

#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace qv {

namespace {

// Applied twice: as the limit on typing in the box and again by cmdAdd_Click when the text is
// taken.
constexpr int GoalLength = 50;

// Read afresh at each use, so the window follows the current user; text that is not a number gives
// 0.
qint64 UserKey() { return CurrentUserId.toLongLong(); }

// A stored date ("YYYY-MM-DD", a time after it ignored), or an invalid date.
QDate ReadStoredDate(const QVariant& v) { return ParseStoredDate(v.toString()); }

// No date is stored as an empty value, never as the picker's day 0.
QVariant StoredDate(const QDate& date) { return date.isValid() ? QVariant(FormatStoredDate(date)) : QVariant(); }

// For display only: the system's short format may drop digits of the year, so dates are never read
// back from it.
QString ShownDate(const QDate& date)
{
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

void Report(const Failure& f) { ShowFailure(f, QStringLiteral("The goals could not be saved"), QStringLiteral("Message")); }

} // namespace

const QStringList& frmGoals::SuggestedGoals()
{
    static const QStringList goals = {
        QStringLiteral("To Lose Weight"),
        QStringLiteral("To Lose Bodyfat"),
        QStringLiteral("To Gain Muscle"),
        QStringLiteral("To Firm Up"),
        QStringLiteral("To Feel Better"),
        QStringLiteral("To Improve My Fitness"),
        QStringLiteral("To Improve My Attitude"),
        QStringLiteral("To Improve My Mental Focus"),
        QStringLiteral("To Increase My Endurance"),
        QStringLiteral("To Increase My Distances"),
        QStringLiteral("To Increase My Event Conditioning"),
        QStringLiteral("To Increase My Strength"),
        QStringLiteral("To Reduce Bad Food Intake"),
        QStringLiteral("To Lower My Stress"),
        QStringLiteral("To Lower My Blood Pressure"),
        QStringLiteral("To Lower My Cholesterol"),
        QStringLiteral("To Lower Fatigue"),
        QStringLiteral("To Walk More"),
        QStringLiteral("To be a Faster Runner"),
        QStringLiteral("To have an Active LifeStyle"),
        QStringLiteral("To Spend More Time Outdoors"),
        QStringLiteral("To Eat Less Sugar"),
        QStringLiteral("To Increase My Strength"),
        QStringLiteral("To Lose 10 Pounds"),
        QStringLiteral("To Lower My Cholesterol"),
        QStringLiteral("To Stop Smoking"),
        QStringLiteral("To Sleep Better"),
        QStringLiteral("To Reduce Stress in My Life"),
        QStringLiteral("To Donate to a Charity"),
        QStringLiteral("To Go Back to School"),
        QStringLiteral("To Read More Often"),
        QStringLiteral("To Spend More Time With My Family"),
        QStringLiteral("To Take a Vacation"),
        QStringLiteral("To Drink Less Coffee"),
        QStringLiteral("To Watch Less Television"),
        QStringLiteral("To Make My Own Lunches"),
    };
    return goals;
}

// The date system's day 0: the picker shows it blank and it means "no date".
QDate frmGoals::NoDate() { return QDate(1899, 12, 30); }

// Builds the controls and connects them; no goals are read until Load.
frmGoals::frmGoals()
{
    setWindowTitle(QStringLiteral("Goals"));
    SetFixedDialog(this, 6630, 5100);

    SSGoal = new SpreadGrid(this);
    // Twips, 1440 to an inch: 120 + 6390 = 6510 leaves the same margin of 120 at the right of the
    // 6630 wide window.
    PlaceTwips(SSGoal, 120, 120, 6390, 2880);
    SetControlKind(SSGoal, ControlKind::Spread);

    lblGoal = MakeLabel(QStringLiteral("Goal"), this, 120, 3150, 1200);
    cboGoal = new QComboBox(this);
    cboGoal->setEditable(true);
    CapLength(cboGoal->lineEdit(), GoalLength);
    // Pressing Enter must not add the typed text to the suggestions.
    cboGoal->setInsertPolicy(QComboBox::NoInsert);
    // The box takes its text as typed: a completer blind to letter case
    // would put a suggestion's letters back when the box is left ("TO WALK
    // MORE" back to "To Walk More"), and a goal renamed in letter case alone
    // would keep its old letters.
    cboGoal->completer()->setCaseSensitivity(Qt::CaseSensitive);
    PlaceTwips(cboGoal, 1320, 3120, 5190, 315);
    SetControlKind(cboGoal, ControlKind::ComboBox);

    lblTargetDate = MakeLabel(QStringLiteral("Target Date"), this, 120, 3570, 1200);
    cboTargetDate = MakeDatePicker(this, 1320, 3540, 2000);
    // The picker shows its special text only at its minimum date, so this line and the next work
    // together. The text is one blank because an empty one would switch the feature off.
    cboTargetDate->setMinimumDate(NoDate());
    cboTargetDate->setSpecialValueText(QStringLiteral(" "));

    // Each button is 1230 wide and starts 1290 after the one before, which leaves gaps of 60; the
    // last ends at 5280 + 1230 = 6510, in line with the grid.
    const struct {
        QPushButton** button;
        const char* caption;
        int left;
    } buttons[] = {{&cmdAdd, "Add", 120},
                   {&cmdClear, "Clear", 1410},
                   {&cmdDelete, "Delete", 2700},
                   {&cmdUp, "Move Up", 3990},
                   {&cmdDown, "Move Down", 5280}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        PlaceTwips(*b.button, b.left, 4200, 1230, 375);
        SetControlKind(*b.button, ControlKind::CommandButton);
        (*b.button)->setEnabled(false);
    }
    // Clear needs neither text nor a selected goal, so it alone starts enabled.
    cmdClear->setEnabled(true);

    // Typing and picking a suggestion both lead to the same check of the Add button.
    connect(cboGoal, &QComboBox::editTextChanged, this, &frmGoals::cboGoal_Change);
    connect(cboGoal, &QComboBox::currentIndexChanged, this, &frmGoals::cboGoal_Change);
    connect(SSGoal, &SpreadGrid::clicked, this, &frmGoals::SSGoal_Click);
    connect(SSGoal, &SpreadGrid::keyDown, this, &frmGoals::SSGoal_KeyDown);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGoals::cmdAdd_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmGoals::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGoals::cmdDelete_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { moveSelected(1); });
}

void frmGoals::FormatGrid()
{
    SSGoal->setMaxRows(0);
    SSGoal->setMaxCols(2);
    // Width 0 hides the key from view, while rowKey still reads it from the cell.
    SSGoal->setColWidthTwips(0, 0);   // the goal's key
    SSGoal->setCellText(1, 0, QStringLiteral("Goal"));
    SSGoal->setCellText(2, 0, QStringLiteral("Target Date"));
    SSGoal->setColWidthTwips(1, 3500);
    SSGoal->setColWidthTwips(2, 1500);
    // Row and column -1 address the whole grid, so the cell type and the lock below are not set
    // for one cell alone.
    SSGoal->setRow(-1);
    SSGoal->setCol(-1);
    SSGoal->setCellType(SpreadGrid::CellStatic);
    SSGoal->setLock(true);

    // Filling the box would otherwise fire cboGoal_Change at several steps; Load calls it once
    // afterwards.
    const QSignalBlocker blocker(cboGoal);
    cboGoal->clear();
    cboGoal->addItems(SuggestedGoals());
    // Adding items to an empty box selects the first one, so the selection is taken back.
    cboGoal->setCurrentIndex(-1);
    cboGoal->clearEditText();
}

void frmGoals::Load()
{
    TranslateForm(this);
    FormatGrid();
    QDate day = ParseStoredDate(CurrentDate);
    // Starts at the program's current date, or at today when that text is not a date.
    cboTargetDate->setDate(day.isValid() ? day : Clock::today());

    loadGoals();
    selectRow(0);
    cboGoal_Change();
}

void frmGoals::loadGoals()
{
    // Emptied before the read, so a failed read shows no goals instead of old ones.
    SSGoal->setMaxRows(0);
    try {
        const QList<GoalRow> goals = GoalsOf(UserKey());
        SSGoal->setRedraw(false);
        for (const GoalRow& g : goals) appendRow(g.key, g.goal, ReadStoredDate(g.target));
        SSGoal->setRedraw(true);
    } catch (const Failure& f) {
        // Drawing must come back on here too, or a failure while rows are added would leave the
        // grid frozen.
        SSGoal->setRedraw(true);
        Report(f);
    }
}

// A change that failed was rolled back: the grid shows the stored list again.
void frmGoals::recover(const Failure& f)
{
    // When a catch block calls this, the Transaction in its try block is already destroyed, so
    // loadGoals reads the list as it was before the change. Row numbers may differ from the
    // grid's, hence the cleared selection.
    Report(f);
    loadGoals();
    selectRow(0);
}

// --- grid rows ---------------------------------------------------------------------------------

void frmGoals::appendRow(qint64 key, const QString& goal, const QDate& target)
{
    // Row 0 holds the headings and goals count from 1, so with three goals the new row is 4.
    const int r = SSGoal->maxRows() + 1;
    SSGoal->setMaxRows(r);
    SSGoal->setCellText(0, r, QString::number(key));
    SSGoal->setCellText(1, r, goal);
    setRowDate(r, target);
}

// An invalid date gives an empty cell, which SSGoal_Click reads as no date.
void frmGoals::setRowDate(int row, const QDate& target) { SSGoal->setCellText(2, row, ShownDate(target)); }

qint64 frmGoals::rowKey(int row) const { return SSGoal->cellText(0, row).toLongLong(); }

// Makes each goal's stored order equal to its grid row, so the grid must already stand in the new
// order. With row 2 of 4 deleted, the old rows 1, 3 and 4 get 1, 2 and 3. It writes one row at a
// time and must be called inside the caller's transaction, or a failure could leave half an order.
void frmGoals::renumber()
{
    for (int r = 1; r <= SSGoal->maxRows(); ++r)
        SetGoalOrder(UserKey(), rowKey(r), r);
}

// The one place that sets selected_, so it and the highlight stay in step. The buttons are left to
// the callers.
void frmGoals::selectRow(int row)
{
    selected_ = row;
    if (row > 0) {
        SSGoal->setActiveCell(1, row);
        SSGoal->selectBlock(-1, row, -1, row);
    } else {
        SSGoal->clearSelection();
    }
}

// Turns the picker's blank day 0 back into an invalid date, which StoredDate and ShownDate treat
// as none.
QDate frmGoals::pickedDate() const
{
    const QDate d = cboTargetDate->date();
    return d == NoDate() ? QDate() : d;
}

// --- events ------------------------------------------------------------------------------------

void frmGoals::cboGoal_Change() { cmdAdd->setEnabled(!cboGoal->currentText().isEmpty()); }

void frmGoals::SSGoal_Click(int, int row)
{
    const int n = SSGoal->maxRows();
    // Clicks on the heading row or outside the goals change nothing.
    if (row < 1 || row > n) return;
    selectRow(row);
    cmdDelete->setEnabled(true);
    // The first goal cannot go up nor the last one down: of three goals, row 1 allows only down
    // and row 2 both.
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < n);
    cmdAdd->setText(QStringLiteral("Update"));
    cboGoal->setEditText(SSGoal->cellText(1, row));
    if (SSGoal->cellText(2, row).isEmpty()) return;
    try {
        // The date is asked from the database because the cell holds it in the system's display
        // format.
        const QDate target =
            ReadStoredDate(GoalTargetDate(rowKey(row)));
        if (target.isValid()) cboTargetDate->setDate(target);
    } catch (const Failure& f) {
        Report(f);
    }
}

void frmGoals::SSGoal_KeyDown(int& keyCode, int)
{
    // The key arrives whether or not the Delete button is enabled; cmdDelete_Click checks the
    // selection itself.
    if (keyCode == vbKeyDelete) cmdDelete_Click();
}

void frmGoals::cmdAdd_Click()
{
    // Trimmed again after the cut, since the cut can fall just after a blank between two words.
    const QString goal = CutText(cboGoal->currentText().trimmed(), GoalLength).trimmed();
    if (goal.isEmpty()) return;
    const QDate target = pickedDate();
    const qint64 user = UserKey();

    try {
        Transaction transaction(UserDb());
        // The selection decides between update and add; the button's caption is only for show.
        if (selected_ > 0) {
            // An update: the selected goal takes the wording and the date.
            ChangeGoal(user, rowKey(selected_), goal, StoredDate(target));
            SSGoal->setCellText(1, selected_, goal);
            setRowDate(selected_, target);
        } else {
            // An add. A goal the user already has (same words in any case) is
            // not added twice: it takes the date and moves to the end.
            const std::optional<qint64> existing = GoalWithWords(user, goal);
            qint64 key = 0;
            if (existing) {
                key = *existing;
                ChangeGoal(user, key, goal, StoredDate(target));
                // Goes from the bottom up, so that deleting a row does not shift those still to be
                // compared.
                for (int r = SSGoal->maxRows(); r >= 1; --r)
                    if (rowKey(r) == key) SSGoal->deleteRows(r, 1);
            } else {
                key = AddGoal(user, SSGoal->maxRows() + 1, goal, StoredDate(target));
            }
            // Both kinds of add end in the last row. With A, B and C listed, adding "b" removes
            // row 2 and appends it again, and renumber stores A, C, b as 1, 2, 3.
            appendRow(key, goal, target);
            renumber();
        }
        transaction.commit();
    } catch (const Failure& f) {
        recover(f);
        return;
    }

    // Reached only after the commit: a failed save returns above and leaves the typed goal in the
    // box.
    cboGoal->setCurrentIndex(-1);
    cboGoal->clearEditText();
    selectRow(0);
    cmdAdd->setEnabled(false);
    cboGoal->setFocus();
}

// Goes back to entering a new goal: with selected_ at 0 the next cmdAdd_Click adds instead of
// updating. The date is blanked too, so the new goal has none unless one is picked.
void frmGoals::cmdClear_Click()
{
    cmdAdd->setText(QStringLiteral("Add"));
    cboGoal->setCurrentIndex(-1);
    cboGoal->clearEditText();
    cboGoal_Change();
    cboTargetDate->setDate(NoDate());
    selectRow(0);
}

void frmGoals::cmdDelete_Click()
{
    if (selected_ < 1 || selected_ > SSGoal->maxRows()) return;
    const int row = selected_;
    try {
        Transaction transaction(UserDb());
        // The key is read from the grid, so the stored goal has to go before its grid row does.
        DeleteGoal(UserKey(), rowKey(row));
        SSGoal->deleteRows(row, 1);
        // Closes the gap the deleted goal left in the stored order.
        renumber();
        transaction.commit();
    } catch (const Failure& f) {
        recover(f);
        return;
    }
    cmdDelete->setEnabled(false);
    selectRow(0);
}

// Swaps the selected goal with its neighbour, the one above for -1 and the one below for 1.
void frmGoals::moveSelected(int step)
{
    const int r = selected_;
    const int target = r + step;
    // r needs its own test: with nothing selected, r is 0 and a step of 1 gives target 1, which
    // looks like a valid row.
    if (r < 1 || target < 1 || target > SSGoal->maxRows()) return;
    try {
        Transaction transaction(UserDb());
        // The hidden keys have to move along with their rows, as renumber stores the new order
        // from them.
        SSGoal->swapRows(r, target);
        renumber();
        transaction.commit();
    } catch (const Failure& f) {
        recover(f);
        return;
    }
    // The selection stays with the goal, so repeated clicks carry it further.
    selectRow(target);
    // Both buttons follow the goal's new place: a goal moved down can move up again.
    cmdUp->setEnabled(target > 1);
    cmdDown->setEnabled(target < SSGoal->maxRows());
    // The click took the focus to the button; back in the grid, the Delete key works on the moved
    // goal.
    SSGoal->setFocus();
}

} // namespace qv
