/*
 * Builds, fills and stores the day panel, a strip of tabs showing one user's figures for the
 * selected day. buildDayPanel makes and connects the controls, LoadCombos fills the lists and grid
 * headings, and SelectSummaryTab then reads a tab's stored data when it comes to the front. The
 * reads and saves take CurrentUserId and currentDay() afresh, so a change of either shows with the
 * next fill. Filling a control from code can raise the signal a person's edit raises; Loading,
 * panelLoading() and the choice of signal keep such a fill from being stored. Failed reads are
 * logged and failed saves are shown in a message.
 */
#include "calendar/frmMainCalendarPanel.h"
#include "core/FormKit.h"

#include "calendar/DayPanelRows.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "platform/UpDownControl.h"
#include "records/NutrientColors.h"
#include "records/WellnessRatings.h"
#include "platform/XPSlider.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/NumberValidator.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The values are page indexes for tabs->widget() and currentIndex(), so their order must match the
// order in which the owner adds the pages, and the SummaryTab values of the calendar window.
enum Tab { TabCalories = 0, TabWorkouts, TabCardio, TabNutrition, TabWellness, TabGraphs, TabGoals };

// The meal list's designed column widths in twips (column 0 holds the key).
constexpr int MealColumnWidths[6] = {0, 850, 600, 600, 600, 600};

QFont ArialFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    // The fractional size matters: 8.25 and 9.75 would be cut to whole points by the integer
    // setter.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The panel's labels: figures bold and a size larger than their captions.
QLabel* PanelLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   bool number = false, bool right = false)
{
    // A figure gets 30 twips more height than a caption because its font is larger.
    QLabel* l = MakeLabel(text, parent, left, top, width, number ? 255 : 225);
    l->setObjectName(name);
    l->setFont(number ? ArialFont(9.75, true) : ArialFont(8.25));
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QComboBox* PanelList(QWidget* parent, const QString& name, int left, int top, int width)
{
    QComboBox* c = MakeList(parent, left, top, width);
    c->setObjectName(name);
    c->setFont(ArialFont(8.25));
    return c;
}

Chart2D* MakeChart(QWidget* parent, const QString& name, Chart2D::ChartType type, int left, int top, int width, int height)
{
    auto* c = new Chart2D(parent);
    c->setObjectName(name);
    c->setChartType(type);
    QFont f = ArialFont(7);
    c->setPointLabelFont(f);
    c->setFont(f);
    PlaceTwips(c, left, top, width, height);
    return c;
}

// Makes a timer that is set up but not started: it fires once, 2000 ms after whoever uses it
// starts it. LoadCombos hands the three of them to the hover labels of the charts.
QTimer* MakeTimer(QObject* parent, const QString& name)
{
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(2000);
    t->setSingleShot(true);
    return t;
}

// The day panel's read failures go to the log; the panel shows no messages.
template <typename F>
void Quietly(const char* what, F f)
{
    // Catches Failure alone; another exception passes through. What f wrote before the throw stays
    // on screen, so callers that read everything first leave the old figures whole when the read
    // fails.
    try {
        f();
    } catch (const Failure& failure) {
        qWarning("%s: %s", what, qPrintable(failure.text()));
    }
}

QString Rounded(double value, int decimals) { return PlainNumber(RoundHalfEven(value, decimals)); }

} // namespace

// Gives the selected day as a date. A CurrentDate that does not parse falls back to today, so the
// reads and saves below need no check of their own for an invalid day.
QDate frmMainCalendarPanel::currentDay() const
{
    const QDate day = ParseStoredDate(CurrentDate);
    return day.isValid() ? day : Clock::today();
}

// --- building ---------------------------------------------------------------------------

