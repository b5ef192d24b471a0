#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "mainwindow/DatabaseFiles.h"
#include "mainwindow/frmMain.h"
#include "platform/Twips.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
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
    QByteArray ini()
    {
        QFile f(path("qv.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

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

// How a writer is killed in the middle of replacing a page: by the file size
// limit while the page's bytes go out, or at the moment the new page would
// take the old one's name (every rename kills the process).
enum class KillAt { Bytes, Rename };

[[noreturn]] void WriteAndBeKilled(const QString& page, KillAt at)
{
    if (at == KillAt::Bytes) {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    } else {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(2);
    }
    try {
        WriteProgramFile(page, QByteArray(1 << 20, 'x'));
    } catch (...) {
    }
    _exit(0);
}

// A run killed while it replaces a page leaves the old page whole, and the
// next start leaves nothing else beside it.
TEST_F(frmMainTest, APageHalfWrittenByAKilledRunLeavesNothingBehindAfterTheNextStart)
{
    ASSERT_FALSE(qv::test::ProgramExecutable().isEmpty()) << "QV_EXECUTABLE is not set: run the tests through ctest";
    seedUser();
    const QString page = QStringLiteral("reports/Run_cardio.htm");
    const QByteArray old = "<html>the page before</html>";
    WriteProgramFile(page, old);
    // The page's folder, and whatever is hidden in the program folder.
    const auto listing = [this] {
        QStringList names = QDir(path("reports")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names << QDir(folder()).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
        return names;
    };
    const auto content = [this, &page] {
        QFile f(path(page));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QStringList before = listing();

    for (const KillAt at : {KillAt::Bytes, KillAt::Rename}) {
        SCOPED_TRACE(at == KillAt::Bytes ? "killed while writing" : "killed at the rename");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteAndBeKilled(page, at);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed, not ended: " << status;
        EXPECT_EQ(content(), old);

        QProcess next;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVANE_HOME", folder());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QV_EXIT_WHEN_IDLE", "1");
        env.insert("ASAN_OPTIONS", "new_delete_type_mismatch=0:detect_leaks=0");   // the start alone is looked at
        next.setProcessEnvironment(env);
        next.start(qv::test::ProgramExecutable(), {});
        ASSERT_TRUE(next.waitForFinished(120000));
        EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(content(), old);
    }
}

} // namespace
