/*
 * Stores, reads and totals cardio entries. An entry is a calendar row, a daily_exercise row with
 * the details and any number of daily_templates rows with the extra fields, tied together by
 * User_ID and key in the user database; the exercise library, its templates, value lists and
 * categories are in the program database. Adding, saving and deleting an entry touch all its
 * tables inside one Transaction whose commit comes last, so the parts change together. The totals
 * convert each stored distance to the wanted unit, add in binary and pass the sum with its number
 * of terms to DecimalTotal.
 */
#include "cardio/CardioRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/NameKey.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "records/StoredNumber.h"
#include "records/Units.h"

#include <QSqlQuery>
#include <algorithm>

namespace qv {

namespace {

// The activity that marks a calendar row as a cardio entry. The queries in CardioEntriesOfDay and
// ReadCardioEntry spell the same word in their SQL, so the three must change together.
const QString Exercise = QStringLiteral("Exercise");

// The detail columns a save writes, from `distance` to `route`, in table order.
Columns DetailColumns(const CardioEntry& e)
{
    // Shared by the insert and the update of daily_exercise, so both write the same details. The
    // `map` column is left out: it is written by SetRouteMapName, and saving an entry does not
    // touch it.
    return {{QStringLiteral("distance"), e.distance},
            {QStringLiteral("distanceunit"), e.distanceUnit},
            {QStringLiteral("PlannedDistance"), e.plannedDistance},
            {QStringLiteral("duration"), e.duration},
            {QStringLiteral("PlannedDuration"), e.plannedDuration},
            {QStringLiteral("pace"), e.pace},
            {QStringLiteral("SpeedUnit"), e.speedUnit},
            {QStringLiteral("plannedPace"), e.plannedPace},
            {QStringLiteral("Phase"), e.phase},
            {QStringLiteral("intensity"), e.intensity},
            {QStringLiteral("calories"), e.calories},
            {QStringLiteral("Equipment"), e.equipment},
            {QStringLiteral("route"), e.route}};
}

void InsertDetailRow(qint64 user, int key, const QString& day, const CardioEntry& e)
{
    // These four columns identify the row and are written only on insert; the details that follow
    // are the ones a later save updates.
    Columns columns{{QStringLiteral("User_ID"), user},
                    {QStringLiteral("key"), key},
                    {QStringLiteral("Date"), day},
                    {QStringLiteral("Name"), e.name}};
    columns += DetailColumns(e);
    InsertRow(UserDb(), QStringLiteral("daily_exercise"), columns);
}

// Replaces the extra fields of the user's entry with `fields`, dated `day`.
void WriteFields(qint64 user, int key, const QString& day, const QList<ExtraField>& fields)
{
    // The old rows go first and the new ones are numbered from 1 in list order, which is the order
    // SavedFields reads them back in. Call it inside the caller's transaction: a failure between
    // the delete and the last insert would otherwise lose fields.
    Exec(UserDb(), QStringLiteral("DELETE FROM daily_templates WHERE User_ID = ? AND \"key\" = ?"), {user, key});
    int order = 0;
    for (const ExtraField& f : fields)
        Exec(UserDb(),
             QStringLiteral("INSERT INTO daily_templates (User_ID, \"Date\", \"key\", Field_Name, field_Value, "
                            "field_Formula, WORDER) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {user, day, key, f.name, f.value, f.formula, ++order});
}

CalendarValues CalendarPart(const CardioEntry& e)
{
    // Date, activity and category are left for the callers: AddCardioEntry sets the first two,
    // SaveOpenCardioEntry the category when the stored one is blank. The calories go to the
    // calendar row here and to the detail row through DetailColumns, so both copies come from the
    // same entry.
    return CalendarValues{.name = e.name,
                          .startTime = e.startTime,
                          .endTime = e.endTime,
                          .rating = e.rating,
                          .intensity = e.intensity,
                          .calsBurned = e.calories,
                          .complete = e.complete,
                          .comment = e.comment,
                          .sendToDevice = false};
}

// A stored distance in the target unit: 0 for a unit no row names, or one
// whose conversion is empty.
double Distance(const DistanceTable& units, const QVariant& distance, const QVariant& unit, const QString& target)
{
    try {
        return units.convert(StoredNumber(distance), unit.toString(), target);
    } catch (const Failure&) {
        // A distance that cannot be converted adds nothing, so one odd row does not stop a whole
        // total. The callers still count the row as a term, and those that add up time still count
        // its duration.
        return 0;
    }
}

qint64 Seconds(const QVariant& duration) { return TimeToSeconds(duration.toString()); }

QStringList FirstColumn(QSqlQuery q, bool trimmed = false)
{
    QStringList out;
    while (q.next()) out << (trimmed ? q.value(0).toString().trimmed() : q.value(0).toString());
    return out;
}

} // namespace

int AddCardioEntry(qint64 user, const QString& day, const CardioEntry& entry, const QList<ExtraField>& fields)
{
    // The calendar row comes first because it yields the key that the detail row and the extra
    // fields are stored under.
    Transaction t(UserDb());
    CalendarValues values = CalendarPart(entry);
    values.date = day;
    values.activity = Exercise;
    const int key = AddCalendarRow(user, values);
    InsertDetailRow(user, key, day, entry);
    WriteFields(user, key, day, fields);
    t.commit();
    return key;
}

OpenEntrySave SaveOpenCardioEntry(qint64 user, int key, const CardioEntry& entry, const QList<ExtraField>& fields)
{
    Transaction t(UserDb());
    // The day is read from the stored row and not taken from the caller, so the entry keeps its
    // own day whatever day is being shown. When the row is gone, the function returns before
    // anything has been written.
    QSqlQuery row = Exec(UserDb(), QStringLiteral("SELECT \"Date\", category FROM calendar WHERE User_ID = ? AND \"key\" = ?"),
                         {user, key});
    if (!row.next()) return OpenEntrySave::EntryGone;
    // A readable date is brought into the standard stored form; text that is no date is carried
    // over unchanged.
    const QString day = ParseStoredDate(row.value(0).toString()).isValid()
                            ? FormatStoredDate(ParseStoredDate(row.value(0).toString()))
                            : row.value(0).toString();
    CalendarValues values = CalendarPart(entry);
    // Only a blank category is filled in; one that is already stored is not replaced.
    if (row.value(1).toString().trimmed().isEmpty()) values.category = QStringLiteral("Cardio");
    ChangeCalendarRow(user, key, values);

    OpenEntrySave outcome = OpenEntrySave::Saved;
    // The query selects a constant, so a valid result means that the row exists, even if its
    // details are all empty.
    const bool hasDetail = Scalar(UserDb(), QStringLiteral("SELECT 1 FROM daily_exercise WHERE User_ID = ? AND \"key\" = ?"),
                                  {user, key})
                               .isValid();
    // A calendar row can exist without details. Its detail row is then added under the same key
    // and day, and DetailAdded tells the caller so.
    if (hasDetail) {
        UpdateRows(UserDb(), QStringLiteral("daily_exercise"), DetailColumns(entry),
                   {{QStringLiteral("User_ID"), user}, {QStringLiteral("key"), key}});
    } else {
        InsertDetailRow(user, key, day, entry);
        outcome = OpenEntrySave::DetailAdded;
    }
    WriteFields(user, key, day, fields);
    t.commit();
    return outcome;
}

void DeleteCardioEntry(qint64 user, int key)
{
    // Table names cannot be bound as values, so the loop below puts them into the SQL text from
    // its own fixed list, while user and key are bound.
    Transaction t(UserDb());
    RemoveCalendarRow(user, key);
    // Rows left behind by a calendar row that is already gone go too.
    for (const char* table : {"daily_exercise", "daily_templates", "daily_hrm"})
        Exec(UserDb(), QStringLiteral("DELETE FROM %1 WHERE User_ID = ? AND \"key\" = ?").arg(QLatin1String(table)),
             {user, key});
    t.commit();
}

void SaveLibraryExercise(const QString& name, const QString& category, const LastValues& last)
{
    Transaction t(ProgramDb());
    const QVariantList rows = LibraryRowsOf(name);
    // On an empty list value(0) gives an invalid QVariant, which is what selects the insert below.
    // When several rows have the name, only the first is updated.
    const QVariant id = rows.value(0);
    if (id.isValid()) {
        // An exercise already in the library keeps its category and comments; only the last-used
        // values change, and `category` goes unused.
        Exec(ProgramDb(),
             QStringLiteral("UPDATE exercises SET lastinstruction = ?, lastDistance = ?, lastdistanceunit = ?, lasttime = ? "
                            "WHERE exercise_id = ?"),
             {last.instruction, last.distance, last.distanceUnit, last.time, id});
    } else {
        // The instruction is passed twice on purpose of the column list: a new exercise gets it
        // both as its comments and as its last instruction.
        Exec(ProgramDb(),
             QStringLiteral("INSERT INTO exercises (Name, category, Comments, lastinstruction, lastDistance, "
                            "lastdistanceunit, lasttime) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {name, category, last.instruction, last.instruction, last.distance, last.distanceUnit, last.time});
    }
    t.commit();
}

QVariantList LibraryRowsOf(const QString& name)
{
    // The values returned are the rows' ids, which SaveLibraryExercise uses as exercise_id. The
    // list is empty when no exercise has the name.
    return RowsNamed(ProgramDb(), QStringLiteral("exercises"), QStringLiteral("Name"), name);
}

void DeleteLibraryExercise(const QString& name)
{
    DeleteRowsNamed(ProgramDb(), QStringLiteral("exercises"), QStringLiteral("Name"), name);
}

QStringList RoutesOfExercise(const QString& name)
{
    QStringList routes;
    // DISTINCT compares the stored texts before trimming, so "Park" and "Park " arrive as two
    // rows; the check after trimming keeps one. Empty and NULL routes are dropped.
    for (const QString& r : FirstColumn(Exec(UserDb(), QStringLiteral("SELECT DISTINCT route FROM daily_exercise WHERE Name = ?"),
                                             {name}),
                                        true))
        if (!r.isEmpty() && !routes.contains(r)) routes << r;
    return routes;
}

QList<DayEntry> CardioEntriesOfDay(qint64 user, const QString& day)
{
    // Entries with the same name are told apart by their key, which also fixes their order among
    // themselves.
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT DISTINCT Name, \"key\" FROM calendar WHERE User_ID = ? AND "
                                                "activity = 'Exercise' AND \"Date\" = ? ORDER BY Name, \"key\""),
                       {user, day});
    QList<DayEntry> out;
    while (q.next()) out.append({q.value(0).toString().trimmed(), q.value(1).toInt()});
    return out;
}

std::optional<StoredCardioEntry> ReadCardioEntry(qint64 user, int key)
{
    // The activity is part of the condition, so the key of another kind of calendar row gives no
    // entry.
    QSqlQuery c = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", Name, starttime, endtime, rating, intensity, cals_burned, Complete, "
                                      "comment FROM calendar WHERE User_ID = ? AND \"key\" = ? AND activity = 'Exercise'"),
                       {user, key});
    if (!c.next()) return std::nullopt;
    StoredCardioEntry e;
    e.day = c.value(0).toString();
    e.name = c.value(1).toString();
    e.startTime = c.value(2);
    e.endTime = c.value(3);
    e.rating = c.value(4);
    e.intensity = c.value(5);
    // The calories come from the calendar row, so they are there even for an entry without
    // details.
    e.calories = c.value(6);
    e.complete = c.value(7);
    e.comment = c.value(8);
    QSqlQuery d = Exec(UserDb(),
                       QStringLiteral("SELECT distance, distanceunit, PlannedDistance, duration, PlannedDuration, pace, "
                                      "SpeedUnit, plannedPace, Phase, Equipment, route FROM daily_exercise "
                                      "WHERE User_ID = ? AND \"key\" = ?"),
                       {user, key});
    // Without a detail row the entry is still returned, with hasDetail not set here and the detail
    // values left at their defaults.
    if (d.next()) {
        e.hasDetail = true;
        // The pointers stand in the order of the SELECT's columns and are filled by position. A
        // new column needs its place in both lists and a higher count in the loop; a swap in one
        // list alone would put values into the wrong fields.
        QVariant* parts[] = {&e.distance, &e.distanceUnit, &e.plannedDistance, &e.duration, &e.plannedDuration, &e.pace,
                             &e.speedUnit, &e.plannedPace, &e.phase, &e.equipment, &e.route};
        for (int i = 0; i < 11; ++i) *parts[i] = d.value(i);
    }
    return e;
}

QList<TemplateLine> TemplateLines(const QString& exercise)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT Field_Name, \"Value\", Formula, units, Name FROM exercise_templates "
                                      "WHERE Name IS NOT NULL ORDER BY WORDER, exercise_templates_id"));
    // Names are compared by their NameKey here and not in the SQL, so the query reads the lines of
    // all exercises and the loop picks the matching ones. The query's order is kept, with the id
    // deciding between lines of equal WORDER.
    const QString key = NameKey(exercise);
    QList<TemplateLine> out;
    while (q.next())
        if (NameKey(q.value(4).toString()) == key)
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

