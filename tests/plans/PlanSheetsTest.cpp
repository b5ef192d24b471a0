// The plan sheet and the plan workout sheet, printed from the editor and the
// strength dialog as a person does, compared with reviewed pages.
#include "PlanFixture.h"

#include "core/Paths.h"
#include "plans/PlanSheets.h"
#include "plans/PlanState.h"
#include "plans/frmTPStrength.h"
#include "plans/frmTrainingPlans.h"
#include "platform/SpreadGrid.h"
#include "support/Golden.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using F = frmTrainingPlans;
using D = frmTPStrength;

// Prints the two sheets through the buttons of the editor and the strength dialog, then reads back
// the page that ReportPage names and compares it with a stored page or looks for fragments of it.
// The helpers open a window, queue the closing of the viewer and click Print, in that order,
// because the click does not return while the viewer is open. What is printed comes from the
// windows, so edits made on screen and never saved must show up, while a plan's workout lines come
// from the database. File names are built from the plan or workout name with the unsuitable
// characters removed.
class PlanSheetsTest : public PlanTest {
protected:
    F* openPlan(const QString& name)
    {
        F* f = DefaultInstance<F>();
        f->ensureLoaded();
        const int index = f->cboPlans->findText(name);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_GE(index, 0) << name.toStdString();
        f->cboPlans->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a person's
        // choice would do.
        emit f->cboPlans->activated(index);
        return f;
    }
    // Prints from the editor; the viewer is closed at once.
    QByteArray printPlan(F* f)
    {
        EXPECT_TRUE(f->cmdPrint->isEnabled());
        // The windows shown so far are skipped, so that the check below sees just the ones this
        // click opened, even when a test prints twice.
        const qsizetype shown = responder().modalWindowsShown().size();
        responder().closeModal("frmWebView");
        f->cmdPrint->click();
        EXPECT_EQ(responder().modalWindowsShown().mid(shown), QStringList{"frmWebView"});
        return ReadBytes(ProgramPath(ReportPage));
    }
    void addLine(qint64 workout, int worder, const QString& exercise, const QVariant& weight)
    {
        InsertRow(ProgramDb(), "tp_workout_exercises",
                  {{"workout_id", workout}, {"WORDER", worder}, {"Group", "Legs"}, {"exercise", exercise}, {"Sets", 3},
                   {"reps", 8}, {"weight", weight}, {"rest", "60"}, {"goal", "Form"}, {"Comments", "Slow & low"},
                   {"Tempo", "2-0-2"}});
    }
    // The strength dialog on a library template of three lines.
    D* openWorkout()
    {
        const qint64 id = InsertRow(ProgramDb(), "workouts",
                                    {{"workout_name", "Legs/Back"}, {"Workout_Desc", "Heavy"}, {"category", "Power"}});
        // The three lines differ where the sheet has to decide: Plank has no weight and, through i
        // == 1 below, 0 reps, and the third name holds characters that HTML must escape.
        const std::pair<const char*, QVariant> lines[] = {{"Squat", 225}, {"Plank", QVariant()}, {"Row <cable>", 90.5}};
        for (int i = 0; i < 3; ++i)
            InsertRow(ProgramDb(), "workout_exercises",
                      {{"workout_id", id}, {"WORDER", i + 1}, {"exercise", lines[i].first}, {"Group", "Legs"},
                       {"Sets", 3}, {"reps", i == 1 ? 0 : 8}, {"weight", lines[i].second}, {"rest", "60"},
                       {"goal", "Strong"}, {"Comments", "Deep"}, {"Tempo", "2-0-2"}});
        // The id is that of a library template in workouts, not of a workout placed in a plan.
        // Both values are set before the dialog loads.
        DialogText = QString::number(id);
        PlanWorkoutLoaded = false;
        D* d = DefaultInstance<D>();
        d->ensureLoaded();
        return d;
    }
    QByteArray printWorkout(D* d)
    {
        EXPECT_TRUE(d->cmdStrengthPrint->isEnabled());
        const qsizetype shown = responder().modalWindowsShown().size();
        responder().closeModal("frmWebView");
        d->cmdStrengthPrint->click();
        EXPECT_EQ(responder().modalWindowsShown().mid(shown), QStringList{"frmWebView"});
        EXPECT_FALSE(d->isUnloaded()) << "the dialog stays open";
        return ReadBytes(ProgramPath(ReportPage));
    }
    // `reports` as a plain file: nothing can be written into it.
    void blockReports()
    {
        // The folder has to go first, as a file cannot take the name of one that exists.
        QDir(ProgramPath("reports")).removeRecursively();
        QFile block(ProgramPath("reports"));
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    }
};

