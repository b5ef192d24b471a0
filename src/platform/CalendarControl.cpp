/*
 * Keeps a list of calendar events and shows them as day, week or month views that can be edited
 * with the mouse and the keyboard. Painting, hit testing and tooltips read their rectangles from
 * one Layout, computed on first use, kept in layout_ and dropped by invalidate(). The store emits
 * changed() after each change, which drops that layout. A drag works on a copy in preview_, shown
 * in place of the stored event until the button is released and the store takes the new times.
 * Printing computes a layout of its own and draws it with the same paintLayout().
 */
#include "platform/CalendarControl.h"
#include "platform/Midnight.h"
#include "platform/WallClock.h"

#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// One row of the time scale and the step a drag snaps to. The label loop in layoutTimeline()
// counts on two of these making an hour.
constexpr int SlotMinutes = 30;
constexpr int MinutesPerDay = 24 * 60;
constexpr int EdgeGrip = 4;   // pixels of an event's top and bottom edges that resize it

// A text of several lines as one: each run of line breaks becomes a blank.
QString JoinedLines(const QString& text)
{
    // The "+" takes a run such as "\r\n" as one break, so it gives one blank and not two. The last
    // two codes are Unicode's line and paragraph separators.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

// PaletteFor() fills these by position. All are QColor, so a member moved here would swap colours
// there without a compile error.
struct Palette {
    QColor background, header, headerText, grid, otherMonth, selection, today, offHours, itemText;
};

// Any theme other than ThemeClassic gets the second, blue set, so an unknown number still draws.
Palette PaletteFor(int theme)
{
    if (theme == CalendarControl::ThemeClassic) {
        return {QColor(255, 255, 255), QColor(212, 208, 200), QColor(0, 0, 0), QColor(128, 128, 128),
                QColor(236, 236, 236), QColor(214, 214, 236), QColor(246, 215, 139), QColor(244, 244, 244),
                QColor(0, 0, 0)};
    }
    return {QColor(255, 255, 255), QColor(195, 217, 255), QColor(21, 66, 139), QColor(141, 174, 242),
            QColor(238, 243, 251), QColor(220, 232, 252), QColor(247, 215, 148), QColor(242, 246, 253),
            QColor(0, 0, 0)};
}

// Seconds are dropped: 10:59:30 gives 659.
int MinutesOf(const QTime& t) { return t.hour() * 60 + t.minute(); }

// A time of day in the locale's short form, without seconds.
QString ShortTime(const QTime& t)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Seconds are taken out of the pattern, not out of the finished text, so an AM/PM mark after
    // them stays.
    format.remove(QLatin1String(":ss"));
    format.remove(QLatin1String(".ss"));
    return locale.toString(t, format);
}

// Rounds to the nearest slot, halves upwards: 44 minutes give 30, 45 give 60. A pointer above
// midnight's row can give a negative result, so callers clamp it.
int SnapToSlot(double minutes)
{
    return int(std::lround(minutes / SlotMinutes)) * SlotMinutes;
}

// Qt numbers weekdays 1 = Monday .. 7 = Sunday; the control 1 = Sunday .. 7 = Saturday.
int QtWeekday(int controlDay) { return controlDay == 1 ? 7 : controlDay - 1; }

} // namespace

QColor CalendarLabelColor(int label)
{
    static const QColor colours[] = {
        QColor(255, 255, 255),   // 0: no label
        QColor(240, 128, 128),   // 1 red
        QColor(127, 167, 232),   // 2 blue
        QColor(143, 209, 143),   // 3 green
        QColor(192, 192, 192),   // 4 grey
        QColor(245, 176, 107),   // 5 orange
        QColor(143, 214, 240),   // 6 light blue
        QColor(194, 194, 107),   // 7 olive
        QColor(199, 154, 224),   // 8 purple
        QColor(107, 194, 176),   // 9 teal
        QColor(242, 227, 107),   // 10 yellow
    };
    // The upper bound is the table's last index written out; a colour added to the table needs it
    // raised too.
    if (label < 0 || label > 10) return colours[0];
    return colours[label];
}

// --- events --------------------------------------------------------------------

QDate CalendarEvent::lastDay() const
{
    // An event with no valid end, or one that ends at or before its start, still occupies its
    // start day.
    if (!end.isValid() || end <= start) return start.date();
    // An end at midnight belongs to the day before: from 22:00 on the 3rd to 00:00 on the 4th, the
    // last day is the 3rd.
    if (end.time() == QTime(0, 0) && end.date() > start.date()) return end.date().addDays(-1);
    return end.date();
}

// Gives back an event with only its id set. It is not in the store until addEvent() takes it, and
// whether the id is free is checked there.
CalendarEvent CalendarEventStore::createEvent(int id) const
{
    CalendarEvent e;
    e.id = id;
    return e;
}

// A position holds only until the list changes, so the callers look it up afresh each time.
int CalendarEventStore::indexOf(int id) const
{
    for (int i = 0; i < events_.size(); ++i)
        if (events_[i].id == id) return i;
    return -1;
}

bool CalendarEventStore::addEvent(const CalendarEvent& event)
{
    // A second event with the same id is refused without a signal; the other methods find an event
    // by id and would reach only the first of two.
    if (indexOf(event.id) >= 0) return false;
    events_.append(event);
    emit changed();
    return true;
}

// The caller gets a copy. Edits to it reach the store only through changeEvent().
std::optional<CalendarEvent> CalendarEventStore::getEvent(int id) const
{
    const int i = indexOf(id);
    if (i < 0) return std::nullopt;
    return events_[i];
}

// Replaces the whole event, not single fields, so callers start from a fresh getEvent(). An
// unknown id returns false without a signal; an identical event still emits changed().
bool CalendarEventStore::changeEvent(const CalendarEvent& event)
{
    const int i = indexOf(event.id);
    if (i < 0) return false;
    events_[i] = event;
    emit changed();
    return true;
}

bool CalendarEventStore::deleteEvent(int id)
{
    const int i = indexOf(id);
    if (i < 0) return false;
    events_.removeAt(i);
    // Emitted after the removal, so a listener that reads the store no longer finds the event.
    emit changed();
    return true;
}

void CalendarEventStore::removeAllEvents()
{
    events_.clear();
    emit changed();
}

QList<CalendarEvent> CalendarEventStore::eventsOn(const QDate& day) const
{
    QList<CalendarEvent> out;
    for (const CalendarEvent& e : events_)
        if (e.coversDay(day)) out.append(e);
    // Events with the same start keep the order in which they were added; a plain sort could swap
    // them between two calls.
    std::stable_sort(out.begin(), out.end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        return a.start < b.start;
    });
    return out;
}

// --- the control ---------------------------------------------------------------

CalendarControl::CalendarControl(QWidget* parent) : QWidget(parent), store_(new CalendarEventStore(this))
{
    // Days and events are worked with the keys too, so the control takes the focus by Tab as well
    // as by a click.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // Tells Qt not to clear the background first. This holds because paintLayout() begins by
    // filling its whole area; without that fill old pixels would stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The order is plain day, first of a month, January 1, today; dayHeaderText() picks them by
    // index.
    monthFormats_ = {QStringLiteral("d"), QStringLiteral("MMM d"), QStringLiteral("MMMM d"), QStringLiteral("d")};
    weekFormat_ = QStringLiteral("dddd, MMMM d");
    anchor_ = Clock::today();
    // Code that changes the store relies on this connection and does not drop the layout itself.
    connect(store_, &CalendarEventStore::changed, this, [this] { invalidate(); });
    // The mark of today follows the clock past midnight.
    new MidnightWatch(this, [this] { invalidate(); });
}

