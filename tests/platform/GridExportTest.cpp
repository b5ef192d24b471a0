// The grid's exports: tab-separated text and an Excel 97 workbook, read back
// with another reader (python3-xlrd through tests/support/read_xls.py).
#include "platform/GridExport.h"
#include "platform/SpreadGrid.h"
#include "platform/XlsWriter.h"
#include "support/PlatformTest.h"
#include "support/ReadXls.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each test gets a fresh fixture and so a folder of its own. Files that two tests write under one
// name, such as big.xls, never meet, and a check that a file does not exist holds whatever ran
// before.
class GridExportTest : public qv::test::PlatformTest {
protected:
    // Joins the name to the folder and creates nothing, so path("missing/cardio.xls") names a
    // place whose folder does not exist.
    QString path(const QString& name) const { return tmp_.filePath(name); }

    // The workbook as xlrd reads it: {"name", "rows": [[[type, value]...]...]}.
    static QJsonObject readBack(const QString& file) { return qv::test::ReadXls(file); }
    // r and c count from 0 over the exported cells, the row header left out: Cardio's 1800.5 is
    // cell(book, 1, 2), the pair "number", 1800.5.
    static QJsonArray cell(const QJsonObject& book, int r, int c)
    {
        return book["rows"].toArray()[r].toArray()[c].toArray();
    }
    // rows[0] is the heading and sets the width, so rows must hold at least one list, and no later
    // list may be longer. Text lands one column to the right of its place in the list, as column 0
    // is the grid's row header: rows[1][2] goes to column 3, row 1.
    static void fill(SpreadGrid& grid, const QList<QStringList>& rows)
    {
        grid.setMaxCols(int(rows[0].size()));
        // The heading is row 0 and is not counted: three lists give 2 as the last row, a single
        // list gives 0.
        grid.setMaxRows(int(rows.size()) - 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) grid.setCellText(c + 1, r, rows[r][c]);
    }

    QTemporaryDir tmp_;
};

// The cells try the border between text and number: "1800.5", "0" and "-3" are numbers, while
// "05-Mar-14", "00:05:30" and "0.14 lbs lost" begin with digits and must stay text. The last row
// ends in an empty cell.
const QList<QStringList> Cardio = {
    {"Date", "Exercise/Sport", "Calories", "Duration", "Change"},
    {"05-Mar-14", QStringLiteral("Crème brûlée"), "1800.5", "00:05:30", "0.14 lbs lost"},
    {"06-Mar-14", QStringLiteral("山田 run"), "0", "-3", ""},
};

} // namespace

TEST_F(GridExportTest, TextIsTabSeparatedWithACarriageReturnAfterEachRow)
{
    SpreadGrid grid;
    fill(grid, Cardio);
    grid.setCellText(0, 1, "2014-03-05");   // the row header stays out
    grid.setColWidthTwips(4, 0);            // so does a hidden column
    const auto result = ExportGridToText(grid, path("cardio.txt"));
    ASSERT_TRUE(result.written) << result.error.toStdString();
    QFile file(path("cardio.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Column 4 is Duration, so its heading, "00:05:30" and "-3" are gone. The empty last cell
    // still has its tab before it, which keeps four columns in the last row.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Date\tExercise/Sport\tCalories\tChange\r"
                             "05-Mar-14\tCrème brûlée\t1800.5\t0.14 lbs lost\r"
                             "06-Mar-14\t山田 run\t0\t\r"));
}

