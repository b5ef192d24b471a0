// The reader of Access files on real files written by Access itself
// (tests/data/jet4), and on damaged copies that make libmdb crash or loop:
// those end the helper process, never the test.
#include "platform/MdbReader.h"
#include "support/PlatformTest.h"

#include <QElapsedTimer>
#include <QFile>

using namespace qv;
using qv::test::PlatformTest;

namespace {

QString jet4(const QString& name) { return qv::test::TestDataDir() + "/jet4/" + name; }

// Rows arrive one at a time through the callback. A failed read is recorded with its error text
// but does not stop the test, and the rows gathered until then are still returned.
QList<QVariantList> rowsOf(MdbReader& reader, const QString& table, const QStringList& columns)
{
    QList<QVariantList> rows;
    QString error;
    EXPECT_TRUE(reader.read(table, columns, [&](const QVariantList& r) { rows << r; }, &error))
        << error.toStdString();
    return rows;
}

// The lower-case "a" is deliberate: the files spell that column "A", so reading must find names
// whatever their case.
const QStringList TypeColumns{"a", "B", "C", "D", "E", "F", "G", "H", "I"};

void expectTypesRows(const QList<QVariantList>& rows, bool reversed)
{
    // Ends only this helper, not the calling test, and keeps the indexing below within the list.
    ASSERT_EQ(rows.size(), 2);
    // With reversed set, the "abcdefg" row is expected at index 1 instead of 0, so one set of
    // values serves both row orders.
    const QVariantList first = rows[reversed ? 1 : 0], second = rows[reversed ? 0 : 1];
    EXPECT_EQ(first, (QVariantList{"abcdefg", "hijklmnop", 2.0, 222.0, 333333333.0, 444.555,
                                   "1974-09-21 00:00:00", 3.5, true}));
    // QVariant compares numbers across types, so 1.0 would equal true above; the type has to be
    // checked by itself.
    EXPECT_EQ(first[8].typeId(), QMetaType::Bool);
    EXPECT_EQ(first[5].typeId(), QMetaType::Double);
    EXPECT_EQ(second, (QVariantList{"a", "b", 0.0, 0.0, 0.0, 0.0, "1981-12-12 00:00:00", 0.0, false}));
}

class MdbReaderTest : public PlatformTest {
protected:
    // A copy of a real file with one byte changed.
    QString damaged(const QString& name, qint64 offset, char value)
    {
        QFile in(jet4(name));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        EXPECT_GT(bytes.size(), offset);
        bytes[offset] = value;
        // The copy is named after its source alone, so damaging the same file twice in one test
        // would overwrite the first copy.
        const QString out = path("damaged-" + name);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return out;
    }
};

TEST_F(MdbReaderTest, ReadsEveryTypeOfRealFiles)
{
    for (const char* name : {"v2000-types.mdb", "v2003-types.mdb", "v1997-jet3.mdb"}) {
        SCOPED_TRACE(name);
        MdbReader reader;
        QString error;
        ASSERT_TRUE(reader.open(jet4(name), &error)) << error.toStdString();
        EXPECT_TRUE(reader.tables().contains("Table1"));
        // Asked for as "TABLE1", the table still answers with its columns as the file spells them.
        EXPECT_EQ(reader.columns("TABLE1"), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
        QList<MdbReader::Column> columns;
        // Starts at a value no table can have, so a count left unset cannot pass.
        qint64 count = -1;
        ASSERT_TRUE(reader.describe("table1", &columns, &count));
        EXPECT_EQ(count, 2);
        EXPECT_EQ(columns[8].type, 1);    // yes/no
        EXPECT_EQ(columns[6].type, 8);    // date
        expectTypesRows(rowsOf(reader, "table1", TypeColumns), QByteArray(name) == "v1997-jet3.mdb");
        EXPECT_EQ(reader.columns("Nowhere"), QStringList());
        // One unknown column fails the whole read, although "A" exists.
        EXPECT_FALSE(reader.read("Table1", {"A", "Z"}, [](const QVariantList&) {}, &error));
        EXPECT_EQ(error, "the table Table1 has no column Z.");
        EXPECT_FALSE(reader.read("Nowhere", {"A"}, [](const QVariantList&) {}, &error));
        EXPECT_EQ(error, "the table Nowhere is missing.");
        EXPECT_TRUE(reader.isOpen());   // a missing name is no damage
    }
}

TEST_F(MdbReaderTest, NumbersAndDatesIgnoreTheLocale)
{
    // Outside the child, the test only runs itself again under the German locale and takes that
    // result; the child goes on to the checks below. There 444.555 is written 444,555, so a
    // conversion that followed the locale would give another number.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    MdbReader reader;
    ASSERT_TRUE(reader.open(jet4("v2000-types.mdb")));
    expectTypesRows(rowsOf(reader, "Table1", TypeColumns), false);
}

TEST_F(MdbReaderTest, NumericMemoPasswordAndEmptyFiles)
{
    // One reader opens all three files in turn, so nothing of an earlier file may remain: the last
    // must list no tables after one that had Table1.
    MdbReader reader;
    ASSERT_TRUE(reader.open(jet4("v2000-numeric.mdb")));
    EXPECT_EQ(rowsOf(reader, "test", {"col1", "col2", "col3", "col4", "col5", "col6", "col7"}),
              (QList<QVariantList>{{"some data", 1.0, 0.0, 0.0, 4.0, -1.0, 1.0}}));

    ASSERT_TRUE(reader.open(jet4("v2000-password.mdb")));
    EXPECT_EQ(rowsOf(reader, "Table1", {"ID", "Data"}),
              (QList<QVariantList>{{1.0, "One"}, {2.0, "Two"}, {3.0, "Three"}}));

    ASSERT_TRUE(reader.open(jet4("v2000-empty.mdb")));
    EXPECT_EQ(reader.tables(), QStringList());
}

TEST_F(MdbReaderTest, FilesThatAreNoAccessFiles)
{
    QFile(path("empty.mdb")).open(QIODevice::WriteOnly);
    {
        // The block closes the file, so its bytes are on disk before a reader opens it.
        QFile f(path("junk.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const struct {
        QString file;
        QString error;
    } cases[] = {{path("empty.mdb"), MdbReader::damagedText()},
                 {path("junk.mdb"), MdbReader::damagedText()},
                 {path("missing.mdb"), "the file does not exist."}};
    for (const auto& c : cases) {
        MdbReader reader;
        QString error;
        EXPECT_FALSE(reader.open(c.file, &error)) << c.file.toStdString();
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(reader.isOpen());
    }
}

// Bytes found by fuzzing: the first makes libmdb crash while it reads the
// catalog, the second makes it read the catalog without end.
TEST_F(MdbReaderTest, DamagedFilesEndTheHelperNotTheProgram)
{
    // The limits are in milliseconds; the endless read gets the longer one, as it has to be cut
    // off rather than ending by itself.
    const struct {
        QString file;
        qint64 limit;
    } cases[] = {{damaged("v2000-empty.mdb", 8247, char(0x5B)), 5000},
                 {damaged("v2000-password.mdb", 249452, char(0xCD)), 15000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QElapsedTimer clock;
        clock.start();
        MdbReader reader;
        QString error;
        bool read = reader.open(c.file, &error);
        if (read) {
            // Should the catalog survive, reading the tables must not.
            for (const QString& t : reader.tables()) {
                const QStringList columns = reader.columns(t);
                // After the first failure read stays false and no further table is read, so error
                // keeps the text of that failure.
                read = read && reader.read(t, columns, [](const QVariantList&) {}, &error);
            }
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error, MdbReader::damagedText());
        EXPECT_LT(clock.elapsed(), c.limit);
        // Damage closes the reader, whereas asking for a missing table or column leaves it open.
        EXPECT_FALSE(reader.isOpen());
    }
}

// A data page that cannot be read would end the table early: the rows the
// table states it holds make that a failure in words.
TEST_F(MdbReaderTest, ADamagedDataPageIsAFailureNotTheTablesEnd)
{
    QFile in(jet4("v2000-types.mdb"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const qsizetype at = bytes.indexOf("abcdefg");
    // A text not found gives -1, which the division below would turn into offset 0, damaging the
    // file's first page instead.
    ASSERT_GT(at, 0);
    // The header of the row's data page.
    const QString path = damaged("v2000-types.mdb", at / 4096 * 4096, '\0');
    MdbReader reader;
    QString error;
    // Opening must still succeed, since only a page of rows was changed; the damage shows when the
    // table is read.
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    const bool ok = reader.read("table1", {"a", "E"}, [](const QVariantList&) {}, &error);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith("the table table1 is damaged: ")) << error.toStdString();
    // The start and end are checked apart, which leaves open how many rows were read before the
    // failure.
    EXPECT_TRUE(error.endsWith("of its 2 rows could be read.")) << error.toStdString();
}

} // namespace
