/*
 * Runs the window where the user keeps one day's medication and reading lines, rates nine named
 * scales and charts the history of either. Picks, drops, saved lists and stored days all become
 * grid rows through appendLine; SaveMeds writes the grid back as the whole day and puts the new
 * row keys into a hidden column, which deleting relies on. Names and sliders store themselves at
 * each change, except while LoadingWellness marks that code is filling them. graphShown_ remembers
 * what the chart holds, so a later change redraws only the graph it belongs to. The constructor
 * only builds and connects the controls; Load then reads the stored data.
 */
#include "wellness/frmMainWellness.h"

#include "core/DateChooser.h"
#include "core/FormKit.h"
#include "core/Ini.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/Sounds.h"
#include "core/TimeText.h"
#include "core/WellnessHooks.h"
#include "records/WellnessRatings.h"
#include "platform/XPSlider.h"
#include "core/frmInput.h"
#include "core/frmLists.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"
#include "platform/Twips.h"
#include "wellness/WellnessGraph.h"
#include "wellness/WellnessItemList.h"
#include "wellness/WellnessPage.h"
#include "wellness/WellnessRows.h"

#include <QApplication>
#include "wellness/frmMeds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdlib>

namespace qv {

using namespace wellness;

namespace {

const QString MessageTitle = QStringLiteral("Message");

// Design places in twips.
constexpr int DesignWidth = 16200;
constexpr int DesignHeight = 9465;
constexpr int TitleHeight = 390;
constexpr int PanelTop = 375;
// Measured from the top of pnlWorkouts, not of the window, because list1 is a child of that panel;
// resizeEvent therefore subtracts it from the panel's height.
constexpr int ListTop = 660;
constexpr int ScalesLeft = 3810;
constexpr int GridLeft = 5310;
constexpr int GraphLeft = 3855;
constexpr int GraphTop = 6090;
// The chart gets this height when the page is 8190 twips high: resizeEvent leaves 8190 - 6090 -
// 600 = 1500.
constexpr int GraphMinimum = 1500;

// The "tt" part is the AM/PM mark of a time format: "h:mm tt" gives true, "HH:mm" gives false. The
// texts put into Time cells and the 24-hour setting of those cells both follow this answer, so
// they have to keep using the same test.
bool TwelveHourClock() { return GetLocaleTimeFormat().contains(QLatin1String("tt")); }

// A stored time as a Time cell shows it: the 12-hour form "09:30 PM" or the
// 24-hour form "21:30" by the locale's clock; a text that is no time of day
// unchanged.
QString ShownTime(const QString& stored)
{
    const auto t = ParseStoredTime(stored);
    if (!t) return stored;
    return TwelveHourClock() ? FormatStoredTime(*t) : t->toString(QStringLiteral("HH:mm"));
}



} // namespace

// The order of the three build calls matters: buildScales places its controls inside GroupBox1,
// which buildControls makes, and connectEvents uses the pointers both have set. Connecting last
// also keeps the setup of the controls from reaching the handlers.
frmMainWellness::frmMainWellness()
{
    setObjectName(QStringLiteral("frmMainWellness"));
    setWindowTitle(QStringLiteral("Wellness"));
    SetBackColor(this, QColor(224, 224, 224));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SizeTwips(this, DesignWidth, DesignHeight);
    // The scales' group follows the right edge: the window is never narrower
    // than its design, where the third column of scales fits the group, nor
    // lower than the chart's top, its margin and a chart of GraphMinimum. The
    // main window's area scrolls to the rest.
    setMinimumSize(TwipsToPixelsX(DesignWidth), TwipsToPixelsY(GraphTop + GraphMinimum + 600));
    buildControls();
    buildScales();
    connectEvents();
}

frmMainWellness::~frmMainWellness() = default;

void frmMainWellness::buildControls()
{
    GroupBox3 = new QFrame(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(GroupBox3, 0, 0, 16215, TitleHeight);
    lblCategory = Named(MakeLabel(QStringLiteral("Wellness"), GroupBox3, 105, 60, 1035, 285), "lblCategory");
    QFont titleFont = DesignFont(QStringLiteral("Arial"), 12);
    titleFont.setBold(true);
    lblCategory->setFont(titleFont);
    SetBackColor(lblCategory, palette().color(QPalette::Active, QPalette::Highlight));
    lblCategory->adjustSize();

    pnlWorkouts = new QFrame(this);
    pnlWorkouts->setObjectName(QStringLiteral("pnlWorkouts"));
    SetBackColor(pnlWorkouts, palette().color(QPalette::Inactive, QPalette::Window).darker(110));
    PlaceTwips(pnlWorkouts, 0, PanelTop, 3750, 9090);
    cmdMeds = Named(MakeButton(QStringLiteral("Medications"), pnlWorkouts, 120, 150, 1785, 450), "cmdMeds");
    cmdReadings = Named(MakeButton(QStringLiteral("Readings"), pnlWorkouts, 1965, 150, 1680, 450), "cmdReadings");
    list1 = new WellnessItemList(pnlWorkouts);
    list1->setObjectName(QStringLiteral("list1"));
    PlaceTwips(list1, 120, ListTop, 3480, 7830);
    cmdAdd = Named(MakeButton(QStringLiteral("Add Medication to List"), pnlWorkouts, 195, 8565, 3435, 450), "cmdAdd");
    cmdAdd->setEnabled(false);

    cmdSave = Named(MakeButton(QStringLiteral("Save"), this, 5310, 525, 1395, 480), "cmdSave");
    cmdSave->setEnabled(false);
    cmdPrint = Named(MakeButton(QStringLiteral("Print"), this, 6750, 510, 1395, 480), "cmdPrint");
    cmdPrint->setEnabled(false);
    cmdGetLast = Named(MakeButton(QStringLiteral("Get Last Saved"), this, 8190, 510, 1830, 480), "cmdGetLast");
    cmdGetLast->setToolTip(QStringLiteral("Get Last Saved Meds and Readings Record"));
    PushButton2 = Named(MakeButton(QStringLiteral("New"), this, 10080, 525, 1350, 480), "PushButton2");
    chkRemind = Named(MakeCheck(QStringLiteral("Remind me of Wellness Times"), this, 11760, 675, 2805, 270), "chkRemind");
    cmdUp = Named(MakeButton(QStringLiteral("Move Up"), this, 3915, 1185, 1320, 450), "cmdUp");
    cmdUp->setToolTip(QStringLiteral("Move Up"));
    cmdDown = Named(MakeButton(QStringLiteral("Move Down"), this, 3915, 1635, 1320, 450), "cmdDown");
    cmdDown->setToolTip(QStringLiteral("Move Down"));
    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), this, 3915, 2100, 1320, 450), "cmdDelete");
    cmdDelete->setToolTip(QStringLiteral("Cut"));
    for (QPushButton* b : {cmdUp, cmdDown, cmdDelete}) b->setEnabled(false);

    SSWellness = new SpreadGrid(this);
    SSWellness->setObjectName(QStringLiteral("SSWellness"));
    PlaceTwips(SSWellness, GridLeft, 1095, 10770, 2535);
    SSWellness->setDropEnabled(true);
    // The grid takes the format that WellnessItemList names for its drags, so an entry dragged
    // from list1 arrives in the `dropped` handler as its text.
    SSWellness->setDropFormat(WellnessItemList::MimeType);

    labeldish = Named(MakeLabel(QStringLiteral("Saved Lists"), this, 4335, 3795, 855, 240), "labeldish");
    cboDish = Named(MakeList(this, 5295, 3705, 3690), "cboDish");
    Label3 = Named(MakeLabel(QStringLiteral("Action"), this, 9345, 3795, 465, 240), "Label3");
    cboCommands = Named(MakeList(this, 9945, 3720, 2490), "cboCommands");
    cmdTemplate = Named(MakeButton(QStringLiteral("Create Wellness Template"), this, 12525, 3690, 2700, 390), "cmdTemplate");
    Label1 = Named(MakeLabel(QStringLiteral("Medications"), this, 12525, 3780, 855, 210), "Label1");
    // The label is never seen but holds state: its text is the name of the pick list now in list1.
    // The Medications and Readings buttons change it together with the list, and PushButton2_Click
    // reads it to know which list to edit.
    Label1->setVisible(false);

    GroupBox1 = Named(MakeFrame(QStringLiteral("Wellness"), this, ScalesLeft, 4185, 12225, 1515), "GroupBox1");

    Label2 = Named(MakeLabel(QStringLiteral("* Note - To Zoom In drag a box around an area in the graph.  "
                                          "To Zoom Out right-click on the graph."),
                           this, 3780, 5835, 7065, 210),
                   "Label2_44");
    Label2->adjustSize();
    Graph1 = new Chart2D(this);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    PlaceTwips(Graph1, GraphLeft, GraphTop, 12255, 3315);
    Graph1->setChartType(Chart2D::Line);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    // Load hands this timer to AddValueHoverLabel together with the chart. Single shot means that
    // each start gives one timeout, after 2000 ms.
    Timer2->setSingleShot(true);
}

