// The progress window's Cardio page: the sport list cboSumarySport, the
// table SSCardioTotals (all cardio, one row a day, or one exercise, one row an
// entry), the chart Graph2 of the item chosen in cboEndGraph, and the pace
// unit cboPace, kept in the settings file.
//
// A selection the window makes runs the list's handler explicitly; the
// lists' `activated` signal brings the person's choices.
#include "summary/frmMainSummary.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "records/Units.h"
#include "summary/SummaryCardioRows.h"
#include "summary/SummaryCardioTables.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryTrap.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

namespace {

constexpr int GraphLeft = 105;
constexpr int GraphHeight = 2895;
constexpr int ListTop = 2985;
constexpr int GridTop = 3420;

const QString AllCardio = QStringLiteral("All Cardio");

// The chart of `item` over the table's rows (its data rows, the empty row and
// the Totals row, each indexed by column).
void DrawCardioGraph(Chart2D& chart, const QList<QStringList>& rows, int item, const QString& sport)
{
    const CardioGraph g = BuildCardioGraph(rows, item, sport);
    chart.setRedraw(false);
    chart.clearPointLabels();
    chart.setSeriesCount(0);
    chart.setSeriesCount(1);
    chart.setTitle(g.title);
    chart.setPointCount(1, int(g.values.size()));
    for (const QString& label : g.labels) chart.appendPointLabel(label);
    for (int p = 0; p < g.values.size(); ++p) chart.setValue(1, p + 1, g.values[p]);
    chart.setAxisMin(Chart2D::AxisY, 0);
    // One step past the last point, so its label is not cut at the edge.
    chart.setAxisMax(Chart2D::AxisX, int(g.values.size()) + 1);
    chart.setAxisMax(Chart2D::AxisY, g.yMax);
    // The chart keeps to this spacing where it has room to number every mark.
    chart.setAxisInterval(Chart2D::AxisY, g.ySpacing);
    chart.setRedraw(true);
}

// The rows of a table just written, as the grid holds them: the data rows,
// the empty row and the Totals row (whose texts the chart does not read).
QList<QStringList> TableRows(QList<QStringList> rows)
{
    rows.append(QStringList());
    rows.append(QStringList());
    return rows;
}

} // namespace

void frmMainSummary::buildCardioPage()
{
    TabControlPage3 = new QWidget(SummaryTab);
    TabControlPage3->setObjectName(QStringLiteral("TabControlPage3"));
    Graph2 = Named(new Chart2D(TabControlPage3), "Graph2");
    Graph2->setChartType(Chart2D::Line);
    PlaceTwips(Graph2, GraphLeft, 0, 13500, GraphHeight);
    cboSumarySport = Named(MakeList(TabControlPage3, GraphLeft, ListTop, 3000), "cboSumarySport");
    cboEndGraph = Named(MakeList(TabControlPage3, 3225, ListTop, 2700), "cboEndGraph");
    lblDistanceUnit = Named(MakeLabel(QStringLiteral("Distance Unit"), TabControlPage3, 6090, ListTop + 45, 1155),
                            "lblDistanceUnit");
    cboPace = Named(MakeList(TabControlPage3, 7260, ListTop, 1500), "cboPace");
    cboPace->setToolTip(QStringLiteral("Select a Pace."));
    SSCardioTotals = MakePageGrid(TabControlPage3, "SSCardioTotals", GridTop, 4540, CardioColumns);
    addPage(Page::Cardio, TabControlPage3, QStringLiteral("Cardio"));

    connect(cboSumarySport, &QComboBox::activated, this, [this] {
        Trap(QStringLiteral("The cardio table could not be read"), [this] { cboSumarySport_Click(); });
    });
    connect(cboEndGraph, &QComboBox::activated, this, [this] { cboEndGraph_Click(); });
    connect(cboPace, &QComboBox::activated, this, [this] { cboPace_Click(); });
}

void frmMainSummary::loadPaceList()
{
    // The stored unit is chosen again, ignoring case; none stored is "kph";
    // a unit that is none of the list's leaves the list without a choice and
    // the key as it is.
    {
        const QSignalBlocker blocker(cboPace);
        cboPace->clear();
        cboPace->addItems(PaceUnits());
        cboPace->setCurrentIndex(-1);
    }
    const QString stored = Settings::pace();
    const int index = stored.isEmpty() ? 0 : cboPace->findText(stored, Qt::MatchFixedString);
    if (index >= 0) {
        const QSignalBlocker blocker(cboPace);
        cboPace->setCurrentIndex(index);
        cboPace_Click();
    }
    LoadCardioItems();
}