CalendarControl::~CalendarControl() = default;

void CalendarControl::setViewType(int view)
{
    // The range test needs DayView to be the lowest view number and FullWeekView the highest.
    if (view < DayView || view > FullWeekView || view == viewType_) return;
    // The editor lies over its event's rectangle in the old view, so it is closed before the view
    // changes, and the typed text is dropped.
    finishInPlaceEdit(false);
    viewType_ = view;
    invalidate();
    emit visibleRangeChanged();
}

void CalendarControl::setVisualTheme(int theme)
{
    // A theme changes colours only, so the layout can stay.
    theme_ = theme;
    update();
}

void CalendarControl::setFirstDayOfWeek(int day)
{
    // Days count from 1 = Sunday here. A repeated value is ignored, so it sends no range signal.
    if (day < 1 || day > 7 || day == firstDayOfWeek_) return;
    firstDayOfWeek_ = day;
    invalidate();
    emit visibleRangeChanged();
}

void CalendarControl::setWorkDayStart(const QTime& t)
{
    // The working hours only decide which rows paintLayout() shades, so a repaint is enough. An
    // invalid time keeps the old one.
    if (t.isValid()) workStart_ = t;
    update();
}

void CalendarControl::setWorkDayEnd(const QTime& t)
{
    if (t.isValid()) workEnd_ = t;
    update();
}

void CalendarControl::setScaleRange(const QTime& min, const QTime& max)
{
    // An empty or reversed range is refused whole. QTime has no 24:00, but 00:00 to 23:59 still
    // shows the full day: layoutTimeline() rounds its 1439 minutes up to 48 slots.
    if (!min.isValid() || !max.isValid() || max <= min) return;
    scaleMin_ = min;
    scaleMax_ = max;
    invalidate();
}

void CalendarControl::setMonthHeaderFormats(const QString& day, const QString& firstOfMonth,
                                            const QString& firstOfYear, const QString& today)
{
    monthFormats_ = {day, firstOfMonth, firstOfYear, today};
    update();
}

void CalendarControl::setWeekHeaderFormat(const QString& format)
{
    weekFormat_ = format;
    update();
}

QString CalendarControl::dayHeaderText(const QDate& day) const
{
    const QLocale locale;
    if (viewType_ == MonthView) {
        QString format = monthFormats_.value(0);
        // January 1 is also the first of a month and either may be today, so the most special case
        // is tested first: today, then January 1, then any other first.
        if (day == Clock::today()) format = monthFormats_.value(3);
        else if (day.month() == 1 && day.day() == 1) format = monthFormats_.value(2);
        else if (day.day() == 1) format = monthFormats_.value(1);
        return locale.toString(day, format);
    }
    if (viewType_ == WeekView) return locale.toString(day, weekFormat_);
    return locale.toString(day, QStringLiteral("ddd d"));
}

void CalendarControl::registerIcon(int id, const QPixmap& picture)
{
    // A picture registered under a known id replaces the older one. Icons are placed while
    // painting, so the layout is not affected.
    icons_.insert(id, picture);
    update();
}

void CalendarControl::setAnchor(const QDate& day)
{
    if (!day.isValid()) return;
    // Both ends are read before anchor_ changes, because they are worked out from it. A move
    // within the same week or month leaves them equal, and then no range signal is sent.
    const QDate oldFirst = firstVisibleDay();
    const QDate oldLast = lastVisibleDay();
    anchor_ = day;
    invalidate();
    if (firstVisibleDay() != oldFirst || lastVisibleDay() != oldLast) emit visibleRangeChanged();
}

void CalendarControl::showDay(const QDate& day, bool select)
{
    if (!day.isValid()) return;
    finishInPlaceEdit(false);
    // The anchor moves before the selection, so a listener hears of the new range first and of the
    // selected day afterwards.
    setAnchor(day);
    if (select) selectDays(day, day);
}

void CalendarControl::showDayInMonthView(const QDate& day, bool select)
{
    // The view changes while the old anchor still stands. A day in another month therefore sends
    // visibleRangeChanged() twice, and the second one has the final range.
    setViewType(MonthView);
    showDay(day, select);
}

QDate CalendarControl::weekStartOf(const QDate& day) const
{
    // For a week from Sunday (Qt's 7) and a Wednesday (3) this is (3 - 7 + 7) % 7 = 3, three days
    // back to Sunday. The added 7 keeps the remainder from being negative.
    const int offset = (day.dayOfWeek() - QtWeekday(firstDayOfWeek_) + 7) % 7;
    return day.addDays(-offset);
}

QList<QDate> CalendarControl::visibleDays() const
{
    QList<QDate> days;
    switch (viewType_) {
    case DayView:
        days.append(anchor_);
        break;
    case WorkWeekView: {
        // The work week runs from Monday whatever firstDayOfWeek_ says. A Sunday (7) goes back six
        // days, to the Monday before it.
        const QDate monday = anchor_.addDays(1 - anchor_.dayOfWeek());
        for (int i = 0; i < 5; ++i) days.append(monday.addDays(i));
        break;
    }
    case WeekView:
    case FullWeekView: {
        const QDate first = weekStartOf(anchor_);
        for (int i = 0; i < 7; ++i) days.append(first.addDays(i));
        break;
    }
    case MonthView:
    default: {
        const QDate first = weekStartOf(QDate(anchor_.year(), anchor_.month(), 1));
        // Six whole weeks: a month of 31 days can begin on the last day of a week, and 6 + 31 = 37
        // days do not fit in five. layoutBoxes() divides its area by the same 6 and 7.
        for (int i = 0; i < 42; ++i) days.append(first.addDays(i));
        break;
    }
    }
    return days;
}

// Every view yields at least one day, so constFirst() and constLast() have an element to return.
QDate CalendarControl::firstVisibleDay() const { return visibleDays().constFirst(); }
QDate CalendarControl::lastVisibleDay() const { return visibleDays().constLast(); }

void CalendarControl::selectDays(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid()) return;
    // The signal is sent only on a real change, so a handler that selects the same days again does
    // not set off another one.
    const bool changed = selBegin_ != first || selEnd_ != last || selectedEvent_ != 0;
    // Kept in the order given. A Shift click on an earlier day passes them reversed, and selBegin_
    // stays the fixed end of the range; painting asks selectionBegin() and selectionEnd() instead.
    selBegin_ = first;
    selEnd_ = last;
    selectedEvent_ = 0;
    update();
    if (changed) emit selectionChanged(SelectionDays);
}

void CalendarControl::redraw() { invalidate(); }

// Needed after a change to the size, the view, the days, the scale or the events. Nothing is
// computed here; the next layout() call does it.
void CalendarControl::invalidate()
{
    layout_.reset();
    update();
}

const CalendarControl::Layout& CalendarControl::layout() const
{
    // The reference returned is good only until the next invalidate(). A caller that goes on to
    // change the view or the store must copy what it needs first.
    if (!layout_) layout_ = computeLayout(rect(), fontMetrics());
    return *layout_;
}

