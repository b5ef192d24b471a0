#include "calendar/frmMainCalendar.h"

#include "calendar/CalendarRows.h"
#include "core/CalendarItemRouter.h"
#include "core/CalendarWriter.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/CalendarDatePicker.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace qv {

namespace {

const QString SectionProgram = QStringLiteral("Program");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TypeProperty = QStringLiteral("type");

// Design sizes in twips.
constexpr int CalTop = 420;
constexpr int PickerWidth = 2655;
constexpr int TabHeight = 1785;
constexpr int BannerWidth = 2400;
constexpr int WideWindow = 18705;

// The whole number a setting begins with (blanks skipped); 0 when none.
int LeadingInt(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    while (i < t.size() && t[i].isDigit()) ++i;
    bool ok = false;
    const int n = t.left(i).toInt(&ok);
    return ok ? n : 0;
}

// Restores the normal pointer however the loader ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmMainCalendar::frmMainCalendar(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmMainCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    SizeTwips(this, 11840, 9895);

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
    connect(cmdSetupGoals, &QPushButton::clicked, this, [] { OpenCalendarTarget(CalendarTarget::Goals); });

    Picture4 = new QLabel(tabsummary->widget(TabCalories));
    Picture4->setObjectName(QStringLiteral("Picture4"));
    PlaceTwips(Picture4, 0, 0, BannerWidth, 1200);
    Picture4->setVisible(false);

    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(300);

    connect(Cal, &CalendarControl::doubleClicked, this, &frmMainCalendar::OpenItemOrLauncher);
    connect(Cal, &CalendarControl::mousePressed, this, &frmMainCalendar::PrepareCalendarMenu);
    connect(Cal, &CalendarControl::keyPressed, this, &frmMainCalendar::SwallowDeleteKey);
    connect(Cal, &CalendarControl::beforeEditOperation, this, &frmMainCalendar::RefuseSubjectEdit);
    connect(Cal, &CalendarControl::eventChanged, this, &frmMainCalendar::RewriteMovedItem);
    connect(Cal, &CalendarControl::selectionChanged, this, &frmMainCalendar::ApplySelectedDay);

    // Every writer of calendar rows announces its committed changes here.
    CalendarRowNotifier* rows = CalendarRowNotifier::instance();
    connect(rows, &CalendarRowNotifier::rowAdded, this, &frmMainCalendar::ShowAddedRow);
    connect(rows, &CalendarRowNotifier::rowChanged, this, &frmMainCalendar::ShowChangedRow);
    connect(rows, &CalendarRowNotifier::rowRemoved, this, &frmMainCalendar::ForgetRemovedRow);
}

frmMainCalendar* frmMainCalendar::loadedInstance()
{
    frmMainCalendar* window = ExistingInstance<frmMainCalendar>();
    if (!window || !window->isLoaded() || window->isUnloaded()) return nullptr;
    return window;
}

bool frmMainCalendar::event(QEvent* event) { return Form::event(event); }

void frmMainCalendar::setupcal()
{
    Initialising = true;
    Cal->setMonthHeaderFormats(QStringLiteral("d"), QStringLiteral("MMM d"), QStringLiteral("MMMM d"), QStringLiteral("d"));
    Cal->setWeekHeaderFormat(QStringLiteral("ddd, dd MMMM"));
    wndDatePicker->attachToCalendar(Cal);
}

