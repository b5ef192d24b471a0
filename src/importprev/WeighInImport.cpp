/*
 * Brings the old user's weigh-ins and goals into the current user's tables. A single column table,
 * weighInColumns, drives the step: it decides which old columns are requested, which new ones are
 * written and how each value is converted. ImportWeighIn checks the two old tables first, then in
 * one transaction writes a calendar row and a weigh-in per readable day, and last the goals. Two
 * lookups by stored day text, one for weigh-ins and one for calendar rows, are kept up to date
 * during the loop so that several old rows of one day end up in one entry.
 */
#include "importprev/WeighInImport.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"
#include "core/TimeText.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportRows.h"
#include "importprev/WorkoutLogImport.h"
#include "platform/Failure.h"


namespace qv {

namespace {

// How carriedValue converts a value: Number keeps Null as Null, while Text and Trimmed turn Null
// into empty text.
enum class Kind { Number, Text, Trimmed };

// One column to carry over: the column written, the old column it is read from, and the conversion
// between them.
struct Carried {
    QString current;
    QString old;
    Kind kind;
};

// Shared by the weigh-in and the goals columns, which use the same names in the old and the
// current tables.
const QStringList& measurements()
{
    static const QStringList m{"neck", "shoulders", "chest", "stomach", "waist", "hips", "bicep_left",
                               "bicep_right", "forearm_left", "forearm_right", "thigh_left", "thigh_right",
                               "calf_left", "calf_right"};
    return m;
}

// The weigh-in columns the step carries, with the old column of each.
const QList<Carried>& weighInColumns()
{
    // Built once, on first use. Old and current names mostly agree; weightgoal is read from
    // goalweight, and ExerciseLoss fills both ExerciseLoss and targetburn.
    static const QList<Carried> c = [] {
        QList<Carried> out{{"weight", "weight", Kind::Number},
                           {"BMR", "BMR", Kind::Number},
                           {"weightgoal", "goalweight", Kind::Number},
                           {"WeightMeasure", "WeightMeasure", Kind::Text},
                           {"LossPerWeek", "LossPerWeek", Kind::Number},
                           {"DietLoss", "DietLoss", Kind::Number},
                           {"ExerciseLoss", "ExerciseLoss", Kind::Number}};
        for (const QString& m : measurements()) out.append({m, m, Kind::Number});
        out << Carried{"Bodyfat", "Bodyfat", Kind::Number} << Carried{"bodyfatmeasure", "bodyfatmeasure", Kind::Text}
            << Carried{"condition", "condition", Kind::Text} << Carried{"BMI", "BMI", Kind::Number}
            << Carried{"Vo2", "Vo2", Kind::Number};
        for (const char* sf : {"sf1", "sf2", "sf3", "sf4", "sf5", "sf6", "sf7", "height"})
            out.append({QLatin1String(sf), QLatin1String(sf), Kind::Number});
        out << Carried{"framesize", "framesize", Kind::Trimmed} << Carried{"LBM", "LBM", Kind::Number}
            << Carried{"diet", "diet", Kind::Trimmed} << Carried{"targetcals", "targetcals", Kind::Number}
            << Carried{"targetburn", "ExerciseLoss", Kind::Number};
        for (const char* t : {"targetprot", "targetfat", "targetcarbs", "points"})
            out.append({QLatin1String(t), QLatin1String(t), Kind::Number});
        return out;
    }();
    return c;
}

// QString("") is empty but not null, unlike QString(), and that difference is what keeps Null out
// of the text columns.
QVariant carriedValue(const QVariant& old, Kind kind)
{
    switch (kind) {
    case Kind::Number: return OldNumber(old);
    case Kind::Text: return old.isNull() ? QString("") : old.toString();
    case Kind::Trimmed: {
        const QString trimmed = TrimBlanks(old.toString());
        return trimmed.isEmpty() ? QString("") : trimmed;   // never Null
    }
    }
    return old;
}

} // namespace

// Old names are listed once although a column may feed two new ones: ExerciseLoss appears twice in
// weighInColumns but is requested a single time.
const QStringList& OldWeighInColumns()
{
    static const QStringList c = [] {
        QStringList out{"User_ID", "Date"};
        for (const Carried& w : weighInColumns())
            if (!out.contains(w.old)) out << w.old;
        return out;
    }();
    return c;
}

// User_ID has to stay first, because ImportWeighIn takes everything after it as the columns to
// write.
const QStringList& OldWeighInGoalColumns()
{
    static const QStringList c = QStringList{"User_ID"} + measurements()
                                 + QStringList{"StartDate", "goaldate", "startweight", "Bodyfat"};
    return c;
}

// Problems with the layout of the old tables are settled before the transaction opens. Inside it,
// any Failure ends the step and discards both the weigh-ins and the goals. Rows with an unreadable
// date are left out and reported together at the end.
StepResult ImportWeighIn(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();

    const OldTable& weighIns = session.userTable(QStringLiteral("weighin"), OldWeighInColumns());
    const OldTable& goals = session.userTable(QStringLiteral("weighin_goals"), OldWeighInGoalColumns());
    // An absent table costs only its own data. A table that is there but lacks User_ID stops the
    // whole step, even when it is the goals table, since its rows cannot be matched to a user.
    // Date is demanded of the weigh-ins alone.
    for (const auto& [t, name] : {std::pair{&weighIns, "weighin"}, std::pair{&goals, "weighin_goals"}}) {
        if (!t->present) {
            result.warnings << QStringLiteral("%1 has no table %2; nothing of it was imported.").arg(file, QLatin1String(name));
        } else if (!t->has(QStringLiteral("User_ID")) || (t == &weighIns && !t->has(QStringLiteral("Date")))) {
            result.failure = QStringLiteral("%1: the table %2 has no column %3; no weigh-in was imported.")
                                 .arg(file, QLatin1String(name),
                                      t->has(QStringLiteral("User_ID")) ? QStringLiteral("Date") : QStringLiteral("User_ID"));
            return result;
        } else if (!t->missing.isEmpty()) {
            result.warnings << QStringLiteral("%1: the table %2 has no column %3; those values were not imported.")
                                   .arg(file, QLatin1String(name), t->missing.join(QStringLiteral(", ")));
        }
    }

    // The columns written: those whose old column the file has.
    QList<Carried> carried;
    // A column the old file lacks is left out of the statement altogether, so updating an existing
    // weigh-in does not overwrite that column.
    for (const Carried& c : weighInColumns())
        if (weighIns.has(c.old)) carried << c;
    QStringList columns;
    for (const Carried& c : carried) columns << c.current;
    QStringList goalColumns;
    // The names are the same on both sides, so one list serves for reading and writing. The values
    // below are gathered in this same order.
    for (const QString& c : OldWeighInGoalColumns().mid(1))
        if (goals.has(c)) goalColumns << c;

    QString table = QStringLiteral("weighin");
    qsizetype rowNumber = 0;
    QStringList badDates;
    try {
        Transaction transaction(UserDb());
        RowInsert add(UserDb(), QStringLiteral("WeighIn"),
                      QStringList{"user_id", "Date", "image1", "Image2", "Image3", "Image4"} + columns);
        RowUpdate update(UserDb(), QStringLiteral("WeighIn"), columns, QStringLiteral("WeighIn_id"));
        // Both lookups are keyed by the text FormatStoredDate gives, so the loop must look days up
        // with that same form.
        QHash<QString, QList<qint64>> days = WeighInsByDay(UserDb(), user);
        QHash<QString, int> calendarKeys = FirstCalendarKeys(UserDb(), user, Activity::WeighIn);

        const qint64 total = weighIns.rows.size();
        for (qsizetype i = 0; weighIns.present && i < weighIns.rows.size(); ++i) {
            const QVariantList& row = weighIns.rows[i];
            rowNumber = i + 1;
            session.progress(rowNumber, total);
            // An id that cannot be read compares unequal to every user, so such rows are dropped
            // as well. The row number is set before this test and therefore counts all rows of the
            // table, starting at 1.
            if (OldId(weighIns.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
            const QDate day = OldDay(weighIns.value(row, QStringLiteral("Date")));
            if (!day.isValid()) {
                badDates << QString::number(rowNumber);
                continue;
            }
            const QString dayText = FormatStoredDate(day);
            session.addLine(QStringLiteral("Adding Weigh In Entry for: date : ") + FormatMediumDate(day));
            session.yield();

            CalendarValues values;
            values.name = QStringLiteral("WeighIn");
            values.startTime = QStringLiteral("09:00 AM");
            values.endTime = QStringLiteral("09:30 AM");
            values.comment = QString("");
            // A day that already has a weigh-in calendar row gets that row changed; date and
            // activity are filled in only for a new one. The new key is remembered so that another
            // old row of the day finds it.
            const auto key = calendarKeys.constFind(dayText);
            if (key != calendarKeys.constEnd()) {
                ChangeCalendarRow(user, *key, values);
            } else {
                values.date = dayText;
                values.activity = Activity::WeighIn;
                calendarKeys.insert(dayText, AddCalendarRow(user, values));
            }

            QVariantList carriedValues;
            for (const Carried& c : carried) carriedValues << carriedValue(weighIns.value(row, c.old), c.kind);
            // For a day without weigh-ins this creates an empty list in the lookup. Being a
            // reference, it keeps the id added below, and a second old row of the same day then
            // updates that weigh-in: the later row's values stand, and added counts both.
            QList<qint64>& ids = days[dayText];
            if (ids.isEmpty()) {
                ids << add.add(QVariantList{user, dayText, QString(""), QString(""), QString(""), QString("")} + carriedValues);
            } else {
                // The day's weigh-in is brought up to date; what this version
                // logged beside it (notes, mood, pictures, ...) stays.
                update.set(carriedValues, ids.first());
                while (ids.size() > 1) DeleteWeighIn(UserDb(), ids.takeLast());
            }
            ++result.added;
        }

        table = QStringLiteral("weighin_goals");
        rowNumber = 0;
        for (qsizetype i = 0; goals.present && i < goals.rows.size(); ++i) {
            const QVariantList& row = goals.rows[i];
            if (OldId(goals.value(row, QStringLiteral("User_ID"))) != oldUser) continue;
            // Set after the user test, so a failure names the goals row in use, counted from 1.
            rowNumber = i + 1;
            QVariantList values;
            for (const QString& c : goalColumns) {
                const QVariant v = goals.value(row, c);
                // The two dates are stored as text, or as Null when they cannot be read; unlike an
                // unreadable weigh-in date, this neither drops the row nor gives a warning.
                if (c == QLatin1String("StartDate") || c == QLatin1String("goaldate")) {
                    const QDate d = OldDay(v);
                    values << (d.isValid() ? QVariant(FormatStoredDate(d)) : QVariant());
                } else {
                    values << OldNumber(v);
                }
            }
            // The goals row of the current user is reused when there is one. Goals do not count
            // towards added.
            if (const auto id = FirstGoalsRow(UserDb(), user)) {
                RowUpdate(UserDb(), QStringLiteral("WeighIn_Goals"), goalColumns, QStringLiteral("WeighIn_Goals_id"))
                    .set(values, *id);
            } else {
                RowInsert(UserDb(), QStringLiteral("WeighIn_Goals"), QStringList{"user_id"} + goalColumns)
                    .add(QVariantList{user} + values);
            }
            break;   // the first of the old user's rows
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Weigh-Ins"), file, table, rowNumber, QString());
        // Returning here also leaves out the warning about unreadable dates, which describes a
        // finished import.
        return result;
    }
    if (!badDates.isEmpty())
        result.warnings << QStringLiteral("%1, table weighin: rows left out, their date cannot be read (row %2).")
                               .arg(file, badDates.join(QStringLiteral(", ")));
    return result;
}

} // namespace qv
