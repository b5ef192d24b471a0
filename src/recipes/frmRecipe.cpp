/*
 * Builds and runs the recipe book window: a list of stored recipes, narrowed by category, beside
 * the controls for one recipe's details, photo, instructions, ingredient lines and nutrient
 * totals. Choosing a category refills the list and empties the form; choosing a recipe loads it,
 * and shownKey_ then decides whether Save updates that recipe or adds a new one. The ingredient
 * grid feeds totals_, which the nutrient grid displays; after loading, totals_ holds the stored
 * figures until a line changes or the totals button sums the lines again. The counter filling_
 * keeps code that fills controls from counting as an edit. FormatGrid has to run before anything
 * is loaded, since it sizes totals_ and lays out both grids.
 */
#include "recipes/frmRecipe.h"

#include "core/FoodDialogs.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Pictures.h"
#include "core/RecipeCard.h"
#include "core/RichTextToolbar.h"
#include "core/Shared.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/TextIntake.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/RichTextBox.h"
#include "platform/RtfHtml.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "recipes/RecipeRows.h"
#include "recipes/frmExportRecipe.h"
#include "records/NutrientGrid.h"
#include "records/NutrientLayout.h"
#include "records/NutrientMath.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace qv {

namespace {

// The prompt is real text in the name box, not a placeholder, so saving has to compare against it;
// a recipe cannot be saved under exactly this name.
const QString NamePrompt = QStringLiteral("Enter Recipe");
// The most characters a recipe's name holds.
constexpr int RecipeNameLength = 254;
// Used as the heading for failures while the lists or a chosen recipe are being read.
const QString ReadFailure = QStringLiteral("The recipe book could not be read");

// Runs a handler; a failure is reported in words and the window stays open.
template <class F>
void Trap(const QString& what, F f)
{
    // Only a Failure is caught; an exception of another type passes on to the caller.
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what);
    }
}

// A stored number as a cell shows it: empty for Null.
QString CellNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    return PlainNumber(value.toDouble());
}

// Code fills the controls while one of these lives: no edit is counted.
struct Filling {
    // A depth rather than a flag, because fills nest: Load raises it to 1, cboCategory_Click to 2
    // and ClearForm to 3. A flag would be cleared by the innermost one while the outer fill was
    // still running. The destructor also lowers the count when an exception leaves the scope.
    explicit Filling(int& depth) : depth_(depth) { ++depth_; }
    ~Filling() { --depth_; }
    int& depth_;
};

} // namespace

