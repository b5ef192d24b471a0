/*
 * Computes suggested strength goals and one-rep maximums, and loads and stores the rows behind
 * them. The calculations are pure functions of their arguments: a strength level is turned into an
 * index, which picks the figures from the tables at the top. The remaining functions read logged
 * sets, settings and goals from the user database and exercises from the program database.
 * SaveTrainingSettings is the one that writes; it updates the settings and replaces the whole goal
 * list in a single transaction.
 */
#include "strength/library/StrengthGoalsRows.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QSqlQuery>
#include <cmath>

namespace qv {

namespace {

// The position in this list is the index into the four tables below, so a level added or moved
// here must be added or moved in each of them.
const QStringList Levels = {QStringLiteral("Weak"), QStringLiteral("Normal"), QStringLiteral("Strong"),
                            QStringLiteral("Very Strong"), QStringLiteral("Extremely Strong")};
// One row for each level; the columns are bench press, dead lift and squat, the order
// StrengthStandard returns.
constexpr double StandardPounds[5][3] = {{50, 75, 60}, {100, 150, 120}, {150, 250, 200}, {225, 375, 300}, {350, 475, 400}};
constexpr double IsometricReps[5] = {10, 15, 20, 30, 40};
// SetWeight adds these to the computed weight as they stand, in whatever unit the estimates have.
// A "Normal" user of 34 gets 0, one of 35 gets -10 from the older table.
constexpr double Offsets[5] = {-15, 0, 10, 30, 45};
constexpr double OlderOffsets[5] = {-15, -10, -5, 15, 20};

// Gives -1 for a text that is not a level; the comparison minds letter case. Callers must test for
// it before they index a table.
int LevelIndex(const QString& level) { return int(Levels.indexOf(level)); }

} // namespace

std::optional<std::array<double, 3>> StrengthStandard(const QString& level, bool kilograms)
{
    const int i = LevelIndex(level);
    if (i < 0) return std::nullopt;
    std::array<double, 3> lifts{};
    // For "Normal" in kilograms the dead lift is 150 / 2.2 = 68.18, which becomes 68.
    for (int k = 0; k < 3; ++k) lifts[k] = kilograms ? RoundHalfEven(StandardPounds[i][k] / 2.2) : StandardPounds[i][k];
    return lifts;
}

double SetReps(const QString& type, const QString& experience, const QString& strengthLevel)
{
    // The steps run from general to special and a later one overrides an earlier one. An
    // "Advanced" user at level "Strong" gets 8, but 20 for "Isometric"; with an unknown level the
    // isometric exercise keeps the 8.
    double reps = 0;
    if (experience == QLatin1String("Beginner") || experience == QLatin1String("Intermediate")) reps = 10;
    else if (experience == QLatin1String("Advanced")) reps = 8;
    if (type == QLatin1String("Isometric")) {
        if (const int i = LevelIndex(strengthLevel); i >= 0) reps = IsometricReps[i];
    }
    if (type == QLatin1String("Stretching")) reps = 5;
    return reps;
}

// The steps build on each other, so their order matters. With 70 percent of a 150 bench press the
// start is 105; "Strong" at age 30 adds 10 to make 115; sex "F" takes 80 percent, which is 92;
// "Advanced" goes down to 90 and adds 5, giving 95, while "Beginner" stops at 90.
std::optional<double> SetWeight(double percent, const QString& lift, const WeightBasis& basis)
{
    const QString name = lift.toUpper();
    double estimate = 0;
    if (name == QLatin1String("SQUAT")) estimate = basis.squat;
    else if (name == QLatin1String("DEADLIFT")) estimate = basis.deadLift;
    else if (name == QLatin1String("BENCH PRESS")) estimate = basis.benchPress;
    // Written as a negated comparison so that a NaN percentage ends here as well, before it is
    // converted to a whole number.
    if (!(percent > 0)) return std::nullopt;

    // Whole numbers of 64 bits: no estimate a person types can overflow them.
    qint64 w = qint64(std::floor(percent * estimate / 100));
    if (const int i = LevelIndex(basis.strengthLevel); i >= 0)
        w += qint64(basis.userAge > 34 ? OlderOffsets[i] : Offsets[i]);
    if (basis.sex == QLatin1String("F")) w = qint64(RoundHalfEven(double(w) * 0.8));
    // Known experience words bring the weight to a multiple of 5; with any other word it stays as
    // computed.
    if (basis.experience == QLatin1String("Beginner") || basis.experience == QLatin1String("Intermediate"))
        w = std::abs(w - w % 5);
    else if (basis.experience == QLatin1String("Advanced"))
        w = std::abs(w - w % 5) + 5;
    if (w <= 0) return std::nullopt;
    return double(w);
}

std::optional<double> OneRepMax(double reps, double weight, int unit)
{
    double max = 0;
    // A single repetition returns the weight untouched, without rounding it to `unit`.
    if (reps == 1) {
        max = weight;
    } else {
        // The divisor shrinks as repetitions grow and falls below 0 at 37, so 36 is the last whole
        // count with a result. Ten repetitions of 100 with unit 5 give 100 / 0.7498 = 133.4, that
        // is 26.7 units, rounded to 27 and returned as 135. A unit below 1 is refused because it
        // is divided by.
        const double divisor = 1.0278 - 0.0278 * reps;
        if (!(divisor > 0) || unit < 1) return std::nullopt;
        max = unit * RoundHalfEven(weight / divisor / unit);
    }
    // Also turns away NaN and infinite results, which very large weights could produce.
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    return max;
}

std::optional<LoggedSet> BestSet(qint64 userId, const QString& exercise)
{
    // The product decides, not the weight: 10 x 100 = 1000 ranks before 5 x 180 = 900.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT reps, weight FROM Daily_Weights WHERE User_ID = ? AND exercise = ? "
                                      "AND weight > 0 AND reps > 0 ORDER BY reps * weight DESC, Daily_Weights_id LIMIT 1"),
                       {userId, exercise});
    if (!q.next()) return std::nullopt;
    return LoggedSet{q.value(0).toDouble(), q.value(1).toDouble()};
}