QList<CalendarEvent> CalendarControl::eventsOnForView(const QDate& day) const
{
    QList<CalendarEvent> list;
    for (const CalendarEvent& stored : store_->events()) {
        // The event being dragged counts with its preview times, so it leaves its old day and
        // appears on the day under the pointer while the store is still unchanged.
        const CalendarEvent& e = (preview_ && preview_->id == stored.id) ? *preview_ : stored;
        if (e.coversDay(day)) list.append(e);
    }
    std::stable_sort(list.begin(), list.end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        return a.start < b.start;
    });
    return list;
}

CalendarControl::Layout CalendarControl::computeLayout(const QRect& area, const QFontMetrics& fm) const
{
    Layout l;
    l.area = area;
    // Set before the size test, so even an empty layout says which kind of view it belongs to.
    l.timeline = viewType_ == DayView || viewType_ == WorkWeekView || viewType_ == FullWeekView;
    // Below 20 pixels there is no sensible geometry. The layout then has no days or items, so
    // nothing is hit and only the background is filled.
    if (area.width() < 20 || area.height() < 20) return l;
    if (l.timeline) layoutTimeline(l, fm);
    else layoutBoxes(l, fm);
    return l;
}

void CalendarControl::layoutTimeline(Layout& l, const QFontMetrics& fm) const
{
    const QList<QDate> days = visibleDays();
    const QRect& a = l.area;
    const int headerHeight = fm.height() + 8;
    const int scaleWidth = fm.horizontalAdvance(QStringLiteral("12:00 AM")) + 12;
    // At least one pixel, even where the time scale takes the whole width. The remainder of the
    // division stays unused at the right.
    const int columnWidth = std::max(1, (a.width() - scaleWidth) / int(days.size()));
    // The scale starts earlier on days with an item before it, from that
    // item's hour, so that no item is drawn at another time than its own.
    // Its end moves later in the same way for an item after it, to the end
    // of that item's last hour, so that a late item is drawn whole at its time.
    l.scaleStart = scaleMin_;
    int scaleEnd = QTime(0, 0).secsTo(scaleMax_);   // seconds into the day
    for (const QDate& day : days)
        for (const CalendarEvent& e : eventsOnForView(day)) {
            // With a scale from 08:00, an item at 05:40 moves the start to 05:00. An item that
            // began on an earlier day does not count here.
            if (e.firstDay() == day && e.start.time() < l.scaleStart) l.scaleStart = QTime(e.start.time().hour(), 0);
            const int from = e.firstDay() < day ? 0 : MinutesOf(e.start.time());
            // An item that runs past this day asks for one slot from its start and so does not
            // stretch the scale to midnight. The test on end.date() also catches an end at exactly
            // midnight, which lastDay() counts to this day.
            const int to = e.lastDay() > day || e.end.date() > day ? from + SlotMinutes : MinutesOf(e.end.time());
            // Rounds up to a full hour, with at least one slot for the item: 17:50 to 18:10 is
            // taken as ending at 18:20 (1100), and (1100 + 59) / 60 * 60 = 1140, which is 19:00.
            const int needed = std::min(MinutesPerDay, (std::max(to, from + SlotMinutes) + 59) / 60 * 60);
            scaleEnd = std::max(scaleEnd, needed * 60);
        }
    const int scaleMinutes = int(std::ceil((scaleEnd - QTime(0, 0).secsTo(l.scaleStart)) / 60.0));
    // A part slot counts as a whole one: 08:00 to 17:45 is 585 minutes and gives 20 slots. The
    // minimum of one keeps the division below from being by zero.
    l.slotCount = std::max(1, (scaleMinutes + SlotMinutes - 1) / SlotMinutes);
    l.slotArea = QRect(a.left() + scaleWidth, a.top() + headerHeight, columnWidth * int(days.size()),
                    a.height() - headerHeight);
    // Kept as a fraction and rounded only at each use; a rounded height would add up to a visible
    // drift over the day.
    l.slotHeight = double(l.slotArea.height()) / l.slotCount;

    const int firstMinute = MinutesOf(l.scaleStart);
    // A label every hour (two slots), or every few hours where an hour is
    // lower than a label's line, so that no label is drawn over the next.
    int stride = 2;
    while (stride * l.slotHeight < fm.height() && stride < l.slotCount) stride += 2;
    for (int s = 0; s < l.slotCount; s += stride) {
        const QTime t = l.scaleStart.addSecs(s * SlotMinutes * 60);
        const int y = l.slotArea.top() + int(s * l.slotHeight);
        l.captions.append({QRect(a.left(), y, scaleWidth - 4, fm.height()), ShortTime(t)});
    }

    for (int i = 0; i < days.size(); ++i) {
        DayBox box;
        box.date = days[i];
        box.rect = QRect(l.slotArea.left() + i * columnWidth, l.slotArea.top(), columnWidth, l.slotArea.height());
        box.header = QRect(box.rect.left(), a.top(), columnWidth, headerHeight);
        l.days.append(box);

        // Events of the day, placed by time. Each keeps a whole line of text;
        // where the day ends below it, it is moved up inside the view. Items
        // go side by side only where their times overlap or where one's line
        // would lie over another's; an item drawn taller than its time never
        // narrows the items after it otherwise.
        struct Piece {
            int id;
            int from;   // minutes into the day, as stored
            int to;
            int top;
            int bottom;
            int column;
        };
        QVector<Piece> pieces;
        const int lastMinute = firstMinute + l.slotCount * SlotMinutes;
        const int line = fm.height() + 4;   // the item's text line and its frame
        const int end = l.slotArea.top() + l.slotArea.height();
        // With a scale from 08:00 (480) and slots 20 pixels high, 08:45 (525) is 1.5 slots, so 30
        // pixels below the top.
        const auto yOf = [&](int minute) {
            return l.slotArea.top() + int((minute - firstMinute) / double(SlotMinutes) * l.slotHeight);
        };
        for (const CalendarEvent& e : eventsOnForView(box.date)) {
            // Cut to this day: an item from 22:00 to 06:00 gives 1320 to 1440 on its first day and
            // 0 to 360 on the next.
            int from = e.firstDay() < box.date ? 0 : MinutesOf(e.start.time());
            int to = e.lastDay() > box.date ? MinutesPerDay
                   : (e.end.date() > box.date ? MinutesPerDay : MinutesOf(e.end.time()));
            // The start is held inside the last slot and the end never falls before the start, so
            // an item off the scale, or one that ends before it begins, still gets a place at its
            // edge.
            from = std::clamp(from, firstMinute, lastMinute - 1);
            to = std::clamp(to, from, lastMinute);
            // With lines of 20 pixels and the day's foot at 600, an item due at 590 is drawn from
            // 580 to 600. The outer max keeps it under the header in a very low view.
            const int top = std::max(l.slotArea.top(), std::min(yOf(from), end - line));
            const int bottom = std::min(end, std::max(yOf(to), top + line));
            pieces.append({e.id, from, to, top, bottom, 0});
        }
        struct ColumnEnd {
            int minute;       // the last item's end
            int lineBottom;   // the foot of its line of text
            int index;        // that item
        };
        // Items that reach over one another form a group that shares the
        // day's width; an item clear of all before it starts a new group
        // with the whole width.
        QVector<int> groupColumns(pieces.size(), 1);
        // One entry for each column of the current group. Its size when the group ends is the
        // number of columns its items share.
        QVector<ColumnEnd> columnBottoms;
        int groupStart = 0;
        int groupMinute = 0;
        int groupLine = 0;
        // Gives every item of the group the same column count, and so the same width. It must run
        // before columnBottoms is cleared.
        const auto closeGroup = [&](int end) {
            for (int k = groupStart; k < end; ++k) groupColumns[k] = std::max(1, int(columnBottoms.size()));
        };
        // Relies on eventsOnForView() sorting by start: each item is compared only with the ones
        // before it.
        for (int i = 0; i < pieces.size(); ++i) {
            Piece& p = pieces[i];
            // Both the times and the text lines of the group must be over before a new group
            // begins. The first test keeps a group from being closed before it has an item.
            if (i > groupStart && groupMinute <= p.from && groupLine <= p.top) {
                closeGroup(i);
                // The group before ends where this item starts.
                for (int k = groupStart; k < i; ++k) pieces[k].bottom = std::min(pieces[k].bottom, p.top);
                groupStart = i;
                columnBottoms.clear();
            }
            // Takes the leftmost free column. With 9 to 11, 10 to 12 and 11 to 12, the second goes
            // to column 1, and the third returns to column 0 under the first when that one's line
            // of text is clear too. All three have half the width.
            int c = 0;
            while (c < columnBottoms.size() && (columnBottoms[c].minute > p.from || columnBottoms[c].lineBottom > p.top))
                ++c;
            // The index -1 marks a new column, which has no earlier item to shorten.
            if (c == columnBottoms.size()) columnBottoms.append({0, 0, -1});
            // The item before it in the column ends where this one starts.
            if (columnBottoms[c].index >= 0) {
                Piece& before = pieces[columnBottoms[c].index];
                before.bottom = std::min(before.bottom, p.top);
            }
            columnBottoms[c] = {p.to, p.top + line, i};
            p.column = c;
            // The first item of a group sets both limits outright, since they still hold the
            // values of the group before.
            groupMinute = i == groupStart ? p.to : std::max(groupMinute, p.to);
            groupLine = i == groupStart ? p.top + line : std::max(groupLine, p.top + line);
        }
        // The last group has no following item to close it. On a day without items this does
        // nothing.
        closeGroup(int(pieces.size()));
        for (int i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            // Eight pixels of the day stay free beside the items. A day 128 wide with three
            // columns gives 40 each, drawn 38 wide from 2, 42 and 82.
            const int width = std::max(4, (columnWidth - 8) / groupColumns[i]);
            ItemBox item;
            item.id = p.id;
            item.day = box.date;
            item.rect = QRect(box.rect.left() + 2 + p.column * width, p.top + 1, width - 2, p.bottom - p.top - 2);
            l.items.append(item);
        }
    }
}