// Creates the controls and connects them but reads no recipes; Load does that. Positions are in
// twips, and children of a frame or tab page are placed relative to it.
frmRecipe::frmRecipe()
{
    setWindowTitle(QStringLiteral("Recipes"));
    SetFixedDialog(this, 14070, 9600);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    cmdSaveRecipe = MakeButton(QStringLiteral("Save"), this, 120, 90, 1215);
    cmdClear = MakeButton(QStringLiteral("Clear"), this, 1440, 90, 1215);
    cmdDeleteRecipe = MakeButton(QStringLiteral("Delete"), this, 2760, 90, 1215);
    cmdPreviewRecipe = MakeButton(QStringLiteral("Print"), this, 4080, 90, 1215);
    cmdSendtoWeb = MakeButton(QStringLiteral("Send to Web"), this, 5400, 90, 1455);

    GroupBox1 = MakeFrame(QStringLiteral("Recipes"), this, 120, 570, 3360, 8910);
    cboCategory = new QComboBox(GroupBox1);
    PlaceTwips(cboCategory, 120, 300, 3120, 315);
    SetControlKind(cboCategory, ControlKind::ComboBox);
    cboRecipe = new QListWidget(GroupBox1);
    PlaceTwips(cboRecipe, 120, 720, 3120, 8070);
    cboRecipe->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlKind(cboRecipe, ControlKind::ListBox);

    GroupBox2 = MakeFrame(QStringLiteral("Recipe Info"), this, 3600, 570, 6600, 1560);
    txtName = MakeEdit(GroupBox2, 120, 300, 6360);
    // Saving cuts the trimmed name to the same length again, so the box and the stored record keep
    // one limit.
    CapLength(txtName, RecipeNameLength);
    lblCategory = MakeLabel(QStringLiteral("Category"), GroupBox2, 120, 735, 960);
    cboRecipeCategory = new QComboBox(GroupBox2);
    PlaceTwips(cboRecipeCategory, 1080, 705, 3120, 315);
    SetControlKind(cboRecipeCategory, ControlKind::ComboBox);
    lblServes = MakeLabel(QStringLiteral("Serves"), GroupBox2, 4440, 735, 840);
    txtYield = MakeEdit(GroupBox2, 5280, 705, 1200);
    lblPrep = MakeLabel(QStringLiteral("Prep Time"), GroupBox2, 120, 1155, 960);
    txtPrep = MakeEdit(GroupBox2, 1080, 1125, 900);
    lblCook = MakeLabel(QStringLiteral("Cook Time"), GroupBox2, 2160, 1155, 960);
    txtCook = MakeEdit(GroupBox2, 3120, 1125, 900);
    lblReady = MakeLabel(QStringLiteral("Ready In"), GroupBox2, 4440, 1155, 840);
    txtReady = MakeEdit(GroupBox2, 5280, 1125, 1200);

    SSGoals = new SpreadGrid(this);
    PlaceTwips(SSGoals, 3600, 2220, 6600, 2640);
    SetControlKind(SSGoals, ControlKind::Spread);

    GroupBox4 = MakeFrame(QStringLiteral("Picture"), this, 10320, 570, 3630, 4290);
    Picture1 = new QLabel(GroupBox4);
    PlaceTwips(Picture1, 187, 300, 3255, 2880);
    // This size replaces the one just placed, so that the label matches the PhotoView canvas
    // showPhoto draws.
    Picture1->resize(PhotoView);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtPhoto = new QLineEdit(GroupBox4);
    // The hidden box holds the photo's file name; loading fills it, and saving, printing and
    // sharing read it. The image itself is kept apart in photo_.
    txtPhoto->setVisible(false);
    cmdPhoto = MakeButton(QStringLiteral("Browse"), GroupBox4, 187, 3360, 1500);
    cmdDeletePicture = MakeButton(QStringLiteral("Delete"), GroupBox4, 1942, 3360, 1500);

    TabControl1 = new QTabWidget(this);
    PlaceTwips(TabControl1, 3600, 4980, 10350, 4500);
    TabControlPage1 = new QWidget;
    TabControlPage2 = new QWidget;
    TabControl1->addTab(TabControlPage1, QStringLiteral("Instructions"));
    TabControl1->addTab(TabControlPage2, QStringLiteral("Quorvane Ingredients "));
    txtInstruction = new RichTextBox(TabControlPage1);
    txtInstruction->setMaxLength(LongTextLength);
    PlaceTwips(txtInstruction, 60, 540, 9180, 3480);
    txtInstruction->installEventFilter(this);
    toolbar = new RichTextToolbar(txtInstruction,
                                  {QStringLiteral("Arial"), QStringLiteral("8"), 10, QStringLiteral("Style & Position")},
                                  TabControlPage1, 60, 60);
    cmdpaste = MakeButton(QStringLiteral("Paste"), TabControlPage1, 9300, 3675, 840, 345);
    cmdpaste->setFocusPolicy(Qt::NoFocus);   // the editor keeps the focus

    cmdViewFood = MakeButton(QStringLiteral("Add Ingredients"), TabControlPage2, 60, 60, 1800);
    cmdChangeAmount = MakeButton(QStringLiteral("Edit Amount"), TabControlPage2, 1980, 60, 1500);
    cmdDeleteFood = MakeButton(QStringLiteral("Delete"), TabControlPage2, 3600, 60, 1200);
    cmdDeleteFood->setToolTip(QStringLiteral("Cut"));
    cmdNutrients = MakeButton(QStringLiteral("Update Nutrient Totals"), TabControlPage2, 4920, 60, 2400);
    SSMeals = new SpreadGrid(TabControlPage2);
    PlaceTwips(SSMeals, 60, 540, 10080, 3480);
    SetControlKind(SSMeals, ControlKind::Spread);

    // What this window does itself; the other buttons wait for their work.
    acting_ = {cmdSaveRecipe, cmdDeleteRecipe, cmdPreviewRecipe, cmdClear,         cmdViewFood, cmdChangeAmount,
               cmdDeleteFood, cmdNutrients,    cmdPhoto,         cmdDeletePicture, cmdpaste,    cmdSendtoWeb};
    // These need nothing chosen, so they start on. The next group waits for a recipe, an
    // ingredient line, a photo or an unsaved change.
    for (QPushButton* b : {cmdClear, cmdViewFood, cmdNutrients, cmdPhoto, cmdpaste}) setButton(b, true);
    for (QPushButton* b : {cmdSaveRecipe, cmdDeleteRecipe, cmdPreviewRecipe, cmdSendtoWeb, cmdChangeAmount,
                           cmdDeleteFood, cmdDeletePicture})
        setButton(b, false);

    // The handlers that read recipes run inside Trap because an exception must not travel out of a
    // slot into Qt's event loop.
    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] { Trap(ReadFailure, [this] { cboCategory_Click(); }); });
    // A click makes an entry current before it selects it: the recipe is
    // shown once the selection follows.
    connect(cboRecipe, &QListWidget::itemSelectionChanged, this, [this] { Trap(ReadFailure, [this] { cboRecipe_Click(); }); });
    cboRecipe->installEventFilter(this);
    txtName->installEventFilter(this);

    // textEdited fires for typing but not for setText, so loading a recipe does not turn Save on.
    // The category box uses activated for the same reason: it answers to the person's choice, not
    // to setCurrentIndex.
    for (QLineEdit* box : {txtName, txtYield, txtPrep, txtCook, txtReady})
        connect(box, &QLineEdit::textEdited, this, &frmRecipe::edited);
    connect(cboRecipeCategory, &QComboBox::activated, this, &frmRecipe::edited);
    // textChanged has no counterpart limited to typing, so changes made by code have to be sorted
    // out here: those during a fill, and those made while the toolbar reports that it is
    // formatting.
    connect(txtInstruction, &QTextEdit::textChanged, this, [this] {
        if (filling_ == 0 && !toolbar->formatting()) edited();
    });
    connect(cmdpaste, &QPushButton::clicked, txtInstruction, &QTextEdit::paste);

    connect(cmdSaveRecipe, &QPushButton::clicked, this, &frmRecipe::cmdSaveRecipe_Click);
    connect(cmdDeleteRecipe, &QPushButton::clicked, this, &frmRecipe::cmdDeleteRecipe_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmRecipe::cmdClear_Click);
    connect(cmdPreviewRecipe, &QPushButton::clicked, this, &frmRecipe::cmdPreviewRecipe_Click);
    connect(cmdSendtoWeb, &QPushButton::clicked, this, &frmRecipe::cmdSendtoWeb_Click);
    connect(cmdPhoto, &QPushButton::clicked, this, &frmRecipe::cmdPhoto_Click);
    connect(cmdDeletePicture, &QPushButton::clicked, this, &frmRecipe::cmdDeletePicture_Click);
    connect(cmdViewFood, &QPushButton::clicked, this, &frmRecipe::cmdViewFood_Click);
    connect(cmdChangeAmount, &QPushButton::clicked, this, &frmRecipe::cmdChangeAmount_Click);
    connect(cmdDeleteFood, &QPushButton::clicked, this, &frmRecipe::cmdDeleteFood_Click);
    connect(cmdNutrients, &QPushButton::clicked, this, &frmRecipe::cmdNutrients_Click);
    connect(SSMeals, &SpreadGrid::clicked, this, &frmRecipe::SSMeals_Click);
}

