/*
 * Lets the user pick a food from the library and appends it, scaled to a typed amount, as a new
 * row of a recipe's ingredient grid. Choosing a category fills the food list and selects its first
 * food; that selection loads the food's measure, nutrients and energy split, and SaveRecipe then
 * writes the row. A search fills the same list instead, and a category row of -1 marks that state.
 * Most steps are driven by the lists' row-change signals, so code that rebuilds a list blocks them
 * first. The ingredient grid must be set before the form is shown.
 */
#include "foods/frmAddFood.h"

#include "core/FoodDialogs.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "records/NutrientMath.h"
#include "core/Shared.h"
#include "records/Units.h"
#include "core/globals.h"
#include "foods/AmountRows.h"
#include "foods/FoodInput.h"
#include "foods/FoodLibrary.h"
#include "foods/FoodRows.h"
#include "platform/Chart2D.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QStyle>

namespace qv {

namespace {
// Doubles as a marker: search() ignores exactly this text, so putting it in the box never starts a
// search.
const QString EnterSearch = QStringLiteral("enter search");
// In the order of the chart series: series s takes entry s - 1.
const QStringList SplitSuffixes = {QStringLiteral("% Protein"), QStringLiteral("% Fat"), QStringLiteral("% Carbs")};

// Makes nutrient names comparable whether or not they are written with blanks: "Vitamin C" and
// "VitaminC" both give "VitaminC".
QString WithoutBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

} // namespace

// Builds and wires the controls only; the library is first read in Load, which can report a
// failure to the user.
frmAddFood::frmAddFood()
{
    setWindowTitle(QStringLiteral("Add Food to Meal"));
    SetFixedDialog(this, 9720, 8280);

    cmdFood = MakeButton(QStringLiteral("Foods"), this, 120, 120, 1200);
    cmdRecipes = MakeButton(QStringLiteral("Recipes"), this, 1380, 120, 1200);
    combo1 = new QListWidget(this);
    PlaceTwips(combo1, 120, 600, 3000, 2940);
    SetControlKind(combo1, ControlKind::ListBox);
    txtSearch = MakeEdit(this, 3240, 120, 3600);
    txtSearch->setText(EnterSearch);
    txtSearch->setFrame(false);
    // The filter gives the box its select-all on entry and its own handling of Enter; see
    // eventFilter.
    txtSearch->installEventFilter(this);
    cmdCancelSearch = MakeButton(QString(), this, 6900, 120, 375, 315);
    cmdCancelSearch->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    cmdCancelSearch->setToolTip(QStringLiteral("Clear Search"));
    list1 = new QListWidget(this);
    PlaceTwips(list1, 3240, 600, 4035, 2940);
    SetControlKind(list1, ControlKind::ListBox);

    MakeLabel(QStringLiteral("Amount"), this, 7440, 600, 2100);
    cboAmount = new QComboBox(this);
    cboAmount->setEditable(true);
    for (int i = 2; i <= 80; ++i) cboAmount->addItem(BoxNumber(i * 0.25));   // 0.5 to 20
    // Adding items to an empty combo box selects the first one, so the choice is cleared to start
    // without an amount.
    cboAmount->setCurrentIndex(-1);
    PlaceTwips(cboAmount, 7440, 900, 2100, 315);
    SetControlKind(cboAmount, ControlKind::ComboBox);
    MakeLabel(QStringLiteral("Measure"), this, 7440, 1320, 2100);
    cboMeasure = MakeList(this, 7440, 1620, 2100);
    // Never shown to the user: its text is where the form keeps the current food's measure.
    // "Serving" stands until a food is chosen, and LoadMeasures and selectCurrentMeasure read it.
    lblMeasure = MakeLabel(QStringLiteral("Serving"), this, 7440, 2040, 2100);
    lblMeasure->hide();
    cmdViewFood = MakeButton(QStringLiteral("New"), this, 120, 3660, 1100);
    cmdEdit = MakeButton(QStringLiteral("Edit"), this, 1320, 3660, 1100);
    cmdDelete = MakeButton(QStringLiteral("Delete"), this, 2520, 3660, 1100);
    cmdFavs = MakeButton(QStringLiteral("Favourites"), this, 3720, 3660, 1300);
    cmdAddFood = MakeButton(QStringLiteral("Add Food to Meal"), this, 7440, 3120, 2100);
    // These need a chosen food; foodChosen enables them and forgetChosenFood disables them again.
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdAddFood}) b->setEnabled(false);

    lblNutrientDetail = MakeLabel(QStringLiteral("Nutrient Detail"), this, 120, 4080, 3200, 255, true);
    SSGoals = new SpreadGrid(this);
    PlaceTwips(SSGoals, 120, 4380, 3480, 3720);
    SetControlKind(SSGoals, ControlKind::Spread);
    Chart1 = MakeSplitChart(this, QStringLiteral("Nutrients"));
    PlaceTwips(Chart1, 3720, 4200, 2900, 3600);
    Chart3 = MakeSplitChart(this, QStringLiteral("My Diet"));
    PlaceTwips(Chart3, 6720, 4200, 2900, 3600);

    // Wraps a handler so that a Failure ends in a message instead of leaving the slot, since Qt
    // does not support exceptions passing through its event loop. The work and the text are
    // captured by value because the connection outlives this constructor.
    auto guardedSlot = [this](auto work, const QString& what) {
        return [this, work, what] {
            try {
                work();
            } catch (const Failure& f) {
                ShowFailure(f, what);
            }
        };
    };
    const QString readFailed = QStringLiteral("The food library could not be read");
    connect(cmdFood, &QPushButton::clicked, this, guardedSlot([this] { cmdFood_Click(); }, readFailed));
    connect(combo1, &QListWidget::currentRowChanged, this,
            guardedSlot([this] { categoryChosen(); }, readFailed));
    connect(list1, &QListWidget::currentRowChanged, this, guardedSlot([this] { foodChosen(); }, readFailed));
    // This signal also fires when code changes the text, hence the signal blockers where the box
    // is reset. It has its own try block because guardedSlot passes no argument on.
    connect(txtSearch, &QLineEdit::textChanged, this, [this, readFailed](const QString& text) {
        try {
            search(text);
        } catch (const Failure& f) {
            ShowFailure(f, readFailed);
        }
    });
    connect(cmdCancelSearch, &QPushButton::clicked, this, guardedSlot([this] { cmdCancelSearch_Click(); }, readFailed));
    connect(cmdViewFood, &QPushButton::clicked, this, guardedSlot([this] { cmdViewFood_Click(); }, readFailed));
    connect(cmdEdit, &QPushButton::clicked, this, guardedSlot([this] { cmdEdit_Click(); }, readFailed));
    connect(cmdDelete, &QPushButton::clicked, this,
            guardedSlot([this] { cmdDelete_Click(); }, QStringLiteral("The food could not be deleted")));
    connect(cmdFavs, &QPushButton::clicked, this,
            guardedSlot([this] { cmdFavs_Click(); }, QStringLiteral("The food could not be moved")));
    connect(cmdAddFood, &QPushButton::clicked, this,
            guardedSlot([this] { SaveRecipe(); }, QStringLiteral("The food could not be added")));
    // Only a choice made by the user emits this signal; selecting the text lets typing replace the
    // picked amount.
    connect(cboAmount, &QComboBox::activated, this, [this] {
        if (cboAmount->lineEdit()) cboAmount->lineEdit()->selectAll();
    });
}

