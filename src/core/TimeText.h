// Dates, times of day, durations and paces in text.
//
// Each stored form has its one writer and its one reader here: the stored
// date "YYYY-MM-DD" (FormatStoredDate, ParseStoredDate), the stored time of
// day "09:00 AM" (FormatStoredTime, ParseStoredTime) and the duration texts
// (FormatDuration, FormatZoneTime, FormatPace; TimeToHours, TimeToMinutes,
// TimeToSeconds). No other code spells out these forms.
//
// A time text is hours, a colon, minutes and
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
#include <optional>

namespace qv {

// The stored date: "YYYY-MM-DD" ("2026-01-05"); "" for an invalid date.
QString FormatStoredDate(const QDate& date);

// A stored date: "YYYY-MM-DD", blanks around it allowed, optionally followed
// by a blank or a "T" and a time of day as ParseStoredTime reads it, which is
// passed over (the date-times of imported files). An invalid date for any
// other text.
QDate ParseStoredDate(const QString& text);

// The stored time of day: "09:00 AM", hours and minutes of a 12-hour clock
// with the English designator whatever the locale; seconds are dropped.
QString FormatStoredTime(const QTime& time);

// The medium date that windows show: two-digit day, the system locale's
// abbreviated month name and two-digit year, joined by hyphens ("05-Mar-14");
// "" for an invalid date.
QString FormatMediumDate(const QDate& date);

// The system's long date ("Monday, 2 March 2026" in English); "" for an
// invalid date.
QString FormatLongDate(const QDate& date);

// The medium time that windows show: hours and minutes of a 12-hour clock and
// AM or PM ("08:05 PM"), the stored time's form; "" for an invalid time.
QString FormatMediumTime(const QTime& time);

// A time of day in any unambiguous form: hours, ":mm" and ":ss" (one or two
// digits each), then an AM/PM designator, which may also be "a", "p", "a.m.",
// "P M" or the system locale's own, in any letter case. A designator makes
// the hours 1 to 12 ("0:30 AM" is 00:30 too); without one the hours are 0 to
// 23 and minutes must be given. "9 PM" is 21:00, "7:15p" 19:15, "21:30" 21:30.
// A "YYYY-MM-DD" date and a blank or "T" in front are passed over. Nothing for
// the empty text, a bare number ("9"), "13:00 PM", "0:30 PM" ("0" is no hour of
// the afternoon), "10:75" and any other text.
std::optional<QTime> ParseStoredTime(const QString& text);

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

// Hours in a time text. Underscores (unfilled mask places) read as zeros, so a
// half-typed mask entry "12:3_:__" gives 12.5. A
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
// "0"). Underscores (unfilled mask places) read as zeros, so a half-typed mask
// entry "12:3_:__" gives 45000; the caller's text keeps its underscores. A text
// of blanks only gives 0 and is left as it is; otherwise blanks become zeros and
// the caller's text keeps the change.
qint32 TimeToSeconds(QString& text);
qint32 TimeToSeconds(const QString& text);

// True when `value` is a bare time of day ("10:30", "9:00 PM", a QTime);
// false for a date, a date with a time, a text that is no date or time
// ("25:00", "") and for numbers.
bool IsTimeOnly(const QVariant& value);

// Reads a date, a time of day or both from text, in the forms the program
// accepts: "YYYY-MM-DD" (also with "/"), the regional short and long date,
// then optionally a blank or "T" and a time of day as ParseStoredTime reads
// it. A text with only a time gives an invalid `date`. Returns false when the
// text is none of these.
bool ReadDateTimeText(const QString& text, QDate& date, QTime& time);

// A number written with at least two digits, a minus sign in front when
// negative: 5 gives "05", -5 "-05", 123 "123".
QString TwoDigitPart(qint64 value);

} // namespace qv
