#include "platform/CalendarControl.h"
#include "platform/CalendarDatePicker.h"
#include "support/DrawnTexts.h"
#include "support/PlatformTest.h"

using namespace qv;
using namespace qv::test;

namespace {

class CalendarDatePickerTest : public PlatformTest {};

// The week number drawn beside the row that shows `day`.
QString WeekNumberShown(CalendarDatePicker& picker, const QDate& day)
{
    const QRect cell = picker.weekNumberRect(day);
    for (const DrawnText& t : DrawnTexts(&picker))
        if (cell.contains(t.rect.center().toPoint())) return t.text;
    return {};
}

// A row is numbered by the week most of its days belong to, whatever day the
// weeks start on: over a year's end too.
TEST_F(CalendarDatePickerTest, EachRowShowsTheWeekOfMostOfItsDays)
{
    struct Case {
        int firstDay;   // 1 Sunday, 2 Monday
        QDate day;
        const char* week;
    };
    const Case cases[] = {
        {1, {2026, 12, 13}, "51"}, {1, {2026, 12, 20}, "52"}, {1, {2026, 12, 27}, "53"}, {1, {2027, 1, 3}, "1"},
        {1, {2027, 1, 2}, "53"},   {2, {2026, 12, 14}, "51"}, {2, {2026, 12, 21}, "52"}, {2, {2027, 1, 3}, "53"},
        {2, {2027, 1, 4}, "1"},    {7, {2027, 1, 1}, "53"},   {7, {2027, 1, 8}, "1"},
    };
    CalendarDatePicker picker;
    picker.resize(220, 700);
    picker.setFirstMonth(QDate(2026, 12, 1));
    ASSERT_GE(picker.monthsShown(), 2);
    for (const Case& c : cases) {
        picker.setFirstDayOfWeek(c.firstDay);
        EXPECT_EQ(WeekNumberShown(picker, c.day), c.week) << c.firstDay << " " << c.day.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
