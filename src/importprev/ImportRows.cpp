/*
 * Holds the SQL with which the import reads and writes the current databases. One group of
 * functions loads existing rows as sets, maps or counts under a text key; the other inserts,
 * updates or deletes rows. The key builders are separate functions so that a row from elsewhere
 * can be given exactly the key its stored twin has. Each lookup is a snapshot: rows written after
 * it was taken are not in it, so a caller that needs them must add them itself. Where several rows
 * share a key and one id is wanted, the lowest id wins.
 */
#include "importprev/ImportRows.h"

#include "records/NutrientLayout.h"

#include <QSqlQuery>

namespace qv {

namespace {

// Three gives "?,?,?" and zero gives an empty text, so the callers add the comma before the marks
// themselves.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names) quoted << QuoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

// `grams` is written as a literal 0 and takes no bound value. With two nutrients the statement
// names eight columns but has seven marks: the five that addFood binds first, then the two
// nutrients.
QString foodInsert(const QStringList& nutrients)
{
    QString sql = QStringLiteral("INSERT INTO foods (group_id, Name, amount, Measure, points, grams");
    if (!nutrients.isEmpty()) sql += QLatin1Char(',') + quotedList(nutrients);
    return sql + QStringLiteral(") VALUES (?,?,?,?,?,0") + (nutrients.isEmpty() ? QString() : QLatin1Char(',') + placeholders(int(nutrients.size())))
           + QLatin1Char(')');
}

// Six fixed columns come before the nutrients, in the order in which addRecipe lists its values; a
// change to one must be made in the other.
QString recipeInsert(const QStringList& nutrients)
{
    QString sql = QStringLiteral("INSERT INTO recipe_titles (recipe_name, category, serves, Source, photo, Instructions");
    if (!nutrients.isEmpty()) sql += QLatin1Char(',') + quotedList(nutrients);
    return sql + QStringLiteral(") VALUES (") + placeholders(6 + int(nutrients.size())) + QLatin1Char(')');
}

} // namespace

// The result has the length and order of `wanted`, with the table's own spelling, and an empty
// text where the column is absent. Wanted Fat and Iron on a table that has only "fat" gives "fat"
// and "". Position i therefore still belongs to wanted column i.
QStringList ExistingColumns(const QSqlDatabase& db, const QString& table, const QStringList& wanted)
{
    QStringList have;
    QSqlQuery info = Exec(db, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)));
    while (info.next()) have << info.value(1).toString();
    QStringList out;
    for (const QString& w : wanted) {
        QString found;
        for (const QString& h : have)
            if (h.compare(w, Qt::CaseInsensitive) == 0) found = h;
        out << found;
    }
    return out;
}

// The order of `nutrients` is fixed here for the life of the object, and addFood must be given its
// values in the same order.
FoodImportRows::FoodImportRows(const QSqlDatabase& db, const QStringList& nutrients)
    : db_(db),
      category_(db, QStringLiteral("INSERT INTO food_groups (\"group\", \"type\") VALUES (?, ?)")),
      food_(db, foodInsert(nutrients)),
      nutrientCount_(int(nutrients.size()))
{
}

QSet<QString> FoodImportRows::foodNames()
{
    QSet<QString> names;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT Name FROM foods"));
    while (q.next()) names.insert(FoldedName(q.value(0).toString()));
    return names;
}

// Ids come highest first and a later insert replaces an earlier one. If groups 9 and 3 fold to the
// same name, 9 is stored and then overwritten by 3, so the lowest id stays.
QHash<QString, qint64> FoodImportRows::categories()
{
    QHash<QString, qint64> ids;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT group_id, \"group\" FROM food_groups ORDER BY group_id DESC"));
    while (q.next()) ids.insert(FoldedName(q.value(1).toString()), q.value(0).toLongLong());
    return ids;
}

qint64 FoodImportRows::addCategory(const QString& group, const QVariant& type)
{
    return category_.run({group, type}).lastInsertId().toLongLong();
}

// A null amount, points or nutrient is stored as 0, while a null measure is passed on as it is. A
// nutrient list that is too short is filled up: three columns and the single value 1.5 give 1.5,
// 0, 0. Values beyond the column count are ignored.
void FoodImportRows::addFood(qint64 groupId, const QString& name, const QVariant& amount, const QVariant& measure,
                             const QVariant& points, const QVariantList& nutrients)
{
    QVariantList values{groupId, name, amount.isNull() ? QVariant(0.0) : amount, measure,
                        points.isNull() ? QVariant(0.0) : points};
    for (int i = 0; i < nutrientCount_; ++i) {
        const QVariant v = nutrients.value(i);
        values << (v.isNull() ? QVariant(0.0) : v);
    }
    food_.run(values);
}