void CalendarControl::layoutBoxes(Layout& l, const QFontMetrics& fm) const
{
    const QList<QDate> days = visibleDays();
    const QRect& a = l.area;
    if (viewType_ == MonthView) {
        const int namesHeight = fm.height() + 6;
        const int cellWidth = a.width() / 7;
        const int cellHeight = (a.height() - namesHeight) / 6;
        for (int c = 0; c < 7; ++c) {
            const QDate d = days[c];
            // The names come from the first seven days on view, so they follow the chosen first
            // day of the week.
            l.captions.append({QRect(a.left() + c * cellWidth, a.top(), cellWidth, namesHeight),
                               QLocale().dayName(d.dayOfWeek(), QLocale::ShortFormat)});
        }
        for (int i = 0; i < days.size(); ++i) {
            DayBox box;
            box.date = days[i];
            // Cells run by rows: day 16 stands in column 2, row 2, both counted from 0.
            box.rect = QRect(a.left() + (i % 7) * cellWidth, a.top() + namesHeight + (i / 7) * cellHeight, cellWidth,
                             cellHeight);
            box.header = QRect(box.rect.left(), box.rect.top(), cellWidth, fm.height() + 2);
            // Comparing the month alone is enough, because 42 days cannot reach the same month of
            // another year.
            box.otherMonth = box.date.month() != anchor_.month();
            l.days.append(box);
            placeItemsInBox(l, box, fm);
        }
        return;
    }
    // The week view: two columns of boxes, four rows on the left and three on the right.
    const int columnWidth = a.width() / 2;
    for (int i = 0; i < days.size(); ++i) {
        const int column = i < 4 ? 0 : 1;
        const int rows = column == 0 ? 4 : 3;
        const int row = column == 0 ? i : i - 4;
        // The right column has one box fewer, so its boxes are taller: 200 pixels against 150 in a
        // view 600 high. The fifth day starts it.
        const int rowHeight = a.height() / rows;
        DayBox box;
        box.date = days[i];
        box.rect = QRect(a.left() + column * columnWidth, a.top() + row * rowHeight, columnWidth, rowHeight);
        box.header = QRect(box.rect.left(), box.rect.top(), columnWidth, fm.height() + 4);
        l.days.append(box);
        placeItemsInBox(l, box, fm);
    }
}

void CalendarControl::placeItemsInBox(Layout& l, const DayBox& box, const QFontMetrics& fm) const
{
    const int itemHeight = fm.height() + 4;
    const QList<CalendarEvent> events = eventsOnForView(box.date);
    const int top = box.header.bottom() + 3;
    const int bottom = box.rect.bottom() - 1;
    const int left = box.rect.left() + 3;
    const int width = box.rect.width() - 6;
    const auto place = [&](const CalendarEvent& e, int y, int w) {
        ItemBox item;
        item.id = e.id;
        item.day = box.date;
        item.rect = QRect(left, y, w, itemHeight);
        l.items.append(item);
    };
    // Items stand one pixel apart: with items 20 high and 70 pixels of room, 70 / 21 gives 3. The
    // max covers a box lower than its own header.
    const int fitting = std::max(0, (bottom - top + 1) / (itemHeight + 1));
    // When everything fits, no entry is made in hidden or markers, so no count is painted or can
    // be clicked.
    if (events.size() <= fitting) {
        for (int i = 0; i < events.size(); ++i) place(events[i], top + i * (itemHeight + 1), width);
        return;
    }
    // Not every event fits: the "+n" of the rest is drawn on the last line.
    // A box with room for one line shares it between its first event and the
    // marker, so that it shows an event and not the count alone.
    if (fitting == 1) {
        const int rest = int(events.size()) - 1;
        const int markerWidth = fm.horizontalAdvance(QStringLiteral("+%1").arg(rest)) + 6;
        // The line is shared only if the event keeps a width of two line heights; in a narrower
        // box the count stands alone.
        if (width - markerWidth >= 2 * fm.height()) {
            place(events[0], top, width - markerWidth);
            l.hidden.insert(box.date, rest);
            l.markers.insert(box.date, QRect(left + width - markerWidth, top, markerWidth, itemHeight));
            return;
        }
    }
    // Otherwise the marker has the last line to itself; a box with no line
    // under its date has it in the date's row, beside the date.
    const int markerTop = box.rect.bottom() - (itemHeight - 3);
    if (markerTop < top) {
        const int caption = fm.horizontalAdvance(dayHeaderText(box.date)) + 8;
        QRect marker = box.header.adjusted(4, 0, -4, 0);
        if (viewType_ == MonthView) marker.setRight(marker.right() - caption);   // the date stands at the right
        else marker.setLeft(marker.left() + caption);
        l.hidden.insert(box.date, int(events.size()));
        l.markers.insert(box.date, marker);
        return;
    }
    // With items 20 high, top 30 and the box's bottom at 100, the marker starts at 83. Items end
    // at 50 and 71, a third would end at 92, so of five events two are shown and the count reads
    // "+3".
    int shown = 0;
    while (shown < events.size() && top + shown * (itemHeight + 1) + itemHeight < markerTop) {
        place(events[shown], top + shown * (itemHeight + 1), width);
        ++shown;
    }
    l.hidden.insert(box.date, int(events.size()) - shown);
    l.markers.insert(box.date, QRect(box.rect.left(), markerTop, box.rect.width() - 4, box.rect.bottom() - markerTop));
}

