// A month calendar that keeps a set of chosen days: a click chooses a day or
// takes it out again, a click with Shift held chooses every day from the day
// clicked before. The chosen days read back as ranges of consecutive days.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QList>
#include <set>
#include <utility>

namespace qv {

class MultiDateCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MultiDateCalendar(QWidget* parent = nullptr);

    void addDay(QDate day);
    void addRange(QDate first, QDate last);
    void toggleDay(QDate day);
    void clearDays();
    bool isChosen(QDate day) const { return days_.count(day) > 0; }

    // The chosen days in ascending order.
    QList<QDate> chosenDays() const;
    // The chosen days as ranges of consecutive days (first, last), ascending.
    QList<std::pair<QDate, QDate>> ranges() const;

signals:
    void chosenDaysChanged();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void onClicked(QDate day);

    std::set<QDate> days_;
    QDate anchor_;   // the day clicked last, where a Shift-click range starts
};

} // namespace qv