void frmRecipe::Load()
{
    TranslateForm(this);
    Trap(ReadFailure, [this] {
        const Filling filling(filling_);
        // Comes first because choosing the category below runs ClearForm, which works on the grids
        // and on totals_.
        FormatGrid();
        {
            // The first addItem on an empty combo box makes that entry current, which would run
            // cboCategory_Click halfway through the filling.
            const QSignalBlocker filter(cboCategory);
            cboCategory->clear();
            // "All" takes index 0, so filter entry i matches entry i - 1 of the recipe's own
            // category box. ClearForm relies on both boxes being filled in this same order.
            cboCategory->addItem(QStringLiteral("All"));
            cboRecipeCategory->clear();
            for (const RecipeListEntry& c : RecipeCategories()) {
                cboCategory->addItem(c.name, c.key);
                cboRecipeCategory->addItem(c.name, c.key);
            }
            // Leaves no entry current, so that setting index 0 after the blocker is gone counts as
            // a change and sends the signal.
            cboCategory->setCurrentIndex(-1);
        }
        FormatLog();
        // Runs cboCategory_Click at once, through the connected signal, and so fills the recipe
        // list; the search for the opening recipe below depends on that.
        cboCategory->setCurrentIndex(0);
    });
    TabControl1->setCurrentIndex(0);
    if (!openingKey_) return;
    // The recipe asked for is chosen in the list when it is listed there.
    if (QListWidgetItem* entry = entryOf(*openingKey_)) cboRecipe->setCurrentItem(entry);
    else Trap(ReadFailure, [this] { LoadRecipe(*openingKey_); });
}

void frmRecipe::FormatLog()
{
    // Any change the toolbar makes to the instructions here must not turn Save on.
    const Filling filling(filling_);
    toolbar->FormatLog();
}

bool frmRecipe::eventFilter(QObject* watched, QEvent* event)
{
    // A typed "&" is dropped from the instructions; a pasted one stays.
    if (watched == txtInstruction && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("&"))
        return true;
    if (watched == cboRecipe && event->type() == QEvent::KeyPress) {
        // "&" is no key of the list.
        if (static_cast<QKeyEvent*>(event)->text() == QLatin1String("&")) return true;
    }
    if (watched == txtName && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        // Selecting is put off until the event loop runs again, because the mouse press that gave
        // the focus would otherwise place the cursor and drop the selection. On release the text
        // is selected only if nothing is, so a part marked by dragging stays marked.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtName, [box = txtName] { box->selectAll(); });
        else if (!txtName->hasSelectedText()) txtName->selectAll();
    }
    return Form::eventFilter(watched, event);
}

