#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "core/globals.h"
#include "mainwindow/DatabaseFiles.h"
#include "mainwindow/Main.h"
#include "mainwindow/frmMain.h"
#include "calendar/frmMainJournal.h"
#include "profile/frmUserInfo.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"
#include "support/FullDisk.h"
#include "support/Golden.h"
#include "support/Keys.h"
#include "support/KilledWrite.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <vector>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using qv::test::QvTest;

namespace {

class frmMainTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    // The program runs only with a user: the default databases get one.
    static void seedUser()
    {
        ASSERT_NO_THROW(OpenDatabases());
        AddUser("Alex");
        CloseDatabases();
    }
    // Starts the program on the test's folder and lets it end once its first
    // window is up; it ends well.
    void startUntilIdle()
    {
        QProcess start;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVANE_HOME", folder());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QV_EXIT_WHEN_IDLE", "1");
        env.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");   // the start alone is looked at
        start.setProcessEnvironment(env);
        start.start(qv::test::ProgramExecutable(), {});
        ASSERT_TRUE(start.waitForFinished(120000));
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    }
    // Whether a started process is stopped (by a signal, or by itself).
    static bool stopped(const QProcess& p)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p.processId()));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
    }
    // The number of a process that has ended.
    static pid_t endedProcess()
    {
        const pid_t ended = fork();
        if (ended == 0) _exit(0);
        EXPECT_GT(ended, 0);
        EXPECT_EQ(waitpid(ended, nullptr, 0), ended);
        return ended;
    }
    // Takes the instance lock while every write fails as on a full disk
    // (the file size limit at 0); `failure` as the start reports it.
    static bool lockOnAFullDisk(QString* failure)
    {
        bool locked = false;
        qv::test::WithoutRoomToWrite([&] { locked = AcquireInstanceLock(failure); });
        if (locked) ReleaseInstanceLock();
        return locked;
    }
    QByteArray ini()
    {
        QFile f(path("qv.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// What fails on the way to the first window and no handler traps (the list
// of users unreadable) is shown in words before the start ends.
TEST_F(frmMainTest, AFailureNoHandlerTrapsAtTheStartIsShownAndTheStartEnds)
{
    seedUser();
    ASSERT_NO_THROW(OpenDatabases());
    Exec(UserDb(), "ALTER TABLE User_Info RENAME TO User_Info_Gone");
    CloseDatabases();
    frmMain w;
    responder().answerNext(vbOK);
    EXPECT_FALSE(LoadMainWindow(w));
    ASSERT_EQ(responder().messageTexts().size(), 1);
    EXPECT_TRUE(responder().lastMessage().startsWith("The program could not be started: "))
        << responder().lastMessage().toStdString();
}

TEST_F(frmMainTest, LoadOpensDatabasesAndSetsTheDay)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    // A maximised child window adds its caption ("Quorvane 7 - [Calendar]").
    EXPECT_TRUE(w.windowTitle().startsWith("Quorvane 7")) << w.windowTitle().toStdString();
    EXPECT_TRUE(DatabasesOpen());
    EXPECT_EQ(CurrentDate, "2026-01-15");
    EXPECT_EQ(CurrentMonth, "1");
    EXPECT_EQ(w.PushButton1[0]->text(), FormatDateCaption(QDate(2026, 1, 15)));
    EXPECT_TRUE(w.PushButton1[0]->text().endsWith("15, 2026"));
    EXPECT_FALSE(DialogCancelled);
}

TEST_F(frmMainTest, TheTitleNamesTheCalendarAfterAUserSwitchAndADeletion)
{
    ASSERT_NO_THROW(OpenDatabases());
    AddUser("Alex");
    AddUser("Blair");
    AddUser("Casey");
    CloseDatabases();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    processEvents();
    const QString title = "Quorvane 7 - [Calendar]";
    EXPECT_EQ(w.windowTitle(), title);
    w.cboUser->setCurrentIndex(1);   // Blair
    processEvents();
    EXPECT_EQ(CurrentUserName, "Blair");
    EXPECT_EQ(w.windowTitle(), title) << "after a switch";
    responder().answerNext(vbYes);
    w.cmdRemoveUser->click();         // Blair goes, Alex is current
    processEvents();
    EXPECT_EQ(CurrentUserName, "Alex");
    EXPECT_EQ(w.windowTitle(), title) << "after a deletion";
    w.cboUser->setCurrentIndex(1);   // Casey
    processEvents();
    EXPECT_EQ(w.windowTitle(), title) << "after a second switch";
}

TEST_F(frmMainTest, StyleSetting)
{
    seedUser();
    struct Case { const char* value; int style; };
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 3}, Case{"0", 3}, Case{"-2", 3},
                         Case{"", 3}, Case{"1", 1}, Case{"2", 2}}) {
        WriteIni("Window", "Style", c.value);
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        EXPECT_EQ(WindowStyle, c.style) << c.value;
        CloseDatabases();
    }
}

