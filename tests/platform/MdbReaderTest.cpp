// The reader of Access files on a real Jet 4 file, whole and damaged.
#include "platform/MdbReader.h"
#include "support/PlatformTest.h"

#include <QFile>

using namespace qv;
using qv::test::PlatformTest;

namespace {

class MdbReaderTest : public PlatformTest {
protected:
    // A copy of the real file in the test's folder.
    QString copy()
    {
        const QString path = folder() + "/types.mdb";
        EXPECT_TRUE(QFile::copy(qv::test::TestDataDir() + "/jet4/v2000-types.mdb", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static QStringList read(const MdbReader& reader, bool* ok, QString* error)
    {
        QStringList rows;
        *ok = reader.read("table1", {"a", "E"}, [&rows](const QVariantList& r) {
            rows << r[0].toString() + "|" + r[1].toString();
        }, error);
        return rows;
    }
};

TEST_F(MdbReaderTest, ReadsTheRowsOfARealFile)
{
    MdbReader reader;
    QString error;
    ASSERT_TRUE(reader.open(copy(), &error)) << error.toStdString();
    bool ok = false;
    QStringList rows = read(reader, &ok, &error);
    rows.sort();
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(rows, QStringList({"abcdefg|333333333", "a|0"}));
}

// A data page that cannot be read would end the table early: the rows the
// table states it holds make that a failure in words.
TEST_F(MdbReaderTest, ADamagedDataPageIsAFailureNotTheTablesEnd)
{
    const QString path = copy();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf("abcdefg");
        ASSERT_GT(at, 0);
        ASSERT_TRUE(f.seek(at / 4096 * 4096));   // the header of the row's data page
        f.write(QByteArray(1, '\0'));
    }
    MdbReader reader;
    QString error;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    bool ok = true;
    read(reader, &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith("the table table1 is damaged: ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("of its 2 rows could be read.")) << error.toStdString();
}

} // namespace
