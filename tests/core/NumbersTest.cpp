/*
 * Checks how numbers are rounded, held to a range, read from text, written as text and added up in
 * decimal. Many tests walk a table of inputs with expected results and print the input when a row
 * fails. Expected failures run inside a lambda handed to FailureNumber, whose result is compared
 * with a Failure code. Tests that depend on the regional format first ask InLocaleChild: the
 * parent process starts a child per locale through RunTestInLocale and returns, and the child goes
 * on to the checks.
 */
#include "FailureNumber.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "support/Fixture.h"
#include "support/TypedNumbers.h"

#include <cmath>
#include <limits>

using namespace qv;
using qv::test::FailureNumber;
using qv::test::InLocaleChild;
using qv::test::RunTestInLocale;

namespace {

class NumbersTest : public qv::test::QvTest {
protected:
    // The functions under test work on plain values and text, so set-up can leave the databases
    // closed.
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(NumbersTest, HalvesRoundToTheEvenNeighbour)
{
    // A half goes to the even side: 2.5 gives 2 and 3.5 gives 4, while 2.4999 and 2.5001 are no
    // halves and go to the nearer number. For -0.5 a result of -0.0 would pass too, since it
    // compares equal to 0.
    const struct { double value, expected; } cases[] = {
        {2.5, 2},   {3.5, 4},   {0.5, 0},     {1.5, 2},      {-2.5, -2},  {-3.5, -4},  {-0.5, 0},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {32767.5, 32768}, {7, 7}, {1e300, 1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
    EXPECT_TRUE(std::isinf(RoundHalfEven(std::numeric_limits<double>::infinity())));
}

TEST_F(NumbersTest, RoundsToDecimalPlacesWithHalvesToEven)
{
    // 0.125 and 0.375 are exact in binary, so these are true halves: 12.5 hundredths go to 12 and
    // 37.5 to 38.
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(RoundHalfEven(90 + 20 / 60.0, 2), 90.33);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 2), 2.5);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1e307, 2), 1e307);   // scaling would overflow: unchanged
    // The decimal a figure stands for is rounded, not the binary double a
    // shade below it.
    EXPECT_EQ(RoundHalfEven(1.015, 2), 1.02);
    // The division yields the same double as the literal 1.015, so a computed figure rounds like a
    // written one.
    EXPECT_EQ(RoundHalfEven(1015 / 1000.0, 2), 1.02);
    // 2.675 is halfway between 2.67 and 2.68 and goes up to the even 2.68; 1.025 goes down to 1.02
    // by the same rule.
    EXPECT_EQ(RoundHalfEven(2.675, 2), 2.68);
    EXPECT_EQ(RoundHalfEven(1.025, 2), 1.02);
}

