// The caption of a day as windows show it in titles and buttons.
#pragma once

#include <QDate>
#include <QString>

namespace qv {

// "Jan 05, 2026": the system locale's short month name, the day with two
// digits, the year.
QString FormatDateCaption(const QDate& date);

} // namespace qv
