#include "core/SchemaFollowUp.h"

#include "core/globals.h"

#include <QHash>

namespace qv {

namespace {
QHash<QString, std::function<void()>>& FollowUps()
{
    static QHash<QString, std::function<void()>> work;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { work.clear(); });
        return true;
    }();
    return work;
}

QString Key(DbKind kind, const QString& stepName)
{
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
