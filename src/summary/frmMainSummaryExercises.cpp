// The progress window's Workout Exercises page: every set of the exercise
// chosen in cboExercise over the range in SS7, and Graph7, the measures
// ticked in lstStrength (its legend) over the sets.
#include "summary/frmMainSummary.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/Colors.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryStrengthRows.h"
#include "summary/SummaryStrengthTables.h"
#include "summary/SummaryTrap.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

namespace {

constexpr int GraphLeft = 2415;
constexpr int GraphHeight = 4695;
// The grid starts 90 twips below the chart's bottom edge, and lstStrength, at 480 with a height of
// GraphHeight - 480, ends level with the chart. A new GraphHeight needs a new GridTop too.
constexpr int GridTop = 4785;

// The measures of lstStrength (Graph7's legend) and which are ticked.
struct Measures {
    // Both lists run in the order of lstStrength's entries and are equally long: entry k belongs
    // to series k + 1.
    QStringList names;
    QList<bool> ticked;
};
Measures TickedMeasures(const QListWidget& measureList);
void DrawExerciseGraph(Chart2D& graph, const ExerciseGraph& g, int measures, int rowCount);

} // namespace

void frmMainSummary::buildExercisesPage()
{
    TabControlPage5 = new QWidget(SummaryTab);
    TabControlPage5->setObjectName(QStringLiteral("TabControlPage5"));
    cboExercise = Named(MakeList(TabControlPage5, 60, 60, 2250), "cboExercise");
    lstStrength = Named(new QListWidget(TabControlPage5), "lstStrength");
    SetControlKind(lstStrength, ControlKind::ListView);
    PlaceTwips(lstStrength, 60, 480, 2250, GraphHeight - 480);
    lstStrength->setToolTip(QStringLiteral("Exercises"));
    Graph7 = Named(new Chart2D(TabControlPage5), "Graph7");
    Graph7->setChartType(Chart2D::Line);
    PlaceTwips(Graph7, GraphLeft, 0, 11200, GraphHeight);
    SS7 = MakePageGrid(TabControlPage5, "SS7", GridTop, 3175, 8);
    addPage(Page::WorkoutExercises, TabControlPage5, QStringLiteral("Workout Exercises"));

    // Setting the current index in code does not emit `activated`, so this Trap covers only the
    // person's choices. SetupStrength2 calls the handler itself, and a failure there goes to its
    // own caller.
    connect(cboExercise, &QComboBox::activated, this, [this] {
        Trap(QStringLiteral("The exercise's sets could not be read"), [this] { cboExercise_Click(); });
    });
    // A tick the person changes redraws the chart; the window's own filling
    // does not.
    connect(lstStrength, &QListWidget::itemChanged, this, [this] {
        if (!filling_) LoadStrength2();
    });
}

// Has to run before sets are loaded: the measures the chart is built from are the list entries
// made here, and their texts come from the headers just written to row 0. It also empties the grid
// and puts the ticks back to their starting state.
void frmMainSummary::FormatStrength2()
{
    const QList<StrengthColumn> layout = ExerciseSetLayout();
    SS7->setMaxRows(0);
    SS7->setMaxCols(int(layout.size()));
    SS7->setRowHeightTwips(0, 260);
    for (int c = 1; c <= layout.size(); ++c) {
        SS7->setCellText(c, 0, layout[c - 1].header);
        SS7->setColWidthTwips(c, layout[c - 1].width);
    }
    // Adding the entries and setting their check states emits itemChanged; without the flag each
    // would redraw the chart from a half-filled list.
    filling_ = true;
    lstStrength->clear();
    // Columns 4 to 8 become five entries, and c - 3 gives them palette numbers 1 to 5, the same as
    // their series numbers in DrawExerciseGraph. Column 6, for example, is the third entry and
    // series 3.
    for (int c = 4; c <= 8; ++c) {
        auto* item = new QListWidgetItem(SS7->cellText(c, 0), lstStrength);
        // The entries are not editable, as their texts are passed on as the names of the measures.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setForeground(ReadableOn(Chart2D::paletteColor(c - 3), lstStrength->palette().color(QPalette::Base)));
        item->setCheckState(c == 5 || c == 6 ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void frmMainSummary::SetupStrength2()
{
    const auto user = CurrentUser();
    {
        const QSignalBlocker blocker(cboExercise);
        cboExercise->clear();
        if (user) cboExercise->addItems(StrengthExerciseNames(*user));
        // The chart stays as it was too, since cboExercise_Click is not reached.
        if (cboExercise->count() == 0) return;   // the grid keeps what it shows
        cboExercise->setCurrentIndex(0);
    }
    cboExercise_Click();
}

void frmMainSummary::cboExercise_Click()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    // Without a user or a chosen exercise the set list is empty, and the grid and chart are still
    // rebuilt from it.
    const QList<ExerciseSet> sets = user && cboExercise->currentIndex() >= 0
                                        ? ExerciseSets(*user, firstDay(), lastDay(), cboExercise->currentText())
                                        : QList<ExerciseSet>{};
    ExerciseSetTable table = ExerciseSetCells(sets);
    const Measures measures = TickedMeasures(*lstStrength);
    // Built before FillGrid, because the table's cells are moved into that call.
    const ExerciseGraph g = BuildExerciseGraph(table, measures.names, measures.ticked);
    FillGrid(*SS7, std::move(table.cells), ExerciseSetTable::Columns);
    DrawExerciseGraph(*Graph7, g, int(measures.names.size()), table.rowCount());
}

// Redraws after a changed tick from the rows SS7 already holds, without reading the records again.
void frmMainSummary::LoadStrength2()
{
    const QList<QStringList> rows = GridRows(*SS7);
    const Measures measures = TickedMeasures(*lstStrength);
    DrawExerciseGraph(*Graph7, BuildExerciseGraph(rows, measures.names, measures.ticked), int(measures.names.size()),
                      int(rows.size()));
}

namespace {

Measures TickedMeasures(const QListWidget& measureList)
{
    Measures m;
    for (int i = 0; i < measureList.count(); ++i) {
        m.names << measureList.item(i)->text();
        m.ticked << (measureList.item(i)->checkState() == Qt::Checked);
    }
    return m;
}

// Graph7 drawn from `g`, the chart of `measures` series over `rowCount` of
// SS7's rows.
void DrawExerciseGraph(Chart2D& graph, const ExerciseGraph& g, int measures, int rowCount)
{
    graph.setRedraw(false);
    graph.clearPointLabels();
    graph.setSeriesCount(0);
    graph.setSeriesCount(measures);
    graph.setTitle(g.title);
    // Unticked measures get their points as well, so a series number always matches its place in
    // the list.
    for (int s = 1; s <= measures; ++s) graph.setPointCount(s, rowCount);
    for (const QString& label : g.labels) graph.appendPointLabel(label);
    // Lists count from 0 and the chart from 1: values[1][0] becomes point 1 of series 2. A value
    // that is absent is not set at all, rather than drawn as zero.
    for (int k = 0; k < g.values.size(); ++k)
        for (int p = 0; p < g.values[k].size(); ++p)
            if (g.values[k][p]) graph.setValue(k + 1, p + 1, *g.values[k][p]);
    graph.setAxisMin(Chart2D::AxisY, 0);
    // Twelve sets give an axis end of 13, and no sets still give 1.
    graph.setAxisMax(Chart2D::AxisX, rowCount + 1);   // the last label inside
    graph.setAxisMax(Chart2D::AxisY, g.yMax);
    graph.setRedraw(true);
}

} // namespace

} // namespace qv
