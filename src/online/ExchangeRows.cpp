/*
 * Writes the rows planned from an exchange page into the program's database and looks up what the
 * library already holds under the same name. The caller first asks the Find procedures for an
 * existing item, then passes the key found for a recipe or training plan to its Store procedure,
 * which overwrites that item instead of adding one. Foods are kept up to the first that fails,
 * while a workout, recipe or plan is stored whole or not at all. Recipe records carry no column
 * names, so their fields are matched to columns by the tables' own order, read from the database
 * at each store.
 */
#include "online/ExchangeRows.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"

#include <QHash>
#include <cmath>

namespace qv {

namespace {

constexpr qint64 FavoritesGroup = 1;   // " My Favorites"

// The food category a page's number files the food under.
class GroupCheck {
public:
    // Gives the page's number back when food_groups has a row with that key, else the favorites
    // group. With categories 1 to 20 in the table, 12 stays 12, while 12.5 and 999 both become 1.
    qint64 filedUnder(const QVariant& pageValue)
    {
        const double number = pageValue.toDouble();
        // The comparison is negated so that NaN, which fails any comparison, is turned away too.
        // The bound lies below 2^53, so a whole number that passes converts to qint64 exactly and
        // without overflow.
        if (!(std::abs(number) < 9.0e15) || number != std::floor(number)) return FavoritesGroup;
        const qint64 id = qint64(number);
        auto it = known_.constFind(id);
        // The answer is remembered whether the category exists or not, so a page of many foods in
        // one category runs the query once. This holds as long as no category is added or removed
        // during the object's life.
        if (it == known_.constEnd())
            it = known_.insert(id, exists_.scalar({id}).isValid());
        return *it ? id : FavoritesGroup;
    }

private:
    Statement exists_{ProgramDb(), QStringLiteral("SELECT 1 FROM food_groups WHERE group_id = ?")};
    QHash<qint64, bool> known_;
};

// A column a page's record fills by position.
struct PositionColumn {
    QString name;
    bool number = false;
};

// The columns of `table` from position 3 on (counted from 0), in the table's
// order, its own key left out: what a recipe page's records fill.
QList<PositionColumn> ColumnsFromPosition3(const QString& table)
{
    // The order by cid is what gives a position its meaning: adding, removing or moving a column
    // in the table changes which field of a page lands where.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {table});
    QList<PositionColumn> columns;
    for (int position = 0; q.next(); ++position) {
        // The position advances for skipped columns too, since it counts the table's columns and
        // not those kept. The list index is therefore the position less 3, as long as no key
        // column lies past the first three.
        if (position < 3 || q.value(2).toInt() != 0) continue;
        const QString type = q.value(1).toString().toUpper();
        // The declared type decides whether a field must be a valid number or is taken as text. A
        // type with none of these parts, such as VARCHAR(50), counts as text.
        const bool number = type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL"))
                         || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))
                         || type.contains(QLatin1String("NUM"));
        columns.append({q.value(0).toString(), number});
    }
    return columns;
}

// A record of the page that cannot be stored; the write is rolled back.
struct RecordError {
    // Says which record was refused and why. It is thrown from within the recipe's transaction and
    // turned into a result by StoreExchangeRecipe, so it never reaches that procedure's caller.
    QString message;
};

// The values of `fields` for `columns`, the k-th field for the k-th column.
Columns PositionValues(const QList<PositionColumn>& columns, const QStringList& fields, const QString& record)
{
    // Too many fields refuse the record, as the surplus has no column to go to. Too few are
    // accepted: the columns past the last field are simply not named in the result.
    if (fields.size() > columns.size())
        throw RecordError{QStringLiteral("%1 has %2 fields; it can have %3.")
                              .arg(record, QString::number(fields.size()), QString::number(columns.size()))};
    Columns values;
    for (int k = 0; k < fields.size(); ++k) {
        const PositionColumn& c = columns[k];
        if (!c.number) {
            values.append({c.name, CutText(fields[k], k == 0 ? 254 : 255)});
            continue;
        }
        QString problem;
        const std::optional<double> number = ExchangeFoodValue(fields[k], c.name, problem);
        // The number in the message is the index from 0, so the name is field 0 and the piece
        // after it field 1. An empty field is no error here: it gives 0.
        if (!number) throw RecordError{QStringLiteral("%1, field %2 (%3): %4").arg(record, QString::number(k), c.name, problem)};
        values.append({c.name, *number});
    }
    return values;
}