void frmMainCalendar::Load()
{
    PanelLoading = true;                                                           // 1
    setupcal();                                                                    // 2
    Cal->setFirstDayOfWeek(LeadingInt(ReadIni(SectionProgram, QStringLiteral("FirstDay"))) + 1);   // 3

    for (const auto& [key, setter] : {std::pair{QStringLiteral("workStartTime"), &CalendarControl::setWorkDayStart},
                                      std::pair{QStringLiteral("workEndTime"), &CalendarControl::setWorkDayEnd}}) {   // 5
        const QString text = ReadIni(SectionProgram, key);
        if (text.isEmpty()) continue;
        if (const auto time = ParseTimeOfDay(text)) (Cal->*setter)(*time);
    }
    Cal->setScaleRange(*ParseTimeOfDay(QStringLiteral("05:00 AM")), *ParseTimeOfDay(QStringLiteral("11:00 PM")));   // 6

    const QPixmap done(ProgramPath(QStringLiteral("images/done.bmp")));           // 7
    if (!done.isNull()) Cal->registerIcon(DoneIconId, done);

    const QDate today = Clock::today();                                           // 8
    CurrentDate = today.toString(DateFormat);
    CurrentMonth = QString::number(today.month());
    Cal->showDay(today, true);

    Cal->setVisualTheme(WindowStyle == 2 ? CalendarControl::ThemeClassic : CalendarControl::ThemeBlue);   // 9

    tabsummary->setTabVisible(TabNutrition, ShowNutrition);                       // 11
    tabsummary->setTabVisible(TabWorkouts, ShowWorkouts);
    tabsummary->setTabVisible(TabCardio, ShowCardio);
    tabsummary->setTabVisible(TabWellness, ShowWellness);

    ShowCurrentDateInMainWindow();                                                 // 12
    PrepareCalendarMenu(Qt::LeftButton, QPoint(0, 0));                            // 13
    PanelLoading = false;                                                          // 14

    const QString view = ReadIni(SectionProgram, QStringLiteral("calview")).trimmed();   // 15
    if (view.isEmpty()) {
        Cal->setViewType(CalendarControl::MonthView);
    } else if (LeadingInt(view) == 4) {
        Cal->setViewType(CalendarControl::FullWeekView);
        Cal->setViewType(CalendarControl::WorkWeekView);
    } else {
        Cal->setViewType(LeadingInt(view));
    }
    ShowDay(QString());                                                            // 16
    Initialising = false;                                                          // 17
}

void frmMainCalendar::ShowDay(const QString& activityid)
{
    WaitCursor wait;
    CalendarEventStore* store = Cal->store();
    try {
        QDate day = QDate::fromString(CurrentDate.left(10), DateFormat);
        if (!day.isValid()) day = Clock::today();
        QList<CalendarRow> rows;
        const QString key = activityid.trimmed();
        if (key.isEmpty()) {
            rows = CalendarRowsAround(day);
        } else if (const auto row = FetchCalendarRow(key.toInt())) {
            rows.append(*row);
        }
        {
            const QSignalBlocker quiet(store);
            store->removeAllEvents();
            CurrentMonth = QString::number(day.month());
            for (const CalendarRow& row : rows)
                if (IsShownRow(row)) store->addEvent(CalendarEventFromRow(row));
        }
        Cal->redraw();
    } catch (const Failure& f) {
        Cal->redraw();
        MsgBox(f.text(), vbCritical, QStringLiteral("Message"));
    }
}

void frmMainCalendar::QueryUnload(bool& cancel, UnloadMode mode)
{
    Q_UNUSED(cancel)
    Q_UNUSED(mode)
    WriteIni(SectionProgram, QStringLiteral("calview"), QString::number(Cal->viewType()));
}

void frmMainCalendar::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmMainCalendar::Form_Resize()
{
    if (!Cal) return;
    const int width = PixelsToTwips(this->width());
    const int height = PixelsToTwips(this->height());
    const int pickerLeft = width - PickerWidth - 3;
    const int calHeight = std::abs(height - CalTop - TabHeight - 580);
    PlaceTwips(Cal, 0, CalTop, std::abs(pickerLeft - 15), calHeight);
    PlaceTwips(wndDatePicker, pickerLeft, CalTop, PickerWidth, calHeight + 20);
    PlaceTwips(tabsummary, 0, std::abs(calHeight + CalTop + 30), std::abs(width - 260), TabHeight);
    if (width > WideWindow) {
        Picture4->move(TwipsToPixels(std::abs(width - BannerWidth - 300)), Picture4->y());
        Picture4->setVisible(true);
    } else {
        Picture4->setVisible(false);
    }
}

