// The nutrition diary's tests: a current user, and helpers that put foods,
// recipes, meals and diary rows straight into the databases.
#pragma once

#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "core/globals.h"
#include "nutrition/frmMainNutrition.h"
#include "support/Fixture.h"
#include "support/NutrientRows.h"

#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <map>

namespace qv::test {

// Gives each diary test a signed-in user on a fixed day and writes its rows straight into the two
// databases, past the window's own code. Foods, recipes and categories go to the program database;
// meals and diary rows go to the user database, and an inserter returns the new row's key for
// later calls. Since the window reads at load, rows it should list go in before open(); rows added
// later need one of its refresh calls.
class NutritionTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the user would be added to databases that may not be open.
        if (HasFatalFailure()) return;
        user = AddUser("Dana");
        SetCurrentUser(user);
        // A fixed day keeps literal dates in the tests in step with what the window shows.
        CurrentDate = "2026-03-05";
        // Each test lays the recipe categories it needs.
        Exec(ProgramDb(), "DELETE FROM food_groups WHERE \"type\" = 'Recipes'");
    }

    // The diary window, loaded as when it is first shown.
    static frmMainNutrition* open()
    {
        frmMainNutrition* w = DefaultInstance<frmMainNutrition>();
        w->ensureLoaded();
        return w;
    }

    qint64 addCategory(const QString& name, const QString& type = "Foods")
    {
        return Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)", {name, type})
            .lastInsertId()
            .toLongLong();
    }

    // A food with nutrient values by position (the others keep the defaults).
    qint64 addFood(const QVariant& groupId, const QString& name, const QVariant& amount = 100,
                   const QString& measure = "grams", const std::map<int, QVariant>& nutrients = {},
                   const QVariant& points = 0)
    {
        // Column names and values pair up by position, so a column added to one list needs its
        // value at the same place in the other.
        return InsertWithNutrients(NutrientTable::Foods, {"group_id", "Name", "amount", "Measure", "points"},
                                   {groupId, name, amount, measure, points}, nutrients);
    }

    // A recipe with its totals by position.
    qint64 addRecipe(const QString& name, const QVariant& serves, const QString& category = "Dinners",
                     const std::map<int, QVariant>& totals = {})
    {
        return InsertWithNutrients(NutrientTable::RecipeTitles, {"recipe_name", "category", "serves"},
                                   {name, category, serves}, totals);
    }

    qint64 addMeal(const QString& name, const QVariant& time, qint64 owner = 0)
    {
        // An owner of 0 stands for the fixture's user; pass another user's key to test that rows
        // are kept apart.
        return Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (?, ?, ?, 1)",
                    {owner ? owner : user, name, time})
            .lastInsertId()
            .toLongLong();
    }

    // A diary row; nutrient values by position.
    qint64 addDiaryRow(qint64 mealId, const QString& name, const QString& date, const std::map<int, QVariant>& nutrients = {},
                       const QVariant& amount = 1, const QString& measure = "cup", const QVariant& points = QVariant(),
                       qint64 owner = 0, const QString& mealName = QString())
    {
        QStringList columns = {"user_id", "\"Date\"", "meal_id", "meal_name", "food_id", "Name", "amount", "Measure",
                               "points"};
        // Each row gets food_id 7. Tests that care about the food or recipe behind a row update it
        // afterwards.
        QVariantList values = {owner ? owner : user, date, mealId, mealName, 7, name, amount, measure, points};
        for (const auto& [k, v] : nutrients) {
            // Column and value are appended together so they stay paired. Two nutrients make 11
            // columns, and the statement then gets 11 question marks from columns.size().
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

    // A column of the diary rows of the user, in entry order.
    QVariantList diary(const QString& column, const QString& where = "1", const QVariantList& values = {})
    {
        // The parameter named column hides the inherited method, hence this->. The default
        // condition of 1 keeps every row whoever owns it, so a test with several users must filter
        // for itself.
        return this->column(UserDb(), QString("SELECT %1 FROM daily_nutrition WHERE %2 ORDER BY auto_id").arg(column, where),
                            values);
    }
    QVariant diaryNutrient(qint64 autoId, int k)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound.
        return Scalar(UserDb(),
                      QString("SELECT %1 FROM daily_nutrition WHERE auto_id = ?").arg(NutrientColumn(NutrientTable::DailyNutrition, k)),
                      {autoId});
    }
    int diaryRows() { return count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition"); }
    int calendarRows() { return count(UserDb(), "SELECT COUNT(*) FROM calendar"); }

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

    qint64 user = 0;
};

} // namespace qv::test
