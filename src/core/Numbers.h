// The program's numeric rules, used everywhere a number is rounded, narrowed
// to a whole-number type or read from text:
//
//   - rounding to a whole number sends a half to the even neighbour
//     (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); never use qRound, which rounds
//     halves away from zero;
//   - whole-number results are 16-bit or 32-bit signed, and a result outside
//     that range is a Failure(Failure::Overflow), never a wrapped value;
//   - a number is read from text either leniently (the longest leading number,
//     point as decimal separator, 0 when there is none) or strictly (the whole
//     text in the regional number format, else Failure(Failure::TypeMismatch)).
#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace qv {

// The nearest whole number, a half going to the even neighbour. Infinities and
// NaN come back unchanged.
double RoundHalfEven(double value);

// `value` rounded to `decimals` places (0 to 15) in the decimal it stands for:
// the shortest decimal that reads back as the value, a half going to the even
// neighbour in that decimal's last place. 1.015 is stored as the double nearest
// it, a shade below, which rounding in binary takes to 1.01; here it is 1.02,
// as a person reads it, and 75.885 is 75.88; 0.125 is 0.12 and 0.375 0.38.
// Every figure the program rounds to places goes through this one rule; a sum
// is made decimal first (DecimalSum, DecimalTotal). Infinities and NaN come
// back unchanged.
double RoundDecimalHalfEven(double value, int decimals);
// The same rule: RoundDecimalHalfEven.
double RoundHalfEven(double value, int decimals);

// The nearest whole number (halves to even) as a 16-bit or 32-bit result.
// Throws Failure(Overflow) when the result is outside the range or the value
// is not finite.
qint16 ToInt16(double value);
qint32 ToInt32(double value);

// A whole-number result of 16-bit or 32-bit arithmetic: compute in a wider
// type and pass the result here. Throws Failure(Overflow) outside the range.
qint16 CheckInt16(qint64 value);
qint32 CheckInt32(qint64 value);

// The lenient reading of a number: the longest leading number of the text
// (optional sign, digits, optional point and digits, optional exponent
// "e"/"d" with digits), blanks, tabs and line feeds ignored wherever they
// stand, the point as decimal separator whatever the locale; 0 when the text
// holds no leading number. "1:" gives 1, "12.5kg" 12.5, "1 000" 1000,
// "" 0, "abc" 0. Throws Failure(Overflow) only for a number beyond the range
// of a double ("1e999").
double LenientNumber(QStringView text);

// LenientNumber for the texts a person types and the values of a settings
// file, where a number beyond the range of a double is no error: it reads as 0.
double LenientNumberOrZero(QStringView text);

// The leading number of the heart-rate samples and files: LenientNumber, and
// a text that begins with "&H" or "&O" (either case) holds the hexadecimal or
// octal digits that follow ("&H96" and "&O226" are 150; "&H" alone is 0).
double LeadingNumber(QStringView text);
// LeadingNumber with a number beyond the range of a double read as 0.
double LeadingNumberOrZero(QStringView text);

// The strict reading of a number: the whole text, blanks around it allowed,
// must read as a number in the regional number format of the system locale
// (its decimal and group separators). Throws Failure(TypeMismatch) for any
// other text: the empty text, "1:", "12kg".
double StrictNumber(const QString& text);

// A number a person typed into a box, read whole as the desktop's locale
// writes numbers (QLocale::system()): its decimal sign, and its group
// separator where a group can stand (a first group of one to three digits,
// then groups of three, before the decimal sign), so "2,000" on an English
// desktop and "1.000" on a German one are a thousand, "1.000,5" there
// 1000.5; a blank group is a plain, no-break or narrow no-break space, an
// apostrophe group either apostrophe ("1'000.50" and "1’000.50"). The other
// decimal sign is read as one where it cannot be a group ("1,5" on an English
// desktop and "62.5" on a German one are 1.5 and 62.5); a group never
// begins with 0, so "0.500" on a German desktop and "0,500" on an English
// one are a half. Blanks around the number are allowed. nullopt for any
// other text ("", "1x", "1,5,0", "1.5,0", "1 000" where the group is no
// blank, "1e3", "1:30", "1/2") and for a number beyond the range of a double.
std::optional<double> TypedNumber(const QString& text);
// TypedNumber, 0 for a text that is no number: for figures worked out as the
// person types (a metabolic rate, a goal in grams), whose save refuses a box
// that holds no number by its name.
double TypedNumberOrZero(const QString& text);

