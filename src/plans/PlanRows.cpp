/*
 * Reads and writes training plans in the program database as plain value structs, with no state
 * kept between calls. An editor session typically runs from a list to the header and rows of one
 * plan, and SavePlan then writes the whole plan back, so the rows get new keys. Functions that
 * change several rows open a Transaction and commit as their last database change. The workouts
 * placed in a plan are tied to its rows only by a number held as text in `Type`, so
 * PlacedWorkoutId decides everywhere whether a row names a workout. Clean-up of workouts depends
 * on order: collect the ids, change the rows, then delete what is no longer named.
 */
#include "plans/PlanRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RowWriter.h"
#include "core/Shared.h"

#include <QSet>
#include <QSqlQuery>

namespace qv {

namespace {

// Names for the row-writing helpers; the SELECT statements spell the tables out themselves, so a
// renamed table must be changed in both places.
const QString Plans = QStringLiteral("Training_Plans");
const QString Detail = QStringLiteral("training_plan_detail");
const QString DetailKey = QStringLiteral("training_plan_detail_id");
constexpr int NameLength = 100;

// Expects the id in column 0 and the name in column 1. A Null name drops the plan from the list,
// while a blank one stays as an empty text.
QList<PlanEntry> Entries(QSqlQuery q)
{
    QList<PlanEntry> out;
    while (q.next())
        if (!q.value(1).isNull()) out.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

// Every workout id named by a row of any plan.
QSet<qint64> NamedWorkouts()
{
    // DISTINCT compares the raw text, so "12" and " 12" both arrive; the set merges them into the
    // single id 12. Text that is no workout id is passed over.
    QSet<qint64> named;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT \"Type\" FROM training_plan_detail "
                                                   "WHERE \"Type\" IS NOT NULL AND trim(\"Type\") <> ''"));
    while (q.next())
        if (const std::optional<qint64> id = PlacedWorkoutId(q.value(0))) named.insert(*id);
    return named;
}

// Deletes those of `workouts` that belong to the plan and that no row names.
void DeleteUnnamedWorkouts(qint64 planId, const QList<qint64>& workouts)
{
    // Must run after the caller has changed the plan rows and inside the caller's transaction,
    // because the check for remaining names reads the table as it stands at that moment. Run
    // earlier, it would find the old rows still naming the workouts and delete nothing.
    if (workouts.isEmpty()) return;
    // Read once before the loop; the deletions below touch only the workout tables, so the set
    // stays true throughout.
    const QSet<qint64> named = NamedWorkouts();
    Statement owner(ProgramDb(), QStringLiteral("SELECT COUNT(*) FROM tp_workouts WHERE workout_id = ? AND Training_Plan_ID = ?"));
    for (const qint64 id : workouts) {
        // A copied plan's rows name the source plan's workouts, so being unnamed is not enough:
        // the workout must also carry this Plan_ID. An id listed twice is harmless, since the
        // second time its owner count is 0.
        if (named.contains(id) || owner.scalar({id, planId}).toInt() == 0) continue;
        DeleteRows(ProgramDb(), QStringLiteral("tp_workout_exercises"), {{QStringLiteral("workout_id"), id}});
        DeleteRows(ProgramDb(), QStringLiteral("tp_workouts"), {{QStringLiteral("workout_id"), id}});
    }
}

QList<qint64> StrengthWorkoutsOf(qint64 planId)
{
    // Has to be called before the plan's rows are deleted, as they are the only source of these
    // ids. A workout placed on several days is listed once.
    QList<qint64> out;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT \"Type\" FROM training_plan_detail WHERE Plan_ID = ?"), {planId});
    while (q.next())
        if (const std::optional<qint64> id = PlacedWorkoutId(q.value(0)); id && !out.contains(*id)) out.append(*id);
    return out;
}

} // namespace

