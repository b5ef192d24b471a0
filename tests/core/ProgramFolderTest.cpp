#include "core/Paths.h"
#include "platform/Interaction.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace qv;
using qv::test::QvTest;

namespace {

class ProgramFolderTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// A start whose program folder holds files where two of its folders belong
// (one of them a folder of shipped files): both are named, once each, in one
// message with the reason, and everything else is still set up.
TEST_F(ProgramFolderTest, AFolderThatCannotBeMadeIsNamedAtStart)
{
    const QString home = path("home");
    ASSERT_TRUE(QDir().mkpath(home + "/help"));
    for (const char* file : {"images", "recipes"}) {
        QFile blocker(home + "/" + file);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    SetProgramFolder(home);
    responder().answerNext(vbOK);
    InstallSharedResources();

    ASSERT_EQ(responder().messages().size(), 1);
    const QString message = responder().lastMessage();
    EXPECT_TRUE(message.contains("The folder " + home + "/images could not be made: a file of that name is in the way."))
        << message.toStdString();
    EXPECT_TRUE(message.contains("The folder " + home + "/recipes could not be made: a file of that name is in the way."))
        << message.toStdString();
    EXPECT_EQ(message.count(home + "/images "), 1) << "each folder once, not with each file it would hold";
    EXPECT_FALSE(QDir(home + "/help").isEmpty()) << "the help pages are copied all the same";
    EXPECT_TRUE(QFileInfo(home + "/sounds").isDir());

    // Set up whole: a later start says nothing.
    QFile::remove(home + "/images");
    QFile::remove(home + "/recipes");
    InstallSharedResources();
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_FALSE(QDir(home + "/images").isEmpty());
}

// A folder of shipped files that is a link to a place that cannot be
// written keeps all its files out for one reason: the message names that
// folder once, in one line with the files and the reason.
TEST_F(ProgramFolderTest, AFolderThatKeepsItsFilesOutIsNamedOnce)
{
    const QString home = path("home"), shut = path("shut");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(shut));
    const QByteArray shutName = QFile::encodeName(shut);
    if (::geteuid() == 0) {
        if (::mount("tmpfs", shutName.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
            GTEST_SKIP() << "no read-only folder can be made for root here";
    } else {
        ASSERT_TRUE(QFile::setPermissions(shut, QFile::ReadOwner | QFile::ExeOwner));
    }
    const auto open = qScopeGuard([&] {
        if (::geteuid() == 0) ::umount2(shutName.constData(), MNT_DETACH);
        QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ASSERT_TRUE(QFile::link(shut, home + "/reports"));
    SetProgramFolder(home);
    responder().answerNext(vbOK);
    InstallSharedResources();

    ASSERT_EQ(responder().messages().size(), 1);
    const QStringList lines = responder().lastMessage().split('\n');
    const QStringList shipped = QDir(ShareFolder() + "/reports").entryList(QDir::Files);
    ASSERT_GT(shipped.size(), 1);
    ASSERT_EQ(lines.size(), 2) << responder().lastMessage().toStdString();
    EXPECT_EQ(lines[0], "Quorvane could not set up its program folder:");
    EXPECT_TRUE(lines[1].startsWith("The files ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(" could not be copied into " + home + "/reports: ")) << lines[1].toStdString();
    for (const QString& file : shipped) EXPECT_TRUE(lines[1].contains(file)) << file.toStdString();
    EXPECT_TRUE(lines[1].endsWith(": " + QString::fromLocal8Bit(std::strerror(::geteuid() == 0 ? EROFS : EACCES)) + "."))
        << "the system's reason: " << lines[1].toStdString();
    EXPECT_FALSE(QDir(home + "/help").isEmpty()) << "the other folders are set up all the same";
}

} // namespace