// Lays the nine scales out in three columns of three, filled downwards. Scale 4, for instance, has
// column 4 / 3 = 1 and row 4 % 3 = 1, so its top is 390 + 360 = 750 and its check box stands at
// 4065. The index is shared by check box, name and slider, and is the one passed on when a name or
// rating is stored.
void frmMainWellness::buildScales()
{
    const QStringList names = DefaultWellnessNames();
    constexpr int CheckLeft[3] = {300, 4065, 7890};
    constexpr int EditLeft[3] = {615, 4440, 8220};
    constexpr int SliderLeft[3] = {1845, 5685, 9405};
    for (int i = 0; i < 9; ++i) {
        const int column = i / 3;
        const int top = 390 + (i % 3) * 360;
        CheckBox1[i] = MakeCheck(QString(), GroupBox1, CheckLeft[column], top, 225, 225);
        CheckBox1[i]->setObjectName(QStringLiteral("CheckBox1_%1").arg(i));
        // The rating names are the user's own: translation leaves them as typed.
        FlatEdit1[i] = new QLineEdit(names.value(i), GroupBox1);
        FlatEdit1[i]->setObjectName(QStringLiteral("FlatEdit1_%1").arg(i));
        PlaceTwips(FlatEdit1[i], EditLeft[column], top - 15, 1080, 255);
        XPSlider1[i] = MakeRatingSlider(GroupBox1, QStringLiteral("XPSlider1_%1").arg(i));
        PlaceTwips(XPSlider1[i], SliderLeft[column], top - 30, 2070, 300);
    }
}

