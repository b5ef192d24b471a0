/*
 * Fetches and stores the data behind the printed nutrition pages: diary rows, nutrient choices,
 * day logs and recipe cards. The two queries over a range of days first pass their ends through
 * OrderedRange, so that BETWEEN gets its lower bound first. The user's own rows come from
 * UserDb(), nutrients and recipes from ProgramDb(). The functions share no state of their own and
 * hand back plain values, so a caller holds no open query.
 */
#include "nutrition/NutritionReportRows.h"

#include "core/Database.h"
#include "core/Shared.h"
#include "core/TimeText.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>

namespace qv {

namespace {

// Tries the stored form first, then the looser reader, and writes either result back in stored
// form.
QString StoredDay(const QString& text)
{
    const QDate d = ParseStoredDate(text);
    if (d.isValid()) return FormatStoredDate(d);
    QDate date;
    QTime time;
    if (ReadDateTimeText(text, date, time) && date.isValid()) return FormatStoredDate(date);
    return text;
}

} // namespace

std::pair<QString, QString> OrderedRange(const QString& startDate, const QString& endDate)
{
    QString a = StoredDay(startDate), b = StoredDay(endDate);
    // The ends are compared as texts, which agrees with the calendar because "YYYY-MM-DD" has
    // fixed widths from year to day: "2024-03-05" and "2024-02-28" come back swapped.
    if (b < a) std::swap(a, b);
    return {a, b};
}

QList<ReportRow> ReportRows(qint64 user, const QString& startDate, const QString& endDate, ReportOrder order)
{
    const auto [first, last] = OrderedRange(startDate, endDate);
    // The user is bound twice, so that the diary row and the meal joined to it both belong to that
    // user. The %1 receives one of two texts fixed here, never data.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT a.\"Date\", a.meal_id, b.meal, b.starttime, a.Name, a.amount, a.Measure, "
                                      "a.Calories, a.Protein, a.Fat, a.Carbs, a.Fiber, a.\"Fat-Saturated\", a.Sugar, "
                                      "a.Sodium, a.Cholesterol "
                                      "FROM daily_nutrition a JOIN user_meals b ON a.meal_id = b.meal_id "
                                      "WHERE a.user_id = ? AND b.user_id = ? AND a.\"Date\" BETWEEN ? AND ? "
                                      "AND a.meal_id <> 9999 "
                                      "ORDER BY a.\"Date\", %1a.auto_id")
                           .arg(order == ReportOrder::ByMealId ? QStringLiteral("a.meal_id, ") : QString()),
                       {user, user, first, last});
    struct Sorted {
        ReportRow row;
        // Kept beside the row because ReportRow has no field for the start time.
        int minutes;   // the meal's start, -1 when it has no readable time
    };
    QList<Sorted> rows;
    while (q.next()) {
        ReportRow r;
        r.day = q.value(0).toString();
        r.mealId = q.value(1).toLongLong();
        r.meal = q.value(2).toString();
        const std::optional<QTime> start = ParseStoredTime(q.value(3).toString());
        r.name = q.value(4).toString();
        r.amount = q.value(5);
        r.measure = q.value(6);
        // Result columns 7 to 15 fill the nutrients in page order, so i = 0 reads Calories and i =
        // 8 Cholesterol. The SELECT list and this offset must change together.
        for (int i = 0; i < ReportNutrientCount; ++i) r.nutrients[size_t(i)] = q.value(7 + i);
        // A start of 07:30 becomes 450. The -1 sorts a meal without a readable time before one at
        // midnight, which is 0.
        rows.append({r, start ? start->hour() * 60 + start->minute() : -1});
    }
    // The start is a text that has to be parsed, so this order is made here and not in SQL. The
    // sort is stable: rows with the same day and minutes keep the query's auto_id order, even
    // across two meals that start together.
    if (order == ReportOrder::ByMealTime)
        std::stable_sort(rows.begin(), rows.end(), [](const Sorted& a, const Sorted& b) {
            if (a.row.day != b.row.day) return a.row.day < b.row.day;
            return a.minutes < b.minutes;
        });
    QList<ReportRow> out;
    out.reserve(rows.size());
    for (Sorted& s : rows) out.append(std::move(s.row));
    return out;
}

QStringList NutrientEntries()
{
    QStringList out;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Nutrient, Measure FROM nutrients"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (name.isEmpty()) continue;
        // SaveUserNutrients takes this text apart again as tab fields 1 and 2.
        out << name + QLatin1Char('\t') + q.value(1).toString();
    }
    return out;
}

void SaveUserNutrients(qint64 user, const QStringList& entries)
{
    // The old rows go before the new ones come, so both steps share one transaction. An empty list
    // leaves the user without rows.
    Transaction t(UserDb());
    Exec(UserDb(), QStringLiteral("DELETE FROM User_Nutrients WHERE user_id = ?"), {user});
    for (qsizetype i = 0; i < entries.size(); ++i)
        Exec(UserDb(),
             QStringLiteral("INSERT INTO User_Nutrients (user_id, Nutrient, Measure, used, Ordered) VALUES (?, ?, ?, ?, ?)"),
             {user, GetTabField(entries[i], 1), GetTabField(entries[i], 2), QStringLiteral("Y"), qint64(i)});
    t.commit();
}

QList<DayLog> DayLogs(qint64 user, const QString& startDate, const QString& endDate)
{
    const auto [first, last] = OrderedRange(startDate, endDate);
    // daily_goals_id settles the order when a day has more than one row.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", Log FROM daily_goals WHERE User_ID = ? AND \"Date\" BETWEEN ? AND ? "
                                      "ORDER BY \"Date\", daily_goals_id"),
                       {user, first, last});
    QList<DayLog> out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::optional<RecipeCardRecord> RecipeCardOf(qint64 recipeId)
{
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT recipe_name, photo, category, serves, prep, cook, Instructions "
                                      "FROM recipe_titles WHERE recipe_id = ?"),
                       {recipeId});
    if (!q.next()) return std::nullopt;
    RecipeCardRecord r;
    r.name = q.value(0).toString();
    r.photo = q.value(1).toString();
    // These four stay QVariant, so that the card's builder can tell a number from a text.
    r.category = q.value(2);
    r.serves = q.value(3);
    r.prep = q.value(4);
    r.cook = q.value(5);
    r.instructions = q.value(6).toString();
    QSqlQuery lines = Exec(ProgramDb(),
                           QStringLiteral("SELECT Name, amount, Measure FROM foods WHERE recipe_id = ? ORDER BY food_id"),
                           {recipeId});
    while (lines.next()) r.lines.append({lines.value(0).toString(), lines.value(1), lines.value(2).toString()});
    return r;
}

} // namespace qv
