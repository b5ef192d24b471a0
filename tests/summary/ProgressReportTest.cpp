// The progress report's page writer and file names, without a window.
#include "summary/ProgressReport.h"
#include "support/Printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv::summary;

namespace {

ProgressReportInput Input()
{
    ProgressReportInput in;
    in.caption = QStringLiteral("Watches / Tests");
    in.userName = QStringLiteral("O'Brien <b>#1</b> & 山田");
    in.firstDay = QStringLiteral("01-Mar-14");
    in.lastDay = QStringLiteral("31-Mar-14");
    in.headers = QStringList{QStringLiteral("Date"), QStringLiteral("Watch"), QStringLiteral("Value")};
    in.pictureName = QStringLiteral("O Brien 1_Watches  Tests.jpg");
    return in;
}

QString Page(const ProgressReportInput& in) { return QString::fromUtf8(ProgressReportPage(in)); }

} // namespace

TEST(ProgressReportTest, FileNamesKeepToTheReportsFolder)
{
    struct Case {
        const char* user;
        const char* caption;
        const char* base;
    };
    const Case cases[] = {{"runner1", "Cardio", "runner1_Cardio"},
                          {"runner1", "Watches / Tests", "runner1_Watches  Tests"},
                          {"O'Brien #1", "Cardio", "OBrien 1_Cardio"},
                          {"../x", "Cardio", "x_Cardio"},
                          {"<b>Al</b>", "Cardio", "bAlb_Cardio"},
                          {"a\\b/c", "Log", "abc_Log"},
                          {"山田", "Wellness", "山田_Wellness"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const QString base = ProgressReportBaseName(QString::fromUtf8(c.user), QString::fromUtf8(c.caption));
        EXPECT_EQ(base, QString::fromUtf8(c.base));
        EXPECT_EQ(ProgressReportPagePath(base), "reports/" + base + ".htm");
        EXPECT_EQ(ProgressReportPicturePath(base), "reports/" + base + ".jpg");
    }
}

TEST(ProgressReportTest, TextsAreEscapedAndThePictureIsItsEncodedName)
{
    ProgressReportInput in = Input();
    in.rows = {{QStringLiteral("05-Mar-14"), QStringLiteral("<BP> & 'pulse'"), QStringLiteral("120/80")}};
    const QString page = Page(in);
    EXPECT_TRUE(page.startsWith("<html>\r\n<head>\r\n<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"));
    EXPECT_TRUE(page.contains("class='workoutName'>Watches / Tests Report</td>\r\n"));
    EXPECT_TRUE(page.contains("class='workoutName'> User : O'Brien &lt;b&gt;#1&lt;/b&gt; &amp; 山田</td>\r\n"));
    EXPECT_TRUE(page.contains("class='workoutName'> From : 01-Mar-14 to : 31-Mar-14</td>\r\n"));
    EXPECT_TRUE(page.contains("          <img src='O%20Brien%201_Watches%20%20Tests.jpg'>\r\n"));
    EXPECT_TRUE(page.contains("    <td class='info2'>&lt;BP&gt; &amp; "));
    EXPECT_TRUE(page.contains("    <td class='info2'>120/80&nbsp;</td>\r\n"));
    // The rule is whole: nothing after its brace that a browser would join
    // to the next rule.
    EXPECT_TRUE(page.contains("font-weight:bold}\r\ntd.info{"));
    EXPECT_FALSE(page.contains("};"));
    // Every line ends in CR LF.
    EXPECT_EQ(page.count("\r\n"), page.count('\n'));
    EXPECT_TRUE(page.endsWith("  </tr>\r\n</table></div>\r\n</body>\r\n</html>\r\n"));
}

TEST(ProgressReportTest, AGridWithoutRowsGivesTheHeaderRowAndAnEmptyCellKeepsItsBorder)
{
    ProgressReportInput in = Input();
    const QString empty = Page(in);
    EXPECT_TRUE(empty.contains("<table class='grid' width='100%' cellspacing='0' cellpadding='1' border='0'>\r\n  <tr>\r\n"
                               "    <td class='headerRow'>Date</td>\r\n    <td class='headerRow'>Watch</td>\r\n"
                               "    <td class='headerRow'>Value</td>\r\n  </tr>\r\n</table></div>\r\n"));
    EXPECT_FALSE(empty.contains("info2'>"));

    // A row shorter than the header row is filled with empty cells.
    in.rows = {{QString(), QStringLiteral("Mood")}};
    const QString page = Page(in);
    EXPECT_TRUE(page.contains("  <tr>\r\n    <td class='info2'>&nbsp;</td>\r\n    <td class='info2'>Mood&nbsp;</td>\r\n"
                              "    <td class='info2'>&nbsp;</td>\r\n  </tr>\r\n"));
}

// A name typed without blanks wraps inside the page: each word longer than
// twenty characters may break after every twenty, between whole characters,
// and the text itself is unchanged.
TEST(ProgressReportTest, LongWordsMayBreakEveryTwentyCharacters)
{
    ProgressReportInput in = Input();
    const QString longName = QString(10000, QLatin1Char('W'));
    in.userName = longName;
    in.rows = {{QStringLiteral("05-Mar-14"), longName + QStringLiteral(" & ") + QString(25, QLatin1Char('<')),
                QStringLiteral("Supercalifragilistic x")}};
    const QString page = Page(in);

    const QString twenty(20, QLatin1Char('W'));
    EXPECT_TRUE(page.contains("class='workoutName'> User : " + twenty + "<wbr>" + twenty + "<wbr>"));
    const qsizetype user = page.indexOf(" User : ") + 8;
    const QString userCell = page.mid(user, page.indexOf("</td>", user) - user);
    EXPECT_EQ(QString(userCell).remove("<wbr>"), longName);
    for (const QString& word : QString(userCell).replace("<wbr>", " ").split(' ', Qt::SkipEmptyParts))
        EXPECT_LE(word.size(), 20);
    EXPECT_EQ(userCell.count("<wbr>"), 10000 / 20 - 1);

    // In a cell: the escapes count one character each and are never split;
    // a word of twenty characters keeps whole.
    const QString lt = QStringLiteral("&lt;");
    EXPECT_TRUE(page.contains(twenty + " &amp; " + lt.repeated(20) + "<wbr>" + lt.repeated(5) + "&nbsp;</td>"));
    EXPECT_TRUE(page.contains("<td class='info2'>Supercalifragilistic x&nbsp;</td>"));
}

TEST(ProgressReportTest, ALongWordBreaksBetweenWholeCharacters)
{
    ProgressReportInput in = Input();
    // An accented letter written as a letter and its combining accent, and an
    // emoji (two UTF-16 units): 30 characters each.
    in.userName = QString::fromUtf8("e\u0301").repeated(30) + ' ' + QString::fromUtf8("\U0001F600").repeated(30);
    const QString page = Page(in);
    EXPECT_TRUE(page.contains(QString::fromUtf8("e\u0301").repeated(20) + "<wbr>" + QString::fromUtf8("e\u0301").repeated(10) +
                              ' ' + QString::fromUtf8("\U0001F600").repeated(20) + "<wbr>" +
                              QString::fromUtf8("\U0001F600").repeated(10) + "</td>"));
}

// A report of many years: every row and cell is closed inside its table, and
// the grid comes in tables of fixed column widths, a year of days each, each
// laid out only when it comes into view (but all on paper), so the browser
// can draw the first rows before it has read the last.
TEST(ProgressReportTest, AReportOfManyYearsIsWellFormedInTablesOfAYear)
{
    ProgressReportInput in = Input();
    for (int i = 0; i < 800; ++i) in.rows.append({QString::number(i), QStringLiteral("Pulse"), QStringLiteral("60")});
    const QString page = Page(in);

    // The table, row and cell tags, as a browser nests them.
    QStringList open;
    QStringList faults;
    int gridTables = 0;
    int rowsInTable = 0;
    int mostRows = 0;
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|tr|td)\\b([^>]*)>"));
    for (auto it = tag.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        if (m.captured(1).isEmpty()) {
            const QString parent = open.isEmpty() ? QString() : open.last();
            if ((name == "tr" && parent != "table") || (name == "td" && parent != "tr") ||
                (name == "table" && !parent.isEmpty() && parent != "td"))
                faults << QStringLiteral("<%1> inside <%2> at %3").arg(name, parent).arg(m.capturedStart());
            if (name == "table" && m.captured(3).contains("class='grid'")) {
                ++gridTables;
                rowsInTable = 0;
            }
            if (name == "tr") mostRows = std::max(mostRows, ++rowsInTable);
            open << name;
        } else if (open.isEmpty() || open.takeLast() != name) {
            faults << QStringLiteral("</%1> closes nothing open at %2").arg(name).arg(m.capturedStart());
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 5).join('\n').toStdString();
    EXPECT_TRUE(open.isEmpty()) << open.join(' ').toStdString();
    EXPECT_EQ(gridTables, 3);   // 800 days: three tables of a year at most
    EXPECT_LE(mostRows, 367);   // the header row and a year of days
    EXPECT_TRUE(page.contains("table.grid{table-layout: fixed;}"));
    EXPECT_EQ(page.count("<div class='year'><table class='grid'"), 3);
    EXPECT_TRUE(page.contains("@media print{div.year{content-visibility: visible;}}"));
    EXPECT_EQ(page.count("<td class='info2'>"), 800 * 3);
}
