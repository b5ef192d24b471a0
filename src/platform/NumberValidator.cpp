#include "platform/NumberValidator.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

NumberValidator::Rule rule_ = nullptr;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

void NumberValidator::SetRule(Rule rule) { rule_ = rule; }

std::optional<double> NumberValidator::Read(const QString& text)
{
    if (rule_) return rule_(text);
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

NumberValidator::NumberValidator(int places, bool negative, int digits, QObject* parent)
    : QValidator(parent), places_(places), negative_(negative), digits_(digits)
{
}

namespace {

// A character that can stand in a number as a person types it: digits, a
// sign, the decimal signs and the group separators of the desktops (blanks
// and apostrophes).
bool mayStandInNumber(QChar c)
{
    return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.') || c == QLatin1Char(',')
           || c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QLatin1Char('\'')
           || c == QChar(0x2019);
}

// The decimals of a number up to 15: the fewest places it is written in.
int decimalsOf(double value)
{
    double scaled = std::abs(value);
    for (int places = 0; places < 15; ++places, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) return places;
    return 15;
}

// The digits of a number's whole part.
int wholeDigitsOf(double value)
{
    int digits = 0;
    for (double whole = std::trunc(std::abs(value)); whole >= 1 && digits < 400; whole = std::trunc(whole / 10)) ++digits;
    return digits;
}

} // namespace

QValidator::State NumberValidator::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    if (!std::all_of(t.begin(), t.end(), mayStandInNumber)) return Invalid;
    if (t.contains(QLatin1Char('-')) && !negative_) return Invalid;
    // Any other text of such characters is kept as typed, so no key is lost
    // between others ("1.000,5" never becomes "1.0005"): it is the start of a
    // number ("12,", "1'" on its way to "1'000") or a text its reader refuses
    // by the box's name.
    const std::optional<double> value = Read(t);
    if (!value) return Intermediate;
    if (digits_ >= 0 && wholeDigitsOf(*value) > digits_) return Invalid;
    // A box of whole numbers keeps the separator a person types: the digits
    // after it never join the whole part; the box's reader refuses the
    // fraction by the box's name.
    if (places_ > 0 && decimalsOf(*value) > places_) return Invalid;
    return Acceptable;
}

void NumberValidator::fixup(QString& input) const { input = input.trimmed(); }

} // namespace qv
