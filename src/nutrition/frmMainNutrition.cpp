/*
 * Runs the Nutrition window: the picker on the left offers foods, recipes or saved meals, and the
 * tabs, grids and charts on the right show and change what the user logged on the current day.
 * PickerMode decides how the lists are filled and what a pick means; the selected tab's data gives
 * the meal id, with 0 for Totals. RefreshDay redraws the day from the database: the food grid,
 * then goals and charts, then the totals by meal. SetupNutrition has to run before FormatGrid,
 * since it stores a new user's default meals, from which FormatGrid makes rows. FormatGrid empties
 * the grids, so a RefreshDay must follow it.
 */
#include "nutrition/frmMainNutrition.h"
#include "nutrition/frmPrintNutrition.h"
#include "nutrition/frmSetupMeals.h"

#include "records/BodyWeight.h"
#include "core/Database.h"
#include "core/DateChooser.h"
#include "core/DayPanelHooks.h"
#include "core/FoodDialogs.h"
#include "core/FoodWindows.h"
#include "core/FormKit.h"
#include "core/Numbers.h"
#include "records/NutrientColors.h"
#include "records/NutrientLayout.h"
#include "core/NutritionHooks.h"
#include "core/Sounds.h"
#include "core/frmInput.h"
#include "core/Shared.h"
#include "core/TimeBox.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "core/globals.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/NutritionReport.h"
#include "nutrition/NutritionReportRows.h"
#include "core/Busy.h"
#include "core/RecipeCard.h"
#include "core/RecipeHooks.h"
#include "core/frmWebView.h"
#include "platform/Rtf.h"
#include "platform/TextIntake.h"
#include "platform/RtfHtml.h"
#include "platform/CaptionText.h"
#include "platform/Chart2D.h"
#include "platform/Colors.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <algorithm>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
// This is real text in the search box, not a Qt placeholder, so txtSearch_Change has to compare
// against it to keep from searching for it.
const QString SearchPlaceholder = QStringLiteral("food search");
const QString TotalsCaption = QStringLiteral("Totals");

const QString PrepareFailure = QStringLiteral("The nutrition window could not be prepared");

// Catches Failure and nothing else. After the message, control goes on behind the Trap call, so a
// caller that must know whether the step succeeded sets a flag inside f, as DeleteFoods does with
// `deleted`.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what, Message);
    }
}

// The picker list: a drag carries the pick's hand-over text in a format of
// its own, the one the meal grid takes, so no drop from elsewhere logs a food.
const QString PickFormat = QStringLiteral("application/x-quorvane-food-pick");

