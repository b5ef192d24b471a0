/*
 * Draws a stack of month grids in one widget, turns clicks on them into a set of selected days and
 * keeps that set in step with an attached calendar. Painting, hit testing and the rectangle
 * queries share the same metrics and grid start, so a click selects the day drawn under it. A run
 * picked with the mouse is stored, signalled and then pushed to the calendar, while the calendar's
 * own changes come back through followCalendar, which does nothing during a push. The setters
 * called from code repaint but emit no signal.
 */
#include "platform/CalendarDatePicker.h"

#include "platform/Colors.h"

#include "platform/CalendarControl.h"
#include "platform/Clock.h"
#include "platform/Midnight.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qv {

CalendarDatePicker::CalendarDatePicker(QWidget* parent) : QWidget(parent)
{
    const QDate today = Clock::today();
    firstMonth_ = QDate(today.year(), today.month(), 1);
    // Qt does not clear the background with this attribute set, so paintEvent has to fill the
    // whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The mark of today follows the clock past midnight.
    new MidnightWatch(this, [this] { update(); });
}

QSize CalendarDatePicker::sizeHint() const
{
    const Metrics m = metrics();
    return {m.cell * 8, m.block};
}

// Eight columns share the width: one for week numbers and seven for days. A font 16 pixels high
// gives a title of 22, names of 18 and rows of 19, so a block is 22 + 18 + 6 * 19 + 6 = 160
// pixels, the last 6 being the gap below the grid.
CalendarDatePicker::Metrics CalendarDatePicker::metrics() const
{
    const QFontMetrics fm = fontMetrics();
    Metrics m;
    m.title = fm.height() + 6;
    m.names = fm.height() + 2;
    m.row = fm.height() + 3;
    m.block = m.title + m.names + 6 * m.row + 6;
    m.cell = std::max(fm.horizontalAdvance(QStringLiteral("88")) + 6, width() / 8);
    return m;
}

void CalendarDatePicker::attachToCalendar(CalendarControl* calendar)
{
    // Dropping the old connections first also keeps a second attach of the same calendar from
    // doubling them. Passing null just detaches.
    if (calendar_) disconnect(calendar_, nullptr, this, nullptr);
    calendar_ = calendar;
    if (!calendar) return;
    connect(calendar, &CalendarControl::selectionChanged, this, [this] { followCalendar(); });
    connect(calendar, &CalendarControl::visibleRangeChanged, this, [this] { followCalendar(); });
    followCalendar();
}

void CalendarDatePicker::followCalendar()
{
    // While pickByPerson drives the calendar, its signals arrive here between steps; following
    // them then would overwrite the new pick with a half-updated state.
    if (!calendar_ || pushing_) return;
    firstDayOfWeek_ = calendar_->firstDayOfWeek();
    if (calendar_->hasDaySelection()) {
        selected_.clear();
        for (QDate d = calendar_->selectionBegin(); d <= calendar_->selectionEnd(); d = d.addDays(1)) selected_.insert(d);
        anchor_ = calendar_->selectionBegin();
        ensureVisible(calendar_->selectionBegin());
    } else {
        // With no days selected in the calendar, the picker keeps its own selection and merely
        // scrolls to the day shown.
        ensureVisible(calendar_->shownDay());
    }
    update();
}

void CalendarDatePicker::setFirstMonth(const QDate& month)
{
    if (!month.isValid()) return;
    // firstMonth_ is always the first day of a month; gridStart and the month arithmetic count on
    // that.
    firstMonth_ = QDate(month.year(), month.month(), 1);
    update();
}

int CalendarDatePicker::monthsShown() const { return std::max(1, height() / std::max(1, metrics().block)); }

// Scrolls no further than needed. With March and April shown, a day in June makes May the first
// month, so that June comes last.
void CalendarDatePicker::ensureVisible(const QDate& day)
{
    if (!day.isValid()) return;
    const QDate month(day.year(), day.month(), 1);
    const QDate last = firstMonth_.addMonths(monthsShown() - 1);
    if (month < firstMonth_) setFirstMonth(month);
    else if (month > last) setFirstMonth(month.addMonths(-(monthsShown() - 1)));
}

void CalendarDatePicker::setFirstDayOfWeek(int day)
{
    if (day < 1 || day > 7) return;
    firstDayOfWeek_ = day;
    update();
}

void CalendarDatePicker::selectDay(const QDate& day)
{
    if (!day.isValid()) return;
    selected_ = {day};
    anchor_ = day;
    ensureVisible(day);
    update();
}

void CalendarDatePicker::addDay(const QDate& day)
{
    if (!day.isValid()) return;
    selected_.insert(day);
    anchor_ = day;
    update();
}

// Takes the ends in either order and includes both. The anchor is left alone; pickByPerson sets it
// after calling this.
void CalendarDatePicker::selectRange(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid()) return;
    selected_.clear();
    const QDate a = std::min(first, last);
    const QDate b = std::max(first, last);
    for (QDate d = a; d <= b; d = d.addDays(1)) selected_.insert(d);
    update();
}

