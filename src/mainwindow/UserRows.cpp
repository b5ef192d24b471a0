/*
 * Reads a compiled-in list of the tables that hold users' rows and deletes one user's rows by it;
 * small queries on stored users and passwords stand beside that. The list text is parsed into
 * table entries, and the delete walks them with one transaction per database. A damaged list or an
 * unusable id ends in a Failure before the first delete.
 */
#include "mainwindow/UserRows.h"

#include <QFile>
#include <QSqlQuery>
#include <QRegularExpression>
#include <optional>

namespace qv {

namespace {

// Table and column names of the list are our own, but they still go into SQL
// only as quoted identifiers.
QString quoted(const QString& identifier)
{
    // Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QList<UserTable> ParseUserTables(const QString& text)
{
    QList<UserTable> out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The index counts blank and # lines too, so the number in the message is the line's place in
    // the whole text.
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(blanks);
        if (parts.size() != 3 || (parts[0] != QLatin1String("user") && parts[0] != QLatin1String("program")))
            throw Failure(0, QStringLiteral("The list of user tables is damaged at line %1: %2").arg(i + 1).arg(line));
        out.append({parts[0] == QLatin1String("user") ? DbKind::User : DbKind::Program, parts[1], parts[2]});
    }
    return out;
}

QList<UserTable> UserTables()
{
    QFile file(QStringLiteral(":/schema/user_tables.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(0, QStringLiteral("The list of user tables cannot be read."));
    return ParseUserTables(QString::fromUtf8(file.readAll()));
}

void DeleteUserRows(const QString& userId, const QList<UserTable>& tables)
{
    bool ok = false;
    // An empty id fails the conversion, so a cleared current user stops here.
    const qlonglong id = userId.trimmed().toLongLong(&ok);
    if (!ok) throw Failure(0, QStringLiteral("There is no user to delete."));

    // Both transactions are open before the first delete; leaving this scope
    // by an exception rolls back whatever either database had done.
    std::optional<Transaction> user;
    std::optional<Transaction> program;
    for (const UserTable& t : tables) {
        auto& tx = t.db == DbKind::User ? user : program;
        // A database's transaction opens at its first table in the list; one without tables gets
        // none.
        if (!tx) tx.emplace(Db(t.db));
        try {
            // The two-argument arg fills both places in one pass, so a %2 inside a table name is
            // left alone; the id is bound as a value.
            Exec(Db(t.db), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(t.table), quoted(t.userColumn)),
                 {id});
        } catch (const Failure& f) {
            throw Failure(f.number(), f.description(), t.table + QStringLiteral(": ") + f.detail());
        }
    }
    if (user) user->commit();
    if (program) program->commit();
}

QVariant StoredProgramPassword()
{
    // Ordering by settings_id settles which row counts as the first.
    return Scalar(ProgramDb(), QStringLiteral("SELECT user_Password FROM settings ORDER BY settings_id LIMIT 1"));
}

QList<std::pair<QString, QVariant>> UserNamesAndIds()
{
    QList<std::pair<QString, QVariant>> users;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Name, User_ID FROM User_Info ORDER BY Name"));
    while (q.next()) users.append({q.value(0).toString(), q.value(1)});
    return users;
}

bool AnyUserExists() { return Scalar(UserDb(), QStringLiteral("SELECT COUNT(*) FROM User_Info")).toInt() > 0; }

QSqlRecord UserInfoRecord(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {user});
    // The record carries values only once next() stands on the row; switchUser recognises a
    // missing user by the empty record.
    return q.next() ? q.record() : QSqlRecord();
}

QVariant StoredUserPassword(qint64 user)
{
    return Scalar(UserDb(), QStringLiteral("SELECT Password FROM User_Info WHERE User_ID = ?"), {user});
}

} // namespace qv
