// The progress window's frame: its controls, its load, the range pickers and
// their check, the page selection and Refresh, and the layout on resize.
#include "summary/frmMainSummary.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"
#include "summary/SummaryTrap.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>
#include <utility>

namespace qv {

namespace {

// Design places in twips.
constexpr int DesignWidth = 13980;
constexpr int DesignHeight = 9060;
constexpr int TabLeft = 60;
constexpr int TabTop = 495;

QDateEdit* MakePicker(QWidget* parent, const char* name, int left, const QDate& date)
{
    return Named(MakeDatePicker(parent, left, 75, 2955, 375, date), name);
}

// The range the window loads: the first of this month to a week from today.
std::pair<QDate, QDate> DefaultRange()
{
    const QDate today = Clock::today();
    return {QDate(today.year(), today.month(), 1), today.addDays(7)};
}

// The window's tab control. Qt measures every tab's caption anew on each tab
// added or removed, hidden or not; tabs changed together under `held` are
// measured once, when the hold ends.
class PageTabs final : public QTabWidget {
public:
    explicit PageTabs(QWidget* parent) : QTabWidget(parent)
    {
        // Made as the tab control makes its own bar.
        bar_ = new Bar(this);
        bar_->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        bar_->setDrawBase(false);
        setTabBar(bar_);
    }

    void hold(bool held)
    {
        bar_->held = held;
        // A caption set again lays the bar and the control out, now measured.
        if (!held && count() > 0) setTabText(count() - 1, tabText(count() - 1));
    }

private:
    class Bar final : public QTabBar {
    public:
        using QTabBar::QTabBar;
        bool held = false;

    protected:
        QSize tabSizeHint(int index) const override { return held ? QSize() : QTabBar::tabSizeHint(index); }
    };
    Bar* bar_ = nullptr;
};

// Holds a tab control's measuring for a scope.
class TabsHeld {
public:
    // Another tab control is measured as Qt does, tab by tab.
    explicit TabsHeld(QTabWidget* tabs) : tabs_(dynamic_cast<PageTabs*>(tabs))
    {
        if (tabs_) tabs_->hold(true);
    }
    ~TabsHeld()
    {
        if (tabs_) tabs_->hold(false);
    }
    TabsHeld(const TabsHeld&) = delete;
    TabsHeld& operator=(const TabsHeld&) = delete;

private:
    PageTabs* tabs_;
};

} // namespace

frmMainSummary::frmMainSummary()
{
    setObjectName(QStringLiteral("frmMainSummary"));
    setWindowTitle(QStringLiteral("Progress"));
    SetBackColor(this, palette().color(QPalette::Active, QPalette::Highlight));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SizeTwips(this, DesignWidth, DesignHeight);
    // The grids follow the bottom edge from tops as low as half the window:
    // it is never lower than its design, so that each grid keeps the rows its
    // design shows. The main window's area scrolls to the rest.
    setMinimumHeight(TwipsToPixelsY(DesignHeight));
    buildControls();
}

frmMainSummary::~frmMainSummary() = default;

void frmMainSummary::buildControls()
{
    lblFrom = MakeLabel(QStringLiteral("From"), this, 150, 135, 450);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    // "From" and "to" write in the window's ink, which reads on its ground.
    // The pickers are made showing the range the load sets.
    const auto [first, last] = DefaultRange();
    txtStartDate = MakePicker(this, "txtStartDate", 645, first);
    lblTo = MakeLabel(QStringLiteral("to "), this, 3855, 165, 300);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    txtEndDate = MakePicker(this, "txtEndDate", 4170, last);
    cmdGo = MakeButton(QStringLiteral("Refresh"), this, 7140, 45, 1260, 450);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdPrintSummary = MakeButton(QStringLiteral("Print"), this, 8460, 45, 1110, 450);
    cmdPrintSummary->setObjectName(QStringLiteral("cmdPrintSummary"));
    cmdExport = MakeButton(QStringLiteral("Export"), this, 9615, 45, 1260, 450);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));

    SummaryTab = new PageTabs(this);
    SummaryTab->setObjectName(QStringLiteral("SummaryTab"));
    PlaceTwips(SummaryTab, TabLeft, TabTop, 13860, 8460);
    // The pages stand on the pane the style paints in the desktop's colours.
    SetDesktopColors(SummaryTab);
    // The Summary page is built with the window, straight into its tab; each
    // other page on its first showing, an empty page holding its tab until
    // then. The eight tabs are measured once, all in.
    {
        const TabsHeld held(SummaryTab);
        buildSummaryPage();
        static const struct {
            Page page;
            const char* caption;
        } tabs[] = {{Page::Nutrition, "Nutrition"},
                    {Page::Cardio, "Cardio"},
                    {Page::Workouts, "Workouts"},
                    {Page::WorkoutExercises, "Workout Exercises"},
                    {Page::WatchesTests, "Watches / Tests"},
                    {Page::LogBook, "Log Book"},
                    {Page::Wellness, "Wellness"}};
        for (const auto& tab : tabs) {
            auto* holder = new QWidget(SummaryTab);
            addPage(tab.page, holder, QLatin1String(tab.caption));
            holders_.insert(tab.page, holder);
        }
    }
    buildHoverLabels();
    SummaryTab->setCurrentIndex(0);

    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(cmdPrintSummary, &QPushButton::clicked, this, [this] { cmdPrintSummary_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] {
        summary::Trap(QStringLiteral("The page could not be exported"), [this] { cmdExport_Click(); });
    });
    connect(txtStartDate, &QDateEdit::dateChanged, this, [this] { txtStartDate_Change(); });
    connect(txtEndDate, &QDateEdit::dateChanged, this, [this] { txtEndDate_Change(); });
    connect(SummaryTab, &QTabWidget::currentChanged, this, [this](int index) { SummaryTab_Click(index); });
}

