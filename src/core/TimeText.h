// Dates, times of day, durations and paces in text.
//
// Date text is "YYYY-MM-DD". A time text is hours, a colon, minutes and
// optionally a colon and seconds, and its readers work by character position
// (hours in characters 1-2, minutes in 4-5, seconds in 7-8 or the last two):
// feed them the fixed-width texts of masked inputs, as the callers do.
// A duration text is "[days:]hh:mm:ss" and a pace text "mm.ss", every part at
// least two digits. Failures are qv::Failure exceptions (see core/Numbers.h).
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace qv {

// The current date (CurrentDate) as a date text "YYYY-MM-DD". A CurrentDate in
// another form that reads as a date (the regional short date, say) is
// rewritten; an empty one gives "", and a text that is no date comes back as
// it is.
QString GetCurrentDate();

// `value` brought to a multiple of `step`: value / step to the nearest whole
// number (halves to even), times step; 42.5 by 5 gives 40, 47.5 by 5 gives 50.
// The quotient and the product are 16-bit results (Failure(Overflow) outside);
// step 0 is a Failure(DivisionByZero).
double RoundToMultiple(double value, qint16 step);

// A pace text "mm.ss" from seconds: 330 gives "05.30", 3725 "62.05" (minutes
// are not split into hours), 59.5 "01.00"; exactly 0 gives "00:00". The
// seconds are taken as the nearest whole number (32-bit).
QString FormatPace(double seconds);

// Time spent in a heart-rate zone as "hh:mm:ss": `count` samples of
// `intervalSeconds` each (count * interval to two decimals, then to the
// nearest whole second), or `count` seconds when the interval is 0. The total
// is a 32-bit number of seconds, so a long ride's time fits.
QString FormatZoneTime(double count, double intervalSeconds);

// A duration text: "hh:mm:ss", with "dd:" in front from one day on; 3725 gives
// "01:02:05", 86400 "01:00:00:00", a hundred days "100:00:00:00".
QString FormatDuration(qint32 seconds);

// Hours in a time text. Underscores (unfilled mask places) read as zeros. A
// text of exactly 4 characters is hhmm or h:mm (hours from characters 1-2,
// minutes from 3-4); any other is hh:mm[:ss] by position. Hours and minutes are
// read leniently; the seconds (characters 7-8) strictly, so a seconds part
// that is no number is a Failure(TypeMismatch). "01:30:36" gives 1.51.
double TimeToHours(QString text);

// Minutes in a time text, rounded to two decimals: hours from characters 1-2,
// minutes from 4-5, seconds from the last two characters of a text of 7 or
// more. Blanks in `text` become zeros, and the caller's text keeps the change.
// Every part is a strict whole number: "1:30" is a Failure(TypeMismatch)
// (characters 1-2 are "1:"), and so is an unfilled mask. "" gives 0.
double TimeToMinutes(QString& text);
double TimeToMinutes(const QString& text);

// Seconds in a time text: hours from characters 1-2, minutes from 4-5, plus
// the last two characters when the text has 6 or more, each read leniently, so
// it never fails: "01:30" gives 5400, "1:30" gives 3600 (characters 4-5 are
// "0"). A text of blanks only gives 0 and is left as it is; otherwise blanks
// become zeros and the caller's text keeps the change.
qint32 TimeToSeconds(QString& text);
qint32 TimeToSeconds(const QString& text);

// True when `value` is a bare time of day ("10:30", "9:00 PM", a QTime);
// false for a date, a date with a time, a text that is no date or time
// ("25:00", "") and for numbers.
bool IsTimeOnly(const QVariant& value);

// Reads a date, a time of day or both from text, in the forms the program
// accepts: "YYYY-MM-DD" (also with "/"), the regional short and long date,
// then optionally a time "h:mm[:ss]" with an optional AM/PM designator
// (English or regional). A text with only a time gives an invalid `date`.
// Returns false when the text is none of these.
bool ReadDateTimeText(const QString& text, QDate& date, QTime& time);

// A number written with at least two digits, a minus sign in front when
// negative: 5 gives "05", -5 "-05", 123 "123".
QString TwoDigitPart(qint64 value);

} // namespace qv
