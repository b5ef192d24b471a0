#include "platform/NumberValidator.h"

#include <QLocale>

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

QValidator::State NumberValidator::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    // The shape a number takes as it is typed: sign, digits, one separator
    // and the decimals the box keeps.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-') && !negative_) return Invalid;
        ++i;
    }
    int whole = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++whole;
    if (digits_ >= 0 && whole > digits_) return Invalid;
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        if (places_ == 0) return Invalid;
        ++i;
        int decimals = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++decimals;
        if (places_ > 0 && decimals > places_) return Invalid;
    }
    if (i != t.size()) return Invalid;
    return Read(t) ? Acceptable : Intermediate;
}

void NumberValidator::fixup(QString& input) const { input = input.trimmed(); }

} // namespace qv
