#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty()) return overrideFolder();
    const QString env = qEnvironmentVariable("QUORVANE_HOME");
    if (!env.isEmpty()) return QDir::cleanPath(QDir(env).absolutePath());
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Quorvane");
}

void SetProgramFolder(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString ProgramPath(const QString& name)
{
    if (QDir::isAbsolutePath(name)) return name;
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString ShareFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/share");
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane");
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
#ifdef QV_SHARE_DIR
    return QStringLiteral(QV_SHARE_DIR);
#else
    return beside;
#endif
}

void InstallSharedResources()
{
    const QString home = ProgramFolder();
    QDir().mkpath(home);
    for (const char* sub : {"reports", "help", "sounds", "Icons", "images", "weighin", "recipes"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));

    const QString share = ShareFolder();
    if (!QFileInfo(share).isDir()) return;
    QDirIterator it(share, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir shareDir(share);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = home + QLatin1Char('/') + shareDir.relativeFilePath(source);
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

QString SafeFileName(const QString& text, const QString& fallback)
{
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            out += c;
    }
    out = out.trimmed();
    return out.isEmpty() ? fallback : out;
}

} // namespace qv
