/*
 * Reads one user's rows from the user database and turns them into the numbers, label texts and
 * bar lengths of a day panel. Days are bound as stored text, and Num makes a null or unreadable
 * stored number count 0 instead of stopping a fill. Calorie status takes two steps:
 * ReadCalorieStatusInput gathers raw values, then ComputeCalorieStatus derives texts and bars from
 * them without a query of its own. The other readers mostly group and sum in SQL, then convert
 * units and round here. SaveExtraWater and SetGoalAchieved are the two functions that write.
 */
#include "calendar/DayPanelRows.h"

#include "calendar/CalendarRows.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "records/Units.h"
#include "platform/Failure.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The queries here bind their days through this function, so tests on "Date" compare one stored
// text form with another.
QString DayText(const QDate& day) { return FormatStoredDate(day); }

// The date of a row's stored "Date" (a date-time of an imported row too).
QDate DateOf(const QVariant& v) { return ParseStoredDate(v.toString()); }

// A stored number: Null and text that is no number count 0.
double Num(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    // Real numbers and plain numeric text end here; LenientNumber sees just the text that Qt's own
    // conversion rejects.
    const double d = v.toDouble(&ok);
    if (ok) return d;
    try {
        return LenientNumber(v.toString());
    } catch (const Failure&) {
        return 0;
    }
}

// The leading number of a label's text.
double LabelNumber(const QString& text)
{
    // ComputeCalorieStatus parses its own labels back through this, so its sums use the figures as
    // they are shown.
    try {
        return LenientNumber(text);
    } catch (const Failure&) {
        return 0;
    }
}

// A goal already passed shows 0, not a negative rest: 2000 less 1650 leaves 350, while 2000 less
// 2300 gives "0 calories remaining".
QString Remaining(double left)
{
    return (left > 0 ? BoxNumber(left) : QStringLiteral("0")) + QStringLiteral(" calories remaining");
}

// Unit sizes looked up once per fill.
class UnitSizes {
public:
    double operator()(const QString& unit)
    {
        // Spellings that differ just in case share one entry; the size is looked up with the first
        // spelling met.
        const QString key = unit.toLower();
        auto it = sizes_.find(key);
        if (it == sizes_.end()) it = sizes_.insert(key, GetUnitConversion(unit));
        return *it;
    }

private:
    // Belongs to one object, and each fill makes its own, so a later fill looks the sizes up
    // again.
    QHash<QString, double> sizes_;
};

} // namespace

// --- calorie status -------------------------------------------------------------------

CalorieStatusInput ReadCalorieStatusInput(const QString& userId, const QDate& day)
{
    // Missing rows leave the defaults standing: unit "lbs" without a User_Info row, and false
    // flags without a goal or weigh-in. ComputeCalorieStatus tests those flags before it uses the
    // values behind them.
    CalorieStatusInput in;
    const QSqlDatabase db = UserDb();
    QSqlQuery q = Exec(db, QStringLiteral("SELECT personal_measurements FROM User_Info WHERE User_ID = ?"), {userId});
    if (q.next()) in.unit = q.value(0).toString();

    // SQL's sum is null for a day without food, which Num turns into 0. A row with a null meal_id
    // also fails the <> test and is not counted.
    in.eaten = Num(Scalar(db,
                          QStringLiteral("SELECT sum(\"Calories\") FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? "
                                         "AND meal_id <> 9999"),
                          {userId, DayText(day)}));

    // With several goal rows, the one with the lowest id counts; the weight graph in ReadDayGraph
    // picks its goal the same way.
    q = Exec(db, QStringLiteral("SELECT targetburn FROM WeighIn_Goals WHERE user_id = ? ORDER BY WeighIn_Goals_id LIMIT 1"),
             {userId});
    if (q.next()) {
        in.hasGoalRow = true;
        in.targetburn = q.value(0);
    }

    // Takes the latest weigh-in up to the day, the highest id winning within a date. With
    // weigh-ins on the 1st and the 10th, the 7th shows the one of the 1st.
    q = Exec(db,
             QStringLiteral("SELECT weight, weightgoal, BMR, targetcals FROM WeighIn WHERE user_id = ? AND \"Date\" <= ? "
                            "ORDER BY \"Date\" DESC, WeighIn_id DESC LIMIT 1"),
             {userId, DayText(day)});
    if (q.next()) {
        in.hasWeighIn = true;
        in.weight = q.value(0);
        in.weightgoal = q.value(1);
        in.BMR = q.value(2);
        in.targetcals = q.value(3);
    }
    in.burned = GetCaloriesBurned(day);
    return in;
}

