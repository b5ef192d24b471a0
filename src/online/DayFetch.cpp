/*
 * Cuts the four texts of a fetched day into records and fields, and reads single fields as times,
 * numbers, yes/no and icons. CutFetchedDay checks the lengths, so that the code storing the
 * records can read fields by position; whatever fails the check is left out and added to one
 * shared count.
 */
#include "online/DayFetch.h"

#include "core/Numbers.h"
#include "core/TimeText.h"

namespace qv {

namespace {

const QString Bar = QStringLiteral("|");

// The records that hold at least `fields` fields; the others are counted.
QList<QStringList> FullRecords(const QString& text, qsizetype fields, int& skipped)
{
    QList<QStringList> records;
    for (const QString& record : CutRecords(text)) {
        QStringList f = CutFields(record);
        if (f.size() < fields)
            ++skipped;
        else
            records.append(std::move(f));
    }
    return records;
}

} // namespace

QStringList CutRecords(const QString& text)
{
    QStringList pieces = text.split(Bar);
    // split gives at least one piece even for an empty text, so there is something to remove.
    pieces.removeLast();   // what follows the last bar (all of a text without one)
    return pieces;
}

QList<QStringList> CutWorkouts(const QString& text)
{
    QList<QStringList> workouts;
    QStringList lines;
    // "A|B||C|" gives the pieces A, B, empty and C: the empty one ends the workout of A and B, and
    // C is dropped because nothing ends it.
    for (const QString& piece : CutRecords(text)) {
        if (!piece.isEmpty()) {
            lines.append(piece);
        } else if (!lines.isEmpty()) {
            workouts.append(lines);
            lines.clear();
        }
    }
    return workouts;
}

QStringList CutFields(const QString& record) { return record.split(QLatin1Char('~')); }

FetchedDay CutFetchedDay(const QString& strength, const QString& nutrition, const QString& cardio,
                         const QString& weighIn, int foodColumns)
{
    FetchedDay day;
    for (const QStringList& workout : CutWorkouts(strength)) {
        QList<QStringList> lines;
        for (const QString& line : workout) {
            QStringList f = CutFields(line);
            if (f.size() < StrengthLineFields)
                ++day.skipped;
            else
                lines.append(std::move(f));
        }
        // A short line costs only itself, not its workout. A workout left without lines is not
        // passed on, so each one in the result has a first line.
        if (!lines.isEmpty()) day.workouts.append(lines);
    }
    for (QStringList& food : FullRecords(nutrition, FoodFields, day.skipped)) {
        // A food's values are fields 8 to the one before its last, so 12 fields carry 12 - 9 = 3
        // values.
        if (food.size() - 9 > foodColumns)
            ++day.skipped;
        else
            day.foods.append(std::move(food));
    }
    day.cardio = FullRecords(cardio, CardioFields, day.skipped);
    day.weighIns = FullRecords(weighIn, WeighInFields, day.skipped);
    return day;
}

QString FetchedStartTime(const QString& field)
{
    const std::optional<QTime> time = ParseStoredTime(field.trimmed());
    return FormatStoredTime(time ? *time : QTime(9, 0));
}

bool FetchedYes(const QString& field)
{
    const QString f = field.trimmed();
    for (const char* yes : {"True", "yes", "-1", "1"})
        if (f.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
    return false;
}

double FetchedNumber(const QString& field) { return LenientNumberOrZero(field); }

int FetchedIcon(const QString& field)
{
    const double n = FetchedNumber(field);
    // The range is tested before the conversion, as converting a double outside int's range is
    // undefined; the negated form also catches NaN. A fraction such as 0.5 passes, is cut to 0 and
    // so becomes 1 below.
    if (n == 0 || !(n >= -2147483648.0 && n <= 2147483647.0)) return 1;
    const int icon = int(n);
    return icon == 0 ? 1 : icon;
}

} // namespace qv