TEST_F(frmMainTest, StatusBarShowsOnlyForExactlyTrue)
{
    seedUser();
    for (const auto& [value, shown] : std::vector<std::pair<QString, bool>>{
             {"True", true}, {"true", false}, {"1", false}, {"", false}}) {
        WriteIni("Window", "newsbar", value);
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        EXPECT_EQ(!w.bottompanel->isHidden(), shown) << value.toStdString();
        CloseDatabases();
    }
}

TEST_F(frmMainTest, CloseWritesStatePositionAndColour)
{
    seedUser();
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        EXPECT_EQ(WindowColor, "14737632");
        w.show();
        w.close();
    }
    EXPECT_EQ(ReadIni("Window", "Color"), "14737632");
    EXPECT_EQ(ReadIni("Window", "State"), "2") << "with no place of its own yet, it opened maximised";
    for (const char* key : {"Left", "Top", "Height", "Width"})
        EXPECT_FALSE(ReadIni("Window", key).isEmpty()) << key;
    EXPECT_GT(ReadIni("Window", "Width").toInt(), 0);
}

// A qv.ini made read-only while the program runs: the closing's six keys give
// one message naming the file, and the file keeps every byte.
TEST_F(frmMainTest, CloseOnAReadOnlySettingsFileSaysSoOnceAndKeepsTheFile)
{
    seedUser();
    const QString file = path("qv.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Window]\nStyle=2\n");
    }
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        w.show();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCoreApplication::processEvents();
        responder().answerNext(vbOK);
        w.close();
        EXPECT_EQ(responder().messageTexts(),
                  QStringList{"The setting could not be saved: " + QDir::toNativeSeparators(ProgramPath("qv.ini"))
                              + " could not be written: the file is read-only."});
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

TEST_F(frmMainTest, TheWindowComesBackMaximisedOrAtItsLastSizeAndPlace)
{
    seedUser();
    const QRect room = ScreenRoom(nullptr);
    const QRect last(room.x() + 40, room.y() + 30, room.width() / 2, room.height() / 2);
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        w.setGeometry(last);
        w.show();
        w.showMaximized();
        processEvents();
        w.close();
        CloseDatabases();
    }
    EXPECT_EQ(ReadIni("Window", "State"), "2");
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        w.show();
        processEvents();
        EXPECT_TRUE(w.isMaximized()) << "maximised when it closed, maximised again";
        w.showNormal();
        processEvents();
        // Its size before it was maximised, as far as twips keep pixels.
        EXPECT_NEAR(w.width(), last.width(), 2);
        EXPECT_NEAR(w.height(), last.height(), 2);
        EXPECT_NEAR(w.x(), last.x(), 2);
        EXPECT_NEAR(w.y(), last.y(), 2);
        w.close();
        CloseDatabases();
    }
    EXPECT_EQ(ReadIni("Window", "State"), "0");
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        w.show();
        processEvents();
        EXPECT_FALSE(w.isMaximized());
        EXPECT_NEAR(w.width(), last.width(), 2);
        CloseDatabases();
    }
    // Stored for a larger screen, or not whole numbers: the window fits this
    // screen, or opens as designed.
    WriteIni("Window", "Left", "-30000");
    WriteIni("Window", "Top", "90000");
    WriteIni("Window", "Width", "300000");
    WriteIni("Window", "Height", "200000");
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        EXPECT_TRUE(room.contains(w.geometry())) << "on this screen's room";
        CloseDatabases();
    }
    const QSize designedSize = QSize(TwipsToPixelsX(17325), TwipsToPixelsY(9855)).boundedTo(room.size());
    WriteIni("Window", "Width", "wide");
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        // No place of its own: maximised, its designed size kept for when it is restored.
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w.size(), designedSize);
        CloseDatabases();
    }
}

