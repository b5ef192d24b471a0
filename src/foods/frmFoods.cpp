/*
 * Keeps one food on an entry form beside a list of the foods of one category, and saves, deletes,
 * copies or prints it. Choosing a category lists its foods and empties the form; selecting a food
 * fills it through LoadFoodById. shownId_ ties the form to a stored food: loading and saving set
 * it, cmdNew_Click resets it, and cmdSave_Click passes it to SaveLibraryFood. Changes to the
 * fields turn Save on even when code makes them, so code that fills the form sets the buttons
 * afterwards.
 */
#include "foods/frmFoods.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "records/NutrientLayout.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/globals.h"
#include "core/frmWebView.h"
#include "foods/FoodInput.h"
#include "foods/FoodPage.h"
#include "foods/FoodRows.h"
#include "foods/NutrientGrid.h"
#include "foods/frmFoodCategories.h"
#include "foods/frmMoveFood.h"
#include "platform/Chart2D.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/OneLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace qv {

namespace {

constexpr int NameLength = 254;
const QString MessageTitle = QStringLiteral("Message");

// Runs a handler; a failure is reported in words and the window stays as it was.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ReportFoodFailure(what, failure);
    }
}

const QString ReadFailure = QStringLiteral("The food library could not be read.");

} // namespace