TEST_F(PlanSheetsTest, ThePlanSheetShowsTheEditorsRowsAndTheWorkoutsLines)
{
    CurrentUserName = "Dana";
    // The slash, backslash and angle brackets are dropped from the file name but stay in the
    // title, where the brackets are escaped.
    const qint64 plan = addPlan("Base/Build\\Peak <1>", "Training", "Easy & \"steady\" weeks");
    addCardio(plan, 1, 1, 1, "Running", {{"starttime", "06:00 AM"}, {"endtime", "06:45 AM"}, {"Comments", "Hills <3>"}});
    addCardio(plan, 1, 2, 2, "Walking", {{"distance", 3}, {"SpeedUnit", "kph"}, {"distanceunit", "km"}});
    // Created with no lines of its own, so that the two added below are the whole workout.
    const qint64 legs = addStrength(plan, 1, 3, "Legs", 0, 3);
    addLine(legs, 2, "Lunge", 40);   // stored before the first line: WORDER decides
    addLine(legs, 1, "Squat", 225);
    // Leaves a strength row in the plan whose Type names a workout that is deleted again; the
    // sheet still has to print.
    const qint64 gone = addStrength(plan, 1, 4, "Arms", 2, 4);
    Exec(ProgramDb(), "DELETE FROM tp_workout_exercises WHERE workout_id = ?", {gone});
    Exec(ProgramDb(), "DELETE FROM tp_workouts WHERE workout_id = ?", {gone});

    F* f = openPlan("Base/Build\\Peak <1>");
    // The second cardio row's pace is cleared on screen and not saved.
    f->SSCardio->setCellText(F::colPace, 2, QString());
    const QByteArray page = printPlan(f);
    EXPECT_EQ(ReportPage, "reports/BaseBuildPeak 1_trainingplan.htm");
    ExpectGolden(page, "plans/plan_sheet.htm");
    EXPECT_TRUE(page.contains("<title>Quorvane - Base/Build\\Peak &lt;1&gt;</title>"));
    // One header at the top and one after the lines of Legs. Arms, the last row and without a
    // workout, brings no third.
    EXPECT_EQ(page.count("<td class='headerRow' width='5%'>Week</td>"), 2) << "the header row again after the workout";
    EXPECT_LT(page.indexOf("Squat"), page.indexOf("Lunge"));
}

TEST_F(PlanSheetsTest, AnEmptyPlanPrintsItsHeadingAndHeaderRowWithUnsavedEdits)
{
    CurrentUserName = "Dana";
    // Removing the slashes leaves nothing, so the file name falls back to "plan".
    addPlan("///", "Training", "Old text");
    F* f = openPlan("///");
    // Typed on screen and not saved: the sheet must show this text, escaped, and not the stored
    // one.
    f->txtNotes->setPlainText("New <i>text</i>");
    const QByteArray page = printPlan(f);
    EXPECT_EQ(ReportPage, "reports/plan_trainingplan.htm");
    EXPECT_TRUE(page.contains("class='info'>New &lt;i&gt;text&lt;/i&gt;</td>"));
    EXPECT_FALSE(page.contains("class='infoRow'"));
    EXPECT_TRUE(page.endsWith("  </tr>\r\n</table>\r\n</body>\r\n</html>\r\n"));
}

TEST_F(PlanSheetsTest, AnUnsavedInstructionAndKilogramsAppearOnThePlanSheet)
{
    // Set before the editor opens; the unit changes the column's heading, while the stored 100 is
    // printed as it is.
    WeightUnit = "kg";
    const qint64 plan = addPlan("Spring");
    addCardio(plan, 1, 1, 1);
    const qint64 legs = addStrength(plan, 1, 2, "Legs", 0, 2);
    addLine(legs, 1, "Squat", 100);
    F* f = openPlan("Spring");
    f->SSCardio->setCellText(F::colInstruction, 1, "Tempo run");
    const QByteArray page = printPlan(f);
    EXPECT_TRUE(page.contains("<td class='infoRow' width='15%'>Tempo run&nbsp;</td>"));
    EXPECT_TRUE(page.contains("<td class='headerRow' width='10%'>Weight(Kg)</td>"));
    EXPECT_TRUE(page.contains("<td class='infoRow' width='10%'>100&nbsp;</td>")) << "weights are not converted";
}

TEST_F(PlanSheetsTest, PrintIsEnabledOnceAPlanIsLoaded)
{
    addPlan("Spring");
    F* f = DefaultInstance<F>();
    f->ensureLoaded();
    EXPECT_TRUE(f->cmdPrint->isEnabled()) << "the first plan is loaded";
    f->cboPlans->setCurrentIndex(-1);
    f->LoadTP();
    // Switched off by hand, so that the last check can only pass if the save switches it on.
    // Choosing the plan by setCurrentIndex emits no activated, which keeps that signal from
    // loading the plan in between.
    f->cmdPrint->setEnabled(false);
    f->cboPlans->setCurrentIndex(0);
    f->cmdSave_Click();
    EXPECT_TRUE(f->cmdPrint->isEnabled()) << "and once it is saved";
}

