// Export on the progress window: the proposed name, the text and .xls files
// of a page's grid, the failures, export.log and the button's enabling.
#include "SummaryFixture.h"
#include "support/ReadXls.h"
#include "core/Paths.h"
#include "platform/Clock.h"
#include "platform/SaveTypeDialog.h"
#include "platform/SpreadGrid.h"
#include "summary/frmMainSummary.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace qv;
using qv::test::SummaryTest;
using Page = frmMainSummary::Page;

namespace {

// The types the dialog can answer with; Qt separates filters with ";;", so both joined that way
// give the filter the first test expects.
const QString TextType = QStringLiteral("Text file (*.txt)");
const QString ExcelType = QStringLiteral("Excel file (*.xls)");

// The save dialog is replaced by a queue: a test puts a path and a type in answers, clicks Export
// and then looks at the file, export.log and the message box. The handler keeps what the window
// asked for in requests, so the proposed name can be checked too.
class ExportTest : public SummaryTest {
protected:
    void SetUp() override
    {
        SummaryTest::SetUp();
        SetSaveTypeAnswer([this](const FileDialogRequest& request, QString* type) {
            requests.append(request);
            // An empty queue fails the test but still returns an empty path, which the window
            // takes as a cancel; takeFirst must not be called on an empty list.
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unplanned save dialog";
                return QString();
            }
            const auto [path, chosen] = answers.takeFirst();
            if (type) *type = chosen;
            return path;
        });
    }
    void TearDown() override
    {
        // The handler holds this fixture's pointer, so it is taken out before the fixture goes.
        SetSaveTypeAnswer({});
        EXPECT_TRUE(answers.isEmpty()) << "save dialog answers left";
        SummaryTest::TearDown();
    }
    frmMainSummary* openOn(Page page)
    {
        Clock::setFixed(QDateTime(QDate(2014, 3, 20), QTime(9, 0)));
        frmMainSummary* w = DefaultInstance<frmMainSummary>();
        w->Show();
        // The range goes in before showPage, so that a page filled on selection reads these dates.
        w->txtStartDate->setDate(QDate(2014, 3, 1));
        w->txtEndDate->setDate(QDate(2014, 3, 21));
        w->showPage(page);
        return w;
    }
    // Exports with the dialog answered by `path` and `type`; `message` the
    // box expected after.
    void exportAs(frmMainSummary* w, const QString& path, const QString& type, const QString& message = "Export Complete.")
    {
        // click() runs the export to its end, so the dialog's answer and the one for the message
        // box have to be queued before it.
        answers.append({path, type});
        if (!message.isEmpty()) responder().answerNext(vbOK);
        w->cmdExport->click();
        if (!message.isEmpty()) {
            ASSERT_FALSE(responder().messages().isEmpty());
            // Compared by its beginning, as a failure's text goes on with the reason.
            EXPECT_TRUE(responder().messages().back().prompt.startsWith(message))
                << responder().messages().back().prompt.toStdString();
        }
    }
    static QByteArray contents(const QString& path)
    {
        // A file that is missing or cannot be opened reads as empty, which is why logLines gives 0
        // before export.log exists.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QJsonObject readBack(const QString& file) { return qv::test::ReadXls(file); }
    int logLines() { return int(contents(ProgramPath("export.log")).count('\n')); }

    QList<FileDialogRequest> requests;
    QList<std::pair<QString, QString>> answers;
};

TEST_F(ExportTest, TheProposedNameIsTheCaptionAndTheRange)
{
    EXPECT_EQ(ExportFileName("Nutrition", QDate(2014, 3, 1), QDate(2014, 3, 21)),
              "Nutrition March 01 2014 to March 21 2014");
    // The slash turns into a blank between the two already there, hence three blanks in a row,
    // while " - " shrinks to a single one in the next case.
    EXPECT_EQ(ExportFileName("Watches / Tests", QDate(2014, 3, 1), QDate(2014, 3, 21)),
              "Watches   Tests March 01 2014 to March 21 2014");
    EXPECT_EQ(ExportFileName("A - B", QDate(2014, 3, 1), QDate(2014, 3, 1)), "A B March 01 2014 to March 01 2014");
    EXPECT_EQ(ExportSheetName("Watches / Tests"), "Watches - Tests");
    EXPECT_EQ(ExportSheetName("a:b\\c?d*e[f]"), "a-b-c-d-e-f-");
    EXPECT_EQ(ExportSheetName(QString(40, QLatin1Char('x'))).size(), 31);

    frmMainSummary* w = openOn(Page::Nutrition);
    answers.append({QString(), TextType});   // cancelled: no file, no message
    w->cmdExport->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].directory, ProgramFolder());
    EXPECT_EQ(requests[0].fileName, "Nutrition March 01 2014 to March 21 2014");
    EXPECT_EQ(requests[0].filter, TextType + ";;" + ExcelType);
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(logLines(), 0);
}