void frmRecipe::setButton(QPushButton* button, bool on)
{
    // wanted_ records the state asked for even when the button is not in acting_ and therefore
    // stays off. Going round this method with setEnabled would leave the two out of step.
    wanted_[button] = on;
    button->setEnabled(on && acting_.contains(button));
}

void frmRecipe::edited()
{
    if (filling_ > 0) return;
    setButton(cmdSaveRecipe, true);
}

// --- the grids ---------------------------------------------------------------------------------

void frmRecipe::FormatGrid()
{
    // The order of this list ties three places together: nutrient n is totals_[n - 1], row n of
    // the nutrient grid and column Points + n of the ingredient grid. Nutrient 3, for instance, is
    // totals_[2], row 3 and column Points + 3.
    const QList<NutrientInfo> nutrients = NutrientList();
    FormatNutrientGrid(SSGoals, nutrients, {QStringLiteral("Daily Value"), false});
    // All entries start empty, which means "not known" and is shown as a blank cell, unlike a
    // total of 0.
    totals_ = QList<std::optional<double>>(nutrients.size());

    using namespace IngredientColumn;
    SSMeals->setRedraw(false);
    SSMeals->setMaxRows(0);
    SSMeals->setMaxCols(Points + int(nutrients.size()));
    SSMeals->setRowHeightTwips(0, 500);
    // Width 0 hides the column while its cells still hold the food's key.
    SSMeals->setColWidthTwips(FoodId, 0);
    // Lines change only through the page's buttons.
    SSMeals->setPosition(-1, -1);
    SSMeals->setCellType(SpreadGrid::CellStatic);
    SSMeals->setLock(true);
    // Category is hidden by its width of 0, and Points too unless ShowPoints is at least 1. A
    // hidden Points cell is still filled on loading and read on saving.
    const struct {
        int col;
        const char* heading;
        int width;
    } columns[] = {{Category, "Category", 0}, {Food, "Food", 4000}, {Amount, "Amount", 1600},
                   {Points, "Points", ShowPoints >= 1 ? 1000 : 0}};
    for (const auto& c : columns) {
        SSMeals->setCellText(c.col, 0, QString::fromLatin1(c.heading));
        SSMeals->setColWidthTwips(c.col, c.width);
    }
    // Starts at 0 so that the Points column is right-aligned with the nutrients; its heading and
    // width were already set by the table above.
    for (int k = 0; k <= nutrients.size(); ++k) {
        const int col = Points + k;
        if (k > 0) {
            SSMeals->setCellText(col, 0, nutrients[k - 1].name);
            // Wide enough for the longest one-word nutrient name
            // ("Fat-Polyunsaturated") in the header.
            SSMeals->setColWidthTwips(col, 1100);
        }
        SSMeals->setPosition(col, -1);
        SSMeals->setTypeHAlign(SpreadGrid::AlignRight);
    }
    SSMeals->setRedraw(true);
}

void frmRecipe::sumLines()
{
    // Adds up the cell texts of the ingredient grid column by column, so the totals follow what
    // the lines show now, saved or not. The earlier totals, including those loaded from storage,
    // are replaced.
    for (int n = 1; n <= totals_.size(); ++n) {
        DecimalSum total;
        for (int row = 1; row <= SSMeals->maxRows(); ++row)
            total.add(SSMeals->cellText(IngredientColumn::Points + n, row));
        totals_[n - 1] = total.value();
    }
    showTotals();
}

void frmRecipe::showTotals()
{
    using namespace NutrientGridColumn;
    SSGoals->setRedraw(false);
    for (int n = 1; n <= SSGoals->maxRows(); ++n) {
        // Rounding is for the cell alone: a total of 2.347 appears as 2.35, while the percentage
        // is worked out from 2.347 and saving stores 2.347. An empty total blanks both cells,
        // which also wipes figures from the recipe shown before.
        const std::optional<double> total = totals_.value(n - 1);
        SSGoals->setCellText(Value, n, total ? PlainNumber(RoundDecimalHalfEven(*total, 2)) : QString());
        const double dv = LenientNumberOrZero(SSGoals->cellText(DV, n));
        const std::optional<double> percent = total ? PercentOfDailyValue(*total, dv) : std::nullopt;
        SSGoals->setCellText(Percent, n, percent ? PlainNumber(*percent) : QString());
    }
    SSGoals->setRedraw(true);
}

// --- the list and the empty state ---------------------------------------------------------------

std::optional<QString> frmRecipe::chosenFilterCategory() const
{
    // Index 0 is "All" and -1 is no choice; both mean no filter.
    if (cboCategory->currentIndex() <= 0) return std::nullopt;
    return cboCategory->currentText();
}