void frmMainWellness::connectEvents()
{
    connect(cmdMeds, &QPushButton::clicked, this, &frmMainWellness::cmdMeds_Click);
    connect(cmdReadings, &QPushButton::clicked, this, &frmMainWellness::cmdReadings_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMainWellness::cmdAdd_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveMeds(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintWellness(CurrentDate, QStringLiteral("Wellness")); });
    connect(cmdGetLast, &QPushButton::clicked, this, &frmMainWellness::cmdGetLast_Click);
    connect(PushButton2, &QPushButton::clicked, this, &frmMainWellness::PushButton2_Click);
    connect(cmdTemplate, &QPushButton::clicked, this, &frmMainWellness::cmdTemplate_Click);
    connect(chkRemind, &QCheckBox::toggled, this, &frmMainWellness::chkRemind_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmMainWellness::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmMainWellness::cmdDown_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMainWellness::DeleteActiveLine);
    connect(cboCommands, &QComboBox::activated, this, &frmMainWellness::cboCommands_Click);
    list1->onPick = [this] { cmdAdd->setEnabled(list1->pickedText().has_value()); };
    // Space or Enter on the picked entry adds it, as its button does.
    list1->onChoose = [this] {
        if (cmdAdd->isEnabled()) cmdAdd->click();
    };

    connect(SSWellness, &SpreadGrid::clicked, this, &frmMainWellness::SSWellness_Click);
    // A line reached by the arrow keys is picked as a click picks it; a move
    // of the active cell made by code or by a click picks nothing more.
    connect(SSWellness, &SpreadGrid::leaveRow, this, [this](int, int newRow) {
        // Each test drops one kind of move: a pressed mouse button means a click, which has its
        // own handler; focus outside the grid means a button or other code moved the cell; blocked
        // signals mean the grid is being changed quietly. The focus widget can be null, so it is
        // tested before use.
        const QWidget* focus = QApplication::focusWidget();
        if (QApplication::mouseButtons() == Qt::NoButton && focus && SSWellness->isAncestorOf(focus)
            && !SSWellness->signalsBlocked())
            SSWellness_Click(ColItem, newRow);
    });
    connect(SSWellness, &SpreadGrid::changed, this, [this](int, int) { cmdSave->setEnabled(true); });
    connect(SSWellness, &SpreadGrid::keyDown, this, [this](int& keyCode, int) {
        if (keyCode != vbKeyDelete) return;
        const int r = SSWellness->activeRow();
        if (r >= 1 && r <= SSWellness->maxRows()) {
            // The code is passed by reference, so the caller sees 0 instead of Delete once the
            // line is taken. With no valid active row, as in an empty grid, the key is left as it
            // came.
            keyCode = 0;
            DeleteActiveLine();
        }
    });
    connect(SSWellness, &SpreadGrid::dropped, this, [this](int, int, const QString& text) {
        // A dropped entry is only added to the grid and waits for Save, while cmdAdd_Click stores
        // at once.
        appendEntry(text);
        cmdSave->setEnabled(true);
    });

    for (int i = 0; i < 9; ++i) {
        connect(CheckBox1[i], &QCheckBox::toggled, this, [this, i] { GraphSlider(i); });
        connect(FlatEdit1[i], &QLineEdit::textChanged, this, [this, i] { FlatEdit1_Change(i); });
        connect(XPSlider1[i], &XPSlider::Changed, this, [this, i] { XPSlider1_Changed(i); });
    }
}

// --- loading and activation ----------------------------------------------------------------

void frmMainWellness::Load()
{
    {
        const QSignalBlocker blocker(cboCommands);
        // The places in this list are the case numbers in cboCommands_Click: the blank entry is 0,
        // "Load this Existing List" is 1 and "Delete this List" is 4. Moving or inserting an entry
        // means changing that switch as well.
        cboCommands->addItems({QStringLiteral(" "), QStringLiteral("Load this Existing List"),
                               QStringLiteral("Save this List"), QStringLiteral("Save to Multiple Days"),
                               QStringLiteral("Delete this List")});
        cboCommands->setCurrentIndex(0);
    }
    fillTemplates();
    DialogText.clear();

    // The key column is the last one, so this makes room for the six titled columns and the key.
    // Row 0 holds the headings; the lines start at row 1.
    SSWellness->setMaxCols(ColKey);
    const char* titles[] = {"Taken", "Time", "Item", "Amount 1", "Amount 2", "Measure"};
    const double widths[] = {5, 12, 30, 10, 10, 15};
    for (int c = 1; c <= 6; ++c) {
        SSWellness->setColWidth(c, widths[c - 1]);
        SSWellness->setCellText(c, 0, QString::fromLatin1(titles[c - 1]));
    }
    SSWellness->setColWidth(ColKey, 0);   // the line's key
    LoadMeds(QString());

    list1->clear();
    LoadList(QStringLiteral("Medications"));
    {
        // Without the blocker, showing the stored setting would fire `toggled`, and
        // chkRemind_Click would write the setting back and switch the reminder again.
        const QSignalBlocker blocker(chkRemind);
        chkRemind->setChecked(RemindMedications);
    }
    AddValueHoverLabel(Graph1, Timer2);
    CreateZoomActions();
    CurrentView = QStringLiteral("Wellness");
    LoadWellness();

    if (QMdiArea* area = Form::mdiArea(); area && !activationWatched_) {
        // Keeps a second Load from connecting the handler again, which would reload the day twice
        // at each activation.
        activationWatched_ = true;
        // Activation is this window becoming the active child window after
        // another one was; focus coming back from its own dialogs is none.
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            // Qt reports a null window when no child window is active. Leaving lastActive_ as it
            // is then means that going from this window to none and back does not count as coming
            // from another window.
            if (!w) return;
            const bool fromAnother = lastActive_ != w;
            // Set before Form_Activate runs, because that call can open a message; an activation
            // signalled meanwhile is then compared with this window and does not start a second
            // reload.
            lastActive_ = w;
            if (w == subWindow() && fromAnother) Form_Activate();
        });
    }
}

void frmMainWellness::Form_Activate()
{
    if (!isLoaded() || isUnloaded()) return;
    CurrentView = QStringLiteral("Wellness");
    LoadMeds(QString());
    // The names and sliders show what is stored now: the new day's ratings
    // (or a move would store the old day's ratings on the new one), and
    // those the calendar's day panel stored meanwhile.
    LoadWellness();
}