void frmMainCalendarPanel::buildDayPanel(QWidget* owner, QTabWidget* tabs)
{
    // The owner is the parent of the timers and the context object of the connections, so the
    // handlers stop being called once it is destroyed. The strip must already have its seven
    // pages, because each tabs->widget() below becomes a parent.
    owner_ = owner;
    tabs_ = tabs;

    // "Calorie Totals": two rows that read like a sum.
    QWidget* page = tabs->widget(TabCalories);
    // This method fills the Label3 array at 1, 4, 5, 6, 10 and 13 alone, so code that loops over
    // it must allow for the gaps. Number 13 is the one LoadStatus rewrites.
    Label3[1] = PanelLabel(page, QStringLiteral("Label3_1"), QStringLiteral("Calories to Eat"), 120, 60, 1250);
    lblCalGoal = PanelLabel(page, QStringLiteral("lblCalGoal"), QStringLiteral("0"), 120, 300, 1250, true);
    barCals = new ProgressBar(page);
    barCals->setObjectName(QStringLiteral("barCals"));
    PlaceTwips(barCals, 1400, 120, 3400, 240);
    lblCalsIn = PanelLabel(page, QStringLiteral("lblCalsIn"), QStringLiteral("0 calories consumed"), 1400, 390, 1700);
    // The two captions share the width of the bar above them: 1400 to 3100 and 3100 to 4800, where
    // the bar ends (1400 + 3400). The second is right-aligned so that its text closes with the
    // bar.
    lblCalsRemaining = PanelLabel(page, QStringLiteral("lblCalsRemaining"), QStringLiteral("0 calories remaining"), 3100, 390,
                                 1700, false, true);
    Label3[6] = PanelLabel(page, QStringLiteral("Label3_6"), QStringLiteral("- minus Metabolic Rate (BMR)"), 5000, 60, 2300);
    lblBMR = PanelLabel(page, QStringLiteral("lblBMR"), QStringLiteral("0"), 5000, 300, 2000, true);
    Label3[4] = PanelLabel(page, QStringLiteral("Label3_4"), QStringLiteral("- minus calories burned"), 7400, 60, 2000);
    lblCalsBurned = PanelLabel(page, QStringLiteral("lblCalsBurned"), QStringLiteral("0"), 7400, 300, 2000, true);
    Label3[13] = PanelLabel(page, QStringLiteral("Label3_13"), QStringLiteral("= Calorie Loss"), 9500, 60, 2000);
    Label3[13]->setToolTip(
        QStringLiteral("This number will change based on your food intake and the amount of exercise you record."));
    lblCalsNet = PanelLabel(page, QStringLiteral("lblCalsNet"), QStringLiteral("0"), 9500, 300, 2000, true);
    Label3[5] = PanelLabel(page, QStringLiteral("Label3_5"), QStringLiteral("Calories to Burn"), 120, 720, 1250);
    lblExerciseGoal = PanelLabel(page, QStringLiteral("lblExerciseGoal"), QStringLiteral("0"), 120, 960, 1250, true);
    barExercise = new ProgressBar(page);
    barExercise->setObjectName(QStringLiteral("barExercise"));
    PlaceTwips(barExercise, 1400, 780, 3400, 240);
    lblExerciseCalsBurned = PanelLabel(page, QStringLiteral("lblExerciseCalsBurned"), QStringLiteral("0 calories burned"),
                                      1400, 1050, 1700);
    lblexercisecalsremaining = PanelLabel(page, QStringLiteral("lblexercisecalsremaining"),
                                         QStringLiteral("0 calories remaining"), 3100, 1050, 1700, false, true);
    Label3[10] = PanelLabel(page, QStringLiteral("Label3_10"), QStringLiteral("Weight Goal"), 5000, 720, 2000);
    lblGoalWeight = PanelLabel(page, QStringLiteral("lblGoalWeight"), QStringLiteral("0"), 5000, 960, 2000, true);
    barWeight = new ProgressBar(page);
    barWeight->setObjectName(QStringLiteral("barWeight"));
    PlaceTwips(barWeight, 7400, 780, 3400, 240);
    lblcurrentweight = PanelLabel(page, QStringLiteral("lblcurrentweight"), QStringLiteral("0 lbs current weight"), 7400,
                                 1050, 1600);
    lblweightdiff = PanelLabel(page, QStringLiteral("lblweightdiff"), QStringLiteral("0 lbs weight remaining"), 9000, 1050,
                              1800, false, true);

    // "Workouts": six totals in two columns, the list and the chart.
    page = tabs->widget(TabWorkouts);
    const char* strengthCaptions[6] = {"Total Load", "Total Sets", "Total Reps", "Max Load", "Min Load", "Avg Load"};
    for (int i = 0; i < 6; ++i) {
        // The label is made at 0, 0 because the loop below places it, once the box it belongs to
        // is known.
        Label10[i] = PanelLabel(page, QStringLiteral("Label10_%1").arg(i), QString::fromLatin1(strengthCaptions[i]), 0, 0, 900);
        txtStrength[i] = new QLineEdit(QStringLiteral("0"), page);
        txtStrength[i]->setObjectName(QStringLiteral("txtStrength_%1").arg(i));
        txtStrength[i]->setReadOnly(true);
        txtStrength[i]->setFont(ArialFont(8.25, true));
        SetBoxColor(txtStrength[i], QColor(0xE0, 0xE0, 0xE0));
    }
    // Each box stands beside the label of its total: load, reps, sets.
    const int labelOf[6] = {0, 2, 1, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        // Three boxes go down the left column and three down the right. Box 4 has left 2000 and
        // top 60 + 1 * 360 = 420, its label is Label10[4], and the box itself starts at 2960.
        const int left = i < 3 ? 60 : 2000;
        const int top = 60 + (i % 3) * 360;
        PlaceTwips(Label10[labelOf[i]], left, top + 45, 900, 225);
        PlaceTwips(txtStrength[i], left + 960, top, 810, 315);
    }
    cboStrength = PanelList(page, QStringLiteral("cboStrength"), 3900, 60, 1500);
    Graph3 = MakeChart(page, QStringLiteral("Graph3"), Chart2D::Bar, 3900, 60, 6855, 1260);
    // These placements replace the ones given at creation: the list ends at 3900 + 1500 = 5400,
    // and the chart starts clear of it at 5500.
    PlaceTwips(cboStrength, 3900, 0, 1500, 315);
    PlaceTwips(Graph3, 5500, 0, 6855, 1290);

    // "Cardio": the summary grid, the two lists and the chart.
    page = tabs->widget(TabCardio);
    SS1 = new SpreadGrid(page);
    SS1->setObjectName(QStringLiteral("SS1"));
    PlaceTwips(SS1, 0, 0, 4700, 1290);
    SS1->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS1->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cboPace = PanelList(page, QStringLiteral("cboPace"), 4800, 0, 1300);
    cboPace->setToolTip(QStringLiteral("Select a Pace."));
    cboEndGraph = PanelList(page, QStringLiteral("cboEndGraph"), 6200, 0, 2000);
    Graph2 = MakeChart(page, QStringLiteral("Graph2"), Chart2D::Line, 4800, 330, 6500, 960);

    // "Nutrition": meals, the energy split and the water box.
    page = tabs->widget(TabNutrition);
    lstmeals = new SpreadGrid(page);
    lstmeals->setObjectName(QStringLiteral("lstmeals"));
    PlaceTwips(lstmeals, 0, 0, 3500, 1290);
    lstmeals->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);   // as wide as its columns
    // A second grid of one row shows the totals, so they stay in view while the meals scroll. It
    // takes no focus and no selection because it is a mirror of the hidden last row of lstmeals,
    // filled by showMealTotal.
    mealTotalRow = new SpreadGrid(page);
    mealTotalRow->setObjectName(QStringLiteral("mealTotalRow"));
    mealTotalRow->view()->setFocusPolicy(Qt::NoFocus);
    mealTotalRow->view()->setSelectionMode(QAbstractItemView::NoSelection);
    mealTotalRow->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mealTotalRow->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Taken after the list is placed and before fitMealList shortens it: this is the height that
    // list and total row share. fitMealList does nothing while it is 0.
    mealAreaHeight_ = lstmeals->height();
    Chart2 = MakeChart(page, QStringLiteral("Chart2"), Chart2D::Pie, 3600, 0, 2200, 1290);
    Chart2->setToolTip(QStringLiteral("Selected Day's Protein/Fat/Carbs Intake %"));
    // Three series of one point each make the slices. LoadWater writes the energy split by
    // position, so the order carbs, fat, protein must stay the order in which MealsEnergySplit
    // returns its parts.
    Chart2->setSeriesCount(3);
    const char* nutrients[3] = {"Carbs", "Fat", "Protein"};
    for (int s = 1; s <= 3; ++s) {
        Chart2->setSeriesLabel(s, QString::fromLatin1(nutrients[s - 1]));
        Chart2->setSeriesColor(s, NutrientColor(QString::fromLatin1(nutrients[s - 1])));
        Chart2->setValue(s, 1, 0);
    }
    Picture3 = new QFrame(page);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    SetBackColor(Picture3, Qt::white);
    PlaceTwips(Picture3, 5900, 0, 5400, 1290);
    Image4 = new QLabel(Picture3);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setToolTip(QStringLiteral("Daily Water Intake"));
    Image4->setPixmap(owner->style()->standardIcon(QStyle::SP_DriveCDIcon).pixmap(32, 32));
    PlaceTwips(Image4, 60, 300, 600, 600);
    Label7 = PanelLabel(Picture3, QStringLiteral("Label7"), QStringLiteral("Daily Water Goal"), 720, 90, 1500);
    txtWaterGoal = new QLineEdit(Picture3);
    txtWaterGoal->setObjectName(QStringLiteral("txtWaterGoal"));
    txtWaterGoal->setValidator(new NumberValidator(-1, false, 3, txtWaterGoal));
    CapLength(txtWaterGoal, 3);
    PlaceTwips(txtWaterGoal, 2300, 45, 600, 315);
    cboWater = Named(MakeList(Picture3, 3000, 45, 1800), "cboWater");
    Label9 = PanelLabel(Picture3, QStringLiteral("Label9"), QStringLiteral("Water from Meals"), 720, 510, 1500);
    txtWater = new QLineEdit(Picture3);
    txtWater->setObjectName(QStringLiteral("txtWater"));
    txtWater->setReadOnly(true);
    SetBoxColor(txtWater, QColor(0xE0, 0xE0, 0xE0));
    PlaceTwips(txtWater, 2300, 465, 2500, 315);
    Label1 = PanelLabel(Picture3, QStringLiteral("Label1"), QStringLiteral("Extra Water"), 720, 930, 1500);
    txtSets = new QLineEdit(QStringLiteral("0"), Picture3);
    txtSets->setObjectName(QStringLiteral("txtSets"));
    txtSets->setValidator(new NumberValidator(-1, false, 3, txtSets));
    PlaceTwips(txtSets, 2300, 885, 600, 315);
    UpDown1 = new UpDownControl(txtSets, 0, 999, Picture3);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    PlaceTwips(UpDown1, 2900, 885, 255, 330);
    lblWater = PanelLabel(Picture3, QStringLiteral("lblWater"), QStringLiteral("cup(s)"), 3250, 930, 1500);

    // "Wellness": nine names, each followed by its slider, in three columns.
    page = tabs->widget(TabWellness);
    const QStringList names = DefaultWellnessNames();
    for (int i = 0; i < 9; ++i) {
        // Dividing by 3 picks the column and the remainder picks the row. Slider 5 is in column 1,
        // row 2: left 60 + 3800 = 3860 and top 60 + 2 * 420 = 900.
        const int left = 60 + (i / 3) * 3800;
        const int top = 60 + (i % 3) * 420;
        // The default name is set before textChanged is connected further down, so making the box
        // stores nothing.
        FlatEdit1[i] = new QLineEdit(names[i], page);
        FlatEdit1[i]->setObjectName(QStringLiteral("FlatEdit1_%1").arg(i));
        PlaceTwips(FlatEdit1[i], left, top + 20, 1080, 255);
        XPSlider1[i] = MakeRatingSlider(page, QStringLiteral("XPSlider1_%1").arg(i));
        PlaceTwips(XPSlider1[i], left + 1140, top, 2070, 300);
    }

    // "Graphs": the list, two swatches and the chart.
    page = tabs->widget(TabGraphs);
    cboGraph = PanelList(page, QStringLiteral("cboGraph"), 60, 0, 3000);
    for (int i = 0; i < 2; ++i) {
        Label4[i] = new QLabel(page);
        Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
        // A label does not paint its own background unless this is set; without it the swatch
        // colour below would not show.
        Label4[i]->setAutoFillBackground(true);
        QPalette p = Label4[i]->palette();
        p.setColor(QPalette::Window, Chart2D::paletteColor(i + 1));
        Label4[i]->setPalette(p);
        PlaceTwips(Label4[i], 3200 + i * 1500, 105, 105, 105);
    }
    PanelLabel(page, QStringLiteral("lblSeries1"), QStringLiteral("Value"), 3360, 45, 1000);
    PanelLabel(page, QStringLiteral("lblSeries2"), QStringLiteral("Target"), 4860, 45, 1000);
    Graph1 = MakeChart(page, QStringLiteral("Graph1"), Chart2D::Line, 60, 360, 12825, 990);

    // "Goals": the goals grid beside the window's set-up button.
    SSGoal = new SpreadGrid(tabs->widget(TabGoals));
    SSGoal->setObjectName(QStringLiteral("SSGoal"));
    SSGoal->setCheckBoxClickToggles(false);   // the click handler flips the tick itself
    PlaceTwips(SSGoal, 60, 60, 6960, 1275);

    // The design heights are noted once, after the controls are placed. resizeDayPanel adds the
    // extra height to these and not to the current sizes, so repeated resizing does not add up.
    designedPanelHeight_ = tabs->height();
    for (QWidget* w : std::initializer_list<QWidget*>{Graph3, SS1, Graph2, lstmeals, Chart2, Picture3, Graph1, SSGoal})
        panelFillers_.append({w, w->height()});

    Timer2 = MakeTimer(owner, QStringLiteral("Timer2"));
    Timer3 = MakeTimer(owner, QStringLiteral("Timer3"));
    Timer4 = MakeTimer(owner, QStringLiteral("Timer4"));

    // Events.
    QObject::connect(tabs, &QTabWidget::currentChanged, owner, [this](int index) { SelectSummaryTab(index); });
    // activated fires when a person picks an entry, not when code selects one. Code that selects
    // an entry therefore has to call the handler itself, as SelectSummaryTab and LoadCombos do.
    QObject::connect(cboStrength, &QComboBox::activated, owner, [this] { cboStrength_Click(); });
    QObject::connect(cboPace, &QComboBox::activated, owner, [this] { cboPace_Click(); });
    QObject::connect(cboEndGraph, &QComboBox::activated, owner, [this] { cboEndGraph_Click(); });
    QObject::connect(cboGraph, &QComboBox::activated, owner, [this] { cboGraph_Click(); });
    // Unlike the lists above, this one also reports selections made by code: LoadWater sets the
    // user's unit and relies on ChangeWaterUnit to follow.
    QObject::connect(cboWater, &QComboBox::currentIndexChanged, owner, [this] { ChangeWaterUnit(); });
    QObject::connect(txtWaterGoal, &QLineEdit::textEdited, owner, [this] { txtWaterGoal_KeyUp(); });
    // Only a person's change of the extra water is stored: filling the tab
    // writes the box from code and stores nothing.
    QObject::connect(txtSets, &QLineEdit::textEdited, owner, [this] { SaveExtraWater(); });
    // A step writes the box from code, which does not raise textEdited, so the buttons need their
    // own connection to be stored.
    for (QToolButton* step : {UpDown1->up, UpDown1->down})   // after the step has changed the box
        QObject::connect(step, &QToolButton::clicked, owner, [this] { SaveExtraWater(); });
    for (int i = 0; i < 9; ++i) {
        // textChanged fires for setText as well, so LoadWellness would store the names it has just
        // read if SelectSummaryTab did not set the loading flag around it.
        QObject::connect(FlatEdit1[i], &QLineEdit::textChanged, owner, [this, i] { SaveWellnessLabel(i); });
        QObject::connect(XPSlider1[i], &XPSlider::Changed, owner, [this, i] { XPSlider1_Changed(i); });
    }
    QObject::connect(SSGoal, &SpreadGrid::clicked, owner, [this](int col, int row) { ToggleGoalAchieved(col, row); });
}