QListWidgetItem* frmRecipe::entryOf(qint64 key) const
{
    // Gives null when the current category filter leaves the recipe out of the list, so callers
    // have to test the result.
    for (int i = 0; i < cboRecipe->count(); ++i)
        if (cboRecipe->item(i)->data(Qt::UserRole).toLongLong() == key) return cboRecipe->item(i);
    return nullptr;
}

void frmRecipe::cboCategory_Click()
{
    const Filling filling(filling_);
    {
        // Clearing a list with a chosen entry would otherwise send a selection change and run
        // cboRecipe_Click in the middle of the refill.
        const QSignalBlocker blocker(cboRecipe);
        cboRecipe->clear();
        for (const RecipeListEntry& r : RecipesInCategory(chosenFilterCategory())) {
            // Passing the list as parent appends the item and hands it over to the list, which
            // deletes it on clear. The key travels in UserRole, since the visible name need not be
            // unique.
            auto* item = new QListWidgetItem(r.name, cboRecipe);
            item->setData(Qt::UserRole, r.key);
        }
        cboRecipe->setCurrentRow(-1);
    }
    ClearForm();
    setButton(cmdSaveRecipe, false);
    if (cboRecipeCategory->count() > 0) cboRecipeCategory->setCurrentIndex(0);
}

void frmRecipe::cboRecipe_Click()
{
    const QList<QListWidgetItem*> chosen = cboRecipe->selectedItems();
    // The selection can also change to nothing; the form then stays as it is.
    if (chosen.isEmpty()) return;
    LoadRecipe(chosen.first()->data(Qt::UserRole).toLongLong());
    for (QPushButton* b : {cmdDeleteRecipe, cmdSendtoWeb, cmdPreviewRecipe}) setButton(b, true);
    // What was just loaded matches the stored recipe, so there is nothing to save until an edit.
    setButton(cmdSaveRecipe, false);
}

void frmRecipe::ClearForm()
{
    const Filling filling(filling_);
    txtName->setText(NamePrompt);
    txtYield->setText(QStringLiteral("1"));
    const int filter = cboCategory->currentIndex();
    // The new recipe starts in the category being browsed: filter index 3 gives entry 2, as "All"
    // takes up index 0. With "All" or no filter the first category is used, and -1 when there are
    // no categories.
    cboRecipeCategory->setCurrentIndex(filter >= 1 && filter - 1 < cboRecipeCategory->count() ? filter - 1
                                       : cboRecipeCategory->count() > 0                   ? 0
                                                                                          : -1);
    for (QLineEdit* box : {txtPrep, txtCook, txtReady}) box->clear();
    txtInstruction->clear();
    photo_ = QImage();
    showPhoto();
    txtPhoto->clear();
    {
        // The selection is dropped without running cboRecipe_Click.
        const QSignalBlocker blocker(cboRecipe);
        cboRecipe->clearSelection();
        cboRecipe->setCurrentRow(-1);
    }
    SSMeals->setMaxRows(0);
    ClearNutrientValues(SSGoals);
    // Empties the entries but keeps their number, which has to stay equal to the number of
    // nutrients.
    for (std::optional<double>& t : totals_) t.reset();
    // With no key the next save adds a new recipe instead of overwriting the one that was shown.
    shownKey_.reset();
    storedName_.clear();
    storedCategory_.clear();
    setButton(cmdChangeAmount, false);
    setButton(cmdDeleteFood, false);
}

void frmRecipe::cmdClear_Click()
{
    ClearForm();
    for (QPushButton* b : {cmdDeleteRecipe, cmdDeletePicture, cmdSaveRecipe, cmdSendtoWeb, cmdPreviewRecipe})
        setButton(b, false);
    // The prompt is selected so that the first key typed replaces it.
    txtName->setFocus();
    txtName->selectAll();
}

// --- a stored recipe -----------------------------------------------------------------------------

