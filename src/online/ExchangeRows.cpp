#include "online/ExchangeRows.h"

#include "core/Database.h"

#include <QHash>
#include <cmath>

namespace qv {

namespace {

constexpr qint64 FavoritesGroup = 1;   // " My Favorites"

// The food category a page's number files the food under.
class GroupCheck {
public:
    qint64 filedUnder(const QVariant& pageValue)
    {
        const double number = pageValue.toDouble();
        if (!(std::abs(number) < 9.0e15) || number != std::floor(number)) return FavoritesGroup;
        const qint64 id = qint64(number);
        auto it = known_.constFind(id);
        if (it == known_.constEnd())
            it = known_.insert(id, exists_.scalar({id}).isValid());
        return *it ? id : FavoritesGroup;
    }

private:
    Statement exists_{ProgramDb(), QStringLiteral("SELECT 1 FROM food_groups WHERE group_id = ?")};
    QHash<qint64, bool> known_;
};

} // namespace

ExchangeStoreResult StoreExchangeFoods(const QList<Columns>& foods)
{
    ExchangeStoreResult result;
    if (foods.isEmpty()) return result;
    Transaction page(ProgramDb());
    GroupCheck groups;
    for (const Columns& food : foods) {
        try {
            Transaction one(ProgramDb());
            Columns values = food;
            for (auto& [column, value] : values) {
                if (column.compare(QLatin1String("Group_ID"), Qt::CaseInsensitive) == 0) value = groups.filedUnder(value);
            }
            InsertRow(ProgramDb(), QStringLiteral("foods"), values);
            one.commit();
            ++result.stored;
        } catch (const Failure& f) {
            result.failedItem = result.stored + 1;
            result.failure = f;
            break;
        }
    }
    page.commit();
    return result;
}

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

bool ExchangeExerciseExists(const ExchangeExercise& e)
{
    return Scalar(ProgramDb(), QStringLiteral("SELECT 1 FROM strength_exercises WHERE exercise = ? AND category = ? LIMIT 1"),
                  {e.exercise, e.category})
        .isValid();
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
    for (int i = 0; i < images.size(); ++i) values.append({images[i], e.pictures.value(i)});
    values.append({QStringLiteral("category"), e.category});
    return InsertRow(ProgramDb(), QStringLiteral("strength_exercises"), values);
}

} // namespace qv