TEST_F(NumbersTest, WholeNumberResultsOverflowOutsideTheirRange)
{
    // The range applies to the rounded number: 32767.4 becomes 32767 and fits, while 32767.5
    // further down becomes 32768 and overflows.
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);   // -32768 is even
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(ToInt32(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(CheckInt16(-32768), -32768);
    EXPECT_EQ(CheckInt32(2147483647), 2147483647);

    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with both limits, so a plain "below or above" test would let it through;
    // it has to end as Overflow like the rest.
    for (double v : {32767.5, -32769.0, 1e10, nan, inf})
        EXPECT_EQ(FailureNumber([&] { ToInt16(v); }), Failure::Overflow) << v;
    // 2147483647.5 is exact in a double and its even neighbour is 2147483648, one past the 32-bit
    // range.
    for (double v : {2147483647.5, -2147483649.0, nan, -inf})
        EXPECT_EQ(FailureNumber([&] { ToInt32(v); }), Failure::Overflow) << v;
    EXPECT_EQ(FailureNumber([] { CheckInt16(32768); }), Failure::Overflow);
    EXPECT_EQ(FailureNumber([] { CheckInt16(-32769); }), Failure::Overflow);
    // The shift is done in 64 bits and gives 2147483648; in a 32-bit int that value does not
    // exist.
    EXPECT_EQ(FailureNumber([] { CheckInt32(qint64(1) << 31); }), Failure::Overflow);
}

TEST_F(NumbersTest, LenientNumberReadsTheLongestLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number. D serves as an
    // exponent letter like E, so "2D2" is 200, but an exponent without digits is dropped and "1e"
    // stays 1. A comma ends the number, and a figure too small for a double becomes 0 without a
    // failure.
    const struct { const char* text; double expected; } cases[] = {
        {"1:", 1},     {"0:", 0},      {"", 0},         {"abc", 0},      {"12.5kg", 12.5},
        {" 1 2 ", 12}, {"\t7\n", 7},   {"-3.5x", -3.5}, {"+4", 4},       {".5", 0.5},
        {"1.2.3", 1.2}, {"1,5", 1},    {"1e3", 1000},   {"2D2", 200},    {"1e", 1},
        {"1e-", 1},    {"5e-1", 0.5},  {"-", 0},        {".", 0},        {"__", 0},
        {"1e-999", 0}, {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LenientNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(FailureNumber([] { LenientNumber(u"1e999"); }), Failure::Overflow);
}

TEST_F(NumbersTest, LenientNumberOrZeroTakesANumberBeyondRangeAsZero)
{
    // The text that makes LenientNumber fail with Overflow gives 0 here.
    EXPECT_DOUBLE_EQ(LenientNumberOrZero(u"1e999"), 0);
    EXPECT_DOUBLE_EQ(LenientNumberOrZero(u"1 0 weeks"), 10);   // blanks inside a number are ignored
    EXPECT_DOUBLE_EQ(LenientNumberOrZero(u"-2.5e1x"), -25);
}

TEST_F(NumbersTest, LeadingNumberReadsHexadecimalAndOctalToo)
{
    // "&H96" is 9 * 16 + 6 and "&O226" is 2 * 64 + 2 * 8 + 6, both 150. A digit outside the base
    // ends the number, so "&O78" is 7. Prefixed numbers have no fraction, and a sign before the
    // prefix leaves nothing to read.
    const struct { const char* text; double expected; } cases[] = {
        {"&H96", 150},  {"&h96", 150},   {"&O226", 150}, {"&o226", 150}, {" & H 9 6 ", 150},
        {"&HFFx", 255}, {"&H", 0},       {"&O8", 0},     {"&O78", 7},    {"&H96.5", 150},
        {"-&H10", 0},   {"&X1", 0},      {"&", 0},       {"72.5 bpm", 72.5}, {"2D2", 200},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(LeadingNumberOrZero(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
    // The lenient reading of the rest of the program knows no prefix.
    EXPECT_DOUBLE_EQ(LenientNumber(u"&H96"), 0);
    // 300 hexadecimal F digits come to nearly 2^1200, past the limit of a double at 2^1024. This
    // is where the two functions part: one fails, the other gives 0.
    const QString huge = "&H" + QString(300, 'F');
    EXPECT_EQ(FailureNumber([&] { LeadingNumber(huge); }), Failure::Overflow);
    EXPECT_DOUBLE_EQ(LeadingNumberOrZero(huge), 0);
}

TEST_F(NumbersTest, TypedNumberReadsTheWholeTextWithPointOrComma)
{
    const struct { const char* text; double expected; } numbers[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" 2 ", 2}, {"-0,25", -0.25}, {".5", 0.5}, {"12\n", 12},
    };
    for (const auto& c : numbers) {
        const std::optional<double> value = TypedNumber(QString::fromLatin1(c.text));
        // ASSERT leaves the test here, because dereferencing an empty optional below would be
        // undefined.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
    }
    // Unlike the lenient reading, one bad character refuses the whole text. Exponents, "nan" and
    // "inf" are refused too, though common library parsers accept them.
    for (const char* text : {"", " ", "1x", "1,5,0", "1.5,0", "1 000", "abc", "1e3", "1e999", "nan", "inf"})
        EXPECT_FALSE(TypedNumber(QString::fromLatin1(text)).has_value()) << text;
    // A QString can hold a zero character. Code that passed the text on as a C string would stop
    // there and read 12.
    EXPECT_FALSE(TypedNumber(QStringLiteral("12") + QChar(0) + QStringLiteral("34abc")).has_value());
}

// A typed number is read as the desktop writes it: its group separator where
// a group can stand, the other decimal sign where none can. One table for
// every desktop, each run in its own process under its locale.
TEST_F(NumbersTest, TypedNumberReadsThousandsAsTheDesktopWritesThem)
{
    if (!InLocaleChild()) {
        for (const char* locale : qv::test::TypedNumberLocales) EXPECT_TRUE(RunTestInLocale(locale)) << locale;
        // The parent stops here; going on would check its own locale instead of the listed ones.
        return;
    }
    for (const qv::test::TypedCase& c : qv::test::TypedCases) {
        // The expected value is worked out at run time under the child's locale, and an empty
        // optional means that the text is to be refused.
        const std::optional<double> expected = qv::test::TypedValueHere(c);
        const std::optional<double> read = TypedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), expected.has_value()) << c.text;
        // EXPECT does not stop the test, so a mismatch reported above still gets here and must not
        // lead to reading an empty optional.
        if (read && expected) {
            EXPECT_DOUBLE_EQ(*read, *expected) << c.text;
        }
    }
}

// A figure written into a box comes back from it as the same number on every
// desktop: written in the desktop's form, without group separators, it is
// never read as thousands.
TEST_F(NumbersTest, AFigureWrittenIntoABoxReadsBackTheSame)
{
    if (!InLocaleChild()) {
        for (const char* locale : qv::test::TypedNumberLocales) EXPECT_TRUE(RunTestInLocale(locale)) << locale;
        return;
    }
    const QString decimal = QLocale::system().decimalPoint();
    // Three decimals are the risky form: where the point groups thousands, "82.125" would read as
    // 82125. 1234567.125 and 1e6 are long enough to tempt a writer into grouping.
    for (const double v : {82.125, 0.125, 0.5, 113.398, 42.195, 1102.5, 2.375, 0.333, 180.125, -3.125, 1234567.125, 1e6, 0.0})
    {
        const QString shown = BoxNumber(v);
        EXPECT_FALSE(shown.contains(QLocale::system().groupSeparator())) << shown.toStdString();
        // An empty optional is unequal to any number, so a refused text fails here as well.
        EXPECT_EQ(TypedNumber(shown), v) << shown.toStdString();
        EXPECT_EQ(TypedNumber(BoxValueText(QVariant(v))), v) << v;
        // A figure kept as text, written by the program with the point.
        EXPECT_EQ(TypedNumber(BoxValueText(QVariant(PlainNumber(v)))), v) << v;
        // No figure in the list has more than three decimals, so writing three places loses
        // nothing.
        EXPECT_EQ(TypedNumber(BoxNumber(v, 3)), v) << v;
    }
    EXPECT_EQ(BoxNumber(0.125), QStringLiteral("0") + decimal + QStringLiteral("125"));
    // A given number of places is filled up with zeros, and a figure that rounds to zero loses its
    // minus sign, as the next line shows.
    EXPECT_EQ(BoxNumber(42.5, 2), QStringLiteral("42") + decimal + QStringLiteral("50"));
    EXPECT_EQ(BoxNumber(-0.001, 2), QStringLiteral("0") + decimal + QStringLiteral("00"));
    // Just the decimal sign of the leading number changes to the desktop's; the words after it
    // stay, and ".5" gets no zero in front.
    EXPECT_EQ(BoxNumberText(QStringLiteral("1.5 packet")), QStringLiteral("1") + decimal + QStringLiteral("5 packet"));
    EXPECT_EQ(BoxNumberText(QStringLiteral(".5")), decimal + QStringLiteral("5"));
    // "v1.x" does not begin with a number, so its point is left alone.
    for (const char* kept : {"", "Oatmeal", "v1.x", "12"}) EXPECT_EQ(BoxNumberText(QString::fromLatin1(kept)), QString::fromLatin1(kept));
    EXPECT_EQ(BoxValueText(QVariant()), QString());
    EXPECT_EQ(BoxValueText(QVariant(QStringLiteral("Oatmeal"))), QStringLiteral("Oatmeal"));
}

// A box's number is refused by the box's name when it is no number, lies
// outside the box's range or, in a box of whole numbers, has a fraction; the
// empty box means what the box says.
TEST_F(NumbersTest, ABoxNumberOutsideWhatTheBoxMeansIsRefusedByName)
{
    // A null message means that the box is accepted silently. Rows that name no limits rely on the
    // defaults, which the messages show to be 0 and 1000000. "-0" passes because it is not below
    // 0.
    const struct {
        const char* text;
        NumberField field;
        std::optional<double> value;
        const char* message;
    } cases[] = {
        {" 62,5\n", {{}, "Weight"}, 62.5, nullptr},
        {"", {{}, "Weight"}, 0.0, nullptr},
        {"", {{}, "Weight", 0, 10, nullptr, std::nullopt}, std::nullopt, "Please enter a number for Weight."},
        {"-0", {{}, "Weight"}, 0.0, nullptr},
        {"12kg", {{}, "Weight"}, std::nullopt, "Please enter a number for Weight."},
        {"-1", {{}, "Weight"}, std::nullopt, "Weight cannot be below 0."},
        {"2000000", {{}, "Weight"}, std::nullopt, "Weight cannot be above 1000000."},
        {"1e3", {{}, "Weight"}, std::nullopt, "Please enter a number for Weight."},
        {"-3,5", {{}, "Points", -10, 10}, -3.5, nullptr},
        {"2,5", {{}, "Sets", 0, 10, nullptr, 0.0, true}, std::nullopt, "Please enter a whole number for Sets."},
    };
    for (const auto& c : cases) {
        NumberField field = c.field;
        // The table leaves the text of each field blank and it is filled in here, on a copy, as
        // the rows are const.
        field.text = QString::fromLatin1(c.text);
        // Messages are cleared per row so that the comparison below sees those of this row alone,
        // and an answer is queued just for rows that expect a message.
        responder().clearMessages();
        if (c.message) responder().answerNext(vbOK);
        EXPECT_EQ(ReadNumberField(field), c.value) << c.text;
        EXPECT_EQ(responder().messageTexts(), c.message ? QStringList{c.message} : QStringList()) << c.text;
    }
}

// The strict reading follows the regional format, so each locale runs in its
// own process.
TEST_F(NumbersTest, StrictNumberInACommaLocale)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    EXPECT_DOUBLE_EQ(StrictNumber("2,75"), 2.75);
    EXPECT_DOUBLE_EQ(StrictNumber(" -1,5 "), -1.5);
    // The text is read first and then rounded with halves to even: "2,5" gives 2 and "3,5" gives
    // 4.
    EXPECT_EQ(StrictInt16("2,5"), 2);
    EXPECT_EQ(StrictInt16("3,5"), 4);
    EXPECT_EQ(StrictInt16(" 12 "), 12);
    EXPECT_EQ(StrictInt32("40000"), 40000);
    // Leading digits are not enough here: "12kg" fails with TypeMismatch, where the lenient
    // reading would give 12.
    for (const char* text : {"", "  ", "1:", "12kg", "1,5x", "abc", "_"})
        EXPECT_EQ(FailureNumber([&] { StrictNumber(QString::fromLatin1(text)); }), Failure::TypeMismatch) << text;
    // 40000 is a proper number, accepted by StrictInt32 above, so its failure is one of range and
    // not of type.
    EXPECT_EQ(FailureNumber([] { StrictInt16("40000"); }), Failure::Overflow);
}

TEST_F(NumbersTest, StrictNumberInAPointLocale)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("en_US.UTF-8"));
        return;
    }
    EXPECT_DOUBLE_EQ(StrictNumber("2.75"), 2.75);
    EXPECT_EQ(StrictInt16("0.5"), 0);
    EXPECT_EQ(StrictInt16("1.5"), 2);
    // In this locale the comma groups thousands, so the text means one thousand and not 1.
    EXPECT_EQ(StrictInt32("1,000"), 1000);
    for (const char* text : {"", "1:", "01:30", "1.5.2"})
        EXPECT_EQ(FailureNumber([&] { StrictNumber(QString::fromLatin1(text)); }), Failure::TypeMismatch) << text;
}