// The key of the recipe category of that name, added when missing.
qint64 RecipeCategoryKey(const QString& name)
{
    // The type condition keeps a food category of the same name from being taken for the recipe's.
    // A category added here belongs to the caller's transaction and goes with it if the recipe is
    // refused later.
    const QVariantList keys = RowsNamed(ProgramDb(), QStringLiteral("food_groups"), QStringLiteral("group"), name,
                                        QStringLiteral("\"type\" = 'Recipes'"));
    if (!keys.isEmpty()) return keys.first().toLongLong();
    return InsertRow(ProgramDb(), QStringLiteral("food_groups"),
                     {{QStringLiteral("group"), name}, {QStringLiteral("type"), QStringLiteral("Recipes")}});
}

// The first of the rows of `table` whose `column` holds `name`, if any.
std::optional<qint64> FirstKey(const QString& table, const QString& column, const QString& name)
{
    const QVariantList keys = RowsNamed(ProgramDb(), table, column, name);
    if (keys.isEmpty()) return std::nullopt;
    return keys.first().toLongLong();
}

// The library foods by their names' keys: not a recipe's line or row, the
// first added of a name. Read once for a recipe's ingredients; a food added
// meanwhile is told with `add`.
class LibraryFoods {
public:
    LibraryFoods()
    {
        QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT food_id, Name FROM foods WHERE (recipe_id = 0 OR "
                                                       "recipe_id IS NULL) AND Name IS NOT NULL ORDER BY food_id"));
        while (q.next()) add(q.value(1).toString(), q.value(0));
    }
    // An invalid QVariant means that the library has no food of that name.
    QVariant find(const QString& name) const { return ids_.value(NameKey(name)); }
    void add(const QString& name, const QVariant& id)
    {
        const QString key = NameKey(name);
        // An entry already there is kept. With foods 5 and 9 of the same key, the query's order
        // brings 5 first, and 9 does not displace it.
        if (!ids_.contains(key)) ids_.insert(key, id);
    }

private:
    QHash<QString, QVariant> ids_;
};

} // namespace

// Stores the foods in page order and stops at the first that fails. The failure is returned in the
// result rather than thrown, together with the food's place, so that the message can name it.
ExchangeStoreResult StoreExchangeFoods(const QList<Columns>& foods)
{
    ExchangeStoreResult result;
    if (foods.isEmpty()) return result;
    Transaction page(ProgramDb());
    GroupCheck groups;
    for (const Columns& food : foods) {
        try {
            // One INSERT lands whole or not at all, so a food that fails leaves
            // nothing of itself and the foods before it stay.
            Columns values = food;
            for (auto& [column, value] : values) {
                if (column.compare(QLatin1String("Group_ID"), Qt::CaseInsensitive) == 0) value = groups.filedUnder(value);
            }
            InsertRow(ProgramDb(), QStringLiteral("foods"), values);
            ++result.stored;
        } catch (const Failure& f) {
            // Counted from 1: when the third food fails, two are stored and this gives 3. The
            // caller subtracts 1 to find the food in its list.
            result.failedItem = result.stored + 1;
            result.failure = f;
            break;
        }
    }
    // Reached after a failure as well, because the loop catches it and breaks. Without this commit
    // the foods stored before the failing one would be lost.
    page.commit();
    return result;
}

// Adds a new workout at each call, with no search for one of the same name. The workout row goes
// in first because its key ties the lines to it, and a failing line takes the whole workout back.
qint64 StoreExchangeWorkout(const ExchangeWorkout& workout)
{
    Transaction t(ProgramDb());
    const qint64 id = InsertRow(ProgramDb(), QStringLiteral("workouts"),
                                {{QStringLiteral("workout_name"), workout.name},
                                 {QStringLiteral("Workout_Desc"), workout.description},
                                 {QStringLiteral("category"), workout.category},
                                 {QStringLiteral("Group"), QStringLiteral("Total Body")}});
    for (const ExchangeWorkoutLine& l : workout.lines) {
        InsertRow(ProgramDb(), QStringLiteral("workout_exercises"),
                  {{QStringLiteral("workout_id"), id},
                   {QStringLiteral("workout_name"), l.name},
                   {QStringLiteral("Group"), l.group},
                   {QStringLiteral("exercise"), l.exercise},
                   {QStringLiteral("Sets"), l.sets},
                   {QStringLiteral("reps"), l.reps},
                   {QStringLiteral("weight"), l.weight},
                   {QStringLiteral("goal"), l.goal},
                   {QStringLiteral("Comments"), l.comments},
                   {QStringLiteral("WORDER"), l.order},
                   {QStringLiteral("rest"), l.rest}});
    }
    t.commit();
    return id;
}