RecipeImportRows::RecipeImportRows(const QSqlDatabase& db, const QStringList& nutrients)
    : db_(db), recipe_(db, recipeInsert(nutrients)), nutrientCount_(int(nutrients.size()))
{
}

QSet<QString> RecipeImportRows::recipeNames()
{
    QSet<QString> names;
    QSqlQuery q = Exec(db_, QStringLiteral("SELECT recipe_name FROM recipe_titles"));
    while (q.next()) names.insert(FoldedName(q.value(0).toString()));
    return names;
}

// Unlike addFood, this keeps nulls: a nutrient that is null or lacking in the list is bound as
// null, not as 0. Returns the id of the new row.
qint64 RecipeImportRows::addRecipe(const QString& name, const QVariant& category, const QVariant& serves,
                                   const QVariant& source, const QVariant& photo, const QVariant& instructions,
                                   const QVariantList& nutrients)
{
    QVariantList values{name, category, serves, source, photo, instructions};
    for (int i = 0; i < nutrientCount_; ++i) values << nutrients.value(i);
    return recipe_.run(values).lastInsertId().toLongLong();
}

// RecipeIngredientLines fails on a database without this table, so ask here first.
bool HasRecipeIngredients(const QSqlDatabase& db)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'recipe_ingredients' COLLATE NOCASE"))
               .toInt()
           > 0;
}

// All rows are copied out before the return, so a caller can pass the ids to SetRecipeInstructions
// with no read of the same table still open.
QList<RecipeInstructions> AllRecipeInstructions(const QSqlDatabase& db)
{
    QList<RecipeInstructions> out;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT recipe_id, Instructions FROM recipe_titles ORDER BY recipe_id"));
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// Ordered by rowid because SQL promises no order without it. The values stay variants, so a null
// amount can still be told from 0.
QList<IngredientLine> RecipeIngredientLines(const QSqlDatabase& db, qint64 recipeId)
{
    QList<IngredientLine> out;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT amount, Measure, food_name, Preparation FROM recipe_ingredients "
                                          "WHERE recipe_id = ? ORDER BY rowid"),
                       {recipeId});
    while (q.next()) out.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    return out;
}

// An id that matches no row changes nothing and is not reported.
void SetRecipeInstructions(const QSqlDatabase& db, qint64 recipeId, const QString& instructions)
{
    Exec(db, QStringLiteral("UPDATE recipe_titles SET Instructions = ? WHERE recipe_id = ?"), {instructions, recipeId});
}

// --- the libraries of the program database ------------------------------------

QSet<QString> FoldedNames(const QSqlDatabase& db, const QString& table, const QString& column)
{
    QSet<QString> names;
    // Table and column names cannot be bound as parameters, so they are quoted into the statement.
    QSqlQuery q = Exec(db, QStringLiteral("SELECT %1 FROM %2").arg(QuoteIdentifier(column), QuoteIdentifier(table)));
    while (q.next()) names.insert(FoldedName(q.value(0).toString()));
    return names;
}

// The separator character keeps the two parts apart: without it, "ab" with "c" and "a" with "bc"
// would give the same key.
QString TemplateFieldKey(const QString& exercise, const QString& field)
{
    return FoldedName(exercise) + QChar(0x1f) + FoldedName(field);
}

QSet<QString> TemplateFields(const QSqlDatabase& db)
{
    QSet<QString> fields;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT Name, Field_Name FROM exercise_templates"));
    while (q.next()) fields.insert(TemplateFieldKey(q.value(0).toString(), q.value(1).toString()));
    return fields;
}

// Here the table name is compared as data, so it can be bound, and letter case is ignored as
// SQLite does for table names.
bool HasTable(const QSqlDatabase& db, const QString& table)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
               .toInt()
           > 0;
}

// Field 5 of table_info is 0 for a column outside the primary key and otherwise its place in the
// key, counted from 1. Testing for more than 0 therefore marks every column of a key made of
// several.
QList<TableColumn> KeyedColumns(const QSqlDatabase& db, const QString& table)
{
    QList<TableColumn> out;
    QSqlQuery info = Exec(db, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)));
    while (info.next()) out.append({info.value(1).toString(), info.value(5).toInt() > 0});
    return out;
}