TEST_F(NumbersTest, PlainNumbersHaveNoGroupingExponentOrTrailingZeros)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double and has to show as 0.3. Very large and very
    // small values are written out in full digits, and negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1500, "1500"},   {0.06, "0.06"},       {2200.4, "2200.4"},       {-3, "-3"},
                 {0, "0"},         {-0.0, "0"},          {1234567890, "1234567890"}, {0.1 + 0.2, "0.3"},
                 {1e-7, "0.0000001"}, {1e20, "100000000000000000000"}, {-120, "-120"},
                 {999999999999999, "999999999999999"}, {1e15, "1000000000000000"}, {-1e15 + 1, "-999999999999999"}};
    for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.text) << c.value;
    EXPECT_EQ(PlainNumber(std::numeric_limits<double>::infinity()), "");
}

TEST_F(NumbersTest, AColumnTotalOfDecimalTextsCarriesNoBinaryDrift)
{
    // Adds the whole list over and over, in the same order each time, so that small binary errors
    // would pile up and show.
    const auto total = [](const QStringList& texts, int times = 1) {
        DecimalSum sum;
        for (int n = 0; n < times; ++n)
            for (const QString& t : texts) sum.add(t);
        return sum.text();
    };
    // Plain summing shows 340499.999999989 and 8765429.99999988 here.
    EXPECT_EQ(total({"68.1"}, 5000), "340500");
    EXPECT_EQ(total({"8765.43"}, 1000), "8765430");
    EXPECT_EQ(total({"0.1"}, 100000), "10000");
    // The most precise text sets the places; texts read by their leading number.
    EXPECT_EQ(total({"1.25", "2.5 kg", "x", ""}), "3.75");
    // Blanks inside a number are skipped and the "x" ends it, so the texts count as 12 and 1.5.
    EXPECT_EQ(total({"12 x 50", " 1 . 5 "}), "13.5");
    EXPECT_EQ(total({"0.125", "0.25"}), "0.375");
    // "each" is no exponent; a real exponent leaves the sum as added.
    EXPECT_EQ(total({"68.1", "5 each"}, 5000), "365500");
    // The expected value repeats the additions in the same order, since sums of doubles depend on
    // the order in which they are rounded.
    EXPECT_EQ(total({"68.1", "1e0"}, 5000), PlainNumber([] {
                  double s = 0;
                  for (int n = 0; n < 5000; ++n) s = s + 68.1 + 1;
                  return s;
              }()));
    DecimalSum signedSum;
    signedSum.add(QStringLiteral("0.3 lbs lost"));
    // The flag subtracts the figure: 0.3 - 0.7 is exactly -0.4 in decimal, while doubles give a
    // value slightly off it.
    signedSum.add(QStringLiteral("0.7 lbs gain"), true);
    EXPECT_EQ(signedSum.text(), "-0.4");
    EXPECT_EQ(DecimalSum().text(), "0");

    // Stored values add by the decimals they show; Null adds nothing.
    DecimalSum stored;
    // 3000 * 111.07 is 333210; 7 and 0.93 then bring the total to 333217.93.
    for (int n = 0; n < 3000; ++n) stored.addStored(QVariant(111.07));
    stored.addStored(QVariant());
    stored.addStored(QVariant(qint64(7)));
    stored.addStored(QVariant(QStringLiteral("0.93 g")));
    EXPECT_EQ(stored.text(), "333217.93");
    // Figures of many places add exactly too, up to the last place.
    EXPECT_EQ(total({"1234.5678901234", "0.0000000001"}, 1000), "1234567.8901235");
}

