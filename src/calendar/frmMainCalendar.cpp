/*
 * Shows the user's calendar rows as events and keeps the global current day, the day panel and the
 * other windows in step with the selection. Load sets up the control and calls ShowDay, which
 * empties the store and picks the months to show; ShowShownMonths then reads those months as they
 * become visible. Clicks and drags arrive as signals of Cal: opening an item puts its key in a
 * global before the target window opens, and a move goes through MoveCalendarItem. Rows written
 * elsewhere arrive through CalendarRowNotifier and are read again by key. Initialising holds back
 * the selection handler until Load has finished.
 */
#include "calendar/frmMainCalendar.h"

#include "calendar/CalendarRows.h"
#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/DayPanelHooks.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/TimeText.h"
#include "core/UserDataNotifier.h"
#include "core/globals.h"
#include "platform/CalendarDatePicker.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace qv {

namespace {

// Custom property of an event that holds the row's trimmed activity; ShowAddedRow and
// ShowChangedRow write it.
const QString TypeProperty = QStringLiteral("type");

// Design sizes in twips.
constexpr int CalTop = 420;
constexpr int PickerWidth = 2655;
constexpr int TabHeight = 1785;
// Up to this height the day panel keeps TabHeight; Form_Resize shares out only what lies above it.
constexpr int DesignHeight = 9895;
constexpr int BannerWidth = 2400;
// The banner on the calorie tab shows only in windows wider than this.
constexpr int WideWindow = 18705;

} // namespace

