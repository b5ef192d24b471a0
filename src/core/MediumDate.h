// The medium date of progress lines.
#pragma once

#include <QDate>
#include <QString>

namespace qv {

// Two-digit day, the system locale's abbreviated month name and two-digit
// year, joined by hyphens ("12-Mar-14" in English); "" for an invalid date.
QString FormatMediumDate(const QDate& date);

} // namespace qv