// --- the calendar's events ----------------------------------------------------------

void frmMainCalendar::OpenItemOrLauncher(const QPoint& pos)
{
    const CalendarHit hit = Cal->hitTest(pos);
    if (hit.kind == CalendarHit::Event) {
        if (const auto event = Cal->store()->getEvent(hit.eventId)) OpenCalendarItem(*event);
        return;
    }
    OpenCalendarTarget(CalendarTarget::QuickPick);
}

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
        SelectedCalendarKey = event.subject;
        break;
    case CalendarTarget::Journal:
        CurrentView = QStringLiteral("Journal");
        SelectedCalendarKey = event.subject;
        break;
    case CalendarTarget::None:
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
    if (onEvent) SelectedCalendarKey = QString::number(hit.eventId);
    UpdateCalendarMenu(onEvent, !SelectedCalendarKey.isEmpty(),
                       button == Qt::RightButton ? std::optional<QPoint>(Cal->mapToGlobal(pos)) : std::nullopt);
}

void frmMainCalendar::SwallowDeleteKey(int* key)
{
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
    if (event.id < 1) return;
    try {
        const MoveResult result = MoveCalendarItem(event.id, event.start, event.end);
        if (result.outcome != MoveResult::Refused) return;
        ShowChangedRow(event.id);   // back where the row says
        MsgBox(result.reason, vbInformation, QStringLiteral("Message"));
    } catch (const Failure& f) {
        ShowChangedRow(event.id);
        MsgBox(f.text(), vbCritical, QStringLiteral("Message"));
    }
}

// --- rows written elsewhere ----------------------------------------------------------

void frmMainCalendar::ShowAddedRow(int key)
{
    if (!isLoaded() || isUnloaded()) return;   // the load shows the rows as stored
    try {
        const std::optional<CalendarRow> row = FetchCalendarRow(key);
        if (!row || !IsShownRow(*row)) return;
        CalendarEvent event = CalendarEventFromRow(*row);
        event.customProperties.insert(TypeProperty, row->activity.trimmed());
        if (!Cal->store()->addEvent(event)) Cal->store()->changeEvent(event);
    } catch (const Failure& f) {
        MsgBox(f.text(), vbCritical, QStringLiteral("Message"));
    }
}

void frmMainCalendar::ShowChangedRow(int key)
{
    if (!isLoaded() || isUnloaded()) return;
    const std::optional<CalendarEvent> shown = Cal->store()->getEvent(key);
    if (!shown) return;   // not loaded or hidden: the next load shows the row as stored
    try {
        const std::optional<CalendarRow> row = FetchCalendarRow(key);
        if (!row || !IsShownRow(*row)) {
            Cal->store()->deleteEvent(key);
            return;
        }
        CalendarEvent event = CalendarEventFromRow(*row);
        event.customProperties = shown->customProperties;
        event.customProperties.insert(TypeProperty, row->activity.trimmed());
        Cal->store()->changeEvent(event);
    } catch (const Failure& f) {
        MsgBox(f.text(), vbCritical, QStringLiteral("Message"));
    }
}

void frmMainCalendar::ForgetRemovedRow(int key)
{
    if (isLoaded() && !isUnloaded()) Cal->store()->deleteEvent(key);
}

void frmMainCalendar::ApplySelectedDay(int kind)
{
    if (Initialising || !Cal->hasDaySelection()) return;
    const QDate first = Cal->selectionBegin();
    CurrentDate = first.toString(DateFormat);
    if (kind != CalendarControl::SelectionDays) return;

    const QString month = QString::number(first.month());
    if (month != CurrentMonth) ShowDay(QString());
    else CurrentMonth = month;
    ShowCurrentDateInMainWindow();
    ReloadCalendarTarget(TargetForView(CurrentView));
}

} // namespace qv