// The picker's list is a drag source and takes no drops. It knows nothing of the window: the two
// callbacks supply the dragged text and the answer to Enter, and both may be left unset.
class PickerList : public QListWidget {
public:
    explicit PickerList(QWidget* parent) : QListWidget(parent)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
    }
    std::function<QString()> handOver;
    std::function<void()> entered;   // Enter on the chosen entry, as a double-click on it

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The list can have a current row that was not chosen, for instance after it merely got
        // the focus, so the entry must also be selected. Otherwise the key gets the list's usual
        // handling.
        if (enter && event->modifiers() == Qt::NoModifier && currentItem() && currentItem()->isSelected() && entered) {
            event->accept();
            entered();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    QStringList mimeTypes() const override { return {PickFormat}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // A null result makes Qt start no drag.
        if (items.isEmpty() || !currentItem()) return nullptr;
        auto* data = new QMimeData;
        // Asking handOver also sets DialogText, as pickHandOver writes it. The drop itself reads
        // the pick from List1 in addPick, not from these bytes.
        data->setData(PickFormat, (handOver ? handOver() : currentItem()->text()).toUtf8());
        return data;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

// The key set when the list was filled, or 0 without an item. Saved meals are listed with key 0
// too, as they are known by name.
qint64 EntryKey(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toLongLong() : 0; }

// The background of a nutrient's name in the goals grid, by its row; none
// (the grid's default) from row 88 on.
QColor GoalRowColor(int row)
{
    // Colours go by row number, so they depend on the order of NutrientList, from which the grid's
    // rows are made. Row 5 falls in the 5 to 6 group, row 87 shares the colour of row 1, and row
    // 88 keeps -1 and so gives an invalid QColor.
    qint64 number = -1;
    if (row == 1 || row == 87) number = 0xFFFFC0;
    else if ((row >= 2 && row <= 4) || row == 7 || (row >= 32 && row <= 43)) number = 0xC0FFC0;
    else if (row == 5 || row == 6) number = 0xC0C0FF;
    else if (row == 8) number = 0x8080FF;
    else if (row == 9 || row == 10) number = 0xFFC0FF;
    else if (row >= 11 && row <= 31) number = 0xC0E0FF;
    else if (row >= 44 && row <= 86) number = 0xC0FFFF;
    return number < 0 ? QColor() : ColorFromNumber(number);
}

// The window's designed width; the goals grid's designed top, the least
// height it is given and its margin to the window's bottom edge; the food
// list's top, its least height and the room under it for the amount and the
// Add button, in twips.
constexpr int DesignWidth = 15135;
constexpr int GoalsTop = 8130;
// The three heights add up to the window's least height: 8130 + 1000 + 550 = 9680 twips.
constexpr int GoalsMinimum = 1000;
constexpr int GoalsMargin = 550;
constexpr int ListTop = 1815;
// With the top and the margin this gives the least height seenHeight reports for a tall enough
// window: 1815 + 1000 + 1500 = 4315 twips.
constexpr int ListMinimum = 1000;
constexpr int ListMargin = 1500;

void Place(QWidget* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    PlaceTwips(w, left, top, width, height);
}

// Makes a bar chart with three series of one point each, so a bar is later set by setValue(s, 1,
// value). The order protein, fat, carbs is what drawDietTargets and setEnergySplit count on when
// they number the series 1 to 3.
Chart2D* MakeChart(QWidget* parent, const char* name, const QString& header, int left)
{
    auto* chart = new Chart2D(parent);
    Place(chart, name, left, 4725, 3645, 1485);
    chart->setRedraw(false);
    chart->setChartType(Chart2D::Bar);
    chart->setTitle(header);
    chart->setLegendVisible(true);
    // The three bars stand side by side at one place: the legend names
    // them, and the x axis has no numbers to show.
    chart->setAxisNumbersVisible(Chart2D::AxisX, false);
    chart->setSeriesCount(3);
    const char* labels[] = {"Protein", "Fat", "Carbs"};
    for (int s = 1; s <= 3; ++s) {
        chart->setPointCount(s, 1);
        chart->setSeriesLabel(s, QLatin1String(labels[s - 1]));
        // The colour is looked up by the label's text, so changing a label here changes the lookup
        // as well.
        chart->setSeriesColor(s, NutrientColor(QLatin1String(labels[s - 1])));
    }
    chart->setRedraw(true);
    return chart;
}

} // namespace

// Builds the widgets first and connects them last, so that the texts and entries set along the way
// don't run the handlers. The day's foods are first read in Load.
frmMainNutrition::frmMainNutrition()
{
    setObjectName(QStringLiteral("frmMainNutrition"));
    setWindowTitle(QStringLiteral("Nutrition"));
    SizeTwips(this, DesignWidth, 10440);
    // The grids follow the right edge while the charts and the meal strip's
    // controls keep their places, so the window is never narrower than its
    // design; the goals grid follows the bottom edge from its designed top, so
    // it is never lower than that top, a grid of GoalsMinimum and the margin
    // under it. The main window's area scrolls to the rest.
    setMinimumSize(TwipsToPixelsX(DesignWidth), TwipsToPixelsY(GoalsTop + GoalsMinimum + GoalsMargin));
    SetBackColor(this, ColorFromNumber(0xE0E0E0));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    // --- the picker panel -------------------------------------------------------
    pnlWorkouts = new QFrame(this);
    // Despite its name this panel holds the food picker.
    Place(pnlWorkouts, "pnlWorkouts", 0, 0, 3750, 10440);
    SetBackColor(pnlWorkouts, palette().color(QPalette::Active, QPalette::Highlight));
    QWidget* p = pnlWorkouts;
    lblCategory = MakeLabel(QStringLiteral("Nutrition"), p, 105, 60, 3500, 330, true);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    QFont title = DesignFont(QStringLiteral("Arial"), 12);
    title.setBold(true);
    lblCategory->setFont(title);
    // The title writes in the panel's ink, which reads on its ground.
    txtSearch = MakeEdit(p, 135, 510, 1725);
    // MakeEdit is given no height, so Place sets it along with the name.
    Place(txtSearch, "txtSearch", 135, 510, 1725, 330);
    txtSearch->setText(SearchPlaceholder);
    cmdCancelSearch = MakeButton(QString(), p, 1905, 480, 540, 390);
    cmdCancelSearch->setObjectName(QStringLiteral("cmdCancelSearch"));
    cmdCancelSearch->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    cmdCancelSearch->setToolTip(QStringLiteral("Clear Search"));
    cmdViewFood = MakeButton(QStringLiteral("Add"), p, 2475, 480, 1065, 390);
    cmdFood = MakeButton(QStringLiteral("Foods"), p, 105, 930, 1125, 450);
    cmdRecipes = MakeButton(QStringLiteral("Recipes"), p, 1245, 930, 1185, 450);
    cmdMeal = MakeButton(QStringLiteral("Saved Meals"), p, 2460, 930, 1110, 450);
    combo1 = MakeList(p, 90, 1425, 3465);
    auto* list = new PickerList(p);
    list->handOver = [this] { return pickHandOver(); };
    list->entered = [this] { List1_DblClick(); };
    List1 = list;
    Place(List1, "List1", 105, ListTop, 3420, 7410);
    SetControlKind(List1, ControlKind::ListBox);
    cboAmount = MakeList(p, 90, 9330, 975);
    cboAmount->setEditable(true);
    // An amount typed and confirmed with Enter is not added to the list of amounts.
    cboAmount->setInsertPolicy(QComboBox::NoInsert);
    cboMeasure = MakeList(p, 1140, 9330, 2370);
    cmdAddFood = MakeButton(QStringLiteral("Add Food to Meal"), p, 90, 9705, 3435, 450);
    // List1_Click enables it once an entry is selected.
    cmdAddFood->setEnabled(false);

    // --- the right-hand side ------------------------------------------------------
    cmdChangeAmount = MakeButton(QStringLiteral("Edit Amount"), this, 3840, 45, 1500, 495);
    cmdDeleteFood = MakeButton(QStringLiteral("Delete Food from Meal"), this, 5385, 45, 1500, 495);
    cmdMeals = MakeButton(QStringLiteral("Setup Meals"), this, 6945, 45, 1500, 495);
    cmdPrint = MakeButton(QStringLiteral("Print"), this, 8505, 45, 1500, 495);
    cmdSaveasMeal = MakeButton(QStringLiteral("Save as a Meal"), this, 10035, 45, 1500, 495);
    NutritionTab = new QTabBar(this);
    Place(NutritionTab, "NutritionTab", 3855, 585, 11220, 360);
    NutritionTab->setExpanding(false);
    NutritionTab->setDrawBase(false);
    SSMeals = new SpreadGrid(this);
    Place(SSMeals, "SSMeals", 3870, 930, 11190, 2895);
    SSMeals->setDropEnabled(true);
    SSMeals->setDropFormat(PickFormat);

    gb1 = new QGroupBox(this);
    Place(gb1, "gb1", 3930, 3915, 11790, 450);
    gb1->setFlat(true);
    Label12[1] = MakeLabel(QStringLiteral("Meal Time"), gb1, 15, 75, 1050);
    txtStartTime = MakeEdit(gb1, 1095, 15, 630);
    Place(txtStartTime, "txtStartTime", 1095, 15, 630, 330);
    cboAM = MakeList(gb1, 1770, 15, 630);
    Label12[0] = MakeLabel(QStringLiteral("Notes"), gb1, 2520, 90, 570);
    txtNotes = MakeEdit(gb1, 3120, 15, 5175);
    CapLength(txtNotes, LongTextLength);   // the meal's calendar row's comment
    Place(txtNotes, "txtNotes", 3120, 15, 5175, 345);
    chkDone = new QCheckBox(QStringLiteral("Done"), gb1);
    Place(chkDone, "chkDone", 8400, 75, 780, 255);
    SetControlKind(chkDone, ControlKind::CheckBox);
    cmdSaveDate = MakeButton(QStringLiteral("Save Details"), gb1, 9225, 15, 1665, 345);
    Label12[0]->setObjectName(QStringLiteral("Label12_0"));
    Label12[1]->setObjectName(QStringLiteral("Label12_1"));

    lblMeal = MakeLabel(QString(), this, 3870, 4350, 11175, 330);
    lblMeal->setObjectName(QStringLiteral("lblMeal"));
    Chart2 = MakeChart(this, "Chart2", QStringLiteral("Nutrient Breakdown"), 3870);
    Chart3 = MakeChart(this, "Chart3", QStringLiteral("My Diet Goal"), 7665);
    Chart4 = MakeChart(this, "Chart4", QStringLiteral("Today's Totals"), 11400);
    SSNutrition = new SpreadGrid(this);
    Place(SSNutrition, "SSNutrition", 3870, 6255, 11130, 1830);
    SSGoals = new SpreadGrid(this);
    Place(SSGoals, "SSGoals", 3870, GoalsTop, 11130, 2025);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    Timer2->setSingleShot(true);
    // The value is rounded to two places before the sign is added: 33.333 reads "33.33 %".
    AddValueHoverLabel(Chart2, Timer2, 4, [](const Chart2D&, int, int, double value) {
        return PlainNumber(RoundHalfEven(value, 2)) + QStringLiteral(" %");
    });
    timerAddFood = new QTimer(this);
    timerAddFood->setObjectName(QStringLiteral("timerAddFood"));
    // One shot after 1 ms: the extra RefreshDay runs when the current handler has returned to the
    // event loop.
    timerAddFood->setInterval(1);
    timerAddFood->setSingleShot(true);

    // These controls lie beyond the 15135 twips of the design and are hidden, yet they are in use.
    // cboDish names the saved meal for SaveMeal, cboCommands runs the dish commands, and
    // lblMeasure holds the reference measure that LoadMeasures reads.
    cboDish = MakeList(this, 16000, 0, 1000);
    cboCommands = MakeList(this, 16000, 400, 1000);
    txtAmount = MakeEdit(this, 16000, 800, 600);
    txtAmount->setText(QStringLiteral("1"));
    lblAmount = MakeLabel(QStringLiteral("1"), this, 16000, 1200, 600);
    lblMeasure = MakeLabel(QStringLiteral("Serving"), this, 16000, 1500, 600);
    for (QWidget* hidden : std::initializer_list<QWidget*>{cboDish, cboCommands, txtAmount, lblAmount, lblMeasure})
        hidden->setVisible(false);

    const QPair<QWidget*, const char*> names[] = {
        {cmdViewFood, "cmdViewFood"},   {cmdFood, "cmdFood"},         {cmdRecipes, "cmdRecipes"},
        {cmdMeal, "cmdMeal"},           {combo1, "combo1"},           {cboAmount, "cboAmount"},
        {cboMeasure, "cboMeasure"},     {cmdAddFood, "cmdAddFood"},   {cmdChangeAmount, "cmdChangeAmount"},
        {cmdDeleteFood, "cmdDeleteFood"}, {cmdMeals, "cmdMeals"},     {cmdPrint, "cmdPrint"},
        {cmdSaveasMeal, "cmdSaveasMeal"}, {cboAM, "cboAM"},           {cmdSaveDate, "cmdSaveDate"},
        {cboDish, "cboDish"},           {cboCommands, "cboCommands"}, {txtAmount, "txtAmount"},
        {lblAmount, "lblAmount"},       {lblMeasure, "lblMeasure"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));

    // Editing and printing need foods in the grid.
    for (QPushButton* b : {cmdChangeAmount, cmdDeleteFood, cmdPrint}) b->setEnabled(false);

    txtSearch->installEventFilter(this);
    txtStartTime->installEventFilter(this);

    // Failures are caught inside the slot, because Qt does not support exceptions thrown out
    // through a signal.
    connect(cmdFood, &QPushButton::clicked, this, [this] { Trap(QStringLiteral("The foods could not be listed"), [this] { cmdFood_Click(); }); });
    connect(cmdRecipes, &QPushButton::clicked, this,
            [this] { Trap(QStringLiteral("The recipes could not be listed"), [this] { cmdRecipes_Click(); }); });
    connect(cmdMeal, &QPushButton::clicked, this,
            [this] { Trap(QStringLiteral("The saved meals could not be listed"), [this] { cmdMeal_Click(); }); });
    // This signal also comes when code changes the index. fillCategories uses that to fill the
    // list below; where no refill is wanted, a QSignalBlocker stands around the change.
    connect(combo1, &QComboBox::currentIndexChanged, this,
            [this] { Trap(QStringLiteral("The list could not be filled"), [this] { combo1_Click(); }); });
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this] { Trap(QStringLiteral("The foods could not be searched"), [this] { txtSearch_Change(); }); });
    connect(cmdCancelSearch, &QPushButton::clicked, this,
            [this] { Trap(QStringLiteral("The foods could not be listed"), [this] { cmdCancelSearch_Click(); }); });
    // The list answers the entry chosen (by a click, the arrow keys or Space),
    // not the current row the list takes when it merely gets the focus.
    connect(List1, &QListWidget::currentRowChanged, this,
            [this] { Trap(QStringLiteral("The measures could not be read"), [this] { List1_Click(); }); });
    // One click can raise this signal and the one above, so List1_Click may run twice for a pick
    // and has to stay harmless when repeated.
    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this] { Trap(QStringLiteral("The measures could not be read"), [this] { List1_Click(); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(cmdViewFood, &QPushButton::clicked, this, [this] { cmdViewFood_Click(); });
    connect(cmdAddFood, &QPushButton::clicked, this, [this] { cmdAddFood_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { ShowPrintNutrition(SSGoals); });
    connect(cmdChangeAmount, &QPushButton::clicked, this, [this] { cmdChangeAmount_Click(); });
    connect(cmdDeleteFood, &QPushButton::clicked, this, [this] { cmdDeleteFood_Click(); });
    connect(cmdSaveDate, &QPushButton::clicked, this, [this] { cmdSaveDate_Click(); });
    connect(cmdMeals, &QPushButton::clicked, this, [this] { cmdMeals_Click(); });
    connect(SSMeals, &SpreadGrid::dropped, this, [this] { SSMeals_Drop(); });
    connect(SSMeals, &SpreadGrid::clicked, this, [this](int, int row) { SSMeals_Click(row); });
    connect(SSMeals, &SpreadGrid::doubleClicked, this, [this](int, int row) { SSMeals_DblClick(row); });
    connect(SSMeals, &SpreadGrid::keyDown, this, [this](int& keyCode, int) { SSMeals_KeyDown(keyCode); });
    connect(SSMeals, &SpreadGrid::mousePressed, this,
            [this](int button, int, const QPoint& at) { SSMeals_MouseDown(button, at); });
    connect(cmdSaveasMeal, &QPushButton::clicked, this, [this] { cmdSaveasMeal_Click(); });
    connect(cboCommands, &QComboBox::currentIndexChanged, this, [this] { cboCommands_Click(); });
    connect(NutritionTab, &QTabBar::currentChanged, this,
            [this] { Trap(QStringLiteral("The meal could not be shown"), [this] { NutritionTab_Click(); }); });
    connect(timerAddFood, &QTimer::timeout, this, [this] { RefreshDay(); });
    // A recipe renamed or deleted in the recipe book shows as it is now.
    connect(RecipeBookNotifier::instance(), &RecipeBookNotifier::changed, this, [this] {
        // The notifier is shared and can speak before this window is loaded or after it is
        // unloaded, and in the other modes the list shows no recipes.
        if (isLoaded() && !isUnloaded() && PickerMode == QLatin1String("recipes"))
            Trap(QStringLiteral("The recipes could not be listed"), [this] { relistRecipes(); });
    });
}

// Refills the recipe list and finds the chosen entry again by its key, since a renamed recipe may
// have both another text and another row.
void frmMainNutrition::relistRecipes()
{
    const std::optional<qint64> chosen =
        List1->currentItem() && List1->currentRow() >= 0 ? std::optional(EntryKey(List1->currentItem())) : std::nullopt;
    // With signals blocked the refill doesn't reach List1_Click, which would overwrite an amount
    // the user has typed with the recipe's servings.
    const QSignalBlocker blocker(List1);
    combo1_Click();
    for (int row = 0; chosen && row < List1->count(); ++row)
        if (EntryKey(List1->item(row)) == *chosen) List1->setCurrentRow(row);
    // The chosen recipe is gone or none was chosen. List1_Click did not run, so the button is
    // disabled here.
    if (List1->currentRow() < 0) cmdAddFood->setEnabled(false);
}

// --- loading, activation, resizing -----------------------------------------------------------

void frmMainNutrition::Load()
{
    Trap(PrepareFailure, [this] {
        const WaitCursor wait;
        PickerMode = QStringLiteral("foods");
        SetupNutrition();
        FormatGrid();
        LoadMeasures();
        selectReferenceMeasure();
    });
    // Set behind the Trap, so it holds even when the preparation failed and was reported.
    CurrentView = QStringLiteral("Nutrition");
}

// Coming back to the window rereads the day, so a date changed elsewhere shows at once; RefreshDay
// then also refills the meal's details.
void frmMainNutrition::Form_Activate()
{
    if (!isLoaded() || isUnloaded()) return;
    CurrentView = QStringLiteral("Nutrition");
    RefreshDay();
}

bool frmMainNutrition::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop: the box handles the focus or click after this
    // filter, and its cursor placement would undo a selection made now. The box is the timer's
    // context, so nothing runs once it is destroyed.
    if (watched == txtSearch && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        // Typing replaces the whole text (the placeholder at first).
        QTimer::singleShot(0, txtSearch, [box = txtSearch] { box->selectAll(); });
    } else if (watched == txtStartTime && event->type() == QEvent::FocusOut) {
        FillTimeBoxBlanks(txtStartTime);
    } else if (watched == watchedArea_ && event->type() == QEvent::Resize) {
        layOut();
    }
    return Form::eventFilter(watched, event);
}

int frmMainNutrition::seenHeight() const
{
    // A window taller than the main window's area (kept at its least height)
    // is scrolled to; the food picker ends where the area ends when the
    // window is scrolled to its top, so that the search box and the Add
    // button are seen together.
    const int h = pageSize().height();
    QMdiSubWindow* sub = subWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return h;
    // mapTo gives the height that the sub window's frame takes above the page, which is not
    // available to the picker.
    const int seen = area->viewport()->height() - mapTo(sub, QPoint(0, 0)).y();
    // The inner minimum keeps the lower bound from exceeding h, which std::clamp requires. On a
    // page lower than 4315 twips both bounds are h.
    return std::clamp(seen, std::min(h, TwipsToPixelsY(ListTop + ListMinimum + ListMargin)), h);
}

void frmMainNutrition::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    layOut();
}

// Fits the widgets to the page size. It runs on a resize of this window and, through eventFilter,
// on a resize of the main window's area, since the picker's height depends on both.
void frmMainNutrition::layOut()
{
    // The area's size decides how much of the window is seen.
    if (QMdiSubWindow* sub = subWindow(); sub && sub->mdiArea() && watchedArea_ != sub->mdiArea()->viewport()) {
        // Looked up here because a window not yet placed in an area has none to watch. Comparing
        // with watchedArea_ keeps the filter from being installed again at each layout.
        watchedArea_ = sub->mdiArea()->viewport();
        watchedArea_->installEventFilter(this);
    }
    const int w = pageSize().width();
    const int h = pageSize().height();
    NutritionTab->resize(std::abs(w - NutritionTab->x() - TwipsToPixelsX(80)), NutritionTab->height());
    pnlWorkouts->resize(pnlWorkouts->width(), h);
    List1->resize(List1->width(), std::abs(seenHeight() - List1->y() - TwipsToPixelsY(ListMargin)));
    // The amount boxes and the Add button hang from the list's new bottom edge with gaps of 60
    // twips, so the list has to be resized before this line.
    const int amountTop = List1->y() + List1->height() + TwipsToPixelsY(60);
    cboAmount->move(cboAmount->x(), amountTop);
    cboMeasure->move(cboMeasure->x(), amountTop);
    cmdAddFood->move(cmdAddFood->x(), amountTop + cboAmount->height() + TwipsToPixelsY(60));
    const int right = std::abs(w - SSMeals->x() - TwipsToPixelsX(290));
    for (QWidget* wide : std::initializer_list<QWidget*>{SSMeals, SSNutrition, lblMeal, gb1, SSGoals})
        wide->resize(right, wide->height());
    // On a page 10440 twips high the goals grid gets about 10440 - 8130 - 550 = 1760 twips.
    SSGoals->resize(SSGoals->width(), std::abs(h - SSGoals->y() - TwipsToPixelsY(GoalsMargin)));
}

// --- set-up ---------------------------------------------------------------------------------

void frmMainNutrition::SetupNutrition()
{
    Chart2D::FloatingLabel onBar;
    onBar.name = QStringLiteral("OnBar");
    onBar.background = ColorFromNumber(0xC0FFFF);
    onBar.fontSize = 8;
    onBar.series = 1;
    onBar.point = 1;
    Chart2->addLabel(onBar);

    {
        const QSignalBlocker am(cboAM);
        // Filling this list selects its first entry, and that would run cboCommands_Click, which
        // resets the selection to none.
        const QSignalBlocker commands(cboCommands);
        FillAmPmList(cboAM);
        cboCommands->clear();
        // The positions are the command numbers in cboCommands_Click: the blank entry is 0 and the
        // four commands are cases 1 to 4. A changed order here needs the same change there.
        cboCommands->addItems({QString(), QStringLiteral("Add Dish to Meal"), QStringLiteral("Save Meal as Dish"),
                               QStringLiteral("Schedule Dish"), QStringLiteral("Delete Dish")});
        cboCommands->setCurrentIndex(0);
    }
    fillDishes();
    txtStartTime->setInputMask(TimeBoxMask());
    txtStartTime->setText(QStringLiteral("00:00"));

    // A new user's meals: when they cannot be stored (a full disk), the
    // window still shows what it reads, the Totals tab among it.
    Trap(PrepareFailure, [] { AddDefaultMeals(CurrentUserId); });
    {
        // Removing and adding tabs moves the current tab several times. The signals are held back
        // and NutritionTab_Click is called once below, when the tabs are complete.
        const QSignalBlocker blocker(NutritionTab);
        while (NutritionTab->count() > 0) NutritionTab->removeTab(0);
        for (const UserMeal& meal : MealsOfUser(CurrentUserId)) {
            // The caption is a converted form of the meal's name, which selectedMealName converts
            // back. The id travels in the tab data, so two meals of one name stay apart.
            const int index = NutritionTab->addTab(CaptionText(meal.name.trimmed()));
            NutritionTab->setTabData(index, meal.id);
        }
        const int totals = NutritionTab->addTab(TotalsCaption);
        // Id 0 marks the Totals tab for the whole window: selectedMealId returns it and the
        // handlers that edit a meal turn it away.
        NutritionTab->setTabData(totals, qint64(0));
        NutritionTab->setCurrentIndex(0);
    }
    NutritionTab_Click();
    drawDietTargets();
    fillCategories();
    // The day panel lists the meals as they are now.
    ReloadDayPanelWater();
}

// Shows the diet's target shares in Chart3. Without targets for the user and day the chart keeps
// what it shows.
void frmMainNutrition::drawDietTargets()
{
    const std::optional<DietTargets> targets = DietTargetsOf(CurrentUserId, GetCurrentDate());
    if (!targets) return;
    const QVariant values[] = {targets->protein, targets->fat, targets->carbs};
    const char* suffixes[] = {"% Protein", "% Fat", "% Carbs"};
    Chart3->setRedraw(false);
    for (int s = 1; s <= 3; ++s) {
        const QVariant& v = values[s - 1];
        const QString text = v.isNull() ? QString() : v.toString();
        // A Null share leaves the bar's value as it is, while the label loses its number. A
        // protein share of 30 gives a bar of 30 and "30% Protein"; Null gives the bare "%
        // Protein".
        if (!text.isEmpty()) Chart3->setValue(s, 1, LenientNumberOrZero(text));
        Chart3->setSeriesLabel(s, text + QLatin1String(suffixes[s - 1]));
    }
    Chart3->setRedraw(true);
}

// Lays out the three grids: columns, headers and the fixed row texts. The figures are written by
// the loading methods, which find their rows and columns by the positions and hidden ids set here.
void frmMainNutrition::FormatGrid()
{
    const QList<NutrientInfo> nutrients = NutrientList();
    const int rowsOfNutrients = NutrientRowCount();

    // The food grid.
    SSMeals->setRedraw(false);
    SSMeals->setMaxRows(0);
    SSMeals->setMaxCols(rowsOfNutrients + 2);
    SSMeals->setRowHeightTwips(0, 500);
    SSMeals->setPosition(-1, -1);
    SSMeals->setCellType(SpreadGrid::CellStatic);
    // Column 0 is given no width because it holds the food or recipe id of a line. Column 1,
    // headed "Category", is zero wide as well and holds the line's auto id, by which activeFoodRow
    // finds it.
    SSMeals->setColWidthTwips(0, 0);
    const struct {
        const char* header;
        int width;
    } fixed[] = {{"Category", 0}, {"Food", 4000}, {"Amount", 1600}, {"Points", ShowPoints >= 1 ? 1000 : 0}};
    // Points is column 4 and exists in any case; ShowPoints decides its width alone, so the
    // nutrient columns keep their numbers.
    for (int c = 1; c <= 4; ++c) {
        SSMeals->setCellText(c, 0, QLatin1String(fixed[c - 1].header));
        SSMeals->setColWidthTwips(c, fixed[c - 1].width);
    }
    // Nutrient k stands in column 4 + k, the place where LoadTodaysFoods writes it. A nutrient
    // past the grid's last column gets none, and both loops stop there.
    for (int k = 1; k <= nutrients.size() && 4 + k <= SSMeals->maxCols(); ++k) {
        SSMeals->setColWidthTwips(4 + k, 1000);
        SSMeals->setPosition(4 + k, 0);
        SSMeals->setTypeWordWrap(true);
        SSMeals->setText(nutrients[k - 1].name);
    }
    for (int c = 4; c <= SSMeals->maxCols(); ++c) {
        SSMeals->setPosition(c, -1);
        SSMeals->setTypeHAlign(SpreadGrid::AlignRight);
    }
    SSMeals->setRedraw(true);

    // The meals' totals.
    SSNutrition->setRedraw(false);
    SSNutrition->setMaxRows(0);
    SSNutrition->setMaxCols(1 + int(nutrients.size()));
    SSNutrition->setRowHeightTwips(0, 500);
    SSNutrition->setPosition(-1, -1);
    SSNutrition->setCellType(SpreadGrid::CellStatic);
    SSNutrition->setPosition(1, 0);
    SSNutrition->setText(QStringLiteral(" Meal"));
    SSNutrition->setTypeHAlign(SpreadGrid::AlignCenter);
    SSNutrition->setFontBold(true);
    SSNutrition->setColWidthTwips(1, 2500);
    for (int k = 1; k <= nutrients.size(); ++k) {
        SSNutrition->setPosition(1 + k, 0);
        SSNutrition->setTypeWordWrap(true);
        SSNutrition->setText(nutrients[k - 1].name + QStringLiteral("  (") + nutrients[k - 1].measure + QLatin1Char(')'));
        SSNutrition->setColWidthTwips(1 + k, 1500);
    }
    const QList<UserMeal> meals = MealsOfUser(CurrentUserId);
    // One row for each meal and one more for the day's totals.
    SSNutrition->setMaxRows(int(meals.size()) + 1);
    int row = 0;
    for (const UserMeal& meal : meals) {
        ++row;
        // Column 0 carries the meal id, which loadnutritiontotals reads back to know whose sums
        // the row shows.
        SSNutrition->setCellText(0, row, QString::number(meal.id));
        SSNutrition->setPosition(1, row);
        SSNutrition->setText(meal.name);
        SSNutrition->setBackColor(ColorFromNumber(0xF0F0F0));
    }
    ++row;
    // Id 0 marks the totals row. It must stay the last row, because loadnutritiontotals adds up
    // the meals on its way down.
    SSNutrition->setCellText(0, row, QStringLiteral("0"));
    SSNutrition->setPosition(1, row);
    SSNutrition->setText(QStringLiteral("Totals for today"));
    SSNutrition->setTypeHAlign(SpreadGrid::AlignRight);
    SSNutrition->setBackColor(ColorFromNumber(0xE0E0E0));
    SSNutrition->setFontBold(true);
    SSNutrition->setRedraw(true);

    // The intake against the goals: one row per nutrient.
    SSGoals->setRedraw(false);
    SSGoals->setMaxRows(0);
    SSGoals->setMaxCols(6);
    SSGoals->setRowHeightTwips(0, 300);
    SSGoals->setColWidthTwips(0, 0);
    const struct {
        const char* header;
        int width;
    } columns[] = {{"Nutrient", 2000}, {"Intake", 1000}, {"Goal", 1000},
                   {"Difference", 1000}, {"% of DV", 1000}, {"% Daily Value", 1500}};
    for (int c = 1; c <= 6; ++c) {
        SSGoals->setCellText(c, 0, QLatin1String(columns[c - 1].header));
        SSGoals->setColWidthTwips(c, columns[c - 1].width);
    }
    SSGoals->setPosition(1, 0);
    SSGoals->setTypeHAlign(SpreadGrid::AlignLeft);
    // Column 5 is not in this list. NutrientTotals sets the cell type and alignment of columns 2
    // to 5 itself whenever it fills them.
    for (int c : {1, 2, 3, 4, 6}) {
        SSGoals->setPosition(c, -1);
        SSGoals->setCellType(c == 3 ? SpreadGrid::CellNumber : SpreadGrid::CellStatic);
        SSGoals->setTypeHAlign(SpreadGrid::AlignRight);
    }
    SSGoals->setMaxRows(int(nutrients.size()));
    for (int r = 1; r <= nutrients.size(); ++r) {
        const NutrientInfo& n = nutrients[r - 1];
        // The hidden column 0 keeps the nutrient's name without blanks: "Vitamin C" becomes
        // "VitaminC".
        SSGoals->setCellText(0, r, QString(n.name).remove(QLatin1Char(' ')));
        SSGoals->setPosition(1, r);
        SSGoals->setText(n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));
        SSGoals->setBackColor(GoalRowColor(r));
        bool ok = false;
        const double rda = n.rda.toDouble(&ok);
        // A daily value that is no number or not above 0 leaves the cell blank, and NutrientTotals
        // reads a blank cell as 0.
        SSGoals->setCellText(6, r, ok && rda > 0 ? PlainNumber(rda) : QString());
    }
    SSGoals->setRedraw(true);
}

