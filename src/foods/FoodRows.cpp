/*
 * Runs the SQL of the food library's windows on the program database and returns the rows as plain
 * values. Food and category names are compared in C++ (KeysOfName, SameName), while types and ids
 * are compared in SQL. The changes that depend on a food or category check it first and return
 * before their first write when it is gone, so such an outcome changes nothing. Where several
 * statements belong together they share one Transaction, which counts only once commit() is
 * reached.
 */
#include "foods/FoodRows.h"
#include "core/Shared.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "records/NutrientLayout.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "foods/FoodInput.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qv {

namespace {

// UsdaImport.cpp cuts the same column to the same length; change both together.
constexpr int MeasureLength = 30;
constexpr int YieldMilliseconds = 30;

// The library categories: a type that is set and is not 'Recipes'.
const QString LibraryType = QStringLiteral("g.\"type\" <> 'Recipes'");

bool FoodExists(qint64 foodId)
{
    return Scalar(ProgramDb(), QStringLiteral("SELECT COUNT(*) FROM foods WHERE food_id = ?"), {foodId}).toInt() > 0;
}

bool CategoryExists(const QVariant& groupId)
{
    // A null group is answered without a query, so a food record without a category can be passed
    // in as it is.
    return !groupId.isNull()
        && Scalar(ProgramDb(), QStringLiteral("SELECT COUNT(*) FROM food_groups WHERE group_id = ?"), {groupId}).toInt()
               > 0;
}

// A stored value by the leading-number rule; null reads 0.
double StoredLeading(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    return LenientNumberOrZero(v.toString());
}

} // namespace

QList<FoodCategory> LibraryCategories()
{
    QList<FoodCategory> out;
    // In SQL a NULL type compared with 'Recipes' gives NULL, not true, so categories without a
    // type drop out as well. The group_id keeps the order of equal names stable.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT g.group_id, g.\"group\" FROM food_groups g WHERE ")
                                        + LibraryType + QStringLiteral(" ORDER BY g.\"group\", g.group_id"));
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<FoodEntry> FoodsOfCategory(qint64 groupId)
{
    QList<FoodEntry> out;
    // The type is not looked at here, so a category of any type lists its foods. The join yields
    // nothing once the category's own row is gone.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT f.food_id, f.Name FROM foods f JOIN food_groups g ON g.group_id = f.group_id "
                                      "WHERE f.group_id = ? ORDER BY f.Name, f.food_id"),
                       {groupId});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QStringList FoodMeasures()
{
    QStringList out;
    // Descending order of the type puts 'weight' ahead of types that come earlier in the alphabet.
    // Units with a NULL type are left out, as the comparison is then not true.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT name FROM units WHERE \"type\" <> 'distance' "
                                                   "AND name IS NOT NULL ORDER BY \"type\" DESC, unit_id"));
    while (q.next()) out.append(q.value(0).toString());
    return out;
}

std::optional<FoodRecord> FoodWithCategory(qint64 foodId)
{
    const QStringList nutrientColumns = NutrientColumns(NutrientTable::Foods);
    // These eight fields are read below as values 0 to 7 and the nutrients start at 8. A field
    // added here must move that start too, or each nutrient reads its neighbour's value.
    QString select = QStringLiteral("SELECT f.food_id, f.group_id, g.\"group\", f.Name, f.amount, f.Measure, f.points, f.grams");
    for (const QString& c : nutrientColumns) select += QStringLiteral(", f.") + c;
    QSqlQuery q = Exec(ProgramDb(),
                       select + QStringLiteral(" FROM foods f JOIN food_groups g ON g.group_id = f.group_id WHERE f.food_id = ?"),
                       {foodId});
    // Without a row either the food is gone or the inner join found no category for it; the caller
    // cannot tell which.
    if (!q.next()) return std::nullopt;
    FoodRecord r;
    r.foodId = q.value(0).toLongLong();
    r.groupId = q.value(1);
    r.groupName = q.value(2).toString();
    r.name = q.value(3).toString();
    r.amount = q.value(4);
    r.measure = q.value(5).toString();
    r.points = q.value(6);
    r.grams = q.value(7);
    for (int k = 0; k < nutrientColumns.size(); ++k) r.nutrients.append(q.value(8 + k));
    return r;
}

std::optional<qint64> LibraryFoodId(const QString& name)
{
    // A name in any letter case of any script: the library's names are read
    // and compared here (once per load or save, never per key typed).
    const QString sql = QStringLiteral("SELECT f.food_id, f.Name FROM foods f JOIN food_groups g ON g.group_id = f.group_id "
                                       "WHERE ")
                        + LibraryType + QStringLiteral(" ORDER BY f.food_id");
    const QVariantList ids = KeysOfName(Exec(ProgramDb(), sql), name);
    if (ids.isEmpty()) return std::nullopt;
    // The query runs in food_id order, so the first key is the lowest.
    return ids.first().toLongLong();
}