// Lays out the empty goals grid: a key column of width 0, then tick, goal, target date and days
// left. loadgoals and ToggleGoalAchieved address these columns by number, so a change here must be
// made there too.
void frmMainCalendarPanel::SetupGoalsGrid()
{
    SSGoal->setRedraw(false);
    SSGoal->setMaxRows(0);
    SSGoal->setMaxCols(4);
    SSGoal->setColWidthTwips(0, 0);
    const int widths[4] = {400, 2800, 1500, 1500};
    for (int c = 1; c <= 4; ++c) SSGoal->setColWidthTwips(c, widths[c - 1]);
    SSGoal->setCellText(2, 0, QStringLiteral("Goal"));
    SSGoal->setCellText(3, 0, QStringLiteral("Target Date"));
    SSGoal->setCellText(4, 0, QStringLiteral("Days Left"));
    SSGoal->setRedraw(true);
}

void frmMainCalendarPanel::resizeDayPanel()
{
    if (!tabs_) return;
    const int width = PixelsToTwipsX(tabs_->width());
    // The chart takes what is left of the strip to its right, less 1200 twips. With a strip of
    // 16000 and the chart at 5500 it becomes 9300 wide. The absolute value keeps the result from
    // being negative.
    Graph3->resize(TwipsToPixelsX(std::abs(width - PixelsToTwipsX(Graph3->x()) - 1200)), Graph3->height());
    Graph2->resize(TwipsToPixelsX(std::abs(width - PixelsToTwipsX(Graph2->x()) - 1200)), Graph2->height());
    Graph1->resize(TwipsToPixelsX(std::abs(width - 1500)), Graph1->height());
    // Height beyond the design goes to the filling controls in full: a strip designed 120 pixels
    // high and now 150 makes each of them 30 higher. A strip lower than designed leaves them at
    // their design heights.
    const int added = qMax(0, tabs_->height() - designedPanelHeight_);
    for (const auto& [w, height] : panelFillers_) w->resize(w->width(), height + added);
    // The loop has just put the list back to the full height of its area, which is what must be
    // noted here. fitMealList then shortens the list again, so reading the height after that call
    // would shrink the area with every resize.
    mealAreaHeight_ = lstmeals->height();
    fitMealList();
}