std::optional<qint64> PlacedWorkoutId(const QVariant& type)
{
    if (type.isNull()) return std::nullopt;
    const QString text = type.toString().trimmed();
    // Eighteen digits always fit in a qint64, whose largest value has nineteen, so the conversion
    // below cannot overflow.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    // Only the digits 0 to 9 pass, so a sign, a decimal point or an inner blank makes the text no
    // id: "-5" and "12.0" give none.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 id = text.toLongLong();
    // Zero is refused here: "007" gives 7, but "000" gives none.
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QList<PlanEntry> PlanList()
{
    return Entries(Exec(ProgramDb(), QStringLiteral("SELECT Plan_ID, Name FROM Training_Plans ORDER BY Name, Plan_ID")));
}

QList<PlanEntry> CopyTargets(qint64 planId)
{
    return Entries(Exec(ProgramDb(), QStringLiteral("SELECT Plan_ID, Name FROM Training_Plans WHERE Plan_ID <> ? "
                                                    "ORDER BY Name, Plan_ID"),
                        {planId}));
}

bool PlanNameExists(const QString& name)
{
    // Names are compared by SameName rather than in SQL, so the rows are read one by one until the
    // first match.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Name FROM Training_Plans WHERE Name IS NOT NULL"));
    while (q.next())
        if (SameName(q.value(0).toString(), name)) return true;
    return false;
}

QStringList PreparePlanTypes()
{
    Transaction t(ProgramDb());
    // The types go in before the UPDATE below, so "Training" is already in the list when plans are
    // given it. Types that exist are left alone, which makes repeated calls harmless.
    for (const char* type : {"Training", "Workouts", "Strength Training"}) {
        const QString name = QString::fromLatin1(type);
        if (!Scalar(ProgramDb(), QStringLiteral("SELECT 1 FROM training_categories WHERE category = ?"), {name}).isValid())
            InsertRow(ProgramDb(), QStringLiteral("training_categories"), {{QStringLiteral("category"), name}});
    }
    Exec(ProgramDb(), QStringLiteral("UPDATE Training_Plans SET category = 'Training' "
                                     "WHERE category IS NULL OR category = ''"));
    t.commit();
    return PlanTypes();
}

QStringList PlanTypes()
{
    QStringList types;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT category FROM training_categories ORDER BY category"));
    while (q.next()) types << q.value(0).toString();
    return types;
}

std::optional<PlanHeader> ReadPlanHeader(qint64 planId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Name, \"Desc\", category FROM Training_Plans WHERE Plan_ID = ?"),
                       {planId});
    // No row means the plan does not exist, for instance because it was deleted meanwhile; a plan
    // with Null columns still gives a header, with empty texts.
    if (!q.next()) return std::nullopt;
    return PlanHeader{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString()};
}

qint64 CreatePlan(const QString& name, const QString& description, const QString& category)
{
    // The second trim is needed because the cut can end on a blank: 99 letters, a blank and
    // another word are cut to 100 characters, then trimmed to 99.
    return InsertRow(ProgramDb(), Plans,
                     {{QStringLiteral("Name"), CutText(name.trimmed(), NameLength).trimmed()},
                      {QStringLiteral("Desc"), description.trimmed()},
                      {QStringLiteral("category"), category.trimmed()},
                      {QStringLiteral("numweeks"), 1}});
}

std::optional<double> StoredPace(const QVariant& stored)
{
    // Absence is tested before the conversion because StoredNumber returns a plain number, which
    // could not tell "no pace" from a pace of 0.
    if (stored.isNull() || stored.toString().trimmed().isEmpty()) return std::nullopt;
    return StoredNumber(stored);
}

// The Null carries the type Double and is bound as SQL NULL, so StoredPace reads it back as none.
QVariant PaceValue(const std::optional<double>& pace) { return pace ? QVariant(*pace) : QVariant(QMetaType(QMetaType::Double)); }

QList<PlanRow> ReadPlanRows(qint64 planId)
{
    // Values are read by position below, so a column added or moved here must be moved there too.
    // The key comes last in the order to settle rows with the same WORDER.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT \"Type\", week, \"day\", Name, Comments, starttime, endtime, distance, "
                                      "distanceunit, duration, pace, SpeedUnit, intensity, Equipment, Icon, WORDER "
                                      "FROM training_plan_detail WHERE Plan_ID = ? ORDER BY week, \"day\", WORDER, "
                                      "training_plan_detail_id"),
                       {planId});
    QList<PlanRow> rows;
    while (q.next()) {
        PlanRow r;
        r.type = q.value(0).toString().trimmed();
        r.week = q.value(1).toInt();
        r.day = q.value(2).toInt();
        r.name = q.value(3).toString();
        r.comments = q.value(4).toString();
        r.startTime = q.value(5);
        r.endTime = q.value(6);
        r.distance = StoredNumber(q.value(7));
        r.distanceUnit = q.value(8).toString();
        r.duration = q.value(9).toString();
        r.pace = StoredPace(q.value(10));
        r.speedUnit = q.value(11).toString();
        // The conversion to int drops any fraction: a stored 3.7 becomes 3.
        r.intensity = int(StoredNumber(q.value(12)));
        r.equipment = q.value(13).toString();
        r.icon = StoredNumber(q.value(14));
        r.worder = q.value(15);
        rows.append(r);
    }
    return rows;
}

