#include "platform/NumberValidator.h"

#include <QLocale>
#include <QWidget>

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

QString NumberValidator::Shown(const QString& text)
{
    const QString decimal = QLocale::system().decimalPoint();
    if (decimal == QLatin1String(".")) return text;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i + 1 >= text.size() || text[i] != QLatin1Char('.') || !isDigit(text[i + 1])) return text;
    QString shown = text;
    shown.replace(i, 1, decimal);
    return shown;
}

NumberValidator::NumberValidator(int /*places*/, bool /*negative*/, int digits, QObject* parent)
    : QValidator(parent), digits_(digits)
{
}

QValidator::State NumberValidator::validate(QString&, int&) const
{
    // Every key stays where it was typed: a text that is no number ("1:30",
    // "1/2", "12kg"), one beyond the box's digits or below 0 where the box
    // takes nothing below 0, is kept as typed and refused by the box's name
    // when it is read (Most, and the reader's range); a key thrown away
    // would join the digits beside it into another number. Such a text is
    // no less acceptable to the box: Enter and the end of an edit reach its
    // reader, which names the box, instead of leaving the text in silence.
    return Acceptable;
}

std::optional<double> NumberValidator::Most(const QWidget* box)
{
    for (const QObject* o : box ? box->children() : QObjectList())
        if (const auto* v = dynamic_cast<const NumberValidator*>(o); v && v->digits_ >= 0)
            return std::pow(10.0, v->digits_) - 1;
    return std::nullopt;
}

void NumberValidator::fixup(QString& input) const { input = input.trimmed(); }

} // namespace qv