TEST_F(ExportTest, TheNutritionPageAsTextIsItsGridTabSeparated)
{
    Exec(UserDb(),
         "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, Calories, Protein, Fat, Carbs) "
         "VALUES (?, '2014-03-03', 1, 'Crème brûlée', 350.5, 4, 20, 30)",
         {user});
    frmMainSummary* w = openOn(Page::Nutrition);
    const QString path = ProgramFolder() + "/Nutrition March 01 2014 to March 21 2014.txt";
    exportAs(w, path, TextType);
    // Twelve columns give eleven tabs a row, and a row ends in a carriage return alone. The hidden
    // column with the ISO date is left out, the amounts not stored come out as 0, and the food's
    // name is missing because the grid holds day sums. Water has its unit in the day's row but not
    // in the totals.
    const QByteArray golden = "Date\tCalories\tProtein\tFat\tCarbs\tFiber\tSaturated Fat\tSugar\tSodium\tCholesterol\t"
                              "Calcium\tWater\r"
                              "03-Mar-14\t350.5\t4\t20\t30\t0\t0\t0\t0\t0\t0\t0 fluid ounce(s)\r"
                              "\t\t\t\t\t\t\t\t\t\t\t\r"
                              "Totals\t350.5\t4\t20\t30\t0\t0\t0\t0\t0\t0\t0\r";
    EXPECT_EQ(contents(path), golden);
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(logLines(), 1);
}

TEST_F(ExportTest, TheWatchesPageAsAWorkbookReadsBackUnderASheetNameExcelAccepts)
{
    Exec(UserDb(), "INSERT INTO daily_watches (User_ID, \"Date\", Watch, WatchValue) VALUES (?, '2014-03-05', ?, '120/80')",
         {user, QStringLiteral("山田's BP")});
    Exec(UserDb(), "INSERT INTO daily_watches (User_ID, \"Date\", Watch, WatchValue) VALUES (?, '2014-03-06', 'Mood', '7')",
         {user});
    frmMainSummary* w = openOn(Page::WatchesTests);
    const QString path = ProgramFolder() + "/watches.xls";
    exportAs(w, path, ExcelType);
    const QJsonObject book = readBack(path);
    EXPECT_EQ(book["name"].toString(), "Watches - Tests");
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray()[1].toArray(), (QJsonArray{"text", "Watch"}));
    EXPECT_EQ(rows[1].toArray()[0].toArray(), (QJsonArray{"text", "05-Mar-14"}));
    EXPECT_EQ(rows[1].toArray()[1].toArray(), (QJsonArray{"text", QStringLiteral("山田's BP")}));
    EXPECT_EQ(rows[1].toArray()[2].toArray(), (QJsonArray{"text", "120/80"}));
    // A text that reads as a number becomes a number cell: "7" is stored as 7.0, while "120/80"
    // and the date stay text.
    EXPECT_EQ(rows[2].toArray()[2].toArray(), (QJsonArray{"number", 7.0}));

    // The kind goes by the path's last three characters, exactly "xls".
    exportAs(w, ProgramFolder() + "/report.XLS", ExcelType);
    // Capital letters fail the comparison, so this is a text file although the Excel type was
    // chosen.
    EXPECT_TRUE(contents(ProgramFolder() + "/report.XLS").startsWith("Date\tWatch\tValue\r"));
    exportAs(w, ProgramFolder() + "/myxls", TextType);
    // No dot is needed: "myxls" ends in the three letters and becomes a workbook against the
    // chosen text type.
    EXPECT_EQ(readBack(ProgramFolder() + "/myxls")["name"].toString(), "Watches - Tests");
    EXPECT_EQ(logLines(), 3);
}