void SavePlan(qint64 planId, const PlanHeader& header, const QList<PlanRow>& rows, const QList<qint64>& removedWorkouts)
{
    Transaction t(ProgramDb());
    UpdateRows(ProgramDb(), Plans,
               {{QStringLiteral("Name"), CutText(header.name, NameLength).trimmed()},
                {QStringLiteral("Desc"), header.description.trimmed()},
                {QStringLiteral("category"), header.category.trimmed()}},
               {{QStringLiteral("Plan_ID"), planId}});
    // Rows are replaced, not matched up, so `rows` must hold the complete plan: a row left out is
    // gone after the commit.
    DeleteRows(ProgramDb(), Detail, {{QStringLiteral("Plan_ID"), planId}});
    // One count runs through the whole plan rather than restarting per day: three rows on day 1
    // and two on day 2 get 1 to 5. The order of `rows` therefore decides the order within a day on
    // the next read.
    int worder = 0;
    for (const PlanRow& r : rows) {
        Columns values{{QStringLiteral("Plan_ID"), planId},
                       {QStringLiteral("Type"), r.type},
                       {QStringLiteral("week"), r.week},
                       {QStringLiteral("day"), r.day},
                       {QStringLiteral("Name"), r.name.trimmed()},
                       {QStringLiteral("Comments"), r.comments},
                       {QStringLiteral("starttime"), r.startTime},
                       {QStringLiteral("endtime"), r.endTime}};
        // A strength row names none of the cardio columns except Icon, so the others take the
        // table's defaults.
        if (r.type.isEmpty())
            values << Columns{{QStringLiteral("distance"), r.distance},
                              {QStringLiteral("distanceunit"), r.distanceUnit},
                              {QStringLiteral("duration"), r.duration},
                              {QStringLiteral("pace"), PaceValue(r.pace)},
                              {QStringLiteral("SpeedUnit"), r.speedUnit},
                              {QStringLiteral("intensity"), r.intensity},
                              {QStringLiteral("Equipment"), r.equipment},
                              {QStringLiteral("Icon"), r.icon}};
        else
            values << Columns{{QStringLiteral("Icon"), 0}};
        values << Columns{{QStringLiteral("WORDER"), ++worder}};
        InsertRow(ProgramDb(), Detail, values);
    }
    // Comes after the new rows are in, so a workout removed from one day but still placed on
    // another is kept.
    DeleteUnnamedWorkouts(planId, removedWorkouts);
    t.commit();
}

void DeletePlan(qint64 planId)
{
    Transaction t(ProgramDb());
    // Collected first, since the next statement removes the rows that hold these ids.
    const QList<qint64> workouts = StrengthWorkoutsOf(planId);
    DeleteRows(ProgramDb(), Detail, {{QStringLiteral("Plan_ID"), planId}});
    DeleteRows(ProgramDb(), Plans, {{QStringLiteral("Plan_ID"), planId}});
    DeleteUnnamedWorkouts(planId, workouts);
    t.commit();
}

void CopyPlanRows(qint64 source, qint64 target, bool eraseTarget)
{
    QStringList columns;
    QStringList selected;
    // The columns come from the table itself, so columns PlanRow does not carry are copied as
    // well. Leaving out the key lets each copy get its own.
    for (const QString& c : TableColumns(ProgramDb(), Detail)) {
        if (c.compare(DetailKey, Qt::CaseInsensitive) == 0) continue;
        columns << QuoteIdentifier(c);
        // Plan_ID is selected as a placeholder: columns Plan_ID, Type and week give SELECT ?,
        // "Type", "week", which puts the target's id into each copy.
        selected << (c.compare(QStringLiteral("Plan_ID"), Qt::CaseInsensitive) == 0 ? QStringLiteral("?")
                                                                                     : QuoteIdentifier(c));
    }
    Transaction t(ProgramDb());
    // With this flag, source and target must differ, or the rows would be erased before the SELECT
    // reads them. CopyTargets leaves the source out of its list.
    if (eraseTarget) DeleteRows(ProgramDb(), Detail, {{QStringLiteral("Plan_ID"), target}});
    // The placeholder in the SELECT list comes before the one in WHERE, hence the target is bound
    // first and the source second.
    Exec(ProgramDb(),
         QStringLiteral("INSERT INTO training_plan_detail (%1) SELECT %2 FROM training_plan_detail WHERE Plan_ID = ? "
                        "ORDER BY training_plan_detail_id")
             .arg(columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", "))),
         {target, source});
    t.commit();
}

QStringList UserEquipment(qint64 user)
{
    QStringList out;
    // A Null Equipment fails the comparison too, so it needs no test of its own. Values differing
    // only in outer blanks stay separate.
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT DISTINCT Equipment FROM daily_exercise WHERE User_ID = ? "
                                                "AND trim(Equipment) <> ''"),
                       {user});
    while (q.next()) out << q.value(0).toString();
    return out;
}

QStringList WorkoutCategoryNames()
{
    QStringList out;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category FROM workout_categories "
                                                   "WHERE category IS NOT NULL ORDER BY category"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QList<WorkoutEntry> WorkoutsOfCategory(const QString& category)
{
    QList<WorkoutEntry> out;
    // Sorting uses the stored name, before the trim applied to each entry.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT workout_id, workout_name FROM workouts WHERE category = ? "
                                                   "ORDER BY workout_name"),
                       {category.trimmed()});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

} // namespace qv
