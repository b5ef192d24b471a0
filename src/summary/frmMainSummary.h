// The progress window: the main window's child window "Progress". It sums up
// the current user's logged data over a range of days chosen with two date
// pickers, one page at a time: the Summary (energy balance and weight, with
// its graph), Nutrition (daily nutrient totals and water, with the nutrient
// graph), Watches / Tests (tracked values, with a chart of one chosen value),
// the Log Book (the range's journal entries) and Wellness (medications and
// readings, with a chart of one chosen item).
//
// Each page keeps its figures in its grid: totals and the chart read the cells
// back. Numbers are written with the point and read by LenientNumber; a day
// row keeps its day "YYYY-MM-DD" in the hidden column 0.
//
// The frame is in frmMainSummary.cpp, each page's handlers in their own source
// (frmMainSummaryStatus.cpp, frmMainSummaryNutrition.cpp,
// frmMainSummaryWatches.cpp, frmMainSummaryLog.cpp,
// frmMainSummaryWellness.cpp). Every statement is in summary/SummaryRows (a
// page's own in its rows module: SummaryNutritionRows, SummaryWellnessRows),
// the pages' rules in summary/ProgressTables (NutritionTables,
// WellnessTables).
#pragma once

#include "platform/forms/Form.h"

#include <QDate>
#include <QMap>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTimer;

namespace qv {

namespace summary {
struct StrengthChart;
struct SummaryGraph;
}

class Chart2D;
class ChartHoverLabel;
class RichTextBox;
class SpreadGrid;

class frmMainSummary : public Form {
    Q_OBJECT
public:
    // The window's pages, by their place in the design. A page that is not
    // built is absent from the tab control.
    enum class Page { Summary = 0, Nutrition, Cardio, Workouts, WorkoutExercises, WatchesTests, LogBook, Wellness };

    frmMainSummary();
    ~frmMainSummary() override;

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // The page in front; the tab of a page (-1 when it is not built).
    Page currentPage() const;
    int tabOf(Page page) const;
    // Brings a page to the front, as a click on its tab does.
    void showPage(Page page);
    // A page's controls are made on its first showing: until then its tab
    // holds an empty page and its members are null. The Summary page is
    // made with the window.
    bool pageBuilt(Page page) const { return !holders_.contains(page); }

    // The range of the pickers, as "YYYY-MM-DD".
    QString firstDay() const;
    QString lastDay() const;

    // Summary page.
    void SetupStatus();
    void LoadStatus();
    void LoadSummary();
    // Nutrition page.
    void LoadNutTotals();
    void LoadNutritionGraph();
    // Watches / Tests page.
    void SetupWatchesSummary();
    void LoadSummaryWatches();
    void cboWatches_Click();
    void SSWatches_Click(int col, int row);
    // Cardio page.
    void SetupCardioSummary();
    void TotalSummaryCardio();
    void LoadCardioItems();
    void cboSumarySport_Click();
    void cboEndGraph_Click();
    void cboPace_Click();
    // Workouts page.
    void SetupStrength();
    void FormatStrengthStats();
    void cboStrengthAnalysis_Click();
    void cboStrength_Click();
    void SS6_Click(int col, int row);
    // Workout Exercises page.
    void FormatStrength2();
    void SetupStrength2();
    void cboExercise_Click();
    void LoadStrength2();
    // Log Book page.
    void LoadLog();
    void list1_Click();
    // Wellness page.
    void setupwellness();
    void LoadWellness();
    void cboMeds_Click();
    void SSWellness_Click(int col, int row);

    // The frame's handlers.
    void SummaryTab_Click(int index);
    void cmdExport_Click();
    void cmdGo_Click();
    void txtStartDate_Change();
    void txtEndDate_Change();
    // Print: the report of the page in front in the HTML viewer, or the
    // Log Book's entry on the printer (frmMainSummaryReport.cpp).
    void cmdPrintSummary_Click();
    // Prints a rich-text box on the program's printer, page by page, inside
    // margins in twips from the sheet's edges, through the print dialog; a
    // failure is a message (see PrintThroughDoor).
    void PrintRTF(RichTextBox* box, int LeftMarginWidth, int TopMarginHeight, int RightMarginWidth,
                  int BottomMarginHeight);
    // The chart and the grid a page's report holds (nullptr on the Log Book).
    Chart2D* reportChart(Page page) const;
    SpreadGrid* reportGrid(Page page) const;
    // The hover label of a chart ("OnBar2" on Graph2, "OnBar" on the others).
    ChartHoverLabel* hoverLabel(const Chart2D* chart) const { return hovers_.value(chart); }