// Order matters here: the labels for the exercise goal, calorie goal and BMR must be set before
// the sums further down, which read them back with LabelNumber. Without a goal row or weigh-in
// they keep "0", so the sums still work.
CalorieStatus ComputeCalorieStatus(const CalorieStatusInput& in)
{
    CalorieStatus s;
    if (in.hasGoalRow && !in.targetburn.isNull()) s.lblExerciseGoal = BoxValueText(in.targetburn);

    if (in.hasWeighIn) {
        const double weight = Num(in.weight);
        const double goal = Num(in.weightgoal);
        s.lblcurrentweight = BoxNumber(RoundHalfEven(weight, 1)) + QLatin1Char(' ') + in.unit + QStringLiteral(" current weight");
        s.lblGoalWeight = BoxValueText(in.weightgoal);
        // The difference has no sign: 180 against a goal of 165 gives 15, and so does 165 against
        // 180.
        s.lblweightdiff = BoxNumber(RoundHalfEven(std::abs(weight - goal), 1)) + QLatin1Char(' ') + in.unit
                          + QStringLiteral(" remaining");
        // Dividing the smaller by the larger keeps the bar within 100 whether the user wants to
        // lose or gain: 200 with goal 150 and 150 with goal 200 both give 75. The test above 0
        // also rules out a division by zero.
        if (weight > 0 && goal > 0) s.barWeight = weight < goal ? weight / goal * 100 : goal / weight * 100;
        s.lblCalGoal = BoxValueText(in.targetcals);
        s.lblBMR = BoxValueText(in.BMR);
    } else if (!in.unit.isEmpty()) {
        // The starting texts name the user's own unit.
        s.lblcurrentweight = QStringLiteral("0 ") + in.unit + QStringLiteral(" current weight");
        s.lblweightdiff = QStringLiteral("0 ") + in.unit + QStringLiteral(" weight remaining");
    }
    // Read from the label, so the bar's maximum is 0 when no weigh-in supplied a goal.
    s.barCalsMax = LabelNumber(s.lblCalGoal);

    s.lblCalsBurned = QString::number(in.burned);
    s.lblExerciseCalsBurned = s.lblCalsBurned + QStringLiteral(" calories burned");
    const double burnGoal = LabelNumber(s.lblExerciseGoal);
    s.lblexercisecalsremaining = Remaining(burnGoal - in.burned);
    s.barExerciseMax = burnGoal;
    s.barExercise = in.burned;

    // Balance of intake against BMR plus exercise. With 2500 eaten, a BMR of 1600 and 400 burned,
    // n is 2500 - 2000 = 500, a gain. A balance of exactly 0 is captioned as a loss.
    const double n = in.eaten - RoundHalfEven(LabelNumber(s.lblBMR) + in.burned);
    s.netCaption = n > 0 ? QStringLiteral("= Calorie Gain") : QStringLiteral("= Calorie Loss");

    const double eaten = RoundHalfEven(in.eaten);
    s.lblCalsIn = BoxNumber(eaten) + QStringLiteral(" calories consumed");
    s.barCals = eaten;
    s.lblCalsRemaining = Remaining(LabelNumber(s.lblCalGoal) - eaten);

    // The sign is dropped because the caption above already tells gain from loss.
    const double m = RoundHalfEven(std::abs(n), 1);
    // For a balance of 500, "lbs" gives 500 / 3500 = 0.14 after rounding; any other unit text
    // takes the further division by 2.2 and gives 0.06.
    const double equivalent = in.unit == QLatin1String("lbs") ? RoundHalfEven(m / 3500, 2) : RoundHalfEven(m / 3500 / 2.2, 2);
    s.lblCalsNet = BoxNumber(m) + QStringLiteral(" (") + BoxNumber(equivalent) + QLatin1Char(' ') + in.unit
                   + QLatin1Char(')');
    return s;
}

// --- strength --------------------------------------------------------------------------

double StrengthFigures::chartValue(int entry) const
{
    // Null figures and entries outside 0 to 5 both chart as 0.
    switch (entry) {
    case 0: return Num(load);
    case 1: return Num(reps);
    case 2: return Num(setsSum);
    case 3: return Num(maxLoad);
    case 4: return Num(minLoad);
    case 5: return Num(avgLoad);
    default: return 0;
    }
}

