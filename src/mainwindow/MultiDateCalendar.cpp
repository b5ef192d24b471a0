/*
 * Keeps the chosen days in one ordered set, which the mouse and the calling code both change
 * through the same few methods. A click goes to onClicked, which toggles one day or, with Shift,
 * adds the span from the anchor day. Each method that changes the set then asks for a repaint and
 * emits chosenDaysChanged, and does neither when nothing changed. paintCell reads the set back to
 * colour the cells, and chosenDays and ranges hand it out in date order.
 */
#include "mainwindow/MultiDateCalendar.h"

#include "platform/Clock.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QTextCharFormat>

namespace qv {

MultiDateCalendar::MultiDateCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The weekend's red is made to read on the desktop's ground.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        // The existing format is fetched and only its ink replaced, so the rest of the weekend's
        // format stays. paintCell uses no weekday format, so this ink does not reach the day cells
        // it draws.
        QTextCharFormat weekend = weekdayTextFormat(day);
        QColor ink = weekend.foreground().color();
        // The ink adjusted for the first ground goes on into the second call, so both grounds have
        // their say in the final colour.
        for (const QPalette::ColorRole ground : {QPalette::Base, QPalette::AlternateBase})
            ink = ReadableOn(ink, palette().color(ground));
        weekend.setForeground(ink);
        setWeekdayTextFormat(day, weekend);
    }
    connect(this, &QCalendarWidget::clicked, this, &MultiDateCalendar::onClicked);
}

// Only clicks move the anchor; days changed by calling the public methods leave it where it was,
// except that clearDays drops it. It also moves after a range: click the 3rd, Shift-click the 7th,
// then Shift-click the 10th, and the last click adds the 7th to the 10th.
void MultiDateCalendar::onClicked(QDate day)
{
    // Without an anchor, as before the first click or after clearDays, a Shift-click toggles its
    // one day like a plain click.
    if (anchor_.isValid() && (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        addRange(anchor_, day);
    } else {
        toggleDay(day);
    }
    anchor_ = day;
}

void MultiDateCalendar::addDay(QDate day)
{
    // insert reports false in second for a day already in the set, so adding a day twice emits no
    // second signal.
    if (!day.isValid() || !days_.insert(day).second) return;
    updateCell(day);
    emit chosenDaysChanged();
}

void MultiDateCalendar::addRange(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid()) return;
    // The ends may come in either order, as a Shift-click can lie before the anchor; the loop
    // below would add nothing if last came first.
    if (last < first) std::swap(first, last);
    bool added = false;
    // The |= still runs the insert after added has become true, where a short-circuiting || would
    // skip the remaining days. With the 3rd and 4th chosen, a range from the 3rd to the 5th adds
    // just the 5th and leads to one signal for the whole range.
    for (QDate d = first; d <= last; d = d.addDays(1)) added |= days_.insert(d).second;
    if (!added) return;
    updateCells();
    emit chosenDaysChanged();
}

void MultiDateCalendar::toggleDay(QDate day)
{
    if (!day.isValid()) return;
    // erase returns how many days it removed, 0 or 1; 0 means the day was not chosen, so it is put
    // in.
    if (!days_.erase(day)) days_.insert(day);
    updateCell(day);
    emit chosenDaysChanged();
}

void MultiDateCalendar::clearDays()
{
    if (days_.empty()) return;
    days_.clear();
    // The anchor goes with the days, so the next Shift-click does not reach back to a day clicked
    // before the clearing.
    anchor_ = QDate();
    updateCells();
    emit chosenDaysChanged();
}

QList<QDate> MultiDateCalendar::chosenDays() const { return QList<QDate>(days_.begin(), days_.end()); }

// One pass over the set is enough because it runs in ascending order without duplicates: a day
// either extends the last range or opens a new one. The 3rd, 4th, 5th and 9th give (3rd, 5th) and
// (9th, 9th). Since addDays crosses month ends, 31 January and 1 February fall into one range.
QList<std::pair<QDate, QDate>> MultiDateCalendar::ranges() const
{
    QList<std::pair<QDate, QDate>> out;
    for (const QDate& d : days_) {
        if (!out.isEmpty() && out.back().second.addDays(1) == d) {
            out.back().second = d;
        } else {
            out.append({d, d});
        }
    }
    return out;
}

// Draws the whole cell itself without calling the base class, so whatever is to be seen in a day
// cell has to be drawn here. The ground comes first, as it would cover the frame and the number.
// The painter's state is saved and restored, so that the pen set here does not leak into what is
// painted next.
void MultiDateCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const bool chosen = isChosen(date);
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    const QPalette& pal = palette();
    painter->save();
    painter->fillRect(rect, chosen ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    QColor ink = chosen ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    // Days of the neighbouring months are greyed, but a chosen one keeps the highlighted ink,
    // which belongs to the highlighted ground it stands on.
    if (!inMonth && !chosen) ink = pal.color(QPalette::Disabled, QPalette::Text);
    if (date == Clock::today()) {
        // On a chosen day the frame takes the text ink, since a frame in the highlight colour
        // would vanish on the highlight ground.
        painter->setPen(QPen(chosen ? ink : pal.color(QPalette::Highlight), 1));
        // drawRect with a pen one unit wide covers one pixel more than the rectangle's width and
        // height, hence -2 against 1. In a cell 20 pixels wide the frame runs from pixel 1 to
        // pixel 18, one pixel in from each side.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->setPen(ink);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

} // namespace qv