// A file saved in the program folder keeps to its owner; one saved anywhere
// else gets the mode the desktop gives new files, or keeps the mode of the
// file it replaces.
TEST_F(ExportTest, OnlyAFileInTheProgramFolderIsMadeOwnerOnly)
{
    // With 022 a new file gets 0644, readable by group and others and writable by its owner,
    // whatever mask the run started with. The mask belongs to the whole process, so the old one is
    // put back at the end.
    const mode_t umaskBefore = ::umask(022);
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther;
    frmMainSummary* w = openOn(Page::Wellness);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());

    const QString text = elsewhere.filePath("wellness.txt");
    exportAs(w, text, TextType);
    EXPECT_EQ(QFile(text).permissions() & (others | QFile::WriteGroup | QFile::WriteOther), others);
    const QString book = elsewhere.filePath("wellness.xls");
    exportAs(w, book, ExcelType);
    EXPECT_EQ(QFile(book).permissions() & others, others);

    // A file replaced keeps its own mode.
    QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // 0640 is neither the new-file mode nor the owner-only one, so finding it afterwards shows
    // that it came from the replaced file.
    exportAs(w, text, TextType);
    EXPECT_EQ(QFile(text).permissions() & others, QFile::ReadGroup);

    // In the program folder and in a folder under it: owner-only.
    QDir(ProgramFolder()).mkdir("exports");
    for (const QString& path : {ProgramFolder() + "/wellness.txt", ProgramFolder() + "/exports/wellness.xls"}) {
        exportAs(w, path, path.endsWith("xls") ? ExcelType : TextType);
        EXPECT_EQ(QFile(path).permissions() & others, QFile::Permissions()) << path.toStdString();
    }
    ::umask(umaskBefore);
}

TEST_F(ExportTest, AGridWithoutRowsGivesTheHeaderRowAndAFailureSaysWhy)
{
    frmMainSummary* w = openOn(Page::Wellness);
    const QString path = ProgramFolder() + "/wellness.txt";
    exportAs(w, path, TextType);
    EXPECT_EQ(contents(path), "Date\tItem\tTime\tAmount\tAmount 2\tMeasure\r");

    // A folder chosen as the file: the reason, no "Export Complete.", a log line.
    QDir(ProgramFolder()).mkdir("folder");
    exportAs(w, ProgramFolder() + "/folder", TextType, "The file \"" + ProgramFolder() + "/folder\" could not be written: ");
    // 0x70 covers the icon part of a message box style; the buttons in the lower bits don't matter
    // here.
    EXPECT_EQ(responder().messages().back().style & 0x70, vbExclamation);
    const QByteArray log = contents(ProgramPath("export.log"));
    EXPECT_EQ(logLines(), 2);
    EXPECT_TRUE(log.contains("not written: "));
    EXPECT_EQ(QFile(ProgramPath("export.log")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

TEST_F(ExportTest, ExportIsOffOnTheLogBookOnlyAndRefreshLeavesIt)
{
    frmMainSummary* w = openOn(Page::Summary);
    EXPECT_TRUE(w->cmdExport->isEnabled());
    w->showPage(Page::LogBook);
    EXPECT_FALSE(w->cmdExport->isEnabled());
    w->cmdGo->click();
    // Refresh must not switch the button back on while the Log Book is in front.
    EXPECT_FALSE(w->cmdExport->isEnabled());
    w->showPage(Page::Nutrition);
    EXPECT_TRUE(w->cmdExport->isEnabled());
    w->cmdGo->click();
    EXPECT_TRUE(w->cmdExport->isEnabled());
}

} // namespace