// --- the tab strip ------------------------------------------------------------------------

void frmMainCalendarPanel::SelectSummaryTab(int index)
{
    // Reads the stored data of the tab that came to the front. Graphs has no case of its own:
    // cboGraph_Click draws that chart, from LoadCombos and when an entry is picked.
    switch (index) {
    case TabCalories:
        LoadStatus();
        break;
    case TabWorkouts:
        ShowStrength();
        // The chart is drawn with the grid beside it, so a save, a paste or a
        // new day shows in both.
        if (cboStrength->currentIndex() < 0 && cboStrength->count() > 0) cboStrength->setCurrentIndex(0);
        // Selecting the first entry from code does not raise activated, so the chart is drawn by
        // this direct call whether or not the selection has just changed.
        cboStrength_Click();
        // The margin is 200 twips here, where resizeDayPanel leaves 1200, so the chart gets wider
        // when its tab is shown. It needs the current width of the strip, which may have changed
        // while another tab was in front.
        Graph3->resize(TwipsToPixelsX(std::abs(PixelsToTwipsX(tabs_->width()) - PixelsToTwipsX(Graph3->x()) - 200)),
                       Graph3->height());
        break;
    case TabCardio:
        LoadEndurance();
        if (cboEndGraph->currentIndex() < 0 && cboEndGraph->count() > 0) cboEndGraph->setCurrentIndex(0);
        if (cboPace->currentIndex() < 0 && cboPace->count() > 0) SelectListItem(cboPace, cboPace->itemText(0));
        cboEndGraph_Click();
        Graph2->resize(TwipsToPixelsX(std::abs(PixelsToTwipsX(tabs_->width()) - PixelsToTwipsX(Graph2->x()) - 200)),
                       Graph2->height());
        break;
    case TabNutrition:
        LoadWater();
        break;
    case TabWellness:
        // The flag keeps SaveWellnessLabel and XPSlider1_Changed from storing what LoadWellness
        // puts into the controls. LoadWellness catches its own read failures, so the flag is
        // cleared after one of those too.
        setPanelLoading(true);
        LoadWellness();
        setPanelLoading(false);
        break;
    case TabGoals:
        loadgoals();
        break;
    default:
        break;
    }
}

void frmMainCalendarPanel::RefreshSummaryTab()
{
    // The range test drops -1, the index of a strip without a current tab, and leaves Graphs and
    // Goals as they are: a refresh reaches the tabs from calories to wellness.
    const int index = tabs_->currentIndex();
    if (index >= TabCalories && index <= TabWellness) SelectSummaryTab(index);
}

void frmMainCalendarPanel::ReloadWaterTabIfShown()
{
    if (tabs_ && tabs_->currentIndex() == TabNutrition) LoadWater();
}

// --- "Calorie Totals" -----------------------------------------------------------------------

void frmMainCalendarPanel::LoadStatus()
{
    Quietly("calorie status", [&] {
        // Input is read and computed before the first label is touched, so a failed read leaves
        // the whole tab as it was and not a mix of two days.
        const CalorieStatus s = ComputeCalorieStatus(ReadCalorieStatusInput(CurrentUserId, currentDay()));
        lblCalGoal->setText(s.lblCalGoal);
        lblCalsIn->setText(s.lblCalsIn);
        lblCalsRemaining->setText(s.lblCalsRemaining);
        lblBMR->setText(s.lblBMR);
        lblCalsBurned->setText(s.lblCalsBurned);
        // The caption comes with the figure and replaces the designed text, since the wording
        // depends on the computed result.
        Label3[13]->setText(s.netCaption);
        lblCalsNet->setText(s.lblCalsNet);
        lblExerciseGoal->setText(s.lblExerciseGoal);
        lblExerciseCalsBurned->setText(s.lblExerciseCalsBurned);
        lblexercisecalsremaining->setText(s.lblexercisecalsremaining);
        lblGoalWeight->setText(s.lblGoalWeight);
        lblcurrentweight->setText(s.lblcurrentweight);
        lblweightdiff->setText(s.lblweightdiff);
        // The maximum goes in before the position, so that the position is applied to the new
        // range and not to that of the day shown before.
        barCals->setMaxValue(s.barCalsMax);
        barCals->setPosition(s.barCals);
        barExercise->setMaxValue(s.barExerciseMax);
        barExercise->setPosition(s.barExercise);
        barWeight->setMaxValue(100);
        barWeight->setPosition(s.barWeight);
    });
}

// --- charts -------------------------------------------------------------------------------

