// The recipe step of the import from the previous version, and the recipe
// patch that writes the older ingredient store into the instructions.
#pragma once

#include "importprev/ImportDriver.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qv {

struct IngredientLine;

// "\r\n\r\nIngredients\r\n\r\n" and a line per ingredient: amount, " ",
// measure, " ", food name, two blanks, preparation, "\r\n" (a null value
// adds nothing).
QString IngredientText(const QList<IngredientLine>& lines);

// The instructions with the ingredient text after them: plain text trimmed
// of blanks and followed by it; rich text gets it as paragraphs at its end.
// Unchanged when they already end with it.
QString AppendIngredients(const QString& instructions, const QList<IngredientLine>& lines);

// The step.
StepResult importrecipes(ImportSession& session);

// Writes every recipe's lines of `recipe_ingredients` (when that table
// exists) into its instructions; the number of recipes changed.
int PatchRecipes(const QSqlDatabase& db);

} // namespace qv
