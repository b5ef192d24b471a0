#include "summary/SummaryStrengthRows.h"

#include "core/Database.h"

#include <QDate>
#include <QSqlQuery>

namespace qv::summary {

namespace {

// A range longer than this (in days) reads one exercise's sets by the
// exercise rather than by date (ExerciseSets).
constexpr qint64 LongRangeDays = 730;

} // namespace

QList<StrengthSet> StrengthSets(qint64 user, const QString& first, const QString& last)
{
    // The entries, then their set rows in the same order (day, entry, set
    // row), walked side by side: each entry's texts are read once, not once
    // per set.
    QSqlQuery entries = Exec(UserDb(),
                             QStringLiteral("SELECT \"key\", \"Date\", Name, starttime, endtime FROM calendar "
                                            "WHERE User_ID = ? AND activity = 'Strength' AND \"Date\" BETWEEN ? AND ? "
                                            "ORDER BY \"Date\", \"key\""),
                             {user, first, last});
    QSqlQuery sets = Exec(UserDb(),
                          QStringLiteral("SELECT w.\"key\", w.exercise, w.\"Group\", w.Sets, w.reps, w.weight "
                                         "FROM calendar c JOIN Daily_Weights w ON w.\"key\" = c.\"key\" "
                                         "AND w.User_ID = c.User_ID WHERE c.User_ID = ? AND c.activity = 'Strength' "
                                         "AND c.\"Date\" BETWEEN ? AND ? ORDER BY c.\"Date\", c.\"key\", "
                                         "w.Daily_Weights_id"),
                          {user, first, last});
    QList<StrengthSet> rows;
    bool moreSets = sets.next();
    while (entries.next()) {
        StrengthSet entry;
        entry.key = entries.value(0).toLongLong();
        entry.day = entries.value(1).toString().left(10);
        entry.workout = entries.value(2).toString();
        entry.start = entries.value(3).toString();
        entry.end = entries.value(4).toString();
        bool any = false;
        for (; moreSets && sets.value(0).toLongLong() == entry.key; moreSets = sets.next()) {
            StrengthSet s = entry;
            s.hasSet = true;
            s.exercise = sets.value(1).toString();
            s.group = sets.value(2).toString();
            s.sets = sets.value(3);
            s.reps = sets.value(4);
            s.weight = sets.value(5);
            rows.append(std::move(s));
            any = true;
        }
        if (!any) rows.append(std::move(entry));
    }
    return rows;
}

QStringList StrengthExerciseNames(qint64 user)
{
    QStringList names;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT DISTINCT exercise FROM Daily_Weights WHERE User_ID = ? "
                                      "AND trim(exercise) <> '' ORDER BY exercise"),
                       {user});
    while (q.next()) names << q.value(0).toString();
    return names;
}

QList<ExerciseSet> ExerciseSets(qint64 user, const QString& first, const QString& last, const QString& exercise)
{
    // The sets and the range's strength entries, both by day, walked side by
    // side: each day's sets take the name of its lowest-keyed entry, and a
    // set on a day without a strength entry is left out.
    //
    // Over a short range the (user, date) indexes read the fewest rows. Over
    // a long one they read every set and calendar row of the range to keep a
    // few: the exercise's own sets (user, exercise) and the user's strength
    // entries (user, activity), then sorted, are far fewer. A "+" before the
    // date keeps SQLite from the date index, which it would otherwise take
    // for the order.
    const QDate from = QDate::fromString(first.left(10), Qt::ISODate);
    const QDate to = QDate::fromString(last.left(10), Qt::ISODate);
    const bool longRange = !from.isValid() || !to.isValid() || from.daysTo(to) > LongRangeDays;
    const QLatin1String byDate = longRange ? QLatin1String("+\"Date\"") : QLatin1String("\"Date\"");
    // A name stored exactly as asked for comes back Null: the asked text is
    // shared by those rows rather than read and copied once per set.
    QSqlQuery sets = Exec(UserDb(),
                          QStringLiteral("SELECT \"Date\", NULLIF(exercise COLLATE BINARY, ?), Sets, reps, weight "
                                         "FROM Daily_Weights WHERE User_ID = ? AND exercise = ? AND %1 BETWEEN ? AND ? "
                                         "ORDER BY %1, Sets, Daily_Weights_id")
                              .arg(byDate),
                          {exercise, user, exercise, first, last});
    QSqlQuery entries = Exec(UserDb(),
                             QStringLiteral("SELECT \"Date\", \"key\", Name FROM calendar WHERE User_ID = ? "
                                            "AND activity = 'Strength' AND %1 BETWEEN ? AND ? ORDER BY %1")
                                 .arg(byDate),
                             {user, first, last});
    QList<ExerciseSet> rows;
    bool moreEntries = entries.next();
    QString entryDay;     // the day of the entries passed last
    QString workout;      // the name of that day's lowest-keyed entry
    bool found = false;   // whether that day has an entry
    while (sets.next()) {
        const QString day = sets.value(0).toString();
        if (day != entryDay) {
            // The entries of earlier days are passed; those of `day`, if
            // any, give the name.
            while (moreEntries && entries.value(0).toString() < day) moreEntries = entries.next();
            found = false;
            qint64 lowest = 0;
            for (; moreEntries && entries.value(0).toString() == day; moreEntries = entries.next()) {
                const qint64 key = entries.value(1).toLongLong();
                if (!found || key < lowest) {
                    found = true;
                    lowest = key;
                    workout = entries.value(2).toString();
                }
            }
            entryDay = day;
        }
        if (!found) continue;   // no strength entry that day
        const QVariant name = sets.value(1);
        rows.append({day.left(10), workout, name.isNull() ? exercise : name.toString(), sets.value(2), sets.value(3),
                     sets.value(4)});
    }
    return rows;
}

} // namespace qv::summary
