#include "mainwindow/CalendarPopupRows.h"

#include "bodyweight/WeighInRows.h"
#include "calendar/CalendarRows.h"
#include "core/Numbers.h"
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"

#include <QSaveFile>
#include <QSqlQuery>
#include <optional>

namespace qv {

namespace {

QString Quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

std::optional<QString> TextOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<double> NumberOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// A copied figure that carries a unit, brought into the unit of the user it
// lands on: multiplied by `factor` and rounded to a multiple of `step` (a
// rate chosen from a list of quarters stays one the list holds).
struct ScaledColumn {
    QString column;
    double factor = 1;
    double step = 0.01;
};

constexpr double KgPerPound = 0.45359237;
constexpr double CmPerInch = 2.54;

// The factor from one unit of two to the other: 1 when both are the same.
double UnitFactor(bool fromFirst, bool toFirst, double secondPerFirst)
{
    if (fromFirst == toFirst) return 1;
    return fromFirst ? secondPerFirst : 1 / secondPerFirst;
}

// A user's units as their windows read them: the body's in pounds and inches
// when personal_measurements is "lbs" (else kilograms and centimetres), the
// weights of sets in WorkoutIn ("lbs" or "kg"; empty when not known).
struct UserUnits {
    bool imperialBody = false;
    QString setUnit;
};

UserUnits UnitsOf(qlonglong user)
{
    UserUnits units;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT personal_measurements, WorkoutIn FROM User_Info WHERE User_ID = ?"), {user});
    if (q.next()) {
        units.imperialBody = q.value(0).toString() == QLatin1String("lbs");
        units.setUnit = q.value(1).toString().trimmed().toLower();
    }
    return units;
}

// The figures of a weigh-in that carry a unit: weights and the weekly rate
// in the body's weight unit, the height and the body measurements in its
// length unit (skinfolds are millimetres for everyone); to a tenth, as a
// scale or a tape reads them.
QList<ScaledColumn> WeighInScaling(const UserUnits& from, const UserUnits& to)
{
    const double weight = UnitFactor(from.imperialBody, to.imperialBody, KgPerPound);
    const double length = UnitFactor(from.imperialBody, to.imperialBody, CmPerInch);
    if (weight == 1) return {};
    QList<ScaledColumn> scaled{{QStringLiteral("weight"), weight, 0.1},
                               {QStringLiteral("weightgoal"), weight, 0.1},
                               {QStringLiteral("LBM"), weight, 0.1},
                               {QStringLiteral("LossPerWeek"), weight, 0.25},
                               {QStringLiteral("height"), length, 0.1}};
    for (const QString& measure : MeasurementColumnNames()) scaled.append({measure, length, 0.1});
    return scaled;
}

// The weights of a workout's sets, when both users' units are known and differ.
QList<ScaledColumn> SetScaling(const UserUnits& from, const UserUnits& to)
{
    const QString lbs = QStringLiteral("lbs"), kg = QStringLiteral("kg");
    const auto known = [&](const QString& unit) { return unit == lbs || unit == kg; };
    if (!known(from.setUnit) || !known(to.setUnit) || from.setUnit == to.setUnit) return {};
    return {{QStringLiteral("weight"), UnitFactor(from.setUnit == lbs, to.setUnit == lbs, KgPerPound)}};
}

// Copies the rows of `table` that `where` selects (in `order`) as new rows of
// the same table: every column by name in the table's order but the table's
// own key, which the new row gets afresh; the user and the day become the
// target's, the item's key, when given, the new item's, and each figure of
// `scaled` the target user's unit.
void CopyDetailRows(const char* table, const QString& where, const QVariantList& whereValues, const QString& order,
                    qlonglong user, const QString& day, std::optional<int> key, const QList<ScaledColumn>& scaled = {})
{
    const QString name = QString::fromLatin1(table);
    QSqlQuery info = Exec(UserDb(), QStringLiteral("PRAGMA table_info(") + Quoted(name) + QLatin1Char(')'));
    QStringList targets;
    QStringList sources;
    QVariantList values;
    while (info.next()) {
        const QString column = info.value(1).toString();
        if (info.value(5).toInt() > 0) continue;   // the table's own key
        targets << Quoted(column);
        const QString lower = column.toLower();
        if (lower == QLatin1String("user_id")) {
            sources << QStringLiteral("?");
            values << user;
        } else if (lower == QLatin1String("date")) {
            sources << QStringLiteral("?");
            values << day;
        } else if (lower == QLatin1String("key") && key) {
            sources << QStringLiteral("?");
            values << *key;
        } else {
            sources << Quoted(column);
        }
    }
    if (targets.isEmpty()) throw Failure(Failure::DatabaseError, QStringLiteral("The table %1 is missing.").arg(name));
    values += whereValues;
    const qlonglong last =
        Scalar(UserDb(), QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + Quoted(name)).toLongLong();
    Exec(UserDb(),
         QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 ORDER BY %5")
             .arg(Quoted(name), targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), where, order),
         values);
    // The new rows are the ones after the last row before the copy.
    for (const ScaledColumn& s : scaled) {
        QList<std::pair<qlonglong, double>> changed;
        QSqlQuery q = Exec(
            UserDb(), QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ?").arg(Quoted(s.column), Quoted(name)), {last});
        while (q.next()) {
            bool number = false;
            const double value = q.value(1).toDouble(&number);
            if (number && !q.value(1).isNull())
                changed.append({q.value(0).toLongLong(), RoundHalfEven(value * s.factor / s.step) * s.step});
        }
        for (const auto& [row, value] : changed)
            Exec(UserDb(), QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(Quoted(name), Quoted(s.column)),
                 {RoundHalfEven(value, 2), row});
    }
}

struct CopiedRow {
    CalendarRow row;
    QString day;   // the day its detail rows are stored on
    std::optional<QVariant> intensity;   // as stored: a level, or a workout's intensity text
    std::optional<double> calsBurned;
    std::optional<QString> rating;
    std::optional<QString> category;
};

std::optional<CopiedRow> FetchCopiedRow(int key, qlonglong user)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", activity, Name, category, starttime, endtime, comment, Complete,"
                                      " intensity, cals_burned, rating FROM calendar WHERE \"key\" = ? AND User_ID = ?"),
                       {key, user});
    if (!q.next()) return std::nullopt;
    CopiedRow c;
    c.row.key = key;
    c.row.dateText = q.value(0).toString();
    c.row.date = ParseStoredDate(c.row.dateText);
    c.row.activity = q.value(1).toString();
    c.row.name = q.value(2).toString();
    c.row.category = q.value(3).toString();
    c.row.starttime = q.value(4).toString();
    c.row.endtime = q.value(5).toString();
    c.row.comment = q.value(6).toString();
    c.row.complete = YesNoValue(q.value(7));
    c.day = StoredDay(c.row);
    if (!q.value(8).isNull()) c.intensity = q.value(8);
    c.calsBurned = NumberOf(q.value(9));
    c.rating = TextOf(q.value(10));
    c.category = TextOf(q.value(3));
    return c;
}

} // namespace