void frmAddFood::Load()
{
    TranslateForm(this);
    try {
        // The order matters: the grid must have its rows before SetupNutrition, because the code
        // that fills the value column loops over the rows that exist.
        FormatGrid();
        SetupNutrition();
        LoadMeasures();
        selectCurrentMeasure();
        cmdRecipes->setEnabled(false);
        cmdAddFood->setText(QStringLiteral("Add Food to Recipe"));
        setWindowTitle(QStringLiteral("Add Food to Recipe"));
        // Selecting the row fires categoryChosen, which fills the food list. Without a category of
        // that name, the first one, selected by fillCategories, stays.
        for (int i = 0; i < combo1->count(); ++i)
            if (combo1->item(i)->text().compare(QLatin1String("Ingredients"), Qt::CaseInsensitive) == 0) {
                combo1->setCurrentRow(i);
                break;
            }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The food library could not be read"));
    }
    txtSearch->selectAll();
}

bool frmAddFood::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press in the box drops the selection made on focus, so the release selects
    // everything again. The release is then swallowed to keep the box's own handling from changing
    // that; the focus event must go on to the box.
    if (watched == txtSearch && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        txtSearch->selectAll();
        if (event->type() == QEvent::MouseButtonRelease) return true;
    }
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter searches; it never reaches the dialog's default button
            // (Clear Search, next in the focus chain, would end the search).
            try {
                search(txtSearch->text());
            } catch (const Failure& f) {
                ShowFailure(f, QStringLiteral("The food library could not be read"));
            }
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// --- the nutrient panel ------------------------------------------------------