TEST_F(frmMainTest, ANarrowBandGivesEveryNavigationButtonTheRoomOfItsCaption)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.showNormal();
    // The buttons after the day, in their designed order.
    const int order[] = {1, 2, 3, 7, 5, 4, 6, 9, 10, 11};
    int needed = 0;
    for (int i : order) needed += w.PushButton1[i]->sizeHint().width();
    const int left = TwipsToPixelsX(4770);
    const int designed = TwipsToPixelsX(15780 + 1200) - left;
    // A band between what the captions need and what the design gives.
    for (const int room : {needed + 30, (needed + designed) / 2}) {
        ASSERT_LT(room, designed);
        w.resize(left + room + 2 + (w.width() - w.TaskPanel1->width()), w.height());
        processEvents();
        ASSERT_EQ(w.TaskPanel1->width(), left + room + 2);
        for (int k = 0; k < int(std::size(order)); ++k) {
            const QToolButton* b = w.PushButton1[order[k]];
            EXPECT_GE(b->width(), b->sizeHint().width()) << "room " << room << ": " << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), left + room) << "room " << room << ": " << b->text().toStdString();
            if (k > 0) {
                EXPECT_GT(b->x(), w.PushButton1[order[k - 1]]->geometry().right()) << b->text().toStdString();
            }
        }
    }
}

TEST_F(frmMainTest, ColourIsKeptAsRead)
{
    seedUser();
    WriteIni("Window", "Color", "255");
    {
        frmMain w;
        ASSERT_TRUE(w.LoadMain());
        EXPECT_EQ(WindowColor, "255");
        w.show();
        w.close();
    }
    EXPECT_EQ(ReadIni("Window", "Color"), "255");
}

TEST_F(frmMainTest, ExitWritesNothing)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    const QByteArray before = ini();
    w.itemExit->trigger();
    EXPECT_TRUE(ProgramEnding());
    w.close();
    EXPECT_EQ(ini(), before);
}

// File > Exit with journal text that cannot be saved (a full disk) says so
// once and asks whether to close without saving: No keeps the program and
// the text, Yes ends it with nothing more said.
TEST_F(frmMainTest, ExitWithTheJournalsTextUnsavableSaysSoOnceAndAsks)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    ASSERT_FALSE(CurrentUserId.isEmpty());
    QPointer<frmMainJournal> journal = DefaultInstance<frmMainJournal>();
    journal->ensureLoaded();
    journal->RTB->insertPlainText("Not on the disk");
    qv::test::FillDisk(UserDb());
    const QString asked = "The journal entry could not be saved: the disk is full.\n\nClose the window without saving?";
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "Yes" : "No");
        responder().clearMessages();
        responder().answerNext(leave ? vbYes : vbNo);
        w.itemExit->trigger();
        EXPECT_EQ(responder().messageTexts(), QStringList{asked});
        EXPECT_EQ(ProgramEnding(), leave);
        ASSERT_FALSE(journal.isNull());
        EXPECT_EQ(journal->RTB->text(), "Not on the disk");
    }
    // The end of the program: the windows go, the journal tries nothing more.
    w.close();
    Form::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(responder().messageTexts(), QStringList{asked}) << "said once";
    qv::test::FreeDisk(UserDb());
    EXPECT_EQ(Scalar(UserDb(), "SELECT count(*) FROM calendar WHERE activity = 'Journal'").toInt(), 0);
}