PasteResult PasteCalendarEntry(int copiedKey, qlonglong copiedUser, qlonglong user, const QString& day)
{
    PasteResult result;
    if (copiedKey < 1) return result;
    Transaction t(UserDb());
    const std::optional<CopiedRow> copied = FetchCopiedRow(copiedKey, copiedUser);
    if (!copied) return result;
    const QString activity = copied->row.activity.trimmed();

    QString meal;
    if (activity == Activity::Nutrition) {
        const std::optional<QString> number = MealNumberOf(copiedUser, copied->day, copied->row);
        if (!number) {
            result.outcome = PasteResult::Refused;
            result.reason = QStringLiteral("The foods of this meal cannot be told apart from those of other meals, "
                                           "so it cannot be pasted.");
            return result;
        }
        meal = *number;
    }

    const std::optional<DayOccupant> occupant = OccupantOfDay(user, day, copied->row, copiedUser, copied->day, meal, 0);
    if (occupant && !occupant->sameMeal) {
        result.outcome = PasteResult::Refused;
        result.reason = occupant->reason;
        return result;
    }

    if (occupant) {
        result.outcome = PasteResult::AddedToMeal;
        result.key = occupant->key;
    } else {
        const QString start = copied->row.starttime;
        const QString end = copied->row.endtime.trimmed().isEmpty() ? start : copied->row.endtime;
        result.key = AddCalendarRow(user, {.date = day,
                                           .activity = copied->row.activity,
                                           .name = copied->row.name,
                                           .category = copied->category,
                                           .startTime = start,
                                           .endTime = end,
                                           .rating = copied->rating,
                                           .intensity = copied->intensity,
                                           .calsBurned = copied->calsBurned,
                                           .complete = copied->row.complete,
                                           .comment = copied->row.comment});
        result.outcome = PasteResult::Added;
    }

    const QString byKey = QStringLiteral("User_ID = ? AND \"key\" = ?");
    const QString onDay = QStringLiteral("user_id = ? AND \"Date\" = ?");
    const QVariantList keyValues{copiedUser, copiedKey};
    const QVariantList dayValues{copiedUser, copied->day};
    const UserUnits fromUnits = UnitsOf(copiedUser), toUnits = UnitsOf(user);
    if (activity == Activity::Strength) {
        CopyDetailRows("Daily_Weights", byKey, keyValues, QStringLiteral("WORDER, rowid"), user, day, result.key,
                       SetScaling(fromUnits, toUnits));
    } else if (activity == Activity::Exercise) {
        // The entry alone: its extra fields and heart-rate samples stay with the original.
        CopyDetailRows("daily_exercise", byKey, keyValues, QStringLiteral("rowid"), user, day, result.key);
    } else if (activity == Activity::Nutrition) {
        bool number = false;
        const qlonglong mealId = meal.toLongLong(&number);
        if (number)
            CopyDetailRows("daily_nutrition", onDay + QStringLiteral(" AND meal_id = ?"), dayValues + QVariantList{mealId},
                           QStringLiteral("rowid"), user, day, std::nullopt);
    } else if (activity == Activity::Wellness) {
        CopyDetailRows("daily_meds", onDay, dayValues, QStringLiteral("rowid"), user, day, std::nullopt);
        CopyDetailRows("daily_wellness", onDay, dayValues, QStringLiteral("rowid"), user, day, std::nullopt);
    } else if (activity == Activity::WeighIn) {
        CopyDetailRows("WeighIn", onDay, dayValues, QStringLiteral("rowid"), user, day, std::nullopt,
                       WeighInScaling(fromUnits, toUnits));
    }
    t.commit();
    return result;
}

