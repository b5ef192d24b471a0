/*
 * Imports the old user's calendar workouts with their detail rows, and supplies the value
 * converters that the weigh-in step uses too. ImportStrength checks the layout of the four old
 * tables, gathers and sorts the items to bring over, and then adds each one inside a single
 * transaction. The old calendar key finds an item's detail rows; the key returned for the new
 * calendar row is what those rows are stored under. Unreadable values do not stop the step: they
 * are replaced or left out and reported as warnings at the end.
 */
#include "importprev/WorkoutLogImport.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportRows.h"
#include "platform/Clock.h"
#include "platform/Failure.h"

#include <algorithm>
#include <cmath>

namespace qv {

// Null gives an invalid date and other types are parsed as text, so callers test isValid before
// using the result.
QDate OldDay(const QVariant& value)
{
    if (value.isNull()) return QDate();
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    return ParseStoredDate(value.toString());
}

// No value means that the old row has no time; ImportStrength then puts in the current time. For a
// date with time only the time counts, so 1899-12-30 07:30 gives 07:30.
std::optional<QTime> OldTimeOfDay(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::QTime) return value.toTime();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return ParseStoredTime(text);
}

// Null and blank text mean 0 minutes, while text that is no duration gives no value, so the caller
// can tell the two apart and warn. "01:15:20" is 60 + 15 + 0.333, rounded to 75.33, and "0:45" is
// 45.
std::optional<double> OldDurationMinutes(const QVariant& value)
{
    if (value.isNull()) return 0.0;
    QString text = value.toString().trimmed();
    if (text.isEmpty()) return 0.0;
    // A Jet time value: its date part (1899-12-30) says nothing.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    // The front part is cut off only when it reads as a date, so that other text containing a
    // blank stays whole and is rejected below.
    if (blank > 0 && ParseStoredDate(text.left(blank)).isValid()) text = text.mid(blank + 1);
    const QStringList parts = text.split(QLatin1Char(':'));
    // A bare number such as "45" is refused, because nothing tells whether it means hours or
    // minutes.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    double minutes = 0;
    // Two parts are hours and minutes, three add seconds, so the scale goes by position from the
    // left.
    const double scale[] = {60.0, 1.0, 1.0 / 60.0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        // The hours may have any length, so "100:05" gives 6005 minutes; later parts have one or
        // two digits. Their size is not limited to 59: "0:75" gives 75.
        if (p.isEmpty() || (i > 0 && p.size() > 2)) return std::nullopt;
        // Only the digits 0 to 9 pass. isDigit alone would also accept digits of other scripts,
        // and signs and decimal points are refused here too.
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
        minutes += p.toDouble() * scale[i];
    }
    return std::round(minutes * 100.0) / 100.0;
}

// Null gives 0 here, whereas OldNumber keeps it. Types other than the three listed are read from
// their text.
double LeadingNumber(const QVariant& value)
{
    if (value.isNull()) return 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toDouble();
    return LenientNumberOrZero(value.toString());
}

QVariant OldNumber(const QVariant& value)
{
    if (value.isNull()) return QVariant();
    // Handled before LeadingNumber, which would read a yes/no value from the text "true" or
    // "false".
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
    return LeadingNumber(value);
}

// Passes a value on unchanged except in two cases: yes/no becomes 1 or 0, and a time stored as
// text loses its date part. "1899-12-30 00:45:00" becomes "00:45:00"; the prefix with its blank is
// 11 characters long.
QVariant StoredOldValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.startsWith(QLatin1String("1899-12-30 "))) return text.mid(11);
    }
    return value;
}

QString WorkoutVersionText()
{
    return QStringLiteral("You need to perform a version 5 Upgrade to version 5.12 before Importing your Quorvane 5 "
                          "workout data.  Some fields are missing from your version 5");
}

// ImportStrength refuses the file when its calendar lacks one of these, so adding a name here also
// shuts out old files without that column.
const QStringList& OldCalendarColumns()
{
    static const QStringList c{"User_ID", "Date", "Name", "workouttype", "starttime", "duration",
                               "intensity", "Complete", "calories_burned", "comment", "key"};
    return c;
}

