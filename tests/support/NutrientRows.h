// Puts a row with nutrient values straight into a table whose nutrient
// columns follow the nutrient list (foods, recipe_titles, daily_nutrition),
// for tests whose library sees the records layer.
#pragma once

#include "core/Database.h"
#include "records/NutrientLayout.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <map>

namespace qv::test {

// Inserts `columns` = `values` plus the nutrient values by position into the
// table of `layout`; returns the new key.
inline qint64 InsertWithNutrients(NutrientTable layout, QStringList columns, QVariantList values,
                                  const std::map<int, QVariant>& nutrients)
{
    for (const auto& [k, v] : nutrients) {
        columns << NutrientColumn(layout, k);
        values << v;
    }
    const NutrientTableLayout table = LayoutOf(layout);
    return Exec(table.database == DbKind::Program ? ProgramDb() : UserDb(),
                QString("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table.name, columns.join(","), QStringList(columns.size(), "?").join(",")),
                values)
        .lastInsertId()
        .toLongLong();
}

} // namespace qv::test