// --- the amount and measure ----------------------------------------------------------------

void frmMainNutrition::LoadMeasures(double grams)
{
    const QSignalBlocker blocker(cboMeasure);
    cboMeasure->clear();
    cboMeasure->addItems(FoodMeasures(lblMeasure->text(), grams));
    cboMeasure->setCurrentIndex(-1);
}

void frmMainNutrition::selectReferenceMeasure() { SelectListItem(cboMeasure, lblMeasure->text()); }

void frmMainNutrition::SetMeasure(const QString& food_id)
{
    double grams = 0;
    // The label has to be set before LoadMeasures reads it. A food without a portion changes
    // neither label nor amount, and grams stays 0.
    if (const std::optional<FoodPortion> portion = FoodPortionOf(qint64(LenientNumberOrZero(food_id)))) {
        lblMeasure->setText(portion->measure);
        cboAmount->setEditText(BoxNumber(portion->amount));
        grams = portion->grams;
    }
    // A food whose portion has a known weight can be logged by weight too.
    LoadMeasures(grams);
    // A recipe chosen before may have disabled the box in SetRecipeMeasure.
    cboMeasure->setEnabled(true);
    selectReferenceMeasure();
}

void frmMainNutrition::SetRecipeMeasure(qint64 recipeId)
{
    // The amount starts at the whole recipe: one that serves 4 puts "4" in the box. Without a
    // number of servings the amount stays as it was.
    if (const std::optional<double> serves = RecipeServes(recipeId)) {
        lblMeasure->setText(QStringLiteral("servings"));
        cboAmount->setEditText(BoxNumber(*serves));
    }
    {
        const QSignalBlocker blocker(cboMeasure);
        cboMeasure->clear();
        cboMeasure->addItem(QStringLiteral("servings"));
        cboMeasure->setCurrentIndex(0);
    }
    // A recipe is logged in servings: the measure cannot be changed.
    cboMeasure->setEnabled(false);
}