TEST_F(NumbersTest, ADatabaseSumIsTakenBackToTheDecimalTotal)
{
    double sum = 0;
    for (int n = 0; n < 3000; ++n) sum += 111.07;
    // Without drift in the input the next check would prove nothing, so the test stops if there is
    // none.
    ASSERT_NE(PlainNumber(sum), "333210") << "the binary sum drifts";
    // The second argument is the number of figures that were added.
    EXPECT_EQ(PlainNumber(DecimalTotal(sum, 3000)), "333210");
    EXPECT_EQ(DecimalTotal(0.1 + 0.2, 2), 0.3);
    EXPECT_EQ(DecimalTotal(1.0 / 3, 1), 1.0 / 3) << "one figure is as it was stored";
    EXPECT_EQ(DecimalTotal(2.0 / 3, 2), 2.0 / 3) << "a sum with no short decimal near it stays";
    EXPECT_EQ(DecimalTotal(-0.30000000000000004, 2), -0.3);
    EXPECT_EQ(DecimalTotal(0, 5), 0);
}

// A total is rounded in the decimal it stands for: its half goes to the even
// neighbour there, whatever side of it the nearest double lies.
TEST_F(NumbersTest, ADecimalTotalRoundsInDecimal)
{
    // The expected texts go through PlainNumber, which drops trailing zeros. 0.005 is halfway
    // between 0.00 and 0.01 and goes to the even 0, whereas 0.0051 lies past the half and gives
    // 0.01.
    const struct {
        double value;
        int decimals;
        const char* rounded;
    } cases[] = {
        {DecimalTotal(1 + 0.015, 2), 2, "1.02"},   // the double lies below 1.015
        {DecimalTotal(75 + 0.885, 2), 2, "75.88"},   // and above 75.885
        {1.015, 2, "1.02"},          {1.025, 2, "1.02"},   {-1.015, 2, "-1.02"},
        {1.0151, 2, "1.02"},         {1.0149, 2, "1.01"},  {0.125, 2, "0.12"},
        {0.005, 2, "0"},             {0.0051, 2, "0.01"},  {0.00049, 2, "0"},
        {2.5, 0, "2"},               {3.5, 0, "4"},        {1.15, 1, "1.2"},
        {1e20, 2, "100000000000000000000"},                {123.4, 5, "123.4"},
        {2.0 / 3, 15, "0.666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainNumber(RoundDecimalHalfEven(c.value, c.decimals)), c.rounded) << c.value << " " << c.decimals;
    EXPECT_TRUE(std::isnan(RoundDecimalHalfEven(std::nan(""), 2)));

    // The exact sum rounds its own decimal, also beyond a double's digits.
    const auto rounded = [](const QStringList& figures, int decimals) {
        DecimalSum sum;
        for (const QString& f : figures) sum.add(f);
        return PlainNumber(sum.rounded(decimals));
    };
    EXPECT_EQ(rounded({"1", "0.015"}, 2), "1.02");
    EXPECT_EQ(rounded({"75", "0.885"}, 2), "75.88");
    EXPECT_EQ(rounded({"-75", "-0.885"}, 2), "-75.88");
    // As a double this text would be plain 0.125 and round to 0.12; its last digit puts it above
    // the half.
    EXPECT_EQ(rounded({"0.12500000000000000001"}, 2), "0.13");
    EXPECT_EQ(rounded({"1.5", "1"}, 0), "2");
    EXPECT_EQ(rounded({"1.25"}, 5), "1.25");
    // The exponent keeps this sum out of exact decimal, yet 1000.015 still counts as a half and
    // goes to the even 1000.02.
    EXPECT_EQ(rounded({"1e3", "0.015"}, 2), "1000.02") << "a sum left in binary rounds its decimal";
}

} // namespace

namespace {

TEST(YesNoValueTest, StoredYesNoColumns)
{
    struct Case { QVariant value; bool yes; };
    // Both an invalid QVariant and a typed null count as no. A number other than 0 is yes, even
    // 2.5 or -1. Text is read with the blanks around it ignored, and the word "yes" is not among
    // the accepted ones.
    const Case cases[] = {
        {QVariant(), false}, {QVariant(QMetaType(QMetaType::Int)), false}, {1, true}, {-1, true}, {0, false},
        {true, true}, {false, false}, {2.5, true}, {QString("True "), true}, {QString(" -1"), true},
        {QString("0"), false}, {QString("yes"), false}, {QString(""), false},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::YesNoValue(c.value), c.yes) << c.value.toString().toStdString();
}

} // namespace