QList<ExtraField> SavedFields(qint64 user, int key)
{
    // Reads back what WriteFields stored, in the same order; the id decides between rows with the
    // same WORDER.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Field_Name, field_Value, field_Formula FROM daily_templates "
                                      "WHERE User_ID = ? AND \"key\" = ? ORDER BY WORDER, daily_templates_id"),
                       {user, key});
    QList<ExtraField> out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QStringList ValueList(const QString& fieldName)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT unit, name FROM DefaultUnits WHERE name IS NOT NULL AND "
                                                   "unit IS NOT NULL ORDER BY DefaultUnits_id"));
    // As in TemplateLines, the name is matched by NameKey in code. The items of the list are in
    // the `unit` column and keep the order of their ids; a field without a list gives an empty
    // one.
    const QString key = NameKey(fieldName);
    QStringList items;
    while (q.next())
        if (NameKey(q.value(1).toString()) == key) items << q.value(0).toString();
    return items;
}

DistanceTime ValueTotals(qint64 user, const QString& value, const QString& speedUnit)
{
    // The conversion table is built once and used for all the rows, which may each be stored in a
    // unit of their own.
    const DistanceTable units;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT b.distance, b.distanceunit, b.duration FROM daily_templates a "
                                      "JOIN daily_exercise b ON a.User_ID = b.User_ID AND a.\"key\" = b.\"key\" "
                                      "WHERE a.User_ID = ? AND a.field_Value = ?"),
                       {user, value});
    DistanceTime total;
    qint64 terms = 0;
    while (q.next()) {
        total.distance += Distance(units, q.value(0), q.value(1), speedUnit);
        total.seconds += Seconds(q.value(2));
        ++terms;
    }
    // Adding doubles leaves binary remainders, as 0.1 + 0.2 gives 0.30000000000000004. The sum
    // goes through DecimalTotal once, after the last row, together with the number of values
    // added.
    total.distance = DecimalTotal(total.distance, terms);
    return total;
}