// --- the picker --------------------------------------------------------------------------------

void frmMainNutrition::cmdFood_Click()
{
    PickerMode = QStringLiteral("foods");
    txtSearch->setEnabled(true);
    fillCategories();
    // Turns on again what the Saved Meals mode turned off.
    cboAmount->setEnabled(true);
    cboMeasure->setEnabled(true);
}

void frmMainNutrition::cmdRecipes_Click()
{
    PickerMode = QStringLiteral("recipes");
    // Nothing of the foods listed before stays to be added.
    List1->clear();
    cmdAddFood->setEnabled(false);
    txtSearch->setEnabled(false);
    fillCategories();
    // Enabled for the mode as a whole; choosing a recipe then locks the measure to servings in
    // SetRecipeMeasure.
    cboAmount->setEnabled(true);
    cboMeasure->setEnabled(true);
}

void frmMainNutrition::cmdMeal_Click()
{
    PickerMode = QStringLiteral("meals");
    txtSearch->setEnabled(false);
    fillCategories();
    // A saved meal brings amounts of its own, so both boxes are emptied and disabled, and addPick
    // asks for no amount in this mode.
    cboAmount->setCurrentIndex(-1);
    cboAmount->setEditText(QString());
    cboMeasure->setCurrentIndex(-1);
    cboAmount->setEnabled(false);
    cboMeasure->setEnabled(false);
}