// A question a window asks on the way out is answered as the person answers
// it: the close box with User Settings changed asks, and No keeps the program
// and the change. Asked to end from outside (a SIGTERM, a SIGHUP), nothing is
// asked at all, as no answer could be kept, and the program ends.
TEST_F(frmMainTest, TheCloseBoxAsksAndKeepsTheProgramOnNoASignalAsksNothing)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    NewUser = false;
    for (const bool signal : {false, true}) {
        SCOPED_TRACE(signal ? "a signal" : "the close box, No");
        QPointer<frmUserInfo> info = DefaultInstance<frmUserInfo>();
        info->Show();
        QCoreApplication::processEvents();
        info->txtPhone->setFocus();
        qv::test::TypeKeys(info, QStringLiteral("72"));
        ASSERT_TRUE(info->cmdSave->isEnabled());
        responder().clearMessages();
        if (!signal) {
            responder().answerNext(vbNo);
            w.close();
            EXPECT_EQ(responder().messageTexts(), QStringList{"Your changes haven't been saved, Exit this Window?"});
            EXPECT_TRUE(w.isVisible()) << "the program stays";
            ASSERT_FALSE(info.isNull());
            EXPECT_FALSE(info->isUnloaded());
            EXPECT_TRUE(info->txtPhone->text().endsWith("72"));
            info->cmdSave->setEnabled(false);   // left as it is
            Form::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            w.EndOnSignal();
            EXPECT_EQ(responder().messageTexts(), QStringList{});
            EXPECT_FALSE(w.isVisible());
            EXPECT_TRUE(info.isNull() || info->isUnloaded());
        }
    }
}

// A data folder that is not there (a memory stick left out) names the folder
// and lets the person locate the databases again, or leave.
TEST_F(frmMainTest, AMissingDataFolderGivesAMessageAndOffersToLocateTheDatabases)
{
    OpenDatabases();
    QDir().mkpath(path("copies"));
    CopyDatabasesTo(path("copies"));
    WriteIni("Program", "Path", path("stick"));
    const QString message = "The data folder " + path("stick") + " that the Path setting of qv.ini names does not hold "
                            "qv7.mdb (No such file or directory). If it is on a memory stick or a shared folder, insert "
                            "the stick or connect the folder and start Quorvane again, or locate the databases again."
                            "\n\nLocate the databases now?";
    {
        frmMain w;
        responder().answerNext(vbNo);
        EXPECT_FALSE(w.LoadMain());
        EXPECT_EQ(responder().messageTexts(), QStringList{message});
        EXPECT_EQ(responder().messages().value(0).style, vbYesNo | vbCritical);
        EXPECT_FALSE(QFileInfo::exists(path("stick")));
        EXPECT_EQ(ReadIni("Program", "Path"), path("stick"));
    }
    responder().clearMessages();
    frmMain w;
    responder().answerNext(vbYes);
    responder().answerNext(vbOK, 2);
    responder().chooseFile(path("copies/qv7.mdb"));
    EXPECT_FALSE(w.LoadMain());
    EXPECT_EQ(responder().messageTexts().value(2), "Database Located.  Please restart Quorvane.");
    EXPECT_EQ(ReadIni("Program", "Path"), path("copies"));
    EXPECT_TRUE(ProgramEnding());
}

TEST_F(frmMainTest, ArrangeTilesTheChildWindows)
{
    seedUser();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.resize(1000, 700);
    w.show();
    auto* a = w.mdiArea->addSubWindow(new QWidget);
    auto* b = w.mdiArea->addSubWindow(new QWidget);
    a->show();
    b->show();
    w.itmArrange[0]->trigger();   // one above the other
    EXPECT_EQ(a->width(), b->width());
    EXPECT_NE(a->y(), b->y());
    w.itmArrange[1]->trigger();   // side by side
    EXPECT_EQ(a->height(), b->height());
    EXPECT_NE(a->x(), b->x());
    w.itmArrange[2]->trigger();   // cascaded
    EXPECT_NE(a->pos(), b->pos());
}

TEST_F(frmMainTest, SecondInstanceEndsAtOnceWithoutTouchingTheDatabases)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    ASSERT_TRUE(AcquireInstanceLock());
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVANE_HOME", folder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(qv::test::ProgramExecutable(), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(path("qv7.mdb")));
    EXPECT_FALSE(QFile::exists(path("qvu7.mdb")));
    ReleaseInstanceLock();
}

