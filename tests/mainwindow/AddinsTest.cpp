/*
 * Takes add-ins from their rows in the program database to the Tools menu, to a started program
 * and through the editor that changes them. A menu entry keeps the add-in's name as its data, and
 * StartAddin finds the program by that name. Launches are checked with a shell script that writes
 * its arguments to a file, which the test then waits for. The editor is modal, so its steps are
 * registered with the responder before it opens and run while the opening call is still waiting.
 */
#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/Addins.h"
#include "mainwindow/frmAddins.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QThread>

using namespace qv;
using qv::test::QvTest;

namespace {

class AddinsTest : public QvTest {
protected:
    void addAddin(const QString& name, const QString& program, bool sendId, bool sendPath)
    {
        Exec(ProgramDb(), "INSERT INTO addins (Name, Path, SendID, SendPath) VALUES (?, ?, ?, ?)",
             {name, program, sendId ? 1 : 0, sendPath ? 1 : 0});
    }
    // Gives each row as one string, such as "Notes|/usr/bin/notes|1|0". Ordering by addin_id keeps
    // the order of insertion, so a changed row stays in place and a new one comes last.
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = Exec(ProgramDb(), "SELECT Name, Path, SendID, SendPath FROM addins ORDER BY addin_id");
        while (q.next())
            out.append(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                           .join('|'));
        return out;
    }
    // A program that writes each of its arguments on a line of `output`.
    QString argumentWriter(const QString& output)
    {
        // The spaces in the folder and file name are deliberate: the start fails if the stored
        // path is split at spaces.
        QDir().mkpath(path("my add ins"));
        const QString script = path("my add ins/write args.sh");
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to a ".part" file and renames it at the end. The waiting side looks
        // only for the final name, so it cannot read a half-written file. With no arguments printf
        // still writes one line break.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.part\"\nmv \"%1.part\" \"%1\"\n").arg(output).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    // The program runs on its own, so its file is looked for every 20 ms for up to 10 seconds. On
    // a timeout a marker text is returned, because an empty list already means a program that ran
    // without arguments.
    static QStringList waitForLines(const QString& file)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(file) && t.elapsed() < 10000) QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {"<nothing written>"};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Hidden entries are left out, so a test can tell what the user sees from what the menu holds.
    static QStringList visibleItems(QMenu& menu)
    {
        QStringList out;
        for (QAction* a : menu.actions())
            if (a->isVisible()) out.append(a->isSeparator() ? "-" : a->text());
        return out;
    }
};

TEST_F(AddinsTest, TheToolsMenuListsTheAddinsInNameOrder)
{
    QMenu tools;
    tools.addAction("Setup &Addins...");
    tools.addSeparator();
    RebuildAddinMenu(&tools);
    EXPECT_EQ(visibleItems(tools), QStringList({"Setup &Addins...", "-"}));
    // With no add-ins the menu still gains a third entry, "item1", which is hidden. Later rebuilds
    // use it for the first add-in instead of making a new one.
    ASSERT_EQ(tools.actions().size(), 3);
    EXPECT_EQ(tools.actions().last()->text(), "item1");
    QAction* first = tools.actions().last();

    addAddin("zeta", "/bin/true", false, false);
    addAddin("Alpha & Omega", "/bin/true", false, false);
    addAddin("mid", "/bin/true", false, false);
    RebuildAddinMenu(&tools);
    // A name's "&" is shown as written ("&&" in a caption), not as an access key.
    EXPECT_EQ(visibleItems(tools), QStringList({"Setup &Addins...", "-", "Alpha && Omega", "mid", "zeta"}));
    EXPECT_EQ(tools.actions()[2], first);   // the first entry is kept
    // The data keeps the plain name. The caption has its "&" doubled and would not match the row
    // in the table.
    EXPECT_EQ(first->data().toString(), "Alpha & Omega");

    Exec(ProgramDb(), "DELETE FROM addins WHERE Name <> 'mid'");
    RebuildAddinMenu(&tools);
    EXPECT_EQ(visibleItems(tools), QStringList({"Setup &Addins...", "-", "mid"}));
    // Entries left over from the three add-ins are removed, not just hidden: the two fixed ones
    // and "mid" remain.
    EXPECT_EQ(tools.actions().size(), 3);
}

