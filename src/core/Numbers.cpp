#include "core/Numbers.h"

#include "platform/Failure.h"
#include "platform/NumberValidator.h"
#include "platform/UpDownControl.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace qv {

namespace {

// Up-down controls step the number in their box as a person typed it
// ("62,5"), else by the lenient reading ("3 weeks"), and write it back plainly.
double UpDownNumber(QStringView text)
{
    const std::optional<double> typed = TypedNumber(text.toString());
    return typed ? *typed : LenientNumberOrZero(text);
}
[[maybe_unused]] const bool upDownNumberRules = (UpDownControl::SetNumberRules(&UpDownNumber, [](double v) { return BoxNumber(v); }), true);

// Number boxes and grid cells accept what TypedNumber reads.
[[maybe_unused]] const bool typedNumberRule = (NumberValidator::SetRule(&TypedNumber), true);

[[noreturn]] void throwOverflow() { throw Failure(Failure::Overflow, QStringLiteral("Overflow")); }

[[noreturn]] void throwTypeMismatch() { throw Failure(Failure::TypeMismatch, QStringLiteral("Type mismatch")); }

template <typename Int>
Int toChecked(double value)
{
    if (!std::isfinite(value)) throwOverflow();
    const double rounded = RoundHalfEven(value);
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        throwOverflow();
    return Int(rounded);
}

template <typename Int>
Int checked(qint64 value)
{
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) throwOverflow();
    return Int(value);
}

bool isIgnoredBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;   // exact for every double
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

namespace {

// `value` rounded in binary: scaled, rounded to a whole number and scaled back.
double RoundScaledHalfEven(double value, int decimals)
{
    decimals = qBound(0, decimals, 15);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return RoundHalfEven(scaled) / scale;
}

} // namespace

double RoundHalfEven(double value, int decimals) { return RoundDecimalHalfEven(value, decimals); }

qint16 ToInt16(double value) { return toChecked<qint16>(value); }
qint32 ToInt32(double value) { return toChecked<qint32>(value); }

qint16 CheckInt16(qint64 value) { return checked<qint16>(value); }
qint32 CheckInt32(qint64 value) { return checked<qint32>(value); }

namespace {

// The value of the digits of `s` from `i` in base 16 or 8, up to the first
// character that is no such digit; 0 without any.
double RadixDigits(const std::string& s, size_t i, int base)
{
    double value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
    }
    if (!std::isfinite(value)) throwOverflow();
    return value;
}

double ReadLeadingNumber(QStringView text, bool radixPrefixes)
{
    // Gather the characters that can form a number, blanks dropped.
    std::string s;
    s.reserve(size_t(text.size()));
    for (const QChar c : text) {
        if (isIgnoredBlank(c)) continue;
        if (c.unicode() > 0x7f) break;
        s.push_back(char(c.unicode()));
    }

    // "&H" and "&O" (either case) begin hexadecimal and octal digits.
    if (radixPrefixes && s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H') return RadixDigits(s, 2, 16);
        if (s[1] == 'o' || s[1] == 'O') return RadixDigits(s, 2, 8);
    }

    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits) return 0;
    // An exponent counts only when at least one digit follows it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        const size_t firstDigit = j;
        while (j < s.size() && isDigit(s[j])) exponent.push_back(s[j++]);
        if (j > firstDigit) number += exponent;
    }

    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    Q_UNUSED(end);
    if (ec == std::errc::result_out_of_range) {
        // Too small a number reads as 0; too large a one overflows.
        const size_t e = number.find('e');
        if (e != std::string::npos && number.find('-', e) != std::string::npos) return 0;
        throwOverflow();
    }
    if (ec != std::errc()) return 0;
    return value;
}

// A number beyond the range of a double reads 0.
double ReadLeadingNumberOrZero(QStringView text, bool radixPrefixes)
{
    try {
        return ReadLeadingNumber(text, radixPrefixes);
    } catch (const Failure&) {
        return 0;
    }
}

} // namespace

