/*
 * Keeps the add-in entries of the Tools menu in step with the table and starts the chosen program.
 * Each entry carries a marking property, by which a rebuild finds it, and the add-in's name as
 * data. A click passes only that name to StartAddin, which reads the row afresh, finds the program
 * and launches it detached.
 */
#include "mainwindow/Addins.h"
#include "mainwindow/AddinRows.h"
#include "core/Numbers.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "mainwindow/frmAddins.h"
#include "platform/CaptionText.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

namespace {

const char* const AddinProperty = "qvAddin";

QString itemName(int index) { return QStringLiteral("itm1_%1").arg(index); }

QAction* newAddinItem(QMenu* menu, int index)
{
    auto* action = new QAction(menu);
    action->setObjectName(itemName(index));
    MarkAddinItem(action);
    menu->addAction(action);
    return action;
}

// The program of an add-in: a bare name is looked for on the search path, a
// relative path is relative to the program folder.
QString resolveProgram(const QString& path)
{
    // A path without a slash, such as "timer", is searched for; "tools/timer" goes through
    // ProgramPath and must be an existing executable file. Both ways give an empty text on
    // failure, which StartAddin reports.
    if (!path.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(path);
    const QFileInfo file(ProgramPath(path));
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

void reportNotStarted(const QString& name, const QString& path)
{
    const QString reason = path.trimmed().isEmpty()
        ? QStringLiteral("no program is set for the add-in \"%1\"").arg(name)
        : QStringLiteral("the file \"%1\" is not a program that can be run").arg(path);
    ShowFailure(Failure(Failure::FileNotFound, reason), QStringLiteral("The add-in program could not be started"),
                QStringLiteral("Message"));
}

} // namespace

void MarkAddinItem(QAction* item)
{
    // RebuildAddinMenu recognises entries by this property alone; an item without it is left
    // untouched.
    item->setProperty(AddinProperty, true);
    // The add-in's name travels in the item's data: its caption may hold an
    // accelerator ampersand.
    QObject::connect(item, &QAction::triggered, item, [item] { StartAddin(item->data().toString()); });
}

void RebuildAddinMenu(QMenu* mnuTools)
{
    QList<QAction*> items;
    for (QAction* a : mnuTools->actions())
        if (a->property(AddinProperty).toBool()) items.append(a);
    // With four entries and two add-ins, the first entry is kept, the other three are deleted and
    // one new entry, itm1_1, is added. Deleting an action also takes it out of the menu.
    QAction* first = items.isEmpty() ? newAddinItem(mnuTools, 0) : items.takeFirst();
    while (!items.isEmpty()) delete items.takeLast();

    QStringList names;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT COALESCE(Name, '') FROM addins ORDER BY Name, addin_id"));
    while (q.next()) names.append(q.value(0).toString());

    if (names.isEmpty()) {
        first->setText(QStringLiteral("item1"));
        first->setData(QVariant());
        // The hidden entry keeps the place in the menu for the next add-in.
        first->setVisible(false);
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        QAction* item = i == 0 ? first : newAddinItem(mnuTools, i);
        item->setText(CaptionText(names[i]));
        item->setData(names[i]);
        item->setEnabled(true);
        item->setVisible(true);
    }
}

void SetupAddins(QMenu* mnuTools)
{
    DefaultInstance<frmAddins>()->ShowModal();
    RebuildAddinMenu(mnuTools);
}

QStringList AddinArguments(bool sendId, bool sendPath)
{
    QStringList arguments;
    // Each item is a separate argument, so a path with spaces reaches the program whole and needs
    // no quotes.
    if (sendId) arguments.append(QStringLiteral("User_ID=") + CurrentUserId);
    if (sendPath) arguments.append(QStringLiteral("Path=") + QDir::toNativeSeparators(UserDbPath));
    return arguments;
}

void StartAddin(const QString& name)
{
    QString path;
    bool sendId = false, sendPath = false;
    try {
        const std::optional<AddinRow> addin = AddinNamed(name);
        // The add-in may have been deleted since the menu was built; the click then has no effect.
        if (!addin) return;
        path = addin->path;
        sendId = addin->sendUser;
        sendPath = addin->sendPath;
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The add-in could not be read"), QStringLiteral("Message"));
        return;
    }
    const QString program = resolveProgram(path.trimmed());
    // An empty program text is tested first, so startDetached is only tried with a resolved file.
    if (program.isEmpty() || !QProcess::startDetached(program, AddinArguments(sendId, sendPath)))
        reportNotStarted(name, path);
}

} // namespace qv