void frmRecipe::LoadRecipe(qint64 recipeid)
{
    // A key of 0 stands for no recipe, and the form is left untouched.
    if (recipeid == 0) return;
    const Filling filling(filling_);
    txtName->clear();
    txtYield->setText(QStringLiteral("1"));
    cboRecipeCategory->setCurrentIndex(-1);
    for (QLineEdit* box : {txtPrep, txtCook, txtReady}) box->clear();
    txtInstruction->clear();
    photo_ = QImage();
    showPhoto();
    ClearNutrientValues(SSGoals);
    for (std::optional<double>& t : totals_) t.reset();
    SSMeals->setMaxRows(0);
    // Forgotten before the read, so that if the read fails a later save cannot overwrite the
    // recipe shown earlier.
    shownKey_.reset();
    storedName_.clear();
    storedCategory_.clear();

    // Each step that fails leaves what it would show empty; the next goes on.
    try {
        if (const std::optional<StoredRecipe> recipe = RecipeByKey(recipeid)) {
            shownKey_ = recipe->key;
            storedName_ = recipe->name;
            storedCategory_ = recipe->category;
            txtName->setText(recipe->name);
            if (!recipe->serves.isNull()) txtYield->setText(BoxNumber(recipe->serves.toDouble()));
            // When no entry matches, the box stays at -1 and storedCategory_ holds the name, which
            // saving then uses so that the category is not lost.
            for (int i = 0; i < cboRecipeCategory->count(); ++i)
                if (SameName(cboRecipeCategory->itemText(i), recipe->category)) {
                    cboRecipeCategory->setCurrentIndex(i);
                    break;
                }
            txtPhoto->setText(recipe->photo);
            txtPrep->setText(BoxNumber(recipe->prep.toDouble()));
            txtCook->setText(BoxNumber(recipe->cook.toDouble()));
            txtReady->setText(BoxNumber(recipe->ready.toDouble()));
            // Shows the totals as they were stored, without adding up the lines. A total that is
            // null or absent from the record stays empty rather than becoming 0.
            for (int n = 0; n < totals_.size(); ++n) {
                const QVariant v = recipe->totals.value(n);
                if (v.isValid() && !v.isNull()) totals_[n] = v.toDouble();
            }
            showTotals();
            txtInstruction->setRtfText(recipe->instructions);
            // Only a bare name inside recipes/ is read; another is kept as stored.
            if (!recipe->photo.isEmpty()) {
                photo_ = ReadPicture(PictureFilePath(recipe->photo, QStringLiteral("recipes")));
                // Depends on the stored name and not on the image, so a name whose picture comes
                // back null can still be removed.
                setButton(cmdDeletePicture, true);
            }
            showPhoto();
        }
    } catch (const Failure& f) {
        qWarning("%s", qPrintable(f.text()));
    }
    try {
        const QList<StoredIngredient> lines = RecipeLines(recipeid);
        using namespace IngredientColumn;
        SSMeals->setRedraw(false);
        SSMeals->setMaxRows(int(lines.size()));
        for (int row = 1; row <= lines.size(); ++row) {
            const StoredIngredient& line = lines[row - 1];
            SSMeals->setCellText(FoodId, row, QString::number(line.foodId));
            SSMeals->setCellText(Food, row, line.name);
            // Amount and measure share one cell, joined by a blank, as in "1.5 cup";
            // cmdSaveRecipe_Click takes them apart at the first blank, so the form of this text
            // must not change on one side alone.
            SSMeals->setCellText(Amount, row, PlainNumber(line.amount.toDouble()) + QLatin1Char(' ') + line.measure);
            SSMeals->setCellText(Points, row, CellNumber(line.points));
            // The second condition keeps a line with more nutrients than the grid has columns from
            // writing past the last one.
            for (int k = 1; k <= line.nutrients.size() && Points + k <= SSMeals->maxCols(); ++k)
                SSMeals->setCellText(Points + k, row, CellNumber(line.nutrients[k - 1]));
        }
        SSMeals->setRedraw(true);
    } catch (const Failure& f) {
        // Needed here too: a failure after drawing was switched off would otherwise leave the grid
        // frozen.
        SSMeals->setRedraw(true);
        qWarning("%s", qPrintable(f.text()));
    }
}

// --- the photo -----------------------------------------------------------------------------------

void frmRecipe::showPhoto()
{
    photoCleared_ = false;
    if (photo_.isNull()) {
        Picture1->clear();
        return;
    }
    // The canvas has the full size of the view and stays transparent where a smaller picture,
    // drawn from the top left corner, does not reach.
    QPixmap box(PhotoView);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), PictureViewSize(photo_.size(), PhotoView)), photo_);
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    Picture1->setPixmap(box);
}

void frmRecipe::cmdPhoto_Click()
{
    const QString folder = ProgramPath(QStringLiteral("recipes"));
    // The folder is made first because the file dialog opens in it.
    MakePrivateFolder(folder);
    const QString chosen =
        GetOpenFileName(QString(), folder, QStringLiteral("All Files (*);;jpeg (*.jpg);;gif (*.gif);;bmp (*.bmp)")).trimmed();
    if (chosen.isEmpty()) return;
    try {
        const QString name = PlacePicture(chosen, folder);
        // Reads the picture back by the name that will be stored, the same way LoadRecipe does
        // later, so a picture that would not load is refused now. photo_ and the name change only
        // after this succeeds; on a failure the earlier photo stays.
        const QImage picture = ReadPicture(PictureFilePath(name, QStringLiteral("recipes")));
        if (picture.isNull())
            throw Failure(Failure::FileNotFound, QStringLiteral("The picture %1 could not be loaded.").arg(name));
        photo_ = picture;
        showPhoto();
        txtPhoto->setText(name);
        setButton(cmdDeletePicture, true);
        setButton(cmdSaveRecipe, true);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The photo could not be used"));
    }
}