// Fills the nine names and sliders from what is stored for the current user and day.
// LoadingWellness stays true throughout, because setText and setValue can fire the change
// handlers; without it a half-filled window would be written back, mixing the old day's slider
// positions with the new day's.
void frmMainWellness::LoadWellness()
{
    const auto user = CurrentUser();
    if (!user) return;
    LoadingWellness = true;
    // Two failures are kept apart: a failed read is thrown and ends the loading, while a failure
    // to store names comes back through this variable, so that the names and sliders are still
    // filled.
    std::optional<Failure> notStored;
    try {
        QStringList shown;
        for (QLineEdit* box : FlatEdit1) shown.append(box->text());
        const QStringList names = LoadWellnessNames(CurrentUserId, shown, &notStored);
        for (int i = 0; i < 9; ++i) FlatEdit1[i]->setText(names.value(i));
        const auto values = WellnessSliderValues(CurrentUserId, ParseStoredDate(GetCurrentDate()));
        for (int i = 0; i < 9; ++i)
            if (values[size_t(i)]) XPSlider1[i]->setValue(*values[size_t(i)]);
        wellnessDay_ = GetCurrentDate();
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The wellness ratings could not be read"), MessageTitle);
    }
    // The names shown and not stored are tried again at each activation, and
    // said once.
    if (notStored && !namesFailureSaid_) {
        namesFailureSaid_ = true;
        ShowFailure(*notStored, QStringLiteral("The rating names could not be saved"), MessageTitle);
    }
    LoadingWellness = false;
    // The handlers skipped their redraw while loading, so one redraw here catches up for all nine
    // scales.
    redrawScaleGraph();
}

// Adds to what list1 already holds, so callers clear it first; otherwise the entries of both pick
// lists would stand together.
void frmMainWellness::LoadList(const QString& listtype)
{
    try {
        list1->addItems(PickListItems(listtype));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be read"), MessageTitle);
    }
}

void frmMainWellness::cmdMeds_Click()
{
    cmdAdd->setText(QStringLiteral("Add Medication to List"));
    Label1->setText(QStringLiteral("Medications"));
    list1->clear();
    LoadList(QStringLiteral("Medications"));
}

void frmMainWellness::cmdReadings_Click()
{
    cmdAdd->setText(QStringLiteral("Add Reading to List"));
    Label1->setText(QStringLiteral("Readings"));
    list1->clear();
    LoadList(QStringLiteral("Readings"));
}

// Fires at each keystroke, so each intermediate text is stored, not just the finished name. The
// redraw follows because GraphSlider takes its names from these boxes; after a failed store the
// chart is left as it was.
void frmMainWellness::FlatEdit1_Change(int index)
{
    if (LoadingWellness || !CurrentUser()) return;
    try {
        SaveWellnessName(CurrentUserId, index, FlatEdit1[index]->text());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The rating's name could not be stored"), MessageTitle);
        return;
    }
    redrawScaleGraph();
}

// All nine positions are read from the sliders and passed along with the index of the one that
// moved. The sliders must therefore already show the current day, which LoadWellness sees to at
// each activation.
void frmMainWellness::XPSlider1_Changed(int index)
{
    if (LoadingWellness || !CurrentUser()) return;
    std::array<int, 9> values{};
    for (int i = 0; i < 9; ++i) values[size_t(i)] = XPSlider1[i]->Value();
    try {
        SaveWellnessRating(CurrentUserId, ParseStoredDate(GetCurrentDate()), index, values);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The rating could not be stored"), MessageTitle);
        return;
    }
    redrawScaleGraph();
}

// The shared flag and the running reminder change in any case. The database is written only when
// there is a user, and a failed write is reported but does not stop the switch for this session.
void frmMainWellness::chkRemind_Click()
{
    RemindMedications = chkRemind->isChecked();
    if (const auto user = CurrentUser()) {
        try {
            SetRemind(*user, RemindMedications);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The reminder setting could not be stored"), MessageTitle);
        }
    }
    SwitchMedicationReminder(RemindMedications);
}

// --- the grid ------------------------------------------------------------------------------

void frmMainWellness::appendLine(bool done, const QString& time, const QString& item, const QString& amount,
                                 const QString& amount2, const QString& measure, qint64 key)
{
    // Rows count from 1, so with three lines the new one becomes row 4. setPosition picks the cell
    // that the following type and text calls act on, and the type is set before the text.
    const int r = SSWellness->maxRows() + 1;
    SSWellness->setMaxRows(r);
    SSWellness->setPosition(ColTaken, r);
    SSWellness->setCellType(SpreadGrid::CellCheckBox);
    SSWellness->setTypeHAlign(SpreadGrid::AlignCenter);
    SSWellness->setText(done ? QStringLiteral("1") : QStringLiteral("0"));
    SSWellness->setPosition(ColTime, r);
    SSWellness->setCellType(SpreadGrid::CellTime);
    SSWellness->setTypeTime24Hour(!TwelveHourClock());
    SSWellness->setText(time);
    SSWellness->setPosition(ColItem, r);
    SSWellness->setCellType(SpreadGrid::CellStatic);
    SSWellness->setText(item);
    SSWellness->setCellText(ColAmount, r, amount);
    SSWellness->setCellText(ColAmount2, r, amount2);
    SSWellness->setCellText(ColMeasure, r, measure);
    // An empty key marks a line that is not stored yet: read back as a number it gives 0, and
    // DeleteActiveLine then leaves the database alone.
    SSWellness->setCellText(ColKey, r, key > 0 ? QString::number(key) : QString());
}

