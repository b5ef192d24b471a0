/*
 * Reads and writes the goals of one user, each function being one statement on the user database.
 * The writes find their row through KeyOf, and the reads return goals by WORDER. Nothing here
 * opens a transaction or closes gaps in WORDER: a caller that adds, removes or moves goals does
 * both.
 */
#include "profile/GoalRows.h"

#include "core/Database.h"
#include "core/NameKey.h"
#include "core/RowWriter.h"

#include <QSqlQuery>

namespace qv {

namespace {
const QString Goals = QStringLiteral("Goals");

// Names the row by goal and owner together, so a key paired with the wrong user is not enough to
// reach a goal.
Columns KeyOf(qint64 user, qint64 key) { return {{QStringLiteral("Goals_id"), key}, {QStringLiteral("User_ID"), user}}; }
} // namespace

QList<GoalRow> GoalsOf(qint64 user)
{
    // Goals_id settles the order of goals that share a WORDER.
    QList<GoalRow> goals;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Goals_id, goal, targetdate FROM Goals WHERE User_ID = ? "
                                                "ORDER BY WORDER, Goals_id"),
                       {user});
    while (q.next()) goals.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2)});
    return goals;
}

QVariant GoalTargetDate(qint64 key)
{
    return Scalar(UserDb(), QStringLiteral("SELECT targetdate FROM Goals WHERE Goals_id = ?"), {key});
}

std::optional<qint64> GoalWithWords(qint64 user, const QString& goal)
{
    // The query gives the key first and the words second, in list order, so the first match is the
    // one highest in the list.
    const QVariantList keys = KeysOfName(
        Exec(UserDb(), QStringLiteral("SELECT Goals_id, goal FROM Goals WHERE User_ID = ? ORDER BY WORDER, Goals_id"), {user}),
        goal);
    if (keys.isEmpty()) return std::nullopt;
    return keys.first().toLongLong();
}

qint64 AddGoal(qint64 user, int order, const QString& goal, const QVariant& target)
{
    return InsertRow(UserDb(), Goals,
                     {{QStringLiteral("User_ID"), user},
                      {QStringLiteral("WORDER"), order},
                      {QStringLiteral("goal"), goal},
                      {QStringLiteral("targetdate"), target}});
}

void ChangeGoal(qint64 user, qint64 key, const QString& goal, const QVariant& target)
{
    // WORDER is left out, so a changed goal keeps its place.
    UpdateRows(UserDb(), Goals, {{QStringLiteral("goal"), goal}, {QStringLiteral("targetdate"), target}}, KeyOf(user, key));
}

void SetGoalOrder(qint64 user, qint64 key, int order)
{
    UpdateRows(UserDb(), Goals, {{QStringLiteral("WORDER"), order}}, KeyOf(user, key));
}

void DeleteGoal(qint64 user, qint64 key) { DeleteRows(UserDb(), Goals, KeyOf(user, key)); }

} // namespace qv