// Returns the picture names of the first match in key order, always four, with an empty text where
// a column holds none. The caller fetches only pictures found in this list, so nullopt, meaning no
// such exercise, must stay distinct from four empty names.
std::optional<QStringList> FindExchangeExercise(const ExchangeExercise& e)
{
    // Name and category in any letter case of any script, compared here.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT exercise, category, image1, Image2, Image3, Image4 "
                                                   "FROM strength_exercises ORDER BY exercise_id"));
    while (q.next()) {
        if (!SameName(q.value(0).toString(), e.exercise) || !SameName(q.value(1).toString(), e.category)) continue;
        QStringList pictures;
        for (int i = 2; i < 6; ++i) pictures << q.value(i).toString();
        return pictures;
    }
    return std::nullopt;
}

qint64 StoreExchangeExercise(const ExchangeExercise& e)
{
    const QStringList images = {QStringLiteral("image1"), QStringLiteral("Image2"), QStringLiteral("Image3"),
                                QStringLiteral("Image4")};
    Columns values = {{QStringLiteral("exercise"), e.exercise},
                      {QStringLiteral("Group"), e.group},
                      {QStringLiteral("Beginner"), e.beginner ? 1 : 0},
                      {QStringLiteral("Intermediate"), e.intermediate ? 1 : 0},
                      {QStringLiteral("Advanced"), e.advanced ? 1 : 0},
                      {QStringLiteral("Type"), e.type},
                      {QStringLiteral("Equipment"), e.equipment},
                      {QStringLiteral("MinorGroups"), e.minorGroups},
                      {QStringLiteral("Instruction"), e.instruction},
                      {QStringLiteral("Perc_Lift"), e.percLift},
                      {QStringLiteral("Lift"), e.lift}};
    // A missing picture gives an empty text: with two names, Image3 and Image4 are stored empty.
    // Names past the fourth are not stored.
    for (int i = 0; i < images.size(); ++i) values.append({images[i], e.pictures.value(i)});
    values.append({QStringLiteral("category"), e.category});
    const qint64 id = InsertRow(ProgramDb(), QStringLiteral("strength_exercises"), values);
    // Announced only once the row is in, so that a listener reading the table finds it. A failed
    // insert throws before this point and announces nothing.
    StrengthLibraryNotifier::announceChange();
    return id;
}

std::optional<qint64> FindExchangeRecipe(const QString& name)
{
    return FirstKey(QStringLiteral("recipe_titles"), QStringLiteral("recipe_name"), name);
}