// Fills the category list for the current mode and, through it, the list of entries. PickerMode
// must therefore be set before the call.
void frmMainNutrition::fillCategories()
{
    QList<PickEntry> entries;
    // Saved meals and recipes offer "All" first: every entry, by no key.
    if (PickerMode != QLatin1String("foods")) entries.append({0, QStringLiteral("All")});
    if (PickerMode != QLatin1String("meals")) entries += FoodCategories(PickerMode == QLatin1String("recipes"));
    // A mode without categories leaves the list as it was.
    {
        // While blocked, the list is filled and left at -1. Selecting index 0 afterwards is then a
        // real change, so combo1_Click runs exactly once and with the list complete.
        const QSignalBlocker blocker(combo1);
        combo1->clear();
        for (const PickEntry& e : entries) combo1->addItem(e.text, e.key);
        combo1->setCurrentIndex(-1);
    }
    if (combo1->count() > 0) combo1->setCurrentIndex(0);
}

void frmMainNutrition::combo1_Click()
{
    const int index = combo1->currentIndex();
    // No category is selected, as during a search: the entries on show stay.
    if (index < 0) return;
    QList<PickEntry> entries;
    if (PickerMode == QLatin1String("recipes")) {
        // Index 0 is "All" and passes no category. Recipes are looked up by the category's text,
        // foods below by its key.
        entries = RecipesOfCategory(index == 0 ? std::nullopt : std::optional<QString>(combo1->currentText()));
    } else if (PickerMode == QLatin1String("meals")) {
        // The key is 0 because a saved meal is found again by its name, as addPick does.
        for (const QString& name : SavedMealNames()) entries.append({0, name});
    } else {
        entries = CategoryFoods(combo1->itemData(index).toLongLong());
    }
    // This holds back painting, not signals. Clearing a list with a current entry still reaches
    // List1_Click, which disables the Add Food button unless the caller has blocked the list.
    List1->setUpdatesEnabled(false);
    List1->clear();
    for (const PickEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, List1);
        item->setData(Qt::UserRole, e.key);
    }
    List1->setUpdatesEnabled(true);
}

void frmMainNutrition::txtSearch_Change()
{
    const QString text = txtSearch->text();
    // Searching starts at the third character: "ri" leaves the list alone, "ric" searches. The
    // text the window itself puts back is passed over too.
    if (text == SearchPlaceholder || text.size() < 3) return;
    // The first search notes the category and then deselects it. Further typing finds index -1 and
    // so leaves the note as it is.
    if (combo1->currentIndex() >= 0) rememberedSearch_ = combo1->currentIndex();
    {
        const QSignalBlocker blocker(combo1);
        combo1->setCurrentIndex(-1);
    }
    const QList<PickEntry> found = SearchFoodsByName(text);
    List1->setUpdatesEnabled(false);
    List1->clear();
    for (const PickEntry& e : found) {
        auto* item = new QListWidgetItem(e.text, List1);
        item->setData(Qt::UserRole, e.key);
    }
    List1->setUpdatesEnabled(true);
    if (BrowseFoodsOnly) cmdAddFood->setEnabled(false);
}

// Ends a search and shows the first category again. The remembered index serves as the sign that a
// search has run; without it the button does nothing.
void frmMainNutrition::cmdCancelSearch_Click()
{
    if (!rememberedSearch_) return;
    txtSearch->setText(SearchPlaceholder);
    rememberedSearch_.reset();
    if (combo1->count() == 0) return;
    // Setting an index that is already current emits no signal, so the list is refilled directly
    // in that case.
    if (combo1->currentIndex() == 0) combo1_Click();
    else combo1->setCurrentIndex(0);
}

// Gives the text of a pick for a drag: "0" for a saved meal, the name for a recipe, the id for a
// food. Though const, it also changes the global DialogText.
QString frmMainNutrition::pickHandOver() const
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return QString();
    if (PickerMode == QLatin1String("meals")) DialogText = QStringLiteral("0");
    else if (PickerMode == QLatin1String("recipes")) DialogText = item->text();
    else DialogText = QString::number(EntryKey(item));
    return DialogText;
}

void frmMainNutrition::List1_Click()
{
    const QListWidgetItem* item = List1->currentItem();
    // Runs for a cleared list and for a row that is current but not selected as well; neither may
    // be added.
    if (!item || List1->currentRow() < 0 || !item->isSelected()) {
        cmdAddFood->setEnabled(false);
        return;
    }
    // A food or recipe brings its own amount and measure into the boxes. A saved meal has neither,
    // so its branch is absent and DialogText keeps its value.
    if (PickerMode == QLatin1String("foods")) {
        DialogText = QString::number(EntryKey(item));
        SetMeasure(DialogText);
    } else if (PickerMode == QLatin1String("recipes")) {
        DialogText = item->text();
        SetRecipeMeasure(EntryKey(item));
    }
    cmdAddFood->setEnabled(!BrowseFoodsOnly);
}

// Opens the recipe card or the food's details, by mode. For a saved meal there is nothing to open.
void frmMainNutrition::List1_DblClick()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    DialogText = QString::number(EntryKey(item));
    if (PickerMode == QLatin1String("recipes")) showRecipeCard(EntryKey(item));
    else if (PickerMode == QLatin1String("foods")) OpenFoodDetails(EntryKey(item));
}

// Writes the recipe's card as a page and returns false when the recipe can't be read, no longer
// exists or its page could not be written.
bool frmMainNutrition::SaveRecipeHTML(qint64 recipeId)
{
    std::optional<RecipeCardRecord> r;
    try {
        r = RecipeCardOf(recipeId);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The recipe could not be read"), QStringLiteral("Message"));
        return false;
    }
    if (!r) {
        MsgBox(QStringLiteral("This recipe is no longer in the recipe book."), vbInformation, QStringLiteral("Message"));
        return false;
    }
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : ReportTotal(v.toDouble()); };
    // A stored text passes as it is, a number goes through ReportTotal and Null becomes empty: 4.0
    // reads "4", and a text such as "4 to 6" keeps its words.
    const auto value = [&text](const QVariant& v) {
        return v.metaType().id() == QMetaType::QString ? v.toString() : text(v);
    };
    RecipeCardData d;
    d.name = r->name.trimmed();
    d.photo = r->photo;
    d.category = value(r->category);
    d.serves = value(r->serves);
    d.prep = value(r->prep);
    d.cook = value(r->cook);
    // Any stored text reaches the converter as the RTF our writer makes of it.
    if (!r->instructions.trimmed().isEmpty()) {
        QTextDocument document;
        // Set before the text is loaded, so that text without a font of its own gets this one.
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        RtfToDocument(r->instructions, &document);
        d.instructionsHtml = RtfToHtml(DocumentToRtf(&document));
    }
    for (const RecipeCardRecord::Line& line : std::as_const(r->lines))
        d.rows.append({line.name, value(line.amount) + QLatin1Char(' ') + line.measure});
    return WriteReportPage(RecipeCardFileName(d.name), RecipeCardPage(d));
}

void frmMainNutrition::showRecipeCard(qint64 recipeId)
{
    // Without a new page the viewer must not open, as ReportPage may still name an earlier one.
    if (!SaveRecipeHTML(recipeId)) return;
    Busy = true;
    WebViewRequest(QString::number(recipeId), ReportPage, true);
    Busy = false;
}

void frmMainNutrition::cmdViewFood_Click()
{
    // Captioned "Add", the button passes an empty id, so the editor gets no food of the picker or
    // the grid. The shared text is emptied first, so that no earlier pick is left in it.
    DialogText.clear();
    OpenFoodEditor(QString());
    RefreshDay();
}

// --- adding to the meal -----------------------------------------------------------------------

void frmMainNutrition::cmdAddFood_Click() { addPick(false); }

void frmMainNutrition::SSMeals_Drop() { addPick(true); }

