/*
 * Maps a database kind and step name to the work run after that step; registering the same pair
 * again replaces the earlier work.
 */
#include "core/SchemaFollowUp.h"

#include "core/RunTimeHook.h"

#include <QHash>

namespace qv {

namespace {
struct SchemaFollowUpsTag;
QHash<QString, std::function<void()>>& FollowUps()
{
    return RunTimeValue<SchemaFollowUpsTag, QHash<QString, std::function<void()>>>();
}

QString Key(DbKind kind, const QString& stepName)
{
    // The prefix keeps steps of one name apart: "food_import" becomes "program/food_import" or
    // "user/food_import".
    return (kind == DbKind::Program ? QStringLiteral("program/") : QStringLiteral("user/")) + stepName;
}
} // namespace

void SetSchemaStepFollowUp(DbKind kind, const QString& stepName, std::function<void()> work)
{
    FollowUps().insert(Key(kind, stepName), std::move(work));
}

void RunSchemaStepFollowUp(DbKind kind, const QString& stepName)
{
    const auto it = FollowUps().constFind(Key(kind, stepName));
    if (it != FollowUps().constEnd() && *it) (*it)();
}

} // namespace qv