// The strict whole number: StrictNumber taken as the nearest whole number,
// as a 16-bit or 32-bit result (Failure(Overflow) outside the range).
qint16 StrictInt16(const QString& text);
qint32 StrictInt32(const QString& text);

// A number as the program shows it: plain decimal form with the point, no
// grouping, no exponent and no trailing zeros, to 15 significant digits
// (1500, 0.06, 2200.4, -3); "" for an infinity or NaN.
QString PlainNumber(double value);

// The door every number goes out through to a person's eyes: a figure
// written into a box, a grid cell or a label, in the desktop's own form
// (its decimal sign) and without group separators, so that TypedNumber reads
// it back as the same number on every desktop: 0.125 is "0,125" and 113.398
// "113,398" on a German desktop, "0.125" on an English one. The stored form
// (PlainNumber, the point) stays the form of the database, settings files,
// reports and grid storage.
//   BoxNumber(value): PlainNumber's digits; "" for an infinity or NaN.
//   BoxNumber(value, decimals): that many places (0 to 15), "-0" as "0".
//   BoxNumberText(text): a text the program wrote with the point ("42.50",
//     "1.5 packet") with its number's point as the desktop's decimal sign.
//   BoxValueText(value): StoredValueText, its number through BoxNumber.
QString BoxNumber(double value);
QString BoxNumber(double value, int decimals);
QString BoxNumberText(const QString& text);
QString BoxValueText(const QVariant& value);

// A column total of number texts: each text adds its leading number
// (LenientNumberOrZero), and the sum is kept in decimal, exactly, so the
// total of decimal figures carries no drift of binary arithmetic (68.1 added
// 5,000 times is 340500, not 340499.999999989; a year of diary values is
// 333219.45, not 333219.449999998). A text whose leading number has an
// exponent or more than MostDigits digits leaves the sum as added in binary.
class DecimalSum {
public:
    static constexpr int MostDigits = 30;

    void add(QStringView text, bool negate = false);
    // A stored value: a number by the decimal it shows (StoredValueText), a
    // text by its leading number; Null adds nothing.
    void addStored(const QVariant& value);
    // A number by the decimal it shows (PlainNumber).
    void addNumber(double value) { add(PlainNumber(value)); }
    double value() const;
    QString text() const { return PlainNumber(value()); }
    // The sum rounded to `decimals` places (0 to 15) in decimal, a half going
    // to the even neighbour: 1 and 0.015 give 1.02.
    double rounded(int decimals) const;

private:
    static constexpr __int128 Largest = __int128(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;
    double sum_ = 0;          // the sum as added in binary
    __int128 units_ = 0;      // the exact sum, in units of 10^-places_
    int places_ = 0;
    bool exact_ = true;       // every figure added had a plain decimal form
};

// The decimal total of `terms` decimal figures that were added in binary (a
// database's sum): the shortest decimal within the drift such a sum can carry,
// so 0.1 + 0.2 gives 0.3 and a day of diary values the sum they show. Exact
// for figures of up to about ten places; infinities and NaN come back as they
// are.
double DecimalTotal(double binarySum, qint64 terms);

// A stored value as a box or grid cell shows it: a number in plain form
// (PlainNumber), text as stored, Null as "".
QString StoredValueText(const QVariant& value);

// A stored Yes/No column: any number but 0 (1, or -1 from an imported file)
// or the text "true" is yes; Null, 0 and any other text are no.
bool YesNoValue(const QVariant& value);

} // namespace qv
