/*
 * Checks the assessment grid of the user window from the template through editing to the database
 * and the printed page. A new user's grid is filled from the program database, while a user with
 * stored lines gets those from the user database; saving writes the grid there, and printing
 * writes an HTML page under reports without storing anything. The tests drive the window by typing
 * into cells and clicking its buttons, then compare the grid, the tables and the files. Page
 * building and file naming are also called directly, without a window.
 */
#include "ProfileFixture.h"

#include "core/Paths.h"
#include "profile/AssessmentReport.h"

#include <QFile>
#include <QImage>

using namespace qv;
using qv::test::ProfileTest;
using qv::test::RecordingUserInfo;
using qv::test::TypeCell;

namespace {

class AssessmentTest : public ProfileTest {
protected:
    // Columns come before rows in cellText, and row 0 holds the headings, so the questions start
    // at row 1.
    static QStringList questions(frmUserInfo* f)
    {
        QStringList out;
        for (int r = 1; r <= f->SSAssessment->maxRows(); ++r) out << f->SSAssessment->cellText(1, r);
        return out;
    }
    // The questions in WORDER order and trimmed, the form in which the grid and the stored lines
    // are expected to have them.
    QStringList templateQuestions()
    {
        QStringList out;
        for (const QVariant& v : column(ProgramDb(), "SELECT Question FROM assessment_detail ORDER BY WORDER"))
            out << v.toString().trimmed();
        return out;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so a caller
    // must check for that where it matters.
    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(AssessmentTest, ANewUserAnswersTheTemplateAndTheFirstSaveStoresEveryLine)
{
    RecordingUserInfo* f = openNew();
    SpreadGrid* g = f->SSAssessment;
    // The test edits rows 1 to 3, so a shorter template would make the steps below meaningless.
    ASSERT_GT(g->maxRows(), 3);
    EXPECT_EQ(questions(f), templateQuestions());
    EXPECT_EQ(g->cellText(1, 0), "Question");
    EXPECT_EQ(g->cellText(2, 0), "Answer");
    EXPECT_EQ(g->cellText(3, 0), "Comments");
    EXPECT_FALSE(f->cmdPrint->isEnabled());

    // Line 1 is a heading: grey, no answer list, but a comment.
    ASSERT_TRUE(g->cellText(1, 1).contains(':'));
    // setPosition picks the cell that the following backColor, lock and cellType calls ask about.
    g->setPosition(1, 1);
    EXPECT_EQ(g->backColor(), QColor(224, 224, 224));
    EXPECT_TRUE(g->lock());
    g->setPosition(2, 1);
    EXPECT_EQ(g->cellType(), SpreadGrid::CellStatic);
    g->setPosition(2, 2);
    EXPECT_EQ(g->cellType(), SpreadGrid::CellComboBox);
    EXPECT_EQ(g->typeComboItems(), QStringList({" ", "Yes", "No"}));

    TypeCell(g, 3, 1, "  seen by my doctor  ");
    TypeCell(g, 2, 2, "Yes");
    // A blank is one of the three choices in the list, and it is stored as a single space, while
    // the comment typed above loses its outer spaces.
    TypeCell(g, 2, 3, " ");
    EXPECT_TRUE(f->cmdPrint->isEnabled());

    fillRequired(f, "Ann");
    f->cmdSave->click();
    // Read after the save, which is what gives the new user an id.
    const qint64 id = CurrentUserId.toLongLong();
    QSqlQuery q = Exec(UserDb(), "SELECT WORDER, Question, Answer, Comments FROM user_assessments WHERE User_ID = ? "
                                 "ORDER BY WORDER", {id});
    int n = 0;
    while (q.next()) {
        ++n;
        // The stored numbers must run from 1 without gaps, matching the grid rows.
        EXPECT_EQ(q.value(0).toInt(), n);
        EXPECT_EQ(q.value(1).toString(), templateQuestions()[n - 1]);
        if (n == 1) { EXPECT_EQ(q.value(3).toString(), "seen by my doctor"); }
        if (n == 2) { EXPECT_EQ(q.value(2).toString(), "Yes"); }
        if (n == 3) { EXPECT_EQ(q.value(2).toString(), " "); }
    }
    EXPECT_EQ(n, templateQuestions().size());
}

TEST_F(AssessmentTest, AUserWithLinesSeesThemEvenAfterTheTemplateChanges)
{
    const qint64 id = AddUser("Kim", {{"age", 1990}, {"currentweight", 150}});
    Exec(UserDb(), "INSERT INTO user_assessments (User_ID, WORDER, Question, Answer, Comments) VALUES "
                   "(?, 2, 'Do you run?', ' ', 'Mornings'), (?, 1, 'Habits:', '', 'none')",
         {id, id});
    // Done before the window opens: if the grid still read the template, every question would show
    // as "Changed?".
    Exec(ProgramDb(), "UPDATE assessment_detail SET Question = 'Changed?'");
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(questions(f), QStringList({"Habits:", "Do you run?"}));
    EXPECT_EQ(f->SSAssessment->cellText(2, 2), "") << "a blank answer shows empty";
    EXPECT_EQ(f->SSAssessment->cellText(3, 2), "Mornings");
    // Loading the lines must not count as an edit.
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(AssessmentTest, PrintWritesThePageOfTheGridAsShown)
{
    const qint64 id = AddUser("A/B\\C", {{"age", 1990}, {"currentweight", 150}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    // Typing enables the print button, and the characters <, > and & test the escaping in the
    // page.
    TypeCell(f->SSAssessment, 3, 2, "Knee <left> & back");
    ASSERT_TRUE(f->cmdPrint->isEnabled());
    f->cmdPrint->click();
    EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
    // The slash and backslash are dropped from the file name but stay in the heading of the page,
    // checked below.
    EXPECT_EQ(f->pagesShown, QStringList({"reports/ABC_assesment.htm"}));
    EXPECT_EQ(ReportPage, "reports/ABC_assesment.htm");
    EXPECT_TRUE(DialogText.isEmpty());
    const QString page = QString::fromUtf8(readFile(path("reports/ABC_assesment.htm")));
    EXPECT_TRUE(page.contains("Assesment for A/B\\C</td>"));
    EXPECT_TRUE(page.contains("Knee &lt;left&gt; &amp; back&nbsp;</td>"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM user_assessments").toInt(), 0) << "printing stores nothing";
    // The picture the page shows at its top is shipped beside it.
    EXPECT_TRUE(page.contains("<img src='athlete Information.jpg'>"));
    EXPECT_FALSE(QImage(path("reports/athlete Information.jpg")).isNull());
    // The typed comment was printed but not saved, so the window still has changes to give up when
    // it is left.
    leaveUnsaved(f, unsavedChanges());
}

TEST_F(AssessmentTest, ThePageMatchesTheReviewedFile)
{
    // The lines cover a heading without an answer, both kinds of quotes, < and &, letters outside
    // ASCII, and cells that are empty or hold only spaces.
    const QList<AssessmentLine> lines = {
        {"General Health:", "", "asked by \"Dr. O'Hara\""},
        {"Do you smoke < 10 a day?", "No", "Stopped in 2020 & stayed off"},
        {"Bist du über 40? Ça va?", "Yes", ""},
        {"Do you run?", " ", "  "},
    };
    const QByteArray page = AssessmentPage("Ann <Lee> & Co", {"Question", "Answer", "Comments"}, lines);
    const QByteArray golden = readFile(qv::test::TestDataDir() + "/profile/assessment.htm");
    // Reports a missing reference file as such, before the byte-for-byte comparison would show it
    // as a difference in the page.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(page, golden) << page.toStdString();
}

TEST_F(AssessmentTest, ALongNamePrintsItsPage)
{
    // At two bytes a letter this name alone is 260 bytes, more than the 255 that common file
    // systems allow, so the page can be written only if the name is cut.
    const QString cyrillic(130, QChar(0x416));
    const qint64 id = AddUser(cyrillic, {{"age", 1990}, {"currentweight", 150}});
    RecordingUserInfo* f = openExisting(id);
    TypeCell(f->SSAssessment, 3, 2, "fine");
    f->cmdPrint->click();
    EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
    ASSERT_EQ(f->pagesShown.size(), 1);
    EXPECT_TRUE(QFile::exists(path(f->pagesShown.first())));
    leaveUnsaved(f, unsavedChanges());
}

TEST_F(AssessmentTest, ThePageNameKeepsOnlySafeCharacters)
{
    // Dots and slashes go, so "../../etc/passwd" becomes "etcpasswd" and cannot lead out of
    // reports; letters such as "ë", spaces and hyphens stay. When nothing is left, "user" takes
    // the place of the name.
    const std::pair<const char*, const char*> cases[] = {
        {"A/B\\C", "reports/ABC_assesment.htm"},
        {"", "reports/user_assesment.htm"},
        {"../../etc/passwd", "reports/etcpasswd_assesment.htm"},
        {"Zoë Smith-Jones", "reports/Zoë Smith-Jones_assesment.htm"},
        {"<>:*?", "reports/user_assesment.htm"},
    };
    for (const auto& [name, page] : cases) EXPECT_EQ(AssessmentPageName(QString::fromUtf8(name)), QString::fromUtf8(page)) << name;

    // A long name is cut between letters, leaving room for the suffix.
    const QString cyrillic(130, QChar(0x416));   // 260 bytes in UTF-8
    const QString page = AssessmentPageName(cyrillic);
    EXPECT_LE(QFile::encodeName(QFileInfo(page).fileName()).size(), 255 - 16) << "room for a temporary file's suffix";
    // 100 letters of two bytes are 200, and the ending adds 14, so the file name has 214 bytes,
    // under the 239 checked above.
    EXPECT_EQ(page, "reports/" + QString(100, QChar(0x416)) + "_assesment.htm");
    const QString wide = QString::fromUtf8("\U0001D400").repeated(3);   // letters of four bytes each
    // The limit is 10 bytes: two letters take 8, and a third would need 12.
    EXPECT_EQ(SafeFileName(wide, "x", 10), QString::fromUtf8("\U0001D400").repeated(2)) << "no letter is split";

    // A user being created has no name yet.
    RecordingUserInfo* f = openNew();
    TypeCell(f->SSAssessment, 3, 1, "x");
    f->cmdPrint->click();
    EXPECT_EQ(f->pagesShown, QStringList({"reports/user_assesment.htm"}));
    EXPECT_TRUE(QFile::exists(path("reports/user_assesment.htm")));
    // This window was opened for a new user, so leaving it is answered as cancelling that user,
    // not as dropping changes to an existing one.
    leaveUnsaved(f, cancelNewUser());
}

} // namespace