CalendarHit CalendarControl::hitTest(const QPoint& pos) const
{
    CalendarHit hit;
    const Layout& l = layout();
    // Goes backwards because paintLayout() draws forwards: where items overlap, the one drawn last
    // is the one seen and the one hit.
    for (auto it = l.items.crbegin(); it != l.items.crend(); ++it) {
        if (!it->rect.contains(pos)) continue;
        hit.kind = CalendarHit::Event;
        hit.eventId = it->id;
        hit.date = it->day;
        if (l.timeline) {
            // The top edge wins on an item so low that both grips overlap. Only timeline views set
            // these flags, so a drag in a box view is a move.
            hit.topEdge = pos.y() < it->rect.top() + EdgeGrip;
            hit.bottomEdge = !hit.topEdge && pos.y() > it->rect.bottom() - EdgeGrip;
        }
        break;
    }
    // Runs after an item was hit as well, to add the time under the pointer; the date and kind
    // already found are kept.
    for (const DayBox& box : l.days) {
        const bool inBox = box.rect.contains(pos) || box.header.contains(pos);
        if (!inBox) continue;
        if (hit.kind == CalendarHit::Nothing) {
            hit.kind = CalendarHit::Place;
            hit.date = box.date;
        }
        if (l.timeline && box.rect.contains(pos) && l.slotHeight > 0) {
            // With slots of 20 pixels from 08:00, a point 45 pixels down is in slot 2, which is
            // 09:00. On a header the time stays invalid.
            const int slot = std::clamp(int((pos.y() - l.slotArea.top()) / l.slotHeight), 0, l.slotCount - 1);
            hit.time = l.scaleStart.addSecs(slot * SlotMinutes * 60);
        }
        break;
    }
    return hit;
}

QRect CalendarControl::eventRect(int id) const
{
    // An event over several days has a box on each, and the first on view is returned. One that is
    // out of view or behind a "+n" gives an empty rectangle.
    for (const ItemBox& item : layout().items)
        if (item.id == id) return item.rect;
    return {};
}

QRect CalendarControl::dayRect(const QDate& day) const
{
    for (const DayBox& box : layout().days)
        if (box.date == day) return box.rect;
    return {};
}

int CalendarControl::hiddenEventCount(const QDate& day) const { return layout().hidden.value(day, 0); }

QRect CalendarControl::hiddenCountRect(const QDate& day) const { return layout().markers.value(day); }

QVector<QPair<QRect, QString>> CalendarControl::timeScaleLabels() const
{
    const Layout& l = layout();
    // In the month view the captions are weekday names, so they are not handed out as times.
    return l.timeline ? l.captions : QVector<QPair<QRect, QString>>();
}

// --- painting --------------------------------------------------------------------

void CalendarControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintLayout(p, layout(), fontMetrics());
    // With the focus, the selected day (else the whole view) is framed in the
    // ink of the day numbers, so that a person sees where the keys go.
    if (hasFocus()) {
        const QRect day = selBegin_.isValid() ? dayRect(selectionBegin()) : QRect();
        p.setPen(QPen(PaletteFor(theme_).headerText, 2));
        p.setBrush(Qt::NoBrush);
        // Drawn one pixel in, so the edge of the control does not cut the two-pixel pen.
        p.drawRect((day.isEmpty() ? rect() : day).adjusted(1, 1, -1, -1));
    }
}

// Serves both the screen and paintPage(), which passes a layout and metrics of its own. Using
// layout() or fontMetrics() in here would put screen measures on the printed page.
void CalendarControl::paintLayout(QPainter& p, const Layout& l, const QFontMetrics& fm) const
{
    const Palette pal = PaletteFor(theme_);
    const QDate today = Clock::today();
    p.fillRect(l.area, pal.background);
    p.setPen(pal.headerText);

    // Weekday names (month view) or the time scale (timeline views).
    if (l.timeline) {
        p.fillRect(QRect(l.area.left(), l.area.top(), l.slotArea.left() - l.area.left(), l.area.height()), pal.header);
    } else if (viewType_ == MonthView && !l.captions.isEmpty()) {
        p.fillRect(QRect(l.area.left(), l.area.top(), l.area.width(), l.captions.first().first.height()), pal.header);
    }
    for (const auto& [rect, text] : l.captions)
        p.drawText(rect.adjusted(2, 0, -2, 0), (l.timeline ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop, text);

    const bool haveSelection = selBegin_.isValid();
    for (const DayBox& box : l.days) {
        QColor fill = box.otherMonth ? pal.otherMonth : pal.background;
        // The selection colour goes over the one for days of other months, so a selected day there
        // is still marked.
        if (haveSelection && box.date >= selectionBegin() && box.date <= selectionEnd()) fill = pal.selection;
        p.fillRect(box.rect, fill);
        if (l.timeline) {
            // Hours outside the working day are shaded.
            for (int s = 0; s < l.slotCount; ++s) {
                const QTime t = l.scaleStart.addSecs(s * SlotMinutes * 60);
                const int y = l.slotArea.top() + int(s * l.slotHeight);
                // The foot of a slot uses the same rounding as the top of the next, so no gap
                // shows between shaded rows.
                const int y2 = l.slotArea.top() + int((s + 1) * l.slotHeight);
                // A selected day is not shaded, or its selection colour would be lost outside
                // working hours.
                if ((t < workStart_ || t >= workEnd_) && fill == pal.background)
                    p.fillRect(QRect(box.rect.left(), y, box.rect.width(), y2 - y), pal.offHours);
                // Even slots get the full line and odd ones a lighter line, which sets the hours
                // off from the half hours when the scale starts on the hour.
                p.setPen(pal.grid.lighter(s % 2 ? 130 : 100));
                p.drawLine(box.rect.left(), y, box.rect.right(), y);
            }
        }
        const QColor headerGround = box.date == today ? pal.today : pal.header;
        p.fillRect(box.header, headerGround);
        p.setPen(pal.grid);
        p.drawRect(box.rect.adjusted(0, 0, -1, -1));
        p.drawRect(box.header.adjusted(0, 0, -1, -1));
        // A day of the months beside is numbered in a quieter ink that still reads.
        p.setPen(box.otherMonth ? SofterInk(pal.headerText, headerGround) : pal.headerText);
        const Qt::Alignment align = viewType_ == MonthView ? Qt::AlignRight | Qt::AlignVCenter
                                  : l.timeline             ? Qt::AlignHCenter | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter;
        p.drawText(box.header.adjusted(4, 0, -4, 0), align, dayHeaderText(box.date));
        if (const int hidden = l.hidden.value(box.date, 0))
            p.drawText(l.markers.value(box.date), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+%1").arg(hidden));
    }

    // The events.
    for (const ItemBox& item : l.items) {
        // The dragged event is not in the store with its new times yet, so its preview is asked
        // for first.
        std::optional<CalendarEvent> e = (preview_ && preview_->id == item.id) ? preview_ : store_->getEvent(item.id);
        if (!e) continue;
        const QColor colour = CalendarLabelColor(e->label);
        p.fillRect(item.rect, colour);
        const bool selected = item.id == selectedEvent_;
        p.setPen(QPen(selected ? QColor(0, 0, 0) : colour.darker(160), selected ? 2 : 1));
        p.drawRect(item.rect.adjusted(0, 0, -1, -1));

        QRect textRect = item.rect.adjusted(4, 1, -3, -1);
        const int iconSize = std::min(item.rect.height() - 4, fm.height());
        // Icons are set from the right edge inwards, and each one narrows the room left for the
        // text. An id with no picture takes no room.
        for (int iconId : e->customIcons) {
            const auto icon = icons_.constFind(iconId);
            if (icon == icons_.constEnd() || icon->isNull() || iconSize < 4) continue;
            const QRect target(textRect.right() - iconSize + 1, item.rect.top() + 2, iconSize, iconSize);
            p.drawPixmap(target, *icon);
            textRect.setRight(target.left() - 2);
        }
        QString text = e->subject;
        // In box views the time stands only on the day the event starts; on its later days it
        // would read as a start there.
        if (!l.timeline && e->start.date() == item.day)
            text = ShortTime(e->start.time()) + QLatin1Char(' ') + text;
        p.setPen(pal.itemText);
        // Text wraps only where at least two lines fit.
        if (l.timeline && textRect.height() >= 2 * fm.height()) {
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        } else {
            // One line, centred on the item even where the item is lower than the
            // text; the lines of a subject of several (a note's text) are joined by
            // blanks, so none is drawn across the item's edge.
            text = JoinedLines(text);
            const QRect line(textRect.left(), item.rect.center().y() - fm.height() / 2, textRect.width(), fm.height());
            p.save();
            p.setClipRect(item.rect);
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, textRect.width()));
            p.restore();
        }
    }
}