// Example: the window shows food 12, "Apple". Saved as "APPLE" it updates row 12, even if food 7
// has that name too. Saved as "Pear" it overwrites the library's Pear if there is one, else it
// adds a row; food 12 stays as it was in both cases.
SavedFood SaveLibraryFood(const FoodRecord& food, std::optional<qint64> shownId)
{
    const QStringList nutrientColumns = NutrientColumnNames(NutrientTable::Foods);
    Transaction t(ProgramDb());
    if (!CategoryExists(food.groupId)) return {FoodChange::CategoryGone, 0};

    std::optional<qint64> target;
    // The name is read from the table at the time of saving, because the shown food may have been
    // renamed or deleted since the window loaded it.
    const auto shownName = [&] {
        return Scalar(ProgramDb(), QStringLiteral("SELECT Name FROM foods WHERE food_id = ?"), {*shownId}).toString();
    };
    if (shownId && SameName(shownName(), food.name)) target = shownId;
    if (!target) target = LibraryFoodId(food.name);

    Columns columns{{QStringLiteral("group_id"), food.groupId},
                    {QStringLiteral("Name"), food.name},
                    {QStringLiteral("amount"), food.amount},
                    {QStringLiteral("Measure"), CutText(food.measure, MeasureLength)},
                    {QStringLiteral("points"), food.points},
                    {QStringLiteral("grams"), food.grams}};
    // A null value or a list shorter than the columns is stored as 0.0, so a saved row has a
    // number in every nutrient column.
    for (int k = 0; k < nutrientColumns.size(); ++k)
        columns.append({nutrientColumns[k],
                        k < food.nutrients.size() && !food.nutrients[k].isNull() ? food.nutrients[k] : QVariant(0.0)});

    qint64 id = 0;
    if (target) {
        UpdateRows(ProgramDb(), QStringLiteral("foods"), columns, {{QStringLiteral("food_id"), *target}});
        id = *target;
    } else {
        id = InsertRow(ProgramDb(), QStringLiteral("foods"), columns);
    }
    t.commit();
    return {FoodChange::Done, id};
}

FoodChange DeleteFood(qint64 foodId)
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("DELETE FROM foods WHERE food_id = ?"), {foodId});
    // The count of deleted rows tells whether the food was still there, so no check is needed
    // beforehand.
    return q.numRowsAffected() > 0 ? FoodChange::Done : FoodChange::FoodGone;
}

FoodChange MoveFood(qint64 foodId, qint64 destinationGroupId)
{
    Transaction t(ProgramDb());
    // The food is checked before the category, so FoodGone is the answer when both are missing.
    if (!FoodExists(foodId)) return FoodChange::FoodGone;
    if (!CategoryExists(destinationGroupId)) return FoodChange::CategoryGone;
    Exec(ProgramDb(), QStringLiteral("UPDATE foods SET group_id = ? WHERE food_id = ?"), {destinationGroupId, foodId});
    t.commit();
    return FoodChange::Done;
}

SavedFood CopyFood(qint64 foodId, qint64 destinationGroupId, const QString& copyName)
{
    Transaction t(ProgramDb());
    if (!FoodExists(foodId)) return {FoodChange::FoodGone, 0};
    if (!CategoryExists(destinationGroupId)) return {FoodChange::CategoryGone, 0};
    // Every field but the key, in field order, from the table's own column list.
    QStringList columns;
    {
        // Reading the columns from the table itself means that a column added later is copied too.
        // Leaving out the key lets the database give the copy its own food_id.
        QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT name FROM pragma_table_info('foods') WHERE pk = 0 ORDER BY cid"));
        while (q.next()) columns.append(QuoteIdentifier(q.value(0).toString()));
    }
    const QString list = columns.join(QStringLiteral(", "));
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("INSERT INTO foods (") + list + QStringLiteral(") SELECT ") + list
                           + QStringLiteral(" FROM foods WHERE food_id = ?"),
                       {foodId});
    const qint64 id = q.lastInsertId().toLongLong();
    // The insert carried over the old name and category as well; they are replaced only in the new
    // row, before the commit makes it visible to others.
    Exec(ProgramDb(), QStringLiteral("UPDATE foods SET Name = ?, group_id = ? WHERE food_id = ?"),
         {copyName, destinationGroupId, id});
    t.commit();
    return {FoodChange::Done, id};
}

