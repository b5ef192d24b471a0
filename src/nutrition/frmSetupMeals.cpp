/*
 * Maintains the current user's daily meals: the grid shows the stored rows, and the boxes below it
 * hold the one meal being entered. Clicking a row copies it into the boxes and changes the button
 * to Update, but both captions run the same handler, which saves by name, time and percentage
 * without an id. After a save or delete, LoadMeals rebuilds the grid from storage. Column 0
 * carries each meal's id, which deleting relies on.
 */
#include "nutrition/frmSetupMeals.h"

#include "core/FormKit.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/TimeBox.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
constexpr int MostMeals = 20;

// Tells whether a time was typed. A box with an input mask can return the mask's separators while
// it is still empty, so testing for empty text is not enough.
bool HasDigit(const QString& text)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return text.contains(digit);
}

} // namespace

frmSetupMeals::frmSetupMeals()
{
    setObjectName(QStringLiteral("frmSetupMeals"));
    setWindowTitle(QStringLiteral("Meal Setup"));
    SizeTwips(this, 7680, 5400);
    lblInfo = MakeLabel(QStringLiteral("Enter your daily meals schedule including the time at which you usually eat and "
                                       "the percent of your daily food intake  per meal."),
                        this, 120, 120, 7400, 495);
    lblInfo->setWordWrap(true);
    SSMeals = new SpreadGrid(this);
    SSMeals->setObjectName(QStringLiteral("SSMeals"));
    PlaceTwips(SSMeals, 120, 660, 7400, 2700);
    MakeLabel(QStringLiteral("Meal"), this, 120, 3480, 1500);
    txtMeal = MakeEdit(this, 120, 3735, 3000);
    txtMeal->setObjectName(QStringLiteral("txtMeal"));
    CapLength(txtMeal, 20);
    MakeLabel(QStringLiteral("Time"), this, 3240, 3480, 1000);
    txtStartTime = MakeEdit(this, 3240, 3735, 800);
    txtStartTime->setObjectName(QStringLiteral("txtStartTime"));
    cboAM = MakeList(this, 4080, 3735, 700);
    cboAM->setObjectName(QStringLiteral("cboAM"));
    MakeLabel(QStringLiteral("Percent of Daily Intake"), this, 4900, 3480, 2600);
    txtpercent = MakeEdit(this, 4900, 3735, 1000);
    txtpercent->setObjectName(QStringLiteral("txtpercent"));
    cmdAddMeal = MakeButton(QStringLiteral("Add"), this, 120, 4320, 1500);
    cmdAddMeal->setObjectName(QStringLiteral("cmdAddMeal"));
    cmdNewMeal = MakeButton(QStringLiteral("Clear"), this, 1740, 4320, 1500);
    cmdNewMeal->setObjectName(QStringLiteral("cmdNewMeal"));
    cmdDelete = MakeButton(QStringLiteral("Delete"), this, 3360, 4320, 1500);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdAddMeal->setEnabled(false);
    cmdDelete->setEnabled(false);
    txtStartTime->installEventFilter(this);

    for (QLineEdit* box : {txtMeal, txtStartTime, txtpercent}) connect(box, &QLineEdit::textChanged, this, [this] { enableAdd(); });
    // activated is sent only for the user's own choice, so setting the list from code does not
    // enable the button through this connection.
    connect(cboAM, &QComboBox::activated, this, [this] { enableAdd(); });
    connect(SSMeals, &SpreadGrid::clicked, this, [this](int col, int row) { SSMeals_Click(col, row); });
    connect(cmdAddMeal, &QPushButton::clicked, this, [this] { cmdAddMeal_Click(); });
    connect(cmdNewMeal, &QPushButton::clicked, this, [this] { cmdNewMeal_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

void frmSetupMeals::Load()
{
    try {
        FormatGrid();
        LoadMeals();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The meals could not be read"), Message);
    }
    // Set outside the try block, so the time box gets its mask even when the meals could not be
    // read.
    txtStartTime->setInputMask(TimeBoxMask());
}

bool frmSetupMeals::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtStartTime && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtStartTime, [box = txtStartTime] { box->selectAll(); });
    return Form::eventFilter(watched, event);
}

void frmSetupMeals::FormatGrid()
{
    SSMeals->setMaxRows(0);
    SSMeals->setMaxCols(3);
    const struct {
        const char* header;
        int width;
    } columns[] = {{"Meal", 3000}, {"Time", 2000}, {"% of Daily Intake", 2000}};
    for (int c = 1; c <= 3; ++c) {
        SSMeals->setCellText(c, 0, QLatin1String(columns[c - 1].header));
        SSMeals->setColWidthTwips(c, columns[c - 1].width);
        // The grid has no rows at this point, so the cell type is set with row -1, for the column
        // as a whole and not for single cells.
        SSMeals->setPosition(c, -1);
        SSMeals->setCellType(SpreadGrid::CellStatic);
    }
    FillAmPmList(cboAM);
}

void frmSetupMeals::LoadMeals()
{
    if (CurrentUserId.isEmpty()) return;
    // The rows are removed before the read, so a failure leaves an empty grid and not outdated
    // meals.
    SSMeals->setMaxRows(0);
    // This runs before the read, so meals it adds appear in the same listing.
    AddSetupDefaultMeals(CurrentUserId);
    const QList<UserMeal> meals = MealsOfUser(CurrentUserId);
    SSMeals->setMaxRows(int(meals.size()));
    int row = 0;
    for (const UserMeal& meal : meals) {
        // Counted up before use: row 0 is the header, and the first meal belongs in row 1.
        ++row;
        SSMeals->setCellText(0, row, QString::number(meal.id));
        SSMeals->setCellText(1, row, meal.name.trimmed());
        const std::optional<QTime> time = ParseStoredTime(meal.startTime);
        // A time that cannot be parsed is shown as stored, and so is the percentage below, so that
        // odd data stays visible.
        SSMeals->setCellText(2, row, time ? FormatStoredTime(*time) : meal.startTime.trimmed());
        bool ok = false;
        const double percent = meal.percent.toDouble(&ok);
        SSMeals->setCellText(3, row, ok ? PlainNumber(percent) : meal.percent.toString().trimmed());
    }
}

void frmSetupMeals::enableAdd()
{
    // Only tests that something was entered. The range of the percentage and the validity of the
    // time are checked in cmdAddMeal_Click.
    cmdAddMeal->setEnabled(!txtpercent->text().isEmpty() && HasDigit(txtStartTime->text()) &&
                           !txtMeal->text().trimmed().isEmpty());
}

void frmSetupMeals::SSMeals_Click(int, int row)
{
    // Clicks on the header row, or outside the filled rows, are ignored.
    if (row < 1 || row > SSMeals->maxRows()) return;
    cmdAddMeal->setText(QStringLiteral("Update"));
    txtMeal->setText(SSMeals->cellText(1, row));
    const QString time = SSMeals->cellText(2, row);
    // The cell is split at its first blank: "7:30 AM" puts "7:30" in the box and looks up "AM" in
    // the list, ignoring case. If there is no blank or no matching entry, the list keeps its
    // current choice.
    const qsizetype blank = time.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        txtStartTime->setText(time);
    } else {
        txtStartTime->setText(time.left(blank));
        const int entry = cboAM->findText(time.mid(blank + 1), Qt::MatchFixedString);
        if (entry >= 0) cboAM->setCurrentIndex(entry);
    }
    txtpercent->setText(BoxNumberText(SSMeals->cellText(3, row)));
    cmdDelete->setEnabled(true);
    // This must follow the setText calls, which enable the button through enableAdd. Update then
    // stays grey until the user changes something.
    cmdAddMeal->setEnabled(false);
}

