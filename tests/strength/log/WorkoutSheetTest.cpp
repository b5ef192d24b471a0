// The workout sheets: the four layouts against reviewed reference pages, the
// file name, the columns shown, the exercise blocks and the print dialog.
#include "WorkoutFixture.h"

#include "core/Paths.h"
#include "platform/SpreadGrid.h"
#include "strength/log/WorkoutSheet.h"
#include "strength/log/frmMainWorkouts.h"
#include "strength/log/frmPrintStrength.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qv;
using qv::test::WorkoutTest;

namespace {

// Builds one sheet line of 13 texts. The empty text in front fills index 0, so each text stands at
// the index of its grid column, in step with the 13 entries of headers and shown in Fixture().
QStringList Line(const QString& done, const QString& exercise, const QString& group, const QString& set,
                 const QString& reps, const QString& weight, const QString& rest, const QString& goal,
                 const QString& comments, const QString& tempo, const QString& repTime, const QString& oneRm)
{
    return {QString(), done, exercise, group, set, reps, weight, rest, goal, comments, tempo, repTime, oneRm};
}

// One workout for every layout: a repeated exercise, a done line, a name
// differing only in letter case, one the library lacks, texts to escape.
WorkoutSheetData Fixture()
{
    WorkoutSheetData d;
    d.name = "Legs & <Arms>";
    d.startTime = "09:30";
    d.description = "Heavy \"day\"";
    d.userName = "Pat";
    d.weightUnit = "lbs";
    // Index 11, the place of repTime, has an empty header and is the one entry false in shown. The
    // first two lines still carry a rep time of "2" there, a text that belongs to a hidden column.
    d.headers = {"", "Done", "Exercise", "Group", "Sets", "Reps", "Weight", "Rest", "Goal", "Comments", "Tempo", "", "1RM"};
    d.shown = {true, true, true, true, true, true, true, true, true, true, true, false, true};
    // The done texts cover "1", "0" and empty. The empty numbers in the later lines let the
    // layouts meet cells without a value.
    d.lines = {Line("1", "Squat", "Legs", "1", "10", "135", "90", "10 x 135 lbs", "deep", "3-1-2", "2", "180"),
               Line("0", "Squat", "Legs", "2", "10", "135", "90", "10 x 135 lbs", "", "3-1-2", "2", "180"),
               Line("0", "Bench <Press>", "Chest", "1", "8", "95", "60", "", "", "", "", ""),
               Line("", "squat", "Legs", "1", "", "", "", "", "", "", "", ""),
               Line("0", "Unknown Lift", "", "1", "5", "", "", "", "a & b", "", "", "")};
    return d;
}

// The exercise lookup handed to WorkoutSheet. It finds squat in any letter case and returns the
// name "Squat" for both "Squat" and "squat"; for "Unknown Lift" it returns nullopt, so the layouts
// must cope with a line that has no exercise data.
std::optional<SheetExercise> Library(const QString& name)
{
    SheetExercise e;
    if (name.compare("squat", Qt::CaseInsensitive) == 0) {
        e.name = "Squat";
        e.group = "Legs";
        e.beginner = e.advanced = true;
        e.equipment = "Barbell";
        e.minorGroups = "Glutes~Hamstrings~";
        e.instruction = "Keep <back> straight & tall";
        // The gaps at the second and fourth place, the blank and the apostrophe are deliberate:
        // empty slots must not upset the block, and both characters have to survive inside a
        // quoted src attribute.
        e.pictures = {"/qv/images/squat 1.jpg", "", "/qv/images/squat's.jpg", ""};
        return e;
    }
    // This name is matched exactly. Its block has all four pictures and leaves equipment,
    // instruction and the level flags at their defaults, the opposite case to the squat.
    if (name == "Bench <Press>") {
        e.name = name;
        e.group = "Chest";
        e.minorGroups = "Triceps~Shoulders";
        e.pictures = {"/qv/images/b1.jpg", "/qv/images/b2.jpg", "/qv/images/b3.jpg", "/qv/images/b4.jpg"};
        return e;
    }
    return std::nullopt;
}

// Compares byte for byte, line ends included. A reference that cannot be opened reads as empty, so
// a page with content fails and is written to the temp folder, where it can be compared with the
// reference. ADD_FAILURE does not stop the test, so the layouts after a differing one are still
// compared.
void ExpectReference(const QByteArray& page, const QString& name)
{
    QFile golden(qv::test::TestDataDir() + "/strength/" + name);
    const QByteArray expected = golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
    if (page != expected) {
        QFile actual(QDir::temp().filePath(name + ".actual"));
        if (actual.open(QIODevice::WriteOnly)) actual.write(page);
        ADD_FAILURE() << name.toStdString() << " differs; the page written is in " << actual.fileName().toStdString();
    }
}

TEST(WorkoutSheet, FourLayoutsMatchTheirReferencePages)
{
    const WorkoutSheetData d = Fixture();
    ExpectReference(WorkoutSheet(SheetLayout::Full, d, Library), "sheet_full.htm");
    // The plain layout is called without a lookup, so its page is made from the workout's own data
    // alone.
    ExpectReference(WorkoutSheet(SheetLayout::Plain, d), "sheet_plain.htm");
    ExpectReference(WorkoutSheet(SheetLayout::Blank, d, Library), "sheet_blank.htm");
    ExpectReference(WorkoutSheet(SheetLayout::Gym, d, Library), "sheet_gym.htm");
}

TEST(WorkoutSheet, FileNameKeepsTwentySafeCharacters)
{
    const struct {
        // Characters such as : / , ' * ? | and the dot are dropped, blanks stay, and the rest is
        // cut at 20: the 25 letters A to Y end at T. With dots and slashes gone, "../../etc/x"
        // becomes "etcx" and the file stays in reports/. A name with nothing left still gives a
        // file name.
        QString name, file;
    } cases[] = {{"Legs: A/B, 'C*'", "reports/Legs AB C_workout.htm"},
                 {"ABCDEFGHIJKLMNOPQRSTUVWXY", "reports/ABCDEFGHIJKLMNOPQRST_workout.htm"},
                 {"", "reports/_workout.htm"},
                 {"?|", "reports/_workout.htm"},
                 {"../../etc/x", "reports/etcx_workout.htm"}};
    for (const auto& c : cases) EXPECT_EQ(WorkoutSheetName(c.name), c.file) << c.name.toStdString();
    // The reduction applies to the file name only; the page title keeps the workout's name with
    // its punctuation.
    WorkoutSheetData d = Fixture();
    d.name = "Legs: A/B, 'C*'";
    const QString page = QString::fromUtf8(WorkoutSheet(SheetLayout::Plain, d));
    EXPECT_TRUE(page.contains("<title>Quorvane - Legs: A/B, 'C*'</title>"));
}

TEST(WorkoutSheet, HiddenColumnsLeaveTheFullSheetButNotTheBlankOne)
{
    WorkoutSheetData d = Fixture();
    // Hides Goal, Comments, Tempo, the rep time and 1RM by clearing both the flag and the header
    // of each, which leaves the seven columns Done to Rest.
    for (int col = colGoal; col <= colOneRM; ++col) {
        d.shown[col] = false;
        d.headers[col].clear();
    }
    const QString full = QString::fromUtf8(WorkoutSheet(SheetLayout::Full, d));
    QStringList headers;
    // The page's lines end in CR LF. mid(41) cuts off exactly the prefix tested for, four blanks
    // and a tag of 37 characters, so the number has to change together with that text.
    for (const QString& line : full.split("\r\n"))
        if (line.startsWith("    <td class='headerRow' align='center'>")) headers << line.mid(41);
    EXPECT_EQ(headers, QStringList({"Done&nbsp;</td>", "Exercise&nbsp;</td>", "Group&nbsp;</td>", "Sets&nbsp;</td>",
                                    "Reps&nbsp;</td>", "Weight&nbsp;</td>", "Rest&nbsp;</td>"}));
    // "3-1-2" is the tempo of the two Squat lines, so finding it tells whether the Tempo column
    // was written.
    EXPECT_FALSE(full.contains("3-1-2"));
    const QString blank = QString::fromUtf8(WorkoutSheet(SheetLayout::Blank, d));
    // The blank sheet does not follow shown: it keeps its ten headed columns, and the tempo is
    // still there although its column is hidden.
    EXPECT_EQ(blank.count("    <td class='headerRow' width="), 10);
    EXPECT_TRUE(blank.contains("3-1-2"));
}

TEST(WorkoutSheet, DoneBoxesUnitFontsAndMinorGroups)
{
    WorkoutSheetData d = Fixture();
    const QString full = QString::fromUtf8(WorkoutSheet(SheetLayout::Full, d));
    EXPECT_EQ(full.count("checked='checked'"), 1);   // only the Done text "1"

    d.weightUnit = "kg";
    // Font index 2 must give 16px in the cell rule and in the header rule of every layout. In the
    // pattern, [^}]* cannot run past a closing brace, so the size found belongs to td.headerRow
    // and not to a later rule.
    d.fontIndex = 2;
    for (SheetLayout layout : {SheetLayout::Full, SheetLayout::Plain, SheetLayout::Blank, SheetLayout::Gym}) {
        const QString page = QString::fromUtf8(WorkoutSheet(layout, d));
        EXPECT_TRUE(page.contains("font-size:16px;border:1px #C0C0C0 solid;}")) << int(layout);
        EXPECT_TRUE(page.contains(QRegularExpression("td.headerRow\\{[^}]*font-size:16px;\\}"))) << int(layout);
    }
    EXPECT_TRUE(QString::fromUtf8(WorkoutSheet(SheetLayout::Blank, d)).contains(">Weight - kg</td>"));
    // With index -1 the plain page carries no td.info rule at all.
    d.fontIndex = -1;
    EXPECT_FALSE(QString::fromUtf8(WorkoutSheet(SheetLayout::Plain, d)).contains("td.info{"));

    // Stored names are separated by "~", with or without one at the end. Empty parts are dropped
    // before joining, so "A~~B" gives "A, B" and a lone "~" gives nothing.
    const struct {
        QString stored, shown;
    } groups[] = {{"A~B", "A, B"}, {"A~B~", "A, B"}, {"A", "A"}, {"~", ""}, {"", ""}, {"A~~B", "A, B"}};
    for (const auto& g : groups) EXPECT_EQ(MinorGroupsText(g.stored), g.shown) << g.stored.toStdString();
}

// --- the dialog -------------------------------------------------------------------

class PrintDialogTest : public WorkoutTest {
protected:
    // Brings up the shared workout window with two Squat lines whose 1RM cells read 200. Rows
    // count from 1, since row 0 is the header, and each row is formatted before its cells are
    // filled.
    frmMainWorkouts* openWorkout()
    {
        w = DefaultInstance<frmMainWorkouts>();
        w->Show();
        processEvents();
        w->txtWorkout->setText("Leg Day");
        w->SSStrength->setMaxRows(2);
        for (int row = 1; row <= 2; ++row) {
            w->formatLine(row, false);
            w->SSStrength->setCellText(colExercise, row, "Squat");
            w->SSStrength->setCellText(colOneRM, row, "200");
        }
        w->SSStrength_Change(colExercise, 1);   // as a person's edit: Print comes on
        return w;
    }
    // Runs Print with the dialog driven by `drive`.
    void print(const std::function<void(frmPrintStrength*)>& drive)
    {
        // The handler has to be registered before the click, because the click is what opens the
        // dialog.
        responder().onModal("frmPrintStrength", [&](QDialog* d) { drive(static_cast<frmPrintStrength*>(d)); });
        w->cmdPrint->click();
    }
    // Null until openWorkout() has run; print() uses it.
    frmMainWorkouts* w = nullptr;
};

TEST_F(PrintDialogTest, PrintWritesTheChosenSheetAndShowsIt)
{
    openWorkout();
    // The first picture name points outside images/ and the second lies in it. The file created
    // below is empty: it only has to exist for its link to be written.
    addExercise("Squat", {{"image1", "../x.jpg"}, {"Image2", "squat.jpg"}, {"MinorGroups", "Glutes~Core"}});
    QDir().mkpath(ProgramPath("images"));
    QFile picture(ProgramPath("images/squat.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    w->txtStartTime->setText("06:00");   // a 6 PM workout
    w->cboAM->setCurrentIndex(w->cboAM->findText("PM"));
    ASSERT_TRUE(w->cmdPrint->isEnabled());
    // Emptied so that the page name found at the end can only come from this print.
    ReportPage.clear();
    DialogText = "Foods";   // left over: never switches the viewer to an exchange page
    print([&](frmPrintStrength* p) {
        EXPECT_TRUE(p->optPrintWorkout->isChecked());
        EXPECT_FALSE(p->chkExercises->isChecked());
        EXPECT_EQ(p->cboFont->currentText(), "Small");
        p->optBlankSheet->setChecked(true);
        p->chkExercises->setChecked(true);
        // The viewer opens while cmdPrintStrength is still handling its click, so its handler must
        // be planned first.
        responder().onModal("frmWebView", [](QDialog* viewer) { viewer->close(); });
        p->cmdPrintStrength->click();
        EXPECT_TRUE(p->isUnloaded());
        // checkdone compares in exact letter case: "Squat" counts as done after the print, "squat"
        // does not.
        EXPECT_TRUE(p->checkdone("Squat"));
        EXPECT_FALSE(p->checkdone("squat"));
    });
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmPrintStrength", "frmWebView"}));
    EXPECT_EQ(ReportPage, "reports/Leg Day_workout.htm");
    QFile page(ProgramPath(ReportPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Both set lines appear in the table, but the exercise block, found by its <strong> name, is
    // written once for the two of them.
    EXPECT_EQ(html.count("Squat&nbsp;</td>"), 2);
    EXPECT_EQ(html.count("200&nbsp;</td>"), 2);   // the one-rep maximum under "1RM"
    EXPECT_EQ(html.count("<strong>Squat</strong>"), 1);
    EXPECT_TRUE(html.contains("Glutes, Core"));
    EXPECT_TRUE(html.contains(">06:00 PM")) << "the time as stored, with its PM";
    EXPECT_EQ(html.count("<img src='file:"), 1);   // "../x.jpg" is no picture of images/
    EXPECT_TRUE(html.contains("/images/squat.jpg' hspace='10'>"));
}

TEST_F(PrintDialogTest, NoLayoutChosenAndAnUnwritableFolderKeepTheDialog)
{
    openWorkout();
    QFile::remove(ProgramPath("reports/Leg Day_workout.htm"));
    QDir(ProgramPath("reports")).removeRecursively();
    // A file where the folder should be: the sheet cannot be written.
    QFile blocker(ProgramPath("reports"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // An earlier page name that the failed print must leave in place, as the last check of the
    // test confirms.
    ReportPage = "reports/older.htm";
    print([&](frmPrintStrength* p) {
        for (QRadioButton* o : {p->optPrintWorkout, p->optPrintSmall, p->optBlankSheet, p->optWeeklySheet}) {
            // Qt does not let the checked button of an exclusive group be unchecked by itself, so
            // the exclusiveness is turned off before each one is cleared.
            o->setAutoExclusive(false);
            o->setChecked(false);
        }
        responder().answerNext(vbOK);
        p->cmdPrintStrength->click();
        EXPECT_EQ(responder().lastMessage(), "You must select an item to print!");
        EXPECT_EQ(responder().messages().back().title, "Error");
        EXPECT_FALSE(p->isUnloaded());

        // With a layout chosen the print now gets as far as writing the file, and the message has
        // to name the full path that failed.
        p->optPrintSmall->setChecked(true);
        responder().answerNext(vbOK);
        p->cmdPrintStrength->click();
        EXPECT_TRUE(responder().lastMessage().contains(ProgramPath("reports/Leg Day_workout.htm")))
            << responder().lastMessage().toStdString();
        EXPECT_FALSE(p->isUnloaded());
        p->close();
    });
    // Only the print dialog was shown: no viewer opens when no page was written.
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmPrintStrength"}));
    EXPECT_EQ(ReportPage, "reports/older.htm");
}

} // namespace