void CalendarDatePicker::clearSelection()
{
    selected_.clear();
    update();
}

QList<QDate> CalendarDatePicker::selectedDays() const
{
    QList<QDate> days(selected_.cbegin(), selected_.cend());
    std::sort(days.begin(), days.end());
    return days;
}

// Relies on the ascending order of selectedDays: each day either extends the last run by one or
// opens a new one. The 3rd, 4th, 5th and 8th give the runs 3 to 5 and 8 to 8.
QList<QPair<QDate, QDate>> CalendarDatePicker::selectedRanges() const
{
    QList<QPair<QDate, QDate>> ranges;
    for (const QDate& d : selectedDays()) {
        if (!ranges.isEmpty() && ranges.last().second.addDays(1) == d) ranges.last().second = d;
        else ranges.append({d, d});
    }
    return ranges;
}

QDate CalendarDatePicker::gridStart(const QDate& month) const
{
    // The setting counts from 1 = Sunday, Qt from 1 = Monday to 7 = Sunday. For weeks starting on
    // Sunday and a month opening on a Thursday, the offset is (4 - 7 + 7) % 7 = 4 days back. It
    // never exceeds 6, so six rows hold even a month of 31 days.
    const int qtFirst = firstDayOfWeek_ == 1 ? 7 : firstDayOfWeek_ - 1;
    const int offset = (month.dayOfWeek() - qtFirst + 7) % 7;
    return month.addDays(-offset);
}

QRect CalendarDatePicker::titleRect(int monthIndex) const
{
    const Metrics m = metrics();
    return {0, monthIndex * m.block, m.cell * 8, m.title};
}

QRect CalendarDatePicker::previousRect() const
{
    const Metrics m = metrics();
    return {0, 0, m.cell, m.title};
}

QRect CalendarDatePicker::nextRect() const
{
    const Metrics m = metrics();
    return {m.cell * 7, 0, m.cell, m.title};
}

QRect CalendarDatePicker::dayRect(const QDate& day) const
{
    const Metrics m = metrics();
    for (int i = 0; i < monthsShown(); ++i) {
        const QDate month = firstMonth_.addMonths(i);
        if (day.year() != month.year() || day.month() != month.month()) continue;
        const int index = int(gridStart(month).daysTo(day));
        const int top = i * m.block + m.title + m.names;
        // Column 0 belongs to the week numbers, hence the 1. A day at index 9 lands in column 3 of
        // the second row.
        return {(1 + index % 7) * m.cell, top + (index / 7) * m.row, m.cell, m.row};
    }
    return {};
}

QRect CalendarDatePicker::weekNumberRect(const QDate& dayInWeek) const
{
    const QRect r = dayRect(dayInWeek);
    if (r.isEmpty()) return {};
    return {0, r.top(), metrics().cell, r.height()};
}

int CalendarDatePicker::monthIndexAt(const QPoint& pos) const
{
    const int index = pos.y() / std::max(1, metrics().block);
    return index < monthsShown() ? index : -1;
}

void CalendarDatePicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Metrics m = metrics();
    const QLocale locale;
    const QDate today = Clock::today();
    // The days are written in the ink of the ground they stand on: the
    // theme's text on its base, other months' days quieter; the title's ink
    // reads on the title's own colour.
    const QColor header(195, 217, 255), selection(51, 102, 204);
    const QColor ground = palette().color(QPalette::Base), ink = palette().color(QPalette::Text);
    const QColor grey = SofterInk(ink, ground);
    p.fillRect(rect(), ground);
    for (int i = 0; i < monthsShown(); ++i) {
        const QDate month = firstMonth_.addMonths(i);
        const int top = i * m.block;
        const QRect title = titleRect(i);
        p.fillRect(title, header);
        p.setPen(InkOn(header));
        p.drawText(title, Qt::AlignCenter, locale.toString(month, QStringLiteral("MMMM yyyy")));
        if (i == 0) {
            p.drawText(previousRect(), Qt::AlignCenter, QStringLiteral("<"));
            p.drawText(nextRect(), Qt::AlignCenter, QStringLiteral(">"));
        }
        const QDate start = gridStart(month);
        p.setPen(ink);
        for (int c = 0; c < 7; ++c) {
            const QRect r((1 + c) * m.cell, top + m.title, m.cell, m.names);
            p.drawText(r, Qt::AlignCenter, locale.dayName(start.addDays(c).dayOfWeek(), QLocale::ShortFormat).left(2));
        }
        p.setPen(grey);
        p.drawLine(m.cell, top + m.title + m.names - 1, m.cell * 8, top + m.title + m.names - 1);
        for (int w = 0; w < 6; ++w) {
            const int y = top + m.title + m.names + w * m.row;
            p.setPen(grey);
            // A row is numbered by the week most of its days belong to: the
            // week of its Thursday, whatever day the weeks start on.
            const QDate first = start.addDays(w * 7);
            // A row starting on Sunday gives (4 - 7 + 7) % 7 = 4, the Thursday four days on. QDate
            // numbers weeks from Monday, so asking the Sunday itself would give the week before.
            const QDate thursday = first.addDays((Qt::Thursday - first.dayOfWeek() + 7) % 7);
            p.drawText(QRect(0, y, m.cell, m.row), Qt::AlignCenter, QString::number(thursday.weekNumber()));
            for (int c = 0; c < 7; ++c) {
                const QDate d = start.addDays(w * 7 + c);
                const QRect r((1 + c) * m.cell, y, m.cell, m.row);
                // Comparing month numbers is enough, since 42 days cannot reach the same month of
                // another year. Days of neighbouring months get neither the selection fill nor the
                // mark of today, so with several months shown a day is not marked twice.
                const bool inMonth = d.month() == month.month();
                if (inMonth && selected_.contains(d)) p.fillRect(r.adjusted(1, 0, -1, 0), selection);
                p.setPen(inMonth && selected_.contains(d) ? InkOn(selection) : inMonth ? ink : grey);
                p.drawText(r, Qt::AlignCenter, QString::number(d.day()));
                if (d == today && inMonth) {
                    p.setPen(QColor(187, 85, 0));
                    // The pen draws one pixel beyond the rectangle's right and bottom edges; the
                    // smaller size makes the frame cover exactly the area of the selection fill.
                    p.drawRect(r.adjusted(1, 0, -2, -1));
                }
            }
        }
    }
}

void CalendarDatePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

void CalendarDatePicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The arrows lie inside the first month's title, so they must be tested before the title,
    // which would otherwise select the month.
    if (previousRect().contains(pos)) {
        setFirstMonth(firstMonth_.addMonths(-1));
        return;
    }
    if (nextRect().contains(pos)) {
        setFirstMonth(firstMonth_.addMonths(1));
        return;
    }
    const int index = monthIndexAt(pos);
    if (index < 0) return;
    const QDate month = firstMonth_.addMonths(index);
    if (titleRect(index).contains(pos)) {
        pickByPerson(month, month.addMonths(1).addDays(-1), PickMonth);
        return;
    }
    const Metrics m = metrics();
    const int rowTop = index * m.block + m.title + m.names;
    if (pos.y() < rowTop) return;
    const int row = (pos.y() - rowTop) / m.row;
    // A press in the gap under the sixth row selects nothing.
    if (row > 5) return;
    const QDate weekStart = gridStart(month).addDays(row * 7);
    const int column = pos.x() / m.cell;
    if (column == 0) {
        pickByPerson(weekStart, weekStart.addDays(6), PickWeek);
        return;
    }
    // Dividing the width by eight can leave a few pixels to the right of the last column.
    if (column > 7) return;
    const QDate day = weekStart.addDays(column - 1);
    // Ctrl toggles one day and is signalled, but not pushed: the calendar takes a single run of
    // days, while this set may have holes.
    if (event->modifiers() & Qt::ControlModifier) {
        if (selected_.contains(day)) selected_.remove(day);
        else selected_.insert(day);
        anchor_ = day;
        update();
        emit selectionChanged();
        return;
    }
    if ((event->modifiers() & Qt::ShiftModifier) && anchor_.isValid()) {
        // The copy is needed because pickByPerson takes references and assigns anchor_ midway;
        // passing anchor_ itself would change the range's end under it. Restoring it afterwards
        // lets the next Shift click extend from the same day: from the 10th, the 5th gives 5 to
        // 10, and then the 14th gives 10 to 14.
        const QDate from = anchor_;
        pickByPerson(from, day, PickDays);
        anchor_ = from;
        return;
    }
    pickByPerson(day, day, PickDays);
}

// Listeners of selectionChanged run before the calendar has moved. A run of several days picked
// with Shift keeps the calendar's current view.
void CalendarDatePicker::pickByPerson(const QDate& first, const QDate& last, int kind)
{
    selectRange(first, last);
    anchor_ = std::min(first, last);
    emit selectionChanged();
    if (!calendar_) return;
    const QDate a = std::min(first, last);
    const QDate b = std::max(first, last);
    pushing_ = true;
    // A day chosen shows the day view, a week the week view, a month the month view.
    if (kind == PickWeek) calendar_->setViewType(CalendarControl::WeekView);
    else if (kind == PickMonth) calendar_->setViewType(CalendarControl::MonthView);
    else if (a == b) calendar_->setViewType(CalendarControl::DayView);
    // The view is switched first because showDay works in the active one. Passing false leaves the
    // selecting to selectDays, which sets the whole run.
    calendar_->showDay(a, false);
    calendar_->selectDays(a, b);
    pushing_ = false;
    // The calls made during the push were ignored, so this one takes over the calendar's final
    // selection.
    followCalendar();
}

} // namespace qv
