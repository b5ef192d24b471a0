// The progress window's Workouts page: the load analysis chosen in
// cboStrengthAnalysis in SS6 with its Totals row, and Graph3, the column
// chosen in cboStrength over the grid or, by exercise, the history of the
// exercise of the row clicked.
#include "summary/frmMainSummary.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/Chart2D.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "records/StrengthLoad.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryStrengthRows.h"
#include "summary/SummaryStrengthTables.h"
#include "summary/SummaryTrap.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

namespace {

constexpr int GraphHeight = 3480;
constexpr int ListTop = 3600;
constexpr int GridTop = 4035;

} // namespace

void frmMainSummary::buildWorkoutsPage()
{
    TabControlPage4 = new QWidget(SummaryTab);
    TabControlPage4->setObjectName(QStringLiteral("TabControlPage4"));
    Graph3 = Named(new Chart2D(TabControlPage4), "Graph3");
    Graph3->setChartType(Chart2D::Line);
    PlaceTwips(Graph3, 0, 0, 13600, GraphHeight);
    cboStrengthAnalysis = Named(MakeList(TabControlPage4, 60, ListTop, 3600), "cboStrengthAnalysis");
    cboStrength = Named(MakeList(TabControlPage4, 3780, ListTop, 2400), "cboStrength");
    SS6 = MakePageGrid(TabControlPage4, "SS6", GridTop, 3925, 9);
    addPage(Page::Workouts, TabControlPage4, QStringLiteral("Workouts"));

    // The entries the window starts with; the first analysis replaces them.
    cboStrength->addItems({QStringLiteral("Total Load"), QStringLiteral("Total Reps"), QStringLiteral("Total Sets"),
                           QStringLiteral("Max Load"), QStringLiteral("Min Load"), QStringLiteral("Avg Load")});
    cboStrength->setCurrentIndex(-1);

    connect(cboStrengthAnalysis, &QComboBox::activated, this, [this] {
        Trap(QStringLiteral("The workouts could not be read"), [this] { cboStrengthAnalysis_Click(); });
    });
    connect(cboStrength, &QComboBox::activated, this, [this] { cboStrength_Click(); });
    connect(SS6, &SpreadGrid::clicked, this, [this](int col, int row) { SS6_Click(col, row); });
    // A keyboard move of the active cell shows that row's history too.
    connect(SS6, &SpreadGrid::keyUp, this, [this](int key, int) {
        if (key == vbKeyUp || key == vbKeyDown || key == vbKeyPageUp || key == vbKeyPageDown || key == vbKeyHome || key == vbKeyEnd)
            SS6_Click(SS6->activeCol(), SS6->activeRow());
    });
}

void frmMainSummary::SetupStrength()
{
    if (cboStrengthAnalysis->count() > 0) return;
    {
        const QSignalBlocker blocker(cboStrengthAnalysis);
        cboStrengthAnalysis->addItems(AnalysisNames());
        cboStrengthAnalysis->setCurrentIndex(0);
    }
    cboStrengthAnalysis_Click();
}

void frmMainSummary::FormatStrengthStats()
{
    // The columns of the analysis chosen; the rows are the analysis's own
    // (cboStrengthAnalysis_Click writes every cell of each), so a run over
    // as many rows as the last reuses them.
    const int kind = cboStrengthAnalysis->currentIndex();
    if (kind >= 0) {
        const QList<StrengthColumn> layout = AnalysisLayout(Analysis(kind));
        SS6->setMaxCols(int(layout.size()));
        SS6->setRowHeightTwips(0, 260);
        for (int c = 1; c <= layout.size(); ++c) {
            SS6->setCellText(c, 0, layout[c - 1].header);
            SS6->setColWidthTwips(c, layout[c - 1].width);
        }
    }
    const QSignalBlocker blocker(cboStrength);
    cboStrength->clear();
    for (int c = 3; c <= SS6->maxCols(); ++c) cboStrength->addItem(SS6->cellText(c, 0));
    cboStrength->setCurrentIndex(-1);
}