void frmMainCalendarPanel::drawChart(Chart2D* chart, const QList<DayChartPoint>& points, double largest, double topFactor)
{
    // The chart is redrawn once, at the end; everything between is set with drawing off. The axes
    // are first put back to plain values, which are also what a chart without points or with small
    // values keeps.
    chart->setRedraw(false);
    chart->setAxisOrigin(Chart2D::AxisY, 0);
    chart->setAxisMin(Chart2D::AxisY, 0);
    chart->setAxisMax(Chart2D::AxisY, 1);
    chart->setAxisInterval(Chart2D::AxisY, 0);
    chart->clearPointLabels();
    // The count passes through 0 so that both series start anew and do not carry over the points
    // of the drawing before.
    chart->setSeriesCount(0);
    chart->setSeriesCount(2);
    chart->setAxisMin(Chart2D::AxisX, 0);
    chart->setAxisMax(Chart2D::AxisX, 0);
    const int n = int(points.size());
    chart->setPointCount(1, n);
    chart->setPointCount(2, n);
    for (int k = 1; k <= n; ++k) {
        const DayChartPoint& p = points[k - 1];
        chart->setValue(1, k, p.value);
        // Series 2 gets a value where the point has one. The strength and cardio charts pass no
        // second figure at all, so their second series stays without values.
        if (p.second) chart->setValue(2, k, *p.second);
        chart->appendPointLabel(p.label);
    }
    // The points stand at 1..n; the axis leaves half a step at each end.
    chart->setAxisMin(Chart2D::AxisX, 0.5);
    // With 7 points the axis runs from 0.5 to 7.5, which keeps the first and the last point off
    // the edges of the chart.
    chart->setAxisMax(Chart2D::AxisX, n + 0.5);
    // Below 1 the vertical axis keeps the range 0 to 1 set above, so a chart of zeros still has an
    // axis of some height.
    if (largest >= 1) {
        if (topFactor > 0) {
            // The factor leaves headroom above the highest point: 500 with the workouts' factor of
            // 1.1 gives a top of 550.
            chart->setAxisMax(Chart2D::AxisY, topFactor * largest);
        } else {   // the cardio chart: the top and the mark spacing both at 1.2 times, whole
            // A largest value of 10 gives a top of 12 and a spacing of 12, so the marks fall at 0
            // and at the top.
            const double top = RoundHalfEven(largest * 1.2);
            chart->setAxisMax(Chart2D::AxisY, top);
            chart->setAxisInterval(Chart2D::AxisY, top);
        }
    }
    chart->setRedraw(true);
}

// --- "Workouts" ---------------------------------------------------------------------------

void frmMainCalendarPanel::ShowStrength()
{
    // The zeros go in before the read, so a day without strength items, or a read that fails, does
    // not keep the totals of the day shown before.
    for (QLineEdit* box : txtStrength) box->setText(QStringLiteral("0"));
    Quietly("strength totals", [&] {
        const auto day = ReadStrengthDay(CurrentUserId, currentDay());
        if (!day) return;
        // The order is that of the boxes, load, reps, sets, and not that of the captions; labelOf
        // in buildDayPanel makes up for the difference. A figure that is null empties its box,
        // whereas a day without any record leaves the zeros.
        const QVariant figures[6] = {day->load, day->reps, day->setsCounted, day->maxLoad, day->minLoad, day->avgLoad};
        for (int i = 0; i < 6; ++i)
            txtStrength[i]->setText(figures[i].isNull() ? QString() : BoxNumber(figures[i].toDouble()));
    });
}

void frmMainCalendarPanel::cboStrength_Click()
{
    Quietly("strength chart", [&] {
        const int entry = cboStrength->currentIndex();
        QList<DayChartPoint> points;
        double largest = 0;
        // The chart covers the user's whole history and not the selected day. The entry's index
        // picks the figure, so the order of the entries in cboStrength is part of the contract
        // with chartValue.
        for (const StrengthFigures& f : ReadStrengthHistory(CurrentUserId)) {
            const double v = entry < 0 ? 0 : f.chartValue(entry);
            largest = std::max(largest, v);
            points.append({DayMonthLabel(f.day), v, std::nullopt});
        }
        drawChart(Graph3, points, largest, 1.1);
    });
}

// --- "Cardio" -----------------------------------------------------------------------------

void frmMainCalendarPanel::LoadEndurance()
{
    Quietly("cardio totals", [&] {
        const QString pace = cboPace->currentText();
        // The read comes before drawing is turned off, so a failure leaves the grid as it was and
        // still drawing. The four results go to rows 1 to 4 in the order of the headings set by
        // LoadCombos: day, week, month, year.
        const auto periods = ReadEndurancePeriods(CurrentUserId, currentDay(), pace);
        SS1->setRedraw(false);
        for (int p = 0; p < 4; ++p) {
            SS1->setCellText(2, p + 1, Rounded(periods[p].distance, 2));
            SS1->setCellText(3, p + 1, FormatDuration(periods[p].seconds));
            SS1->setCellText(4, p + 1, AveragePaceText(periods[p], pace));
        }
        SS1->setRedraw(true);
    });
}

void frmMainCalendarPanel::cboPace_Click()
{
    // While the lists are being filled a selection is not a person's choice and must not be stored
    // as the preferred pace.
    if (Loading) return;
    LoadEndurance();
    Settings::setPace(cboPace->currentText());
    // The chart is drawn again because its points are read in the chosen pace unit, just like the
    // averages in the grid.
    cboEndGraph_Click();
}

void frmMainCalendarPanel::cboEndGraph_Click()
{
    Quietly("cardio chart", [&] {
        const int measure = cboEndGraph->currentIndex();
        QList<DayChartPoint> points;
        double largest = 0;
        // Without a selected measure nothing is read, and the empty list still goes to drawChart,
        // which clears what the chart showed.
        if (measure >= 0)
            for (const EndurancePoint& p : ReadEnduranceGraph(CurrentUserId, measure, cboPace->currentText())) {
                points.append({DayMonthLabel(p.day), p.value, std::nullopt});
                largest = std::max(largest, p.value);
            }
        // The factor 0 is a signal and not a size: it makes drawChart use the whole-number top
        // with equal mark spacing.
        drawChart(Graph2, points, largest, 0);
    });
}

// --- "Nutrition" --------------------------------------------------------------------------

void frmMainCalendarPanel::LoadWater()
{
    Quietly("water and meals", [&] {
        // The slices start from 0 because they are filled again only when the day has meals;
        // otherwise the split of the day before would stay.
        for (int s = 1; s <= 3; ++s) Chart2->setValue(s, 1, 0);
        if (cboWater->count() > 0) {
            const int index = WaterUnitIndex(CurrentUserId);
            // The change runs ChangeWaterUnit, which stores the unit and calls this method again
            // unless Loading is set. That inner run ends the chain when it finds the list at the
            // wanted index, and the outer run then fills the tab once more.
            if (cboWater->currentIndex() != index) cboWater->setCurrentIndex(index);   // reloads the tab first
        }
        const double goal = Settings::waterGoal();
        // A goal of 0 does not overwrite the box, so it keeps its present text.
        if (goal > 0) txtWaterGoal->setText(BoxNumber(goal));

        const QDate day = currentDay();
        const QString unit = cboWater->currentText();
        const double extra = ExtraWaterShown(ReadExtraWater(CurrentUserId, day), unit);
        // A text refused by SaveExtraWater stays in the box while the same day is shown and the
        // text is unchanged, so that the person can correct it. Another day or another text lets
        // the stored amount back in.
        if (refusedWater_.isEmpty() || refusedWaterDay_ != day || txtSets->text() != refusedWater_) {
            txtSets->setText(BoxNumber(extra));
            // Remembered in the unit shown, for SaveExtraWater to put back when a later entry is
            // refused.
            waterShown_ = extra;
        }
        txtWater->setText(BoxNumber(MealsWater(CurrentUserId, day, unit)) + QLatin1Char(' ') + unit);

        lstmeals->setRedraw(false);
        // The user's meals as they are now: the diary makes the first ones
        // and Setup Meals changes them while the calendar is open.
        fillMealRows();
        const auto meals = ReadMealSums(CurrentUserId, day);
        for (int row = 1; row <= lstmeals->maxRows(); ++row) {
            MealSums sums;
            if (meals) {
                const qint64 id = lstmeals->cellText(0, row).toLongLong();
                // The key 0 marks the total row, which fillMealRows puts last; other rows look up
                // their own meal. A meal with nothing logged that day gets the empty sums that
                // value() returns for a missing key.
                sums = id == 0 ? TotalOf(*meals) : meals->value(id);
                if (id == 0) {
                    // These cells belong to the hidden total row. The grey is seen because
                    // showMealTotal copies the colours to the visible row along with the texts.
                    for (int c = 2; c <= 5; ++c) {
                        lstmeals->setPosition(c, row);
                        lstmeals->setBackColor(ColorFromNumber(0xE0E0E0));
                    }
                    const auto split = MealsEnergySplit(sums);
                    for (int s = 1; s <= 3; ++s) Chart2->setValue(s, 1, split[s - 1]);
                }
            }
            lstmeals->setCellText(2, row, Rounded(sums.calories, 0));
            lstmeals->setCellText(3, row, Rounded(sums.protein, 1));
            lstmeals->setCellText(4, row, Rounded(sums.fat, 1));
            lstmeals->setCellText(5, row, Rounded(sums.carbs, 1));
        }
        // Must come after the loop: fillMealRows has already copied the total row once, but before
        // its sums were written. This call copies the finished figures and fits the columns to
        // them.
        showMealTotal();
        lstmeals->setRedraw(true);
    });
}