    // Controls (named as designed).
    QLabel* lblFrom = nullptr;
    QDateEdit* txtStartDate = nullptr;
    QLabel* lblTo = nullptr;
    QDateEdit* txtEndDate = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdPrintSummary = nullptr;
    QPushButton* cmdExport = nullptr;
    QTabWidget* SummaryTab = nullptr;
    // Summary
    QWidget* TabControlPage1 = nullptr;
    QListWidget* lstGraph1 = nullptr;
    Chart2D* Graph1 = nullptr;
    SpreadGrid* SSTotals = nullptr;
    // Nutrition
    QWidget* NutritionPage = nullptr;
    QListWidget* lstGraph2 = nullptr;
    Chart2D* Graph4 = nullptr;
    SpreadGrid* SSNutTotals = nullptr;
    // Watches / Tests
    QWidget* TabControlPage6 = nullptr;
    QComboBox* cboWatches = nullptr;
    Chart2D* graph6 = nullptr;
    SpreadGrid* SSWatches = nullptr;
    // Cardio
    QWidget* TabControlPage3 = nullptr;
    Chart2D* Graph2 = nullptr;
    QComboBox* cboSumarySport = nullptr;
    QComboBox* cboEndGraph = nullptr;
    QLabel* lblDistanceUnit = nullptr;
    QComboBox* cboPace = nullptr;
    SpreadGrid* SSCardioTotals = nullptr;
    // Workouts
    QWidget* TabControlPage4 = nullptr;
    Chart2D* Graph3 = nullptr;
    QComboBox* cboStrengthAnalysis = nullptr;
    QComboBox* cboStrength = nullptr;
    SpreadGrid* SS6 = nullptr;
    // Workout Exercises
    QWidget* TabControlPage5 = nullptr;
    QComboBox* cboExercise = nullptr;
    QListWidget* lstStrength = nullptr;
    Chart2D* Graph7 = nullptr;
    SpreadGrid* SS7 = nullptr;
    // Log Book
    QWidget* LogBookPage = nullptr;
    QListWidget* list1 = nullptr;
    RichTextBox* RTB = nullptr;
    // Wellness
    QWidget* TabControlPage7 = nullptr;
    QComboBox* cboMeds = nullptr;
    Chart2D* Graph5 = nullptr;
    SpreadGrid* SSWellness = nullptr;
    // The hover labels' one-shot timers (2000 ms): Timer2 empties the six
    // "OnBar" labels, Timer3 Graph2's "OnBar2", Timer4 Graph3's label.
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildSummaryPage();
    void buildNutritionPage();
    void buildWatchesPage();
    void buildCardioPage();
    void buildWorkoutsPage();
    void buildExercisesPage();
    void buildLogBookPage();
    void buildWellnessPage();
    // Makes the hover labels' timers, and the label of each chart made since.
    void buildHoverLabels();
    // Builds a page's controls in place of its holder (once).
    void ensurePage(Page page);
    // Writes the report of a page with a grid and shows it in the viewer.
    void showPageReport(Page page);
    void printLogBook();
    void addPage(Page page, QWidget* widget, const QString& caption);
    // Sets a picker's date without running its change handler.
    static void setPickerDate(QDateEdit* picker, const QDate& date);
    // The range check of a picker's change: false when the start was corrected.
    bool checkRange();
    // Reloads the page in front, as Refresh does.
    void reloadPage();
    void lstGraph1_Click();
    void lstGraph2_ItemCheck();
    void lstGraph2_BeforeLabelEdit();
    void layoutControls();
    // The pace list and the chart items, as the window loads.
    void loadPaceList();
    // Writes a cardio table and its Totals row into SSCardioTotals.
    void fillCardioGrid(bool allCardio, const QList<QStringList>& rows);
    // Draws a Workouts chart into Graph3.
    void drawStrengthChart(const summary::StrengthChart& chart);
    // Draws the chart of the item chosen in cboWatches / cboMeds from grid
    // rows (each indexed by column).
    void drawWatchGraph(const summary::SummaryGraph& graph);
    void drawWellnessGraph(const summary::SummaryGraph& graph);
    // Graph3 over SS6's rows 1 to row count as `gridRows` holds them: the
    // column chosen in cboStrength, or by exercise the history of the
    // exercise of row `row`.
    void drawStrengthColumn(const QList<QStringList>& gridRows);
    // False, drawing nothing, when the row names no exercise or no column
    // is chosen.
    bool drawExerciseHistory(const QList<QStringList>& gridRows, int row);

    QMap<QWidget*, Page> pages_;
    QMap<Page, QWidget*> holders_;   // the tabs of pages not built yet
    bool translated_ = false;        // the load translated the window's controls
    QMap<const Chart2D*, ChartHoverLabel*> hovers_;
    bool filling_ = false;   // the window's own changes of its lists
    QList<bool> nutrientTicks_;   // lstGraph2's ticks, to tell a tick from a new text
};

// The name Export proposes: the page's caption without "- " and with each
// "/" a blank, then " ", the first day as "MMMM dd yyyy", " to " and the last.
QString ExportFileName(const QString& caption, const QDate& first, const QDate& last);
// A sheet name Excel accepts: each of : \ / ? * [ ] made "-", at most 31
// characters ("Watches / Tests" is "Watches - Tests").
QString ExportSheetName(const QString& caption);

} // namespace qv