bool DeleteCalendarEntry(qlonglong user, int key)
{
    if (key < 1) return false;
    return RemoveCalendarRow(user, key, {.keepDayRatings = true});
}

bool MarkCalendarDay(qlonglong user, const QString& day)
{
    Transaction t(UserDb());
    if (Scalar(UserDb(), QStringLiteral("SELECT 1 FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ? LIMIT 1"),
               {user, day, MarkActivity})
            .isValid())
        return false;
    AddCalendarRow(user, {.date = day, .activity = MarkActivity, .name = MarkedDayName});
    t.commit();
    return true;
}

// --- export ---------------------------------------------------------------------------

namespace {

// Seconds in a stored duration "[[dd:]h:]mm:ss", read field by field from the
// right, so a one-digit hour ("1:30:00") counts as one. A field that is no
// whole number counts as 0.
qint64 DurationSeconds(const QString& text)
{
    static constexpr qint64 scale[] = {1, 60, 3600, 86400};
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    qint64 seconds = 0;
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        seconds += parts.at(parts.size() - 1 - i).trimmed().toLongLong() * scale[i];
    return seconds;
}

// A text value as the format writes it: backslash, comma and semicolon are
// escaped, or a reader takes the comma for a list and keeps its first item.
QString EscapedValue(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

QList<ExportEvent> ExportEvents(qlonglong user)
{
    QList<ExportEvent> events;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", starttime, endtime, Name, duration FROM calendar WHERE User_ID = ?"
                                      " ORDER BY \"Date\" DESC, \"key\""),
                       {user});
    while (q.next()) {
        const QDate date = ParseStoredDate(q.value(0).toString());
        if (!date.isValid()) continue;   // no day to put it on
        const QString startText = q.value(1).toString();
        const QString endText = q.value(2).toString();
        const QString duration = q.value(4).toString();
        ExportEvent e;
        e.start = QDateTime(date, ParseStoredTime(startText).value_or(QTime(0, 0)));
        if (startText.contains(QLatin1Char(':')) && duration.contains(QLatin1Char(':'))) {
            e.end = e.start.addSecs(DurationSeconds(duration));
        } else {
            e.end = QDateTime(date, ParseStoredTime(endText).value_or(e.start.time()));
            if (e.end < e.start) e.end = e.end.addDays(1);
        }
        e.name = q.value(3).toString();
        events.append(e);
    }
    return events;
}

QByteArray QuotedPrintable(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        const bool last = i == bytes.size() - 1;
        const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
        if (plain) {
            out.append(char(c));
        } else {
            out.append('=');
            out.append(QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
        }
    }
    return out;
}

QByteArray VCalendarText(const QList<ExportEvent>& events)
{
    const QByteArray crlf("\r\n");
    const auto stamp = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1(); };
    QByteArray out = "BEGIN:VCALENDAR" + crlf + "VERSION:1.0" + crlf;
    for (const ExportEvent& e : events) {
        const QByteArray name = QuotedPrintable(EscapedValue(e.name));
        out += "BEGIN:VEVENT" + crlf;
        out += "DTSTART:" + stamp(e.start) + crlf;
        out += "DTEND:" + stamp(e.end) + crlf;
        out += "LOCATION;ENCODING=QUOTED-PRINTABLE:location" + crlf;
        out += "DESCRIPTION;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + name + crlf;
        out += "SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + name + crlf;
        out += "PRIORITY:3" + crlf;
        out += "END:VEVENT" + crlf;
    }
    out += "END:VCALENDAR" + crlf;
    return out;
}

void ExportCalendar(qlonglong user, const QString& path)
{
    const QByteArray text = VCalendarText(ExportEvents(user));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw Failure(Failure::PathNotFound, QStringLiteral("The file %1 could not be written: %2").arg(path, out.errorString()));
}

} // namespace qv
