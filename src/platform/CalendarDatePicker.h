// The date picker: as many month grids as fit, one above another, in which
// the person picks days. A click picks one day, Ctrl+click adds or removes a
// day, Shift+click picks the run of days from the last one picked, a click on
// a week number picks that week and a click on a month's title picks the whole
// month. The selection can hold any number of separate days and runs.
//
// Attached to a calendar control, the picker shows in the calendar what the
// person picks (a day in the active view, a week in the week view, a month in
// the month view) and follows the calendar's own selection.
#pragma once

#include <QDate>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace qv {

class CalendarControl;

class CalendarDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit CalendarDatePicker(QWidget* parent = nullptr);

    void attachToCalendar(CalendarControl* calendar);
    CalendarControl* calendar() const { return calendar_; }

    // The month of the top grid, and how many grids fit.
    QDate firstMonth() const { return firstMonth_; }
    void setFirstMonth(const QDate& month);
    int monthsShown() const;
    // Scrolls so that the day's month is shown.
    void ensureVisible(const QDate& day);

    // 1 = Sunday .. 7 = Saturday.
    int firstDayOfWeek() const { return firstDayOfWeek_; }
    void setFirstDayOfWeek(int day);

    // The selection (changes made here are not reported).
    void selectDay(const QDate& day);
    void addDay(const QDate& day);
    void selectRange(const QDate& first, const QDate& last);
    void clearSelection();
    bool isSelected(const QDate& day) const { return selected_.contains(day); }
    QList<QDate> selectedDays() const;
    // The selection as runs of consecutive days (first, last), in date order.
    QList<QPair<QDate, QDate>> selectedRanges() const;

    // Where things are (for the mouse and for tests).
    QRect dayRect(const QDate& day) const;
    QRect weekNumberRect(const QDate& dayInWeek) const;
    QRect titleRect(int monthIndex) const;
    QRect previousRect() const;
    QRect nextRect() const;

    QSize sizeHint() const override;

signals:
    // The person changed the selection.
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Metrics {
        int title, names, row, block, cell;
    };
    Metrics metrics() const;
    QDate gridStart(const QDate& month) const;   // the first day shown in a month's grid
    int monthIndexAt(const QPoint& pos) const;
    void pickByPerson(const QDate& first, const QDate& last, int kind);
    void followCalendar();

    enum PickKind { PickDays, PickWeek, PickMonth };

    QPointer<CalendarControl> calendar_;
    QDate firstMonth_;
    int firstDayOfWeek_ = 1;
    QSet<QDate> selected_;
    QDate anchor_;
    bool pushing_ = false;
};

} // namespace qv
