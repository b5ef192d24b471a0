// The progress window's Nutrition page: the day-by-day nutrient totals and
// water in SSNutTotals, and the nutrient graph Graph4 with the nutrient list
// lstGraph2 that doubles as the graph's legend.
#include "summary/frmMainSummary.h"

#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/Colors.h"
#include "platform/Chart2D.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "records/NutrientColors.h"
#include "records/Water.h"
#include "summary/NutritionTables.h"
#include "summary/SummaryPageKit.h"
#include "summary/SummaryNutritionRows.h"

#include <QListWidget>
#include <algorithm>
#include <functional>

namespace qv {

using namespace summary;

namespace {

constexpr int ListTop = 60;
constexpr int GraphLeft = 2370;
constexpr int GraphHeight = 3525;
constexpr int GridTop = 3645;
const int ColumnWidths[NutritionColumns] = {1200, 1000, 1000, 1000, 1000, 1000, 1300, 1000, 1000, 1200, 1000, 1800};

// The nutrient list: its entries' texts can be edited (F2, or a second slow
// click on the chosen entry), and the window hears when an edit starts.
class NutrientList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> editStarting;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        const bool editing = state() == EditingState;
        const bool result = QListWidget::edit(index, trigger, event);
        if (!editing && state() == EditingState && editStarting) editStarting();
        return result;
    }
};

} // namespace

void frmMainSummary::buildNutritionPage()
{
    NutritionPage = new QWidget(SummaryTab);
    NutritionPage->setObjectName(QStringLiteral("NutritionPage"));
    auto* list = new NutrientList(NutritionPage);
    lstGraph2 = list;
    lstGraph2->setObjectName(QStringLiteral("lstGraph2"));
    SetControlKind(lstGraph2, ControlKind::ListView);
    lstGraph2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    PlaceTwips(lstGraph2, 60, ListTop, 2250, GraphHeight - ListTop);
    Graph4 = new Chart2D(NutritionPage);
    Graph4->setObjectName(QStringLiteral("Graph4"));
    Graph4->setChartType(Chart2D::Line);
    PlaceTwips(Graph4, GraphLeft, 0, 11240, GraphHeight);
    SSNutTotals = new SpreadGrid(NutritionPage);
    SSNutTotals->setObjectName(QStringLiteral("SSNutTotals"));
    SetControlKind(SSNutTotals, ControlKind::Spread);
    PlaceTwips(SSNutTotals, 60, GridTop, 13610, 4310);
    SSNutTotals->setMaxCols(NutritionColumns);
    SSNutTotals->setMaxRows(0);
    SSNutTotals->setColWidthTwips(0, 0);   // the day "YYYY-MM-DD" of each row
    for (int c = 1; c <= NutritionColumns; ++c) {
        SSNutTotals->setCellText(c, 0, NutritionHeaders()[c - 1]);
        SSNutTotals->setColWidthTwips(c, ColumnWidths[c - 1]);
    }
    SSNutTotals->setRow(-1);
    SSNutTotals->setCol(-1);
    SSNutTotals->setCellType(SpreadGrid::CellStatic);   // the page shows; nothing typed is kept
    for (int c = 2; c <= NutritionColumns; ++c) {
        SSNutTotals->setCol(c);
        SSNutTotals->setTypeHAlign(SpreadGrid::AlignRight);
    }
    addPage(Page::Nutrition, NutritionPage, QStringLiteral("Nutrition"));

    // A tick the person changes redraws the graph; a new text waits for the
    // next redraw; the window's own filling does neither.
    connect(lstGraph2, &QListWidget::itemChanged, this, [this] {
        if (!filling_) lstGraph2_ItemCheck();
    });
    list->editStarting = [this] { lstGraph2_BeforeLabelEdit(); };
}

void frmMainSummary::LoadNutTotals()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const NutritionSources sources = user ? ReadNutritionSources(*user, firstDay(), lastDay()) : NutritionSources{};
    UnitSizes sizes;
    const QList<QStringList> days =
        NutritionDayRows(sources, ProgressWaterUnit(ReadSetting(Setting::WaterUnit)), sizes);

    SSNutTotals->setRedraw(false);
    // The list starts afresh: Calories to Carbs ticked, each entry in the
    // colour of its series.
    filling_ = true;
    lstGraph2->clear();
    nutrientTicks_.clear();
    for (int c = 2; c <= NutritionColumns; ++c) {
        auto* item = new QListWidgetItem(SSNutTotals->cellText(c, 0), lstGraph2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        item->setForeground(ReadableOn(NutrientColor(NutritionHeaders().value(c - 1)), lstGraph2->palette().color(QPalette::Base)));
        item->setCheckState(c < 6 ? Qt::Checked : Qt::Unchecked);
        nutrientTicks_ << (c < 6);
    }
    filling_ = false;

    // The grid keeps the rows it has (its cells are alike) and every cell of
    // them is written anew: the days, the empty row, the Totals row.
    SSNutTotals->setMaxRows(int(days.size()) + 2);
    for (int r = 1; r <= days.size(); ++r) {
        const QStringList& row = days[r - 1];
        for (int c = 0; c <= NutritionColumns; ++c) SSNutTotals->setCellText(c, r, row[c]);
    }
    const int totalsRow = int(days.size()) + 2;
    for (int c = 0; c <= NutritionColumns; ++c) {
        SSNutTotals->setCellText(c, totalsRow - 1, QString());
        SSNutTotals->setCellText(c, totalsRow, c == 1 ? QStringLiteral("Totals") : QString());
    }
    // The totals are read back from the cells, the empty row included.
    QList<QStringList> rows = GridRows(*SSNutTotals);
    rows.removeLast();
    const QStringList totals = NutritionTotals(rows);
    for (int i = 0; i < totals.size(); ++i) SSNutTotals->setCellText(2 + i, totalsRow, totals[i]);
    SSNutTotals->setRedraw(true);
}

void frmMainSummary::LoadNutritionGraph()
{
    const GraphItems items = ListedItems(*lstGraph2);
    const QList<QStringList> rows = GridRows(*SSNutTotals);
    Graph4->setAxisMin(Chart2D::AxisY, 0);
    DrawGraph(*Graph4, BuildNutritionGraph(rows, items.texts, items.ticked), int(items.texts.size()),
              std::max(0, int(rows.size()) - 2));
}

void frmMainSummary::lstGraph2_ItemCheck()
{
    QList<bool> ticks;
    for (int i = 0; i < lstGraph2->count(); ++i) ticks << (lstGraph2->item(i)->checkState() == Qt::Checked);
    if (ticks == nutrientTicks_) return;   // a new text, shown at the next redraw
    nutrientTicks_ = ticks;
    LoadNutritionGraph();
}

void frmMainSummary::lstGraph2_BeforeLabelEdit()
{
    const WaitCursor hourglass;
    LoadNutritionGraph();
}

} // namespace qv