void frmSetupMeals::cmdAddMeal_Click()
{
    if (SSMeals->maxRows() >= MostMeals) {
        MsgBox(QStringLiteral("Maximum of twenty meals per day."), vbInformation, Message);
        return;
    }
    if (txtMeal->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a meal name"), vbInformation, Message);
        return;
    }
    // Text that is no number becomes 0 and is refused by the range test: 0.5 fails, while 1 and
    // 100 pass. Writing the test as !(percent >= 1) also refuses a NaN.
    const double percent = TypedNumber(txtpercent->text()).value_or(0);
    if (!(percent >= 1) || percent > 100) {
        MsgBox(QStringLiteral("Please enter the Percent of Daily Intake (1-100%) for this meal"));
        return;
    }
    // The time is stored in the stored form of a time of day; a box that
    // holds none is refused.
    const std::optional<QString> time =
        HasDigit(txtStartTime->text()) ? StoredTimeOfBox(txtStartTime, cboAM) : std::nullopt;
    if (!time) {
        MsgBox(InvalidTimeMessage(QStringLiteral("meal")), vbExclamation, Message);
        return;
    }
    try {
        SaveSetupMeal(CurrentUserId, txtMeal->text(), *time, percent);
        LoadMeals();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The meal could not be saved"), Message);
        // Returning here leaves the boxes filled, so the meal need not be typed again.
        return;
    }
    txtMeal->clear();
    txtStartTime->clear();
    txtpercent->clear();
    cboAM->setCurrentIndex(-1);
    cmdAddMeal->setEnabled(false);
}

void frmSetupMeals::cmdNewMeal_Click()
{
    txtMeal->clear();
    txtStartTime->clear();
    txtpercent->clear();
    cboAM->setCurrentIndex(-1);
    cmdAddMeal->setText(QStringLiteral("Add"));
    cmdAddMeal->setEnabled(false);
    txtMeal->setFocus();
    // Moves the active cell to the header row. cmdDelete_Click works on the active row, so it then
    // finds no meal to delete.
    SSMeals->setActiveCell(1, 0);
}

void frmSetupMeals::cmdDelete_Click()
{
    if (SSMeals->maxRows() <= 1) {
        MsgBox(QStringLiteral("You must have at least one meal per day."), vbInformation, Message);
        return;
    }
    // The meal comes from the grid's active row, not from the text in the boxes.
    const int row = SSMeals->activeRow();
    try {
        if (row >= 1 && row <= SSMeals->maxRows()) {
            // Text that is no number converts to 0, and the test below then skips the deletion.
            const qint64 meal = SSMeals->cellText(0, row).toLongLong();
            if (meal > 0) {
                // The question appears only when the meal has foods; an empty meal is deleted at
                // once. Any answer but Yes leaves the meal, the grid and the boxes unchanged.
                if (MealHasFoods(CurrentUserId, meal) &&
                    MsgBox(QStringLiteral("Deleting this meal will delete all foods entered to this meal. Do you want to "
                                          "continue?"),
                           vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes)
                    return;
                DeleteUserMeal(CurrentUserId, meal);
            }
        }
        LoadMeals();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The meal could not be deleted"), Message);
        return;
    }
    cmdNewMeal_Click();
    // Clearing the boxes does not touch this button, so it is disabled here until a row is clicked
    // again.
    cmdDelete->setEnabled(false);
}

void ShowSetupMeals()
{
    DefaultInstance<frmSetupMeals>()->ShowModal();
    // Unloaded once the dialog has closed, so a half-typed meal is not carried into the next
    // showing.
    Unload<frmSetupMeals>();
}

} // namespace qv
