// The reader of database files from outside: SQLite files read without a
// change to them or beside them, Access files through the helper process.
#include "core/TableSource.h"
#include "platform/Failure.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace qv;
using qv::test::QvTest;

namespace {

class TableSourceTest : public QvTest {};

TEST_F(TableSourceTest, SqliteFilesAreReadAsTheyAre)
{
    const QString dir = folder() + "/ro";
    QDir().mkpath(dir);
    // The content is SQLite although the name ends in .mdb, so the reader cannot be chosen by the
    // extension.
    const QString path = dir + "/old file #1.mdb";   // characters a URI must escape
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE Foods (Name TEXT, Amount REAL, Note TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO Foods VALUES ('Cheese', 1.5, ''), ('Milk', NULL, 'x')"));
        db.close();
    }
    // The query and the connection object must be gone before the connection is removed, which is
    // why they live in the block above.
    QSqlDatabase::removeDatabase("maker");
    const QDateTime modified = QFileInfo(path).lastModified();
    QFile(path).setPermissions(QFile::ReadOwner);
    // With file and folder both read-only, a reader that tried to write a journal beside the file
    // would fail.
    QFile(dir).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    {
        std::unique_ptr<TableSource> source = OpenTableSource(path);
        EXPECT_EQ(source->tables(), QStringList{"Foods"});
        EXPECT_TRUE(source->hasTable("FOODS"));
        EXPECT_TRUE(source->hasColumn("foods", "amount"));
        EXPECT_FALSE(source->hasColumn("foods", "grams"));
        EXPECT_EQ(source->rowCount("foods"), 2);
        QList<QVariantList> rows;
        // Names match whatever their case, and values arrive in the order asked for, not the
        // table's. The empty note of the Cheese row comes out as a null value, just like the NULL
        // amount of Milk.
        source->read("foods", {"note", "NAME", "amount"}, [&](const QVariantList& r) { rows << r; });
        EXPECT_EQ(rows, (QList<QVariantList>{{QVariant(), "Cheese", 1.5}, {"x", "Milk", QVariant()}}));
        const struct {
            QString table, column, error;
        } cases[] = {{"Drinks", "Name", "the table Drinks is missing."},
                     {"Foods", "grams", "the table Foods has no column grams."}};
        for (const auto& c : cases) {
            try {
                source->read(c.table, {c.column}, [](const QVariantList&) {});
                // Reached only when read raises nothing, which must count as an error too.
                ADD_FAILURE() << c.error.toStdString();
            } catch (const Failure& f) {
                EXPECT_EQ(f.description(), c.error);
            }
        }
    }
    // The folder needs its write permission back before anything in it can be deleted.
    QFile(dir).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A journal or other side file would show up here as a second name.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"old file #1.mdb"});
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST_F(TableSourceTest, AccessFilesAndFilesOfNeitherForm)
{
    std::unique_ptr<TableSource> source = OpenTableSource(qv::test::TestDataDir() + "/jet4/v2000-password.mdb");
    // Table and column names ignore case for Access files as well: TABLE1 and table1 reach the
    // same table.
    EXPECT_EQ(source->rowCount("TABLE1"), 3);
    QStringList data;
    source->read("table1", {"data"}, [&](const QVariantList& r) { data << r[0].toString(); });
    EXPECT_EQ(data, (QStringList{"One", "Two", "Three"}));

    try {
        // A missing file fails on opening, not at the first read.
        OpenTableSource(folder() + "/missing.mdb");
        ADD_FAILURE();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), Failure::FileNotFound);
    }
}

} // namespace