namespace {

// StrengthRow reads these columns by position, so the two must change together. The text stops
// inside the WHERE clause: callers append further AND conditions and the GROUP BY, and bind the
// user first. The average is the midpoint of the largest and smallest load, so loads of 100, 200
// and 600 give 350. count(Sets) counts lines whose Sets is not null, while sum(Sets) adds their
// values.
const QString StrengthSelect = QStringLiteral(
    "SELECT \"Date\", sum(reps * weight), sum(reps), count(Sets), max(reps * weight), min(reps * weight), "
    "(max(reps * weight) + min(reps * weight)) / 2, sum(Sets) FROM Daily_Weights "
    "WHERE User_ID = ? AND weight > 0 AND reps > 0 ");

// The query must already stand on a row; callers step it with next() first. Figures stay variants,
// so a null remains distinguishable from 0.
StrengthFigures StrengthRow(const QSqlQuery& q)
{
    StrengthFigures f;
    f.day = DateOf(q.value(0));
    f.load = q.value(1);
    f.reps = q.value(2);
    f.setsCounted = q.value(3);
    f.maxLoad = q.value(4);
    f.minLoad = q.value(5);
    f.avgLoad = q.value(6);
    f.setsSum = q.value(7);
    return f;
}

} // namespace

std::optional<StrengthFigures> ReadStrengthDay(const QString& userId, const QDate& day)
{
    // The GROUP BY is what makes an empty day return no row. Without it the aggregates would yield
    // one row of nulls, and the nullopt below would not be reached.
    QSqlQuery q = Exec(UserDb(), StrengthSelect + QStringLiteral("AND \"Date\" = ? GROUP BY \"Date\""), {userId, DayText(day)});
    if (!q.next()) return std::nullopt;
    return StrengthRow(q);
}

QList<StrengthFigures> ReadStrengthHistory(const QString& userId)
{
    QList<StrengthFigures> days;
    QSqlQuery q = Exec(UserDb(),
                       StrengthSelect + QStringLiteral("AND \"Date\" IS NOT NULL GROUP BY \"Date\" ORDER BY \"Date\""), {userId});
    while (q.next()) days.append(StrengthRow(q));
    return days;
}

// --- water and meals -----------------------------------------------------------------

std::optional<ExtraWater> ReadExtraWater(const QString& userId, const QDate& day)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Water, WaterUnit FROM daily_water WHERE user_id = ? AND \"Date\" = ?"),
                       {userId, DayText(day)});
    if (!q.next()) return std::nullopt;
    // Trimming makes a blank unit empty, which ExtraWaterShown treats as having no unit.
    return ExtraWater{Num(q.value(0)), q.value(1).toString().trimmed()};
}

double ExtraWaterShown(const std::optional<ExtraWater>& row, const QString& shownUnit)
{
    if (!row) return 0;
    // An amount without a unit is taken to be in the shown unit already. Equal units skip the
    // conversion.
    if (row->unit.isEmpty() || row->unit.compare(shownUnit, Qt::CaseInsensitive) == 0) return RoundHalfEven(row->water, 2);
    // Goes through the common base of the unit sizes: 2 of a unit of size 240, shown in a unit of
    // size 30, gives 2 * 240 / 30 = 16.
    return RoundHalfEven(row->water * GetUnitConversion(row->unit) / GetUnitConversion(shownUnit), 2);
}

void SaveExtraWater(const QString& userId, const QDate& day, double water, const QString& unit)
{
    // The upsert needs a unique key over user_id and "Date" in daily_water; without one the
    // statement fails. A second save for the day replaces amount and unit together, so the pair
    // stays consistent.
    Exec(UserDb(),
         QStringLiteral("INSERT INTO daily_water (user_id, \"Date\", Water, WaterUnit) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (user_id, \"Date\") DO UPDATE SET Water = excluded.Water, WaterUnit = excluded.WaterUnit"),
         {userId, DayText(day), water, unit});
}

