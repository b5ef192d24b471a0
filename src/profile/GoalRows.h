// Every statement of the goals window on the user's `Goals`, tested without
// its window. A goal is kept by its Goals_id; WORDER is its place in the list.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace qv {

struct GoalRow {
    qint64 key = 0;
    QString goal;       // trimmed
    QVariant target;    // targetdate as stored
};

// The user's goals in their order.
QList<GoalRow> GoalsOf(qint64 user);
// The stored target date of a goal (invalid when there is no such goal).
QVariant GoalTargetDate(qint64 key);
// The first of the user's goals with these words (letter case in any script
// aside, as SameName compares names).
std::optional<qint64> GoalWithWords(qint64 user, const QString& goal);

qint64 AddGoal(qint64 user, int order, const QString& goal, const QVariant& target);
void ChangeGoal(qint64 user, qint64 key, const QString& goal, const QVariant& target);
void SetGoalOrder(qint64 user, qint64 key, int order);
void DeleteGoal(qint64 user, qint64 key);

} // namespace qv