// Adds an untaken line for the item at the present time, with the default amounts and measure of
// its pick list entry. If there are no defaults, or reading them fails, the line is still added
// with those cells empty, so the pick is not lost.
void frmMainWellness::appendEntry(const QString& item)
{
    const QTime now = Clock::now().time();
    const QString time = TwelveHourClock() ? FormatStoredTime(now) : now.toString(QStringLiteral("HH:mm"));
    std::optional<PickDefaults> defaults;
    try {
        if (!item.isEmpty()) defaults = PickListDefaults(item);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be read"), MessageTitle);
    }
    appendLine(false, time, item, defaults ? BoxNumberText(defaults->value) : QString(), defaults ? BoxNumberText(defaults->value2) : QString(),
               defaults ? defaults->measure : QString(), 0);
    // The new line can be edited at once, as a loaded one.
    formatLine(SSWellness->maxRows(), DoseEntries());
}

// Replaces the grid by the stored lines of `tempdate`, or of the current day when that is empty.
// The rows are formatted after all are in, so the list of measures is read once for the whole
// grid.
void frmMainWellness::LoadMeds(const QString& tempdate)
{
    const QString day = tempdate.isEmpty() ? GetCurrentDate() : tempdate;
    SSWellness->setRedraw(false);
    SSWellness->setMaxRows(0);
    if (const auto user = CurrentUser()) {
        try {
            for (const DayLine& l : ReadDayLines(*user, day))
                appendLine(l.done, ShownTime(l.time), l.med, BoxValueText(l.amount), BoxValueText(l.amount2), l.measure, l.id);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The day's medications and readings could not be read"), MessageTitle);
        }
    }
    FormatData();
    SSWellness->setRedraw(true);
    if (SSWellness->maxRows() > 1) cmdPrint->setEnabled(true);
    SSWellness->setActiveCell(1, 1);
    // Comes last, because filling and formatting the grid may count as a change and turn Save on.
    // cmdGetLast_Click relies on this order and turns Save on again after the call.
    cmdSave->setEnabled(false);
}

QStringList frmMainWellness::DoseEntries()
{
    // The blank first entry lets a line have no measure, and formatLine selects it by index 0. It
    // is there even when the list cannot be read.
    QStringList doses{QString()};
    try {
        doses << PickListItems(QStringLiteral("dose"));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list of measures could not be read"), MessageTitle);
    }
    return doses;
}

void frmMainWellness::formatLine(int r, const QStringList& doses)
{
    SSWellness->setPosition(ColTaken, r);
    SSWellness->setCellType(SpreadGrid::CellCheckBox);
    SSWellness->setTypeHAlign(SpreadGrid::AlignCenter);
    SSWellness->setPosition(ColTime, r);
    SSWellness->setCellType(SpreadGrid::CellTime);
    SSWellness->setTypeTime24Hour(!TwelveHourClock());
    SSWellness->setPosition(ColMeasure, r);
    // The text is kept before the cell becomes a combo box and put back once its entries are set.
    // The box is editable, so a stored measure that is not among the entries can still be shown.
    const QString measure = SSWellness->text();
    SSWellness->setCellType(SpreadGrid::CellComboBox);
    SSWellness->setTypeComboItems(doses);
    SSWellness->setTypeComboEditable(true);
    SSWellness->setTypeComboMaxDrop(10);
    SSWellness->setText(measure);
    if (measure.isEmpty()) SSWellness->setTypeComboIndex(0);
}

void frmMainWellness::FormatData()
{
    const int n = SSWellness->maxRows();
    if (n == 0) return;
    const QStringList doses = DoseEntries();
    for (int r = 1; r <= n; ++r) formatLine(r, doses);
}

// Checks both amounts of a row against the limits 0 and MostTypedNumber. It stops at the first one
// refused and makes that cell active, so the user lands where the correction is needed. The name
// passed along reads like "Amount 2 of Aspirin".
bool frmMainWellness::amountsAreNumbers(int row) const
{
    const QString item = SSWellness->cellText(ColItem, row).trimmed();
    for (const auto& [col, heading] : {std::pair{ColAmount, "Amount 1"}, std::pair{ColAmount2, "Amount 2"}}) {
        const QString name = QStringLiteral("%1 of %2").arg(QLatin1String(heading), item);
        if (!ReadNumberField({SSWellness->cellText(col, row), name, 0, MostTypedNumber, SSWellness})) {
            SSWellness->setActiveCell(col, row);
            return false;
        }
    }
    return true;
}

// Stores the whole grid as the current day's lines. Nothing is written unless the amounts of each
// line with an item pass; false means that nothing was stored and Save keeps its state, so the
// user can correct and try again.
bool frmMainWellness::SaveMeds()
{
    const auto user = CurrentUser();
    if (!user) return false;
    QList<LineToSave> lines;
    for (int r = 1; r <= SSWellness->maxRows(); ++r) {
        LineToSave l;
        l.done = SSWellness->cellText(ColTaken, r) == QLatin1String("1");
        l.time = SSWellness->cellText(ColTime, r);
        l.med = SSWellness->cellText(ColItem, r);
        l.amount = SSWellness->cellText(ColAmount, r);
        l.amount2 = SSWellness->cellText(ColAmount2, r);
        l.measure = SSWellness->cellText(ColMeasure, r);
        l.row = r;
        if (!l.med.trimmed().isEmpty() && !amountsAreNumbers(r)) return false;
        // Lines with a blank item go along too, although they are not stored: SaveDayLines answers
        // with one key for each line passed, and leaving some out here would shift the keys
        // against the grid rows.
        lines.append(l);
    }
    QList<qint64> keys;
    try {
        keys = SaveDayLines(*user, GetCurrentDate(), lines);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The day's medications and readings could not be saved"), MessageTitle);
        return false;
    }
    // Saving replaces the day's rows, so the old keys no longer fit. Row r takes keys[r - 1], and
    // a skipped line gets an empty cell. Without this, Delete would look for a row that is gone.
    for (int r = 1; r <= keys.size(); ++r)
        SSWellness->setCellText(ColKey, r, keys[r - 1] > 0 ? QString::number(keys[r - 1]) : QString());
    cmdSave->setEnabled(false);
    // The item's graph shows what is stored now.
    if (graphShown_ == Shown::Item) Graph(graphItem_);
    return true;
}