// Stores the title row, the ingredient lines and the recipe's own foods row in one transaction. A
// record that does not fit comes back as the result's message with key 0; a database Failure is
// not caught here and passes to the caller.
ExchangeItemResult StoreExchangeRecipe(const ExchangeRecipe& recipe, std::optional<qint64> replaced)
{
    const QString titles = QStringLiteral("recipe_titles");
    const QString ingredients = QStringLiteral("recipe_ingredients");
    const QString foods = QStringLiteral("foods");
    const QList<PositionColumn> lineColumns = ColumnsFromPosition3(ingredients);
    const QList<PositionColumn> foodColumns = ColumnsFromPosition3(foods);
    QStringList titleColumns = TableColumns(ProgramDb(), titles);
    // Lowered because the nutrients are matched by name between two tables whose spelling may
    // differ in letter case.
    for (QString& c : titleColumns) c = c.toLower();
    try {
        Transaction t(ProgramDb());
        const Columns totals = PositionValues(foodColumns, recipe.totals, QStringLiteral("The recipe's totals"));

        // The title row takes the totals' nutrients (foods from position 8 on)
        // by name; a nutrient the page does not give is left empty.
        Columns title = {{QStringLiteral("serves"), recipe.serves},
                         {QStringLiteral("Source"), recipe.source},
                         {QStringLiteral("Instructions"), recipe.instructions},
                         {QStringLiteral("photo"), recipe.photo}};
        // An index into foodColumns, which starts at position 3: 8 - 3 = 5. The five before it are
        // the name, amount, measure, points and grams.
        constexpr int FirstNutrient = 5;   // position 8 of foods
        for (int k = FirstNutrient; k < foodColumns.size(); ++k) {
            if (!titleColumns.contains(foodColumns[k].name.toLower())) continue;
            // With 7 totals, indexes 5 and 6 carry values and the rest are null. The nulls are
            // written on purpose: in a replaced recipe they clear nutrients left from its former
            // contents.
            title.append({foodColumns[k].name, k < totals.size() ? totals[k].second : QVariant()});
        }
        qint64 id = 0;
        QString category = recipe.category;
        if (replaced) {
            id = *replaced;
            UpdateRows(ProgramDb(), titles, title, {{QStringLiteral("recipe_id"), id}});
            // A replaced recipe keeps its stored name and category, so its totals row is filed
            // under that category and not under the page's.
            category = Scalar(ProgramDb(), QStringLiteral("SELECT category FROM recipe_titles WHERE recipe_id = ?"), {id}).toString();
        } else {
            title.prepend({QStringLiteral("category"), recipe.category});
            title.prepend({QStringLiteral("recipe_name"), recipe.name});
            id = InsertRow(ProgramDb(), titles, title);
        }
        const qint64 group = RecipeCategoryKey(category);

        DeleteRows(ProgramDb(), ingredients, {{QStringLiteral("recipe_id"), id}});
        LibraryFoods library;
        for (int i = 0; i < recipe.ingredients.size(); ++i) {
            const QStringList& fields = recipe.ingredients[i];
            const QString record = ExchangeFoodLabel(QStringLiteral("ingredient"), i + 1, fields.value(0));
            Columns line = PositionValues(lineColumns, fields, record);
            // Taken from the checked line, not from the raw field, so that the search uses the
            // name as it was cut for storing.
            const QString name = line.isEmpty() ? QString() : line[0].second.toString();
            QVariant food = library.find(name);
            if (!food.isValid()) {
                // The same fields now fill a foods row, so a record that fitted the ingredient
                // table can still be refused here.
                Columns added = PositionValues(foodColumns, fields, record);
                added.append({QStringLiteral("group_id"), FavoritesGroup});
                added.append({QStringLiteral("recipe_id"), 0});
                food = InsertRow(ProgramDb(), foods, added);
                // Lets a later line find the new food: if "Salt" is listed twice and the library
                // lacks it, the first line adds it and the second links to the same row.
                library.add(name, food);
            }
            line.append({QStringLiteral("recipe_id"), id});
            line.append({QStringLiteral("food_id"), food});
            InsertRow(ProgramDb(), ingredients, line);
        }

        // The recipe's own row of totals replaces every foods row of the recipe.
        DeleteRows(ProgramDb(), foods, {{QStringLiteral("recipe_id"), id}});
        Columns row = totals;
        row.append({QStringLiteral("group_id"), group});
        row.append({QStringLiteral("recipe_id"), id});
        InsertRow(ProgramDb(), foods, row);
        t.commit();
        return {id, QString()};
    } catch (const RecordError& e) {
        return {0, e.message + QLatin1String(NothingOfThePageStored)};
    }
}

std::optional<qint64> FindExchangePlan(const QString& name)
{
    return FirstKey(QStringLiteral("Training_Plans"), QStringLiteral("Name"), name);
}

// Replacing changes only the plan's description; its key, name and category stay as stored.
qint64 StoreExchangeTrainingPlan(const ExchangeTrainingPlan& plan, std::optional<qint64> replaced)
{
    const QString plans = QStringLiteral("Training_Plans");
    const QString detail = QStringLiteral("training_plan_detail");
    Transaction t(ProgramDb());
    qint64 id = 0;
    if (replaced) {
        id = *replaced;
        UpdateRows(ProgramDb(), plans, {{QStringLiteral("Desc"), plan.description}}, {{QStringLiteral("Plan_ID"), id}});
        // The old entries go before the page's are inserted, else both sets would stand under the
        // one plan.
        DeleteRows(ProgramDb(), detail, {{QStringLiteral("Plan_ID"), id}});
    } else {
        id = InsertRow(ProgramDb(), plans,
                       {{QStringLiteral("Name"), plan.name},
                        {QStringLiteral("category"), plan.category},
                        {QStringLiteral("Desc"), plan.description}});
    }
    for (const ExchangePlanEntry& e : plan.entries) {
        InsertRow(ProgramDb(), detail,
                  {{QStringLiteral("Plan_ID"), id},
                   {QStringLiteral("Type"), QStringLiteral("")},
                   {QStringLiteral("week"), e.week},
                   {QStringLiteral("day"), e.day},
                   {QStringLiteral("Name"), e.name},
                   {QStringLiteral("Comments"), e.comments},
                   {QStringLiteral("distance"), e.distance},
                   {QStringLiteral("distanceunit"), e.distanceUnit},
                   {QStringLiteral("speed"), e.speed},
                   {QStringLiteral("SpeedUnit"), e.speedUnit},
                   {QStringLiteral("duration"), e.duration},
                   {QStringLiteral("WORDER"), e.order}});
    }
    t.commit();
    return id;
}

} // namespace qv
