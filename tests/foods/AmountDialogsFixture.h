// The add-food and change-amount dialogs' tests: a recipe book's ingredient
// grid and logged diary lines.
#pragma once

#include "FoodsFixture.h"

#include "core/FoodDialogs.h"
#include "foods/FoodLibrary.h"
#include "records/NutrientLayout.h"

#include <memory>

namespace qv::test {

// Adds a current user to the food database of FoodsTest, so that a test can place foods with the
// inherited helpers and log them for that user.
class AmountDialogsTest : public FoodsTest {
protected:
    void SetUp() override
    {
        FoodsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the database is used.
        if (HasFatalFailure()) return;
        RegisterFoodLibrary();
        user = AddUser("Dana");
        SetCurrentUser(user);
    }

    // An empty ingredient grid with the recipe book's columns.
    std::unique_ptr<SpreadGrid> ingredientGrid()
    {
        auto grid = std::make_unique<SpreadGrid>();
        // The nutrients take one column each after Points, so with 84 of them the last column is
        // Points + 84.
        grid->setMaxCols(IngredientColumn::Points + int(NutrientList().size()));
        grid->setMaxRows(0);
        return grid;
    }

    // A logged line with its values by position (and points, grams).
    qint64 logLine(int mealId, qint64 foodId, double amount, const QString& measure,
                   const std::map<int, QVariant>& nutrients, const QVariant& points = 0, const QVariant& grams = 0)
    {
        QStringList columns = {"user_id", "\"Date\"", "meal_id", "food_id", "Name", "amount", "Measure", "points", "grams"};
        QVariantList values = {user, CurrentDate, mealId, foodId, "Logged food", amount, measure, points, grams};
        for (const auto& [k, v] : nutrients) {
            // Name and value are appended as a pair to keep the two lists in step. One nutrient
            // makes ten columns, and the statement gets ten question marks.
            columns << NutrientColumn(NutrientTable::DailyNutrition, k);
            values << v;
        }
        return Exec(UserDb(),
                    QString("INSERT INTO daily_nutrition (%1) VALUES (%2)")
                        .arg(columns.join(","), QStringList(columns.size(), "?").join(",")),
                    values)
            .lastInsertId()
            .toLongLong();
    }
    QVariant line(qint64 autoId, const QString& column)
    {
        // A column name cannot be bound as a value, so it is put into the text. Names with blanks
        // or hyphens must come quoted, as NutrientColumn gives them.
        return Scalar(UserDb(), QString("SELECT %1 FROM daily_nutrition WHERE auto_id = ?").arg(column), {autoId});
    }
    QVariant lineNutrient(qint64 autoId, int k) { return line(autoId, NutrientColumn(NutrientTable::DailyNutrition, k)); }

    qint64 user = 0;
};

} // namespace qv::test