frmMainCalendar::frmMainCalendar(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmMainCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    SizeTwips(this, 11840, DesignHeight);

    lblCaption = new QLabel(QStringLiteral(" Calendar"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont captionFont(QStringLiteral("Arial"), 12);
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);
    PlaceTwips(lblCaption, 0, 60, 3000, 330);

    cmdAddUser = new QPushButton(this);
    cmdAddUser->setObjectName(QStringLiteral("cmdAddUser"));
    cmdAddUser->setToolTip(QStringLiteral("Add User"));
    cmdAddUser->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    PlaceTwips(cmdAddUser, 3150, 30, 420, 360);
    connect(cmdAddUser, &QPushButton::clicked, this, [] { OpenCalendarTarget(CalendarTarget::Note); });

    PushButton1 = new QPushButton(this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setToolTip(QStringLiteral("Add User"));
    PushButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PlaceTwips(PushButton1, 3630, 30, 420, 360);
    connect(PushButton1, &QPushButton::clicked, this, [] { OpenCalendarTarget(CalendarTarget::QuickPick); });

    Cal = new CalendarControl(this);
    Cal->setObjectName(QStringLiteral("Cal"));
    // The same limit the notes dialog sets on its type box, as both texts end up as the row's
    // name.
    Cal->setSubjectMaxLength(CalendarNameLength);
    PlaceTwips(Cal, 15, CalTop, 9120, 7110);

    wndDatePicker = new CalendarDatePicker(this);
    wndDatePicker->setObjectName(QStringLiteral("wndDatePicker"));
    PlaceTwips(wndDatePicker, 9180, CalTop, PickerWidth, 7130);

    tabsummary = new QTabWidget(this);
    tabsummary->setObjectName(QStringLiteral("tabsummary"));
    const char* tabs[] = {"Calorie Totals", "Workouts", "Cardio", "Nutrition", "Wellness", "Graphs", "Goals"};
    for (const char* caption : tabs) tabsummary->addTab(new QWidget(tabsummary), QString::fromLatin1(caption));
    PlaceTwips(tabsummary, 0, 7560, 11580, TabHeight);

    // The personal goals, edited in their own window.
    cmdSetupGoals = new QPushButton(QStringLiteral("Setup Goals"), tabsummary->widget(TabGoals));
    cmdSetupGoals->setObjectName(QStringLiteral("cmdSetupGoals"));
    cmdSetupGoals->setToolTip(QStringLiteral("Fill my Goals"));
    PlaceTwips(cmdSetupGoals, 7080, 60, 1400, 375);
    connect(cmdSetupGoals, &QPushButton::clicked, this, [this] {
        OpenCalendarTarget(CalendarTarget::Goals);   // modal: the list is read again when it closes
        loadgoals();
    });

    Picture4 = new QLabel(tabsummary->widget(TabCalories));
    Picture4->setObjectName(QStringLiteral("Picture4"));
    PlaceTwips(Picture4, 0, 0, BannerWidth, 1200);
    Picture4->setVisible(false);

    buildDayPanel(this, tabsummary);
    // Gives the day panel a callback into this window, so it can ask for the water tab to be read
    // again.
    SetDayPanelWaterReloader(this, [this] { ReloadWaterTabIfShown(); });

    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(300);

    // These handlers answer the control, some through pointer arguments, and are connected before
    // Load fills anything. Load therefore relies on Initialising and on an empty monthsShown_ to
    // keep early signals from reading rows.
    connect(Cal, &CalendarControl::doubleClicked, this, &frmMainCalendar::OpenItemOrLauncher);
    connect(Cal, &CalendarControl::mousePressed, this, &frmMainCalendar::PrepareCalendarMenu);
    connect(Cal, &CalendarControl::keyPressed, this, &frmMainCalendar::SwallowDeleteKey);
    connect(Cal, &CalendarControl::beforeEditOperation, this, &frmMainCalendar::RefuseSubjectEdit);
    connect(Cal, &CalendarControl::eventChanged, this, &frmMainCalendar::RewriteMovedItem);
    connect(Cal, &CalendarControl::selectionChanged, this, &frmMainCalendar::ApplySelectedDay);
    connect(Cal, &CalendarControl::visibleRangeChanged, this, &frmMainCalendar::ShowShownMonths);

    // Every writer of calendar rows announces its committed changes here.
    CalendarRowNotifier* rows = CalendarRowNotifier::instance();
    connect(rows, &CalendarRowNotifier::rowAdded, this, &frmMainCalendar::ShowAddedRow);
    connect(rows, &CalendarRowNotifier::rowChanged, this, &frmMainCalendar::ShowChangedRow);
    connect(rows, &CalendarRowNotifier::rowRemoved, this, &frmMainCalendar::ForgetRemovedRow);
    // And every save of the user's data: foods, water, weigh-ins, ratings.
    connect(UserDataNotifier::instance(), &UserDataNotifier::changed, this, &frmMainCalendar::ShowStoredDayData);
}

// Gives null for a window that is missing, not yet loaded or already unloaded, so a caller must
// test the result.
frmMainCalendar* frmMainCalendar::loadedInstance()
{
    frmMainCalendar* window = ExistingInstance<frmMainCalendar>();
    if (!window || !window->isLoaded() || window->isUnloaded()) return nullptr;
    return window;
}

bool frmMainCalendar::event(QEvent* event) { return Form::event(event); }

void frmMainCalendar::Activated()
{
    if (isLoaded() && !isUnloaded()) RefreshSummaryTab();
}

void frmMainCalendar::ShowStoredDayData()
{
    if (!isLoaded() || isUnloaded()) return;
    // While the user is in a box of the day panel, a save does not refill the panel, which would
    // replace the controls' contents under the cursor.
    if (const QWidget* focus = QApplication::focusWidget(); focus && tabsummary->isAncestorOf(focus)) return;
    RefreshSummaryTab();
}

void frmMainCalendar::setupcal()
{
    // Cleared only at the end of Load. Until then ApplySelectedDay returns at once, so setupcal
    // must not be called on its own.
    Initialising = true;
    Cal->setMonthHeaderFormats(QStringLiteral("d"), QStringLiteral("MMM d"), QStringLiteral("MMMM d"), QStringLiteral("d"));
    Cal->setWeekHeaderFormat(QStringLiteral("ddd, dd MMMM"));
    wndDatePicker->attachToCalendar(Cal);
}

void frmMainCalendar::Load()
{
    PanelLoading = true;                                                           // 1
    setupcal();                                                                    // 2
    // The setting is moved up by one for the control: a stored 0 is passed as 1.
    Cal->setFirstDayOfWeek(Settings::firstDay() + 1);                              // 3
    SetupGoalsGrid();                                                              // 4

    // With no stored time the control keeps the working hours it already has.
    if (const auto start = Settings::workStartTime()) Cal->setWorkDayStart(*start);   // 5
    if (const auto end = Settings::workEndTime()) Cal->setWorkDayEnd(*end);
    Cal->setScaleRange(QTime(5, 0), QTime(23, 0));                                // 6

    const QPixmap done(ProgramPath(QStringLiteral("images/done.bmp")));           // 7
    // A missing or unreadable picture gives a null pixmap; the icon is then not registered and
    // loading goes on.
    if (!done.isNull()) Cal->registerIcon(DoneIconId, done);

    const QDate today = Clock::today();                                           // 8
    // The day and month are set by hand because the selection handler is still held back by
    // Initialising. The window thus starts on today, whatever CurrentDate held before.
    CurrentDate = FormatStoredDate(today);
    CurrentMonth = QString::number(today.month());
    Cal->showDay(today, true);

    Cal->setVisualTheme(WindowStyle == 2 ? CalendarControl::ThemeClassic : CalendarControl::ThemeBlue);   // 9
    LoadCombos();                                                                  // 10

    tabsummary->setTabVisible(TabNutrition, ShowNutrition);                       // 11
    tabsummary->setTabVisible(TabWorkouts, ShowWorkouts);
    tabsummary->setTabVisible(TabCardio, ShowCardio);
    tabsummary->setTabVisible(TabWellness, ShowWellness);

    // Needs CurrentDate, so it comes after the day has been set.
    ShowCurrentDateInMainWindow();                                                 // 12
    // The left button means no popup position is passed, so this only brings the menu's state up
    // to date.
    PrepareCalendarMenu(Qt::LeftButton, QPoint(0, 0));                            // 13
    PanelLoading = false;                                                          // 14

    const int view = Settings::calendarView();                                     // 15
    if (view == CalendarControl::FullWeekView) {
        Cal->setViewType(CalendarControl::FullWeekView);
        Cal->setViewType(CalendarControl::WorkWeekView);
    } else {
        Cal->setViewType(view);
    }
    // Comes after the view is chosen, because the months read depend on the first and last visible
    // day. Changes of the view before this point read nothing in a new window, as monthsShown_ is
    // still empty.
    ShowDay(QString());                                                            // 16
    LoadStatus();
    Initialising = false;                                                          // 17
}

// With an empty id it shows the months around CurrentDate; with an id it shows that single row and
// nothing else.
void frmMainCalendar::ShowDay(const QString& activityid)
{
    WaitCursor wait;
    CalendarEventStore* store = Cal->store();
    QDate day = ParseStoredDate(CurrentDate);
    if (!day.isValid()) day = Clock::today();
    const QString key = activityid.trimmed();
    try {
        std::optional<CalendarRow> single;
        // Read before the store is emptied, so a failure here leaves the events on screen as they
        // were.
        if (!key.isEmpty()) single = FetchCalendarRow(key.toInt());
        {
            // The store's signals are blocked for the bulk change, so the control has to be
            // redrawn by hand afterwards.
            const QSignalBlocker quiet(store);
            store->removeAllEvents();
        }
        // The store is empty now, so no month may count as read any longer.
        monthsLoaded_.clear();
        // Left empty for a single row, which makes ShowShownMonths return at once now and on later
        // changes of the visible range.
        monthsShown_ = key.isEmpty() ? MonthsAround(day) : QList<int>();
        CurrentMonth = QString::number(day.month());
        if (single && IsShownRow(*single)) {
            const QSignalBlocker quiet(store);
            store->addEvent(CalendarEventFromRow(*single));
        }
    } catch (const Failure& f) {
        Cal->redraw();
        ShowFailure(f, QStringLiteral("The calendar could not be read"), QStringLiteral("Message"));
        return;
    }
    ShowShownMonths();
    Cal->redraw();
}

// Runs after ShowDay and on each change of the visible range, and reads only months that are
// visible, chosen by ShowDay and not read yet. A visible month outside monthsShown_ is not read
// until ShowDay chooses months around another day.
void frmMainCalendar::ShowShownMonths()
{
    if (monthsShown_.isEmpty()) return;
    const QDate firstDay = Cal->firstVisibleDay();
    const QDate lastDay = Cal->lastVisibleDay();
    if (!firstDay.isValid() || !lastDay.isValid()) return;
    // The shown months still to read, as one run of whole months.
    QDate first, last;
    QList<int> months;
    for (QDate m(firstDay.year(), firstDay.month(), 1); m <= lastDay; m = m.addMonths(1)) {
        // Numbers months in one unbroken row over the years: December 2025 gives 2025 * 12 + 11 =
        // 24311 and January 2026 gives 24312. monthsShown_ holds plain month numbers, so the two
        // sets cannot be compared directly.
        const int id = m.year() * 12 + m.month() - 1;
        if (!monthsShown_.contains(m.month()) || monthsLoaded_.contains(id)) continue;
        if (!first.isValid()) first = m;
        // The last day of month m. If December and February are unread but January is not, the run
        // still spans all three and January's rows are read once more.
        last = m.addMonths(1).addDays(-1);
        months << id;
    }
    if (months.isEmpty()) return;
    WaitCursor wait;
    CalendarEventStore* store = Cal->store();
    try {
        const QList<CalendarRow> rows = CalendarRowsInMonths(first, last, monthsShown_);
        {
            const QSignalBlocker quiet(store);
            // A row already shown (added by a writer meanwhile) keeps its event.
            for (const CalendarRow& row : rows)
                if (IsShownRow(row)) store->addEvent(CalendarEventFromRow(row));
        }
        // Marked only after the read and the adding have succeeded, so a failed month is tried
        // again on the next change of the range.
        for (int id : months) monthsLoaded_.insert(id);
        Cal->redraw();
    } catch (const Failure& f) {
        Cal->redraw();
        ShowFailure(f, QStringLiteral("The calendar could not be read"), QStringLiteral("Message"));
    }
}

// Stores the view that Load picks up next time; it never cancels the unload.
void frmMainCalendar::QueryUnload(bool& cancel, UnloadMode mode)
{
    Q_UNUSED(cancel)
    Q_UNUSED(mode)
    Settings::setCalendarView(Cal->viewType());
}

void frmMainCalendar::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmMainCalendar::Form_Resize()
{
    // A resize can arrive before the constructor has made the calendar.
    if (!Cal) return;
    const int width = PixelsToTwipsX(pageSize().width());
    const int height = PixelsToTwipsY(pageSize().height());
    const int pickerLeft = width - PickerWidth - 3;
    // The height beyond the design is shared evenly by the calendar and the
    // day panel; a smaller window takes its height from the calendar alone.
    const int panelHeight = TabHeight + std::max(0, height - DesignHeight) / 2;
    // The absolute value keeps the size from going negative in a very low window.
    const int calHeight = std::abs(height - CalTop - panelHeight - 580);
    PlaceTwips(Cal, 0, CalTop, std::abs(pickerLeft - 15), calHeight);
    PlaceTwips(wndDatePicker, pickerLeft, CalTop, PickerWidth, calHeight + 20);
    PlaceTwips(tabsummary, 0, std::abs(calHeight + CalTop + 30), std::abs(width - 260), panelHeight);
    if (width > WideWindow) {
        // Keeps the banner 300 twips from the right edge: at a width of 19000 its left side is at
        // 16300.
        Picture4->move(TwipsToPixelsX(std::abs(width - BannerWidth - 300)), Picture4->y());
        Picture4->setVisible(true);
    } else {
        Picture4->setVisible(false);
    }
    // Comes last, because the panel's contents depend on the size tabsummary has just been given.
    resizeDayPanel();
}

// --- the calendar's events ----------------------------------------------------------

void frmMainCalendar::OpenItemOrLauncher(const QPoint& pos)
{
    // A double click on an event opens it, or does nothing if the store no longer has it; anywhere
    // else it opens the quick pick.
    const CalendarHit hit = Cal->hitTest(pos);
    if (hit.kind == CalendarHit::Event) {
        if (const auto event = Cal->store()->getEvent(hit.eventId)) OpenCalendarItem(*event);
        return;
    }
    OpenCalendarTarget(CalendarTarget::QuickPick);
}

// The event's body holds the activity, which selects the target. The openers take no arguments, so
// the key must be in the right global before OpenCalendarTarget runs; the notes dialog, for one,
// reads SelectedCalendarKey while it loads.
void frmMainCalendar::OpenCalendarItem(const CalendarEvent& event)
{
    DialogText = event.subject;
    const QString id = QString::number(event.id);
    const CalendarTarget target = TargetForActivity(event.body);
    switch (target) {
    case CalendarTarget::Strength:
        CurrentWorkoutKey = id;
        break;
    case CalendarTarget::Cardio:
        CurrentCardioKey = id;
        break;
    case CalendarTarget::Note:
        SelectedCalendarKey = id;
        break;
    case CalendarTarget::WeighIn:
        // Weigh-ins and journal entries are passed on by the event's subject, not by its id.
        SelectedCalendarKey = event.subject;
        break;
    case CalendarTarget::Journal:
        // ApplySelectedDay uses CurrentView to find the window to reload when another day is
        // selected.
        CurrentView = QStringLiteral("Journal");
        SelectedCalendarKey = event.subject;
        break;
    case CalendarTarget::None:
        // An activity without a target opens nothing, though DialogText has already been set.
        return;
    default:
        break;
    }
    OpenCalendarTarget(target);
}

void frmMainCalendar::PrepareCalendarMenu(Qt::MouseButton button, const QPoint& pos)
{
    const CalendarHit hit = Cal->hitTest(pos);
    const bool onEvent = hit.kind == CalendarHit::Event;
    // A press beside the events keeps the last key, so the menu may still count an item as
    // selected while onEvent is false.
    if (onEvent) SelectedCalendarKey = QString::number(hit.eventId);
    UpdateCalendarMenu(onEvent, !SelectedCalendarKey.isEmpty(),
                       button == Qt::RightButton ? std::optional<QPoint>(Cal->mapToGlobal(pos)) : std::nullopt);
}

void frmMainCalendar::SwallowDeleteKey(int* key)
{
    // The answer goes back through the pointer, so the signal has to be delivered directly, not
    // queued.
    if (*key == Qt::Key_Delete) *key = 0;
}

void frmMainCalendar::RefuseSubjectEdit(int operation, int eventId, bool* cancel)
{
    Q_UNUSED(eventId)
    if (operation == CalendarControl::EditSubjectByF2 || operation == CalendarControl::EditSubjectByMouseClick
        || operation == CalendarControl::EditSubjectByTyping)
        *cancel = true;
}

void frmMainCalendar::RewriteMovedItem(const CalendarEvent& event)
{
    // Ids below 1 are not keys of stored rows, so there is nothing to rewrite.
    if (event.id < 1) return;
    try {
        const MoveResult result = MoveCalendarItem(event.id, event.start, event.end);
        if (result.outcome != MoveResult::Refused) return;
        // The control already shows the event at its new place, so it is set back before the
        // message box waits for the user.
        ShowChangedRow(event.id);   // back where the row says
        MsgBox(result.reason, vbInformation, QStringLiteral("Message"));
    } catch (const Failure& f) {
        // After a failure the row is read again too, as the display must follow what is stored.
        ShowChangedRow(event.id);
        ShowFailure(f, QStringLiteral("The item could not be moved"), QStringLiteral("Message"));
    }
}

// --- rows written elsewhere ----------------------------------------------------------

void frmMainCalendar::ShowAddedRow(int key)
{
    if (!isLoaded() || isUnloaded()) return;   // the load shows the rows as stored
    try {
        const std::optional<CalendarRow> row = FetchCalendarRow(key);
        if (row && IsShownRow(*row)) {
            CalendarEvent event = CalendarEventFromRow(*row);
            event.customProperties.insert(TypeProperty, row->activity.trimmed());
            // addEvent fails when the store already holds that id, for instance because its month
            // was read meanwhile; the event is then replaced.
            if (!Cal->store()->addEvent(event)) Cal->store()->changeEvent(event);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The new item could not be shown"), QStringLiteral("Message"));
    }
    // The day panel's figures count the new row.
    RefreshSummarySoon();
}

void frmMainCalendar::ShowChangedRow(int key)
{
    if (!isLoaded() || isUnloaded()) return;
    // The day panel's figures count the row as it now stands.
    const auto refresh = qScopeGuard([this] { RefreshSummarySoon(); });
    const std::optional<CalendarEvent> shown = Cal->store()->getEvent(key);
    if (!shown) return;   // not loaded or hidden: the next load shows the row as stored
    try {
        const std::optional<CalendarRow> row = FetchCalendarRow(key);
        if (!row || !IsShownRow(*row)) {
            // The row has gone or is now of a kind that is hidden, so its event goes too.
            Cal->store()->deleteEvent(key);
            return;
        }
        CalendarEvent event = CalendarEventFromRow(*row);
        // The rebuilt event would lose the properties of the one on screen. They are copied first
        // and the type is written after them, so a changed activity wins over the old value.
        event.customProperties = shown->customProperties;
        event.customProperties.insert(TypeProperty, row->activity.trimmed());
        Cal->store()->changeEvent(event);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The changed item could not be shown"), QStringLiteral("Message"));
    }
}

void frmMainCalendar::ForgetRemovedRow(int key)
{
    if (!isLoaded() || isUnloaded()) return;
    // The row no longer exists, so the event is dropped by its key without a read.
    Cal->store()->deleteEvent(key);
    RefreshSummarySoon();
}

void frmMainCalendar::RefreshSummarySoon() { summaryRefill_.ask(); }

void frmMainCalendar::ApplySelectedDay(int kind)
{
    if (Initialising || !Cal->hasDaySelection()) return;
    const QDate first = Cal->selectionBegin();
    // A selection of several days counts as its first day. This must come before ShowDay, which
    // takes its day from CurrentDate.
    CurrentDate = FormatStoredDate(first);
    // The caption shows every change of the day, also one made by a click on
    // an item or by a drop.
    ShowCurrentDateInMainWindow();
    // For a click on an item or a drop, only the caption and the figures follow. The months are
    // not read again, so the store is not emptied beneath the item in hand.
    if (kind != CalendarControl::SelectionDays) {
        // The day panel shows the figures of the day the date box shows.
        RefreshSummaryTab();
        return;
    }

    const QString month = QString::number(first.month());
    // Going from January 31 to February 1 empties the store and reads the months around the new
    // day; a step within January reads nothing here. ShowDay sets CurrentMonth itself.
    if (month != CurrentMonth) ShowDay(QString());
    else CurrentMonth = month;
    // Lets the window of the current view follow the new day, as the journal does through its
    // registered reloader.
    ReloadCalendarTarget(TargetForView(CurrentView));
    RefreshSummaryTab();
}

} // namespace qv