bool HasStrengthGoals(qint64 userId)
{
    return Scalar(UserDb(), QStringLiteral("SELECT 1 FROM strength_goals WHERE user_id = ? LIMIT 1"), {userId}).isValid();
}

std::optional<QVariantMap> LoadTrainingSettings(qint64 userId)
{
    // The same list makes the SELECT and names the map entries, so position c in the result is
    // column c here. A column added to it appears in the map without further change.
    QStringList columns = {"WorkoutIn", "benchpress", "deadlift", "squat", "StrengthLevel", "FitnessLevel",
                           "UseIntensity", "AutoGoals", "Autoweight", "minweight", "rest"};
    for (int n = 1; n <= 16; ++n) columns << QStringLiteral("reps%1").arg(n);
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(columns.join(QStringLiteral(", "))),
                       {userId});
    if (!q.next()) return std::nullopt;
    QVariantMap row;
    for (int c = 0; c < columns.size(); ++c) row.insert(columns[c], q.value(c));
    return row;
}

QList<GoalExercise> GoalExercises()
{
    QList<GoalExercise> list;
    // NOT LIKE on a Null type yields Null rather than true, which is why rows without a type drop
    // out. The pattern has no wildcard, so a longer word such as "Stretching" does not count as
    // "Stretch".
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT exercise_id, exercise FROM strength_exercises "
                                                   "WHERE Type NOT LIKE 'Stretch' ORDER BY exercise, exercise_id"));
    while (q.next()) list.append({q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString()});
    return list;
}