double MealsWater(const QString& userId, const QDate& day, const QString& shownUnit)
{
    UnitSizes size;
    double sum = 0;
    qint64 terms = 0;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Name, amount, Measure, \"Water\" FROM daily_nutrition WHERE user_id = ? "
                                      "AND \"Date\" = ? AND (Name LIKE '%water' OR \"Water\" > 0)"),
                       {userId, DayText(day)});
    while (q.next()) {
        ++terms;
        // A row counts one way or the other, so nothing is added twice: a name containing "water"
        // adds its whole amount in its own measure, another food adds its "Water" value as
        // milliliters.
        if (q.value(0).toString().toUpper().contains(QLatin1String("WATER")))
            sum += Num(q.value(1)) * size(q.value(2).toString());
        else
            sum += Num(q.value(3)) * size(QStringLiteral("milliliter(s)"));
    }
    // The sum is held in base units until here, so one division converts it and just the total is
    // rounded.
    return RoundHalfEven(DecimalTotal(sum / size(shownUnit), terms), 2);
}

std::optional<QHash<qint64, MealSums>> ReadMealSums(const QString& userId, const QDate& day)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT meal_id, sum(\"Calories\"), sum(\"Protein\"), sum(\"Fat\"), sum(\"Carbs\") "
                                      "FROM daily_nutrition WHERE user_id = ? AND \"Date\" = ? AND meal_id <> 9999 "
                                      "GROUP BY meal_id"),
                       {userId, DayText(day)});
    QHash<qint64, MealSums> meals;
    bool any = false;
    while (q.next()) {
        any = true;
        meals.insert(q.value(0).toLongLong(), {Num(q.value(1)), Num(q.value(2)), Num(q.value(3)), Num(q.value(4))});
    }
    // Lets callers tell a day without food from a day whose foods carry no values, which returns a
    // map with zero sums.
    if (!any) return std::nullopt;
    return meals;
}

MealSums TotalOf(const QHash<qint64, MealSums>& meals)
{
    // An empty map gives all zeros, which MealsEnergySplit accepts.
    MealSums t;
    for (const MealSums& m : meals) {
        t.calories += m.calories;
        t.protein += m.protein;
        t.fat += m.fat;
        t.carbs += m.carbs;
    }
    return t;
}

std::array<double, 3> MealsEnergySplit(const MealSums& t)
{
    // Prevents a division by zero; written as a negated test so that NaN is caught too.
    if (!(t.calories > 0)) return {0, 0, 0};
    // Carbs and protein count 4 calories per gram, fat 9. Of 2000 calories, 250 g of carbs give
    // 100 * 4 * 250 / 2000 = 50 percent. Shares are rounded one by one and measured against the
    // stored calories, so they need not add up to 100.
    auto share = [&](double grams, double perGram) { return grams > 0 ? RoundHalfEven(100 * perGram * grams / t.calories) : 0.0; };
    // The order is carbs, fat, protein, which differs from the field order of MealSums.
    return {share(t.carbs, 4), share(t.fat, 9), share(t.protein, 4)};
}

QList<ShownMeal> ReadShownMeals(const QString& userId)
{
    // Carries the start time along for sorting; it is dropped from the result.
    struct Row {
        ShownMeal meal;
        QTime time;
    };
    QList<Row> rows;
    // The order by meal_id matters: the stable sort below keeps it for meals that start at the
    // same time.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT meal_id, meal, starttime FROM user_meals WHERE user_id = ? AND Show <> 0 "
                                      "ORDER BY meal_id"),
                       {userId});
    while (q.next()) {
        const auto time = ParseStoredTime(q.value(2).toString());
        // A missing or unreadable start time counts as midnight, so such meals come first.
        rows.append({{q.value(0).toLongLong(), q.value(1).toString()}, time ? *time : QTime(0, 0)});
    }
    // Times of day are compared as times, never as their stored text.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time < b.time; });
    QList<ShownMeal> meals;
    for (const Row& r : rows) meals.append(r.meal);
    return meals;
}

// --- endurance ---------------------------------------------------------------------

namespace {

// Decides between distance per hour and minutes per distance; a unit other than these two exact
// spellings is treated as a pace.
bool IsSpeed(const QString& paceUnit) { return paceUnit == QLatin1String("kph") || paceUnit == QLatin1String("mph"); }

// A cardio entry's distance in the pace unit's distance unit; 0 when it
// cannot be read.
double EntryDistance(const QVariant& distance, const QString& unit, const QString& paceUnit)
{
    try {
        return ConvertDistance(Num(distance), unit, paceUnit);
    } catch (const Failure&) {
        return 0;
    }
}

template <typename T, typename F>
T OrZero(F f)
{
    // Only a Failure becomes 0; other exceptions pass through. Callers name T themselves, since it
    // cannot be deduced from the callable.
    try {
        return f();
    } catch (const Failure&) {
        return 0;
    }
}

} // namespace

