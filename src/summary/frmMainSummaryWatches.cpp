// The progress window's Watches / Tests page: the range's tracked values in
// SSWatches and the chart graph6 of the value chosen in cboWatches.
#include "summary/frmMainSummary.h"

#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryWellnessRows.h"
#include "summary/WellnessTables.h"

#include <QComboBox>
#include <QTabWidget>

namespace qv {

using namespace summary;

void frmMainSummary::buildWatchesPage()
{
    TabControlPage6 = new QWidget(SummaryTab);
    TabControlPage6->setObjectName(QStringLiteral("TabControlPage6"));
    cboWatches = new QComboBox(TabControlPage6);
    cboWatches->setObjectName(QStringLiteral("cboWatches"));
    PlaceTwips(cboWatches, 75, 60, 3600, 315);
    graph6 = new Chart2D(TabControlPage6);
    graph6->setObjectName(QStringLiteral("graph6"));
    graph6->setChartType(Chart2D::Line);
    PlaceTwips(graph6, 75, 420, 13535, 2865);
    SSWatches = new SpreadGrid(TabControlPage6);
    SSWatches->setObjectName(QStringLiteral("SSWatches"));
    SetControlKind(SSWatches, ControlKind::Spread);
    PlaceTwips(SSWatches, 60, 3345, 13610, 4610);
    SSWatches->setMaxCols(1);
    SSWatches->setMaxRows(0);
    addPage(Page::WatchesTests, TabControlPage6, QStringLiteral("Watches / Tests"));

    // A person's choice in the list or click on a row redraws the chart.
    connect(cboWatches, &QComboBox::activated, this, [this] { cboWatches_Click(); });
    connect(SSWatches, &SpreadGrid::clicked, this, [this](int col, int row) { SSWatches_Click(col, row); });
}

void frmMainSummary::SetupWatchesSummary()
{
    // The list is kept while the grid holds rows.
    if (SSWatches->maxRows() > 1) return;
    const auto user = CurrentUser();
    cboWatches->clear();
    if (user) cboWatches->addItems(WatchNames(*user));
    cboWatches->setCurrentIndex(-1);
    LayoutGrid(*SSWatches, WatchHeaders(), WatchWidths());
}

void frmMainSummary::LoadSummaryWatches()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QList<WatchRow> rows = user ? WatchRows(*user, firstDay(), lastDay()) : QList<WatchRow>();
    // The chart of the list's first entry is made from the rows as they are
    // written.
    const bool charted = cboWatches->count() > 0;
    ItemGraph graph(charted ? cboWatches->itemText(0) : QString(), 1);
    RangeTexts shown;
    FillGrid(*SSWatches, rows, [&](const WatchRow& row, const auto& put) {
        WatchCells(row, shown, put);
        graph.add(row, shown);
    });
    if (charted) {
        cboWatches->setCurrentIndex(0);
        drawWatchGraph(graph.take());
    }
}

void frmMainSummary::cboWatches_Click()
{
    drawWatchGraph(WatchGraph(GridRows(*SSWatches, {1, 2, 3}), cboWatches->currentText()));
}

void frmMainSummary::drawWatchGraph(const SummaryGraph& g)
{
    graph6->setAxisMin(Chart2D::AxisY, 0);
    DrawGraph(*graph6, g, 1, g.xMax);
    SummaryTab->update();
}

void frmMainSummary::SSWatches_Click(int /*col*/, int row)
{
    // The header row looks for an entry named "Watch".
    if (row < 0 || row > SSWatches->maxRows()) return;
    SelectItem(cboWatches, SSWatches->cellText(2, row));
}

} // namespace qv
