// The import from the previous version's tests: the previous version's two
// files written here as SQLite files with the old tables and columns (no
// Access writer exists on Linux), a session whose lines are recorded, and
// helpers to read what landed.
#pragma once

#include "core/Database.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportDriver.h"
#include "support/Fixture.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv::test {

// Runs statements on an SQLite file (made when missing) with its own
// connection.
inline void OnFile(const QString& path, const std::function<void(QSqlDatabase&)>& work)
{
    const QString name = QStringLiteral("old_file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline void OldSql(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
}

class ImportTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(oldFolder()));
    }

    QString oldFolder() const { return folder() + "/qvu-old"; }
    QString userDb() const { return oldFolder() + "/qvu.mdb"; }
    QString programDb() const { return oldFolder() + "/qv.mdb"; }

    // The old user database: users by name and id; with or without the
    // column goaldate in WeighIn_Goals.
    void makeUserDb(const QList<QPair<QString, int>>& users, bool goaldate = true)
    {
        OnFile(userDb(), [&](QSqlDatabase& db) {
            OldSql(db, "CREATE TABLE User_Info (User_ID INTEGER PRIMARY KEY, name TEXT)");
            OldSql(db, goaldate ? "CREATE TABLE WeighIn_Goals (user_id INTEGER, goaldate TEXT)"
                             : "CREATE TABLE WeighIn_Goals (user_id INTEGER)");
            for (const auto& u : users) OldSql(db, "INSERT INTO User_Info (User_ID, name) VALUES (?, ?)", {u.second, u.first});
        });
    }

    // The old program database with its library tables; `leaveOut` names an
    // old nutrient column the foods table lacks.
    void makeProgramDb(const QString& leaveOut = QString())
    {
        QStringList nutrients;
        for (const QString& c : OldNutrientColumns())
            if (c != leaveOut) nutrients << "\"" + c + "\" REAL";
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "CREATE TABLE food_groups (group_id INTEGER PRIMARY KEY, \"Group\" TEXT, Type TEXT)");
            OldSql(db, "CREATE TABLE foods (food_id INTEGER PRIMARY KEY, group_id INTEGER, recipe_id INTEGER, Name TEXT, "
                    "amount REAL, Measure TEXT, points REAL, grams REAL, " + nutrients.join(", ") + ")");
            OldSql(db, "CREATE TABLE recipe_titles (recipe_id INTEGER PRIMARY KEY, recipe_name TEXT, category, "
                    "serves REAL, Source TEXT, photo TEXT, Instructions TEXT)");
            OldSql(db, "CREATE TABLE recipe_ingredients (recipe_id INTEGER, food_id INTEGER, food_name TEXT, amount REAL, "
                    "Measure TEXT, Preparation TEXT)");
        });
    }

    void oldGroup(int id, const QVariant& name, const QVariant& type = QVariant())
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO food_groups (group_id, \"Group\", Type) VALUES (?, ?, ?)", {id, name, type});
        });
    }
    // An old food with old nutrient columns by name.
    void oldFood(const QVariant& group, const QString& name, const QVariantMap& nutrients = {}, double amount = 1,
                 const QString& measure = "cup", double points = 2)
    {
        QStringList columns{"group_id", "Name", "amount", "Measure", "points"};
        QVariantList values{group, name, amount, measure, points};
        QStringList marks{"?", "?", "?", "?", "?"};
        for (auto i = nutrients.begin(); i != nutrients.end(); ++i) {
            columns << "\"" + i.key() + "\"";
            values << i.value();
            marks << "?";
        }
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO foods (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", values);
        });
    }
    void oldRecipe(int id, const QString& name, const QVariant& category, double serves = 4,
                   const QString& source = "Gran", const QString& photo = "cake.jpg")
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO recipe_titles (recipe_id, recipe_name, category, serves, Source, photo) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                {id, name, category, serves, source, photo});
        });
    }
    void oldIngredient(int recipe, const QVariant& amount, const QVariant& measure, const QString& food,
                       const QVariant& preparation)
    {
        OnFile(programDb(), [&](QSqlDatabase& db) {
            OldSql(db, "INSERT INTO recipe_ingredients (recipe_id, food_name, amount, Measure, Preparation) "
                    "VALUES (?, ?, ?, ?, ?)",
                {recipe, food, amount, measure, preparation});
        });
    }

    // A session on the old files whose lines and messages are recorded.
    ImportSession& session()
    {
        lines.clear();
        session_ = std::make_unique<ImportSession>();
        session_->oldUserDbPath = userDb();
        session_->sinks.clearList = [this] { lines.clear(); };
        session_->sinks.addLine = [this](const QString& l) { lines.append(l); };
        session_->sinks.addLineFirst = [this](const QString& l) { lines.prepend(l); };
        return *session_;
    }

    QVariant current(const QString& sql, const QVariantList& values = {}) { return Scalar(ProgramDb(), sql, values); }

    QStringList lines;

private:
    std::unique_ptr<ImportSession> session_;
};

} // namespace qv::test