// --- the user database ---------------------------------------------------------

RowInsert::RowInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns)
    : columns_(columns),
      insert_(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QuoteIdentifier(table), quotedList(columns), placeholders(int(columns.size()))))
{
}

// Takes one value per column, in the order given to the constructor. That column list must not be
// empty, since SQLite has no insert with empty brackets.
qint64 RowInsert::add(const QVariantList& values) { return insert_.run(values).lastInsertId().toLongLong(); }

// Only the name is folded; day and activity must match to the letter.
QString CalendarItemKey(const QString& day, const QString& activity, const QString& name)
{
    return day + QChar(0x1f) + activity + QChar(0x1f) + FoldedName(name);
}

// Counts instead of a set, because a day can hold the same item twice. Two equal rows give 2, so a
// caller can match them one at a time. A key seen for the first time starts at 0.
QHash<QString, int> CalendarItemCounts(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, int> counts;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", activity, Name FROM calendar WHERE User_ID = ?"), {user});
    while (q.next()) ++counts[CalendarItemKey(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())];
    return counts;
}

QList<CurrentMeal> UserMeals(const QSqlDatabase& db, qint64 user)
{
    QList<CurrentMeal> meals;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT meal, meal_id, starttime FROM user_meals WHERE user_id = ? ORDER BY meal_id"),
                       {user});
    while (q.next()) meals.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString()});
    return meals;
}

qint64 AddUserMeal(const QSqlDatabase& db, qint64 user, const QString& meal, const QString& startTime)
{
    return Exec(db, QStringLiteral("INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES (?, ?, ?, 1)"),
                {user, meal, startTime})
        .lastInsertId()
        .toLongLong();
}

// The meal id is text here and is trimmed, so " 4" and "4" give the same key.
QString MealDayKey(const QString& day, const QString& mealId) { return day + QChar(0x1f) + mealId.trimmed(); }

// For rows of the Nutrition activity, the calendar's category is used as the meal id part of the
// key.
QSet<QString> MealDays(const QSqlDatabase& db, qint64 user)
{
    QSet<QString> days;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", category FROM calendar WHERE User_ID = ? AND activity = 'Nutrition'"),
                       {user});
    while (q.next()) days.insert(MealDayKey(q.value(0).toString(), q.value(1).toString()));
    return days;
}

QString DiaryLineKey(const QString& day, qint64 mealId, const QString& name, const QVariant& amount,
                     const QString& measure)
{
    // Seventeen significant digits tell any two different doubles apart, and a whole 2 and a 2.0
    // both give "2". A null amount gives an empty text, which keeps it distinct from 0, written
    // "0".
    const QString amountText = amount.isNull() ? QString() : QString::number(amount.toDouble(), 'g', 17);
    return day + QChar(0x1f) + QString::number(mealId) + QChar(0x1f) + FoldedName(name) + QChar(0x1f) + amountText
           + QChar(0x1f) + FoldedName(measure);
}

QHash<QString, int> DiaryLineCounts(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, int> counts;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", meal_id, Name, amount, Measure FROM daily_nutrition WHERE user_id = ?"),
                       {user});
    // The selected columns stand in the order of DiaryLineKey's arguments; keep the two in step.
    while (q.next())
        ++counts[DiaryLineKey(q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3),
                              q.value(4).toString())];
    return counts;
}

// Foods that carry a recipe id are left out; null, empty and 0 all count as having none. The
// descending order lets the lowest food id win among names that fold alike.
QHash<QString, qint64> LibraryFoodIds(const QSqlDatabase& programDb)
{
    QHash<QString, qint64> ids;
    QSqlQuery q = Exec(programDb, QStringLiteral("SELECT food_id, Name FROM foods WHERE recipe_id IS NULL OR recipe_id = '' "
                                                 "OR recipe_id = 0 ORDER BY food_id DESC"));
    while (q.next()) ids.insert(FoldedName(q.value(1).toString()), q.value(0).toLongLong());
    return ids;
}

// The text is built inside the initialiser because the statement member needs it at construction.
// Two columns give three marks: one for each new value and the last for the key.
RowUpdate::RowUpdate(const QSqlDatabase& db, const QString& table, const QStringList& columns, const QString& keyColumn)
    : update_(db, [&] {
          QStringList sets;
          for (const QString& c : columns) sets << QuoteIdentifier(c) + QStringLiteral(" = ?");
          return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
              .arg(QuoteIdentifier(table), sets.join(QStringLiteral(", ")), QuoteIdentifier(keyColumn));
      }())
{
}

