// The cardio window's rules that need no window and no database: the kind of
// equipment an exercise uses, paces and speeds, calories, and the texts of the
// totals it shows.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

// "Bike" for a name holding CYCL or BIKE, "Shoe" for JOG, RUN, WALK or TREAD
// (which wins when both match), "" for neither (letter case ignored; the
// words match inside other words too).
QString EquipmentKind(const QString& exerciseName);

// True for the speed units "kph" and "mph"; every other unit is a pace.
bool IsSpeedUnit(const QString& unit);

// The pace or speed of `distance` (already in the unit's distance) covered in
// the time text `duration` ("hh:mm:ss", unfilled places "_"): for a speed
// unit the distance per hour to two decimals ("12"), for a pace unit minutes
// and seconds per distance unit ("05.06"). None when the time or distance is
// not above 0.
std::optional<QString> PaceText(const QString& duration, double distance, const QString& unit);

// Calories burned in the time text `duration` by a person of `weight` at the
// burn rate `rate` (calories per hour per unit of weight), to the nearest
// whole number.
qint32 CaloriesBurned(const QString& duration, double weight, double rate);

// The time text of a masked box with its unfilled places as zeros; a field
// that a typed separator left short holds the number typed ("1_:30:00" is
// "01:30:00", an hour and a half; "00:4_:__" is "00:40:00").
QString FilledTime(const QString& shown);

// The word of a distance in the distance unit of a speed or pace unit.
QString DistanceWord(const QString& speedUnit);

// The running totals of an extra field's value, by its keyword ("Distance",
// "Time", "Distance/Time"; any other gives ""). The distance totals here and
// below are decimal totals (DecimalTotal), rounded to two places in decimal.
QString TotalsRemark(const QString& keyword, double distance, qint64 seconds, const QString& speedUnit);

// The mileage summary's texts: a distance total, a time total, and the average
// pace or speed of a period (month and year; "0" without distance or time).
QString SummaryDistance(double distance);
QString SummaryDuration(qint64 seconds);
QString SummaryAverage(double distance, qint64 seconds, const QString& speedUnit);

// The equipment total as shown beside the equipment box: " 5 miles".
QString EquipmentTotalText(double distance, const QString& distanceUnit);

// The width in twips of the rating's star strip.
int StarWidthTwips(const QString& rating);

} // namespace qv
