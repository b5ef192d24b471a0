// The recipe book's tests: recipes, lines and categories put straight into
// the program database, and the window opened as the menu opens it.
#pragma once

#include "core/Database.h"
#include "core/FoodDialogs.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "recipes/frmRecipe.h"
#include "records/NutrientLayout.h"
#include "support/Fixture.h"
#include "support/NutrientRows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <map>

namespace qv::test {

class RecipeTest : public QvTest {
protected:
    void TearDown() override
    {
        Unload<frmRecipe>();
        processEvents();
        QvTest::TearDown();
    }

    static frmRecipe* open(std::optional<qint64> key = std::nullopt)
    {
        frmRecipe* f = DefaultInstance<frmRecipe>();
        f->setOpeningKey(key);
        f->ensureLoaded();
        return f;
    }

    static qint64 addCategory(const QString& name, const QString& type = "Recipes")
    {
        return Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)", {name, type})
            .lastInsertId()
            .toLongLong();
    }

    // A recipe with its totals by nutrient position.
    static qint64 addRecipe(const QString& name, const QString& category = "Desserts", const QVariant& serves = 4,
                            const std::map<int, QVariant>& totals = {})
    {
        return InsertWithNutrients(NutrientTable::RecipeTitles, {"recipe_name", "category", "serves"},
                                   {name, category, serves}, totals);
    }

    // An ingredient line of a recipe with its values by nutrient position.
    static qint64 addLine(qint64 recipe, const QString& name, const QVariant& amount, const QString& measure,
                          const std::map<int, QVariant>& nutrients = {}, const QVariant& points = 0)
    {
        return InsertWithNutrients(NutrientTable::Foods, {"recipe_id", "Name", "amount", "Measure", "points"},
                                   {recipe, name, amount, measure, points}, nutrients);
    }

    // The nutrient position of a nutrient by name (0 when not listed).
    static int position(const QString& nutrient)
    {
        const QList<NutrientInfo> list = NutrientList();
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name == nutrient) return i + 1;
        return 0;
    }

    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static QStringList texts(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // The texts of a grid row from column `from` on.
    static QStringList row(const SpreadGrid* grid, int r, int from = IngredientColumn::Food, int count = 3)
    {
        QStringList out;
        for (int c = from; c < from + count; ++c) out << grid->cellText(c, r);
        return out;
    }
    // Chooses a recipe in the list by its text, as a click does.
    static void choose(frmRecipe* f, const QString& name)
    {
        for (int i = 0; i < f->cboRecipe->count(); ++i)
            if (f->cboRecipe->item(i)->text() == name) {
                f->cboRecipe->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
                return;
            }
        ADD_FAILURE() << "no entry " << name.toStdString();
    }
    // Text typed into a box, key by key.
    static void typeInto(QWidget* box, const QString& text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    }
    // A click on a cell of the ingredient grid.
    static void clickLine(frmRecipe* f, int r)
    {
        f->SSMeals->setActiveCell(IngredientColumn::Food, r);
        emit f->SSMeals->clicked(IngredientColumn::Food, r);
    }
};

} // namespace qv::test