// Values are fetched by name, so this order need not match the insert. The old muscle_Group goes
// into the column Group.
const QStringList& OldWeightColumns()
{
    static const QStringList c{"key", "Date", "Name", "Exdone", "muscle_Group", "exercise", "Sets", "reps",
                               "weight", "rest", "goal", "intensity", "Comments", "Tempo", "duration", "WORDER"};
    return c;
}
const QStringList& OldExerciseColumns()
{
    static const QStringList c{"key", "Date", "Name", "Type", "starttime", "Comments", "distance", "distanceunit",
                               "duration", "speed", "SpeedUnit", "pace", "PlannedDistance", "PlannedSpeed",
                               "PlannedDuration", "warmup", "recovery", "avghr", "zone1", "zone2", "zone3", "zone4",
                               "zone5", "intensity", "SubPhase"};
    return c;
}
// Like the other two detail lists it includes key, which ties a row to its calendar item, and
// Date, without which a row is left out.
const QStringList& OldTemplateColumns()
{
    static const QStringList c{"key", "Date", "Field_Name", "field_Value", "field_Formula", "WORDER"};
    return c;
}

namespace {

// The columns needed to tell which rows are the old user's workouts. They are checked apart from
// the rest so that the failure can name the absent ones.
const QStringList& selectionColumns()
{
    static const QStringList c{"User_ID", "workouttype", "Name", "Date", "key"};
    return c;
}

// Rows of a detail table by old calendar key, in table order.
QHash<qint64, QList<qsizetype>> byKey(const OldTable& t)
{
    // An absent table gives an empty lookup, so its items simply come over without details. Rows
    // whose key cannot be read are dropped without a warning.
    QHash<qint64, QList<qsizetype>> rows;
    if (!t.present || !t.has(QStringLiteral("key"))) return rows;
    for (qsizetype i = 0; i < t.rows.size(); ++i)
        if (const auto k = OldId(t.value(t.rows[i], QStringLiteral("key")))) rows[*k].append(i);
    return rows;
}

QString trimmedText(const QVariant& v) { return TrimBlanks(v.toString()); }

// Items the step left out, shown as one warning: the first few named.
struct LeftOut {
    QString what;
    QStringList items;
    void add(const QString& item) { items << item; }
    // Adds nothing when no item was left out, so it can be called unconditionally. With seven
    // items the first five are named, followed by "; and 2 more".
    void report(QStringList& warnings) const
    {
        if (items.isEmpty()) return;
        QStringList shown = items.mid(0, 5);
        QString text = what + QStringLiteral(": ") + shown.join(QStringLiteral("; "));
        if (items.size() > 5) text += QStringLiteral("; and %1 more").arg(items.size() - 5);
        warnings << text + QLatin1Char('.');
    }
};

} // namespace

