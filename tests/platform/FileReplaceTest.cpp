#include "platform/FileReplace.h"
#include "support/Golden.h"
#include "support/KilledWrite.h"
#include "support/PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

// Every fsync of this test program goes through here on its way to the
// system: the folders synced are noted, each by its path.
static std::vector<std::string> Synced;

extern "C" int fsync(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        char target[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        if (::readlink(link.c_str(), target, sizeof target - 1) > 0) Synced.emplace_back(target);
    }
    return int(::syscall(SYS_fsync, fd));
}

// Every folder this test program reads, by its path, in the order read.
static std::vector<std::string> Opened;

extern "C" DIR* opendir(const char* name)
{
    using Real = DIR* (*)(const char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "opendir"));
    Opened.emplace_back(name);
    return real(name);
}

using namespace qv;
using qv::test::PlatformTest;

namespace {

class FileReplaceTest : public PlatformTest {
protected:
    void put(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) { return qv::test::ReadBytes(path(name)); }
    QStringList listing(const QString& sub = QString())
    {
        return QDir(path(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
    }
};

TEST_F(FileReplaceTest, AFileIsReplacedWholeAndOwnerOnlyWithNothingBesideIt)
{
    put("page.htm", "old");
    QFile::setPermissions(path("page.htm"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QString reason;
    Synced.clear();
    ASSERT_TRUE(ReplaceFile(path("page.htm"), "new page", &reason)) << reason.toStdString();
    EXPECT_EQ(read("page.htm"), "new page");
    const QFile::Permissions mode = QFile::permissions(path("page.htm")) & ~(QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(mode, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(listing(), QStringList{"page.htm"});

    // The replacement is on the disk: the folder that holds the file was
    // synced after its bytes and the rename.
    ASSERT_FALSE(Synced.empty());
    EXPECT_EQ(Synced.back(), QFileInfo(folder()).canonicalFilePath().toStdString());

    // Through a chain of links (qv.ini -> b -> c): the file at its end gets
    // the bytes and every link stays.
    put("real/c", "old");
    ASSERT_TRUE(QFile::link(path("real/c"), path("b")));
    ASSERT_TRUE(QFile::link(path("b"), path("qv.ini")));
    ASSERT_TRUE(ReplaceFile(path("qv.ini"), "through", &reason)) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(path("qv.ini")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("b")).isSymLink());
    EXPECT_EQ(read("real/c"), "through");
    EXPECT_EQ(listing("real"), QStringList{"c"});
}

// A file the person made read-only keeps what it holds, and the write says
// why; a write the disk cannot take says the system's reason.
TEST_F(FileReplaceTest, AReadOnlyFileOrAFullDiskKeepsTheOldFileAndSaysWhy)
{
    put("qv.ini", "kept");
    QFile::setPermissions(path("qv.ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QString reason;
    EXPECT_FALSE(ReplaceFile(path("qv.ini"), "new", &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("read-only"))) << reason.toStdString();
    EXPECT_EQ(read("qv.ini"), "kept");
    EXPECT_EQ(QFile::permissions(path("qv.ini")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    // The disk takes no more than 16 bytes of a file.
    put("page.htm", "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{16, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    reason.clear();
    const bool written = ReplaceFile(path("page.htm"), QByteArray(4096, 'x'), &reason);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(read("page.htm"), "old");
    EXPECT_EQ(listing(), (QStringList{"page.htm", "qv.ini"}));
}

TEST_F(FileReplaceTest, AWriteThatFailsKeepsTheOldFileAndLeavesNoPiece)
{
    put("page.htm/inside", "a folder where the file would go");
    QString reason;
    EXPECT_FALSE(ReplaceFile(path("page.htm"), "new", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(listing(), QStringList{"page.htm"});
    EXPECT_EQ(read("page.htm/inside"), "a folder where the file would go");

    reason.clear();
    EXPECT_FALSE(ReplaceFile(path("missing/page.htm"), "new", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// The pieces that writes killed at their rename left go: in the folder, in a
// folder of the writer's, in a folder of the writer's that is a link to
// another place, and beside the file at the end of a link into another
// folder. A person's files of a like name, a folder, a link, whatever else is
// in the other folder, and what is in a folder where the writer never writes
// (a folder below its own, one behind a link inside them, a link back up)
// stay: no such folder is looked into.
TEST_F(FileReplaceTest, OnlyTheWritersOwnPiecesAreRemovedWhereItPutsThem)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString other = outside.path();
    QDir().mkpath(other + "/pictures");
    ASSERT_TRUE(QFile::link(other + "/pictures", path("images")));
    put("reports/deep/x", "x");
    {
        QFile ini(other + "/qv.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("old");
    }
    ASSERT_TRUE(QFile::link(other + "/qv.ini", path("qv.ini")));
    QDir().mkpath(other + "/library");
    ASSERT_TRUE(QFile::link(other + "/library", other + "/pictures/library"));
    ASSERT_TRUE(QFile::link(folder(), path("reports/up")));
    for (const char* name : {"images/library/q.jpg", "reports/deep/Run_cardio.htm", "page.htm",
                             "reports/Run_cardio.htm", "images/p.jpg", "qv.ini"})
        ASSERT_TRUE(qv::test::WriteAndBeKilled(qv::test::KillAt::Rename,
                                                [this, name] { ReplaceFile(path(name), "new"); }))
            << name;
    const auto hidden = [](const QString& in) {
        return QDir(in).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System).size();
    };
    ASSERT_EQ(hidden(folder()) + hidden(path("reports")) + hidden(other + "/pictures") + hidden(other), 4)
        << "each killed write left its piece";

    // A person's own files of names like a piece's.
    const QStringList kept = {".notes.qvpart-abcdef", "sub/.x.qvpart-abc123", "page.htm.qvpart-Abcdef",
                              ".page.htm.qvpart-", ".page.htm.qvpart-toolong", "reports/.qvpart-Abcdef"};
    for (const QString& name : kept) {
        put(name, "mine");
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QFile::setPermissions(path("sub/.x.qvpart-abc123"), QFile::ReadOwner | QFile::WriteOwner);
    QDir().mkpath(path("reports/.folder.qvpart-Abcdef"));
    put("elsewhere/mine.htm", "mine");
    ASSERT_TRUE(QFile::link(path("elsewhere/mine.htm"), path(".mine.htm.qvpart-Abcdef")));
    QFile outsideFile(other + "/.report.qvpart-Abcdef");   // not a piece of the linked file
    ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    outsideFile.close();

    EXPECT_EQ(RemoveUnfinishedWrites(folder(), {"reports", "images"}), 4);
    EXPECT_EQ(hidden(other + "/pictures"), 0);
    EXPECT_EQ(QDir(path("reports")).entryList(QDir::Files | QDir::Hidden), QStringList{".qvpart-Abcdef"});
    EXPECT_EQ(hidden(path("reports/deep")), 1) << "in a folder below the writer's, not looked at";
    EXPECT_EQ(hidden(other + "/library"), 1) << "behind a link inside the pictures, not looked at";
    EXPECT_EQ(QDir(other).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList{".report.qvpart-Abcdef"});
    for (const QString& name : kept) EXPECT_EQ(read(name), "mine") << name.toStdString();
    EXPECT_TRUE(QFileInfo(path("reports/.folder.qvpart-Abcdef")).isDir());
    EXPECT_TRUE(QFileInfo(path(".mine.htm.qvpart-Abcdef")).isSymLink());
    EXPECT_EQ(read("elsewhere/mine.htm"), "mine");
    EXPECT_EQ(qv::test::ReadBytes(other + "/qv.ini"), "old");
    EXPECT_EQ(RemoveUnfinishedWrites(path("no such folder")), 0);
}

// Links a person made cost the look nothing beyond themselves: 3,000 links
// in a folder of the writer's to the files of one 3,000-file folder read
// that folder once, for the piece a write through one of them left beside
// its file, and a folder of the writer's that is a link to a large tree
// reads the tree's top alone.
TEST_F(FileReplaceTest, TheLookReadsEachFolderALinkLeadsToOnce)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString photos = outside.filePath("photos");
    QDir().mkpath(photos);
    QDir().mkpath(path("weighin"));
    for (int i = 0; i < 3000; ++i) {
        const QString name = QString("/photo%1.jpg").arg(i);
        QFile f(photos + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(photos + name, path("weighin") + name));
    }
    ASSERT_TRUE(qv::test::WriteAndBeKilled(qv::test::KillAt::Rename,
                                            [this] { ReplaceFile(path("weighin/photo7.jpg"), "new"); }));
    QDir().mkpath(outside.filePath("tree/a/b"));
    ASSERT_TRUE(QFile::link(outside.filePath("tree"), path("images")));
    Opened.clear();
    EXPECT_EQ(RemoveUnfinishedWrites(folder(), {"weighin", "images"}), 1);
    const auto reads = [](const QString& dir) {
        return std::count(Opened.begin(), Opened.end(), QFile::encodeName(dir).toStdString());
    };
    EXPECT_EQ(reads(photos), 1);
    EXPECT_EQ(reads(outside.filePath("tree")), 1);
    EXPECT_EQ(reads(outside.filePath("tree/a")), 0);
    EXPECT_EQ(QDir(photos).entryList(QDir::Files | QDir::Hidden).size(), 3000);

    // Asked to stop, it stops before it has read everything.
    int asked = 0;
    Opened.clear();
    RemoveUnfinishedWrites(folder(), {"weighin", "images"}, [&asked] { return ++asked > 0; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(reads(photos), 0);
}

} // namespace