bool CalendarControl::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // An item whose one line of text ends in "…" shows it whole on hover.
    auto* help = static_cast<QHelpEvent*>(event);
    const CalendarHit hit = hitTest(help->pos());
    const std::optional<CalendarEvent> e = hit.kind == CalendarHit::Event ? store_->getEvent(hit.eventId) : std::nullopt;
    const QRect item = e ? eventRect(hit.eventId) : QRect();
    QString text = e ? JoinedLines(e->subject) : QString();
    if (e && !layout().timeline && e->start.date() == hit.date)
        text = ShortTime(e->start.time()) + QLatin1Char(' ') + text;
    // The 7 is the 4 and 3 pixels paintLayout() leaves beside the text, and each icon takes its
    // size and 2 more, as there. If the margins there change, these must follow, or the tooltip
    // shows at the wrong widths.
    int room = item.width() - 7;
    if (e)
        for (int iconId : e->customIcons)
            if (icons_.contains(iconId)) room -= std::min(item.height() - 4, fontMetrics().height()) + 2;
    if (text.isEmpty() || fontMetrics().horizontalAdvance(text) <= room) {
        // Closes a tooltip still open from another item. Ignoring the event tells Qt that there is
        // nothing to show here.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), text, this, item);
    return true;
}

void CalendarControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
    // The editor was placed by the old layout, so it is closed and its text dropped.
    finishInPlaceEdit(false);
}

// --- the mouse and the keyboard ---------------------------------------------------------

bool CalendarControl::askEdit(int operation, int eventId)
{
    // The handler refuses by setting this local through the pointer, so it must run before emit
    // returns; a queued connection cannot be used. Without a handler the edit goes ahead.
    bool cancel = false;
    emit beforeEditOperation(operation, eventId, &cancel);
    return !cancel;
}

void CalendarControl::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Done before the hit test: keeping the text changes the store and so the layout, and the
    // press must be judged by the new one.
    finishInPlaceEdit(true);
    const QPoint pos = event->position().toPoint();
    drag_.reset();
    // The "+n" of a day whose events do not all fit in its box shows that day
    // in the day view, where each of its events has its place.
    countPressed_ = false;
    if (event->button() == Qt::LeftButton) {
        const Layout& l = layout();
        for (auto it = l.markers.cbegin(); it != l.markers.cend(); ++it) {
            if (!it.value().contains(pos)) continue;
            // Copied, because setViewType() drops the layout this iterator points into.
            const QDate day = it.key();
            countPressed_ = true;
            setViewType(DayView);
            showDay(day);
            return;
        }
    }
    const CalendarHit hit = hitTest(pos);
    if (hit.kind == CalendarHit::Event) {
        // Noted before the selection changes. Only a click on an event that was already selected
        // opens its subject on release.
        const bool wasSelected = selectedEvent_ == hit.eventId;
        const bool changed = !wasSelected || selBegin_ != hit.date || selEnd_ != hit.date;
        selectedEvent_ = hit.eventId;
        // Set directly, since selectDays() would clear the selected event again.
        selBegin_ = selEnd_ = hit.date;
        update();
        if (changed) emit selectionChanged(SelectionEvent);
        if (event->button() == Qt::LeftButton) {
            // Asked again after the signal, whose handler may have removed the event.
            if (auto e = store_->getEvent(hit.eventId)) {
                Drag d;
                d.id = hit.eventId;
                d.pressPos = pos;
                d.original = *e;
                d.wasSelected = wasSelected;
                if (hit.topEdge) d.operation = EditResizeBegin;
                else if (hit.bottomEdge) d.operation = EditResizeEnd;
                else d.operation = EditDragMove;
                if (hit.time.isValid()) {
                    const QDateTime pressed(hit.date, hit.time);
                    // How far into the event it was taken hold of, so that it does not jump to the
                    // pointer. A 09:00 event gripped in the 10:00 slot keeps 60 minutes, and a
                    // pointer at 14:00 puts its start at 13:00. A slot that begins before the
                    // event gives 0.
                    d.grabMinutes = std::max<qint64>(0, WallSecsTo(e->start, pressed) / 60);
                }
                drag_ = d;
            }
        }
    } else if (hit.kind == CalendarHit::Place) {
        if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && selBegin_.isValid()) {
            const QDate from = selBegin_;
            selectDays(from, hit.date);
        } else {
            selectDays(hit.date, hit.date);
        }
    }
    // Sent for any button and after the selection has moved, so a handler that opens a menu finds
    // the day or event under the pointer selected. A press on a "+n" returns before this.
    emit mousePressed(event->button(), pos);
}

