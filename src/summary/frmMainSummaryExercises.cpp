// The progress window's Workout Exercises page: every set of the exercise
// chosen in cboExercise over the range in SS7, and Graph7, the measures
// ticked in lstStrength (its legend) over the sets.
#include "summary/frmMainSummary.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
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
constexpr int GridTop = 4785;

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

    connect(cboExercise, &QComboBox::activated, this, [this] {
        Trap(QStringLiteral("The exercise's sets could not be read"), [this] { cboExercise_Click(); });
    });
    // A tick the person changes redraws the chart; the window's own filling
    // does not.
    connect(lstStrength, &QListWidget::itemChanged, this, [this] {
        if (!filling_) LoadStrength2();
    });
}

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
    filling_ = true;
    lstStrength->clear();
    for (int c = 4; c <= 8; ++c) {
        auto* item = new QListWidgetItem(SS7->cellText(c, 0), lstStrength);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setForeground(Chart2D::paletteColor(c - 3));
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
        if (cboExercise->count() == 0) return;   // the grid keeps what it shows
        cboExercise->setCurrentIndex(0);
    }
    cboExercise_Click();
}

void frmMainSummary::cboExercise_Click()
{
    const WaitCursor hourglass;
    const auto user = CurrentUser();
    const QList<ExerciseSet> sets = user && cboExercise->currentIndex() >= 0
                                        ? ExerciseSets(*user, firstDay(), lastDay(), cboExercise->currentText())
                                        : QList<ExerciseSet>{};
    const QList<QStringList> rows = ExerciseSetRows(sets);
    SS7->setRedraw(false);
    SS7->setMaxRows(0);
    SS7->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 0; c <= 8; ++c) SS7->setCellText(c, r, rows[r - 1][c]);
    SS7->setRedraw(true);
    LoadStrength2();
}

void frmMainSummary::LoadStrength2()
{
    QStringList measures;
    QList<bool> ticked;
    for (int i = 0; i < lstStrength->count(); ++i) {
        measures << lstStrength->item(i)->text();
        ticked << (lstStrength->item(i)->checkState() == Qt::Checked);
    }
    const QList<QStringList> rows = GridRows(*SS7);
    const ExerciseGraph g = BuildExerciseGraph(rows, measures, ticked);
    Graph7->setRedraw(false);
    Graph7->clearPointLabels();
    Graph7->setSeriesCount(0);
    Graph7->setSeriesCount(int(measures.size()));
    Graph7->setTitle(g.title);
    for (int s = 1; s <= measures.size(); ++s) Graph7->setPointCount(s, int(rows.size()));
    for (const QString& label : g.labels) Graph7->appendPointLabel(label);
    for (int k = 0; k < g.values.size(); ++k)
        for (int p = 0; p < g.values[k].size(); ++p)
            if (g.values[k][p]) Graph7->setValue(k + 1, p + 1, *g.values[k][p]);
    Graph7->setAxisMin(Chart2D::AxisY, 0);
    Graph7->setAxisMax(Chart2D::AxisX, int(rows.size()) + 1);   // the last label inside
    Graph7->setAxisMax(Chart2D::AxisY, g.yMax);
    Graph7->setRedraw(true);
}

} // namespace qv