// The order matters: layout checks come first and return before anything is written, then the
// items are chosen, and only then does the transaction open. Items already present are counted as
// skipped, which makes a repeated import harmless to the calendar rows that came over before.
StepResult ImportStrength(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();

    const OldTable& calendar = session.userTable(QStringLiteral("calendar"), OldCalendarColumns());
    if (!calendar.present) {
        result.failure = QStringLiteral("%1 has no table calendar; no workout was imported.").arg(file);
        return result;
    }
    QStringList missingSelection;
    for (const QString& c : selectionColumns())
        if (!calendar.has(c)) missingSelection << c;
    if (!missingSelection.isEmpty()) {
        result.failure = QStringLiteral("%1: the table calendar has no column %2; no workout was imported.")
                             .arg(file, missingSelection.join(QStringLiteral(", ")));
        return result;
    }
    const OldTable& weights = session.userTable(QStringLiteral("daily_weights"), OldWeightColumns());
    const OldTable& exercises = session.userTable(QStringLiteral("daily_exercise"), OldExerciseColumns());
    const OldTable& templates = session.userTable(QStringLiteral("daily_templates"), OldTemplateColumns());
    QStringList missing;
    // Gathered over all four tables, so one missing column in a detail table refuses the workouts
    // as a whole. A detail table that is absent altogether gets a warning below.
    for (const OldTable* t : {&calendar, &weights, &exercises, &templates})
        missing << t->missing;
    if (!missing.isEmpty()) {
        // The previous version's older layouts lack these columns; nothing is
        // imported from such a file.
        qWarning("%s lacks the columns %s", qPrintable(file), qPrintable(missing.join(QStringLiteral(", "))));
        result.failure = WorkoutVersionText();
        return result;
    }
    for (const auto& [t, name] : {std::pair{&weights, "daily_weights"}, std::pair{&exercises, "daily_exercise"},
                                  std::pair{&templates, "daily_templates"}})
        if (!t->present)
            result.warnings << QStringLiteral("%1 has no table %2; the items were imported without those details.")
                                   .arg(file, QLatin1String(name));

    // The old user's items but appointments, endurance and nutrition entries,
    // by date (ties by old key).
    struct Item {
        qsizetype row;
        QDate day;
        qint64 key;
    };
    QList<Item> items;
    LeftOut badDates{QStringLiteral("%1, table calendar: items left out, their date cannot be read (key)").arg(file), {}};
    for (qsizetype i = 0; i < calendar.rows.size(); ++i) {
        const QVariantList& row = calendar.rows[i];
        // An unreadable user id is unequal to every user, so the row is passed over.
        if (OldId(calendar.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
        const QVariant kind = calendar.value(row, QStringLiteral("workouttype"));
        // Items without a kind or a name are dropped silently, as are the three kinds below; none
        // of them counts as skipped.
        if (kind.isNull() || calendar.value(row, QStringLiteral("Name")).isNull()) continue;
        const QString k = kind.toString();
        if (k.compare(QLatin1String("Appointment"), Qt::CaseInsensitive) == 0
            || k.compare(QLatin1String("Endurance"), Qt::CaseInsensitive) == 0
            || k.compare(QLatin1String("Nutrition"), Qt::CaseInsensitive) == 0)
            continue;
        const QDate day = OldDay(calendar.value(row, QStringLiteral("Date")));
        const auto key = OldId(calendar.value(row, QStringLiteral("key")));
        // Tested after the filters, so the warning lists only items that would otherwise have come
        // over.
        if (!day.isValid()) {
            badDates.add(calendar.value(row, QStringLiteral("key")).toString());
            continue;
        }
        // The row index is kept to reach the remaining columns later. An item without a readable
        // key is not lost; it takes part with key 0.
        items.append({i, day, key.value_or(0)});
    }
    // New calendar rows are created in this order. It also decides which of several equal items
    // are passed over when some are already there: those with the lowest old keys. Full ties keep
    // their table order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.day != b.day ? a.day < b.day : a.key < b.key;
    });

    const auto weightsOf = byKey(weights), exercisesOf = byKey(exercises), templatesOf = byKey(templates);
    LeftOut badDetailDates{QStringLiteral("%1: detail rows left out, their date cannot be read (table, key)").arg(file), {}};
    LeftOut badDurations{QStringLiteral("%1, table calendar: durations that cannot be read, stored as 0 (item)").arg(file), {}};

    QString table = QStringLiteral("calendar"), itemName;
    qsizetype rowNumber = 0;
    try {
        Transaction transaction(UserDb());
        RowInsert weightRow(UserDb(), QStringLiteral("Daily_Weights"),
                            {"User_ID", "Date", "Name", "key", "Exdone", "Group", "exercise", "Sets", "reps", "weight",
                             "rest", "goal", "intensity", "Comments", "Tempo", "duration", "WORDER"});
        RowInsert exerciseRow(UserDb(), QStringLiteral("daily_exercise"),
                              {"User_ID", "Date", "Name", "key", "Type", "starttime", "Comments", "distance",
                               "distanceunit", "duration", "speed", "SpeedUnit", "pace", "PlannedDistance",
                               "PlannedSpeed", "PlannedDuration", "warmup", "recovery", "cadence", "targetHR", "avghr",
                               "maxhr", "zone1", "zone2", "zone3", "zone4", "zone5", "1MinRecovery", "2MinRecovery",
                               "5MinRecovery", "intensity", "Phase", "SubPhase", "WORDER"});
        RowInsert templateRow(UserDb(), QStringLiteral("daily_templates"),
                              {"key", "User_ID", "Date", "Field_Name", "field_Value", "field_Formula", "WORDER"});
        // How many rows the current user already has under each day, kind and name. The keys must
        // be built the way CalendarItemKey builds them, since the loop looks them up with it.
        QHash<QString, int> current = CalendarItemCounts(UserDb(), user);
        QHash<QString, int> seen;

        const qint64 total = items.size();
        qint64 done = 0;
        for (const Item& item : items) {
            session.progress(++done, total);
            session.yield();
            const QVariantList& row = calendar.rows[item.row];
            const auto v = [&](const char* column) { return calendar.value(row, QLatin1String(column)); };
            table = QStringLiteral("calendar");
            // Counts from 1 in the old calendar table, not in the sorted list, so that a failure
            // points to the row in the file.
            rowNumber = item.row + 1;
            const QString name = v("Name").toString();
            itemName = name;
            const QString kind = v("workouttype").toString();
            const QString day = FormatStoredDate(item.day);

            // Safe to run twice: an item comes over while the current user
            // has fewer rows of its day, kind and name than the old user.
            const QString countKey = CalendarItemKey(day, kind, name);
            // Say the old user has three equal items and the current user one. The first gives 1
            // >= 1 and is skipped; the second gives 1 >= 2 and is added, raising current to 2; the
            // third gives 2 >= 3 and is added as well. On a second run current is 3 and all three
            // are skipped.
            if (current.value(countKey) >= ++seen[countKey]) {
                ++result.skipped;
                continue;
            }
            session.addLine(QStringLiteral("Adding Workout :") + name + QStringLiteral(" date : ") + FormatMediumDate(item.day));

            const std::optional<QTime> oldStart = OldTimeOfDay(v("starttime"));
            const QTime start = oldStart ? *oldStart : Clock::time();
            auto minutes = OldDurationMinutes(v("duration"));
            // The item still comes over with 0 minutes, and the name and day go into the warning.
            if (!minutes) {
                badDurations.add(QStringLiteral("%1 on %2").arg(name, day));
                minutes = 0.0;
            }
            CalendarValues values;
            values.date = day;
            values.activity = kind;
            values.name = name;
            // The category is the same for every item of this step, whatever its kind.
            values.category = QStringLiteral("Strength");
            values.startTime = FormatStoredTime(start);
            // The end is always 45 minutes after the start, independent of the duration. QTime
            // wraps at midnight, so a start of 23:30 ends at 00:15.
            values.endTime = FormatStoredTime(start.addSecs(45 * 60));
            values.duration = PlainNumber(*minutes);
            // Intensity becomes 0 when the old value is Null, while Complete and calories_burned
            // are left unset in that case.
            values.intensity = QVariant(LeadingNumber(v("intensity")));
            if (!v("Complete").isNull()) values.complete = YesNoValue(v("Complete"));
            if (!v("calories_burned").isNull()) values.calsBurned = LeadingNumber(v("calories_burned"));
            values.comment = trimmedText(v("comment"));
            values.sendToDevice = false;
            // The key of the new row, which the detail rows below must carry in place of the old
            // one.
            const qint64 key = AddCalendarRow(user, values);
            ++current[countKey];
            ++result.added;

            // Walks the detail rows of the current item and hands each to add together with its
            // stored date. The date is the detail row's own, not the item's; a row whose date
            // cannot be read is left out and reported, while the item stays.
            const auto details = [&](const OldTable& t, const QHash<qint64, QList<qsizetype>>& of, const QString& tableName,
                                     const std::function<void(const QVariantList&, const QString&)>& add) {
                for (qsizetype i : of.value(item.key)) {
                    const QVariantList& d = t.rows[i];
                    // Table and row are moved on to the detail row so that a failure in add names
                    // it and not the calendar row.
                    table = tableName;
                    rowNumber = i + 1;
                    const QDate detailDay = OldDay(t.value(d, QStringLiteral("Date")));
                    if (!detailDay.isValid()) {
                        badDetailDates.add(tableName + QLatin1Char(' ') + t.value(d, QStringLiteral("key")).toString());
                        continue;
                    }
                    add(d, FormatStoredDate(detailDay));
                }
            };
            // The kind decides which tables are read: Strength has weight rows, Exercise has
            // exercise and template rows, and other kinds bring their calendar row alone.
            if (kind == Activity::Strength) {
                details(weights, weightsOf, QStringLiteral("daily_weights"), [&](const QVariantList& d, const QString& dd) {
                    const auto w = [&](const char* c) { return StoredOldValue(weights.value(d, QLatin1String(c))); };
                    // The values must follow the column order given to weightRow above, as nothing
                    // else links them.
                    weightRow.add({user, dd, trimmedText(w("Name")), key, w("Exdone"), w("muscle_Group"), w("exercise"),
                                   w("Sets"), w("reps"), w("weight"), w("rest"), w("goal"), w("intensity"),
                                   trimmedText(w("Comments")), w("Tempo"), w("duration"), w("WORDER")});
                });
            } else if (kind == Activity::Exercise) {
                details(exercises, exercisesOf, QStringLiteral("daily_exercise"), [&](const QVariantList& d, const QString& dd) {
                    const auto e = [&](const char* c) { return StoredOldValue(exercises.value(d, QLatin1String(c))); };
                    // Read from the raw value, not through e, because OldTimeOfDay deals with the
                    // date part itself. As with the item, a missing time becomes the current one.
                    const std::optional<QTime> oldDetailStart = OldTimeOfDay(exercises.value(d, QStringLiteral("starttime")));
                    const QTime detailStart = oldDetailStart ? *oldDetailStart : Clock::time();
                    // The order must match exerciseRow. Columns that are not read from the old
                    // table get fixed values: empty text for cadence and targetHR, 0 for maxhr,
                    // the three recovery columns and WORDER. Type is written twice, the second
                    // time trimmed as Phase.
                    exerciseRow.add({user, dd, trimmedText(e("Name")), key, e("Type"), FormatStoredTime(detailStart),
                                     trimmedText(e("Comments")), e("distance"), e("distanceunit"), e("duration"), e("speed"),
                                     e("SpeedUnit"), e("pace"), e("PlannedDistance"), e("PlannedSpeed"),
                                     e("PlannedDuration"), e("warmup"), e("recovery"), QString(""), QString(""), e("avghr"),
                                     0, e("zone1"), e("zone2"), e("zone3"), e("zone4"), e("zone5"), 0, 0, 0,
                                     e("intensity"), trimmedText(e("Type")), trimmedText(e("SubPhase")), 0});
                });
                // Templates belong to the same new calendar key as the exercise rows, but their
                // insert starts with key and then User_ID, the reverse of the usual start.
                details(templates, templatesOf, QStringLiteral("daily_templates"), [&](const QVariantList& d, const QString& dd) {
                    const auto t = [&](const char* c) { return StoredOldValue(templates.value(d, QLatin1String(c))); };
                    templateRow.add({key, user, dd, t("Field_Name"), t("field_Value"), t("field_Formula"), t("WORDER")});
                });
            }
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Workouts"), file, table, rowNumber, itemName);
        // Leaves before the reports below, so a failed import does not list single items as left
        // out.
        return result;
    }
    badDates.report(result.warnings);
    badDetailDates.report(result.warnings);
    badDurations.report(result.warnings);
    return result;
}

} // namespace qv
