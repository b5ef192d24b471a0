// The progress window's Wellness page: the range's medication, supplement and
// reading lines in SSWellness and the chart Graph5 of the item chosen in
// cboMeds.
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

namespace qv {

using namespace summary;

void frmMainSummary::buildWellnessPage()
{
    TabControlPage7 = new QWidget(SummaryTab);
    TabControlPage7->setObjectName(QStringLiteral("TabControlPage7"));
    cboMeds = new QComboBox(TabControlPage7);
    cboMeds->setObjectName(QStringLiteral("cboMeds"));
    PlaceTwips(cboMeds, 45, 60, 3600, 315);
    Graph5 = new Chart2D(TabControlPage7);
    Graph5->setObjectName(QStringLiteral("Graph5"));
    Graph5->setChartType(Chart2D::Line);
    PlaceTwips(Graph5, 45, 420, 13565, 2805);
    SSWellness = new SpreadGrid(TabControlPage7);
    SSWellness->setObjectName(QStringLiteral("SSWellness"));
    SetControlKind(SSWellness, ControlKind::Spread);
    PlaceTwips(SSWellness, 60, 3285, 13610, 4670);
    SSWellness->setMaxCols(1);
    SSWellness->setMaxRows(0);
    addPage(Page::Wellness, TabControlPage7, QStringLiteral("Wellness"));

    connect(cboMeds, &QComboBox::activated, this, [this] { cboMeds_Click(); });
    connect(SSWellness, &SpreadGrid::clicked, this, [this](int col, int row) { SSWellness_Click(col, row); });
}

void frmMainSummary::setupwellness()
{
    // The list is kept while the grid holds rows.
    if (SSWellness->maxRows() > 1) return;
    const auto user = CurrentUser();
    cboMeds->clear();
    if (user) cboMeds->addItems(MedNames(*user));
    cboMeds->setCurrentIndex(-1);
    LayoutGrid(*SSWellness, WellnessHeaders(), WellnessWidths());
}

void frmMainSummary::LoadWellness()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QList<MedRow> lines = user ? MedRows(*user, firstDay(), lastDay()) : QList<MedRow>();
    // The chart of the list's first entry is made from the rows as they are
    // written.
    const bool charted = cboMeds->count() > 0;
    ItemGraph graph(charted ? cboMeds->itemText(0) : QString(), 2);
    RangeTexts shown;
    FillGrid(*SSWellness, lines, [&](const MedRow& line, const auto& put) {
        WellnessCells(line, shown, put);
        graph.add(line, shown);
    });
    if (charted) {
        cboMeds->setCurrentIndex(0);
        drawWellnessGraph(graph.take());
    }
}

void frmMainSummary::cboMeds_Click()
{
    drawWellnessGraph(WellnessGraph(GridRows(*SSWellness, {1, 2, 4, 5}), cboMeds->currentText()));
}

void frmMainSummary::drawWellnessGraph(const SummaryGraph& g)
{
    Graph5->setAxisMin(Chart2D::AxisY, 0);
    DrawGraph(*Graph5, g, 2, g.xMax);
}

void frmMainSummary::SSWellness_Click(int /*col*/, int row)
{
    // The header row looks for an entry named "Item".
    if (row < 0 || row > SSWellness->maxRows()) return;
    SelectItem(cboMeds, SSWellness->cellText(2, row));
}

} // namespace qv
