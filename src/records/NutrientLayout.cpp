/*
 * Maps nutrient positions to the columns of the four nutrient tables. LayoutOf says how many
 * fields surround the nutrient columns, and NutrientColumnNames cuts that run out of the column
 * list read from the database. NutrientColumns and NutrientColumn build on its result.
 * CheckNutrientLayout uses the same layouts to compare each table's column count with the nutrient
 * list.
 */
#include "records/NutrientLayout.h"

#include "platform/Failure.h"

#include <QSqlQuery>

namespace qv {

QList<NutrientInfo> NutrientList()
{
    QList<NutrientInfo> list;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Nutrient_ID, Nutrient, Measure, RDA FROM nutrients "
                                                   "WHERE Nutrient_ID > 2 ORDER BY Nutrient_ID"));
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3)});
    return list;
}

NutrientTableLayout LayoutOf(NutrientTable table)
{
    // These counts must follow the tables' real field order; a field added before the nutrient
    // columns shifts every position unless its count here changes too.
    switch (table) {
    case NutrientTable::Foods: return {QStringLiteral("foods"), DbKind::Program, 8};
    case NutrientTable::RecipeTitles: return {QStringLiteral("recipe_titles"), DbKind::Program, 10};
    case NutrientTable::DailyNutrition: return {QStringLiteral("daily_nutrition"), DbKind::User, 12};
    case NutrientTable::NutrientGoals: return {QStringLiteral("nutrient_goals"), DbKind::User, 5, 1};
    }
    return {};
}

QStringList NutrientColumnNames(NutrientTable table)
{
    const NutrientTableLayout layout = LayoutOf(table);
    const QStringList all = TableColumns(Db(layout.database), layout.name);
    QStringList out;
    // With 5 leading and 1 trailing field, a table of 10 columns yields indexes 5 to 8. For an
    // empty column list the signed bound is 0 or below, so the loop does not run.
    for (qsizetype i = layout.leadingFields; i < all.size() - layout.trailingFields; ++i) out.append(all[i]);
    return out;
}

QStringList NutrientColumns(NutrientTable table)
{
    QStringList out = NutrientColumnNames(table);
    for (QString& column : out) column = QuoteIdentifier(column);
    return out;
}

QString NutrientColumn(NutrientTable table, int k)
{
    // Each call reads the table's columns again, so a loop over many positions is cheaper with one
    // call of NutrientColumns.
    const QStringList columns = NutrientColumns(table);
    if (k < 1 || k > columns.size())
        throw Failure(Failure::SubscriptOutOfRange,
                      QStringLiteral("The table %1 has no nutrient column %2.").arg(LayoutOf(table).name).arg(k));
    return columns[k - 1];
}

void CheckNutrientLayout()
{
    if (!TableExists(ProgramDb(), QStringLiteral("nutrients"))) return;
    const qsizetype nutrients = NutrientList().size();
    for (NutrientTable table : {NutrientTable::Foods, NutrientTable::RecipeTitles, NutrientTable::DailyNutrition,
                                NutrientTable::NutrientGoals}) {
        const NutrientTableLayout layout = LayoutOf(table);
        const QSqlDatabase db = Db(layout.database);
        if (!TableExists(db, layout.name)) continue;
        // A table with fewer columns than its fixed fields counts as having 0 nutrient columns,
        // which keeps a negative number out of the message.
        const qsizetype columns = std::max<qsizetype>(
            0, TableColumns(db, layout.name).size() - layout.leadingFields - layout.trailingFields);
        if (columns != nutrients)
            throw Failure(Failure::DatabaseError,
                          QStringLiteral("The table %1 has %2 nutrient columns, but the nutrient list has %3 "
                                         "nutrients. The databases do not belong together.")
                              .arg(layout.name)
                              .arg(columns)
                              .arg(nutrients));
    }
}

} // namespace qv