void frmAddFood::FormatGrid()
{
    // Column 0 holds the lookup key, column 1 the name with its unit, column 2 the value. Row 0 is
    // the heading. Redrawing is off until all rows are written.
    SSGoals->setRedraw(false);
    SSGoals->setMaxRows(0);
    SSGoals->setMaxCols(2);
    SSGoals->setRowHeightTwips(0, 300);
    // Zero width hides the key column, which NutrientFoodTotal reads to match a food's fields to
    // rows.
    SSGoals->setColWidthTwips(0, 0);
    SSGoals->setCellText(1, 0, QStringLiteral("Nutrient"));
    SSGoals->setColWidthTwips(1, 2000);
    SSGoals->setCellText(2, 0, QStringLiteral("Value"));
    SSGoals->setColWidthTwips(2, 1000);
    const QList<NutrientInfo> nutrients = NutrientList();
    SSGoals->setMaxRows(int(nutrients.size()));
    // Grid rows count from 1 and the list from 0, so nutrient k - 1 goes to row k. Goals are
    // looked up by the same k, so their order must agree with this list.
    for (int k = 1; k <= nutrients.size(); ++k) {
        const NutrientInfo& n = nutrients[k - 1];
        for (int col = 1; col <= 2; ++col) {
            SSGoals->setPosition(col, k);
            SSGoals->setCellType(SpreadGrid::CellStatic);
            SSGoals->setLock(true);
            if (col == 1) SSGoals->setBackColor(QColor(0xF0, 0xF0, 0xF0));
        }
        SSGoals->setCellText(0, k, WithoutBlanks(n.name));
        SSGoals->setCellText(1, k, n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));
    }
    SSGoals->setRedraw(true);
}

void frmAddFood::setChart1(const ShownSplit& split) { ShowSplitOn(Chart1, split); }

void frmAddFood::SetupNutrition()
{
    // Selects the first category, and through the signals its first food, before the chart labels
    // and goals below are written.
    fillCategories();
    labelChart1();

    // The diet chart is filled only here, from the current user's targets on the current date.
    // Without targets it stays as it was made.
    if (const std::optional<DietTargets> targets = DietTargetsOf(CurrentUserId, CurrentDate)) {
        const QVariant values[3] = {targets->protein, targets->fat, targets->carbs};
        for (int s = 1; s <= 3; ++s) {
            const QVariant& v = values[s - 1];
            // An empty target leaves its slice without a value, although its label is still
            // written.
            if (!v.isNull()) Chart3->setValue(s, 1, v.toDouble());
            Chart3->setSeriesLabel(s, StoredNumberText(v) + SplitSuffixes[s - 1]);
        }
    }

    showGoals();
}

// Plain names without percentages, for when no food's split is on the chart.
void frmAddFood::labelChart1()
{
    const QStringList bare = {QStringLiteral("Protein"), QStringLiteral("Fat"), QStringLiteral("Carbs")};
    for (int s = 1; s <= 3; ++s) Chart1->setSeriesLabel(s, bare[s - 1]);
}

// The goals share column 2 with the values of a chosen food, so whichever is written last is what
// the user sees. A user without goals gets blank cells.
void frmAddFood::showGoals()
{
    const QVariantList goals = NutrientGoalsOf(CurrentUserId);
    for (int k = 1; k <= SSGoals->maxRows(); ++k)
        SSGoals->setCellText(2, k, goals.isEmpty() ? QString() : StoredNumberText(NutrientAt(goals, k)));
}

// Returns the panel to its state before a choice. The id and DialogText are cleared together, and
// without the id SaveRecipe adds nothing.
void frmAddFood::forgetChosenFood()
{
    chosenFoodId_.reset();
    DialogText.clear();
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdAddFood}) b->setEnabled(false);
    for (int series = 1; series <= 3; ++series) Chart1->clearValue(series, 1);   // as before any choice
    labelChart1();
    showGoals();
}

