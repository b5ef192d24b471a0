// Damaged Access releases through Import USDA Database: libmdb crashes or
// loops on these bytes; the helper process takes that, and the person gets a
// message while the program goes on.
#include "FoodsFixture.h"

#include "foods/frmImportUSDA.h"
#include "platform/Interaction.h"
#include "platform/MdbReader.h"

#include <QFile>
#include <QPushButton>

using namespace qv;
using qv::test::FoodsTest;

namespace {

class DamagedReleaseTest : public FoodsTest {};

TEST_F(DamagedReleaseTest, ADamagedReleaseIsAMessage)
{
    // Each case overwrites a single byte of a test database, for instance the one at offset 8247
    // of v2000-empty.mdb with 0x5B.
    const struct {
        const char* source;
        qint64 offset;
        char value;
    } cases[] = {{"v2000-empty.mdb", 8247, char(0x5B)}, {"v2000-password.mdb", 249452, char(0xCD)}};
    // One form serves both cases, so the second also shows that an import can be started again
    // after the first has failed.
    frmImportUSDA* f = DefaultInstance<frmImportUSDA>();
    f->ensureLoaded();
    const int foods = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    for (const auto& c : cases) {
        QFile in(qv::test::TestDataDir() + "/jet4/" + c.source);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        bytes[c.offset] = c.value;
        const QString path = folder() + "/SR28.MDB";
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Closing writes out the buffered bytes before the import opens the path. Both cases use
        // the same path, and the second replaces the first.
        out.close();
        // The click runs the whole import with its dialogs, so the file, the Yes and the final OK
        // are queued beforehand.
        responder().chooseFile(path);
        responder().answerNext(vbYes);
        responder().answerNext(vbOK);
        f->command1_Click();
        EXPECT_TRUE(responder().lastMessage().contains(path)) << responder().lastMessage().toStdString();
        EXPECT_TRUE(responder().lastMessage().contains("it is damaged or is not an Access database"))
            << responder().lastMessage().toStdString();
        // The count was taken before the first case, so neither failed import may have added or
        // removed a food.
        EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), foods);
        EXPECT_FALSE(f->isUnloaded());
        EXPECT_TRUE(f->command1->isEnabled());
    }
    Unload<frmImportUSDA>();
}

} // namespace