// The common path of the Add button and a drop. With the button, a food or recipe needs an amount
// above 0; a dropped food uses no typed amount, a dropped recipe falls back to one serving, and a
// saved meal leaves `amount` unused.
void frmMainNutrition::addPick(bool dropped)
{
    if (selectedMealId() == 0) {
        MsgBox(QStringLiteral("You can't add foods to the Totals tab"), vbInformation, Message);
        return;
    }
    const bool meals = PickerMode == QLatin1String("meals");
    const bool recipes = PickerMode == QLatin1String("recipes");
    double amount = 0;
    if (!meals && !dropped) {
        amount = TypedNumber(cboAmount->currentText()).value_or(0);
        // Written as a negation so that NaN is refused as well. A text that is no number counts as
        // 0 and is refused too.
        if (!(amount > 0)) {
            MsgBox(QStringLiteral("Please enter an amount."), vbInformation, Message);
            return;
        }
    } else if (recipes) {
        // A dropped recipe with no amount, or one that is no number, logs one serving.
        if (cboAmount->currentText().isEmpty()) cboAmount->setEditText(QStringLiteral("1"));
        // An empty box has just become "1", and "abc" counts as 1.0 here, while "-2" is refused
        // below.
        amount = TypedNumber(cboAmount->currentText()).value_or(1.0);
        // A number of servings below 0 is no one's meal.
        if (amount < 0) {
            MsgBox(QStringLiteral("Please enter an amount."), vbInformation, Message);
            return;
        }
    }
    // The pick is the list's selected entry, whatever the grid handed over since.
    const QListWidgetItem* pick = List1->currentItem();
    Trap(QStringLiteral("The food could not be added"), [&] {
        const MealSlot slot{CurrentUserId, GetCurrentDate(), selectedMealId(), selectedMealName()};
        // The callable does the adding for one kind of pick and reports back through AddOutcome,
        // which decides the message below. An empty amount in the last call leaves the choice to
        // AddFoodToMeal.
        const AddOutcome outcome = AddWithCalendarRow(slot, [&] {
            if (pick && meals) return AddSavedMealToMeal(slot, pick->text());
            if (pick && recipes) return AddRecipeToMeal(slot, EntryKey(pick), amount);
            if (pick)
                return AddFoodToMeal(slot, EntryKey(pick),
                                     dropped ? std::nullopt
                                             : std::optional<FoodPortion>(FoodPortion{amount, cboMeasure->currentText()}));
            return AddOutcome{};
        });
        // The returns here leave the lambda, so after one of these messages the window is not
        // refreshed.
        if (outcome.result == AddOutcome::NotFound && pick && recipes) {
            MsgBox(QStringLiteral("This recipe is no longer in the recipe book."), vbInformation, Message);
            return;
        }
        if (outcome.result == AddOutcome::CannotScale) {
            MsgBox(recipes ? QStringLiteral("The recipe \"%1\" makes 0 servings, so it cannot be added.").arg(outcome.name)
                           : QStringLiteral("The food \"%1\" has no amount to scale from, so it cannot be added.")
                                 .arg(outcome.name),
                   vbInformation, Message);
            return;
        }
        FoodsAdded(outcome.result == AddOutcome::Written);
        // The day's foods once more after a dropped saved meal.
        if (dropped && meals && outcome.result == AddOutcome::Written) timerAddFood->start();
    });
}

// Brings the window and the day panel up to date after an add.
void frmMainNutrition::FoodsAdded(bool written)
{
    RefreshDay();
    ReloadDayPanelWater();
    // Tested after RefreshDay, so the rows are those now stored. LoadTodaysFoods doesn't touch
    // this button, hence it is enabled again here after DisableFoodButtons turned it off.
    if (written && SSMeals->maxRows() > 0) cmdSaveasMeal->setEnabled(true);
}

void frmMainNutrition::AddCalendarRecord(QString& tempdate)
{
    // The qualifier is needed: the method hides the free function of the same name, and a plain
    // call would look for a member with three parameters.
    qv::AddCalendarRecord(tempdate, QString::number(selectedMealId()), selectedMealName());
}

// --- the meal tabs and the day's foods -----------------------------------------------------------

qint64 frmMainNutrition::selectedMealId() const
{
    const int index = NutritionTab->currentIndex();
    return index < 0 ? 0 : NutritionTab->tabData(index).toLongLong();
}

QString frmMainNutrition::selectedMealName() const
{
    const int index = NutritionTab->currentIndex();
    return index < 0 ? QString() : CaptionPlainText(NutritionTab->tabText(index));
}

bool frmMainNutrition::onTotalsTab() const { return selectedMealId() == 0; }

// One Trap surrounds the steps, so a failure in one skips those after it and gives a single
// message. On an unchanged day the meal's details are left alone, and times or notes typed but not
// yet saved survive the refresh.
void frmMainNutrition::RefreshDay()
{
    Trap(QStringLiteral("The day's foods could not be shown"), [this] {
        LoadTodaysFoods();
        NutrientTotals();
        loadnutritiontotals();
        // The meal's details are the day's: another day fills them afresh.
        if (detailsDay_ != GetCurrentDate() && NutritionTab->currentIndex() >= 0) showMealDetails();
    });
}

// --- intake against the goals, the meals' totals ------------------------------------------------

void frmMainNutrition::NutrientTotals()
{
    const qint64 meal = selectedMealId();
    const bool totals = meal == 0;
    const QString day = GetCurrentDate();
    const QColor white = ColorFromNumber(0xFFFFFF);
    const int rows = SSGoals->maxRows();

    // Assigned inside the condition below. It stays empty on the Totals tab and for a meal without
    // a percentage, and MealShare is told of either case.
    std::optional<double> percent;
    if (totals) {
        lblMeal->setText(QStringLiteral("All Foods - 100% of Daily Intake"));
    } else if ((percent = MealDailyPercent(CurrentUserId, meal))) {
        // A meal without its row keeps the heading it had.
        lblMeal->setText(selectedMealName() + QStringLiteral(" - ") + BoxNumber(RoundHalfEven(*percent)) +
                         QStringLiteral("% of Daily Intake"));
    }
    const NutrientSums intake = NutrientIntake(CurrentUserId, day, meal);
    const double share = MealShare(totals, percent);
    const std::optional<QVector<double>> goals = UserNutrientGoals(CurrentUserId);

    SSGoals->setRedraw(false);
    for (int r = 1; r <= rows; ++r) {
        // Rows count from 1 and the goals from 0, so row 1 takes the first goal. A user without
        // goals, or a row past the list, has a goal of 0.
        const double goal = goals && r <= goals->size() ? (*goals)[r - 1] : 0.0;
        // Column 6 was written by FormatGrid and serves as the source of the daily value.
        const double dailyValue = LenientNumberOrZero(SSGoals->cellText(6, r));
        const GoalCells cells = GoalLine(intake.rows > 0 ? intake.at(r) : 0.0, goal, share, dailyValue);
        const QString texts[] = {cells.intake, cells.goal, cells.difference, cells.percentOfDv};
        // The figures read alike on a day with food and one without (the
        // goal column is laid out as a number cell, "272.00").
        for (int c = 2; c <= 5; ++c) {
            SSGoals->setPosition(c, r);
            SSGoals->setCellType(SpreadGrid::CellStatic);
            SSGoals->setTypeHAlign(SpreadGrid::AlignRight);
            SSGoals->setText(texts[c - 2]);
        }
        SSGoals->setPosition(2, r);
        // The intake is coloured against its goal when something was eaten; otherwise it is set
        // back to white, so no colour of another meal or day remains.
        SSGoals->setBackColor(intake.rows > 0 ? ColorFromNumber(cells.color) : white);
    }
    SSGoals->setRedraw(true);

    using namespace NutrientPosition;
    setEnergySplit(Chart2, intake.at(Protein), intake.at(Fat), intake.at(Carbs));
    // Chart4 shows the whole day on every tab. On the Totals tab that is the intake already read;
    // on a meal's tab it takes a second query with meal id 0.
    const NutrientSums whole = totals ? intake : NutrientIntake(CurrentUserId, day, 0);
    setEnergySplit(Chart4, whole.at(Protein), whole.at(Fat), whole.at(Carbs));
}

void frmMainNutrition::setEnergySplit(Chart2D* chart, double protein, double fat, double carbs)
{
    const EnergySplit split = EnergySplitOf(protein, fat, carbs);
    const std::pair<double, const char*> series[] = {
        {split.protein, "% Protein"}, {split.fat, "% Fat"}, {split.carbs, "% Carbs"}};
    chart->setRedraw(false);
    for (int s = 1; s <= 3; ++s) {
        chart->setValue(s, 1, series[s - 1].first);
        // Bar and legend come from the same figure, so a share of 20 gives a bar of 20 and "20%
        // Protein".
        chart->setSeriesLabel(s, PlainNumber(series[s - 1].first) + QLatin1String(series[s - 1].second));
    }
    chart->setRedraw(true);
}