TEST_F(PlanSheetsTest, TheWorkoutSheetShowsTheDialogsFieldsAndGrid)
{
    CurrentUserName = "Dana";
    D* d = openWorkout();
    // A time typed into the dialog, which the template does not have.
    d->txtStartTime->setText("07:30");
    const QByteArray page = printWorkout(d);
    EXPECT_EQ(ReportPage, "reports/LegsBack_workout.htm");
    ExpectGolden(page, "plans/workout_sheet.htm");
    EXPECT_TRUE(page.contains("<title>Quorvane - Legs/Back</title>"));
    // The cell spans 4 rows, one more than the workout's three lines.
    EXPECT_TRUE(page.contains("<td rowspan='4' valign='top'>"));
    EXPECT_TRUE(page.contains("<td class='headerRow' width='12%'>Weight(Lbs)</td>"));
}

TEST_F(PlanSheetsTest, TheWorkoutSheetBlanksZeroRepsAndWeightsAndEscapesTexts)
{
    WeightUnit = "kg";
    D* d = openWorkout();
    d->txtComments->setPlainText("<b>x</b>");
    // Row 3 keeps its 8 reps and loses its weight of 90.5, so a zero weight is tested apart from
    // zero reps.
    d->SSStrength->setCellText(D::colReps, 3, "8");
    d->SSStrength->setCellText(D::colWeight, 3, "0");
    const QString page = QString::fromUtf8(printWorkout(d));
    EXPECT_TRUE(page.contains("class='info'>&lt;b&gt;x&lt;/b&gt;</td>"));
    EXPECT_TRUE(page.contains("<td class='headerRow' width='10%'>Weight(Kg)</td>"));
    // Row 2 (Plank): Reps 0, no weight; row 3: Reps 8, weight 0.
    EXPECT_TRUE(page.contains("<td class='info'>Plank</td>\r\n    <td class='info'>3</td>\r\n"
                              "    <td class='info'></td>\r\n    <td class='info'></td>\r\n"));
    EXPECT_TRUE(page.contains("<td class='info'>Row &lt;cable&gt;</td>\r\n    <td class='info'>3</td>\r\n"
                              "    <td class='info'>8</td>\r\n    <td class='info'></td>\r\n"));
}

TEST_F(PlanSheetsTest, AnEmptyWorkoutNameIsWorkoutHtmAndPrintingTwiceReplacesIt)
{
    D* d = openWorkout();
    // Unlike the plan sheet, the workout sheet has no fallback word, so an empty name leaves just
    // the suffix.
    d->txtWorkoutName->setText("");
    printWorkout(d);
    EXPECT_EQ(ReportPage, "reports/_workout.htm");
    d->SSStrength->setCellText(D::colExercise, 1, "Front squat");
    const QByteArray second = printWorkout(d);
    EXPECT_TRUE(second.contains("Front squat"));
    // Both prints use the same name, so the second overwrites the first and one file remains.
    EXPECT_EQ(QDir(ProgramPath("reports")).entryList({"*_workout.htm"}), QStringList{"_workout.htm"});
}

TEST_F(PlanSheetsTest, FileNamesStayInsideReports)
{
    const struct {
        QString name, plan, workout;
    } cases[] = {{"../x", "reports/x_trainingplan.htm", "reports/x_workout.htm"},
                 {"A:B?*", "reports/AB_trainingplan.htm", "reports/AB_workout.htm"},
                 {"Été 5-k_run", "reports/Été 5-k_run_trainingplan.htm", "reports/Été 5-k_run_workout.htm"},
                 {"///", "reports/plan_trainingplan.htm", "reports/_workout.htm"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlanSheetFileName(c.name), c.plan) << c.name.toStdString();
        EXPECT_EQ(PlanWorkoutSheetFileName(c.name), c.workout) << c.name.toStdString();
    }
}

TEST_F(PlanSheetsTest, AnUnwritablePageIsSaidAndOpensNoViewer)
{
    addPlan("Spring");
    F* f = openPlan("Spring");
    D* d = openWorkout();
    // Blocked after both windows are open, so the failure comes from writing the page.
    blockReports();
    const QString before = ReportPage;
    // Two answers, one for the message of each print.
    responder().answerNext(vbOK, 2);
    f->cmdPrint->click();
    d->cmdStrengthPrint->click();
    EXPECT_EQ(responder().messageTexts(),
              QStringList({"The page " + ProgramPath("reports/Spring_trainingplan.htm") + " could not be written.",
                           "The page " + ProgramPath("reports/LegsBack_workout.htm") + " could not be written."}));
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
    // A failed print leaves ReportPage as it was, so it never names a page that was not written.
    EXPECT_EQ(ReportPage, before);
}

} // namespace
} // namespace qv::test