void CalendarControl::updateDrag(const QPoint& pos)
{
    if (!drag_) return;
    const Layout& l = layout();
    const DayBox* target = nullptr;
    for (const DayBox& box : l.days) {
        if (!rect().contains(pos)) break;   // outside the control the pointer is over no day
        const QRect column = l.timeline ? box.rect.united(box.header) : box.rect;
        // In a timeline the sideways position alone picks the day, so a pointer at any height in
        // the control still has one.
        if (column.contains(pos) || (l.timeline && pos.x() >= column.left() && pos.x() <= column.right())) {
            target = &box;
            break;
        }
    }
    if (!target) {
        // Over no day the item shows where it stands, and letting go there moves nothing.
        if (preview_) {
            preview_.reset();
            invalidate();
        }
        return;
    }
    // Each step starts from the event as it was pressed, not from the last preview, so rounding
    // does not add up along the way.
    CalendarEvent e = drag_->original;
    // An item keeps its times of day and its length as the wall clock reads
    // them, on a summer-time change day too; an end the item's dialog took
    // before its start stays so.
    const qint64 length = WallSecsTo(e.start, e.end);
    const int operation = drag_->operation;
    if (!l.timeline) {
        // The day under the pointer becomes the start day, also for an event of several days that
        // was picked up on a later one.
        e.start.setDate(target->date);
        e.end = WallAddSecs(e.start, length);
    } else {
        // With a scale from 08:00 and slots of 20 pixels, a pointer 50 pixels down reads 480 + 2.5
        // * 30 = 555, or 09:15.
        const double minutesAt = MinutesOf(l.scaleStart) + (pos.y() - l.slotArea.top()) / l.slotHeight * SlotMinutes;
        QDateTime dayStart = e.start;
        dayStart.setDate(target->date);
        dayStart.setTime(QTime(0, 0));
        if (operation == EditDragMove) {
            // The upper bound keeps the end within the day: an event of 90 minutes starts at 1350
            // (22:30) at the latest. One longer than a day can only start at midnight.
            const int startMinute = std::clamp(SnapToSlot(minutesAt - drag_->grabMinutes), 0,
                                               std::max(0, MinutesPerDay - int(std::max<qint64>(length, 0) / 60)));
            e.start = WallAddSecs(dayStart, qint64(startMinute) * 60);
            e.end = WallAddSecs(e.start, length);
        } else if (operation == EditResizeEnd) {
            // Midnight of the day the event starts. Resizing keeps to that day, whichever column
            // the pointer is over.
            const QDateTime ownDay = WallAddSecs(e.start, -qint64(e.start.time().msecsSinceStartOfDay() / 1000));
            const int startMinute = MinutesOf(e.start.time());
            const int endMinute = std::clamp(SnapToSlot(minutesAt), startMinute + SlotMinutes, MinutesPerDay);
            e.end = WallAddSecs(ownDay, qint64(endMinute) * 60);
        } else if (operation == EditResizeBegin) {
            const QDateTime ownDay = WallAddSecs(e.end, -qint64(e.end.time().msecsSinceStartOfDay() / 1000));
            // An end at midnight carries the next day's date but counts as minute 1440 of the day
            // before. That is why a day is taken off below: for 22:00 to 00:00 the new start must
            // fall on the first day.
            const int endMinute = e.end.time() == QTime(0, 0) && e.end.date() > e.start.date() ? MinutesPerDay
                                                                                                : MinutesOf(e.end.time());
            const int startMinute = std::clamp(SnapToSlot(minutesAt), 0, std::max(0, endMinute - SlotMinutes));
            e.start = WallAddSecs(endMinute == MinutesPerDay ? WallAddSecs(ownDay, -86400) : ownDay, qint64(startMinute) * 60);
        }
    }
    preview_ = e;
    invalidate();
}

void CalendarControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pos = event->position().toPoint();
    if (!drag_->started) {
        // A shorter movement still counts as a click, which may open the subject for editing on
        // release.
        if ((pos - drag_->pressPos).manhattanLength() < QApplication::startDragDistance()) return;
        if (!layout().timeline) drag_->operation = EditDragMove;   // boxes are only moved
        // Asked once, when the drag begins. A refusal drops the whole drag, so the release neither
        // moves the event nor edits its subject.
        if (!askEdit(drag_->operation, drag_->id)) {
            drag_.reset();
            return;
        }
        drag_->started = true;
    }
    updateDrag(pos);
}

void CalendarControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!drag_ || event->button() != Qt::LeftButton) return;
    // Taken out of the member first, so that a handler called from here finds no drag running.
    const Drag d = *drag_;
    drag_.reset();
    if (d.started) {
        std::optional<CalendarEvent> moved = preview_;
        // Must go before the store changes; while it is set, the layout shows it in place of the
        // stored event.
        preview_.reset();
        invalidate();
        // There is no preview when the pointer was last over no day. Unchanged times also end
        // here, so nothing is reported as edited.
        if (!moved || (SameWallTime(moved->start, d.original.start) && SameWallTime(moved->end, d.original.end))) return;
        // The stored event may have changed meanwhile; only its times move.
        std::optional<CalendarEvent> current = store_->getEvent(d.id);
        if (!current) return;
        current->start = moved->start;
        current->end = moved->end;
        // The store is changed before the signal, so a handler can read the new times there or put
        // the old ones back.
        store_->changeEvent(*current);
        emit eventChanged(*current);
        // The handler may have put the event back; the selection follows where it is.
        const std::optional<CalendarEvent> landed = store_->getEvent(d.id);
        if (!landed) return;
        const QDate day = landed->start.date();
        if (selBegin_ != day || selEnd_ != day) {
            selBegin_ = selEnd_ = day;
            update();
            emit selectionChanged(SelectionEvent);
        }
        return;
    }
    // A click on an event that was already selected edits its subject in place.
    if (d.wasSelected && askEdit(EditSubjectByMouseClick, d.id)) {
        if (auto e = store_->getEvent(d.id)) startInPlaceEdit(d.id, e->subject);
    }
}

void CalendarControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    drag_.reset();
    // A double click on the count has shown its day with its first press.
    if (std::exchange(countPressed_, false)) return;
    emit doubleClicked(event->position().toPoint());
}