std::array<EndurancePeriod, 4> ReadEndurancePeriods(const QString& userId, const QDate& day, const QString& paceUnit)
{
    QDate weekStart = day;
    // Steps back to Sunday, for a Wednesday three times. The limit of 7 ends the loop for an
    // invalid date, which has no weekday.
    for (int i = 0; i < 7 && weekStart.dayOfWeek() != Qt::Sunday; ++i) weekStart = weekStart.addDays(-1);
    // Index 0 is the day, 1 the week, 2 the month and 3 the year, in both arrays and in the
    // result. Both ends are inclusive.
    const QDate starts[4] = {day, weekStart, QDate(day.year(), day.month(), 1), QDate(day.year(), 1, 1)};
    const QDate ends[4] = {day, weekStart.addDays(6), QDate(day.year(), day.month(), day.daysInMonth()),
                           QDate(day.year(), 12, 31)};
    // The week can reach beyond the year: if 1 January is a Wednesday, its week starts on 29
    // December of the year before. The day and the month always lie within the year, so they need
    // no check.
    const QDate from = std::min(starts[1], starts[3]);
    const QDate to = std::max(ends[1], ends[3]);

    std::array<EndurancePeriod, 4> periods{};
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", distance, distanceunit, duration FROM daily_exercise "
                                      "WHERE User_ID = ? AND \"Date\" >= ? AND \"Date\" <= ?"),
                       {userId, DayText(from), DayText(to)});
    while (q.next()) {
        const QDate date = DateOf(q.value(0));
        if (!date.isValid()) continue;
        const double stored = Num(q.value(1));
        const double distance = EntryDistance(q.value(1), q.value(2).toString(), paceUnit);
        const qint32 seconds = OrZero<qint32>([&] { return TimeToSeconds(q.value(3).toString()); });
        // One entry adds to each period that contains it, so a single query serves all four.
        for (int p = 0; p < 4; ++p) {
            if (date < starts[p] || date > ends[p]) continue;
            periods[p].distance += distance;
            // The day counts the time of all its entries, the longer periods just that of entries
            // with a stored distance. With 60 minutes over a distance and 30 minutes without one,
            // the day gets 90 minutes and the week 60, which keeps the untracked time out of the
            // week's average.
            if (p == 0 || stored > 0) periods[p].seconds += seconds;
        }
    }
    return periods;
}

QString AveragePaceText(const EndurancePeriod& period, const QString& paceUnit)
{
    if (!(period.seconds > 0 && period.distance > 0)) return QString();
    // A distance of 10 in 3000 seconds is 12 per hour as a speed, or 50 minutes / 10 = 5 per
    // distance unit as a pace.
    const double v = IsSpeed(paceUnit) ? period.distance / (period.seconds / 3600.0) : (period.seconds / 60.0) / period.distance;
    return PlainNumber(RoundHalfEven(v, 2));
}

QList<EndurancePoint> ReadEnduranceGraph(const QString& userId, int measure, const QString& paceUnit)
{
    QList<EndurancePoint> points;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", distance, distanceunit, duration, intensity, avghr FROM daily_exercise "
                                      "WHERE User_ID = ? ORDER BY \"Date\""),
                       {userId});
    while (q.next()) {
        const double distance = Num(q.value(1));
        const QString duration = q.value(3).toString();
        // Stays 0 for an unreadable value or an unknown measure, and the test at the end of the
        // loop then drops the entry.
        double v = 0;
        switch (measure) {
        case 0: v = EntryDistance(q.value(1), q.value(2).toString(), paceUnit); break;
        case 1: {
            const double converted = EntryDistance(q.value(1), q.value(2).toString(), paceUnit);
            const double hours = OrZero<double>([&] { return TimeToHours(duration); });
            // Both divisors must be above 0. The converted distance is tested as well because
            // EntryDistance returns 0 when the conversion fails.
            if (distance > 0 && hours > 0 && converted > 0) {
                v = IsSpeed(paceUnit) ? RoundHalfEven(converted / hours, 2)
                                      : RoundHalfEven(OrZero<double>([&] { return TimeToMinutes(duration); }) / converted, 2);
            }
            break;
        }
        case 2: v = OrZero<double>([&] { return TimeToMinutes(duration); }); break;
        case 3: v = Num(q.value(4)); break;
        case 4: v = Num(q.value(5)); break;
        default: break;
        }
        if (v > 0) points.append({DateOf(q.value(0)), v});
    }
    return points;
}

