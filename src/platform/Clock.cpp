/*
 * Answers the date and time from one shared optional moment while it is set, else from the system
 * clock in local time.
 */
#include "platform/Clock.h"

#include <optional>

namespace qv::Clock {

namespace {
std::optional<QDateTime>& fixedMoment()
{
    // Built on first use and empty until setFixed.
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now()
{
    return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }
QTime time() { return now().time(); }

void setFixed(const QDateTime& moment) { fixedMoment() = moment; }
void clearFixed() { fixedMoment().reset(); }
bool isFixed() { return fixedMoment().has_value(); }

} // namespace qv::Clock
