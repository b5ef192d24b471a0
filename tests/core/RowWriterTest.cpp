// The one row writer: insert returning the key, update and delete by key,
// names quoted one way and every value bound.
#include "core/Database.h"
#include "core/RowWriter.h"
#include "support/Fixture.h"

using namespace qv;
using qv::test::QvTest;

namespace {

// Works on a table whose name holds blanks and quotes, with columns named by a keyword and with a
// blank, so that a name left unquoted breaks the statement.
class RowWriterTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        Exec(UserDb(), "CREATE TABLE \"odd \"\"table\"\" name\" (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "\"Date\" TEXT, \"Vitamin A\" REAL, \"key\" INTEGER, note TEXT)");
    }
    // The plain name, as callers pass it. The SQL texts here double each inner quote themselves.
    const QString table = "odd \"table\" name";
};

TEST_F(RowWriterTest, InsertsUpdatesAndDeletesByKey)
{
    const qint64 first = InsertRow(UserDb(), table, {{"Date", "2026-01-05"}, {"Vitamin A", 1.5}, {"key", 7}});
    // Pasted into the statement, this value would end it and drop a table. Bound, it comes back
    // letter for letter, and calendar still exists at the end.
    const qint64 second = InsertRow(UserDb(), table, {{"Date", "2026-01-06"}, {"key", 7}, {"note", "x'); DROP TABLE calendar; --"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Scalar(UserDb(), "SELECT note FROM \"odd \"\"table\"\" name\" WHERE id = 2").toString(),
              "x'); DROP TABLE calendar; --");

    // A null QVariant is a value to write, and the result is the number of rows changed.
    EXPECT_EQ(UpdateRows(UserDb(), table, {{"Vitamin A", 3.25}, {"note", QVariant()}}, {{"id", first}}), 1);
    // The conditions are joined by AND: key 7 alone fits both rows, the date leaves one.
    EXPECT_EQ(UpdateRows(UserDb(), table, {{"note", "both"}}, {{"key", 7}, {"Date", "2026-01-06"}}), 1);
    // With nothing to set there is no valid UPDATE to run, so the answer is 0 and not a Failure.
    EXPECT_EQ(UpdateRows(UserDb(), table, {}, {{"id", first}}), 0);
    EXPECT_DOUBLE_EQ(Scalar(UserDb(), "SELECT \"Vitamin A\" FROM \"odd \"\"table\"\" name\" WHERE id = 1").toDouble(), 3.25);
    EXPECT_EQ(Scalar(UserDb(), "SELECT note FROM \"odd \"\"table\"\" name\" WHERE id = 2").toString(), "both");

    EXPECT_EQ(DeleteRows(UserDb(), table, {{"key", 7}, {"Date", "2026-01-05"}}), 1);
    // The row is already gone: deleting nothing gives 0 and does not throw.
    EXPECT_EQ(DeleteRows(UserDb(), table, {{"id", first}}), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM \"odd \"\"table\"\" name\""), 1);
    EXPECT_TRUE(TableExists(UserDb(), "calendar"));
}

TEST_F(RowWriterTest, ALoopOfRowsLandsInOneTransactionAndAFailureIsThrown)
{
    {
        Transaction t(UserDb());
        for (int i = 0; i < 200; ++i) InsertRow(UserDb(), table, {{"key", i}, {"note", QString::number(i)}});
        t.commit();
    }
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM \"odd \"\"table\"\" name\""), 200);
    EXPECT_THROW(InsertRow(UserDb(), table, {{"no such column", 1}}), Failure);
    EXPECT_THROW(UpdateRows(UserDb(), "no such table", {{"note", 1}}, {{"id", 1}}), Failure);
    // The schema changes under a kept statement: the next write still lands.
    Exec(UserDb(), "ALTER TABLE \"odd \"\"table\"\" name\" ADD COLUMN extra TEXT");
    // The loop used 200 keys and AUTOINCREMENT gives none out again, so a new row's key lies above
    // 200.
    EXPECT_GT(InsertRow(UserDb(), table, {{"key", 1}, {"note", "after"}}), 200);
    EXPECT_EQ(TableColumns(UserDb(), table).last(), "extra");
    EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

} // namespace