void frmMainSummary::LoadCardioItems()
{
    const QSignalBlocker blocker(cboEndGraph);
    cboEndGraph->clear();
    cboEndGraph->addItems(CardioGraphItems());
    cboEndGraph->setCurrentIndex(-1);
}

void frmMainSummary::SetupCardioSummary()
{
    const auto user = CurrentUser();
    {
        const QSignalBlocker blocker(cboSumarySport);
        cboSumarySport->clear();
        cboSumarySport->addItem(AllCardio);
        if (user) cboSumarySport->addItems(CardioExerciseNames(*user));
        cboSumarySport->setCurrentIndex(0);
    }
    cboSumarySport_Click();
}

void frmMainSummary::cboSumarySport_Click()
{
    if (cboSumarySport->currentIndex() <= 0) {
        TotalSummaryCardio();
        return;
    }
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QString pace = cboPace->currentText();
    const QList<CardioEntryValues> entries =
        user ? CardioEntries(*user, firstDay(), lastDay(), cboSumarySport->currentText()) : QList<CardioEntryValues>{};
    const DistanceTable distances;
    const QList<QStringList> rows =
        ExerciseCardioRows(entries, pace, [&distances](double d, const QString& u, const QString& p) {
            return distances.convert(d, u, p);
        });
    fillCardioGrid(false, rows);
    // After one exercise's table the chart shows "Distance", drawn from the
    // rows just put into the grid.
    LoadCardioItems();
    {
        const QSignalBlocker blocker(cboEndGraph);
        cboEndGraph->setCurrentIndex(0);
    }
    DrawCardioGraph(*Graph2, TableRows(rows), 0, cboSumarySport->currentText());
}

void frmMainSummary::TotalSummaryCardio()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QString pace = cboPace->currentText();
    const QList<CardioEntryValues> entries =
        user ? CardioEntries(*user, firstDay(), lastDay()) : QList<CardioEntryValues>{};
    const DistanceTable distances;
    const QList<QStringList> rows =
        AllCardioRows(entries, pace, [&distances](double d, const QString& u, const QString& p) {
            return distances.convert(d, u, p);
        });
    fillCardioGrid(true, rows);
    // The chart keeps its item; "Distance" when none is chosen. It is drawn
    // from the rows just put into the grid.
    if (cboEndGraph->currentIndex() < 0) {
        const QSignalBlocker blocker(cboEndGraph);
        cboEndGraph->setCurrentIndex(0);
    }
    DrawCardioGraph(*Graph2, TableRows(rows), cboEndGraph->currentIndex(), cboSumarySport->currentText());
}

void frmMainSummary::fillCardioGrid(bool allCardio, const QList<QStringList>& rows)
{
    SpreadGrid* grid = SSCardioTotals;
    grid->setRedraw(false);
    grid->setMaxCols(CardioColumns);
    const QStringList headers = CardioHeaders(allCardio);
    for (int c = 1; c <= CardioColumns; ++c) grid->setCellText(c, 0, headers[c - 1]);
    grid->setColWidthTwips(2, 2500);
    if (allCardio) {
        grid->setColWidthTwips(8, 1200);
        grid->setColWidthTwips(9, 1200);
    }
    for (int c = allCardio ? 10 : 9; c <= CardioColumns; ++c) grid->setColWidthTwips(c, 1000);

    // The grid's rows are kept and each cell written anew: the data rows, the
    // empty row and the Totals row.
    grid->setMaxRows(int(rows.size()) + 2);
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 0; c <= CardioColumns; ++c) grid->setCellText(c, r, rows[r - 1][c]);
    const int emptyRow = int(rows.size()) + 1;
    for (int c = 0; c <= CardioColumns; ++c) grid->setCellText(c, emptyRow, QString());
    // The totals of the cells as written.
    const QStringList totals = CardioTotals(rows);
    const int totalsRow = grid->maxRows();
    for (int c = 0; c <= CardioColumns; ++c) grid->setCellText(c, totalsRow, totals[c]);
    grid->setRedraw(true);
}

void frmMainSummary::cboEndGraph_Click()
{
    const int item = cboEndGraph->currentIndex();
    if (item < 0) return;   // no item chosen yet: nothing to draw
    // Only the labels' column and the item's are read back.
    DrawCardioGraph(*Graph2, GridRows(*SSCardioTotals, {1, CardioItemColumn(item)}), item,
                    cboSumarySport->currentText());
}

void frmMainSummary::cboPace_Click()
{
    // The unit is kept and the chart redrawn; the table takes the unit when
    // it is next built. A key that already holds the unit is left as it is,
    // so opening the window writes no file.
    const QString unit = cboPace->currentText();
    if (Settings::pace() != unit) Settings::setPace(unit);
    cboEndGraph_Click();
}

} // namespace qv
