#include "summary/SummaryStrengthRows.h"

#include "core/Database.h"
#include "core/TimeText.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace qv::summary {

namespace {

// A range longer than this (in days) reads one exercise's sets by the
// exercise rather than by date (ExerciseSets).
constexpr qint64 LongRangeDays = 730;

} // namespace

void StrengthFigures::add(const StrengthFigures& other)
{
    sets += other.sets;
    if (other.reps) reps = reps.value_or(0) + *other.reps;
    if (other.maxLoad) maxLoad = std::max(maxLoad.value_or(*other.maxLoad), *other.maxLoad);
    if (other.minLoad) minLoad = std::min(minLoad.value_or(*other.minLoad), *other.minLoad);
    load += other.load;
}

namespace {

// The range's strength entries with their set rows (none for an entry
// without sets): set number s, reps r, weight wt and the equipment factor f
// (2 for the dumbbell names, the first `dumbbells` parameters, compared as
// the exercise column compares: letter case ignored). The values are taken
// as SQLite takes them: a text by its leading number.
QString RangeSets(qsizetype dumbbells)
{
    QString places;
    places.reserve(3 * dumbbells);
    for (qsizetype i = 0; i < dumbbells; ++i) places += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
    return QStringLiteral("SELECT c.\"Date\" AS day, c.\"key\" AS entry, c.Name AS workout, c.starttime AS st, "
                          "c.endtime AS et, w.\"key\" AS setKey, w.Daily_Weights_id AS setId, w.exercise AS exercise, "
                          "w.\"Group\" AS grp, w.Sets AS s, w.reps AS r, w.weight AS wt, "
                          "CASE WHEN w.exercise IN (%1) THEN 2 ELSE 1 END AS f "
                          "FROM calendar c LEFT JOIN Daily_Weights w ON w.\"key\" = c.\"key\" AND w.User_ID = c.User_ID "
                          "WHERE c.User_ID = ? AND c.activity = 'Strength' AND c.\"Date\" BETWEEN ? AND ?")
        .arg(places);
}

// The values bound to RangeSets: the dumbbell names, then the user and the range.
QVariantList RangeValues(const QStringList& dumbbells, qint64 user, const QString& first, const QString& last)
{
    QVariantList values;
    values.reserve(dumbbells.size() + 3);
    for (const QString& name : dumbbells) values << name;
    values << user << first << last;
    return values;
}

std::optional<double> Optional(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// What each figure takes of a set: the set number counted where given, the
// reps summed, the load with the factor summed (an empty value adds 0), the
// set load reps x weight for the largest and smallest.
const QString Figures = QStringLiteral("count(s), sum(r), total(f * r * wt), max(r * wt), min(r * wt)");

// The figures of one set, as the sums of Figures give them over that set
// alone: `reps` and `weight` as the set holds them as numbers (none when
// empty), `factor` its equipment factor.
StrengthFigures OneSetFigures(bool hasSetNumber, std::optional<double> reps, std::optional<double> weight,
                              double factor)
{
    StrengthFigures f;
    f.sets = hasSetNumber ? 1 : 0;
    f.reps = reps;
    if (reps && weight) {
        f.load = factor * *reps * *weight;
        f.maxLoad = *reps * *weight;
        f.minLoad = f.maxLoad;
    }
    return f;
}

// The texts of a statement's rows read as their stored bytes (a text column
// cast to BLOB): the driver copies the bytes rather than converting each
// text to UTF-16, and each distinct text is converted once and shared by the
// rows that hold it. Null stays a null text.
class StoredTexts {
public:
    QString operator()(const QVariant& stored)
    {
        if (stored.isNull()) return QString();
        const QByteArray bytes = stored.toByteArray();
        if (const auto known = texts_.constFind(bytes); known != texts_.cend()) return *known;
        return *texts_.insert(bytes, QString::fromUtf8(bytes));
    }
    // A stored day, its first ten characters; the last row's day shared by
    // the rows that follow on that day.
    QString day(const QVariant& stored)
    {
        if (stored.isNull()) return QString();
        const QByteArray bytes = stored.toByteArray();
        if (day_.isNull() || bytes != dayBytes_) {
            dayBytes_ = bytes;
            day_ = QString::fromUtf8(bytes).left(10);
        }
        return day_;
    }

private:
    QHash<QByteArray, QString> texts_;
    QByteArray dayBytes_;
    QString day_;
};

} // namespace

QList<StrengthGroup> StrengthGroups(StrengthGrouping grouping, qint64 user, const QString& first,
                                    const QString& last, const QStringList& dumbbells)
{
    const QVariantList values = RangeValues(dumbbells, user, first, last);
    QList<StrengthGroup> groups;
    if (grouping == StrengthGrouping::Entry) {
        // The calendar texts come as their stored bytes (StoredTexts).
        QSqlQuery q = Exec(UserDb(),
                           QStringLiteral("SELECT CAST(day AS BLOB), CAST(workout AS BLOB), CAST(st AS BLOB), "
                                          "CAST(et AS BLOB), count(setKey), %1 FROM (%2) "
                                          "GROUP BY entry ORDER BY day, entry")
                               .arg(Figures, RangeSets(dumbbells.size())),
                           values);
        StoredTexts texts;
        while (q.next()) {
            StrengthGroup g;
            g.day = texts.day(q.value(0));
            g.name = texts(q.value(1));
            g.start = texts(q.value(2));
            g.end = texts(q.value(3));
            g.setRows = q.value(4).toLongLong();
            g.figures.sets = q.value(5).toLongLong();
            g.figures.reps = Optional(q.value(6));
            g.figures.load = q.value(7).toDouble();
            g.figures.maxLoad = Optional(q.value(8));
            g.figures.minLoad = Optional(q.value(9));
            groups.append(std::move(g));
        }
        return groups;
    }
    // Each set on its own, named by its exercise or muscle group: whether it
    // has a set number, its reps and weight as numbers (as the sums above
    // take them) and its factor; the figures of the one set are the sums
    // above over it (OneSetFigures).
    const QLatin1String name = grouping == StrengthGrouping::MuscleGroupSet ? QLatin1String("grp") : QLatin1String("exercise");
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT CAST(day AS BLOB), CAST(%2 AS BLOB), s IS NOT NULL, r + 0, wt + 0, f "
                                      "FROM (%1) WHERE setKey IS NOT NULL ORDER BY day, entry, setId")
                           .arg(RangeSets(dumbbells.size()), name),
                       values);
    StoredTexts texts;   // the day and the name as their stored bytes
    while (q.next()) {
        StrengthGroup g;
        g.day = texts.day(q.value(0));
        g.name = texts(q.value(1));
        g.setRows = 1;
        const QVariant reps = q.value(3);
        const QVariant weight = q.value(4);
        g.reps = reps.toDouble();
        g.weight = weight.toDouble();
        g.figures = OneSetFigures(q.value(2).toBool(), reps.isNull() ? std::nullopt : std::optional<double>(g.reps),
                                  weight.isNull() ? std::nullopt : std::optional<double>(g.weight),
                                  q.value(5).toDouble());
        groups.append(std::move(g));
    }
    return groups;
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
    const QDate from = ParseStoredDate(first);
    const QDate to = ParseStoredDate(last);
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