double LenientNumber(QStringView text) { return ReadLeadingNumber(text, false); }
double LenientNumberOrZero(QStringView text) { return ReadLeadingNumberOrZero(text, false); }
double LeadingNumber(QStringView text) { return ReadLeadingNumber(text, true); }
double LeadingNumberOrZero(QStringView text) { return ReadLeadingNumberOrZero(text, true); }

double StrictNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) throwTypeMismatch();
    bool ok = false;
    const double value = QLocale::system().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) throwTypeMismatch();
    return value;
}

namespace {

// The characters that stand for the locale's group separator as people type
// it: any blank for a blank group (a plain space, the no-break space and the
// narrow no-break space glibc writes for French), either apostrophe for an
// apostrophe group (Swiss "1'000" and "1’000"), else the separator itself.
struct GroupSigns {
    QChar group;
    bool blank = false;
    bool apostrophe = false;
    bool is(QChar c) const
    {
        if (blank) return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
        if (apostrophe) return c == QLatin1Char('\'') || c == QChar(0x2019);
        return !group.isNull() && c == group;
    }
};

GroupSigns GroupSignsOf(const QLocale& locale)
{
    const QString g = locale.groupSeparator();
    GroupSigns signs;
    signs.group = g.size() == 1 ? g[0] : QChar();
    const GroupSigns blank{QChar(), true, false};
    const GroupSigns apostrophe{QChar(), false, true};
    signs.blank = blank.is(signs.group);
    signs.apostrophe = apostrophe.is(signs.group);
    return signs;
}

// The digits of a whole part written with or without group separators: a
// first group of one to three digits not beginning with 0, then groups of
// exactly three. Nothing
// for any other text; "" stays "".
std::optional<QString> GroupedDigits(QStringView part, const GroupSigns& signs)
{
    QString digits;
    int run = 0;
    bool grouped = false;
    for (const QChar c : part) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            ++run;
        } else if (signs.is(c)) {
            if (run == 0 || (grouped ? run != 3 : run > 3)) return std::nullopt;
            // No one writes a thousand with a leading zero: "0.500" on a
            // German desktop is a half.
            if (!grouped && digits.startsWith(QLatin1Char('0'))) return std::nullopt;
            grouped = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && run != 3) return std::nullopt;
    return digits;
}

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