double EquipmentDistance(qint64 user, const QString& equipment, const QString& distanceUnit)
{
    const DistanceTable units;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT distance, distanceunit FROM daily_exercise WHERE User_ID = ? AND Equipment = ?"),
                       {user, equipment});
    double total = 0;
    qint64 terms = 0;
    // Each row counts as a term, including one whose distance converts to 0; without rows the sum
    // and the count are both 0.
    for (; q.next(); ++terms) total += Distance(units, q.value(0), q.value(1), distanceUnit);
    return DecimalTotal(total, terms);
}

std::array<DistanceTime, 4> CardioSummary(qint64 user, const QString& exercise, const QDate& day, const QString& speedUnit)
{
    // Steps back to the Sunday on or before the day, so a week runs from Sunday to Saturday. The
    // day must be a valid date: an invalid one has no weekday, and the loop would not end.
    QDate weekStart = day;
    while (weekStart.dayOfWeek() != Qt::Sunday) weekStart = weekStart.addDays(-1);
    // The four periods are the day, its week, its month and its year, in this order; starts, ends,
    // periods and terms share the index.
    const std::array<QDate, 4> starts{day, weekStart, QDate(day.year(), day.month(), 1), QDate(day.year(), 1, 1)};
    const std::array<QDate, 4> ends{day, weekStart.addDays(6), QDate(day.year(), day.month(), day.daysInMonth()),
                                    QDate(day.year(), 12, 31)};
    // The day and the month lie inside the year, but the week can cross its edge: for Thursday 1
    // January it runs from Sunday 28 December to Saturday 3 January. The query therefore starts or
    // ends at whichever of the two reaches further.
    const QDate from = std::min(starts[1], starts[3]);
    const QDate to = std::max(ends[1], ends[3]);

    const DistanceTable units;
    // The dates are compared as text, which works because the stored form puts year, month and day
    // in that order. The join limits the totals to entries whose calendar row exists and is marked
    // complete.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT d.\"Date\", d.distance, d.distanceunit, d.duration FROM daily_exercise d "
                                      "JOIN calendar c ON c.User_ID = d.User_ID AND c.\"key\" = d.\"key\" "
                                      "WHERE d.User_ID = ? AND d.Name = ? AND d.\"Date\" >= ? AND d.\"Date\" <= ? "
                                      "AND c.Complete <> 0"),
                       {user, exercise, FormatStoredDate(from), FormatStoredDate(to)});
    std::array<DistanceTime, 4> periods{};
    std::array<qint64, 4> terms{};
    while (q.next()) {
        const QDate date = ParseStoredDate(q.value(0).toString());
        // Text that is no date can still fall between the two bounds, and it belongs to no period.
        if (!date.isValid()) continue;
        const double distance = Distance(units, q.value(1), q.value(2), speedUnit);
        const qint64 seconds = Seconds(q.value(3));
        for (int p = 0; p < 4; ++p) {
            // The periods overlap, so one row can count in several: an entry on the day itself is
            // added to all four.
            if (date < starts[p] || date > ends[p]) continue;
            periods[p].distance += distance;
            ++terms[size_t(p)];
            periods[p].seconds += seconds;
        }
    }
    // Each period is finished with its own number of terms, since the periods hold different
    // numbers of rows.
    for (size_t p = 0; p < periods.size(); ++p) periods[p].distance = DecimalTotal(periods[p].distance, terms[p]);
    return periods;
}

} // namespace qv