void frmRecipe::cmdDeletePicture_Click()
{
    Picture1->clear();
    // No file is touched here. The stored recipe loses its photo name when Save is pressed, since
    // saving reads the box emptied below.
    photoCleared_ = true;
    txtPhoto->clear();
    setButton(cmdSaveRecipe, true);
}

// --- saving and deleting ----------------------------------------------------------------------

void frmRecipe::cmdSaveRecipe_Click()
{
    const QString title = QStringLiteral("Message");
    const QString typed = txtName->text().trimmed();
    if (typed.isEmpty() || typed == NamePrompt) {
        MsgBox(QStringLiteral("Please enter a Recipe Name."), vbInformation, title);
        return;
    }
    const std::optional<double> typedServes = TypedNumber(txtYield->text());
    // Written as "not greater than 0" so that a value that is not a number is refused along with
    // zero and negatives.
    if (!typedServes || !(*typedServes > 0) || *typedServes > MostTypedNumber) {
        MsgBox(QStringLiteral("Please enter how many servings this recipe makes."), vbInformation, title);
        return;
    }
    const double serves = *typedServes;
    std::optional<double> prep, cook, ready;
    // The boxes are read in turn and the chain stops at the first one that gives no number, so
    // nothing is saved and the later boxes are not read.
    if (!(prep = ReadNumberField({txtPrep->text(), lblPrep->text(), 0, MostTypedNumber, txtPrep}))
        || !(cook = ReadNumberField({txtCook->text(), lblCook->text(), 0, MostTypedNumber, txtCook}))
        || !(ready = ReadNumberField({txtReady->text(), lblReady->text(), 0, MostTypedNumber, txtReady})))
        return;
    RecipeRecord recipe;
    recipe.name = CutText(typed, RecipeNameLength);
    recipe.serves = serves;
    if (cboRecipeCategory->currentIndex() >= 0) recipe.category = cboRecipeCategory->currentText();
    else if (shownKey_) recipe.category = storedCategory_;   // a category no list entry names
    recipe.prep = *prep;
    recipe.cook = *cook;
    recipe.ready = *ready;
    recipe.instructions = txtInstruction->rtfText();
    recipe.photo = txtPhoto->text().trimmed();
    recipe.totals = totals_;

    using namespace IngredientColumn;
    QList<RecipeLine> lines;
    for (int row = 1; row <= SSMeals->maxRows(); ++row) {
        RecipeLine line;
        line.name = SSMeals->cellText(Food, row);
        const QString amount = SSMeals->cellText(Amount, row);
        // Splits at the first blank only, so a measure may contain blanks: "2 fl oz" has it at
        // index 1, and the rest from index 2 is "fl oz". The number is read from the front of the
        // whole text.
        const qsizetype blank = amount.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            line.amount = LenientNumberOrZero(amount);
            line.measure = amount.mid(blank + 1);
        } else {
            line.measure = QStringLiteral("items");
        }
        line.points = LenientNumberOrZero(SSMeals->cellText(Points, row));
        for (int k = 1; Points + k <= SSMeals->maxCols(); ++k)
            line.nutrients << LenientNumberOrZero(SSMeals->cellText(Points + k, row));
        lines << line;
    }

    try {
        // A name another recipe has is refused; one an older file holds twice
        // still saves while it is left as it is.
        const bool unchanged = shownKey_ && recipe.name == storedName_;
        if (!unchanged) {
            if (const std::optional<QString> other = RecipeNameTaken(recipe.name, shownKey_)) {
                MsgBox(QStringLiteral("There is already a recipe named \"%1\". Please choose another name.").arg(*other),
                       vbInformation, title);
                return;
            }
        }
        // Has to be taken before shownKey_ receives the new key, after which an added recipe could
        // no longer be told from an updated one.
        const bool added = !shownKey_;
        const qint64 key = SaveRecipe(recipe, lines, shownKey_);
        shownKey_ = key;
        storedName_ = recipe.name;
        storedCategory_ = recipe.category.toString();
        setButton(cmdSaveRecipe, false);
        if (added) {
            // Refilling the list also empties the form and forgets the key; choosing the new entry
            // then loads the recipe back from storage. If the category filter leaves the new
            // recipe out, no entry is found and the form stays empty.
            cboCategory_Click();
            if (QListWidgetItem* entry = entryOf(key)) cboRecipe->setCurrentItem(entry);
        } else if (QListWidgetItem* entry = entryOf(key)) {
            // An updated recipe needs just its entry's text changed. The list is not read again,
            // so the entry keeps its place and stays chosen.
            const QSignalBlocker blocker(cboRecipe);
            entry->setText(recipe.name);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The recipe could not be saved"));
    }
}