void frmMainSummary::addPage(Page page, QWidget* widget, const QString& caption)
{
    // A page built on first need takes its holder's tab, the page in front
    // staying in front; nothing of it reaches the page's handlers.
    if (QWidget* holder = holders_.take(page)) {
        const QSignalBlocker blocker(SummaryTab);
        const TabsHeld held(SummaryTab);
        const int at = SummaryTab->indexOf(holder);
        const bool current = SummaryTab->currentIndex() == at;
        pages_.insert(widget, page);
        SummaryTab->insertTab(at, widget, caption);
        if (current) SummaryTab->setCurrentIndex(at);
        SummaryTab->removeTab(at + 1);
        pages_.remove(holder);
        holder->hide();
        holder->deleteLater();
        return;
    }
    // Pages stand in the design's order; a page not built is left out.
    int at = 0;
    while (at < SummaryTab->count() && pages_.value(SummaryTab->widget(at)) < page) ++at;
    pages_.insert(widget, page);
    SummaryTab->insertTab(at, widget, caption);
}

frmMainSummary::Page frmMainSummary::currentPage() const
{
    return pages_.value(SummaryTab->currentWidget(), Page::Summary);
}

int frmMainSummary::tabOf(Page page) const
{
    for (int i = 0; i < SummaryTab->count(); ++i)
        if (pages_.value(SummaryTab->widget(i)) == page) return i;
    return -1;
}

void frmMainSummary::ensurePage(Page page)
{
    if (pageBuilt(page)) return;
    switch (page) {
    case Page::Summary: buildSummaryPage(); break;
    case Page::Nutrition: buildNutritionPage(); break;
    case Page::Cardio: buildCardioPage(); break;
    case Page::Workouts: buildWorkoutsPage(); break;
    case Page::WorkoutExercises: buildExercisesPage(); break;
    case Page::WatchesTests: buildWatchesPage(); break;
    case Page::LogBook: buildLogBookPage(); break;
    case Page::Wellness: buildWellnessPage(); break;
    }
    buildHoverLabels();
    if (!translated_) return;   // the load does the rest
    // What the load does to the controls of a page built since.
    if (QWidget* built = SummaryTab->widget(tabOf(page))) TranslateForm(built);
    if (page == Page::Cardio) loadPaceList();
    layoutControls();
}

void frmMainSummary::showPage(Page page)
{
    if (const int tab = tabOf(page); tab >= 0) SummaryTab->setCurrentIndex(tab);
}

QString frmMainSummary::firstDay() const { return FormatStoredDate(txtStartDate->date()); }
QString frmMainSummary::lastDay() const { return FormatStoredDate(txtEndDate->date()); }

void frmMainSummary::setPickerDate(QDateEdit* picker, const QDate& date)
{
    const QSignalBlocker blocker(picker);
    picker->setDate(date);
}

void frmMainSummary::Load()
{
    // A translation changes the controls' fonts with the window's: under a
    // language every page is built first, so that each is translated with it.
    if (!LanguageName.isEmpty() && LanguageName != QLatin1String("English"))
        for (Page page : holders_.keys()) ensurePage(page);
    TranslateForm(this);
    translated_ = true;
    if (cboPace) loadPaceList();
    SetupStatus();
    // The range, the start set first. The window's own sets run no check and
    // reload nothing.
    const auto [first, last] = DefaultRange();
    setPickerDate(txtStartDate, first);
    setPickerDate(txtEndDate, last);
    summary::Trap(QStringLiteral("The summary could not be read"), [this] { LoadStatus(); });
    layoutControls();
}

// --- the range ------------------------------------------------------------------------

bool frmMainSummary::checkRange()
{
    if (txtStartDate->date() <= txtEndDate->date()) return true;
    MsgBox(QStringLiteral("Start Date cannot be greater than End Date."), vbInformation | vbOKOnly,
           QStringLiteral("Message"));
    setPickerDate(txtStartDate, txtEndDate->date());
    return false;
}

void frmMainSummary::txtStartDate_Change()
{
    // A new start waits for Refresh or a new end.
    checkRange();
    cmdGo->setEnabled(true);
}

void frmMainSummary::txtEndDate_Change()
{
    checkRange();
    cmdGo->setEnabled(true);
    reloadPage();
}

// --- pages ----------------------------------------------------------------------------

