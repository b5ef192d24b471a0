// The nutrient list and the nutrient columns of the four tables that hold one
// number column per nutrient.
//
// The rows of `nutrients` with Nutrient_ID above 2, in Nutrient_ID order, are
// the nutrient list; position k (from 1) is the k-th of them. Each of the
// tables below holds, after a fixed run of leading fields, one column per
// position, in list order. Code reaches a nutrient column only through
// NutrientColumns/NutrientColumn, which read the table's own column list, so
// no reader or writer counts fields itself.
#pragma once

#include "core/Database.h"
#include "core/RowWriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace qv {

struct NutrientInfo {
    int id = 0;
    QString name;      // `Nutrient`
    QString measure;   // `Measure`, the unit of its amounts
    QVariant rda;      // `RDA`, as stored
};

// The first five positions are fixed: the formulas address them.
namespace NutrientPosition {
inline constexpr int Energy = 1;
inline constexpr int Protein = 2;
inline constexpr int Fat = 3;
inline constexpr int Carbs = 4;
inline constexpr int Fiber = 5;
} // namespace NutrientPosition

// The value of position k (from 1) in a list of values by position; an
// invalid value when the list is shorter.
inline QVariant NutrientAt(const QVariantList& values, int k) { return values.value(k - 1); }

// The nutrient list, read afresh on every call.
QList<NutrientInfo> NutrientList();

enum class NutrientTable { Foods, RecipeTitles, DailyNutrition, NutrientGoals };

struct NutrientTableLayout {
    QString name;        // the table's name
    DbKind database;
    int leadingFields;   // fields before the first nutrient column
    int trailingFields = 0;   // fields after the last one (a key kept last)
};
NutrientTableLayout LayoutOf(NutrientTable table);

// The quoted columns of the table's nutrient positions 1, 2, ... in order:
// every column between the leading and the trailing fields. Empty when the
// table does not exist.
QStringList NutrientColumns(NutrientTable table);

// The same columns' plain names, as the row writer takes them.
QStringList NutrientColumnNames(NutrientTable table);

// The quoted column of position k (from 1). Throws Failure when the table has
// no such position.
QString NutrientColumn(NutrientTable table, int k);

// Every one of the four tables that exists in its database has exactly as many
// nutrient columns as the list has nutrients. Throws Failure naming the first
// table that differs and both counts. Nothing is checked while `nutrients`
// does not exist.
void CheckNutrientLayout();

} // namespace qv