// Fills the meal rows of SSNutrition and, in its last row, the day's totals, walking down once and
// adding up on the way.
void frmMainNutrition::loadnutritiontotals()
{
    const QString day = GetCurrentDate();
    const int lastCol = SSNutrition->maxCols();
    // On a day without food the query for each meal is spared.
    const bool anyFood = NutrientIntake(CurrentUserId, day, 0).rows > 0;
    // Indexed by grid column, hence one place more than the last column; places 0 and 1 stay
    // unused.
    QVector<DecimalSum> dayTotals(std::max(lastCol + 1, 0));
    const QColor grey = ColorFromNumber(0xE0E0E0);
    SSNutrition->setRedraw(false);
    for (int r = 1; r <= SSNutrition->maxRows(); ++r) {
        const qint64 meal = qint64(LenientNumberOrZero(SSNutrition->cellText(0, r)));
        NutrientSums sums;
        if (anyFood && meal > 0) sums = NutrientIntake(CurrentUserId, day, meal);
        for (int c = 2; c <= lastCol; ++c) {
            double shown = 0;
            if (meal > 0) {
                // Grid column c holds nutrient c - 1.
                const double value = sums.at(c - 1);
                // The unrounded value is added and the total is rounded once at the end. Three
                // meals of 0.4 each show 0, yet the total of 1.2 shows 1.
                dayTotals[c].addNumber(value);
                // Halves go to the even neighbour: 2.5 shows 2 and 3.5 shows 4.
                shown = RoundDecimalHalfEven(value, 0);
            } else {
                shown = dayTotals[c].rounded(0);
            }
            SSNutrition->setPosition(c, r);
            SSNutrition->setNumber(shown);
            SSNutrition->setTypeHAlign(SpreadGrid::AlignRight);
            if (meal <= 0) {
                SSNutrition->setFontBold(true);
                SSNutrition->setBackColor(grey);
            }
        }
    }
    SSNutrition->setRedraw(true);
}

// --- changing and deleting logged foods ------------------------------------------------------------

qint64 frmMainNutrition::activeFoodRow() const
{
    // The last row adds up the others.
    const int row = SSMeals->activeRow();
    if (row < 1 || row >= SSMeals->maxRows()) return 0;
    return SSMeals->cellText(1, row).toLongLong();
}

void frmMainNutrition::cmdChangeAmount_Click() { ChangeActiveAmount(); }

void frmMainNutrition::ChangeActiveAmount()
{
    const qint64 autoId = activeFoodRow();
    if (autoId <= 0) return;
    SSMeals->setRow(SSMeals->activeRow());
    // Stays false when the line is gone, the dialog reports no change or the step fails; the
    // second Trap then just redraws the totals by meal.
    bool reload = false;
    Trap(QStringLiteral("The amount could not be changed"), [&] {
        // The dialog rescales from the stored amount, never from the grid's text.
        const qint64 meal = selectedMealId();
        if (const std::optional<DiaryLine> line = DiaryLineOf(CurrentUserId, GetCurrentDate(), meal, autoId)) {
            const QString amount = StoredValueText(line->amount);
            const QString measure = line->measure.trimmed();
            // The last argument joins amount and measure, such as "1.5 cups". Without a measure it
            // is the amount alone, with no trailing blank.
            reload = ChangeDiaryAmount(autoId, StoredValueText(line->foodId), QString::number(meal), line->name,
                                       measure.isEmpty() ? amount : amount + QLatin1Char(' ') + measure);
        }
    });
    Trap(QStringLiteral("The day's foods could not be shown"), [&] {
        if (reload) {
            LoadTodaysFoods();
            NutrientTotals();
            DialogText.clear();
        }
        loadnutritiontotals();
    });
}

void frmMainNutrition::cmdSaveDate_Click()
{
    const qint64 meal = selectedMealId();
    if (meal == 0) return;
    // An empty box leaves the row's times as they are; a box that holds no
    // time of day stores nothing.
    std::optional<QString> time;
    // A box with an input mask can keep its separators when blank, so a digit is looked for
    // instead of testing for an empty text.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (txtStartTime->text().contains(digit)) {
        time = StoredTimeOfBox(txtStartTime, cboAM);
        if (!time) {
            MsgBox(InvalidTimeMessage(QStringLiteral("start")), vbExclamation, Message);
            return;
        }
    }
    Trap(QStringLiteral("The meal's details could not be saved"), [&] {
        SaveMealDetails(CurrentUserId, GetCurrentDate(), meal, selectedMealName(), time, txtNotes->text(),
                        chkDone->isChecked());
    });
}

// The meals may have been added, renamed or removed in the dialog, so the tabs and grids are
// rebuilt before the day is loaded again. The first tab is selected afterwards.
void frmMainNutrition::cmdMeals_Click()
{
    ShowSetupMeals();
    Trap(QStringLiteral("The meals could not be shown"), [this] {
        SetupNutrition();
        FormatGrid();
    });
    RefreshDay();
}

void frmMainNutrition::cmdDeleteFood_Click()
{
    if (onTotalsTab()) {
        MsgBox(QStringLiteral("You can't delete foods from the Totals tab"), vbInformation, Message);
        return;
    }
    if (SSMeals->maxRows() <= 0) return;
    const int active = SSMeals->activeRow();
    qint64 autoId = 0;
    // An active food is deleted without a question. With no active row, autoId stays 0, which
    // stands for the whole meal, and the user is asked first. The totals row gives 0 as well,
    // hence the return that keeps it from being taken for the whole meal.
    if (active >= 1) {
        autoId = activeFoodRow();
        if (autoId <= 0) return;
        SSMeals->setRow(active);
    } else if (MsgBox(QStringLiteral("Delete all foods in this meal?"), vbQuestion | vbYesNo, QStringLiteral("Action")) ==
               vbNo) {
        return;
    }
    DeleteFoods(autoId, true);
}

// Deletes one line by its auto id, or the meal's foods when the id is 0, after the callers have
// done their asking.
void frmMainNutrition::DeleteFoods(qint64 autoId, bool reload)
{
    const qint64 meal = selectedMealId();
    if (meal == 0) return;
    bool deleted = false;
    Trap(QStringLiteral("The food could not be deleted"), [&] {
        DeleteMealFoods(CurrentUserId, GetCurrentDate(), meal, autoId);
        deleted = true;
    });
    // With `reload` the grid is read again even after a failure, so it shows what is stored.
    // Without it the rows are dropped only if the deletion went through, and rowTypes_ is cleared
    // along with them to stay in step.
    if (reload) {
        RefreshDay();
    } else if (deleted) {
        SSMeals->setMaxRows(0);
        rowTypes_.clear();
    }
    if (SSMeals->maxRows() == 0) DisableFoodButtons();
}

void frmMainNutrition::DisableFoodButtons()
{
    for (QPushButton* b : {cmdChangeAmount, cmdDeleteFood, cmdPrint, cmdSaveasMeal}) b->setEnabled(false);
}

// --- the food grid's events ---------------------------------------------------------------------

void frmMainNutrition::SSMeals_Click(int row)
{
    // The header and the last row, which holds the totals, are no foods.
    if (row <= 0 || row >= SSMeals->maxRows()) {
        for (QPushButton* b : {cmdChangeAmount, cmdViewFood, cmdDeleteFood}) b->setEnabled(false);
        return;
    }
    SSMeals->setPosition(0, row);
    const bool totals = onTotalsTab();
    // On the Totals tab a line belongs to some other tab's meal and can't be edited from here.
    cmdDeleteFood->setEnabled(!totals);
    cmdChangeAmount->setEnabled(!totals);
    cmdViewFood->setEnabled(true);
}

void frmMainNutrition::SSMeals_DblClick(int row)
{
    if (row <= 0 || row >= SSMeals->maxRows()) return;
    SSMeals->setPosition(0, row);
    // Column 0 holds the stored id of the food, or of the recipe on a recipe's line.
    DialogText = SSMeals->cellText(0, row);
    // The row's own Type tells a recipe's line from a food's: a recipe id can
    // equal a food's id.
    const bool recipe = row <= rowTypes_.size() && rowTypes_[row - 1].compare(QLatin1String("recipe"), Qt::CaseInsensitive) == 0;
    if (recipe) return showRecipeCard(qint64(LenientNumberOrZero(DialogText)));
    OpenFoodDetails(qint64(LenientNumberOrZero(DialogText)));
}

void frmMainNutrition::SSMeals_KeyDown(int keyCode)
{
    const int active = SSMeals->activeRow();
    // A food must be active, so the key can't reach the question about deleting the whole meal
    // that cmdDeleteFood_Click asks without one.
    if (keyCode == vbKeyDelete && active >= 1 && active < SSMeals->maxRows()) cmdDeleteFood_Click();
    if (SSMeals->maxRows() == 0) DisableFoodButtons();
}

void frmMainNutrition::SSMeals_MouseDown(int button, const QPoint& at)
{
    if (onTotalsTab()) return;
    const int rows = SSMeals->maxRows();
    const int active = SSMeals->activeRow();
    const bool onFood = active >= 1 && active < rows;
    // The pop-up's Food Details reads the pressed row's name.
    SSMeals->setPosition(2, active);
    DialogText = active >= 1 && active <= rows ? SSMeals->cellText(2, active) : QString();
    // The menu is prepared at a press of either button, but a point to open it at is passed for
    // the right button, number 2, alone.
    PrepareNutritionMenu(rows > 0, onFood, button == 2 ? std::optional<QPoint>(at) : std::nullopt);
}

// --- saved meals -------------------------------------------------------------------------------

