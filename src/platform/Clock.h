// The clock seam: every "today" and "now" of the program comes from here, so
// that tests can fix the date and time.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace qv::Clock {

QDateTime now();
QDate today();
QTime time();

// Fixes the clock at a moment (tests); `clearFixed` returns to the system clock.
void setFixed(const QDateTime& moment);
void clearFixed();
bool isFixed();

} // namespace qv::Clock
