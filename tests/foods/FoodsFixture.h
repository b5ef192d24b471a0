// The food library's tests: a fresh program database with the shipped
// nutrients and categories, and small helpers that add categories and foods.
#pragma once

#include "core/Database.h"
#include "records/NutrientLayout.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "support/Fixture.h"
#include "support/GridTyping.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <map>

namespace qv::test {

class FoodsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // An ASSERT that fails in the base SetUp does not stop this one, and the statement below
        // needs an open database.
        if (HasFatalFailure()) return;
        // Each test lays the recipe categories it needs.
        Exec(ProgramDb(), "DELETE FROM food_groups WHERE \"type\" = 'Recipes'");
    }

    qint64 addCategory(const QString& name, const QString& type = "Foods")
    {
        // Both column names are quoted because group is a keyword of SQL. The id of the new row is
        // returned for use in addFood.
        return Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)", {name, type})
            .lastInsertId()
            .toLongLong();
    }

    // A food with its nutrient values by position (others take the defaults).
    qint64 addFood(const QVariant& groupId, const QString& name, double amount = 100, const QString& measure = "grams",
                   const std::map<int, QVariant>& nutrients = {}, const QVariant& recipeId = QVariant())
    {
        QStringList columns = {"group_id", "recipe_id", "Name", "amount", "Measure"};
        QVariantList values = {groupId, recipeId, name, amount, measure};
        for (const auto& [k, v] : nutrients) {
            // The map holds a position at most once, so no column is named twice in the statement.
            // {{1, 380}} adds the first nutrient's column and the value 380.
            columns << NutrientColumn(NutrientTable::Foods, k);
            values << v;
        }
        const QStringList marks(columns.size(), "?");
        return Exec(ProgramDb(), QString("INSERT INTO foods (%1) VALUES (%2)").arg(columns.join(","), marks.join(",")),
                    values)
            .lastInsertId()
            .toLongLong();
    }

    QVariant food(qint64 id, const QString& column)
    {
        // The column becomes part of the statement, so a name with blanks must come quoted; the id
        // is bound.
        return Scalar(ProgramDb(), QString("SELECT %1 FROM foods WHERE food_id = ?").arg(column), {id});
    }
    QVariant nutrient(qint64 id, int k) { return food(id, NutrientColumn(NutrientTable::Foods, k)); }
    int foods(const QString& where = "1", const QVariantList& values = {})
    {
        // The default condition 1 is true for each row and counts the whole table. Values for
        // question marks in the condition are bound in order.
        return count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE " + where, values);
    }
    qint64 groupId(const QString& name)
    {
        return Scalar(ProgramDb(), "SELECT group_id FROM food_groups WHERE \"group\" = ?", {name}).toLongLong();
    }

    // A person types the text, key by key.
    static void typeKeys(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            // The event carries the character as text and 0 as its key code, so it reaches code
            // that reads text() but not code that looks for a certain key. No release follows.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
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
    // Picks an entry of a list as a person does: a click of the mouse on it.
    static void choose(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // nothing chosen.
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        // When several entries have the same text, the first is clicked; chooseRow can reach the
        // others.
        click(list, found.first());
    }
    static void chooseRow(QListWidget* list, int row)
    {
        ASSERT_TRUE(list->item(row)) << row;
        click(list, list->item(row));
    }
    static void click(QListWidget* list, QListWidgetItem* item)
    {
        // A list that is not on screen may have no layout yet, so its window is shown before
        // positions are asked for.
        if (!list->isVisible()) list->window()->show();
        // An entry outside the visible part must be scrolled in first, or the click would land
        // beside the viewport.
        list->scrollToItem(item);
        const QRect r = list->visualItemRect(item);
        ASSERT_TRUE(list->isVisible() && r.isValid());
        // visualItemRect counts from the viewport's corner, so the click goes to the viewport and
        // not to the list around it.
        Click(list->viewport(), r.center());
    }
};

} // namespace qv::test