void frmMainSummary::cboStrengthAnalysis_Click()
{
    const WaitCursor hourglass;
    const int kind = cboStrengthAnalysis->currentIndex();
    // The range is read before the grid changes: a failed read leaves the
    // last analysis whole.
    QList<QStringList> rows;
    if (kind >= 0) {
        const auto user = CurrentUser();
        const Analysis analysis = Analysis(kind);
        const QList<StrengthGroup> groups =
            user ? StrengthGroups(AnalysisGrouping(analysis), *user, firstDay(), lastDay(), DumbbellExerciseNames())
                 : QList<StrengthGroup>{};
        rows = AnalysisRows(analysis, groups);
    }
    FormatStrengthStats();
    if (kind < 0) return;

    // The data rows, the empty row and the Totals row; the totals are those
    // of the texts written, the empty row adding nothing.
    const int cols = SS6->maxCols();
    const QStringList totals = AnalysisTotals(Analysis(kind), rows, cols);
    rows << QStringList() << totals;
    SS6->setRedraw(false);
    SS6->setMaxRows(int(rows.size()));
    const QString none;
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList& row = rows[r - 1];
        for (int c = 0; c <= cols; ++c) SS6->setCellText(c, r, c < row.size() ? row[c] : none);
    }
    SS6->setRedraw(true);
    const int totalsRow = SS6->maxRows();
    SS6->setRow(totalsRow);

    if (cboStrength->count() > 0 && cboStrength->currentIndex() < 0) {
        const QSignalBlocker blocker(cboStrength);
        cboStrength->setCurrentIndex(0);
    }
    // The chart from the rows just written, not read back from the grid.
    if (Analysis(kind) == Analysis::ByExercise) {
        // The history of row 1's exercise, or no drawing: never the last
        // run's chart beside the new grid.
        if (!drawExerciseHistory(rows, 1)) drawStrengthChart(StrengthChart{});
    } else {
        drawStrengthColumn(rows);
    }
}

void frmMainSummary::cboStrength_Click()
{
    const WaitCursor hourglass;
    const int item = cboStrength->currentIndex();
    if (item < 0) return;
    if (Analysis(cboStrengthAnalysis->currentIndex()) == Analysis::ByExercise) {
        SS6_Click(2, std::max(1, SS6->row()));
        return;
    }
    drawStrengthColumn(GridRows(*SS6, {1, item + 3}));
}

void frmMainSummary::SS6_Click(int /*col*/, int row)
{
    if (Analysis(cboStrengthAnalysis->currentIndex()) != Analysis::ByExercise) return;
    const int item = cboStrength->currentIndex();
    if (item < 0 || row < 1 || row >= SS6->maxRows()) return;
    drawExerciseHistory(GridRows(*SS6, {1, 2, item + 3}), row);
}

void frmMainSummary::drawStrengthColumn(const QList<QStringList>& gridRows)
{
    const int item = cboStrength->currentIndex();
    if (item < 0) return;
    drawStrengthChart(BuildStrengthChart(gridRows, item + 3, cboStrength->currentText()));
}

bool frmMainSummary::drawExerciseHistory(const QList<QStringList>& gridRows, int row)
{
    const int item = cboStrength->currentIndex();
    if (item < 0 || row < 1 || row >= gridRows.size()) return false;
    const QStringList& cells = gridRows[row - 1];
    const QString name = (cells.size() > 2 ? cells[2] : QString()).trimmed();
    if (name.isEmpty()) return false;
    const WaitCursor hourglass;
    SS6->setRow(row);
    drawStrengthChart(BuildExerciseHistory(gridRows, name, item + 3, cboStrength->currentText()));
    SS6->setRow(row);
    return true;
}

void frmMainSummary::drawStrengthChart(const StrengthChart& g)
{
    Graph3->setRedraw(false);
    Graph3->clearPointLabels();
    Graph3->setSeriesCount(0);
    Graph3->setSeriesCount(1);
    Graph3->setTitle(g.title);
    Graph3->setPointCount(1, int(g.values.size()));
    for (const QString& label : g.labels) Graph3->appendPointLabel(label);
    for (int p = 0; p < g.values.size(); ++p) Graph3->setValue(1, p + 1, g.values[p]);
    Graph3->setAxisMin(Chart2D::AxisY, 0);
    Graph3->setAxisMax(Chart2D::AxisX, int(g.values.size()) + 1);   // the last label inside
    Graph3->setAxisMax(Chart2D::AxisY, g.yMax);
    if (g.ySpacing > 0) Graph3->setAxisInterval(Chart2D::AxisY, g.ySpacing);
    Graph3->setRedraw(true);
}

} // namespace qv