namespace {

// What a page's failed read tells.
QString ReadFailure(frmMainSummary::Page page)
{
    switch (page) {
    case frmMainSummary::Page::Summary: return QStringLiteral("The summary could not be read");
    case frmMainSummary::Page::Nutrition: return QStringLiteral("The nutrition totals could not be read");
    case frmMainSummary::Page::Cardio: return QStringLiteral("The cardio table could not be read");
    case frmMainSummary::Page::Workouts: return QStringLiteral("The workouts could not be read");
    case frmMainSummary::Page::WorkoutExercises: return QStringLiteral("The exercise's sets could not be read");
    case frmMainSummary::Page::WatchesTests: return QStringLiteral("The tracked values could not be read");
    case frmMainSummary::Page::LogBook: return QStringLiteral("The log book could not be read");
    case frmMainSummary::Page::Wellness: return QStringLiteral("The wellness lines could not be read");
    }
    return QStringLiteral("The page could not be read");
}

} // namespace

void frmMainSummary::SummaryTab_Click(int index)
{
    if (index < 0) return;
    const Page page = pages_.value(SummaryTab->widget(index), Page::Summary);
    ensurePage(page);
    if (filling_) return;
    cmdExport->setEnabled(page != Page::LogBook);   // every page but the Log Book exports its grid
    summary::Trap(ReadFailure(page), [this, page] {
        switch (page) {
        case Page::Summary:
            SetupStatus();
            LoadStatus();
            break;
        case Page::Nutrition:
            LoadNutTotals();
            LoadNutritionGraph();
            break;
        case Page::WatchesTests:
            SetupWatchesSummary();
            LoadSummaryWatches();
            break;
        case Page::Cardio: SetupCardioSummary(); break;
        case Page::Workouts:
            // The first showing runs the first analysis; a later one nothing.
            SetupStrength();
            break;
        case Page::WorkoutExercises:
            FormatStrength2();
            SetupStrength2();
            break;
        case Page::LogBook: LoadLog(); break;
        case Page::Wellness:
            setupwellness();
            LoadWellness();
            break;
        }
    });
}

void frmMainSummary::cmdGo_Click() { reloadPage(); }

void frmMainSummary::reloadPage()
{
    const Page page = currentPage();
    summary::Trap(ReadFailure(page), [this, page] {
        switch (page) {
        case Page::Summary: LoadStatus(); break;
        case Page::Nutrition: LoadNutTotals(); break;   // the graph keeps its drawing
        case Page::WatchesTests:
            LoadSummaryWatches();
            if (cboWatches->count() > 0 && cboWatches->currentIndex() < 0) {
                cboWatches->setCurrentIndex(0);
                cboWatches_Click();
            }
            break;
        case Page::Cardio: SetupCardioSummary(); break;
        case Page::Workouts: cboStrengthAnalysis_Click(); break;
        case Page::WorkoutExercises: SetupStrength2(); break;
        case Page::LogBook: LoadLog(); break;
        case Page::Wellness:
            setupwellness();
            LoadWellness();
            break;
        }
    });
}

// --- layout ---------------------------------------------------------------------------

void frmMainSummary::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    layoutControls();
}

void frmMainSummary::layoutControls()
{
    // Sizes follow the window; a window smaller than the design gives the
    // size of the difference, never a negative one. Places stay.
    if (!SummaryTab) return;
    const int width = PixelsToTwipsX(pageSize().width());
    const int height = PixelsToTwipsY(pageSize().height());
    const int tabWidth = std::abs(width - 200);
    const int tabHeight = std::abs(height - TabTop - 100);
    SummaryTab->resize(TwipsToPixelsX(tabWidth), TwipsToPixelsY(tabHeight));

    // Places inside the pages are relative to the page.
    const int tabWidthPx = TwipsToPixelsX(tabWidth);
    const int tabHeightPx = TwipsToPixelsY(tabHeight);
    const int margin = TwipsToPixelsX(250);
    // A page not built yet has none of its controls.
    for (Chart2D* chart : {Graph1, Graph4, Graph5, graph6, Graph7})
        if (chart) chart->resize(std::abs(tabWidthPx - chart->x() - margin), chart->height());
    for (Chart2D* chart : {Graph2, Graph3})
        if (chart) chart->resize(std::abs(tabWidthPx - margin), chart->height());
    for (SpreadGrid* grid : {SSTotals, SSNutTotals, SSCardioTotals, SS6, SS7, SSWatches, SSWellness})
        if (grid) grid->resize(std::abs(tabWidthPx - margin), std::abs(tabHeightPx - grid->y() - TwipsToPixelsY(500)));
    // The Log Book's list and text end a margin above the page's bottom; the
    // page is the tab less its bar and frame.
    const int pageHeightPx = tabHeightPx - SummaryTab->tabBar()->sizeHint().height() - 4;
    const int bottomPx = std::abs(pageHeightPx - TwipsToPixelsY(105));
    if (RTB) RTB->resize(std::abs(tabWidthPx - RTB->x() - margin), std::abs(bottomPx - RTB->y()));
    if (list1) list1->resize(list1->width(), std::abs(bottomPx - list1->y()));
    update();
}

} // namespace qv
