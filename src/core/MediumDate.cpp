/*
 * Writes a date with the system locale, not the application's default QLocale.
 */
#include "core/MediumDate.h"

#include <QLocale>

namespace qv {

QString FormatMediumDate(const QDate& date)
{
    if (!date.isValid()) return QString();
    return QLocale::system().toString(date, QStringLiteral("dd-MMM-yy"));
}

} // namespace qv