// A stored name may hold a tab or a line break; the text file keeps its
// columns and its lines whatever the cells hold.
TEST_F(GridExportTest, TextKeepsItsColumnsWhateverACellHolds)
{
    SpreadGrid grid;
    fill(grid, {{"Date", "Food", "Calories"},
                {"05-Mar-14", "Tab\there", "100"},
                {"06-Mar-14", "Two\r\nlines", "200"},
                {"07-Mar-14", "Cr\ronly\nLf", "300"}});
    ASSERT_TRUE(ExportGridToText(grid, path("names.txt")).written);
    QFile file(path("names.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The return after the last row leaves one empty string at the end of the split, hence the ""
    // that closes the expected list.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\r');
    // Each tab, return or line feed in a cell becomes one space, so "\r\n" leaves two spaces and
    // "\r" alone leaves one.
    EXPECT_EQ(lines, QStringList({"Date\tFood\tCalories", "05-Mar-14\tTab here\t100", "06-Mar-14\tTwo  lines\t200",
                                  "07-Mar-14\tCr only Lf\t300", ""}));
    for (const QString& line : lines) EXPECT_FALSE(line.contains(u'\n'));

    // Other delimiters are kept out of the cells too.
    fill(grid, {{"a;b", "c"}});
    // The refill set the last row to 0, so the three rows from before are not exported. With ";"
    // as the column delimiter, the one inside "a;b" turns into a space.
    ASSERT_TRUE(ExportGridToText(grid, path("semi.txt"), ";", "\n").written);
    QFile semi(path("semi.txt"));
    ASSERT_TRUE(semi.open(QIODevice::ReadOnly));
    EXPECT_EQ(semi.readAll(), "a b;c\n");
}

TEST_F(GridExportTest, AWorkbookReadsBackCellForCell)
{
    SpreadGrid grid;
    fill(grid, Cardio);
    const auto result = ExportGridToExcel(grid, path("cardio.xls"), "Cardio");
    ASSERT_TRUE(result.written) << result.error.toStdString();
    const QJsonObject book = readBack(path("cardio.xls"));
    EXPECT_EQ(book["name"].toString(), "Cardio");
    ASSERT_EQ(book["rows"].toArray().size(), 3);
    EXPECT_EQ(cell(book, 0, 1), (QJsonArray{"text", "Exercise/Sport"}));
    EXPECT_EQ(cell(book, 1, 0), (QJsonArray{"text", "05-Mar-14"}));
    EXPECT_EQ(cell(book, 1, 1), (QJsonArray{"text", QStringLiteral("Crème brûlée")}));
    // The grid holds only text; the export chooses the cell's type from its form, so "1800.5" must
    // come back as a number and not as the string.
    EXPECT_EQ(cell(book, 1, 2), (QJsonArray{"number", 1800.5}));
    EXPECT_EQ(cell(book, 1, 3), (QJsonArray{"text", "00:05:30"}));
    EXPECT_EQ(cell(book, 1, 4), (QJsonArray{"text", "0.14 lbs lost"}));
    EXPECT_EQ(cell(book, 2, 1), (QJsonArray{"text", QStringLiteral("山田 run")}));
    EXPECT_EQ(cell(book, 2, 2), (QJsonArray{"number", 0.0}));
    EXPECT_EQ(cell(book, 2, 3), (QJsonArray{"number", -3.0}));
}

TEST_F(GridExportTest, ALargeGridsStringsSpanContinueRecordsAndReadBackWhole)
{
    // 3,650 x 16 cells, most of them distinct strings, some with characters
    // outside the basic plane, so the string table runs over many records.
    QList<QStringList> rows;
    // An empty heading row is added first, because the next line appends to rows[0].
    rows << QStringList();
    for (int c = 0; c < 16; ++c) rows[0] << QStringLiteral("Column %1").arg(c + 1);
    for (int r = 1; r <= 3650; ++r) {
        QStringList row;
        // Columns 0, 4, 8 and 12 hold numbers, such as "20.25" for r 1 and c 4. The others hold
        // strings that differ by row and column, and column 5 adds an emoji, which takes two
        // UTF-16 units, so a string cut between records must still join up whole.
        for (int c = 0; c < 16; ++c)
            row << (c % 4 == 0 ? QString::number(r * 16 + c) + QStringLiteral(".25")
                               : QStringLiteral("r%1c%2 %3").arg(r).arg(c).arg(c == 5 ? QStringLiteral("😀 é 山") : QString()));
        rows << row;
    }
    // The writer is called without a grid here: it takes the rows as they are and reports failure
    // by empty bytes with a reason in error.
    const XlsResult workbook = MakeXlsWorkbook("Summary", rows);
    ASSERT_FALSE(workbook.bytes.isEmpty()) << workbook.error.toStdString();
    QFile file(path("big.xls"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workbook.bytes);
    file.close();

    const QJsonObject book = readBack(path("big.xls"));
    const QJsonArray read = book["rows"].toArray();
    ASSERT_EQ(read.size(), rows.size());
    // Differences are counted and only the first four are printed, so that a broken string table
    // does not flood the log with tens of thousands of cells.
    int unequal = 0;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 16; ++c) {
            const QJsonArray got = read[r].toArray()[c].toArray();
            double v = 0;
            // The expected type comes from the text itself: v is filled for a number and compared
            // as a double, other text is compared as a string.
            const bool number = XlsIsNumber(rows[r][c], &v);
            const bool same = number ? got == QJsonArray{"number", v} : got == QJsonArray{"text", rows[r][c]};
            if (!same && ++unequal < 5) ADD_FAILURE() << "cell " << r << "," << c << " reads " << QJsonDocument(got).toJson().toStdString();
        }
    EXPECT_EQ(unequal, 0);
}

TEST_F(GridExportTest, BeyondExcel97sRowsTheWorkbookIsRefusedAndTheTextWritten)
{
    SpreadGrid grid;
    grid.setMaxCols(2);
    // With the heading this makes 70,001 rows, above the 65,536 of an Excel 97 sheet. Only the
    // last row is given text.
    grid.setMaxRows(70000);
    grid.setCellText(1, 70000, "last");
    auto result = ExportGridToExcel(grid, path("big.xls"), "Summary");
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "the grid holds more rows than an Excel 97 file can hold; export it as a text file.");
    EXPECT_FALSE(QFile::exists(path("big.xls")));
    result = ExportGridToText(grid, path("big.txt"));
    EXPECT_TRUE(result.written);
    // Rows without text are written too: each of the 70,001 has at least its closing return, so
    // the file must be longer than 70,000 bytes.
    EXPECT_GT(QFile(path("big.txt")).size(), 70000);
}

TEST_F(GridExportTest, AFailedWriteSaysWhyAndLeavesTheOlderFileWhole)
{
    SpreadGrid grid;
    fill(grid, Cardio);
    // A folder chosen as the file.
    auto result = ExportGridToText(grid, tmp_.path());
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());
    // A missing folder.
    result = ExportGridToExcel(grid, path("missing/cardio.xls"), "Cardio");
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());

    // An older file of the name stays whole when the new one is refused.
    QFile old(path("kept.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    // Raising the row count makes the next export one that is refused, while a good file of that
    // name already exists.
    grid.setMaxRows(70000);
    result = ExportGridToExcel(grid, path("kept.xls"), "Cardio");
    EXPECT_FALSE(result.written);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older");
}

TEST(XlsWriterTest, OnlyPointFormNumbersAreNumbers)
{
    struct Case { const char* text; bool number; };
    // A number is an optional minus, digits and at most one point, with at least one digit on
    // either side of it: "12." and ".5" pass, "-." does not. Signs of plus, exponents, commas and
    // spaces make it text.
    for (const Case c : {Case{"1800.5", true}, Case{"0", true}, Case{"-3", true}, Case{"12.", true}, Case{".5", true},
                         Case{"1,5", false}, Case{"1e5", false}, Case{"00:05:30", false}, Case{"05-Mar-14", false},
                         Case{"0.14 lbs lost", false}, Case{"", false}, Case{" 1", false}, Case{"-.5", true},
                         Case{"-12.", true}, Case{"-", false}, Case{".", false}, Case{"-.", false},
                         Case{"1.2.3", false}, Case{"--1", false}, Case{"1-", false}, Case{"+1", false},
                         Case{"1 ", false}}) {
        EXPECT_EQ(XlsIsNumber(QString::fromLatin1(c.text)), c.number) << c.text;
    }
    // Digits of other scripts are no point-form number.
    EXPECT_FALSE(XlsIsNumber(QStringLiteral("\u0663")));
    double v = 0;
    ASSERT_TRUE(XlsIsNumber(QStringLiteral("-.5"), &v));
    EXPECT_DOUBLE_EQ(v, -0.5);
    // A number is read to the same double as QString::toDouble reads it,
    // long and many-digit texts included.
    for (const char* text : {"0.1", "1800.5", "0.30000000000000004", "12.", "-0.000001", "3.14159265358979323846264",
                             "123456789012345678901234567890", "9007199254740993", "0000012.5000"}) {
        ASSERT_TRUE(XlsIsNumber(QString::fromLatin1(text), &v)) << text;
        // Compared exactly, not within a tolerance. 9007199254740993 is 2^53 + 1, which no double
        // holds, so both readings must round alike; the thirty-digit text is beyond a 64-bit
        // integer.
        EXPECT_EQ(v, QString::fromLatin1(text).toDouble()) << text;
    }
    // 103 characters, about 7.8e99: long, yet well within a double's range, so the expected value
    // is finite.
    const QString longNumber = QString(100, QLatin1Char('7')) + QStringLiteral(".25");
    ASSERT_TRUE(XlsIsNumber(longNumber, &v));
    EXPECT_EQ(v, longNumber.toDouble());
}
