/*
 * Joins the system locale's short month name to the day and year, zero-padded to two and four
 * digits.
 */
#include "core/DateCaption.h"

#include <QLocale>

namespace qv {

QString FormatDateCaption(const QDate& date)
{
    const QLocale locale = QLocale::system();
    return locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ')
         + QStringLiteral("%1, %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace qv