frmFoods::frmFoods()
{
    setWindowTitle(QStringLiteral("Add / Edit Foods"));
    SetFixedDialog(this, 14370, 9975);

    cmdSave = MakeButton("Save", this, 120, 90, 1215);
    cmdNew = MakeButton("New Food", this, 1440, 90, 1215);
    cmdDelete = MakeButton("Delete", this, 2760, 90, 1215);
    cmdCopy = MakeButton("Copy", this, 4080, 90, 1215);
    cmdPrint = MakeButton("Print", this, 5400, 90, 1215);

    GroupBox3 = MakeFrame("Foods List", this, 120, 540, 3840, 9330);
    cboGroup = MakeList(GroupBox3, 120, 300, 3060);
    cmdEditCategory = MakeButton("...", GroupBox3, 3240, 285, 480, 345);
    cmdEditCategory->setToolTip(QStringLiteral("Edit Food Categories"));
    list1 = new QListWidget(GroupBox3);
    PlaceTwips(list1, 120, 750, 3480, 8400);
    list1->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlKind(list1, ControlKind::ListBox);

    GroupBox2 = MakeFrame("Food Information", this, 4080, 540, 10170, 2340);
    lblName = MakeLabel("Name", GroupBox2, 120, 330, 1200);
    txtFood = new QLineEdit(GroupBox2);
    PlaceTwips(txtFood, 1380, 300, 4560, 315);
    CapLength(txtFood, NameLength);
    lblCategory = MakeLabel("Category", GroupBox2, 120, 720, 1200);
    cboCategory = MakeList(GroupBox2, 1380, 690, 4560);
    lblAmount = MakeLabel("Amount", GroupBox2, 120, 1110, 1200);
    txtAmount = new QLineEdit(GroupBox2);
    PlaceTwips(txtAmount, 1380, 1080, 1200, 315);
    cboMeasure = new QComboBox(GroupBox2);
    cboMeasure->setEditable(true);
    // Enter in the box does not add the typed measure to the list of units.
    cboMeasure->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(cboMeasure, 2700, 1080, 3240, 315);
    SetControlKind(cboMeasure, ControlKind::ComboBox);
    lblWeight = MakeLabel("Weight (g)", GroupBox2, 120, 1500, 1200);
    txtWeight = new QLineEdit(GroupBox2);
    PlaceTwips(txtWeight, 1380, 1470, 1200, 315);
    lblPoints = MakeLabel("Points", GroupBox2, 120, 1890, 1200);
    txtPoints = new QLineEdit(GroupBox2);
    PlaceTwips(txtPoints, 1380, 1860, 1200, 315);
    cmdCalcPoints = MakeButton("calculate", GroupBox2, 2700, 1845, 1200, 345);
    Chart2 = MakeSplitChart(GroupBox2, QStringLiteral("Nutrient Breakdown"));
    PlaceTwips(Chart2, 6240, 240, 3645, 1995);
    ShowSplitOn(Chart2, EmptySplit());

    GroupBox1 = MakeFrame("Nutrients", this, 4080, 2940, 10170, 6930);
    SSGoals = new SpreadGrid(GroupBox1);
    PlaceTwips(SSGoals, 120, 270, 6315, 6540);
    SetControlKind(SSGoals, ControlKind::Spread);
    cmdRefresh = MakeButton("Calculate Daily Values", GroupBox1, 6600, 270, 2400);

    // No food is shown yet, so there is nothing to save, delete, copy or print.
    for (QPushButton* b : {cmdSave, cmdDelete, cmdCopy, cmdPrint}) b->setEnabled(false);

    // The signals are connected after the controls are built, so none of the setup above runs a
    // handler.
    connect(cboGroup, &QComboBox::currentIndexChanged, this, [this] { Trap(ReadFailure, [this] { cboGroup_Click(); }); });
    // A click makes an entry current before it selects it: the food is loaded
    // once the selection follows.
    connect(list1, &QListWidget::itemSelectionChanged, this, [this] { Trap(ReadFailure, [this] { list1_Click(); }); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { Trap(ReadFailure, [this] { cmdNew_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The food could not be saved."), [this] { cmdSave_Click(); });
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The food could not be deleted."), [this] { cmdDelete_Click(); });
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { Trap(ReadFailure, [this] { cmdCopy_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The food page could not be written."), [this] { cmdPrint_Click(); });
    });
    connect(cmdCalcPoints, &QPushButton::clicked, this, &frmFoods::cmdCalcPoints_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmFoods::CalcDV);
    connect(cmdEditCategory, &QPushButton::clicked, this, [this] { Trap(ReadFailure, [this] { cmdEditCategory_Click(); }); });

    connect(txtFood, &QLineEdit::textChanged, this, &frmFoods::nameChanged);
    // textChanged also fires when code sets the text. Loading a food therefore turns Save on for a
    // moment, until setButtons turns it off again.
    for (QLineEdit* e : {txtAmount, txtWeight, txtPoints}) connect(e, &QLineEdit::textChanged, this, &frmFoods::fieldChanged);
    connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmFoods::fieldChanged);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &frmFoods::fieldChanged);
    connect(cboMeasure, &QComboBox::editTextChanged, this, &frmFoods::fieldChanged);
    connect(SSGoals, &SpreadGrid::changed, this, &frmFoods::SSGoals_Change);
    // The value follows a percent as it is typed.
    connect(SSGoals, &SpreadGrid::editChange, this, [this](int col, int row, const QString& text) {
        if (col == NutrientGridColumn::Percent && row >= 1) valueFromPercent(row, text);
    });
    connect(SSGoals, &SpreadGrid::keyUp, this, [this] { fieldChanged(); });
}

void frmFoods::Load()
{
    TranslateForm(this);
    Trap(ReadFailure, [this] {
        // The order matters. LoadFoodGroups chooses the first category, which runs cboGroup_Click
        // and, through cmdNew_Click, clears the units and the grid. The food named in DialogText
        // is loaded last, or that clearing would wipe it.
        FillUnits();
        FormatGrid();
        LoadFoodGroups();
        if (!DialogText.isEmpty()) LoadFood(DialogText);
    });
    // The window opens where a person types first: the food's name.
    txtFood->setFocus();
}

void frmFoods::FillUnits()
{
    // Refilling the units is no edit by the person, so it must not reach fieldChanged and turn
    // Save on.
    const QSignalBlocker blocker(cboMeasure);
    cboMeasure->clear();
    // LoadFoodById disables the box for a measure that is no unit; an emptied form needs it usable
    // again.
    cboMeasure->setEnabled(true);
    cboMeasure->addItems(FoodMeasures());
    cboMeasure->setCurrentIndex(-1);
    cboMeasure->clearEditText();
}

void frmFoods::FormatGrid() { FormatNutrientGrid(SSGoals, NutrientList()); }

void frmFoods::LoadFoodGroups()
{
    const QList<FoodCategory> categories = LibraryCategories();
    fillCategories(cboCategory, categories);
    fillCategories(cboGroup, categories);
    // fillCategories leaves no category chosen and sends no signal. Choosing the first one here
    // does send it, so its foods are listed and the form is emptied.
    if (cboGroup->currentText().isEmpty() && cboGroup->count() > 0) cboGroup->setCurrentIndex(0);
}

void frmFoods::fillCategories(QComboBox* box, const QList<FoodCategory>& categories)
{
    const QSignalBlocker blocker(box);
    box->clear();
    // The id travels as the entry's data: listFoods reads it to fetch the foods, and cmdSave_Click
    // stores it as the food's group.
    for (const FoodCategory& c : categories) box->addItem(c.name, c.id);
    box->setCurrentIndex(-1);
}

void frmFoods::cboGroup_Click()
{
    if (cboGroup->currentIndex() < 0) return;
    listFoods();
    cmdNew_Click();
}

void frmFoods::listFoods()
{
    // Clearing and refilling the list would otherwise run list1_Click in the middle of the work.
    const QSignalBlocker blocker(list1);
    list1->clear();
    if (cboGroup->currentIndex() < 0) return;
    for (const FoodEntry& f : FoodsOfCategory(cboGroup->currentData().toLongLong())) {
        // Giving the list to the item's constructor already appends the item, and the list owns it
        // from then on.
        auto* item = new QListWidgetItem(f.name, list1);
        item->setData(Qt::UserRole, f.id);
    }
    list1->setCurrentRow(-1);
}

std::optional<qint64> frmFoods::selectedListFood() const
{
    const QListWidgetItem* item = list1->currentItem();
    // An entry can be current without being selected, for example after the selection was cleared.
    // Such an entry does not count as chosen.
    if (!item || !item->isSelected()) return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void frmFoods::list1_Click()
{
    const auto id = selectedListFood();
    if (!id) return;
    // DialogText takes the name, but the load goes by id, so two foods with the same name are
    // still told apart.
    DialogText = list1->currentItem()->text();
    // This is checked first because LoadFoodById gives its caller no sign that the food is
    // missing.
    if (!FoodWithCategory(*id)) {
        foodGone();
        return;
    }
    LoadFoodById(*id);
    cmdSave->setEnabled(false);
}

// The food was removed meanwhile: say so and list the category afresh.
void frmFoods::foodGone()
{
    FoodGoneMessage();
    cboGroup_Click();
}

// Finds the id that belongs to a name and leaves the filling of the form to LoadFoodById.
void frmFoods::LoadFood(const QString& name)
{
    if (const auto id = LibraryFoodId(name)) {
        LoadFoodById(*id);
        return;
    }
    CalcDV();
    setButtons(false, true, true);
    cmdCopy->setEnabled(true);
}

void frmFoods::LoadFoodById(qint64 foodId)
{
    const auto food = FoodWithCategory(foodId);
    if (food) {
        for (int i = 0; i < cboCategory->count(); ++i)
            if (cboCategory->itemData(i).toLongLong() == food->groupId.toLongLong()) {
                cboCategory->setCurrentIndex(i);
                break;
            }
        txtFood->setText(food->name.trimmed());
        txtAmount->setText(StoredNumberText(food->amount));

        cboMeasure->setEnabled(true);
        // The measure of the food shown before is dropped before the new one is looked up.
        cboMeasure->setCurrentIndex(-1);
        const QString measure = food->measure.trimmed();
        // MatchFixedString ignores letter case, so a stored "Cup" finds the unit "cup".
        const int index = cboMeasure->findText(measure, Qt::MatchFixedString);
        if (index >= 0 && !measure.isEmpty()) {
            cboMeasure->setCurrentIndex(index);
        } else {
            // A measure that is no unit is shown as it is and cannot be changed.
            cboMeasure->setEditText(food->measure);
            cboMeasure->setEnabled(false);
            // If the box still shows nothing for a measure that is not blank, the measure is added
            // as an entry of its own and chosen.
            if (cboMeasure->currentText().isEmpty() && !measure.isEmpty()) {
                cboMeasure->addItem(measure);
                cboMeasure->setCurrentIndex(cboMeasure->count() - 1);
            }
        }

        txtWeight->setText(BoxNumber(LenientNumberOrZero(food->grams.toString())));
        // A food stored without points shows 0 rather than an empty box.
        txtPoints->setText(food->points.isNull() ? QStringLiteral("0") : StoredNumberText(food->points));
        ShowNutrientValues(SSGoals, food->nutrients);
        setChart(ShowSplitOf(food->nutrients));
        // From here on a save is meant for this stored food and not for a new one.
        shownId_ = foodId;
    }
    CalcDV();
    // This comes after the fields are filled, because their change signals have just turned Save
    // on.
    setButtons(false, true, true);
    cmdCopy->setEnabled(true);
}

// The qv:: is needed: inside the class, a plain CalcDV(SSGoals) would find this member, which
// takes no argument, and not the function that works on a grid.
void frmFoods::CalcDV() { qv::CalcDV(SSGoals); }

void frmFoods::setChart(const ShownSplit& split) { ShowSplitOn(Chart2, split); }

void frmFoods::setButtons(bool save, bool del, bool print)
{
    // Copy is not among these buttons; callers that want it turn it on themselves.
    cmdSave->setEnabled(save);
    cmdDelete->setEnabled(del);
    cmdPrint->setEnabled(print);
}

void frmFoods::cmdNew_Click()
{
    // The name is cleared first. While it is empty, fieldChanged leaves Save alone, so the changes
    // below cannot turn it on.
    txtFood->clear();
    txtAmount->setText(QStringLiteral("0"));
    FillUnits();
    cboCategory->setCurrentIndex(-1);
    txtPoints->clear();
    txtWeight->clear();
    ClearNutrientValues(SSGoals);
    setChart(EmptySplit());
    {
        // The current row and the selection are separate states in Qt, so both are dropped. With
        // the signals held back, list1_Click does not run for it.
        const QSignalBlocker blocker(list1);
        list1->setCurrentRow(-1);
        list1->clearSelection();
    }
    // With no id kept, the next save is for a food that is not stored yet.
    shownId_.reset();
    setButtons(false, false, false);
}

// Checks the fields one after another and stops at the first that does not pass, so nothing is
// stored until the whole record is complete.
void frmFoods::cmdSave_Click()
{
    const auto refuse = [](const char* message) {
        MsgBox(QString::fromLatin1(message), vbInformation, MessageTitle);
    };
    if (cboCategory->currentIndex() < 0) return refuse("Please select a Category for the food.");
    // A name is one line, whatever the box was given by code.
    const QString name = OneLine(txtFood->text()).trimmed();
    if (name.isEmpty()) return refuse("Please enter a Food Name.");
    const auto amount = TypedNumber(txtAmount->text());
    // Written as !(x > 0), the test also refuses a value that is not a number, which x <= 0 would
    // let through.
    if (!amount || !(*amount > 0) || *amount > MostTypedNumber) return refuse("Please enter an amount.");
    if (cboMeasure->currentText().trimmed().isEmpty()) return refuse("Please select a measure.");

    FoodRecord food;
    food.groupId = cboCategory->currentData();
    food.name = name;
    food.amount = *amount;
    food.measure = cboMeasure->currentText();
    // The label's text goes along as the name of the field. An empty result ends the save with the
    // focus on the weight.
    const std::optional<double> grams = FoodFigure(txtWeight->text(), lblWeight->text());
    if (!grams) {
        txtWeight->setFocus();
        return;
    }
    food.grams = *grams;
    // Points can be below 0.
    const std::optional<double> points =
        ReadNumberField({txtPoints->text(), lblPoints->text(), -MostTypedNumber, MostTypedNumber, txtPoints});
    if (!points) return;
    food.points = *points;
    // Values are appended in row order, so row 1 becomes the first entry of food.nutrients. The
    // rows must therefore keep the order in which the nutrients are stored.
    for (int r = 1; r <= SSGoals->maxRows(); ++r) {
        using namespace NutrientGridColumn;
        const std::optional<double> value = FoodFigure(SSGoals->cellText(Value, r), SSGoals->cellText(Name, r));
        if (!value) {
            // The cell whose value was refused becomes the active one, so the person lands on the
            // row to correct.
            SSGoals->setActiveCell(Value, r);
            SSGoals->setFocus();
            return;
        }
        food.nutrients.append(*value);
    }

    const SavedFood saved = SaveLibraryFood(food, shownId_);
    if (saved.outcome == FoodChange::CategoryGone) {
        CategoryGoneMessage();
        // The category box is listed afresh; the rest of the form keeps its input.
        fillCategories(cboCategory, LibraryCategories());
        return;
    }
    // A food saved for the first time gets its id here. Saving again then passes that id instead
    // of an empty one.
    shownId_ = saved.foodId;
    setButtons(false, true, true);
    cmdCopy->setEnabled(true);
    MsgBox(QStringLiteral("Food Saved."), vbInformation, MessageTitle);
}

void frmFoods::cmdDelete_Click()
{
    // The food selected in the list is the one deleted; without a selection the click does
    // nothing.
    const auto id = selectedListFood();
    if (!id) return;
    if (!AskYesNo(QStringLiteral("Delete this food?"))) return;
    if (DeleteFood(*id) == FoodChange::FoodGone) {
        foodGone();
        return;
    }
    {
        // Removing the row can make Qt select a neighbour, which would load that food through
        // list1_Click. The signals are held back, and cmdNew_Click then clears the selection.
        const QSignalBlocker blocker(list1);
        delete list1->takeItem(list1->currentRow());
    }
    cmdNew_Click();
}

void frmFoods::cmdCopy_Click()
{
    const auto id = selectedListFood();
    // Save being enabled means that the form holds unsaved changes, so the copy is refused until
    // they are saved.
    if (!id || cmdSave->isEnabled()) {
        MsgBox(QStringLiteral("Please select a saved food before copying it."), vbInformation, MessageTitle);
        return;
    }
    if (txtFood->text().trimmed().isEmpty()) return;
    showMoveFood(*id, txtFood->text());
    // cboGroup_Click empties the form too, but returns at once when no category is chosen, so the
    // form is emptied here first. The list is then read again, since the food may have been moved
    // out of the category.
    cmdNew_Click();
    cboGroup_Click();
}

void frmFoods::cmdPrint_Click()
{
    // The page is built from what the form shows at this moment, including changes that are not
    // saved yet.
    FoodPageData page;
    page.name = txtFood->text();
    page.amount = txtAmount->text();
    page.measure = cboMeasure->currentText();
    page.weight = txtWeight->text();
    page.points = txtPoints->text();
    const int columns = SSGoals->maxCols();
    // Row 0 holds the column headings; the nutrients start at row 1.
    for (int c = 1; c <= columns; ++c) page.headings.append(SSGoals->cellText(c, 0));
    for (int r = 1; r <= SSGoals->maxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c) row.append(SSGoals->cellText(c, r));
        page.rows.append(row);
    }
    ReportPage = WriteFoodPage(page);
    showFoodPage(ReportPage);
}

void frmFoods::showFoodPage(const QString& page) { WebViewRequest(QString(), page, true); }

void frmFoods::showCategories() { EditFoodCategories(); }

void frmFoods::showMoveFood(qint64 foodId, const QString& name) { MoveOrCopyFood(foodId, name); }

void frmFoods::cmdCalcPoints_Click()
{
    // A cell without a readable number counts as 0, so the points can be worked out from a partly
    // filled grid.
    const auto value = [this](int row) { return TypedNumber(SSGoals->cellText(NutrientGridColumn::Value, row)).value_or(0); };
    using namespace NutrientPosition;
    // Setting the text fires textChanged, so Save is turned on as for typed points, provided the
    // food has a name.
    txtPoints->setText(BoxNumber(FoodPoints(value(Energy), value(Fat), value(Fiber))));
}

void frmFoods::cmdEditCategory_Click()
{
    showCategories();
    // Refilling the boxes drops the chosen category. If there are any categories, the first is
    // chosen again, which also empties the form.
    LoadFoodGroups();
}

// An emptied name turns Save off here, whereas fieldChanged can turn it on but not off.
void frmFoods::nameChanged() { cmdSave->setEnabled(!txtFood->text().isEmpty()); }

void frmFoods::fieldChanged()
{
    if (!txtFood->text().isEmpty()) cmdSave->setEnabled(true);
}

void frmFoods::SSGoals_Change(int col, int row)
{
    // This covers a percent that reaches the cell as a finished change; editChange covers the
    // typing before that.
    if (col == NutrientGridColumn::Percent && row >= 1)
        valueFromPercent(row, SSGoals->cellText(NutrientGridColumn::Percent, row));
    fieldChanged();
}

// Works out a nutrient's value as its percent of the daily value in the same row. At 12.5 percent
// of 65 the result is 8.125, which half-even rounding stores as 8.12.
void frmFoods::valueFromPercent(int row, const QString& percent)
{
    using namespace NutrientGridColumn;
    // The percent cell keeps its number with the point.
    const double pct = LenientNumberOrZero(percent);
    const double dv = LenientNumberOrZero(SSGoals->cellText(DV, row));
    // A percent that is 0, negative or unreadable sets the value to 0.
    SSGoals->setCellText(Value, row, BoxNumber(pct > 0 ? RoundHalfEven(pct / 100 * dv, 2) : 0));
}

} // namespace qv