// Asked to end from outside (a shutdown's SIGTERM, a closed terminal's
// SIGHUP) once its window is up, the program closes as by its close box: the
// main window's place is kept, it ends well, lets its lock go and leaves no
// folder of its own in the system's temporary folder.
TEST_F(frmMainTest, ASigtermClosesTheProgramAsItsCloseBoxDoes)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    seedUser();
    ASSERT_TRUE(QDir().mkpath(path("tmp")));
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // No place kept yet: the close writes it.
        for (const char* key : {"State", "Left", "Top", "Width", "Height"}) WriteIni("Window", key, "");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVANE_HOME", folder());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", path("tmp"));
        env.insert("QV_EXIT_WHEN_IDLE", "pause");   // stops once its window is up and idle
        env.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
        run.setProcessEnvironment(env);
        run.start(qv::test::ProgramExecutable(), {});
        ASSERT_TRUE(run.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!stopped(run) && run.state() != QProcess::NotRunning && waited.elapsed() < 120000) run.waitForFinished(10);
        ASSERT_TRUE(stopped(run)) << "the main window came up";
        EXPECT_EQ(ReadIni("Window", "State"), "") << "nothing written before the signal";
        // The signal waits while the process is stopped, and is its first
        // event once it goes on.
        ::kill(pid_t(run.processId()), signal);
        ::kill(pid_t(run.processId()), SIGCONT);
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "not ended by the signal itself";
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        EXPECT_EQ(ReadIni("Window", "State"), "2") << "the main window's state, kept by its close";
        EXPECT_TRUE(Settings::windowGeometry().has_value()) << "its place, kept by its close";
        EXPECT_FALSE(QFile::exists(path("quorvane.lock")));
        EXPECT_TRUE(QDir(path("tmp")).entryList({"Quorvane-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

// A lock that no running instance holds does not stop a start: the program
// takes it over, starts, and its lock goes when it ends.
TEST_F(frmMainTest, AStartTakesOverALockThatNoRunningInstanceHolds)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    seedUser();
    const QString lockPath = path("quorvane.lock");
    // A lock as an instance writes it, under another process number.
    const auto lockOf = [this](qint64 pid) {
        QLockFile real(path("model.lock"));
        EXPECT_TRUE(real.tryLock(0));
        QFile f(path("model.lock"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray content = f.readAll();
        real.unlock();
        return QByteArray::number(pid) + content.mid(content.indexOf('\n'));
    };
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    QProcess other;   // a program that is not this one
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());

    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"an empty lock, its maker killed before it wrote its number", QByteArray()},
        {"a lock holding no number", QByteArray("not a number\n")},
        {"the lock of a process that has ended", lockOf(ended)},
        {"a lock whose number is now another program's", lockOf(other.processId())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(c.content);
        }
        startUntilIdle();
        EXPECT_FALSE(QFile::exists(lockPath)) << "the program started, held the lock and let it go";
    }
    other.kill();
    other.waitForFinished();
}

// A lock that cannot be made ends the start with a message naming the folder
// and the reason; nothing else of the folder is touched.
TEST_F(frmMainTest, ALockThatCannotBeMadeIsSaidWithTheFolderAndTheReason)
{
    // Every write fails as on a full disk: the lock's process number cannot
    // go out.
    QString failure;
    EXPECT_FALSE(lockOnAFullDisk(&failure));
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(folder()))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << failure.toStdString();
    EXPECT_FALSE(QFile::exists(path("quorvane.lock")));
}

