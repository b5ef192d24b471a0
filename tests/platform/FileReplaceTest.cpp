#include "platform/FileReplace.h"
#include "support/Golden.h"
#include "support/PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    ASSERT_TRUE(ReplaceFile(path("page.htm"), "new page", &reason)) << reason.toStdString();
    EXPECT_EQ(read("page.htm"), "new page");
    const QFile::Permissions mode = QFile::permissions(path("page.htm")) & ~(QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(mode, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(listing(), QStringList{"page.htm"});

    // Through a link: the file it names gets the bytes and the link stays.
    put("real/target.htm", "old");
    ASSERT_TRUE(QFile::link(path("real/target.htm"), path("link.htm")));
    ASSERT_TRUE(ReplaceFile(path("link.htm"), "through"));
    EXPECT_TRUE(QFileInfo(path("link.htm")).isSymLink());
    EXPECT_EQ(read("real/target.htm"), "through");
    EXPECT_EQ(listing("real"), QStringList{"target.htm"});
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

// The pieces of the writer's own unfinished writes go, in every folder below;
// a file of any other name, a folder, and a link of the writer's name stay.
TEST_F(FileReplaceTest, OnlyTheWritersOwnPiecesAreRemoved)
{
    const QStringList pieces = {".page.htm.qvpart-Ab12Cd", "reports/.Run_cardio.htm.qvpart-x9Y8z7",
                                "reports/deep/.qv.ini.qvpart-000000"};
    const QStringList kept = {"page.htm", "page.htm.Ab12Cd", "page.htm.qvpart-Ab12Cd", ".page.htm.qvpart-",
                              ".page.htm.qvpart-toolong", ".hidden", "reports/Run_cardio.htm",
                              "reports/Run_cardio.htm.backup", "reports/.qvpart-Ab12Cd"};
    for (const QString& name : pieces + kept) put(name, "x");
    QDir().mkpath(path("reports/.folder.qvpart-Ab12Cd"));
    put("elsewhere/mine.htm", "mine");
    ASSERT_TRUE(QFile::link(path("elsewhere/mine.htm"), path(".mine.htm.qvpart-Ab12Cd")));

    EXPECT_EQ(RemoveUnfinishedWrites(folder()), pieces.size());
    for (const QString& name : pieces) EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(path("reports/.folder.qvpart-Ab12Cd")).isDir());
    EXPECT_TRUE(QFileInfo(path(".mine.htm.qvpart-Ab12Cd")).isSymLink());
    EXPECT_EQ(read("elsewhere/mine.htm"), "mine");
    EXPECT_EQ(RemoveUnfinishedWrites(path("no such folder")), 0);
}

} // namespace
