// The progress window's Summary page: the day-by-day energy balance and
// weight status in SSTotals, and its graph Graph1 with the item list
// lstGraph1 that doubles as the graph's legend.
#include "summary/frmMainSummary.h"

#include "core/Localisation.h"
#include "core/Shared.h"
#include "platform/Colors.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "summary/ProgressTables.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryRows.h"
#include "summary/SummaryTrap.h"

#include <QDateEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace qv {

using namespace summary;

namespace {

constexpr int ListTop = 60;
constexpr int GraphLeft = 2385;
constexpr int GraphHeight = 3975;
constexpr int GridTop = 4095;

} // namespace

void frmMainSummary::buildSummaryPage()
{
    TabControlPage1 = new QWidget(SummaryTab);
    TabControlPage1->setObjectName(QStringLiteral("TabControlPage1"));
    lstGraph1 = new QListWidget(TabControlPage1);
    lstGraph1->setObjectName(QStringLiteral("lstGraph1"));
    SetControlKind(lstGraph1, ControlKind::ListView);
    PlaceTwips(lstGraph1, 60, ListTop, 2250, GraphHeight - ListTop);
    lstGraph1->setToolTip(QStringLiteral("Exercises"));
    Graph1 = new Chart2D(TabControlPage1);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setChartType(Chart2D::Line);
    PlaceTwips(Graph1, GraphLeft, 0, 11225, GraphHeight);
    SSTotals = new SpreadGrid(TabControlPage1);
    SSTotals->setObjectName(QStringLiteral("SSTotals"));
    SetControlKind(SSTotals, ControlKind::Spread);
    PlaceTwips(SSTotals, 60, GridTop, 13610, 3860);
    SSTotals->setMaxCols(1);
    SSTotals->setMaxRows(0);
    addPage(Page::Summary, TabControlPage1, QStringLiteral("Summary"));

    // A tick the person changes redraws the graph; the window's own filling
    // does not.
    connect(lstGraph1, &QListWidget::itemChanged, this, [this] {
        if (!filling_) lstGraph1_Click();
    });
}

void frmMainSummary::SetupStatus()
{
    // The layout and the item list are made once per window.
    if (SSTotals->maxCols() > 1) return;
    const QList<ColumnLayout>& layout = SummaryLayout();
    SSTotals->setMaxCols(SummaryColumns);
    SSTotals->setRowHeightTwips(0, 600);
    SSTotals->setColWidthTwips(0, 0);   // the day "YYYY-MM-DD" of each row
    for (int c = 1; c <= SummaryColumns; ++c) {
        SSTotals->setCellText(c, 0, QString::fromLatin1(layout[c - 1].header));
        SSTotals->setColWidthTwips(c, layout[c - 1].width);
    }
    SSTotals->setRow(-1);
    SSTotals->setCol(-1);
    SSTotals->setCellType(SpreadGrid::CellStatic);   // the page shows; nothing typed is kept

    filling_ = true;
    lstGraph1->clear();
    for (int c = 2; c <= SummaryColumns; ++c) {
        // Each item is made whole before it joins the list (one change for
        // the list instead of four).
        auto* item = new QListWidgetItem(SSTotals->cellText(c, 0));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setForeground(ReadableOn(Chart2D::paletteColor(c - 1), lstGraph1->palette().color(QPalette::Base)));
        item->setCheckState(c < 5 ? Qt::Checked : Qt::Unchecked);
        lstGraph1->addItem(item);
    }
    filling_ = false;
}

void frmMainSummary::LoadStatus()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const SummarySources sources =
        user ? ReadSummarySources(*user, firstDay(), lastDay()) : SummarySources{};
    const QList<QStringList> days = SummaryDayRows(sources, txtStartDate->date(), txtEndDate->date());

    SSTotals->setRedraw(false);
    SSTotals->setMaxRows(0);
    SSTotals->setMaxRows(int(days.size()) + 2);
    for (int r = 1; r <= days.size(); ++r) {
        const QStringList& row = days[r - 1];
        for (int c = 0; c <= SummaryColumns; ++c) SSTotals->setCellText(c, r, row[c]);
    }
    const int totalsRow = int(days.size()) + 2;
    SSTotals->setCellText(1, totalsRow, QStringLiteral("Totals"));
    // The totals are read back from the cells, the empty row included.
    QList<QStringList> rows = GridRows(*SSTotals);
    rows.removeLast();
    const QStringList totals = SummaryTotals(rows);
    for (int i = 0; i < totals.size(); ++i) SSTotals->setCellText(2 + i, totalsRow, totals[i]);
    LoadSummary();
    SSTotals->setRedraw(true);
}

void frmMainSummary::LoadSummary()
{
    const GraphItems items = ListedItems(*lstGraph1);
    const QList<QStringList> rows = GridRows(*SSTotals);
    DrawGraph(*Graph1, BuildSummaryGraph(rows, items.texts, items.ticked), int(items.texts.size()), int(rows.size()));
}

void frmMainSummary::lstGraph1_Click()
{
    const WaitCursor hourglass;
    LoadSummary();
}

} // namespace qv