std::optional<double> TypedNumber(const QString& text)
{
    const QLocale locale = QLocale::system();
    QStringView t = QStringView(text).trimmed();
    QString number;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+') || t.startsWith(locale.negativeSign()))) {
        if (t[0] != QLatin1Char('+')) number += QLatin1Char('-');
        t = t.mid(t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+') ? 1 : locale.negativeSign().size());
    }
    const GroupSigns signs = GroupSignsOf(locale);
    const QChar decimal = locale.decimalPoint().size() == 1 ? locale.decimalPoint()[0] : QLatin1Char('.');
    // The other decimal sign: read as one only where it cannot be a group.
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    qsizetype point = -1;
    if (t.count(decimal) > 1) return std::nullopt;
    if (t.contains(decimal)) {
        point = t.indexOf(decimal);
    } else if (t.contains(other)) {
        // "2,000" on an English desktop and "1.000" on a German one are a
        // thousand; "1,5" and "62.5" there have no group of three digits
        // and are one and a half and sixty-two and a half.
        if (!signs.is(other) || !GroupedDigits(t, signs)) {
            if (t.count(other) > 1) return std::nullopt;
            point = t.indexOf(other);
        }
    }
    const QStringView whole = point < 0 ? t : t.left(point);
    const QStringView fraction = point < 0 ? QStringView() : t.mid(point + 1);
    const std::optional<QString> digits = GroupedDigits(whole, signs);
    if (!digits || !AllDigits(fraction) || (digits->isEmpty() && fraction.isEmpty())) return std::nullopt;
    number += digits->isEmpty() ? QStringLiteral("0") : *digits;
    if (!fraction.isEmpty()) number += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double TypedNumberOrZero(const QString& text) { return TypedNumber(text).value_or(0); }

qint16 StrictInt16(const QString& text) { return ToInt16(StrictNumber(text)); }
qint32 StrictInt32(const QString& text) { return ToInt32(StrictNumber(text)); }

namespace {

// 10 to the power n, 0 <= n <= DecimalSum::MostDigits.
__int128 PowerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A count of decimal units with its last `drop` digits rounded away (0 <=
// drop <= DecimalSum::MostDigits), a half going to the even neighbour.
__int128 RoundUnitsHalfEven(__int128 units, int drop)
{
    const __int128 scale = PowerOfTen(drop);
    const bool minus = units < 0;
    const __int128 whole = minus ? -units : units;
    __int128 kept = whole / scale;
    const __int128 twiceRest = whole % scale * 2;
    if (twiceRest > scale || (twiceRest == scale && kept % 2 != 0)) ++kept;
    return minus ? -kept : kept;
}

// The double nearest `units` times 10^-places, read from its digits.
double UnitsValue(__int128 units, int places)
{
    if (units == 0) return 0;
    char digits[64];
    char* end = digits + sizeof digits;
    char* at = end;
    __int128 rest = units < 0 ? -units : units;
    while (rest > 0) {
        *--at = char('0' + int(rest % 10));
        rest /= 10;
    }
    std::string number;
    if (units < 0) number.push_back('-');
    number.append(at, end);
    number += 'e';
    number += std::to_string(-places);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

} // namespace

double RoundDecimalHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0) return value;
    decimals = qBound(0, decimals, 15);
    // The shortest decimal of the value: "d.ddde-x", at most 17 digits.
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (written.ec != std::errc()) return RoundScaledHalfEven(value, decimals);
    const std::string_view text(buffer, size_t(written.ptr - buffer));
    const size_t e = text.find('e');
    __int128 units = 0;
    int digits = 0;
    for (size_t i = 0; i < e; ++i)
        if (isDigit(text[i])) {
            units = units * 10 + (text[i] - '0');
            ++digits;
        }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    if (value < 0) units = -units;
    // value = units * 10^-places
    const int places = digits - 1 - exponent;
    if (places <= decimals) return value;
    const int drop = places - decimals;
    // More places dropped than the digits reach: far below half a unit.
    if (drop > digits) return 0;
    return UnitsValue(RoundUnitsHalfEven(units, drop), decimals);
}

void DecimalSum::add(QStringView text, bool negate)
{
    const double v = LenientNumberOrZero(text);
    sum_ += negate ? -v : v;
    if (v == 0 || !exact_) return;
    // The digits of the leading number as a whole number of units of
    // 10^-places, blanks ignored as LenientNumber ignores them.
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isIgnoredBlank(text[i])) ++i;
    };
    const auto digitAt = [&] { return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); };
    __int128 units = 0;
    int digits = 0;
    const auto takeDigit = [&] {
        units = units * 10 + (text[i].unicode() - u'0');
        if (units != 0) ++digits;
        ++i;
    };
    skipBlanks();
    bool minus = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        minus = text[i++] == QLatin1Char('-');
    for (skipBlanks(); digitAt() && digits < MostDigits; skipBlanks()) takeDigit();
    int places = 0;
    if (!digitAt() && i < text.size() && text[i] == QLatin1Char('.'))
        for (++i, skipBlanks(); digitAt() && digits < MostDigits && places < MostDigits; skipBlanks()) {
            takeDigit();
            ++places;
        }
    // More digits than the sum keeps exactly: the sum stays as added in binary.
    if (digitAt()) {
        exact_ = false;
        return;
    }
    // An exponent counts only when a digit follows it ("5 each" has none); a
    // number written with one leaves the sum as added.
    if (i < text.size() && (text[i].toLower() == QLatin1Char('e') || text[i].toLower() == QLatin1Char('d'))) {
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
        skipBlanks();
        if (digitAt()) {
            exact_ = false;
            return;
        }
    }
    // The sum and the figure in the same units: the finer of the two.
    if (places > places_) {
        const __int128 scale = PowerOfTen(places - places_);
        if (units_ > Largest / scale || units_ < -Largest / scale) {
            exact_ = false;
            return;
        }
        units_ *= scale;
        places_ = places;
    } else {
        const __int128 scale = PowerOfTen(places_ - places);
        if (units > Largest / scale) {
            exact_ = false;
            return;
        }
        units *= scale;
    }
    units_ += (minus != negate) ? -units : units;
    if (units_ > Largest || units_ < -Largest) exact_ = false;
}