QStringList CategoryTypes()
{
    QStringList out;
    // TRIM of a NULL type is NULL, so categories without a type are left out together with the
    // blank ones.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT \"type\" FROM food_groups WHERE TRIM(\"type\") <> ''"));
    while (q.next()) out.append(q.value(0).toString());
    return out;
}

QStringList CategoriesOfType(const QString& type)
{
    QStringList out;
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT \"group\" FROM food_groups WHERE \"type\" = ? AND TRIM(\"group\") <> '' "
                                      "AND group_id <> 1 ORDER BY group_id"),
                       {type});
    while (q.next()) out.append(q.value(0).toString());
    return out;
}

void AddCategory(const QString& name, const QString& type)
{
    Transaction t(ProgramDb());
    QVariant id;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT group_id, \"group\" FROM food_groups ORDER BY group_id"));
    // The loop stops at the first match in group_id order, which is the lowest id. The update
    // below also stores the name as now typed, so adding "Fruit" over an existing "FRUIT" changes
    // its spelling.
    while (!id.isValid() && q.next())
        if (SameName(q.value(1).toString(), name)) id = q.value(0);
    if (id.isValid())
        Exec(ProgramDb(), QStringLiteral("UPDATE food_groups SET \"type\" = ?, \"group\" = ? WHERE group_id = ?"),
             {type, name, id});
    else
        Exec(ProgramDb(), QStringLiteral("INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)"), {name, type});
    t.commit();
}

std::optional<qint64> CategoryId(const QString& name, const QString& type)
{
    // The type has to match as SQL compares it, while the name is matched by SameName.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT group_id, \"group\" FROM food_groups WHERE \"type\" = ? ORDER BY group_id"),
                       {type});
    while (q.next())
        if (SameName(q.value(1).toString(), name)) return q.value(0).toLongLong();
    return std::nullopt;
}

int FoodCountOfCategory(qint64 groupId)
{
    return Scalar(ProgramDb(), QStringLiteral("SELECT COUNT(*) FROM foods WHERE group_id = ?"), {groupId}).toInt();
}

FoodChange DeleteCategory(qint64 groupId)
{
    Transaction t(ProgramDb());
    if (!CategoryExists(groupId)) return FoodChange::CategoryGone;
    // The foods go first, so that none is left pointing to a category that no longer exists.
    Exec(ProgramDb(), QStringLiteral("DELETE FROM foods WHERE group_id = ?"), {groupId});
    Exec(ProgramDb(), QStringLiteral("DELETE FROM food_groups WHERE group_id = ?"), {groupId});
    t.commit();
    return FoodChange::Done;
}

int FixGrams(const std::function<void()>& yield)
{
    Transaction t(ProgramDb());
    struct Food {
        QVariant id, amount, measure;
    };
    QList<Food> unweighed;
    {
        // The foods are collected in full and the query is closed before the first update, so the
        // table is not changed while it is being read.
        QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT food_id, amount, Measure, grams FROM foods ORDER BY food_id"));
        while (q.next())
            if (StoredLeading(q.value(3)) == 0) unweighed.append({q.value(0), q.value(1), q.value(2)});
    }
    QElapsedTimer sinceYield;
    sinceYield.start();
    int fixed = 0;
    for (const Food& food : unweighed) {
        // The trimmed measure must equal the unit's name. If several weight units share it, the
        // lowest unit_id is used.
        const QVariant conversion =
            Scalar(ProgramDb(), QStringLiteral("SELECT conversion FROM units WHERE name = ? AND \"type\" = 'weight' "
                                               "ORDER BY unit_id LIMIT 1"),
                   {food.measure.toString().trimmed()});
        double grams = 0;
        // An amount of 1.5 with a conversion of 28.35 gives 42.525, stored as 42.5. Without a
        // weight unit grams stays 0.
        if (conversion.isValid()) grams = RoundHalfEven(StoredLeading(food.amount) * StoredLeading(conversion), 1);
        // The 0 is written as well, which turns an empty or textual weight into a number, but such
        // a food is not counted.
        Exec(ProgramDb(), QStringLiteral("UPDATE foods SET grams = ? WHERE food_id = ?"), {grams, food.id});
        if (grams != 0) ++fixed;
        // The hook is called with the transaction still open, so the changes made so far are not
        // yet committed while it runs.
        if (yield && sinceYield.elapsed() >= YieldMilliseconds) {
            yield();
            sinceYield.restart();
        }
    }
    t.commit();
    return fixed;
}

} // namespace qv
