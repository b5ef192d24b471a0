#include "core/Paths.h"
#include "platform/Interaction.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>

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

} // namespace