void DecimalSum::addStored(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return;
    add(StoredValueText(value));
}

double DecimalSum::value() const { return exact_ ? UnitsValue(units_, places_) : sum_; }

double DecimalSum::rounded(int decimals) const
{
    decimals = qBound(0, decimals, 15);
    if (!exact_) return RoundDecimalHalfEven(sum_, decimals);
    if (places_ <= decimals) return value();
    return UnitsValue(RoundUnitsHalfEven(units_, places_ - decimals), decimals);
}

double DecimalTotal(double binarySum, qint64 terms)
{
    if (!std::isfinite(binarySum) || binarySum == 0 || terms <= 1) return binarySum;
    // Each addition may be off by half a unit in the last place of the sum so
    // far; twice that for every term bounds the drift.
    const double drift = double(terms) * std::abs(binarySum) * std::numeric_limits<double>::epsilon();
    char buffer[64];
    for (int digits = 1; digits <= 17; ++digits) {
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, binarySum,
                                                           std::chars_format::scientific, digits - 1);
        if (written.ec != std::errc()) break;
        double decimal = 0;
        std::from_chars(buffer, written.ptr, decimal);
        if (std::abs(decimal - binarySum) <= drift) return decimal;
    }
    return binarySum;
}

QString PlainNumber(double value)
{
    if (!std::isfinite(value)) return QString();
    if (value == 0) return QStringLiteral("0");
    // A whole number below 10^15 is its digits (the form below gives the
    // same after dropping its zeros).
    if (std::abs(value) < 1e15 && value == std::trunc(value)) return QString::number(qint64(value));
    const int magnitude = int(std::floor(std::log10(std::abs(value)))) + 1;
    const int decimals = qBound(0, 15 - magnitude, 15);
    // The shortest text that reads back as the value is the answer whenever
    // it has no more decimals than allowed (the value rounded to them is that
    // text): most stored numbers, found without Qt's formatting.
    if (decimals > 0) {
        char buffer[64];
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (written.ec == std::errc()) {
            const std::string_view shortest(buffer, written.ptr - buffer);
            const std::size_t point = shortest.find('.');
            if (point == std::string_view::npos || shortest.size() - point - 1 <= std::size_t(decimals))
                return QString::fromLatin1(shortest.data(), qsizetype(shortest.size()));
        }
    }
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString StoredValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) return value.toString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? PlainNumber(d) : value.toString();
}

QString BoxNumberText(const QString& text) { return NumberValidator::Shown(text); }

QString BoxNumber(double value) { return BoxNumberText(PlainNumber(value)); }

QString BoxNumber(double value, int decimals)
{
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(value, 'f', qBound(0, decimals, 15));
    if (text.startsWith(QLatin1Char('-')) && !std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        text.remove(0, 1);
    return BoxNumberText(text);
}

QString BoxValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    const int type = value.metaType().id();
    // A number kept as text is written as the program wrote it, its point
    // the desktop's decimal sign.
    if (type == QMetaType::QString || type == QMetaType::QByteArray) return BoxNumberText(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? BoxNumber(d) : value.toString();
}

bool YesNoValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return value.toDouble() != 0;
}

} // namespace qv
