/*
 * Turns dates, times of day, durations and paces into text and back. Clock times are parsed by
 * readClockTime and free-form dates by readDate; ReadDateTimeText tries both on the whole text
 * before it looks for a place to split it. The stored forms are the same on every system, while
 * the medium and long dates follow the system locale. The TimeTo functions do not parse at all:
 * they cut the text at fixed character positions and differ in how strictly they read each piece.
 */
#include "core/TimeText.h"
#include "core/MediumDateWriter.h"

#include "core/Numbers.h"
#include "core/globals.h"
#include "platform/Failure.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Characters `from` (1-based) to `from + count - 1` of a text; "" past its end.
QString chars(const QString& text, int from, int count) { return text.mid(from - 1, count); }

QString lastChars(const QString& text, int count) { return text.right(count); }

// The lenient number of a part of a time text, as a whole number.
qint32 lenientPart(const QString& part) { return ToInt32(LenientNumber(part)); }

// Invalid is kept apart from None: no designator means a 24-hour clock, while an unknown one must
// make the whole text fail.
enum class Half { None, Am, Pm, Invalid };

// The AM/PM designator after a clock time: English ("AM", "p", "a.m.", "P M")
// or the system locale's own, in any letter case.
Half readDesignator(const QString& text)
{
    if (text.isEmpty()) return Half::None;
    // The English forms are tried before the locale's, so a stored "AM" or "PM" reads alike on
    // every system.
    static const QRegularExpression english(QStringLiteral("^([AaPp])\\.?\\s*(?:[Mm]\\.?)?$"));
    const QRegularExpressionMatch m = english.match(text);
    if (m.hasMatch()) return m.captured(1).compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 ? Half::Am : Half::Pm;
    const QLocale locale = QLocale::system();
    const auto is = [&text](const QString& s) { return !s.isEmpty() && text.compare(s, Qt::CaseInsensitive) == 0; };
    if (is(locale.amText())) return Half::Am;
    if (is(locale.pmText())) return Half::Pm;
    return Half::Invalid;
}

// A clock time alone: hours, optionally ":mm" and ":ss", then a designator.
std::optional<QTime> readClockTime(const QString& text)
{
    // The last group takes whatever follows the digits, so stray text ends up in readDesignator
    // and is refused there: "10:755" leaves "5" and "123" leaves "3", neither of them a
    // designator.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*(.*)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    const Half half = readDesignator(m.captured(4));
    if (half == Half::Invalid) return std::nullopt;
    if (half == Half::None) {
        if (!hasMinutes) return std::nullopt;   // a bare number is no time
    } else {
        if (hour > 12 || (hour == 0 && half == Half::Pm)) return std::nullopt;
        // 12 goes to 0 before the afternoon's 12 hours are added: 12:15 AM becomes 00:15, 12:15 PM
        // becomes 12:15 and 7:15 PM becomes 19:15.
        if (hour == 12) hour = 0;
        if (half == Half::Pm) hour += 12;
    }
    // Catches what the pattern lets through, such as minute 75, or hour 24 without a designator.
    if (!QTime::isValid(hour, minute, second)) return std::nullopt;
    return QTime(hour, minute, second);
}

// Two-digit years read as 1930-2029.
QDate windowTwoDigitYear(QDate date, const QString& format)
{
    // Qt puts a two-digit year in the 1900s, so "29" arrives as 1929 and moves to 2029, while "30"
    // stays 1930. "yyyy" has to be ruled out first because it contains "yy"; a year written in
    // full must not be moved.
    if (date.isValid() && !format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"))
        && date.year() < 1930)
        return date.addYears(100);
    return date;
}

bool readDate(const QString& text, QDate& date)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // A text of this shape is settled here: 2026-02-30 fails without a try at the locale's
        // formats. `date` has been overwritten by then, which is why ReadDateTimeText passes a
        // local one.
        return date.isValid();
    }
    const QLocale locale = QLocale::system();
    QStringList formats;
    for (const QString& f : {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat)}) {
        formats << f;
        if (!f.contains(QLatin1String("yyyy")) && f.contains(QLatin1String("yy"))) {
            QString wide = f;
            // A locale whose format has a two-digit year would otherwise refuse a year typed with
            // four digits. The widened format contains "yyyy", so windowTwoDigitYear leaves its
            // result alone.
            formats << wide.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        }
    }
    for (const QString& f : formats) {
        const QDate d = windowTwoDigitYear(locale.toDate(text, f), f);
        if (d.isValid()) {
            date = d;
            return true;
        }
    }
    return false;
}

} // namespace