// The start's own step says a lock it cannot make in a box and ends with
// exit code 1; another instance running ends it at once without a word.
TEST_F(frmMainTest, TheStartSaysALockItCannotMakeInABoxAndEnds)
{
    const QString lockPath = path("quorvane.lock");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(endedProcess()) + "\nQuorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    responder().answerNext(vbOK);
    std::optional<int> ended;
    qv::test::WithoutRoomToWrite([&] { ended = TakeInstanceLock(); });
    ASSERT_EQ(ended, std::optional<int>(1));
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages().first().prompt, "Quorvane cannot start. The lock file " + lockPath
                                                         + " could not be written: "
                                                         + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(responder().messages().first().style & vbCritical, vbCritical);

    // With room to write it takes the lock, and a second start ends at once.
    ASSERT_EQ(TakeInstanceLock(), std::nullopt);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVANE_HOME", folder());
    second.setProcessEnvironment(env);
    second.start(qv::test::ProgramExecutable(), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    ReleaseInstanceLock();
    EXPECT_EQ(responder().messages().size(), 1);
}

// A lock as a run that ended left it: nothing in it (killed before it wrote
// its number), a process that has ended, a lock no one can read, or the
// take-over file of an older build's kill left beside a dead lock. Any number
// of starts at once over it: exactly one runs, the others end as a second
// instance does, at once and without a word.
TEST_F(frmMainTest, OfManyStartsAtOnceOverALeftLockExactlyOneRuns)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    seedUser();
    const QByteArray dead = QByteArray::number(endedProcess()) + "\nQuorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const struct {
        const char* what;
        QByteArray content;
        QFile::Permissions mode;
        bool rmlock;
    } cases[] = {
        {"an empty lock", QByteArray(), QFile::ReadOwner | QFile::WriteOwner, false},
        {"the lock of a process that has ended", dead, QFile::ReadOwner | QFile::WriteOwner, false},
        {"a lock no one can read", dead, {}, false},
        {"an empty take-over file left beside a dead lock", dead, QFile::ReadOwner | QFile::WriteOwner, true},
    };
    const QString lockPath = path("quorvane.lock");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(c.content);
        }
        ASSERT_TRUE(QFile::setPermissions(lockPath, c.mode));
        if (c.rmlock) {
            QFile rm(lockPath + ".rmlock");
            ASSERT_TRUE(rm.open(QIODevice::WriteOnly));
        }
        // The one that runs stops itself once its window is up, holding the
        // lock, until it is let go on.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVANE_HOME", folder());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QV_EXIT_WHEN_IDLE", "stop");
        env.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");
        constexpr int Starts = 5;
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < Starts; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->setProcessEnvironment(env);
        }
        for (auto& p : starts) p->start(qv::test::ProgramExecutable(), {});
        QElapsedTimer waited;
        waited.start();
        int running = 0, ended = 0;
        while (waited.elapsed() < 120000) {
            running = ended = 0;
            for (auto& p : starts) {
                p->waitForFinished(10);
                if (p->state() == QProcess::NotRunning) ++ended;
                else if (stopped(*p)) ++running;
            }
            if (running + ended == Starts) break;
        }
        EXPECT_EQ(running, 1) << "starts that ran";
        EXPECT_EQ(ended, Starts - 1) << "starts that ended at once";
        for (auto& p : starts) {
            if (p->state() == QProcess::NotRunning) {
                EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
                continue;
            }
            EXPECT_EQ(int(QFileInfo(lockPath).permissions() & 0x7077), int(QFile::ReadOwner | QFile::WriteOwner))
                << "the lock is readable by its owner alone";
            EXPECT_FALSE(QFile::exists(lockPath + ".rmlock"));
            ::kill(pid_t(p->processId()), SIGCONT);
            EXPECT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
        EXPECT_FALSE(QFile::exists(lockPath)) << "the one that ran let its lock go";
    }
}