// --- day-total graphs ----------------------------------------------------------------

namespace {

// Series 1 per day of a grouped query, with a target as series 2 when above 0.
DayGraph TargetGraph(const QString& userId, const QString& targetColumn, const QString& rowsSql)
{
    DayGraph g;
    // The column name is put into the text because SQL placeholders bind values, not names.
    // ReadDayGraph passes fixed column names.
    const double target = Num(Scalar(UserDb(), QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(targetColumn),
                                     {userId}));
    QSqlQuery q = Exec(UserDb(), rowsSql, {userId});
    while (q.next()) {
        GraphPoint p{DateOf(q.value(0)), Num(q.value(1)), std::nullopt};
        if (target > 0) p.second = target;
        // The target takes part so that its line fits the scale: days of 1800 and 1500 with a
        // target of 2000 give 2000.
        g.largest = std::max({g.largest, target, p.value});
        g.points.append(p);
    }
    return g;
}

// Used for the intake graph and for intake against expenditure; both rely on the date order.
const QString IntakeByDay = QStringLiteral(
    "SELECT \"Date\", sum(\"Calories\") FROM daily_nutrition WHERE user_id = ? AND meal_id <> 9999 "
    "GROUP BY \"Date\" ORDER BY \"Date\"");

} // namespace

DayGraph ReadDayGraph(const QString& userId, int index, const QString& waterUnit)
{
    const QSqlDatabase db = UserDb();
    switch (index) {
    case 0:
        return TargetGraph(userId, QStringLiteral("TargetExCals"),
                           QStringLiteral("SELECT \"Date\", sum(cals_burned) FROM calendar WHERE User_ID = ? "
                                          "GROUP BY \"Date\" ORDER BY \"Date\""));
    case 1:
        return TargetGraph(userId, QStringLiteral("TargetCals"), IntakeByDay);
    case 2: {
        DayGraph g;
        g.fullDates = true;
        UnitSizes size;
        const double shown = size(waterUnit);
        // A day can return several rows, one per measure. The date order keeps them adjacent,
        // which the day-by-day summing below depends on.
        QSqlQuery q = Exec(db,
                           QStringLiteral("SELECT \"Date\", Measure, sum(amount) FROM daily_nutrition WHERE user_id = ? "
                                          "AND Name = 'water' GROUP BY \"Date\", Measure ORDER BY \"Date\""),
                           {userId});
        QString day;
        double total = 0;
        qint64 terms = 0;
        // Closes the day gathered so far. It runs at each change of date and once more after the
        // loop, or the last day would be lost. The first call finds no day yet and adds nothing,
        // and days that round to 0 get no point.
        auto flush = [&] {
            const double v = RoundHalfEven(DecimalTotal(total / shown, terms), 2);
            if (!day.isEmpty() && v > 0) {
                g.points.append({DateOf(day), v, std::nullopt});
                g.largest = std::max(g.largest, v);
            }
        };
        while (q.next()) {
            const QString d = q.value(0).toString();
            if (d != day) {
                flush();
                day = d;
                total = 0;
                terms = 0;
            }
            total += Num(q.value(2)) * size(q.value(1).toString());
            ++terms;
        }
        flush();
        return g;
    }
    case 3: {
        DayGraph g;
        QSqlQuery goalQuery = Exec(db, QStringLiteral("SELECT goalweight FROM WeighIn_Goals WHERE user_id = ? "
                                                      "ORDER BY WeighIn_Goals_id LIMIT 1"),
                                   {userId});
        const double goal = goalQuery.next() ? Num(goalQuery.value(0)) : 0;
        // Starts the scale at the goal, so its line fits even when all weights are lower.
        if (goal > 0) g.largest = goal;
        QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", weight FROM WeighIn WHERE user_id = ? ORDER BY \"Date\", WeighIn_id"),
                           {userId});
        while (q.next()) {
            const double w = Num(q.value(1));
            // Unlike TargetGraph, this sets series 2 even without a goal, to 0. Several weigh-ins
            // on one date each get a point.
            g.points.append({DateOf(q.value(0)), w, goal});
            g.largest = std::max(g.largest, w);
        }
        return g;
    }
    case 4: {
        DayGraph g;
        QHash<QString, double> burned;
        QSqlQuery b = Exec(db, QStringLiteral("SELECT \"Date\", sum(cals_burned) FROM calendar WHERE User_ID = ? GROUP BY \"Date\""),
                           {userId});
        while (b.next()) burned.insert(b.value(0).toString(), Num(b.value(1)));
        // Weigh-ins oldest first: the BMR of a day is the latest one on or before it.
        QList<std::pair<QString, double>> bmr;
        // Within a date the highest id comes first and the loop keeps just that row, the same
        // choice ReadCalorieStatusInput makes.
        QSqlQuery w = Exec(db, QStringLiteral("SELECT \"Date\", BMR FROM WeighIn WHERE user_id = ? ORDER BY \"Date\", WeighIn_id DESC"),
                           {userId});
        while (w.next()) {
            const QString d = w.value(0).toString().left(10);
            if (!bmr.isEmpty() && bmr.last().first == d) continue;   // the first row of a date counts
            bmr.append({d, Num(w.value(1))});
        }
        // Walks the weigh-ins and the intake days side by side, which works because both are in
        // date order. With a BMR of 1600 from the 1st and 1700 from the 10th, the 5th uses 1600
        // and the 12th 1700; days before the first weigh-in use 0.
        int next = 0;
        double currentBmr = 0;
        QSqlQuery q = Exec(db, IntakeByDay, {userId});
        while (q.next()) {
            const QString d = q.value(0).toString();
            while (next < bmr.size() && bmr[next].first <= d.left(10)) currentBmr = bmr[next++].second;
            const double intake = Num(q.value(1));
            // A day without logged exercise is absent from the hash and gives 0.
            const double spent = burned.value(d);
            g.points.append({DateOf(d), intake, currentBmr + spent});
            g.largest = std::max({g.largest, spent, intake});
        }
        return g;
    }
    default:
        return {};
    }
}