QMap<qint64, StrengthGoal> StoredGoals(qint64 userId)
{
    QMap<qint64, StrengthGoal> goals;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT exercise_id, exercise, reps, weight, RM FROM strength_goals WHERE user_id = ? "
                                      "ORDER BY strength_goals_id"),
                       {userId});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Rows arrive in strength_goals_id order, so skipping an exercise already in the map keeps
        // its oldest goal.
        if (goals.contains(id)) continue;
        goals.insert(id, {id, q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
    }
    return goals;
}

std::optional<GoalBasis> ExerciseGoalBasis(const QString& name)
{
    // The name alone is searched, without a category; when several types have an exercise of that
    // name, the lowest exercise_id supplies the basis.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT Type, Lift, Perc_Lift FROM strength_exercises WHERE exercise = ? "
                                      "ORDER BY exercise_id LIMIT 1"),
                       {name});
    if (!q.next()) return std::nullopt;
    return GoalBasis{q.value(0).toString(), q.value(1).toString(), q.value(2).isNull() ? 0.0 : q.value(2).toDouble()};
}

void SaveTrainingSettings(qint64 userId, const TrainingSettings& s, const QList<StrengthGoal>& goals)
{
    const QSqlDatabase db = UserDb();
    Transaction t(db);
    // `sets` and `values` grow side by side, because each placeholder is bound by position.
    // Whatever adds an assignment to one must add its value to the other at the same time. The
    // prefill flag is bound twice, for AutoGoals and for Prefill.
    QStringList sets = {QStringLiteral("UseIntensity = ?"), QStringLiteral("AutoGoals = ?"),
                        QStringLiteral("Autoweight = ?"), QStringLiteral("StrengthLevel = ?"),
                        QStringLiteral("WorkoutIn = ?"), QStringLiteral("Prefill = ?")};
    QVariantList values = {s.useIntensity ? 1 : 0, s.prefill ? 1 : 0,
                           s.autoWeight ? 1 : 0, s.strengthLevel, s.workoutIn, s.prefill ? 1 : 0};
    // Leaves the column out of the UPDATE when there is no value, so the stored one survives. A
    // given 0 is a value and is written.
    const auto setIfGiven = [&](const QString& column, const std::optional<double>& value) {
        if (!value) return;
        sets << column + QStringLiteral(" = ?");
        values << *value;
    };
    setIfGiven(QStringLiteral("benchpress"), s.benchPress);
    setIfGiven(QStringLiteral("deadlift"), s.deadLift);
    setIfGiven(QStringLiteral("squat"), s.squat);
    setIfGiven(QStringLiteral("minweight"), s.minWeight);
    setIfGiven(QStringLiteral("rest"), s.rest);
    for (int n = 0; n < 16; ++n) setIfGiven(QStringLiteral("reps%1").arg(n + 1), s.repsPercent[n]);
    if (s.fitnessLevel) {
        sets << QStringLiteral("FitnessLevel = ?");
        values << *s.fitnessLevel;
    }
    if (s.category) {
        sets << QStringLiteral("category = ?");
        values << *s.category;
    }
    // Belongs to the WHERE clause, whose placeholder comes after all assignments, so it must be
    // appended last.
    values << userId;
    Exec(db, QStringLiteral("UPDATE User_Info SET %1 WHERE User_ID = ?").arg(sets.join(QStringLiteral(", "))), values);

    // The list passed in is the complete new state: goals missing from it are gone afterwards, and
    // an empty list removes them all.
    Exec(db, QStringLiteral("DELETE FROM strength_goals WHERE user_id = ?"), {userId});
    // Every goal is stored with the unit of the settings; the weights are written as given,
    // without conversion.
    for (const StrengthGoal& g : goals)
        Exec(db,
             QStringLiteral("INSERT INTO strength_goals (user_id, exercise_id, exercise, reps, weight, weight_unit, RM) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {userId, g.exerciseId, g.exercise, g.reps, g.weight, s.workoutIn, g.rm});
    t.commit();
}

} // namespace qv