void CalendarControl::keyPressEvent(QKeyEvent* event)
{
    if (drag_ && event->key() == Qt::Key_Escape) {
        // Escape ends a drag where it began: letting go then moves nothing.
        drag_.reset();
        preview_.reset();
        invalidate();
        event->accept();
        return;
    }
    // The handler gets the address of this copy and may change the key or set it to 0 to swallow
    // it. The arrow, Delete and F2 tests below use the copy; typing reads the event's own text.
    int key = event->key();
    emit keyPressed(&key);
    if (key == 0) {
        event->accept();
        return;
    }
    // Arrow keys on the number pad carry KeypadModifier, so it is let through. With Shift, Ctrl or
    // Alt the arrows do not move the day.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        // The arrow keys move the selected day, a week at a time up and down
        // where the view shows weeks.
        const bool weeks = viewType_ == MonthView || viewType_ == WeekView;
        int step = 0;
        switch (key) {
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up: step = weeks ? -7 : -1; break;
        case Qt::Key_Down: step = weeks ? 7 : 1; break;
        default: break;
        }
        if (step != 0) {
            const QDate from = selBegin_.isValid() ? selBegin_ : anchor_;
            // This also drops a selected event, so a Delete after an arrow key has no event to
            // remove.
            showDay(from.addDays(step), true);
            event->accept();
            return;
        }
    }
    if (selectedEvent_ != 0) {
        if (key == Qt::Key_Delete) {
            if (askEdit(EditDeleteEvent, selectedEvent_)) {
                // The selection is cleared before the deletion, because the store's changed() runs
                // listeners at once and they must not find a removed event still selected.
                const int id = selectedEvent_;
                selectedEvent_ = 0;
                store_->deleteEvent(id);
                emit selectionChanged(SelectionDays);
            }
            event->accept();
            return;
        }
        if (key == Qt::Key_F2) {
            if (askEdit(EditSubjectByF2, selectedEvent_))
                if (auto e = store_->getEvent(selectedEvent_)) startInPlaceEdit(selectedEvent_, e->subject);
            event->accept();
            return;
        }
        const QString text = event->text();
        // isPrint() keeps out keys whose text is a control character, such as Return or Tab, and
        // shortcuts with Ctrl or Alt go on to the base class.
        if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The typed character replaces the subject as the editor's first text, whereas F2
            // opens the editor with the old subject.
            if (askEdit(EditSubjectByTyping, selectedEvent_)) startInPlaceEdit(selectedEvent_, text);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// --- editing a subject in place ----------------------------------------------------------

namespace {

// Ends the in-place editor on Return (keep) or Escape and loss of focus (drop).
class InPlaceEditor : public QLineEdit {
public:
    InPlaceEditor(QWidget* parent, std::function<void(bool)> done) : QLineEdit(parent), done_(std::move(done)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return finish(true);
        if (event->key() == Qt::Key_Escape) return finish(false);
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Losing the focus keeps the typed text, as Return does; only Escape passes false.
        finish(true);
    }

private:
    void finish(bool keep)
    {
        // Runs the callback once only. Hiding the editor makes it lose the focus, which leads back
        // here, so done_ is emptied before the call.
        if (!done_) return;
        auto done = std::move(done_);
        done_ = nullptr;
        done(keep);
    }
    std::function<void(bool)> done_;
};

} // namespace

void CalendarControl::startInPlaceEdit(int eventId, const QString& initialText)
{
    finishInPlaceEdit(false);
    const QRect r = eventRect(eventId);
    // An event without a box on view cannot be edited in place, and no editor is made.
    if (r.isEmpty()) return;
    editingId_ = eventId;
    editor_ = new InPlaceEditor(this, [this](bool keep) {
        // Queued, so that the editor is not hidden and released while its own key or focus handler
        // is still running.
        QMetaObject::invokeMethod(this, [this, keep] { finishInPlaceEdit(keep); }, Qt::QueuedConnection);
    });
    // An item lower than a line edit gets an editor of the normal height, which then reaches past
    // the item's foot.
    editor_->setGeometry(r.left(), r.top(), r.width(), std::max(r.height(), editor_->sizeHint().height()));
    // Set before the text, which is therefore cut to the limit as well. With 0 or less the line
    // edit's own limit stays.
    if (subjectMaxLength_ > 0) editor_->setMaxLength(subjectMaxLength_);
    editor_->setText(initialText);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void CalendarControl::finishInPlaceEdit(bool commit)
{
    // Callers need not know whether an editor is open; a late queued call after it was closed also
    // ends here.
    if (!editor_) return;
    QLineEdit* editor = editor_;
    const int id = editingId_;
    // Cleared before hide(), which takes the focus away and calls for the end of editing again;
    // that second call must find no editor.
    editor_ = nullptr;
    editingId_ = 0;
    const QString text = editor->text();
    editor->hide();
    editor->deleteLater();
    if (!commit) return;
    std::optional<CalendarEvent> e = store_->getEvent(id);
    // The event may have been deleted during editing. An unchanged subject is not reported as an
    // edit.
    if (!e || e->subject == text) return;
    e->subject = text;
    store_->changeEvent(*e);
    emit eventChanged(*e);
}

// --- printing ------------------------------------------------------------------------------

QPrinter* CalendarControl::printer()
{
    return ProgramPrinter();
}

bool CalendarControl::printPageSetup()
{
    // The second question is put only when the dialog returned true.
    return ShowPrintDialog(printer(), QStringLiteral("Page Setup")) && PrinterTakesJobs(printer());
}

void CalendarControl::printPreview(bool centred, int left, int top, int width, int height)
{
    // The window goes where left and top say, whatever this flag holds.
    Q_UNUSED(centred)
    const auto paint = [this](QPainter& painter, QPrinter& page) {
        // Only the size of the printable area is used, because a painter on a printer has its
        // origin at that area's corner unless full page is set.
        paintPage(&painter, QRect(QPoint(0, 0), page.pageLayout().paintRectPixels(page.resolution()).size()));
    };
    QPrintPreviewDialog preview(printer(), this);
    preview.setGeometry(TwipsRect(left, top, std::abs(width), std::abs(height)));
    // The preview's pages are drawn by its own engine, which sends nothing.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [paint](QPrinter* pr) {
        QPainter painter(pr);
        paint(painter, *pr);
    });
    // Its Print would send the job itself: it ends the preview instead, and
    // the calendar is printed through the door.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        // The action is recognised by its caption in the language Qt is running in, so the
        // translated text has to match.
        if (action->text() != print) continue;
        QObject::disconnect(action, nullptr, &preview, nullptr);
        connect(action, &QAction::triggered, &preview, &QDialog::accept);
    }
    if (RunModal(&preview) == QDialog::Accepted)
        PrintThroughDoor(printer(), QStringLiteral("Print"), QStringLiteral("The calendar was not printed"), paint);
}

void CalendarControl::paintPage(QPainter* painter, const QRect& page) const
{
    if (page.isEmpty()) return;
    // The view is laid out on a canvas the size of the control and scaled to the page.
    const QSize canvas = size().width() >= 200 && size().height() >= 150 ? size() : QSize(1000, 700);
    QFont font = this->font();
    // Sized in pixels: a size in points would be worked out at the printer's resolution and then
    // enlarged again by the scale below.
    font.setPixelSize(std::max(8, QFontInfo(this->font()).pixelSize()));
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(font.pixelSize() * 3 / 2);
    const QFontMetrics fm(font);
    const int titleHeight = QFontMetrics(titleFont).height() * 2;
    // The smaller ratio, so that both directions fit. A canvas of 1000 by 700 with a title of 48
    // on a page of 4800 by 6600 gives 4.8 and 8.8, and 4.8 is used.
    const double scale = std::min(double(page.width()) / canvas.width(),
                                  double(page.height()) / (canvas.height() + titleHeight));
    painter->save();
    painter->translate(page.topLeft());
    painter->scale(scale, scale);
    painter->setFont(titleFont);
    painter->setPen(Qt::black);
    painter->drawText(QRect(0, 0, canvas.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, printTitle_);
    painter->setFont(font);
    // Computed afresh and not stored in layout_, so printing leaves the layout of the screen
    // alone.
    const Layout l = computeLayout(QRect(0, titleHeight, canvas.width(), canvas.height()), fm);
    paintLayout(*painter, l, fm);
    painter->restore();
}

} // namespace qv
