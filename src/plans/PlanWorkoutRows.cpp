#include "plans/PlanWorkoutRows.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/PlannedPace.h"
#include "core/RowWriter.h"
#include "core/TimeText.h"
#include "records/Units.h"

#include <QSqlQuery>

namespace qv {

std::optional<ExerciseLastValues> ReadExerciseLastValues(qint64 exerciseId)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT lastinstruction, lastDistance, lastdistanceunit FROM exercises "
                                      "WHERE exercise_id = ?"),
                       {exerciseId});
    if (!q.next()) return std::nullopt;
    return ExerciseLastValues{q.value(0).toString(), LenientNumberOrZero(q.value(1).toString()),
                              q.value(2).toString().trimmed()};
}

QList<PlanRow> PlannedCardioRows(const PlannedCardio& plan)
{
    QList<PlanRow> rows;
    int n = 0;
    for (int week = plan.fromWeek; week <= plan.toWeek; ++week)
        for (int day = 1; day <= 7; ++day) {
            if (!plan.days[std::size_t(day - 1)]) continue;
            PlanRow r;
            r.week = week;
            r.day = day;
            r.name = plan.name;
            r.comments = plan.instruction;
            r.startTime = plan.startTime;
            r.endTime = plan.endTime;
            r.distance = plan.distance + (plan.increaseDistance ? n * plan.distanceStep : 0);
            r.distanceUnit = plan.distanceUnit;
            r.pace = plan.pace + (plan.increasePace ? n * plan.paceStep : 0);
            r.speedUnit = plan.speedUnit;
            r.duration = plan.time;
            if (r.distance > 0 && !r.distanceUnit.isEmpty() && r.pace != 0) {
                const double d = ConvertDistance(r.distance, r.distanceUnit, r.speedUnit);
                if (const std::optional<qint64> seconds = PlannedDurationSeconds(d, r.pace, r.speedUnit))
                    r.duration = FormatDuration(CheckInt32(*seconds));
            }
            rows.append(r);
            ++n;
        }
    return rows;
}

void AddCardioRows(qint64 planId, const QList<PlanRow>& rows)
{
    Transaction t(ProgramDb());
    for (const PlanRow& r : rows)
        InsertRow(ProgramDb(), QStringLiteral("training_plan_detail"),
                  {{QStringLiteral("Plan_ID"), planId},
                   {QStringLiteral("Type"), QString()},
                   {QStringLiteral("week"), r.week},
                   {QStringLiteral("day"), r.day},
                   {QStringLiteral("Name"), r.name},
                   {QStringLiteral("Comments"), r.comments},
                   {QStringLiteral("starttime"), r.startTime},
                   {QStringLiteral("endtime"), r.endTime},
                   {QStringLiteral("distance"), r.distance},
                   {QStringLiteral("distanceunit"), r.distanceUnit},
                   {QStringLiteral("duration"), r.duration},
                   {QStringLiteral("pace"), r.pace},
                   {QStringLiteral("SpeedUnit"), r.speedUnit},
                   {QStringLiteral("Equipment"), QString()}});
    t.commit();
}

} // namespace qv