bool ReadDateTimeText(const QString& text, QDate& date, QTime& time)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    QDate d;
    if (readDate(t, d)) {
        date = d;
        time = QTime(0, 0);
        return true;
    }
    if (const auto clock = readClockTime(t)) {
        // The invalid date is the sign for "time only" that IsTimeOnly and GetCurrentDate test
        // for.
        date = QDate();
        time = *clock;
        return true;
    }
    // A date followed by a time, split at a blank or a "T".
    for (int i = 1; i < t.size() - 1; ++i) {
        if (t[i] != QLatin1Char(' ') && t[i] != QLatin1Char('T')) continue;
        // A failed split moves on to the next blank or "T", since a long date has such characters
        // inside it: in "Monday, 2 March 2026 9:00 PM" the parts before the earlier blanks are no
        // dates, and the split that works is the one after the year.
        if (!readDate(t.left(i).trimmed(), d)) continue;
        if (const auto clock = readClockTime(t.mid(i + 1))) {
            date = d;
            time = *clock;
            return true;
        }
    }
    return false;
}

QString FormatStoredDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate ParseStoredDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](.*))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return QDate();
    // The time is dropped but must still be readable: "2026-01-05 25:00" gives an invalid date,
    // while "2026-01-05T" with nothing behind the "T" passes.
    if (m.capturedLength(4) > 0 && !readClockTime(m.captured(4))) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString FormatStoredTime(const QTime& time)
{
    if (!time.isValid()) return QString();
    // Hours 0 and 12 are both written as 12: 00:05 gives "12:05 AM" and 12:05 gives "12:05 PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return TwoDigitPart(hour12) + QLatin1Char(':') + TwoDigitPart(time.minute())
         + (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

namespace {

// The medium date's form: FormatMediumDate's, and MediumDateWriter's in two
// parts (the day, then the rest).
const QString MediumDay = QStringLiteral("dd");
const QString MediumRest = QStringLiteral("-MMM-yy");

} // namespace

QString FormatMediumDate(const QDate& date)
{
    return date.isValid() ? QLocale::system().toString(date, MediumDay + MediumRest) : QString();
}

MediumDateWriter::MediumDateWriter()
    : locale_(QLocale::system())
{
}

QString MediumDateWriter::operator()(const QDate& date)
{
    // Must come before the lookup, because an invalid date has no day number to index days_ with.
    if (!date.isValid()) return QString();
    // A day's number does not depend on its month: the day of 2000-01-dd.
    QString& day = days_[date.day()];
    if (day.isNull()) day = locale_.toString(QDate(2000, 1, date.day()), MediumDay);
    // Numbers the months in one sequence, so that the same month of two years differs: March 2014
    // is 2014 * 12 + 2 = 24170. Dates of one month in a row reuse monthPart_, and the null test
    // makes the first call fill it whatever monthKey_ holds.
    const int key = date.year() * 12 + date.month() - 1;
    if (key != monthKey_ || monthPart_.isNull()) {
        monthKey_ = key;
        monthPart_ = locale_.toString(date, MediumRest);
    }
    return day + monthPart_;
}

QString MediumDateWriter::fromStored(const QString& text)
{
    // "YYYY-MM-DD" as it is stored, read without the general reader.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        int parts[3] = {};
        int part = 0;
        bool digits = true;
        for (qsizetype i = 0; i < 10 && digits; ++i) {
            if (i == 4 || i == 7) {
                ++part;
                continue;
            }
            const char16_t c = text[i].unicode();
            // The first character that is no digit ends the loop, and the text then goes to
            // ParseStoredDate; the spoilt parts are not used.
            digits = c >= u'0' && c <= u'9';
            parts[part] = parts[part] * 10 + (c - u'0');
        }
        // QDate does the range check: 2026-13-01 is invalid and gives "".
        if (digits) return (*this)(QDate(parts[0], parts[1], parts[2]));
    }
    return (*this)(ParseStoredDate(text));
}

QString FormatLongDate(const QDate& date)
{
    return date.isValid() ? QLocale::system().toString(date, QLocale::LongFormat) : QString();
}

QString FormatMediumTime(const QTime& time) { return FormatStoredTime(time); }

std::optional<QTime> ParseStoredTime(const QString& text)
{
    // Needs a blank or "T" behind the date. A date alone is therefore not removed, and
    // readClockTime refuses it: "2026-01-05" would be hour 20 with the designator "26-01-05".
    static const QRegularExpression datePrefix(QStringLiteral("^\\s*\\d{4}-\\d{2}-\\d{2}[ T]+"));
    QString t = text;
    t.remove(datePrefix);
    return readClockTime(t);
}

QString TwoDigitPart(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString GetCurrentDate()
{
    if (CurrentDate.isEmpty()) return QString();
    QDate date;
    QTime time;
    // A text that holds only a time reads successfully but with an invalid date, so it too comes
    // back unchanged.
    if (ReadDateTimeText(CurrentDate, date, time) && date.isValid())
        return FormatStoredDate(date);
    return CurrentDate;
}

double RoundToMultiple(double value, qint16 step)
{
    if (step == 0) throw Failure(Failure::DivisionByZero, QStringLiteral("Division by zero"));
    const qint16 multiples = ToInt16(value / step);
    // Multiplied in 64 bits so that CheckInt16 sees the true product: 40000 by 200 has the
    // quotient 200, which fits, but the product 40000 is above 32767.
    return double(CheckInt16(qint64(multiples) * step));
}

QString FormatPace(double seconds)
{
    // Tests the unrounded value: 0.4 passes this line, rounds to 0 and gives "00.00", with a
    // point.
    if (seconds == 0) return QStringLiteral("00:00");
    const qint32 t = ToInt32(seconds);
    const qint32 minutes = t / 60;
    const qint32 secs = t - 60 * minutes;
    return TwoDigitPart(minutes) + QLatin1Char('.') + TwoDigitPart(secs);
}

QString FormatZoneTime(double count, double intervalSeconds)
{
    // 500 samples of 1.26 s are 630 seconds, "00:10:30". An interval of 0 means that `count` is
    // already in seconds.
    const qint32 t = intervalSeconds == 0 ? ToInt32(count) : ToInt32(RoundHalfEven(count * intervalSeconds, 2));
    const qint32 hours = t / 3600;
    const qint32 minutes = (t - 3600 * hours) / 60;
    const qint32 secs = t > 0 ? t % 60 : t;
    return TwoDigitPart(hours) + QLatin1Char(':') + TwoDigitPart(minutes) + QLatin1Char(':') + TwoDigitPart(secs);
}

QString FormatDuration(qint32 seconds)
{
    // The common case, every field two digits, written at once: this runs
    // for every duration cell of a ten-year table.
    if (seconds >= 0 && seconds < 100 * 86400) {
        const qint32 days = seconds / 86400;
        const qint32 rest = seconds % 86400;
        const qint32 fields[4] = {days, rest / 3600, rest % 3600 / 60, rest % 60};
        // Room for four fields of two digits and three colons. The limit of 100 days above keeps
        // the day field to two digits: the largest value, 8639999, gives "99:23:59:59".
        QChar text[11];
        int n = 0;
        // Starting at field 1 leaves the days out when there are none: 90061 gives "01:01:01:01",
        // 3661 gives "01:01:01".
        for (int i = days > 0 ? 0 : 1; i < 4; ++i) {
            if (n > 0) text[n++] = QLatin1Char(':');
            text[n++] = QLatin1Char(char('0' + fields[i] / 10));
            text[n++] = QLatin1Char(char('0' + fields[i] % 10));
        }
        return QString(text, n);
    }
    QString text;
    // From a hundred days on, TwoDigitPart lets the day field grow to three digits or more.
    const qint32 days = seconds / 86400;
    if (days > 0) {
        text = TwoDigitPart(days) + QLatin1Char(':');
        seconds -= 86400 * days;
    }
    const qint32 hours = seconds / 3600;
    const qint32 rest = seconds - 3600 * hours;
    const qint32 minutes = rest / 60;
    const qint32 secs = minutes > 0 ? rest - 60 * minutes : rest;
    return text + TwoDigitPart(hours) + QLatin1Char(':') + TwoDigitPart(minutes) + QLatin1Char(':')
         + TwoDigitPart(secs);
}

double TimeToHours(QString text)
{
    text.replace(QLatin1Char('_'), QLatin1Char('0'));
    if (text.isEmpty()) return 0;
    // Minutes start at character 3 here, so "0130" and "1:30" both give 1.5; the lenient reader
    // takes "1:" as 1.
    if (text.size() == 4) {
        const qint16 hours = ToInt16(LenientNumber(chars(text, 1, 2)));
        const qint16 minutes = ToInt16(LenientNumber(chars(text, 3, 2)));
        return hours + minutes / 60.0;
    }
    const qint16 hours = ToInt16(LenientNumber(chars(text, 1, 2)));
    const qint16 minutes = ToInt16(LenientNumber(chars(text, 4, 2)));
    const qint16 seconds = text.size() >= 7 ? StrictInt16(chars(text, 7, 2)) : qint16(0);
    return hours + minutes / 60.0 + seconds / 3600.0;
}

double TimeToMinutes(QString& text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('0'));
    if (text.isEmpty()) return 0;
    // The blanks are zeros by now, so " 1:30" reads as 01:30. A "_" is left in place and fails the
    // strict reading.
    const qint16 hours = StrictInt16(chars(text, 1, 2));
    const qint16 mins = StrictInt16(chars(text, 4, 2));
    const qint16 minutes = CheckInt16(CheckInt16(qint64(hours) * 60) + qint64(mins));
    const qint16 seconds = text.size() >= 7 ? StrictInt16(lastChars(text, 2)) : qint16(0);
    // "01:30:36" gives 90 + 36 / 60 = 90.6.
    return RoundHalfEven(minutes + seconds / 60.0, 2);
}

// Chosen for a const text or a temporary; a changeable QString takes the other overload and is
// rewritten, so the argument's type decides whether the caller sees the zeros.
double TimeToMinutes(const QString& text)
{
    QString copy = text;
    return TimeToMinutes(copy);
}

qint32 TimeToSeconds(QString& text)
{
    // Also true for the empty text. It has to run before the blanks are replaced, or an empty
    // entry would turn into zeros in the caller's text.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); })) return 0;
    text.replace(QLatin1Char(' '), QLatin1Char('0'));
    // The underscores are replaced in a copy, because `text` belongs to the caller and must keep
    // them.
    const QString digits = QString(text).replace(QLatin1Char('_'), QLatin1Char('0'));
    const qint64 hours = lenientPart(chars(digits, 1, 2));
    const qint64 minutes = lenientPart(chars(digits, 4, 2));
    qint64 result = hours * 3600 + minutes * 60;
    // "01:02:05" gives 3600 + 120 + 5 = 3725. Positions count from the front, so a duration with
    // days in front would have its days read as hours.
    if (digits.size() >= 6) result += lenientPart(lastChars(digits, 2));
    return CheckInt32(result);
}

qint32 TimeToSeconds(const QString& text)
{
    QString copy = text;
    return TimeToSeconds(copy);
}

bool IsTimeOnly(const QVariant& value)
{
    QDate date;
    QTime time;
    switch (value.typeId()) {
    case QMetaType::QTime:
        return value.toTime().isValid();
    case QMetaType::QDate:
        date = value.toDate();
        time = QTime(0, 0);
        break;
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        time = value.toDateTime().time();
        break;
    case QMetaType::QString:
        if (!ReadDateTimeText(value.toString(), date, time)) return false;
        break;
    default:
        return false;
    }
    if (!date.isValid()) return time.isValid();
    if (!time.isValid()) return false;
    // The date-and-time serial number: whole days since 30 December 1899, the
    // time of day as the fraction (taken away from the days before that day).
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    const double serial = days >= 0 ? double(days) + fraction : double(days) - fraction;
    // Day 0 counts as no date: 1899-12-30 10:30 has the serial 0.4375, which floors to 0 and gives
    // true, while 1899-12-31 starts at 1 and gives false.
    return std::floor(float(serial)) == 0;
}

} // namespace qv