void frmMainWellness::cmdAdd_Click()
{
    appendEntry(list1->pickedText().value_or(QString()));
    // Save is turned on before the attempt, since SaveMeds turns it off only on success. If
    // another line's amount is refused, the new line stays in the grid and can still be saved.
    cmdSave->setEnabled(true);
    SaveMeds();
    // Stays off until an entry is picked again, so a second press does not add the same item
    // twice.
    cmdAdd->setEnabled(false);
}

// Serves both the Delete button and the Delete key. A stored line leaves the database first, and
// on a failure the grid keeps it, so the two stay in step. A line without a key is only taken out
// of the grid.
void frmMainWellness::DeleteActiveLine()
{
    const int r = SSWellness->activeRow();
    if (r < 1 || r > SSWellness->maxRows()) return;
    const qint64 key = SSWellness->cellText(ColKey, r).toLongLong();
    if (const auto user = CurrentUser(); user && key > 0) {
        try {
            DeleteDayLine(*user, GetCurrentDate(), key);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The line could not be deleted"), MessageTitle);
            return;
        }
    }
    SSWellness->deleteRows(r);
    // The chart may still show the history with the line just removed, so it is emptied instead of
    // being left out of date.
    emptyGraph();
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
}

// Moves the active line up by one; the active cell goes with it, so repeated presses carry the
// same line on. From row 3 it goes to row 2 and Up stays on; from row 2 it goes to row 1 and Up is
// turned off. The new order is stored only by Save, and since ReadDayLines orders by time of day
// first, it counts after a reload only among lines of equal time.
void frmMainWellness::cmdUp_Click()
{
    const int r = SSWellness->activeRow();
    if (r < 2 || r > SSWellness->maxRows()) return;
    SSWellness->swapRows(r, r - 1);
    SSWellness->selectBlock(1, r - 1, ColMeasure, r - 1);
    SSWellness->setActiveCell(1, r - 1);
    SSWellness->setRow(r - 1);
    if (r - 1 == 1) cmdUp->setEnabled(false);
    cmdDown->setEnabled(true);
    cmdSave->setEnabled(true);
    SSWellness->setFocus();
}

void frmMainWellness::cmdDown_Click()
{
    // The last row has nothing below it to swap with, hence `>=`, where cmdUp_Click needs at least
    // row 2.
    const int r = SSWellness->activeRow();
    if (r < 1 || r >= SSWellness->maxRows()) return;
    SSWellness->swapRows(r, r + 1);
    SSWellness->clearSelection();
    SSWellness->setActiveCell(1, r + 1);
    SSWellness->setRow(r + 1);
    if (r + 1 == SSWellness->maxRows()) cmdDown->setEnabled(false);
    cmdUp->setEnabled(true);
    cmdSave->setEnabled(true);
    SSWellness->setFocus();
}

// Brings the latest stored day into the grid as a proposal for the current one. The current day
// itself counts, so if it has stored lines, those are loaded again. Nothing is written until Save,
// which stores the lines under the current day.
void frmMainWellness::cmdGetLast_Click()
{
    const auto user = CurrentUser();
    if (!user) return;
    std::optional<QString> day;
    try {
        day = LastSavedDay(*user, GetCurrentDate());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The last saved day could not be read"), MessageTitle);
        return;
    }
    if (!day) return;
    LoadMeds(*day);
    cmdSave->setEnabled(true);
}

// Makes the row the picked one, whichever column was clicked: Up is off on the first row, Down on
// the last, and the chart turns to the row's item. Clicks on the heading, row 0, are ignored. The
// arrow keys arrive here as well.
void frmMainWellness::SSWellness_Click(int, int row)
{
    if (row < 1 || row > SSWellness->maxRows()) return;
    SSWellness->setRow(row);
    cmdDelete->setEnabled(true);
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < SSWellness->maxRows());
    SSWellness->setCol(ColItem);
    Graph(SSWellness->cellText(ColItem, row));
}

void frmMainWellness::PushButton2_Click() { EditPickList(Label1->text()); }

void frmMainWellness::cmdTemplate_Click() { DefaultInstance<frmMeds>()->ShowModal(); }

// --- graphs ------------------------------------------------------------------------------

void frmMainWellness::CreateZoomActions() { Graph1->setZoomEnabled(true); }

// Setting Shown::None matters as much as clearing the points: a later save or a moved slider would
// otherwise draw the old graph again.
void frmMainWellness::emptyGraph()
{
    graphShown_ = Shown::None;
    Graph1->setRedraw(false);
    Graph1->clearPointLabels();
    Graph1->setLegendVisible(false);
    Graph1->setSeriesCount(2);
    for (int s = 1; s <= 2; ++s) {
        Graph1->setSeriesLabel(s, QString());
        Graph1->setPointCount(s, 0);
    }
    Graph1->setRedraw(true);
}

