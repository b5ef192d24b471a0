// The food step of the import from the previous version: the previous
// version's library foods become foods of the current library, each in the
// current category of its old category's name.
#pragma once

#include "importprev/ImportDriver.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace qv {

class Failure;

// The previous version's nutrient columns, each with the current column that
// takes its value (67 pairs), shared by the food and the recipe steps.
const QList<QPair<QString, QString>>& NutrientRenames();
QStringList OldNutrientColumns();
QStringList CurrentNutrientColumns();

// Columns of the old tables the library steps read (each table is read once
// per run with all of them).
QStringList OldFoodColumns();
QStringList OldFoodGroupColumns();

// The name a previous food is imported under: every "&" becomes "and", then
// leading and trailing blanks go.
QString ImportFoodName(const QString& oldName);
// True for an old category id whose foods are imported (1 to 120, 145 on).
bool ImportedFoodGroup(const QVariant& oldGroupId);
// An old id read as a whole number; nothing for anything else.
std::optional<qint64> OldId(const QVariant& value);

// Text without leading and trailing blanks (spaces only).
QString TrimBlanks(const QString& text);

// The message when the previous program database is not beside the user
// database.
QString MissingProgramDbText();

// The current nutrient columns of `currentTable` that take a value from the
// old `foods` table, and where each value stands in an old row.
struct NutrientMapping {
    QStringList targets;
    QList<int> from;
    QVariantList values(const QVariantList& oldRow) const;
};
NutrientMapping MapNutrients(const OldTable& oldFoods, const QString& currentTable);

// "<what> : <file>, table <table>, row <n> ("<name>"): <reason>", the
// message of a step that was rolled back.
QString RowFailureText(const QString& what, const QString& file, const QString& table, qsizetype row,
                       const QString& name, const QString& reason);

// Marks a step rolled back after `f`: its failure text as RowFailureText
// gives it, nothing added or skipped, no notes.
void RolledBack(StepResult& result, const Failure& f, const QString& what, const QString& file, const QString& table,
                qsizetype row, const QString& name);

// The step.
StepResult ImportFoods(ImportSession& session);

} // namespace qv