// Sets all rows to 0 first, so a nutrient that the food has no field for shows 0. When no fields
// are found at all, the zeros stay and the chart is left alone.
void frmAddFood::NutrientFoodTotal(qint64 foodId)
{
    for (int k = 1; k <= SSGoals->maxRows(); ++k) SSGoals->setCellText(2, k, QStringLiteral("0"));
    SSGoals->setRedraw(false);
    const auto fields = FoodPanelFields(foodId);
    if (fields) {
        QVariant protein, fat, carbs;
        // Picks the three macronutrients by name, ignoring letter case; one that is absent stays
        // null and counts as 0 in the split.
        for (const auto& [name, value] : *fields) {
            if (name.compare(QLatin1String("Protein"), Qt::CaseInsensitive) == 0) protein = value;
            if (name.compare(QLatin1String("Fat"), Qt::CaseInsensitive) == 0) fat = value;
            if (name.compare(QLatin1String("Carbs"), Qt::CaseInsensitive) == 0) carbs = value;
        }
        // An empty macronutrient counts 0 here.
        auto orZero = [](const QVariant& v) { return v.isNull() ? QVariant(0.0) : v; };
        setChart1(ShowSplit(EnergyShares(orZero(protein), orZero(fat), orZero(carbs))));
        for (int k = 1; k <= SSGoals->maxRows(); ++k) {
            const QString key = SSGoals->cellText(0, k);
            for (const auto& [name, value] : *fields) {
                // The field name is stripped of blanks as the key was. The row keyed "Energy" is
                // filled from the field called "Calories", which would otherwise never match.
                if (WithoutBlanks(name) == key || (key == QLatin1String("Energy") && name == QLatin1String("Calories"))) {
                    SSGoals->setCellText(2, k, TwoDecimalsText(value.toDouble()));
                    break;
                }
            }
        }
    }
    SSGoals->setRedraw(true);
}

// Appends the chosen food to the ingredient grid and leaves the dialog open, so several foods can
// be added in turn. Nothing is written until all checks have passed.
void frmAddFood::SaveRecipe()
{
    const std::optional<double> amount = TypedNumber(cboAmount->currentText());
    if (!amount || *amount <= 0 || *amount > MostTypedNumber) {
        MsgBox(QStringLiteral("Please enter an amount."), vbInformation, QStringLiteral("Message"));
        return;
    }
    if (!chosenFoodId_) return;
    // Read again by id at this moment, so the row is built from what the library holds now; a food
    // that is no longer found adds nothing.
    const std::optional<PortionFood> food = PortionFoodById(*chosenFoodId_);
    if (!food) return;
    // The share of the food's reference portion, as the diary scales it.
    const bool noAmount = food->amount.isNull();
    const std::optional<PortionScale> scale =
        ScalePortion({food->amount.toDouble(), food->measure, food->grams}, *amount, cboMeasure->currentText());
    // A food with no stored amount is still added, with blank values. Only a food that has an
    // amount but cannot be scaled is refused.
    if (!noAmount && !scale) {
        MsgBox(QStringLiteral("This food's amount is 0, so its values cannot be rescaled."), vbInformation,
               QStringLiteral("Message"));
        return;
    }
    if (!ingredients_) return;
    // noAmount must be tested first, because scale may be empty in that case and is dereferenced
    // below. Unknown values stay blank instead of becoming 0. Halves round to the even digit: 0.25
    // at a ratio of 0.5 is 0.125, written as 0.12.
    auto scaled = [&](const QVariant& v) {
        if (noAmount || v.isNull()) return QString();
        return NumberText(RoundHalfEven(v.toDouble() * scale->ratio, 2));
    };
    QString name = food->name;
    // The list's current row can differ from the chosen food, so its text is used only when the
    // ids agree.
    if (QListWidgetItem* item = list1->currentItem(); item && item->data(Qt::UserRole).toLongLong() == food->foodId)
        name = item->text();

    SpreadGrid* grid = ingredients_;
    // The grid has to grow before the cells of the new last row can be written.
    const int row = grid->maxRows() + 1;
    grid->setMaxRows(row);
    grid->setRow(row);
    grid->setCellText(IngredientColumn::FoodId, row, QString::number(food->foodId));
    grid->setCellText(IngredientColumn::Food, row, name);
    // The amount as the recipe reads it back: the number with the point.
    grid->setCellText(IngredientColumn::Amount, row, NumberText(*amount) + QLatin1Char(' ') + cboMeasure->currentText());
    grid->setCellText(IngredientColumn::Points, row, scaled(food->points));
    // Nutrient k goes k columns to the right of Points, so the ingredient columns must keep the
    // order of the food's nutrient list.
    for (int k = 1; k <= food->nutrients.size(); ++k)
        grid->setCellText(IngredientColumn::Points + k, row, scaled(NutrientAt(food->nutrients, k)));
}

// --- categories, foods, measures -------------------------------------------------