void frmMainCalendarPanel::ChangeWaterUnit()
{
    const int index = cboWater->currentIndex();
    // An index of -1 means that no unit is selected; storing it would replace the person's unit
    // with none.
    if (index < 0) return;
    // Stored before the reload, because LoadWater looks the unit up again and selects what it
    // finds.
    Settings::setWaterUnit(index);
    lblWater->setText(cboWater->currentText());
    if (!Loading) LoadWater();
}

namespace {

// A water box's number as typed ("2,5" or "2.5"), empty as 0; nothing while it
// holds the start of a number ("2,").
std::optional<double> WaterNumber(const QString& text)
{
    // An emptied box counts as the number 0, whereas an unfinished number gives no value and makes
    // both callers stop without a message.
    if (text.trimmed().isEmpty()) return 0.0;
    return TypedNumber(text);
}

} // namespace

void frmMainCalendarPanel::txtWaterGoal_KeyUp()
{
    const std::optional<double> goal = WaterNumber(txtWaterGoal->text());
    // The order of the two tests matters: an unfinished number ends the condition before
    // ReadNumberField can refuse it, so no message interrupts the typing. A goal outside 0 to
    // MostTypedNumber is not stored.
    if (goal && ReadNumberField({txtWaterGoal->text(), QStringLiteral("Daily Water Goal"), 0, MostTypedNumber, txtWaterGoal}))
        Settings::setWaterGoal(*goal);
}

void frmMainCalendarPanel::SaveExtraWater()
{
    if (Loading || CurrentUserId.isEmpty()) return;
    // The start of a number ("2,") waits for the next key; a number the box
    // cannot take (beyond its digits, below 0) is refused by name and not
    // stored.
    const std::optional<double> water = WaterNumber(txtSets->text());
    // An earlier refusal is forgotten at each new edit, including one that stops at an unfinished
    // number.
    refusedWater_.clear();
    if (!water) return;
    // Kept before the message is shown: the tab shown again behind it keeps the text.
    refusedWater_ = txtSets->text();
    refusedWaterDay_ = currentDay();
    if (!ReadNumberField({txtSets->text(), QStringLiteral("Extra Water"), 0, MostTypedNumber, txtSets})) {
        try {
            // Each accepted edit is stored at once, so the digits typed before the refused one may
            // already have replaced the amount. With 4 loaded, typing 25 stores 2 and then 25; a
            // refused text after that puts the 4 back. Nothing is written when no amount has been
            // loaded yet.
            if (waterShown_) qv::SaveExtraWater(CurrentUserId, currentDay(), *waterShown_, cboWater->currentText());
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The water could not be saved"), QStringLiteral("Message"));
        }
        return;
    }
    // The number is accepted, so LoadWater may write the box again.
    refusedWater_.clear();
    try {
        // The qv:: is needed: inside the class the plain name means this method, which takes no
        // arguments and hides the free function.
        qv::SaveExtraWater(CurrentUserId, currentDay(), *water, cboWater->currentText());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The water could not be saved"), QStringLiteral("Message"));
    }
}

// --- "Wellness" ---------------------------------------------------------------------------

void frmMainCalendarPanel::LoadWellness()
{
    Quietly("wellness", [&] {
        QStringList shown;
        for (QLineEdit* box : FlatEdit1) shown.append(box->text());
        const QStringList names = LoadWellnessNames(CurrentUserId, shown);
        // value(i) gives an empty text beyond the end of the list, so fewer than nine names cannot
        // cause an access out of range.
        for (int i = 0; i < 9; ++i) FlatEdit1[i]->setText(names.value(i));
        const auto values = WellnessSliderValues(CurrentUserId, currentDay());
        for (int i = 0; i < 9; ++i)
            if (values[size_t(i)]) XPSlider1[i]->setValue(*values[size_t(i)]);
    });
}

void frmMainCalendarPanel::SaveWellnessLabel(int index)
{
    // This runs for each change of the text, keystrokes included. The first test drops the changes
    // made by LoadWellness, the second keeps a name from being stored without a user.
    if (panelLoading() || CurrentUserId.isEmpty()) return;
    try {
        SaveWellnessName(CurrentUserId, index, FlatEdit1[index]->text());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The rating name could not be saved"), QStringLiteral("Message"));
    }
}

void frmMainCalendarPanel::XPSlider1_Changed(int index)
{
    if (panelLoading() || CurrentUserId.isEmpty()) return;
    std::array<int, 9> values{};
    // All nine positions go along with the index of the slider that moved, so the save has the
    // complete set of ratings at hand and not just the changed one.
    for (int i = 0; i < 9; ++i) values[i] = XPSlider1[i]->Value();
    try {
        SaveWellnessRating(CurrentUserId, currentDay(), index, values);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The rating could not be saved"), QStringLiteral("Message"));
    }
}

// --- "Graphs" -----------------------------------------------------------------------------

void frmMainCalendarPanel::cboGraph_Click()
{
    if (Loading) return;
    const int index = cboGraph->currentIndex();
    // The wait cursor is shown for entry 2, water intake, alone. The index is held in a constant,
    // so the restore at the end matches this call, and Quietly lets the code reach it after a
    // failed read.
    if (index == 2) QApplication::setOverrideCursor(Qt::WaitCursor);
    Quietly("day graph", [&] {
        // Water in the unit the Nutrition tab shows it in, also before that
        // tab has chosen it.
        const QString waterUnit =
            cboWater->currentIndex() >= 0 ? cboWater->currentText() : LoggedWaterUnit(CurrentUserId);
        const DayGraph g = ReadDayGraph(CurrentUserId, index, waterUnit);
        QList<DayChartPoint> points;
        points.reserve(g.points.size());
        for (const GraphPoint& p : g.points) points.append({DayMonthLabel(p.day, g.fullDates), p.value, p.second});
        // A largest value of 2000 gives an axis up to 2400.
        drawChart(Graph1, points, g.largest, 1.2);
    });
    if (index == 2) QApplication::restoreOverrideCursor();
}