// The key goes onto a copy of `values`, behind them, since the WHERE mark comes last in the
// statement.
void RowUpdate::set(const QVariantList& values, qint64 key) { update_.run(QVariantList(values) << key); }

// A day may hold several weigh-ins; their ids are listed in ascending order.
QHash<QString, QList<qint64>> WeighInsByDay(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, QList<qint64>> days;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", WeighIn_id FROM WeighIn WHERE user_id = ? ORDER BY WeighIn_id"),
                       {user});
    while (q.next()) days[q.value(0).toString()].append(q.value(1).toLongLong());
    return days;
}

void DeleteWeighIn(const QSqlDatabase& db, qint64 weighInId)
{
    Exec(db, QStringLiteral("DELETE FROM WeighIn WHERE WeighIn_id = ?"), {weighInId});
}

std::optional<qint64> FirstGoalsRow(const QSqlDatabase& db, qint64 user)
{
    const QVariant id = Scalar(db, QStringLiteral("SELECT MIN(WeighIn_Goals_id) FROM WeighIn_Goals WHERE user_id = ?"), {user});
    // MIN over no rows still returns one row, holding null, so a user without goals shows up as a
    // null value and not as an empty result.
    if (id.isNull() || !id.isValid()) return std::nullopt;
    return id.toLongLong();
}

// One key per day: read from the highest down, each insert replaces the one before. Keys 40 and 12
// on the same day leave 12.
QHash<QString, int> FirstCalendarKeys(const QSqlDatabase& db, qint64 user, const QString& activity)
{
    QHash<QString, int> keys;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", \"key\" FROM calendar WHERE User_ID = ? AND activity = ? "
                                          "ORDER BY \"key\" DESC"),
                       {user, activity});
    while (q.next()) keys.insert(q.value(0).toString(), q.value(1).toInt());
    return keys;
}

// The start goes in as its plain text, so the same time written in two ways gives two keys.
QString AppointmentKey(const QString& day, const QVariant& start, const QString& name)
{
    return day + QChar(0x1f) + start.toString() + QChar(0x1f) + FoldedName(name);
}

QHash<QString, int> AppointmentCounts(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, int> counts;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", starttime, Name FROM calendar WHERE User_ID = ? AND activity = ?"),
                       {user, QStringLiteral("Appointment")});
    while (q.next()) ++counts[AppointmentKey(q.value(0).toString(), q.value(1), q.value(2).toString())];
    return counts;
}

// Keeps the entry with the lowest key for each day, together with that row's own comment. A null
// comment becomes an empty text.
QHash<QString, JournalEntry> JournalEntries(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, JournalEntry> entries;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", \"key\", comment FROM calendar WHERE User_ID = ? AND activity = ? "
                                          "ORDER BY \"key\" DESC"),
                       {user, QStringLiteral("Journal")});
    while (q.next()) entries.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toString()});
    return entries;
}

// Picked by category, not by activity, so every row of that category marks its day.
QSet<QString> WellnessDays(const QSqlDatabase& db, qint64 user)
{
    QSet<QString> days;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\" FROM calendar WHERE User_ID = ? AND category = 'Wellness'"), {user});
    while (q.next()) days.insert(q.value(0).toString());
    return days;
}

QString MedLineKey(const QString& day, const QVariant& time, const QString& med, const QVariant& amount,
                   const QVariant& amount2, const QString& measure)
{
    // A null stays an empty text and a 0 becomes "0". With the separators, the amounts 1 and null
    // give a different key from null and 1.
    const auto number = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 17); };
    return day + QChar(0x1f) + time.toString() + QChar(0x1f) + FoldedName(med) + QChar(0x1f) + number(amount)
           + QChar(0x1f) + number(amount2) + QChar(0x1f) + FoldedName(measure);
}

QHash<QString, int> MedLineCounts(const QSqlDatabase& db, qint64 user)
{
    QHash<QString, int> counts;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Date\", \"time\", med, amount, amount2, Measure FROM daily_meds "
                                          "WHERE user_id = ?"),
                       {user});
    // Equal lines are counted, so a dose logged twice at the same time stays two. The fields are
    // passed in the order MedLineKey takes them.
    while (q.next())
        ++counts[MedLineKey(q.value(0).toString(), q.value(1), q.value(2).toString(), q.value(3), q.value(4),
                            q.value(5).toString())];
    return counts;
}

} // namespace qv