void frmMainNutrition::cmdSaveasMeal_Click()
{
    // The whole day is no meal: an earlier saved meal of the name would be
    // lost for nothing.
    if (onTotalsTab()) {
        MsgBox(QStringLiteral("You can't save foods from the Totals tab"), vbInformation, Message);
        return;
    }
    if (SSMeals->maxRows() == 0) {
        MsgBox(QStringLiteral("You must add some foods before saving a Meal."), vbInformation, Message);
        return;
    }
    const QString name = InputBox(QStringLiteral("Meal Name"));
    // An empty name, as from a cancelled box, saves nothing.
    if (name.isEmpty()) return;
    Trap(QStringLiteral("The meal could not be saved"), [&] {
        SaveMealAs(CurrentUserId, GetCurrentDate(), selectedMealId(), name);
        // The list is showing saved meals, so it is refilled to include the new name.
        if (PickerMode == QLatin1String("meals")) combo1_Click();
    });
    DialogText.clear();
}

void frmMainNutrition::fillDishes()
{
    const QSignalBlocker blocker(cboDish);
    cboDish->clear();
    cboDish->addItems(SavedMealNames());
}

// Logs the saved meal chosen in cboDish to the selected tab's meal on the given day; it doesn't
// store a new one. An empty date is replaced by CurrentDate in the caller's own string.
void frmMainNutrition::SaveMeal(QString& tempdate)
{
    if (tempdate.isEmpty()) tempdate = CurrentDate;
    ScheduleSavedMeal({CurrentUserId, tempdate, selectedMealId(), selectedMealName()}, cboDish->currentText());
}

void frmMainNutrition::cboCommands_Click()
{
    const int command = cboCommands->currentIndex();
    // No command is selected, which is also the state this method leaves behind.
    if (command < 0) return;
    // Set when a command is refused for want of foods or cancelled at its prompt, so that its
    // entry stays selected.
    bool keepSelection = false;
    const QString dish = cboDish->currentText();
    Trap(QStringLiteral("The saved meal could not be used"), [&] {
        switch (command) {
        case 1:   // Add Dish to Meal
            if (onTotalsTab()) {
                MsgBox(QStringLiteral("You can't add foods to the Totals tab"), vbInformation, Message);
                break;
            }
            {
                QString today;
                // The empty text makes SaveMeal take the current day.
                SaveMeal(today);
            }
            timerAddFood->start();
            LoadTodaysFoods();
            break;
        case 2: {   // Save Meal as Dish
            if (SSMeals->maxRows() == 0 || onTotalsTab()) {
                MsgBox(QStringLiteral("You must add some foods before saving a Dish"));
                keepSelection = true;
                break;
            }
            const QString name = InputBox(QStringLiteral("Dish Name"));
            if (name.isEmpty()) {
                keepSelection = true;
                break;
            }
            SaveMealAs(CurrentUserId, GetCurrentDate(), selectedMealId(), name);
            fillDishes();
            // fillDishes has rebuilt the list, so the new dish is selected by its name.
            SelectListItem(cboDish, name);
            DialogText.clear();
            break;
        }
        case 3: {   // Schedule Dish
            const QStringList days = ChooseDates(dish.trimmed());
            DialogText.clear();
            if (days.isEmpty() || onTotalsTab()) break;
            {
                // Every chosen day or none: a failure leaves no day behind.
                const WaitCursor wait;
                Transaction t(UserDb());
                // A copy of each day, because SaveMeal takes a reference it may change and the
                // list is const.
                for (QString day : days) SaveMeal(day);
                t.commit();
            }
            PlaySoundFile(QStringLiteral("wcomplete.mp3"));
            RefreshDay();
            MsgBox(QStringLiteral("Meal scheduled."), vbInformation, Message);
            break;
        }
        case 4:   // Delete Dish
            if (MsgBox(QStringLiteral("Delete this Dish?"), vbQuestion | vbYesNo, QStringLiteral("Action")) != vbYes) {
                keepSelection = true;
                break;
            }
            DeleteSavedMeal(CurrentUserId, dish);
            fillDishes();
            break;
        default:
            break;
        }
    });
    if (!keepSelection) {
        // Back to no selection, so that choosing the same command again is a change and raises the
        // signal. Blocked, as this reset is no command.
        const QSignalBlocker blocker(cboCommands);
        cboCommands->setCurrentIndex(-1);
    }
}

void frmMainNutrition::NutritionTab_Click()
{
    if (NutritionTab->currentIndex() < 0) return;
    // Comes first because LoadTodaysFoods inside it sets the edit and delete buttons, which the
    // Totals case below then settles.
    RefreshDay();
    const bool totals = selectedMealId() == 0;
    gb1->setVisible(!totals);
    txtNotes->setEnabled(!totals);
    cmdViewFood->setEnabled(!totals);
    if (totals) {
        cmdChangeAmount->setEnabled(false);
        cmdDeleteFood->setEnabled(false);
    }
    // Called directly, since RefreshDay refills the details when the day changes, not when the
    // meal does.
    showMealDetails();
}

// Fills the strip with time, notes and the done mark of the selected meal. The stored calendar row
// comes first; the meal's own start time fills in where that row is missing or has no time.
void frmMainNutrition::showMealDetails()
{
    // Nothing of another meal or day stays in the strip.
    detailsDay_ = GetCurrentDate();
    txtStartTime->setText(QStringLiteral("00:00"));
    txtNotes->clear();
    chkDone->setChecked(false);
    const qint64 meal = selectedMealId();
    if (meal == 0) return;
    bool found = false;
    if (const auto row = MealCalendarRow(CurrentUserId, GetCurrentDate(), meal, selectedMealName())) {
        FillTimeBox(txtStartTime, cboAM, row->startTime);
        txtNotes->setText(row->comment.trimmed());
        chkDone->setChecked(row->complete);
        // "00:00" is the box's blank state, set above, so a box still reading so after the fill
        // counts as having no time.
        found = txtStartTime->text() != QLatin1String("00:00");
    }
    if (!found)
        if (const std::optional<QString> start = MealStartTime(CurrentUserId, meal))
            FillTimeBox(txtStartTime, cboAM, *start);
}

// For callers that have no use for the meal id the other overload hands back.
void frmMainNutrition::LoadTodaysFoods()
{
    QString meal;
    LoadTodaysFoods(meal);
}

// Rebuilds the food grid for the selected tab and returns its meal id as text through the
// parameter. Ids go into the hidden columns 0 and 1, where the grid's other handlers look for
// them.
void frmMainNutrition::LoadTodaysFoods(QString& meal_id)
{
    const qint64 meal = selectedMealId();
    meal_id = QString::number(meal);
    SSMeals->setRedraw(false);
    SSMeals->setMaxRows(0);
    const QList<DiaryLine> lines = DayFoods(CurrentUserId, GetCurrentDate(), meal);
    // Runs parallel to the grid, with the type of row r at r - 1. The totals row has no entry, so
    // SSMeals_DblClick checks the size first.
    rowTypes_.clear();
    for (const DiaryLine& line : lines) rowTypes_ << line.type;
    const int lastCol = SSMeals->maxCols();
    SSMeals->setMaxRows(int(lines.size()));
    int row = 0;
    for (const DiaryLine& line : lines) {
        ++row;
        SSMeals->setCellText(0, row, StoredValueText(line.foodId));
        SSMeals->setCellText(1, row, QString::number(line.autoId));
        SSMeals->setCellText(2, row, line.name.trimmed());
        SSMeals->setCellText(3, row, BoxValueText(line.amount) + QLatin1Char(' ') + line.measure.trimmed());
        SSMeals->setCellText(4, row, StoredValueText(ShownPoints(line)));
        for (int k = 1; k <= line.nutrients.size() && 4 + k <= lastCol; ++k)
            SSMeals->setCellText(4 + k, row, StoredValueText(line.nutrients[k - 1]));
    }
    const bool any = row > 0;
    if (any) {
        // The last row adds up the points and every nutrient.
        ++row;
        // Two foods fill rows 1 and 2 and the totals take row 3. An empty meal gets no totals row,
        // so 0 rows means no food and the last row is otherwise never one.
        SSMeals->setMaxRows(row);
        const QColor grey = ColorFromNumber(0xE0E0E0);
        SSMeals->setPosition(2, row);
        SSMeals->setText(QStringLiteral("Meal Totals"));
        SSMeals->setTypeHAlign(SpreadGrid::AlignRight);
        SSMeals->setFontBold(true);
        SSMeals->setBackColor(grey);
        SSMeals->setPosition(3, row);
        SSMeals->setBackColor(grey);
        for (int c = 4; c <= lastCol; ++c) {
            DecimalSum sum;
            // Adds up the texts shown in the column, stopping before the totals row itself.
            for (int r = 1; r < row; ++r) sum.add(SSMeals->cellText(c, r));
            SSMeals->setPosition(c, row);
            SSMeals->setText(sum.text());
            SSMeals->setFontBold(true);
            SSMeals->setTypeHAlign(SpreadGrid::AlignRight);
            SSMeals->setBackColor(grey);
        }
    }
    SSMeals->setRedraw(true);
    // The Totals tab edits no meal.
    for (QPushButton* b : {cmdChangeAmount, cmdDeleteFood}) b->setEnabled(any && meal != 0);
    // Printing needs foods but edits none, so it is offered on the Totals tab as well.
    cmdPrint->setEnabled(any);
}

} // namespace qv