// --- "Goals" ------------------------------------------------------------------------------

void frmMainCalendarPanel::loadgoals()
{
    if (CurrentUserId.isEmpty()) return;
    Quietly("goals", [&] {
        // Read before drawing is turned off, so a failed read keeps the goals already shown.
        const QList<DayGoalRow> goals = ReadGoals(CurrentUserId);
        const QDate day = currentDay();
        SSGoal->setRedraw(false);
        // Going through 0 rows drops the old cells. A goal without a target date writes nothing
        // into columns 3 and 4 and would otherwise show the date of the goal that stood there
        // before.
        SSGoal->setMaxRows(0);
        SSGoal->setMaxRows(int(goals.size()));
        for (int r = 1; r <= goals.size(); ++r) {
            const DayGoalRow& g = goals[r - 1];
            // The key sits in the column of width 0, from which ToggleGoalAchieved reads it back
            // to know which goal to store.
            SSGoal->setCellText(0, r, QString::number(g.id));
            SSGoal->setPosition(1, r);
            SSGoal->setCellType(SpreadGrid::CellCheckBox);
            SSGoal->setText(g.achieved ? QStringLiteral("1") : QStringLiteral("0"));
            for (int c = 2; c <= 4; ++c) {
                SSGoal->setPosition(c, r);
                SSGoal->setCellType(SpreadGrid::CellStatic);
            }
            SSGoal->setCellText(2, r, g.goal);
            if (g.target.isValid()) {
                SSGoal->setCellText(3, r, FormatMediumDate(g.target));
                // The count runs from the target to the selected day, so it is negative for a
                // target still to come: ten days ahead gives -10, shown as 10.
                SSGoal->setCellText(4, r, QString::number(std::abs(g.target.daysTo(day))));
            }
        }
        SSGoal->setRedraw(true);
    });
}

void frmMainCalendarPanel::ToggleGoalAchieved(int col, int row)
{
    // Clicks outside the tick column are ignored, as are those on the heading, which is row 0.
    if (col != 1 || row < 1 || row > SSGoal->maxRows()) return;
    // The grid does not flip the tick by itself, so the cell still holds the state from before the
    // click, and the new state is its opposite.
    const bool tick = SSGoal->cellText(1, row) != QLatin1String("1");
    SSGoal->setCellText(1, row, tick ? QStringLiteral("1") : QStringLiteral("0"));
    try {
        // A tick is stored with the day selected in the calendar, which need not be today.
        // Clearing it passes a null date.
        SetGoalAchieved(CurrentUserId, SSGoal->cellText(0, row).toLongLong(), tick ? currentDay() : QDate());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The goal could not be saved"), QStringLiteral("Message"));
    }
}

// --- lists ---------------------------------------------------------------------------------

void frmMainCalendarPanel::LoadCombos()
{
    {                                                                                      // 1
        // No entry is selected here, so the stored unit is not overwritten.
        const QSignalBlocker quiet(cboWater);
        // Adding entries to an empty list selects the first one. Unblocked, that would run
        // ChangeWaterUnit and store index 0 as the person's unit.
        cboWater->addItems(WaterUnits());
        cboWater->setCurrentIndex(-1);
    }

    // Each chart has a timer of its own, so the label of one does not depend on the hovering over
    // another. The label's name has to be unique within its chart, which is why OnBar can serve
    // two of them.
    const struct {                                                                         // 2
        Chart2D* chart;
        const char* name;
        QTimer* timer;
    } hovers[] = {{Graph1, "OnBar", Timer2}, {Graph2, "OnBar2", Timer3}, {Graph3, "OnBar", Timer4}};
    for (const auto& h : hovers) {
        Chart2D::FloatingLabel label;
        label.name = QString::fromLatin1(h.name);
        label.background = ColorFromNumber(0xC0FFFF);
        label.foreground = Qt::black;
        label.fontSize = 7;
        label.offset = 10;
        // The label is added to the chart before the hover helper is made, since the helper is
        // given nothing but its name.
        h.chart->addLabel(label);
        auto* hover = new ChartHoverLabel(h.chart, label.name, h.timer, 4, [](const Chart2D& c, int, int point, double v) {
            return HoverText(c.pointLabel(point), v);
        });
        hover->setPlacementByX(1, 2);
    }

    cboGraph->addItems({QStringLiteral("Calories Spent Exercising"), QStringLiteral("Caloric Intake"),   // 3
                        QStringLiteral("Water Intake"), QStringLiteral("Weight"),
                        QStringLiteral("Caloric Intake vs Expenditure")});
    cboGraph->setCurrentIndex(0);
    // Selecting by code does not raise activated, so the first graph is asked for here. While
    // Loading is set the call returns without drawing.
    cboGraph_Click();

    cboPace->addItems({QStringLiteral("kph"), QStringLiteral("mph"), QStringLiteral("min/km"), QStringLiteral("min/mile")});   // 4
    // Undoes the selection made by adding the entries; otherwise a stored pace that matches
    // nothing would appear as kph. With no stored pace the first entry is chosen on purpose.
    cboPace->setCurrentIndex(-1);
    // A stored pace that names no entry leaves the list without a selection.
    const QString pace = Settings::pace();
    SelectListItem(cboPace, pace.isEmpty() ? cboPace->itemText(0) : pace);

    cboEndGraph->addItems({QStringLiteral("Distance"), QStringLiteral("Pace"), QStringLiteral("Duration(minutes)"),   // 5
                           QStringLiteral("Intensity"), QStringLiteral("Average Heart Rate")});
    // This list and the strength list start without a selection. SelectSummaryTab chooses their
    // first entry when the tab is first shown.
    cboEndGraph->setCurrentIndex(-1);
    cboStrength->addItems({QStringLiteral("Total Load"), QStringLiteral("Total Reps"), QStringLiteral("Total Sets"),   // 6
                           QStringLiteral("Max Load"), QStringLiteral("Min Load"), QStringLiteral("Avg Load")});
    cboStrength->setCurrentIndex(-1);

    lstmeals->setRedraw(false);                                                            // 7
    lstmeals->setMaxRows(0);
    lstmeals->setMaxCols(5);
    const char* mealHeads[6] = {"", " Meal", "Cals", "Prot", "Fat", "Carbs"};
    for (int c = 1; c <= 5; ++c) {
        lstmeals->setPosition(c, 0);
        lstmeals->setText(QString::fromLatin1(mealHeads[c]));
        lstmeals->setFontBold(true);
        if (c == 1) lstmeals->setTypeHAlign(SpreadGrid::AlignLeft);
    }
    // These widths are the starting point and the lower limit; fitMealList widens a column when
    // its text needs more.
    for (int c = 0; c <= 5; ++c) lstmeals->setColWidthTwips(c, MealColumnWidths[c]);
    // The row and its columns must exist before fillMealRows runs below, because that call ends in
    // showMealTotal, which writes into them.
    mealTotalRow->setMaxRows(1);
    mealTotalRow->setMaxCols(5);
    mealTotalRow->setRowHeightTwips(0, 0);   // no heading: it stands under the list
    mealTotalRow->setColWidthTwips(0, 0);

    SS1->setRedraw(false);                                                                 // 8
    SS1->setMaxRows(4);
    SS1->setMaxCols(5);
    const char* heads[5] = {"Summary", "Distance", "Duration", "Avg Pace", ""};
    for (int c = 1; c <= 4; ++c) {
        SS1->setPosition(c, 0);
        SS1->setText(QString::fromLatin1(heads[c - 1]));
        SS1->setFontBold(true);
        SS1->setTypeHAlign(SpreadGrid::AlignLeft);
    }
    SS1->setColWidthTwips(0, 0);
    SS1->setColWidthTwips(1, 1500);
    for (int c = 2; c <= 4; ++c) SS1->setColWidthTwips(c, 1000);
    // The order must stay that of the results of ReadEndurancePeriods, which LoadEndurance writes
    // into these rows by index.
    const char* periods[4] = {"This Day", "This Week", "This Month", "This Year"};
    for (int r = 1; r <= 4; ++r) {
        SS1->setPosition(1, r);
        SS1->setText(QString::fromLatin1(periods[r - 1]));
        SS1->setBackColor(ColorFromNumber(0xFFC0C0));
    }
    SS1->setRedraw(true);
    SS1->setRowHeightTwips(-1, 220);

    // A failed read is logged and leaves the list with its headings alone; drawing is still turned
    // on again by the next line.
    Quietly("meals", [&] { fillMealRows(); });                                             // 9
    lstmeals->setRedraw(true);
}

