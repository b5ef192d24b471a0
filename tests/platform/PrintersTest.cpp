// A failed comparison shows the values as a person reads them.
#include "support/Printers.h"

#include <QVariantList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each row pairs a value's printed text with the exact text expected. The date and time row is cut
// with substr(0, 23), the length of "2026-01-15 09:30:05.000", so whatever the printer adds after
// the milliseconds is not compared. The pairs QVariant(1) and QVariant("1") must print
// differently, or a failed comparison of the two would show the same text twice.
TEST(PrintersTest, AFailedComparisonShowsTheProgramsValuesReadably)
{
    using ::testing::PrintToString;
    const struct {
        std::string printed;
        const char* reads;
    } cases[] = {
        {PrintToString(QDate(2026, 1, 15)), "2026-01-15"},
        {PrintToString(QDate()), "(no date)"},
        {PrintToString(QTime(9, 30)), "09:30:00.000"},
        {PrintToString(QDateTime(QDate(2026, 1, 15), QTime(9, 30, 5))).substr(0, 23), "2026-01-15 09:30:05.000"},
        {PrintToString(QString("Swim")), "\"Swim\""},
        {PrintToString(QString()), "(null)"},
        {PrintToString(QStringList{"a", "b"}), "{\"a\", \"b\"}"},
        {PrintToString(QByteArray("ok\n")), "\"ok\\x0a\""},
        {PrintToString(QChar(u'é')), "'é' (U+00E9)"},
        {PrintToString(QRect(1, 2, 30, 40)), "30x40 at (1, 2)"},
        {PrintToString(QSize(1366, 768)), "1366x768"},
        {PrintToString(QPoint(3, -4)), "(3, -4)"},
        {PrintToString(QColor(255, 0, 16)), "#ff0010"},
        {PrintToString(QVariant(QDate(2026, 1, 15))), "2026-01-15"},
        {PrintToString(QVariant(1)), "1 (int)"},
        {PrintToString(QVariant("1")), "\"1\""},
        {PrintToString(QVariant()), "(invalid)"},
        {PrintToString(QVariantList{1.5, QString("x")}), "{ 1.5 (double), \"x\" }"},
        {PrintToString(std::optional<QDate>(QDate(2026, 1, 15))), "(2026-01-15)"},
    };
    // EXPECT_EQ compares a std::string with a C text by content and carries on after a mismatch,
    // so one run reports each wrong row.
    for (const auto& c : cases) EXPECT_EQ(c.printed, c.reads);

    // A C text beside a text reads as text, on either side, not as an address.
    static const char* const typed = "81";
    // The inner comparison has to fail, hence 80 against 81. The outer macro passes only when
    // exactly one non-fatal failure arises and its message contains the given text.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("80"), typed), "Which is: \"81\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(typed, QString("80")), "Which is: \"81\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("80"), typed), "Which is: \"81\"");
}

} // namespace