TEST_F(AddinsTest, AnAddinGetsTheUserAndTheUserDatabaseAsSeparateArguments)
{
    CurrentUserId = "7";
    const QString out = path("args.txt");
    addAddin("Both", argumentWriter(out), true, true);
    QMenu tools;
    RebuildAddinMenu(&tools);
    tools.actions().last()->trigger();
    // One line per argument, the user first. Joined into one argument, they would arrive as a
    // single line.
    EXPECT_EQ(waitForLines(out), QStringList({"User_ID=7", "Path=" + path("qvu7.mdb")}));
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(AddinsTest, FlagsDecideTheArguments)
{
    CurrentUserId = "12";
    EXPECT_EQ(AddinArguments(false, false), QStringList());
    EXPECT_EQ(AddinArguments(true, false), QStringList({"User_ID=12"}));
    EXPECT_EQ(AddinArguments(false, true), QStringList({"Path=" + UserDbPath}));

    const QString out = path("none.txt");
    addAddin("None", argumentWriter(out), false, false);
    StartAddin("None");
    // An empty list means the program did start and got nothing; a failed start would give the
    // marker text.
    EXPECT_EQ(waitForLines(out), QStringList());
}

TEST_F(AddinsTest, AProgramThatCannotStartIsReported)
{
    CurrentUserId = "7";
    addAddin("Gone", path("no such program"), true, false);
    addAddin("Empty", "", true, false);
    // This file exists but has no permission to be executed. It has to be reported just like a
    // file that is missing.
    QFile plain(path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    addAddin("Not a program", path("plain.txt"), false, false);

    const std::pair<const char*, QString> cases[] = {
        {"Gone", "the file \"" + path("no such program") + "\" is not a program that can be run"},
        {"Empty", "no program is set for the add-in \"Empty\""},
        {"Not a program", "the file \"" + path("plain.txt") + "\" is not a program that can be run"},
    };
    for (const auto& [name, reason] : cases) {
        responder().clearMessages();
        responder().answerNext(vbOK);
        StartAddin(name);
        EXPECT_EQ(responder().messageTexts(), QStringList{"The add-in program could not be started: " + reason + "."})
            << name;
    }
    responder().clearMessages();
    // No answer is queued, because a name without a row is ignored without a message.
    StartAddin("no such add-in");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(AddinsTest, TheEditorSavesPicksAndDeletesAddins)
{
    addAddin("Notes", "/usr/bin/notes", true, false);
    QMenu tools;
    // The checks run while SetupAddins is waiting for the editor, so the dialog must be closed at
    // the end of this function for that call to return.
    responder().onModal("frmAddins", [&](QDialog* d) {
        auto* f = static_cast<frmAddins*>(d);
        // The first add-in is picked when the editor opens.
        EXPECT_EQ(f->cboAddin->count(), 1);
        EXPECT_EQ(f->cboAddin->currentText(), "Notes");
        EXPECT_EQ(f->txtPath->text(), "/usr/bin/notes");
        EXPECT_TRUE(f->chkSendUser->isChecked());
        EXPECT_FALSE(f->chkSendPath->isChecked());
        EXPECT_TRUE(f->cmdDelete->isEnabled());

        // A typed name is a new add-in; the old one stays.
        f->cboAddin->setEditText("Charts");
        // The path and the user flag are still those loaded from "Notes". The new row takes them
        // over and adds the second flag, giving "Charts|/usr/bin/notes|1|1".
        f->chkSendPath->setChecked(true);
        EXPECT_TRUE(f->cmdSave->isEnabled());
        f->cmdSave->click();
        EXPECT_EQ(rows(), QStringList({"Notes|/usr/bin/notes|1|0", "Charts|/usr/bin/notes|1|1"}));
        EXPECT_EQ(f->cboAddin->count(), 2);
        EXPECT_EQ(f->cboAddin->currentText(), "Charts");   // first in name order

        // Saving a picked add-in changes its row.
        f->txtPath->setText("/opt/charts");
        f->cmdSave->click();
        // Save is disabled once the row is stored, until something is edited again.
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_EQ(rows(), QStringList({"Notes|/usr/bin/notes|1|0", "Charts|/opt/charts|1|1"}));

        // Clear, then Browse: a cancel keeps the box, a chosen file fills it.
        f->cmdNew->click();
        EXPECT_TRUE(f->cboAddin->currentText().isEmpty());
        EXPECT_TRUE(f->txtPath->text().isEmpty());
        EXPECT_FALSE(f->chkSendUser->isChecked() || f->chkSendPath->isChecked());
        EXPECT_FALSE(f->cmdSave->isEnabled() || f->cmdDelete->isEnabled());
        responder().chooseFile("/usr/bin/tool");
        f->command1->click();
        EXPECT_EQ(f->txtPath->text(), "/usr/bin/tool");
        responder().chooseFile("");   // cancelled
        f->command1->click();
        EXPECT_EQ(f->txtPath->text(), "/usr/bin/tool");

        // No add-in without a name.
        f->cmdSave->click();
        EXPECT_EQ(rows().size(), 2);

        // Picking loads the add-in; Delete removes it and refills the list.
        f->cboAddin->setCurrentIndex(1);
        // QComboBox sends activated only when the user picks an entry, not on setCurrentIndex, so
        // the test sends it itself. Index 1 is "Notes", as the list is in name order.
        emit f->cboAddin->activated(1);
        EXPECT_EQ(f->txtPath->text(), "/usr/bin/notes");
        f->cmdDelete->click();
        EXPECT_EQ(rows(), QStringList({"Charts|/opt/charts|1|1"}));
        EXPECT_EQ(f->cboAddin->count(), 1);
        EXPECT_EQ(f->cboAddin->currentText(), "Charts");

        // Delete of a name that matches no row deletes nothing.
        f->cboAddin->setEditText("Nobody");
        f->cmdDelete->click();
        EXPECT_EQ(rows().size(), 1);
        f->close();
    });
    SetupAddins(&tools);
    // SetupAddins rebuilds the menu after the editor closes, so the change shows without a further
    // call.
    EXPECT_EQ(visibleItems(tools), QStringList({"Charts"}));
    ASSERT_EQ(responder().fileDialogs().size(), 2);
    EXPECT_EQ(responder().fileDialogs().first().directory, folder());
}

TEST_F(AddinsTest, LongNamesAndPathsAreCut)
{
    responder().onModal("frmAddins", [&](QDialog* d) {
        auto* f = static_cast<frmAddins*>(d);
        f->cboAddin->setEditText(QString(120, 'n'));
        f->txtPath->setText(QString(300, 'p'));
        f->cmdSave->click();
        f->close();
    });
    DefaultInstance<frmAddins>()->ShowModal();
    // Names are cut to 100 characters and paths to 255, so 120 and 300 typed characters are stored
    // shortened, not refused.
    EXPECT_EQ(rows(), QStringList({QString(100, 'n') + "|" + QString(255, 'p') + "|0|0"}));
}

TEST_F(AddinsTest, CutsKeepCharactersWhole)
{
    // This character takes two UTF-16 units. After 99 letters it fills units 100 and 101, and a
    // cut at 100 would keep half of it. It is dropped whole, leaving 99; for the path, 254 + 2 =
    // 256 is over 255 and leaves 254.
    const QString emoji = QStringLiteral("\U0001F600");
    responder().onModal("frmAddins", [&](QDialog* d) {
        auto* f = static_cast<frmAddins*>(d);
        f->cboAddin->setEditText(QString(99, 'n') + emoji);
        f->txtPath->setText(QString(254, 'p') + emoji);
        f->cmdSave->click();
        f->close();
    });
    DefaultInstance<frmAddins>()->ShowModal();
    EXPECT_EQ(rows(), QStringList({QString(99, 'n') + "|" + QString(254, 'p') + "|0|0"}));
}

} // namespace