// Rebuilds the meal list from the user's current meals, with the total row last. The read comes
// first, so a failure leaves the old rows in place. A user without meals still gets the total row,
// which showMealTotal counts on.
void frmMainCalendarPanel::fillMealRows()
{
    const QList<ShownMeal> meals = ReadShownMeals(CurrentUserId);
    lstmeals->setMaxRows(0);
    int row = 0;
    auto addRow = [&](const QString& key, const QString& name, qint64 colour) {
        // The grid grows by one row before the cells are written, so the new row is there to take
        // them.
        lstmeals->setMaxRows(++row);
        lstmeals->setCellText(0, row, key);
        lstmeals->setPosition(1, row);
        lstmeals->setText(name);
        lstmeals->setBackColor(ColorFromNumber(colour));
    };
    for (const ShownMeal& m : meals) addRow(QString::number(m.id), m.name, 0xFFC0C0);
    addRow(QStringLiteral("0"), QStringLiteral("Total"), 0xFBABAB);
    // Hidden, the row still counts in maxRows and keeps its cells, so LoadWater can fill it like
    // the others.
    lstmeals->setRowHidden(row, true);   // shown by mealTotalRow
    showMealTotal();
}

// Copies text and background of the list's last row to the visible total row, then fits both
// grids. It takes the last row for the total whatever its key, so fillMealRows must have run and
// nothing may be added after the total.
void frmMainCalendarPanel::showMealTotal()
{
    const int total = lstmeals->maxRows();
    for (int c = 1; c <= 5; ++c) {
        lstmeals->setPosition(c, total);
        const QColor back = lstmeals->backColor();
        mealTotalRow->setPosition(c, 1);
        mealTotalRow->setText(lstmeals->cellText(c, total));
        mealTotalRow->setBackColor(back);
    }
    fitMealList();
}

void frmMainCalendarPanel::fitMealList()
{
    if (!lstmeals || !mealTotalRow || mealAreaHeight_ <= 0) return;
    // Every column as wide as its widest text, and no narrower than designed.
    for (int c = 1; c <= 5; ++c) {
        // Both grids are measured and get the same width, so that each total stands under its
        // column. Rounding up keeps the last character from being cut by a fraction.
        const double chars = std::max(lstmeals->maxTextColWidth(c), mealTotalRow->maxTextColWidth(c));
        const int twips = std::max(MealColumnWidths[c], int(std::ceil(chars * SpreadGrid::TwipsPerChar)));
        lstmeals->setColWidthTwips(c, twips);
        mealTotalRow->setColWidthTwips(c, twips);
    }
    QTableView* list = lstmeals->view();
    QTableView* total = mealTotalRow->view();
    const int frame = list->frameWidth();
    const int columns = list->horizontalHeader()->length() + 2 * frame;
    // The total row under the list, their borders on one line.
    const int totalHeight = total->verticalHeader()->length() + 2 * total->frameWidth();
    // The list gives up the height of the total row less one frame, because the two borders
    // overlap. With an area of 90, a total row of 20 and a frame of 1, the list is 71 high, the
    // total starts at 70 and ends at 90.
    const int listHeight = std::max(0, mealAreaHeight_ - totalHeight + frame);
    // The headings and rows are compared with the height inside the frame. The hidden total row
    // does not count in the header's length, so it cannot call up a scroll bar.
    const bool scrolls =
        list->horizontalHeader()->sizeHint().height() + list->verticalHeader()->length() > listHeight - 2 * frame;
    // The width of the scroll bar is added to the list alone. The total row keeps the plain width
    // of the columns, and its figures stay in line with those above.
    const int listWidth = columns + (scrolls ? list->verticalScrollBar()->sizeHint().width() : 0);
    lstmeals->setGeometry(lstmeals->x(), lstmeals->y(), listWidth, listHeight);
    mealTotalRow->setGeometry(lstmeals->x(), lstmeals->y() + listHeight - frame, columns, totalHeight);

    // The chart and the water box keep their sizes beside the list, the
    // chart giving up width where the tab would cut the water box.
    const int gap = TwipsToPixelsX(100);
    // The chart moves right when the list needs more width, but never left of its designed place
    // at 3600.
    const int chartLeft = std::max(TwipsToPixelsX(3600), lstmeals->x() + listWidth + gap);
    // Every page has the width of the one shown.
    const int page = tabs_->currentWidget() ? tabs_->currentWidget()->width() : tabs_->width();
    const int room = page - Picture3->width() - gap - chartLeft;
    // In twips, with the chart at 3600 and a water box of 5400: a page of 12000 leaves room for
    // 2900, cut to 2200; one of 10500 leaves 1400, used as it is; one of 9000 leaves -100, raised
    // to 900.
    const int chartWidth = std::clamp(room, TwipsToPixelsX(900), TwipsToPixelsX(2200));
    Chart2->setGeometry(chartLeft, Chart2->y(), chartWidth, Chart2->height());
    // At the full chart width of 2200 this is 3600 + 2200 + 100 = 5900, the place given to the
    // water box in buildDayPanel.
    Picture3->move(chartLeft + chartWidth + gap, Picture3->y());
}

} // namespace qv