namespace qv {

QStringList StoredCardioCategories()
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT category FROM exercise_categories ORDER BY category, "
                                                   "exercise_categories_id"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

bool CardioCategoryExists(const QString& name)
{
    const QStringList stored = StoredCardioCategories();
    // SameName decides what counts as the same category, so the stored names are all read and
    // compared here instead of in the SQL.
    return std::any_of(stored.begin(), stored.end(), [&name](const QString& c) { return SameName(c, name); });
}

void AddCardioCategory(const QString& name)
{
    // Adds the row without looking for an equal name; CardioCategoryExists is the check to make
    // first.
    Exec(ProgramDb(), QStringLiteral("INSERT INTO exercise_categories (category) VALUES (?)"), {name});
}

bool CardioCategoryInUse(const QString& name)
{
    // A category is in use when an exercise of the library names it; entries in the user database
    // are not looked at.
    return !RowsNamed(ProgramDb(), QStringLiteral("exercises"), QStringLiteral("category"), name).isEmpty();
}

void DeleteCardioCategory(const QString& name)
{
    // The name is compared by the SQL and not through SameName, so pass it as
    // StoredCardioCategories returns it. Exercises of the category are not touched;
    // CardioCategoryInUse tells whether there are some.
    Exec(ProgramDb(), QStringLiteral("DELETE FROM exercise_categories WHERE category = ?"), {name});
}

} // namespace qv

namespace qv {

std::optional<QString> RouteMapName(qint64 user, int key)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT map FROM daily_exercise WHERE User_ID = ? AND \"key\" = ?"),
                       {user, key});
    // No value means that the entry has no detail row; an empty text means that the row is there
    // but names no map.
    if (!q.next()) return std::nullopt;
    return q.value(0).toString().trimmed();
}

bool SetRouteMapName(qint64 user, int key, const QString& name)
{
    // Only an existing detail row is changed and none is created, so false tells the caller that
    // the name was not stored.
    return Exec(UserDb(), QStringLiteral("UPDATE daily_exercise SET map = ? WHERE User_ID = ? AND \"key\" = ?"),
                {name, user, key})
               .numRowsAffected()
           > 0;
}

} // namespace qv