void frmAddFood::fillCategories()
{
    {
        // Blocked so that categoryChosen does not run on a half-filled list. The row is left at -1
        // so that selecting row 0 afterwards, unblocked, is a real change and emits the signal
        // once.
        const QSignalBlocker blocker(combo1);
        combo1->clear();
        for (const FoodCategory& c : LibraryCategories()) {
            auto* item = new QListWidgetItem(c.name, combo1);
            item->setData(Qt::UserRole, c.id);
        }
        combo1->setCurrentRow(-1);
    }
    if (combo1->count() > 0) combo1->setCurrentRow(0);
}

void frmAddFood::cmdFood_Click()
{
    // Measures come first: fillCategories ends by choosing a food, which selects its measure, and
    // a reload after that would leave none selected.
    LoadMeasures();
    fillCategories();
}

void frmAddFood::categoryChosen()
{
    const int index = combo1->currentRow();
    // Row -1 means that a search is on or the list is empty, so there is nothing to load.
    if (index < 0) return;
    {
        const QSignalBlocker blocker(txtSearch);
        txtSearch->setText(EnterSearch);
    }
    // Choosing a category ends a search, so there is no earlier category left to return to.
    rememberedCategory_.reset();
    {
        const QSignalBlocker blocker(list1);
        list1->clear();
        for (const FoodEntry& f : FoodsOfCategory(combo1->item(index)->data(Qt::UserRole).toLongLong())) {
            auto* item = new QListWidgetItem(f.name, list1);
            item->setData(Qt::UserRole, f.id);
        }
        list1->setCurrentRow(-1);
    }
    // Row 0 is the Favourites category, whose foods need no moving there.
    cmdFavs->setEnabled(index != 0);
    if (list1->count() == 0) {
        for (QPushButton* b : {cmdDelete, cmdEdit, cmdFavs}) b->setEnabled(false);
        return;
    }
    // The row was set to -1 while signals were blocked, so this emits the change that runs
    // foodChosen.
    list1->setCurrentRow(0);
}

// The food highlighted in the list, which Edit, Delete and Favourites act on. A list can keep a
// current item that is not selected, so both are checked. It may differ from chosenFoodId_, which
// SaveRecipe uses.
std::optional<qint64> frmAddFood::selectedFoodId() const
{
    const QListWidgetItem* item = list1->currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void frmAddFood::foodChosen()
{
    const QListWidgetItem* item = list1->currentItem();
    if (list1->currentRow() < 0 || !item) return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
    chosenFoodId_ = id;
    DialogText = QString::number(id);
    SetMeasure(id);
    NutrientFoodTotal(id);
    // Enabled last: if reading the measure or nutrients fails, this line is not reached.
    cmdAddFood->setEnabled(true);
}

// The choices depend on the current measure and its grams, so both must be set before the call. It
// leaves no measure selected; callers follow with selectCurrentMeasure where one is wanted.
void frmAddFood::LoadMeasures()
{
    cboMeasure->clear();
    cboMeasure->addItems(FoodMeasures(lblMeasure->text(), currentGrams_));
    cboMeasure->setCurrentIndex(-1);
}

void frmAddFood::selectCurrentMeasure() { SelectListItem(cboMeasure, lblMeasure->text()); }

void frmAddFood::SetMeasure(qint64 foodId)
{
    // Offers the food's own stored amount and measure as the starting portion. A food that is not
    // found leaves the previous measure and grams in place.
    if (const std::optional<PortionFood> food = PortionFoodById(foodId)) {
        lblMeasure->setText(food->measure);
        currentGrams_ = food->grams;
        // Dropping the list index first keeps the amount typed below from being tied to an earlier
        // pick.
        cboAmount->setCurrentIndex(-1);
        cboAmount->setEditText(StoredNumberText(food->amount));
    }
    LoadMeasures();
    selectCurrentMeasure();
}

// --- search ------------------------------------------------------------------

void frmAddFood::search(const QString& text)
{
    // Runs on each change of the text; below three characters the list stays as it is.
    if (text == EnterSearch || text.size() < 3) return;
    // Only the first search of a series stores the category. Typing "milk" stores it at "mil"; at
    // "milk" the row is already -1 and the stored one is kept.
    if (combo1->currentRow() >= 0 && !rememberedCategory_) rememberedCategory_ = combo1->currentRow();
    {
        const QSignalBlocker blocker(combo1);
        combo1->setCurrentRow(-1);
        combo1->clearSelection();
    }
    const QString trimmed = text.trimmed();
    // At most two terms: the first word, and all the rest as one. "chicken breast raw" gives
    // "chicken" and "breast raw".
    QStringList terms;
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        terms << trimmed;
    } else {
        terms << trimmed.left(blank);
        if (!trimmed.mid(blank + 1).isEmpty()) terms << trimmed.mid(blank + 1);
    }
    {
        const QSignalBlocker blocker(list1);
        list1->clear();
        for (const FoodEntry& f : SearchFoods(terms)) {
            auto* item = new QListWidgetItem(f.name, list1);
            item->setData(Qt::UserRole, f.id);
        }
        list1->setCurrentRow(-1);
    }
    // No food of the new list is chosen yet: nothing of the food shown
    // before can be added from a list that no longer holds it.
    forgetChosenFood();
}