// Draws a prepared graph into the chart. Series and points count from 1 while the lists in `g`
// count from 0, and `g.values` must hold a list for each of its seriesCount series. Drawing is off
// meanwhile, so no half-filled chart appears.
void frmMainWellness::showGraph(const GraphData& g, double labelPoints)
{
    Graph1->setRedraw(false);
    Graph1->clearPointLabels();
    Graph1->setSeriesCount(g.seriesCount);
    const int n = int(g.pointLabels.size());
    for (int s = 1; s <= g.seriesCount; ++s) {
        Graph1->setPointCount(s, n);
        const auto& values = g.values[s - 1];
        for (int k = 1; k <= values.size(); ++k) {
            if (values[k - 1]) Graph1->setValue(s, k, *values[k - 1]);
            else Graph1->clearValue(s, k);
        }
    }
    for (const QString& label : g.pointLabels) Graph1->appendPointLabel(label);
    for (int s = 1; s <= g.seriesCount; ++s) Graph1->setSeriesLabel(s, g.seriesLabels.value(s - 1));
    Graph1->setLegendVisible(!g.seriesLabels.isEmpty());
    Graph1->setTitle(g.title);
    // A point's width of room either side, so no point or label sits on the border.
    Graph1->setAxisMin(Chart2D::AxisX, 0);
    // With 5 points, standing at 1 to 5, the axis runs from 0 to 6.
    Graph1->setAxisMax(Chart2D::AxisX, n + 1);
    Graph1->setAxisMin(Chart2D::AxisY, 0);
    Graph1->setAxisMax(Chart2D::AxisY, g.yMax);
    Graph1->setAxisInterval(Chart2D::AxisY, g.yInterval);
    Graph1->setPointLabelFont(DesignFont(QStringLiteral("Arial"), labelPoints));
    Graph1->setPointLabelAngle(45);
    Graph1->setRedraw(true);
}

void frmMainWellness::Graph(const QString& item)
{
    const auto user = CurrentUser();
    if (!user) return;
    // Noted before the history is read, so after a failed read the next successful save tries the
    // same item again.
    graphShown_ = Shown::Item;
    graphItem_ = item;
    try {
        showGraph(BuildItemGraph(item, ItemHistory(*user, item)), 8);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The item's history could not be read"), MessageTitle);
    }
}

// Draws all ticked scales anew; the index of the one that changed is not needed. Names and ticks
// come from the controls, the ratings from the database, so a rating has to be stored before this
// is called, as XPSlider1_Changed does.
void frmMainWellness::GraphSlider(int)
{
    const auto user = CurrentUser();
    if (!user) return;
    std::array<QString, 9> names;
    std::array<bool, 9> ticked{};
    for (int i = 0; i < 9; ++i) {
        names[size_t(i)] = FlatEdit1[i]->text();
        ticked[size_t(i)] = CheckBox1[i]->isChecked();
    }
    graphShown_ = Shown::Scales;
    try {
        const auto g = BuildScaleGraph(names, ticked, RatingHistory(*user));
        if (!g) {
            // There is no graph to draw, so the points go but graphShown_ stays on Scales: the
            // chart still belongs to the scales, and an item graph returns only when a line is
            // picked.
            Graph1->setRedraw(false);
            Graph1->clearPointLabels();
            for (int s = 1; s <= Graph1->seriesCount(); ++s) Graph1->setPointCount(s, 0);
            Graph1->setRedraw(true);
            return;
        }
        showGraph(*g, 7);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The ratings could not be read"), MessageTitle);
    }
}

// Leaves the chart alone while it shows an item, so that moving a slider or typing a name does not
// push the item's graph away.
void frmMainWellness::redrawScaleGraph()
{
    if (graphShown_ == Shown::Scales) GraphSlider(0);
}

// --- the page ----------------------------------------------------------------------------------

void frmMainWellness::PrintWellness(const QString& day, const QString& description)
{
    PageInput in;
    in.userName = CurrentUserName;
    in.day = day;
    in.description = description;
    for (int r = 1; r <= SSWellness->maxRows(); ++r)
        in.lines.append({SSWellness->cellText(ColTaken, r) == QLatin1String("1"), SSWellness->cellText(ColTime, r),
                         SSWellness->cellText(ColItem, r), SSWellness->cellText(ColAmount, r),
                         SSWellness->cellText(ColAmount2, r), SSWellness->cellText(ColMeasure, r)});
    if (WriteReportPage(WellnessPageName(description), WellnessPage(in))) showReportPage();
}

void frmMainWellness::showReportPage() { WebViewRequest(QString(), ReportPage, true); }

// --- saved lists ---------------------------------------------------------------------------

void frmMainWellness::fillTemplates()
{
    const QSignalBlocker blocker(cboDish);
    cboDish->clear();
    if (const auto user = CurrentUser()) {
        try {
            cboDish->addItems(TemplateNames(*user));
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The saved lists could not be read"), MessageTitle);
        }
    }
    // Qt selects the first entry when an empty box is filled; -1 undoes that, so no saved list is
    // acted on that the user did not choose.
    cboDish->setCurrentIndex(-1);
}

// Runs the chosen command and then empties the box, so the choice does not look like a lasting
// setting. Saving and deleting return false when they were called off or could not start, and the
// command then stays visible. Setting the index from code does not fire `activated`, so this does
// not call itself.
void frmMainWellness::cboCommands_Click()
{
    const int index = cboCommands->currentIndex();
    if (index < 0) return;
    bool stays = false;
    switch (index) {
    case 1: loadTemplate(); break;
    case 2: stays = !saveTemplate(); break;
    case 3: saveToDays(); break;
    case 4: stays = !deleteTemplate(); break;
    default: break;
    }
    if (!stays) cboCommands->setCurrentIndex(-1);
}