QString DayMonthLabel(const QDate& day, bool withYear)
{
    // Kept when the locale's short format has no separator. Otherwise the first character that is
    // no letter, space or quote is used, so "dd.MM.yy" gives ".".
    QString separator = QStringLiteral("/");
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) {
            separator = c;
            break;
        }
    // Day comes before month whatever the locale's own order; just the separator follows the
    // locale.
    QString text = day.toString(QStringLiteral("dd")) + separator + day.toString(QStringLiteral("MM"));
    if (withYear) text += separator + day.toString(QStringLiteral("yyyy"));
    return text;
}

QString HoverText(const QString& label, double value)
{
    QString number = PlainNumber(RoundHalfEven(value, 2));
    // The decimal point is swapped after formatting: with a decimal comma, 12.346 under the label
    // "05/03" becomes "05/03:12,35".
    number.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return label + QLatin1Char(':') + number;
}

// --- goals and wellness ----------------------------------------------------------------

QList<DayGoalRow> ReadGoals(const QString& userId)
{
    QList<DayGoalRow> goals;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Goals_id, goal, targetdate, AchievedDate FROM Goals WHERE User_ID = ? "
                                      "ORDER BY WORDER, Goals_id"),
                       {userId});
    while (q.next()) {
        DayGoalRow g;
        g.id = q.value(0).toLongLong();
        g.goal = q.value(1).toString().trimmed();
        // Must be invalid at first: the target is set only for text that can be read and a date
        // after the cut-off in the test below.
        QDate date;
        QTime time;
        if (!q.value(2).isNull() && ReadDateTimeText(q.value(2).toString(), date, time) && date > QDate(1899, 12, 30))
            g.target = date;
        // Any stored value counts as achieved; its text is not parsed.
        g.achieved = !q.value(3).isNull();
        goals.append(g);
    }
    return goals;
}

void SetGoalAchieved(const QString& userId, qint64 goalId, const QDate& day)
{
    // An invalid day binds null, which ReadGoals reports as not achieved. The user condition keeps
    // another user's goal unchanged, and an id that matches nothing changes no row.
    Exec(UserDb(), QStringLiteral("UPDATE Goals SET AchievedDate = ? WHERE Goals_id = ? AND User_ID = ?"),
         {day.isValid() ? QVariant(DayText(day)) : QVariant(), goalId, userId});
}

} // namespace qv