// A lock that cannot be taken over is never read as another instance: the
// start is a message naming the lock file and the system's reason.
TEST_F(frmMainTest, ALockThatCannotBeTakenOverIsSaidWithTheLockFileAndTheReason)
{
    const QString lockPath = path("quorvane.lock");
    const QString other = qEnvironmentVariable("QV_ROOTS_LOCK_FOLDER");
    if (!qv::test::InTestChild()) {
        // A full disk over the lock of a run that has ended: its number
        // cannot go out.
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(endedProcess()) + "\nQuorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        QString failure;
        EXPECT_FALSE(lockOnAFullDisk(&failure));
        EXPECT_EQ(failure, "Quorvane cannot start. The lock file " + lockPath
                               + " could not be written: " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".");

        // The person's own starts, played by root as nobody; the lock that
        // root's run left in the person's folder is root's. Another account
        // is the person itself, without a lock of root's.
        if (geteuid() == 0) {
            QTemporaryDir theirs("/tmp/qv-person-XXXXXX");
            ASSERT_TRUE(theirs.isValid());
            {
                QFile lock(theirs.filePath("quorvane.lock"));
                ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            }
            ASSERT_EQ(::chown(QFile::encodeName(theirs.path()).constData(), 65534, 65534), 0);
            EXPECT_TRUE(qv::test::RunTestAsNobody({{"QV_ROOTS_LOCK_FOLDER", theirs.path()}}))
                << "the person's run failed";
            return;
        }
    }
    const auto start = [](QString* failure) {
        const bool locked = AcquireInstanceLock(failure);
        if (locked) ReleaseInstanceLock();
        return locked;
    };
    QString failure;
    // The lock root's run left.
    if (!other.isEmpty()) {
        SetProgramFolder(other);
        EXPECT_FALSE(start(&failure));
        EXPECT_EQ(failure, "Quorvane cannot start. The lock file " + other
                               + "/quorvane.lock could not be written: Permission denied (the file belongs to the "
                                 "account root).");
        SetProgramFolder(folder());
    }

    // The person's own left lock made read-only or unreadable, in a
    // writable folder and in one made read-only: taken over.
    const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    const QFile::Permissions writableFolder = readOnlyFolder | QFile::WriteOwner;
    for (const QFile::Permissions folderMode : {writableFolder, readOnlyFolder}) {
        for (const QFile::Permissions lockMode : {QFile::Permissions(QFile::ReadOwner), QFile::Permissions()}) {
            SCOPED_TRACE(QString("folder %1, lock %2").arg(int(folderMode), 0, 16).arg(int(lockMode), 0, 16).toStdString());
            ASSERT_TRUE(QFile::setPermissions(folder(), writableFolder));
            {
                QFile lock(lockPath);
                ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            }
            ASSERT_TRUE(QFile::setPermissions(lockPath, lockMode));
            ASSERT_TRUE(QFile::setPermissions(folder(), folderMode));
            EXPECT_TRUE(start(&failure)) << failure.toStdString();
            EXPECT_TRUE(failure.isEmpty());
        }
    }
    // No lock in a read-only folder: none can be made.
    ASSERT_TRUE(QFile::setPermissions(folder(), writableFolder));
    QFile::remove(lockPath);
    ASSERT_TRUE(QFile::setPermissions(folder(), readOnlyFolder));
    EXPECT_FALSE(start(&failure));
    EXPECT_EQ(failure, "Quorvane cannot start. The lock file " + lockPath + " could not be written: Permission denied.");
    ASSERT_TRUE(QFile::setPermissions(folder(), writableFolder));
}

// A run killed while it replaces a page leaves the old page whole. Killed
// while the bytes go out, it leaves nothing beside it; killed at the rename,
// it leaves its piece, beside the file that a link names too, and the next
// start takes that away and nothing else.
TEST_F(frmMainTest, APageHalfWrittenByAKilledRunLeavesNothingBehindAfterTheNextStart)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    seedUser();
    QTemporaryDir outside;   // another folder, which a page of the program folder links into
    ASSERT_TRUE(outside.isValid());
    const QByteArray old = "<html>the page before</html>";
    WriteProgramFile(QStringLiteral("reports/Run_cardio.htm"), old);
    {
        QFile linked(outside.filePath("Linked.htm"));
        ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
        linked.write(old);
    }
    ASSERT_TRUE(QFile::link(outside.filePath("Linked.htm"), path("reports/Linked.htm")));
    // The pages' folders, and whatever is hidden in the program folder.
    const auto listing = [this, &outside] {
        QStringList names = QDir(path("reports")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names << QDir(folder()).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
        names << QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        return names;
    };
    const QStringList before = listing();

    const struct {
        const char* what;
        qv::test::KillAt at;
        const char* page;
    } cases[] = {
        {"killed while writing", qv::test::KillAt::Bytes, "reports/Run_cardio.htm"},
        {"killed at the rename", qv::test::KillAt::Rename, "reports/Run_cardio.htm"},
        {"killed at the rename of a page linked into another folder", qv::test::KillAt::Rename, "reports/Linked.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromLatin1(c.page);
        ASSERT_TRUE(qv::test::WriteAndBeKilled(c.at, [&page] { WriteProgramFile(page, QByteArray(1 << 20, 'x')); }))
            << "the writer was killed, not ended";
        EXPECT_EQ(qv::test::ReadBytes(path(page)), old);
        if (c.at == qv::test::KillAt::Bytes)
            EXPECT_EQ(listing(), before) << "bytes that never had a name leave nothing";
        else
            EXPECT_EQ(listing().size(), before.size() + 1) << "the piece was named when the rename killed it";

        startUntilIdle();
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(qv::test::ReadBytes(path(page)), old);
    }
}

} // namespace
