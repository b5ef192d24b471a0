/*
 * Checks the conversions between times, durations or dates and their texts, along with rounding to
 * a step and the test for a bare time. Most tests are tables of input and result; expected
 * failures run inside a lambda so that FailureNumber can compare their number. Some readers write
 * corrections back into the caller's text, so those tests pass a variable and check it afterwards.
 * Tests bound to a locale start themselves again under that locale and make their checks there.
 * One test takes its texts from a real grid editor instead of literals.
 */
#include "FailureNumber.h"
#include "core/DurationText.h"
#include "core/MediumDateWriter.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

using namespace qv;
using qv::test::FailureNumber;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;

namespace {

class TimeTextTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(TimeTextTest, FormatPace)
{
    // Seconds are rounded to whole ones with halves going to the even neighbour: 0.5 gives 0, 1.5
    // gives 2, and 59.5 becomes 60 and carries into the minutes. Minutes do not roll over into
    // hours, so 3725 is "62.05". Only an exact zero is written with a colon; 0.4 rounds to zero
    // but keeps the dot.
    const struct { double seconds; const char* text; } cases[] = {
        {0, "00:00"},  {330, "05.30"}, {3725, "62.05"}, {59.5, "01.00"},
        {0.4, "00.00"}, {0.5, "00.00"}, {1.5, "00.02"},  {60, "01.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPace(c.seconds), c.text) << c.seconds;
    // 3e9 is beyond 2,147,483,647, the largest 32-bit signed number.
    EXPECT_EQ(FailureNumber([] { FormatPace(3e9); }), Failure::Overflow);
}

TEST_F(TimeTextTest, FormatDuration)
{
    // The days field appears only from 86400 seconds up: 90061 is 86400 + 3600 + 60 + 1, one of
    // each part. Days have at least two digits and grow to three when needed.
    const struct { qint32 seconds; const char* text; } cases[] = {
        {0, "00:00:00"},         {59, "00:00:59"},          {3725, "01:02:05"},
        {1800, "00:30:00"},      {86399, "23:59:59"},       {86400, "01:00:00:00"},
        {90061, "01:01:01:01"},  {864000, "10:00:00:00"},   {8640000, "100:00:00:00"},
        {8639999, "99:23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeTextTest, FormatZoneTime)
{
    // The time is count times interval, rounded with halves to even: 5 x 0.5 = 2.5 gives 2
    // seconds, 7 x 0.5 = 3.5 gives 4. An interval of 0 counts as 1, so 75 stays 75 seconds. Hours
    // run on past 24 without a days field, unlike in FormatDuration.
    const struct { double count, interval; const char* text; } cases[] = {
        {3700, 1, "01:01:40"},  {0, 1, "00:00:00"},   {75, 0, "00:01:15"},
        {5, 0.5, "00:00:02"},   {7, 0.5, "00:00:04"}, {740, 5, "01:01:40"},
        // A long ride's time in one zone passes 32,767 seconds.
        {32768, 1, "09:06:08"}, {8000, 5, "11:06:40"}, {400000, 0, "111:06:40"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatZoneTime(c.count, c.interval), c.text) << c.count << " x " << c.interval;
    EXPECT_EQ(FailureNumber([] { FormatZoneTime(3e9, 1); }), Failure::Overflow);
}

TEST_F(TimeTextTest, TimeToHoursReadsByPosition)
{
    // "01:30:36" is 1 + 30/60 + 36/3600 = 1.51, and an underscore stands for a zero digit. The
    // colon may be absent, as in "0130". Once seconds follow, the hour needs two digits: in
    // "1:30:00" the places are shifted and only the hour is found.
    const struct { const char* text; double hours; } cases[] = {
        {"0130", 1.5},   {"01:30", 1.5}, {"01:30:36", 1.51}, {"__:__:__", 0}, {"1:30", 1.5},
        {"1:30:00", 1},  {"", 0},        {"_", 0},           {"12", 12},      {"01:3_", 1.5},
        {"10:00:__", 10},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TimeToHours(c.text), c.hours) << c.text;
    // Only the seconds are read strictly.
    EXPECT_EQ(FailureNumber([] { TimeToHours("01:30:x1"); }), Failure::TypeMismatch);
    EXPECT_EQ(FailureNumber([] { TimeToHours("01:30:5:"); }), Failure::TypeMismatch);
}

TEST_F(TimeTextTest, TimeToMinutesReadsStrictPartsAndWritesZerosBack)
{
    // Minutes are rounded to two decimals: 20 seconds are 0.333 of a minute, giving 90.33. A blank
    // is replaced by a zero in the caller's own text, so " 1:30" comes back as "01:30". An empty
    // text is zero, not a failure.
    const struct { const char* text; double minutes; const char* after; } cases[] = {
        {"01:30", 90, "01:30"},   {"01:30:30", 90.5, "01:30:30"}, {"01:30:20", 90.33, "01:30:20"},
        {" 1:30", 90, "01:30"},   {"", 0, ""},                    {"00:00", 0, "00:00"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_DOUBLE_EQ(TimeToMinutes(text), c.minutes) << c.text;
        EXPECT_EQ(text, c.after);
    }

    // The blanks are replaced before the parts are read, so " " has already become "0" when the
    // call fails. A caller cannot count on its text being untouched after a failure. Mask
    // placeholders are refused here, although TimeToHours takes them as zeros.
    const struct { const char* text; const char* after; } failing[] = {
        {"1:30", "1:30"}, {"__:__", "__:__"}, {" ", "0"}, {"01", "01"}, {"01:3x", "01:3x"},
    };
    for (const auto& c : failing) {
        QString text = c.text;
        EXPECT_EQ(FailureNumber([&] { TimeToMinutes(text); }), Failure::TypeMismatch) << c.text;
        EXPECT_EQ(text, c.after);
    }
    EXPECT_DOUBLE_EQ(TimeToMinutes(QStringLiteral("02:15")), 135);   // a temporary is fine
}

TEST_F(TimeTextTest, DurationReadersTakeADaysFieldWhole)
{
    // What FormatDuration writes reads back to the same seconds.
    for (const qint32 seconds : {0, 330, 86399, 86400, 93600, 90061, 8640000})
        EXPECT_EQ(DurationToSeconds(FormatDuration(seconds)), seconds) << seconds;
    // Four parts mean that the first is days: "01:02:00:00" is 86400 + 7200 = 93600 seconds, or
    // 1560 minutes. Two parts are hours and minutes, not minutes and seconds, so "01:30" is 5400
    // seconds. Blanks around the text are ignored.
    const struct { const char* text; qint32 seconds; double minutes; } cases[] = {
        {"01:02:00:00", 93600, 1560}, {" 02:00:00:30 ", 172830, 2880.5}, {"00:05:30", 330, 5.5},
        {"01:30", 5400, 90},          {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationToSeconds(c.text), c.seconds) << c.text;
        EXPECT_DOUBLE_EQ(DurationToMinutes(c.text), c.minutes) << c.text;
    }
    // Other texts keep the position readers' rules: lenient seconds, strict minutes.
    EXPECT_EQ(DurationToSeconds("1:30"), 3600);
    EXPECT_EQ(FailureNumber([] { DurationToMinutes("1:30"); }), Failure::TypeMismatch);
    // 99999 days are 8,639,913,600 seconds, too many for the 32-bit result. In the next case the
    // number of days alone is already too large, so both the reading and the multiplying need a
    // limit.
    EXPECT_EQ(FailureNumber([] { DurationToSeconds("99999:00:00:00"); }), Failure::Overflow);
    EXPECT_EQ(FailureNumber([] { DurationToSeconds("9999999999999:00:00:00"); }), Failure::Overflow);
}

TEST_F(TimeTextTest, TimeToSecondsNeverFails)
{
    // A part that cannot be read counts as zero, and there is no range check: "99:99:99" is 356400
    // + 5940 + 99 = 362439. Parts are found by position, so "1:30" and "0130" yield only their
    // hour. A leading blank is written back as a zero, but a text of blanks alone stays as it is,
    // unlike in TimeToMinutes.
    const struct { const char* text; qint32 seconds; const char* after; } cases[] = {
        {"01:30", 5400, "01:30"},    {"01:30:15", 5415, "01:30:15"}, {"1:30", 3600, "1:30"},
        {"0130", 3600, "0130"},      {"   ", 0, "   "},              {"", 0, ""},
        {"01:30:", 5400, "01:30:"},  {" 1:30", 5400, "01:30"},       {"ab:cd", 0, "ab:cd"},
        {"__:__:__", 0, "__:__:__"}, {"99:99:99", 362439, "99:99:99"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(TimeToSeconds(text), c.seconds) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

// Half-typed entries of a "99:99:99" mask keep their unfilled places.
TEST_F(TimeTextTest, HalfTypedMaskEntriesReadUnfilledPlacesAsZeros)
{
    // The texts come from a grid's "99:99:99" mask cell as a person leaves it
    // after typing the keys from its first place.
    SpreadGrid grid;
    grid.resize(600, 300);
    grid.show();
    grid.setMaxCols(1);
    grid.setMaxRows(1);
    grid.setPosition(1, 1);
    grid.setCellType(SpreadGrid::CellMask);
    grid.setTypeMask(QStringLiteral("99:99:99"));
    grid.setActiveCell(1, 1);
    // Empties the cell, types the keys into its editor one by one, and returns the text the cell
    // holds once editing ends.
    const auto typed = [&grid](const QString& keys) {
        // Without this the mask would still hold the digits of the previous case.
        grid.setCellText(1, 1, QString());
        grid.setEditMode(true);
        processEvents();
        // The grid counts rows and columns from 1, the Qt model from 0, so cell (1, 1) is index
        // (0, 0).
        auto* edit = qobject_cast<QLineEdit*>(grid.view()->indexWidget(grid.view()->model()->index(0, 0)));
        // The returned words match no expected text, so a missing editor fails the case instead of
        // crashing on a null pointer.
        if (!edit) return QStringLiteral("no editor");
        edit->setCursorPosition(0);
        for (const QChar c : keys) {
            // The key code is worked out from the digit's distance to '0', so the cases may hold
            // digits only.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        grid.setEditMode(false);
        processEvents();
        return grid.cellText(1, 1);
    };
    // An unfilled place counts as a zero digit and keeps its position: "1_" is ten hours, not one,
    // and "3_" is thirty minutes, so "12:3_:__" is 12.5 hours or 45000 seconds.
    const struct { const char* keys; const char* text; double hours; qint32 seconds; } cases[] = {
        {"123", "12:3_:__", 12.5, 45000}, {"1", "1_:__:__", 10, 36000}, {"013004", "01:30:04", 1.5 + 4 / 3600.0, 5404},
        {"01304", "01:30:4_", 1.5 + 40 / 3600.0, 5440},
    };
    for (const auto& c : cases) {
        const QString text = typed(QString::fromLatin1(c.keys));
        ASSERT_EQ(text, c.text) << c.keys;
        EXPECT_DOUBLE_EQ(TimeToHours(text), c.hours) << c.text;
        QString entry = text;
        EXPECT_EQ(TimeToSeconds(entry), c.seconds) << c.text;
        EXPECT_EQ(entry, text) << "the caller's entry keeps its placeholders";
    }
}

TEST_F(TimeTextTest, StoredTimesAreReadInEveryUnambiguousForm)
{
    // A time needs either minutes or a day-half mark: "9 PM" is read, a bare "9" is refused below.
    // A date in front is dropped. The mark may be short, dotted, spaced or joined to the digits.
    // 12 AM is midnight, and "00:30 AM" is accepted as half past it.
    const struct { const char* text; QTime time; } cases[] = {
        // Forms one of two earlier readers refused.
        {"9 PM", {21, 0}},        {"00:30 AM", {0, 30}},    {"7:15p", {19, 15}},     {"9:30 P M", {21, 30}},
        // The calendar's forms.
        {"09:00 AM", {9, 0}},     {"9:05 pm", {21, 5}},     {"12:00 AM", {0, 0}},    {"12:30 PM", {12, 30}},
        {"21:30", {21, 30}},      {"07:15:20 AM", {7, 15, 20}}, {"1899-12-30 06:45:00", {6, 45}}, {"7 PM", {19, 0}},
        // The medication reminder's forms.
        {"9:30am", {9, 30}},      {"09:30 a.m.", {9, 30}},  {"9:30:00 AM", {9, 30}}, {"00:15", {0, 15}},
        {" 12:15 PM ", {12, 15}}, {"2026-01-15T08:05", {8, 5}}, {"9:5 PM", {21, 5}},
    };
    for (const auto& c : cases) {
        const auto t = ParseStoredTime(QString::fromLatin1(c.text));
        // An assertion, since the next line dereferences the optional.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.time) << c.text;
    }
    // An hour of 0 or 13 with PM is refused, although 0 with AM is allowed. Minutes may have one
    // digit but not three, and a placeholder is an error here, not a zero as in the mask readers.
    for (const char* bad : {"", "   ", "noon", "half past nine", "9", "25:00", "10:75", "13:00 PM", "13:30 PM",
                            "0:30 PM", "9:30 XM", "9:30 PMM", "9:305", "2026-01-15", "12:3_"})
        EXPECT_FALSE(ParseStoredTime(QString::fromLatin1(bad))) << bad;
}

TEST_F(TimeTextTest, StoredTimesAreWrittenOnATwelveHourClock)
{
    // Seconds are cut off, not rounded: 23:59:59 is written as "11:59 PM". An invalid time becomes
    // an empty text.
    const struct { QTime time; const char* text; } cases[] = {
        {{9, 0}, "09:00 AM"}, {{0, 5}, "12:05 AM"}, {{12, 30}, "12:30 PM"}, {{23, 59, 59}, "11:59 PM"}, {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatStoredTime(c.time), c.text) << c.text;
        // Reading back can match only to the minute, as the seconds were dropped. The empty text
        // is left out because it does not read as a time.
        if (c.time.isValid()) {
            EXPECT_EQ(ParseStoredTime(c.text), QTime(c.time.hour(), c.time.minute())) << c.text;
        }
    }
}

TEST_F(TimeTextTest, StoredDatesAreReadAndWritten)
{
    EXPECT_EQ(FormatStoredDate({2026, 1, 5}), "2026-01-05");
    EXPECT_EQ(FormatStoredDate({}), "");
    // Year, month and day need their full digits and must name a real day. A time after a blank or
    // a T is dropped, but any other tail makes the whole text invalid, which is returned as an
    // invalid date and not raised as a failure.
    const struct { const char* text; QDate date; } cases[] = {
        {"2026-01-05", {2026, 1, 5}},           {" 2026-01-05 ", {2026, 1, 5}},
        {"2026-01-05 00:00:00", {2026, 1, 5}},  {"2026-01-05T10:30", {2026, 1, 5}},
        {"2026-02-30", {}},                     {"2026-1-5", {}},
        {"05.01.2026", {}},                     {"2026-01-05 junk", {}},
        {"2026-01-051", {}},                    {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseStoredDate(c.text), c.date) << c.text;
}

// The medium date written for many dates in a row is FormatMediumDate's,
// here and in a locale with its own month names and digits.
void ExpectMediumDatesAsFormatMediumDate()
{
    // One writer serves the whole list, so whatever it keeps from one date meets the next: the
    // same month, a new month, a return to an earlier day, the same day in another year, and
    // finally an invalid date.
    MediumDateWriter write;
    const QDate dates[] = {{2014, 3, 5},  {2014, 3, 31}, {2014, 4, 1},  {2014, 3, 5}, {2015, 3, 5},
                           {1999, 12, 9}, {2026, 1, 15}, {2024, 2, 29}, {}};
    for (const QDate& d : dates) EXPECT_EQ(write(d), FormatMediumDate(d)) << d.toString(Qt::ISODate).toStdString();
    // "2014-03-0x" and "20140-3-05" have the right length of ten characters, so a check of length
    // alone would let them through.
    const char* stored[] = {"2014-03-05", " 2014-03-06 ", "2014-03-07 10:30:00", "2014-02-30", "2014-3-5", "", "abc",
                            "2014-03-0x", "20140-3-05"};
    for (const char* text : stored)
        EXPECT_EQ(write.fromStored(text), FormatMediumDate(ParseStoredDate(text))) << text;
}

TEST_F(TimeTextTest, MediumDatesInARowAreFormatMediumDates)
{
    EXPECT_EQ(MediumDateWriter()(QDate(2014, 3, 5)), FormatMediumDate(QDate(2014, 3, 5)));
    ExpectMediumDatesAsFormatMediumDate();
}

TEST_F(TimeTextTest, MediumDatesInARowInAnArabicLocale)
{
    // The starting process only launches the run under the other locale and reports its outcome.
    // Without the return, the checks below would also run here, under the wrong locale.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("ar_EG.UTF-8"));
        return;
    }
    ExpectMediumDatesAsFormatMediumDate();
}

// The stored forms do not follow the locale: the English designators are
// written, and the regional ones are read as well.
TEST_F(TimeTextTest, StoredFormsInAChineseLocale)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("zh_CN.UTF-8"));
        return;
    }
    EXPECT_EQ(FormatStoredTime({21, 30}), "09:30 PM");
    EXPECT_EQ(FormatStoredDate({2026, 1, 5}), "2026-01-05");
    EXPECT_EQ(ParseStoredTime("09:30 PM"), QTime(21, 30));
    EXPECT_EQ(ParseStoredTime("9:30 " + QLocale::system().pmText()), QTime(21, 30));
}

TEST_F(TimeTextTest, RoundToMultiple)
{
    // The quotient is rounded with halves to even and then multiplied back: 47.5 / 5 = 9.5 becomes
    // 10 and gives 50, while 42.5 / 5 = 8.5 becomes 8 and gives 40.
    const struct { double value; qint16 step; double expected; } cases[] = {
        {47.5, 5, 50}, {42.5, 5, 40}, {12, 5, 10}, {2.5, 1, 2}, {3.5, 1, 4}, {0, 5, 0}, {-12, 5, -10},
        {6.25, 2, 6},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToMultiple(c.value, c.step), c.expected) << c.value;
    EXPECT_EQ(FailureNumber([] { RoundToMultiple(10, 0); }), Failure::DivisionByZero);
    EXPECT_EQ(FailureNumber([] { RoundToMultiple(1e6, 1); }), Failure::Overflow);    // quotient
    // Here the quotient 32500 still fits into 16 bits, but 32500 x 2 = 65000 does not.
    EXPECT_EQ(FailureNumber([] { RoundToMultiple(65000, 2); }), Failure::Overflow);  // product
}

TEST_F(TimeTextTest, GetCurrentDate)
{
    const QDate day(2026, 1, 15);
    // Dates in a known form are rewritten with full digits; any other text comes back unchanged,
    // so a caller may still receive something that is no date. The last case builds its text from
    // the system locale and so holds wherever the test runs.
    const struct { QString current; QString expected; } cases[] = {
        {"2026-01-15", "2026-01-15"},
        {"2026/1/5", "2026-01-05"},
        {"", ""},
        {"not a date", "not a date"},
        {"2026-02-30", "2026-02-30"},   // no such day: unchanged
        {QLocale::system().toString(day, QLocale::ShortFormat), "2026-01-15"},
    };
    for (const auto& c : cases) {
        CurrentDate = c.current;
        EXPECT_EQ(GetCurrentDate(), c.expected) << c.current.toStdString();
    }
}

TEST_F(TimeTextTest, IsTimeOnly)
{
    // Texts and QTime values can be bare times; a number cannot, not even 0.5, which as a serial
    // date would be noon. A date of 1899-12-30 counts as no date, while any other date beside the
    // time makes the answer false.
    const struct { QVariant value; bool expected; } cases[] = {
        {"10:30", true},
        {"10:30:15", true},
        {"9:00 PM", true},
        {"12:00 am", true},
        {" 0:00 ", true},
        {QTime(10, 30), true},
        {"2026-01-15 10:30", false},
        {"2026-01-15", false},
        {"1899-12-30 10:30", true},   // day zero of the serial dates
        {"25:00", false},
        {"10:61", false},
        {"13:00 PM", false},
        {"", false},
        {"ten", false},
        {QVariant(0.5), false},
        {QDate(2026, 1, 15), false},
        {QDateTime(QDate(2026, 1, 15), QTime(10, 30)), false},
        {QVariant(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTimeOnly(c.value), c.expected) << c.value.toString().toStdString();
}

// Regional forms: the short date of the locale, and time texts whose parts are
// whole numbers whatever the decimal separator.
TEST_F(TimeTextTest, RegionalFormsInACommaLocale)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // The two-digit year must come out as 2026, and the form with four digits must be understood
    // as well.
    CurrentDate = "15.01.26";
    EXPECT_EQ(GetCurrentDate(), "2026-01-15");
    CurrentDate = "15.01.2026";
    EXPECT_EQ(GetCurrentDate(), "2026-01-15");
    EXPECT_DOUBLE_EQ(TimeToMinutes(QStringLiteral("01:30:20")), 90.33);
    EXPECT_DOUBLE_EQ(TimeToHours("01:30:36"), 1.51);
    EXPECT_TRUE(IsTimeOnly("10:30"));
    // The German date is recognised in front of the time, so this is not a bare time.
    EXPECT_FALSE(IsTimeOnly("15.01.2026 10:30"));
}

} // namespace
