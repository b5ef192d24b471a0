/*
 * Copies one user's appointments, journal texts and wellness lines from an old database into the
 * current one, in three separate steps. Each step takes its old table from the session, checks the
 * columns it cannot do without, picks the old user's rows and writes those not yet there inside a
 * single transaction. Appointments and wellness lines are matched by counting equal keys, journal
 * entries by their day, so what the database already holds is skipped. A Failure during the
 * writing is reported in the returned StepResult, which otherwise carries the counts, notes and
 * warnings.
 */
#include "importprev/DayEntriesImport.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportRows.h"
#include "importprev/WorkoutLogImport.h"
#include "platform/Failure.h"

#include <algorithm>

namespace qv {

const QStringList& OldAppointmentColumns()
{
    // The old calendar is read once per run for this step and the workout
    // log's, so both ask for the same columns.
    return OldCalendarColumns();
}

const QStringList& OldLogColumns()
{
    static const QStringList c{"User_ID", "Date", "Log"};
    return c;
}

// ImportWellness asks for all of these but insists only on User_ID and Date; the lack of another
// costs a warning, not the step.
const QStringList& OldMedColumns()
{
    static const QStringList c{"User_ID", "Date", "MedList", "Done", "time", "med", "amount", "amount2", "Measure", "WORDER"};
    return c;
}

namespace {

// Fails (names the file, table and columns) when `t` lacks one of `needed`;
// true when the table is there and has them.
bool readable(const OldTable& t, const QString& file, const QString& table, const QStringList& needed, StepResult& result)
{
    // Tested first, so that an absent table is reported as such and not as one lacking its
    // columns.
    if (!t.present) {
        result.failure = QStringLiteral("%1 has no table %2; nothing of it was imported.").arg(file, table);
        return false;
    }
    QStringList missing;
    for (const QString& c : needed)
        if (!t.has(c)) missing << c;
    if (!missing.isEmpty()) {
        result.failure = QStringLiteral("%1: the table %2 has no column %3; nothing of it was imported.")
                             .arg(file, table, missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

// At most five row numbers are spelled out: for seven rows the list shows five, followed by "and 2
// more".
QString leftOutText(const QString& file, const QString& table, const QStringList& rows)
{
    QString shown = rows.mid(0, 5).join(QStringLiteral(", "));
    if (rows.size() > 5) shown += QStringLiteral(" and %1 more").arg(rows.size() - 5);
    return QStringLiteral("%1, table %2: rows left out, their date cannot be read (row %3).").arg(file, table, shown);
}

// A time that cannot be read becomes a null value, so the line is imported without its time.
QVariant storedTime(const QVariant& old)
{
    const auto t = OldTimeOfDay(old);
    return t ? QVariant(FormatStoredTime(*t)) : QVariant();
}

} // namespace

StepResult ImportAppointments(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();
    const OldTable& calendar = session.userTable(QStringLiteral("calendar"), OldAppointmentColumns());
    if (!readable(calendar, file, QStringLiteral("calendar"), {"User_ID", "workouttype", "Date"}, result)) return result;

    // `row` is the place in calendar.rows, kept because the items are sorted and a failure has to
    // name the row by its place in the old table.
    struct Item {
        qsizetype row;
        QDate day;
        qint64 key;
    };
    QList<Item> items;
    QStringList badDates;
    for (qsizetype i = 0; i < calendar.rows.size(); ++i) {
        const QVariantList& row = calendar.rows[i];
        // OldId gives an optional, and an empty one differs from any number, so a row without a
        // readable user is passed over too.
        if (OldId(calendar.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
        if (calendar.value(row, QStringLiteral("workouttype")).toString().compare(QLatin1String("Appointment"), Qt::CaseInsensitive) != 0)
            continue;
        const QDate day = OldDay(calendar.value(row, QStringLiteral("Date")));
        if (!day.isValid()) {
            badDates << QString::number(i + 1);
            continue;
        }
        items.append({i, day, OldId(calendar.value(row, QStringLiteral("key"))).value_or(0)});
    }
    // Oldest day first, then by key, where a row without a readable key sorts as 0; rows equal in
    // both keep the table's order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.day != b.day ? a.day < b.day : a.key < b.key;
    });

    // Both live outside the try block so that the handler can name the row in hand when the
    // failure came; 0 means none had been reached.
    qsizetype rowNumber = 0;
    QString name;
    try {
        Transaction transaction(UserDb());
        QHash<QString, int> current = AppointmentCounts(UserDb(), user);
        QHash<QString, int> seen;
        qint64 done = 0;
        for (const Item& item : items) {
            session.progress(++done, items.size());
            const QVariantList& row = calendar.rows[item.row];
            rowNumber = item.row + 1;
            name = calendar.value(row, QStringLiteral("Name")).toString();
            const QString day = FormatStoredDate(item.day);
            const auto start = OldTimeOfDay(calendar.value(row, QStringLiteral("starttime")));
            const QVariant startText = start ? QVariant(FormatStoredTime(*start)) : QVariant();
            // The comment is not part of the key: two appointments with the same day, start and
            // name count as equal even when their comments differ.
            const QString countKey = AppointmentKey(day, startText, name);
            // Equal rows are matched one for one. With one such appointment stored and three in
            // the old table, the first gives 1 >= 1 and is skipped, the second 1 >= 2 and is
            // added, which raises the stored count to 2, and the third 2 >= 3 and is added too, so
            // three are stored in the end.
            if (current.value(countKey) >= ++seen[countKey]) {
                ++result.skipped;
                continue;
            }
            session.addLineFirst(QStringLiteral("Adding Appointment :") + name + QStringLiteral(" date : ")
                                 + FormatMediumDate(item.day));
            session.yield();
            CalendarValues values;
            values.date = day;
            values.activity = Activity::Appointment;
            values.name = name;
            values.comment = TrimBlanks(calendar.value(row, QStringLiteral("comment")).toString());
            // The end is set 45 minutes after the start: 10:00 gives 10:45. Without a readable
            // start both times stay unset.
            if (start) {
                values.startTime = FormatStoredTime(*start);
                values.endTime = FormatStoredTime(start->addSecs(45 * 60));
            }
            AddCalendarRow(user, values);
            ++current[countKey];
            ++result.added;
        }
        // Reached only when the loop has finished; a Failure leaves the block earlier, so the step
        // is not stored by halves.
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Appointments"), file, QStringLiteral("calendar"),
                                        rowNumber, name);
        return result;
    }
    if (!badDates.isEmpty()) result.warnings << leftOutText(file, QStringLiteral("calendar"), badDates);
    return result;
}

StepResult ImportLog(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();
    const OldTable& goals = session.userTable(QStringLiteral("daily_goals"), OldLogColumns());
    if (!goals.present) {
        // The previous version made this table with its first journal entry.
        result.notes << QStringLiteral("%1 has no log book (table daily_goals); nothing was imported.").arg(file);
        return result;
    }
    if (!readable(goals, file, QStringLiteral("daily_goals"), OldLogColumns(), result)) return result;

    qsizetype rowNumber = 0;
    QStringList badDates;
    try {
        Transaction transaction(UserDb());
        // Not updated as entries are added: lastOfDay lets one row per day through, so no day is
        // looked up twice.
        QHash<QString, JournalEntry> entries = JournalEntries(UserDb(), user);
        // Of two old entries of a day the later wins: only it is compared
        // with the day's entry.
        QHash<QString, qsizetype> lastOfDay;
        // insert replaces the index, so the last row of a day remains. Unreadable dates are
        // gathered in this pass alone; the second skips them silently, or they would be listed
        // twice.
        for (qsizetype i = 0; i < goals.rows.size(); ++i) {
            const QVariantList& row = goals.rows[i];
            if (OldId(goals.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
            const QDate day = OldDay(goals.value(row, QStringLiteral("Date")));
            if (day.isValid()) lastOfDay.insert(FormatStoredDate(day), i);
            else badDates << QString::number(i + 1);
        }
        for (qsizetype i = 0; i < goals.rows.size(); ++i) {
            const QVariantList& row = goals.rows[i];
            rowNumber = i + 1;
            session.progress(rowNumber, goals.rows.size());
            if (OldId(goals.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
            const QDate day = OldDay(goals.value(row, QStringLiteral("Date")));
            if (!day.isValid()) continue;
            const QString dayText = FormatStoredDate(day);
            session.addLineFirst(QStringLiteral("Adding Log Entry for: date : ") + FormatMediumDate(day));
            session.yield();
            // If indexes 4 and 9 share a day, only 9 goes on. The earlier row has been announced
            // by then but counts neither as added nor as skipped.
            if (lastOfDay.value(dayText) != i) continue;
            const QString text = goals.value(row, QStringLiteral("Log")).toString();
            CalendarValues values;
            values.comment = text;
            const auto entry = entries.constFind(dayText);
            if (entry == entries.constEnd()) {
                values.date = dayText;
                values.activity = Activity::Journal;
                values.name = QStringLiteral("Journal");
                values.startTime = QStringLiteral("09:00 AM");
                values.endTime = QStringLiteral("09:30 AM");
                AddCalendarRow(user, values);
                ++result.added;
            } else {
                // An existing entry is never overwritten. It counts as skipped whether or not the
                // texts agree, and a note is left only when they differ.
                ++result.skipped;
                if (entry->text != text)
                    result.notes << QStringLiteral("kept this version's journal entry of %1").arg(FormatMediumDate(day));
            }
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Log Book"), file, QStringLiteral("daily_goals"),
                                        rowNumber, QString());
        return result;
    }
    if (!badDates.isEmpty()) result.warnings << leftOutText(file, QStringLiteral("daily_goals"), badDates);
    return result;
}

StepResult ImportWellness(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();
    const OldTable& meds = session.userTable(QStringLiteral("daily_meds"), OldMedColumns());
    if (!readable(meds, file, QStringLiteral("daily_meds"), {"User_ID", "Date"}, result)) return result;
    if (!meds.missing.isEmpty())
        result.warnings << QStringLiteral("%1: the table daily_meds has no column %2; those values were not imported.")
                               .arg(file, meds.missing.join(QStringLiteral(", ")));

    qsizetype rowNumber = 0;
    QString med;
    QStringList badDates;
    try {
        Transaction transaction(UserDb());
        RowInsert line(UserDb(), QStringLiteral("daily_meds"),
                       {"user_id", "Date", "MedList", "Done", "time", "med", "amount", "amount2", "Measure", "WORDER"});
        QHash<QString, int> current = MedLineCounts(UserDb(), user);
        QHash<QString, int> seen;
        QSet<QString> days = WellnessDays(UserDb(), user);
        for (qsizetype i = 0; i < meds.rows.size(); ++i) {
            const QVariantList& row = meds.rows[i];
            rowNumber = i + 1;
            session.progress(rowNumber, meds.rows.size());
            if (OldId(meds.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
            const auto v = [&](const char* c) { return meds.value(row, QLatin1String(c)); };
            med = v("med").toString();
            const QDate day = OldDay(v("Date"));
            if (!day.isValid()) {
                badDates << QString::number(rowNumber);
                continue;
            }
            const QString dayText = FormatStoredDate(day);
            const QVariant time = storedTime(v("time"));
            const QVariant amount = OldNumber(v("amount")), amount2 = OldNumber(v("amount2"));
            const QString measure = v("Measure").toString();
            // MedList, Done and WORDER are left out of the key, so lines that differ only in these
            // count as equal. The day, time and amounts go in as converted, the same values that
            // line.add stores below.
            const QString countKey = MedLineKey(dayText, time, med, amount, amount2, measure);
            // The same one-for-one matching as for appointments: with two equal lines stored and
            // two in the old table, 2 >= 1 and 2 >= 2 both hold and nothing is added.
            if (current.value(countKey) >= ++seen[countKey]) {
                ++result.skipped;
                continue;
            }
            session.addLineFirst(QStringLiteral("Adding Wellness Record : ") + med);
            session.yield();
            // The values stand in the order of the columns given to `line`, so the two lists must
            // change together.
            line.add({user, dayText, v("MedList"), YesNoValue(v("Done")) ? 1 : 0, time, v("med"), amount, amount2,
                      v("Measure"), OldNumber(v("WORDER"))});
            ++current[countKey];
            ++result.added;
            // However many lines a day has, it gets at most one calendar entry here: the first
            // added line makes it and the set stops the rest. A day whose lines are all skipped
            // gets none.
            if (!days.contains(dayText)) {
                AddCalendarRow(user, {.date = dayText, .activity = Activity::Wellness, .name = Activity::Wellness,
                                      .category = Activity::Wellness, .startTime = QStringLiteral("09:00 AM"),
                                      .endTime = QStringLiteral("09:30 AM")});
                days.insert(dayText);
            }
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Wellness"), file, QStringLiteral("daily_meds"),
                                        rowNumber, med);
        return result;
    }
    // Only a finished step warns of rows left out; the failure path above returns without this
    // warning.
    if (!badDates.isEmpty()) result.warnings << leftOutText(file, QStringLiteral("daily_meds"), badDates);
    return result;
}

} // namespace qv