bool frmRecipe::SaveHTML()
{
    using namespace NutrientGridColumn;
    // The card is made from what the controls show, so edits not yet saved are printed too.
    RecipeCardData card;
    card.name = txtName->text();
    card.category = cboRecipeCategory->currentText();
    card.serves = txtYield->text();
    card.prep = txtPrep->text();
    card.cook = txtCook->text();
    card.photo = txtPhoto->text();
    card.instructionsHtml = RtfToHtml(txtInstruction->rtfText());
    for (int n = 1; n <= SSGoals->maxRows(); ++n) {
        const QString value = SSGoals->cellText(Value, n);
        // Nutrients without a total are left off the card.
        if (!value.isEmpty()) card.rows.append({SSGoals->cellText(Name, n), value});
    }
    if (!WriteReportPage(RecipeCardFileName(card.name), RecipeCardPage(card))) return false;
    setButton(cmdPreviewRecipe, true);
    setButton(cmdDeleteRecipe, true);
    return true;
}

void frmRecipe::cmdSendtoWeb_Click()
{
    // The share window gets what the book shows now: the chosen entry's key,
    // the name box's text and the photo's name.
    RecipeShareRequest request;
    const QList<QListWidgetItem*> chosen = cboRecipe->selectedItems();
    // With no entry chosen the key stays empty, which is how the share window can tell that no
    // stored recipe was picked.
    if (!chosen.isEmpty()) request.key = chosen.first()->data(Qt::UserRole).toLongLong();
    request.nameText = txtName->text();
    request.photo = txtPhoto->text();
    ShowRecipeShare(request);
}

void frmRecipe::cmdPreviewRecipe_Click()
{
    // The page has to be written before the viewer opens it; if that does not succeed, no viewer
    // appears.
    if (!SaveHTML()) return;
    WebViewRequest(QString(), ReportPage, true);
}

void frmRecipe::cmdDeleteRecipe_Click()
{
    const QList<QListWidgetItem*> chosen = cboRecipe->selectedItems();
    if (chosen.isEmpty()) return;
    if (MsgBox(QStringLiteral("Delete this Recipe?"), vbQuestion | vbYesNo, QStringLiteral("Action")) != vbYes) return;
    QListWidgetItem* entry = chosen.first();
    try {
        // Storage goes first: if it fails, the entry stays in the list and the form keeps its
        // contents.
        DeleteRecipe(entry->data(Qt::UserRole).toLongLong());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The recipe could not be deleted"));
        return;
    }
    {
        // Deleting the item takes it out of the list, which may move the selection to a neighbour;
        // unblocked, that would load the neighbour's recipe.
        const QSignalBlocker blocker(cboRecipe);
        delete entry;
    }
    setButton(cmdDeleteRecipe, false);
    ClearForm();
}

// --- the ingredient page ----------------------------------------------------------------------

void frmRecipe::SSMeals_Click(int, int row)
{
    // Row 0 is the heading, so a click there turns both line buttons off.
    const bool line = row >= 1;
    setButton(cmdChangeAmount, line);
    setButton(cmdDeleteFood, line);
}

void frmRecipe::cmdViewFood_Click()
{
    // The count before the dialog shows whether lines were added. If none were, the totals are
    // left alone, which keeps stored figures from being replaced by a fresh sum.
    const int before = SSMeals->maxRows();
    AddIngredients(SSMeals);
    // RecipeMode and DialogText are shared with other windows, so they are put back once the
    // dialog is done.
    RecipeMode = false;
    DialogText.clear();
    setButton(cmdSaveRecipe, true);
    if (SSMeals->maxRows() != before) sumLines();
}

void frmRecipe::cmdChangeAmount_Click()
{
    const int row = SSMeals->activeRow();
    if (row < 1 || row > SSMeals->maxRows()) return;
    // Copies the line's cell texts; comparing the copies from before and after the dialog tells
    // whether anything changed, and so whether the totals need summing.
    auto lineTexts = [this, row] {
        QStringList texts;
        for (int col = 1; col <= SSMeals->maxCols(); ++col) texts << SSMeals->cellText(col, row);
        return texts;
    };
    const QStringList before = lineTexts();
    ChangeIngredientAmount(SSMeals);
    RecipeMode = false;
    DialogText.clear();
    setButton(cmdSaveRecipe, true);
    if (lineTexts() != before) sumLines();
}

void frmRecipe::cmdDeleteFood_Click()
{
    const int row = SSMeals->activeRow();
    if (row < 1 || row > SSMeals->maxRows()) return;
    SSMeals->deleteRows(row);
    // The line that was clicked is gone, so Delete waits for a click on another one.
    setButton(cmdDeleteFood, false);
    if (SSMeals->maxRows() == 0) setButton(cmdChangeAmount, false);
    setButton(cmdSaveRecipe, true);
    sumLines();
}

void frmRecipe::cmdNutrients_Click()
{
    // The way to bring stored totals into line with the ingredients when no line has been changed;
    // the new figures are kept once Save is pressed.
    sumLines();
    setButton(cmdSaveRecipe, true);
}

} // namespace qv