void frmAddFood::cmdCancelSearch_Click()
{
    // Set only by a search, so without it there is nothing to cancel.
    if (!rememberedCategory_) return;
    const int remembered = *rememberedCategory_;
    {
        const QSignalBlocker blocker(txtSearch);
        txtSearch->setText(EnterSearch);
    }
    rememberedCategory_.reset();
    // The category list may have become shorter since. Selecting a row that is already current
    // emits no signal, so in that case the reload is called directly.
    if (remembered < combo1->count()) {
        if (combo1->currentRow() == remembered) categoryChosen();
        else combo1->setCurrentRow(remembered);
    }
}

// --- buttons -------------------------------------------------------------------------

void frmAddFood::cmdViewFood_Click()
{
    // The form may be destroyed while the editor is open; the guarded pointer then turns null and
    // no member may be touched.
    QPointer<frmAddFood> self(this);
    ShowFoodEditor(QString());
    if (!self) return;
    // Reloads the category so that a newly created food appears; this also selects the first food
    // again.
    if (combo1->currentRow() >= 0) categoryChosen();
    // During a search nothing is reloaded: the food shown stays chosen.
    DialogText = chosenFoodId_ ? QString::number(*chosenFoodId_) : QString();
}

void frmAddFood::cmdEdit_Click()
{
    if (!selectedFoodId()) return;
    QPointer<frmAddFood> self(this);
    ShowFoodEditor(list1->currentItem()->text());
    if (!self) return;
    // Set again from the form's own id, so that it names the chosen food whatever the editor left
    // there.
    DialogText = chosenFoodId_ ? QString::number(*chosenFoodId_) : QString();
}

void frmAddFood::cmdDelete_Click()
{
    const std::optional<qint64> id = selectedFoodId();
    if (!id) return;
    if (MsgBox(QStringLiteral("Delete this food?"), vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes) return;
    DeleteFood(*id);
    // With a category shown, the reload also chooses the first food that remains.
    if (combo1->currentRow() >= 0) {
        categoryChosen();
    } else {
        // A search result list drops the deleted food at once.
        const QSignalBlocker blocker(list1);
        // takeItem hands the item over to the caller, who must delete it. Signals are blocked
        // because removing the current row makes a neighbour current, which would choose that
        // food.
        delete list1->takeItem(list1->currentRow());
        list1->setCurrentRow(-1);
    }
}

void frmAddFood::cmdFavs_Click()
{
    const std::optional<qint64> id = selectedFoodId();
    if (!id) return;
    if (combo1->currentRow() == 0) {
        MsgBox(QStringLiteral("This food is already in your Favourites"), vbInformation, QStringLiteral("Message"));
        return;
    }
    // Files the food under the category with id 1. Whether it was moved or is already gone, its
    // row no longer belongs in this list and is removed below.
    if (MoveFood(*id, 1) != FoodChange::Done) {
        FoodGoneMessage();
    }
    const QSignalBlocker blocker(list1);
    delete list1->takeItem(list1->currentRow());
    list1->setCurrentRow(-1);
    // No row is selected now; choosing a category other than the first, with foods in it, enables
    // the button again.
    cmdFavs->setEnabled(false);
}

void RegisterAddFood()
{
    // Registers the way to open this form, so callers can do so without knowing its class. The
    // grid is set before the modal call because SaveRecipe silently adds nothing without it.
    SetAddFoodOpener([](SpreadGrid* ingredients) {
        QPointer<frmAddFood> f = DefaultInstance<frmAddFood>();
        f->setIngredients(ingredients);
        f->ShowModal();
        // The form can be destroyed or unloaded while it is shown, so both are checked before it
        // is unloaded here.
        if (f && !f->isUnloaded()) f->unloadForm();
    });
}

} // namespace qv