// Replaces the grid by the saved list, as untaken lines without keys. An empty or unknown list
// leaves the grid as it is. The database changes only with Save, which then replaces the day's
// lines by these.
void frmMainWellness::loadTemplate()
{
    const auto user = CurrentUser();
    if (!user) return;
    QList<TemplateLine> lines;
    try {
        lines = ReadTemplate(*user, cboDish->currentText());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The saved list could not be read"), MessageTitle);
        return;
    }
    if (lines.isEmpty()) return;
    SSWellness->setRedraw(false);
    SSWellness->setMaxRows(0);
    for (const TemplateLine& l : lines)
        appendLine(false, ShownTime(l.time), l.item, PlainNumber(l.amount), PlainNumber(l.amount2), l.measure, 0);
    // A spare blank line at the end. Its item is empty, so SaveMeds passes it on without checking
    // amounts and it is not stored.
    appendLine(false, QString(), QString(), QString(), QString(), QString(), 0);
    FormatData();
    SSWellness->setRedraw(true);
    SSWellness->setActiveCell(1, 1);
    cmdSave->setEnabled(true);
}

// Saves the grid's lines with an item as a named list; the Taken marks are not part of it. The
// result tells cboCommands_Click whether the command is finished: false for no user, a refused
// amount, no lines or no name, true once storing was tried, even if it failed.
bool frmMainWellness::saveTemplate()
{
    const auto user = CurrentUser();
    if (!user) return false;
    QList<TemplateLine> lines;
    for (int r = 1; r <= SSWellness->maxRows(); ++r) {
        const QString item = SSWellness->cellText(ColItem, r);
        if (item.trimmed().isEmpty()) continue;
        if (!amountsAreNumbers(r)) return false;
        const QString time = SSWellness->cellText(ColTime, r).trimmed();
        const auto t = ParseStoredTime(time);
        // Times go in the stored form whatever the clock shown, so "21:30" becomes "09:30 PM"; a
        // text that is no time is kept, trimmed. A list holds amounts as plain numbers, so an
        // empty amount becomes 0.
        lines.append({t ? FormatStoredTime(*t) : time, item, TypedNumber(SSWellness->cellText(ColAmount, r)).value_or(0),
                      TypedNumber(SSWellness->cellText(ColAmount2, r)).value_or(0), SSWellness->cellText(ColMeasure, r)});
    }
    if (lines.isEmpty()) {
        MsgBox(QStringLiteral("You must add items before saving as a Template."), vbOKOnly,
               QCoreApplication::applicationName());
        return false;
    }
    const QString name = InputBox(QStringLiteral("List Name")).trimmed();
    if (name.isEmpty()) return false;
    try {
        SaveTemplate(*user, name, lines);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be saved"), MessageTitle);
        return true;
    }
    // Refilling the box drops its selection, so the saved name is selected only afterwards.
    fillTemplates();
    SelectListItem(cboDish, name);
    DialogText.clear();
    return true;
}

void frmMainWellness::saveToDays()
{
    const auto user = CurrentUser();
    if (!user) return;
    const QString name = cboDish->currentText().trimmed();
    try {
        // Looked up first, so the user is not asked for dates when the list is missing or has no
        // lines.
        if (ReadTemplate(*user, name).isEmpty()) return;
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The saved list could not be read"), MessageTitle);
        return;
    }
    const QStringList days = ChooseDates(name);
    DialogText.clear();
    if (days.isEmpty()) return;
    {
        // The block ends before the sound and the closing message, so the wait cursor is gone by
        // the time the user has to answer.
        const WaitCursor wait;
        SelectedCalendarKey.clear();
        try {
            LayTemplate(*user, name, days);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The list could not be saved to the days"), MessageTitle);
            return;
        }
    }
    PlaySoundFile(QStringLiteral("wcomplete.mp3"));
    MsgBox(QStringLiteral("Wellness Template Scheduled."), vbInformation, MessageTitle);
}

bool frmMainWellness::deleteTemplate()
{
    const auto user = CurrentUser();
    if (!user) return false;
    // Anything but Yes counts as no, and the false result keeps the command standing in the box.
    if (MsgBox(QStringLiteral("Delete this Template?"), vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes)
        return false;
    try {
        DeleteTemplate(*user, cboDish->currentText());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The list could not be deleted"), MessageTitle);
        return true;
    }
    fillTemplates();
    DialogText.clear();
    return true;
}

// --- layout ----------------------------------------------------------------------------------

void frmMainWellness::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    const int w = PixelsToTwipsX(pageSize().width());
    const int h = PixelsToTwipsY(pageSize().height());
    const int panelHeight = std::abs(h - TitleHeight);
    pnlWorkouts->resize(pnlWorkouts->width(), TwipsToPixelsY(panelHeight));
    const int listHeight = std::abs(panelHeight - ListTop - 1100);
    list1->resize(list1->width(), TwipsToPixelsY(listHeight));
    cmdAdd->move(cmdAdd->x(), TwipsToPixelsY(ListTop + listHeight + 60));
    GroupBox3->resize(TwipsToPixelsX(w), GroupBox3->height());
    GroupBox1->resize(TwipsToPixelsX(std::abs(w - ScalesLeft - 300)), GroupBox1->height());
    SSWellness->resize(TwipsToPixelsX(std::abs(w - GridLeft - 400)), SSWellness->height());
    // std::abs keeps a size from going negative on a page smaller than the fixed parts: at a
    // height of 6000 the difference is -690 and the chart gets 690.
    Graph1->resize(TwipsToPixelsX(std::abs(w - GraphLeft - 300)), TwipsToPixelsY(std::abs(h - GraphTop - 600)));
}

} // namespace qv
