// The training settings window: its load, the unit switch, saving and
// closing, the strength standard and the goal buttons.
#include "LibraryFixture.h"
#include "support/TypedText.h"
#include "support/TypedNumbers.h"

#include "core/Ini.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "platform/SpreadGrid.h"
#include "strength/library/frmStrengthGoals.h"
#include "support/FullDisk.h"
#include "support/TypedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace qv;
using qv::test::LibraryTest;
using qv::test::EnterCell;
using qv::test::TypeInto;

namespace {

double Lead(const QString& text) { return LenientNumber(text); }

class StrengthGoalsTest : public LibraryTest {
protected:
    // The base class goes first, since the inserts need its databases. The two listed exercises
    // differ on purpose: "Bench Press" has a lift and a percentage to work a goal weight out from,
    // "Cable_Row" has neither.
    void SetUp() override
    {
        LibraryTest::SetUp();
        startWithTypes({"Strength Training", "Home"});
        bench = addExercise("Bench Press", "Strength Training",
                            {{"Type", "Free Weights"}, {"Lift", "Bench Press"}, {"Perc_Lift", 60}});
        row = addExercise("Cable_Row", "Strength Training", {{"Type", "Resistance"}});
        addExercise("Plank", "Strength Training");                                 // no type: not listed
        addExercise("Hamstring Stretch", "Strength Training", {{"Type", "stretch"}});
        user = Exec(UserDb(), "INSERT INTO User_Info (Name, sex, WorkoutIn, FitnessLevel, minweight, rest, benchpress) "
                              "VALUES ('Ann', 'M', 'lbs', 'Good', 5, 60, 150)")
                   .lastInsertId()
                   .toLongLong();
        // Set after the insert because the id is known only then. These are shared by the whole
        // program, so each test starts them afresh; CurrentUserId holds the id as text.
        CurrentUserId = QString::number(user);
        CurrentUserSex = "M";
        WeightUnit = "lbs";
        WorkoutCategory = "Strength Training";
    }
    frmStrengthGoals* openGoals() { return open<frmStrengthGoals>(); }
    // Running the events after the close lets the window be destroyed before the test goes on to
    // read the database or to open the next one.
    void closeGoals(frmStrengthGoals* f)
    {
        f->close();
        processEvents();
    }
    QVariant userValue(const QString& column)
    {
        return Scalar(UserDb(), QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(column), {user});
    }
    // Each goal reads as exercise, reps x weight with unit, then one-rep maximum: "Bench Press
    // 10x100lbs 135". Sorting by name keeps the result free of the order of saving.
    QStringList goals()
    {
        QStringList out;
        QSqlQuery q = Exec(UserDb(), "SELECT exercise, reps, weight, weight_unit, RM FROM strength_goals WHERE user_id = ? "
                                     "ORDER BY exercise",
                           {user});
        while (q.next())
            out << QStringLiteral("%1 %2x%3%4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString());
        return out;
    }
    // Row 0 holds the headings, so the data runs from 1 up to and including maxRows(). Cells are
    // addressed by column first, then row: 0 is the exercise id, 1 the name, 2 the repetitions, 3
    // the goal weight and 4 the one-rep maximum.
    static QStringList column(const SpreadGrid* g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) out << g->cellText(col, r);
        return out;
    }
    static void typeCell(SpreadGrid* g, int col, int row, const QString& text)
    {
        g->setCellText(col, row, text);
    }
    qint64 user = 0;
    qint64 bench = 0;
    qint64 row = 0;
};

TEST_F(StrengthGoalsTest, OpeningAndClosingUntouchedWritesOnlyTheUnit)
{
    WorkoutCategory.clear();
    // The values 1, 0 and NULL do not count as percentages, so the boxes show the defaults 100, 95
    // and 90 in their place. 88 is valid and is shown as stored.
    Exec(UserDb(), "UPDATE User_Info SET reps1 = 1, reps2 = 0, reps3 = NULL, reps4 = 88 WHERE User_ID = ?", {user});
    frmStrengthGoals* f = openGoals();
    // With no category chosen, the window picks one and puts it in the shared variable. The user's
    // row must not get it from merely looking, which is checked after the close.
    EXPECT_EQ(WorkoutCategory, "Strength Training");
    EXPECT_EQ(f->cboCategory->currentText(), "Strength Training");
    EXPECT_EQ(column(f->SS1, 1), (QStringList{"Bench Press", "Cable_Row"}));
    EXPECT_EQ(f->SS1->cellText(0, 1), QString::number(bench));
    EXPECT_EQ(f->SS1->cellText(3, 0), "Goal Weight (lbs)");
    EXPECT_EQ(f->RM[0]->text(), "100");
    EXPECT_EQ(f->RM[1]->text(), "95");
    EXPECT_EQ(f->RM[2]->text(), "90");
    EXPECT_EQ(f->RM[3]->text(), "88");
    EXPECT_EQ(f->RM[15]->text(), "51");
    EXPECT_EQ(f->txtBenchPress->text(), "150");
    EXPECT_EQ(f->cboLevel->currentIndex(), -1);   // "Good" is no experience of this window
    EXPECT_TRUE(f->optWorkoutIn[0]->isChecked());
    EXPECT_FALSE(f->SettingsChanged);
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->chkReps->isChecked());
    closeGoals(f);
    EXPECT_EQ(goals(), QStringList{});
    EXPECT_TRUE(userValue("category").isNull());
    // The box showed the default of 95, but the stored 0 is still there: a default on screen is
    // not written by an untouched close.
    EXPECT_TRUE(userValue("reps2").toDouble() == 0);
    EXPECT_EQ(ReadIni("Program", "minweight"), "5");
}

// Estimated lifts and goals of three decimals saved with nothing changed keep
// them on every desktop: the box shows "142,125" on a German desktop, and the
// goals grid, which shows two decimals, stores the figure it holds.
TEST_F(StrengthGoalsTest, FiguresSavedUnchangedKeepEveryDecimal)
{
    // The first run only starts this test again, once for each locale; the checks below run in
    // those child processes.
    if (!test::InLocaleChild()) {
        for (const char* locale : test::TypedNumberLocales) EXPECT_TRUE(test::RunTestInLocale(locale)) << locale;
        return;
    }
    // The fractions used here are exact in binary (an eighth and a half), so the comparisons with
    // == further down are sound. 1102.5 is above a thousand, where a locale may also put in a
    // grouping sign.
    Exec(UserDb(), "UPDATE User_Info SET squat = 142.125, benchpress = 1102.5 WHERE User_ID = ?", {user});
    Exec(UserDb(), "INSERT INTO strength_goals (user_id, exercise_id, exercise, reps, weight, weight_unit, RM) "
                   "VALUES (?, ?, 'Bench Press', 8, 102.125, 'lbs', 119.125)",
         {user, bench});
    frmStrengthGoals* f = openGoals();
    EXPECT_EQ(f->txtSquat->text(), "142" + QLocale::system().decimalPoint() + "125");
    test::TypeInto(f->txtRest, "60");   // typed again as it was: Save comes on
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_EQ(userValue("squat").toDouble(), 142.125);
    EXPECT_EQ(userValue("benchpress").toDouble(), 1102.5);
    EXPECT_EQ(goals().value(0), "Bench Press 8x102.125lbs 119.125");
}

TEST_F(StrengthGoalsTest, SaveWritesSettingsAndOneGoalPerListedExercise)
{
    Exec(UserDb(), "UPDATE User_Info SET WorkoutIn = NULL WHERE User_ID = ?", {user});
    // A start value that none of the saves below produce, so a save that failed to set it would
    // show.
    RestSeconds = 30;
    frmStrengthGoals* f = openGoals();
    EXPECT_TRUE(f->optWorkoutIn[1]->isChecked());   // no unit stored: kilograms
    EXPECT_EQ(WeightUnit, "kg");
    f->optWorkoutIn[0]->click();
    EXPECT_EQ(WeightUnit, "lbs");
    f->optWorkoutIn[1]->click();
    EXPECT_EQ(WeightUnit, "kg");
    for (QLabel* l : f->lblWeight) EXPECT_EQ(l->text(), "kg");
    EXPECT_EQ(f->SS1->cellText(3, 0), "Goal Weight (kg)");
    EXPECT_EQ(f->txtBenchPress->text(), "150");   // nothing converted

    typeCell(f->SS1, 2, 2, "12");
    typeCell(f->SS1, 3, 2, "40.5");
    f->txtRest->setText("2.5");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // The bench press was not edited and is still written, with its blank cells as 0: a save
    // stores a goal for each listed exercise.
    EXPECT_EQ(goals(), (QStringList{"Bench Press 0x0kg 0", "Cable_Row 12x40.5kg 0"}));
    EXPECT_EQ(Scalar(UserDb(), "SELECT exercise_id FROM strength_goals WHERE user_id = ? AND exercise = 'Cable_Row'", {user})
                  .toLongLong(),
              row);
    EXPECT_EQ(userValue("WorkoutIn").toString(), "kg");
    EXPECT_EQ(userValue("reps3").toDouble(), 90);   // the defaults shown are stored
    EXPECT_EQ(userValue("FitnessLevel").toString(), "Good");
    EXPECT_EQ(userValue("category").toString(), "Strength Training");
    // Halves go to the even number: 2.5 gives 2, and 3.5 in the first case below gives 4.
    EXPECT_EQ(RestSeconds, 2);

    struct Case {
        const char* rest;
        int seconds;
    };
    // The order matters: "3.5" sets 4, and then 0 and an empty box must leave that 4 in place.
    for (const Case& c : {Case{"3.5", 4}, Case{"0", 4}, Case{"", 4}}) {
        f->txtRest->setText(c.rest);
        f->cmdSave->click();
        EXPECT_EQ(RestSeconds, c.seconds) << c.rest;
    }
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(StrengthGoalsTest, BadBoxesAreRefusedAndClosingKeepsTheirColumns)
{
    frmStrengthGoals* f = openGoals();
    responder().answerNext(vbOK, 10);
    // Zero, empty, no number, a fraction and a value above 32767. Save and the one-rep maximum
    // button each refuse all five, which uses up the ten queued answers.
    for (const char* unit : {"0", "", "abc", "2.5", "40000"}) {
        f->txtMinWeight->setText(unit);
        f->cmdSave->click();
        f->cmdCalc1RM->click();
    }
    EXPECT_EQ(responder().messages().size(), 10);
    EXPECT_EQ(responder().lastMessage(), "Please enter a whole number from 1 to 32767 for the Minimum Weight Unit.");
    EXPECT_EQ(goals(), QStringList{});
    f->txtMinWeight->setText("5");
    // Ends in the letter O, not a zero. It must be refused as a whole and not read as 8. Index 4
    // is the box for 5 repetitions.
    f->RM[4]->setText("8O");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter a number from 2 to 100 for the percentage of 1 Rep Max for 5 reps.");
    EXPECT_EQ(goals(), QStringList{});

    // Closing gives the message, saves the rest and leaves the column as stored.
    responder().clearMessages();
    // The percentage is put right again, so the close has only the weight unit to complain about.
    f->RM[4]->setText("84");
    f->txtMinWeight->setText("abc");
    f->txtBenchPress->setText("160");
    responder().answerNext(vbOK);
    closeGoals(f);
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"Please enter a whole number from 1 to 32767 for the Minimum Weight Unit."});
    EXPECT_EQ(userValue("benchpress").toDouble(), 160);
    EXPECT_EQ(userValue("minweight").toDouble(), 5);
    // One bad box does not hold back the goals: both listed exercises get theirs.
    EXPECT_EQ(goals().size(), 2);
    // The ini file gets no unit either, whereas a close with a valid unit writes it there.
    EXPECT_EQ(ReadIni("Program", "minweight"), "");
}

// What a person typed that the window refuses is never stored as another
// number: Save refuses it by the box's name, and the close (which is never
// refused) says so and keeps the stored value of that box alone.
TEST_F(StrengthGoalsTest, ARefusedBoxKeepsItsStoredValueAndAPercentageShowsWhatIsStored)
{
    Exec(UserDb(), "UPDATE User_Info SET reps9 = 70 WHERE User_ID = ?", {user});
    frmStrengthGoals* f = openGoals();
    const QString percent9 = "Please enter a number from 2 to 100 for the percentage of 1 Rep Max for 9 reps.";
    // One value below zero, one above 100, and 1, which is just under the lower limit of 2.
    for (const char* typed : {"-5", "500", "1"}) {
        TypeInto(f->RM[8], typed);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().lastMessage(), percent9) << typed;
        EXPECT_EQ(userValue("reps9").toDouble(), 70) << typed;
    }
    // A goal below 0 is refused by its column's name; the cell keeps its value.
    responder().answerNext(vbOK);
    EnterCell(f->SS1, 3, 1, "-10", false);
    EXPECT_EQ(responder().lastMessage(), "Please enter a number from 0 to 1000000 for Goal Weight (lbs).");
    EXPECT_EQ(f->SS1->cellText(3, 1), "");

    TypeInto(f->txtBenchPress, "abc");
    // Two answers, because the box for 9 repetitions still holds the refused "1" from the loop as
    // well.
    responder().answerNext(vbOK, 2);
    closeGoals(f);
    // Messages from the loop and the grid are still in the record, so only the last two are
    // compared. The estimated lift is named before the percentage.
    EXPECT_EQ(responder().messageTexts().mid(responder().messageTexts().size() - 2),
              (QStringList{"Please enter a number from 0 to 1000000 for the Estimated Bench Press.", percent9}));
    EXPECT_EQ(userValue("benchpress").toDouble(), 150);
    EXPECT_EQ(userValue("reps9").toDouble(), 70);

    f = openGoals();
    EXPECT_EQ(f->txtBenchPress->text(), "150");
    EXPECT_EQ(f->RM[8]->text(), "70");
    // Percentages may have a fraction, unlike the weight unit, which has to be whole.
    TypeInto(f->RM[8], "72.5");
    f->cmdSave->click();
    EXPECT_EQ(userValue("reps9").toDouble(), 72.5);
    closeGoals(f);
}

TEST_F(StrengthGoalsTest, APercentageEditAloneSurvivesClosing)
{
    frmStrengthGoals* f = openGoals();
    // Save is never clicked here: the edit must turn it on, and the close must then write the
    // change by itself.
    f->RM[0]->setText("98");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    closeGoals(f);
    EXPECT_EQ(userValue("reps1").toDouble(), 98);
}

// The close is never refused: a save that fails on it says what was not
// kept, and why.
TEST_F(StrengthGoalsTest, AFailedSaveOnClosingSaysWhyAndTheWindowCloses)
{
    // A QPointer turns null when its object is destroyed, which is how the test can tell that the
    // window really went.
    QPointer<frmStrengthGoals> f = openGoals();
    f->RM[0]->setText("98");
    f->SettingsChanged = true;
    // Filled only after the window has loaded and been edited, so the save on closing is what
    // fails.
    qv::test::FillDisk(UserDb());
    responder().answerNext(vbOK);
    closeGoals(f);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(responder().messageTexts(), QStringList{"The training settings could not be saved: the disk is full."});
}

TEST_F(StrengthGoalsTest, StrengthLevelFillsTheEstimatesButNotWhileLoading)
{
    // 123 is not the standard for any level used here. If setting the level during the load filled
    // the estimates, this figure would be lost.
    Exec(UserDb(), "UPDATE User_Info SET StrengthLevel = 'Weak', benchpress = 123 WHERE User_ID = ?", {user});
    frmStrengthGoals* f = openGoals();
    EXPECT_EQ(f->cboStrengthLevel->currentText(), "Weak");
    EXPECT_EQ(f->txtBenchPress->text(), "123");
    SelectListItem(f->cboStrengthLevel, "Very Strong");
    EXPECT_EQ(f->txtBenchPress->text(), "225");
    EXPECT_EQ(f->txtDeadLift->text(), "375");
    EXPECT_EQ(f->txtSquat->text(), "300");
    f->optWorkoutIn[1]->click();
    // Changing the unit converts nothing, so the level has to be picked again to get kilograms.
    // Picking the level already shown must still fill the boxes.
    SelectListItem(f->cboStrengthLevel, "Very Strong");
    EXPECT_EQ(f->txtBenchPress->text(), "102");
    EXPECT_EQ(f->txtDeadLift->text(), "170");
    EXPECT_EQ(f->txtSquat->text(), "136");
    EXPECT_TRUE(f->SettingsChanged);
}

TEST_F(StrengthGoalsTest, GoalsFromEstimatedLiftsAndFromSavedWorkouts)
{
    frmStrengthGoals* f = openGoals();
    // The experience gives the 10 repetitions, and the level sets the bench press of 150 from
    // which the goal weight is worked out.
    SelectListItem(f->cboLevel, "Beginner");
    SelectListItem(f->cboStrengthLevel, "Strong");   // bench 150
    f->cmdGoals->click();                             // no goals yet: no question
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(column(f->SS1, 2), (QStringList{"10", "10"}));
    EXPECT_EQ(Lead(f->SS1->cellText(3, 1)), 100);     // 60 % of 150 + 10
    EXPECT_EQ(f->SS1->cellText(3, 2), "");            // no lift: no goal weight
    EXPECT_EQ(Lead(f->SS1->cellText(4, 1)), 135);     // 10 x 100 by 5
    // The button has already stored its goals without Save, which is why the next one asks before
    // overwriting.
    EXPECT_EQ(goals().size(), 2);

    // From the log: the greatest load wins; No to the question changes nothing.
    const QString sets = "INSERT INTO Daily_Weights (User_ID, exercise, reps, weight) VALUES (?, ?, ?, ?)";
    // The loads for the row are 750, 1000 and 960, so 10 x 100 is the set to use. The bench press
    // has only a set without weight.
    for (const QVariantList& s : {QVariantList{user, "Cable_Row", 5, 150}, QVariantList{user, "Cable_Row", 10, 100},
                                  QVariantList{user, "Cable_Row", 12, 80}, QVariantList{user, "Bench Press", 20, 0}})
        Exec(UserDb(), sets, s);
    responder().answerNext(vbNo);
    f->Command1->click();
    EXPECT_EQ(responder().lastMessage(), "Overwrite existing exercise goals?");
    EXPECT_EQ(f->SS1->cellText(3, 2), "");
    responder().answerNext(vbYes);
    // With the box off, the repetitions column is to be left alone and only weight and maximum are
    // filled in.
    f->chkReps->setChecked(false);
    typeCell(f->SS1, 2, 2, "0");
    f->Command1->click();
    EXPECT_EQ(f->SS1->cellText(2, 2), "");             // reps kept, but a 0 emptied
    EXPECT_EQ(Lead(f->SS1->cellText(3, 2)), 100);
    // With no usable set in the log, the bench press keeps the goal worked out from the estimated
    // lift.
    EXPECT_EQ(Lead(f->SS1->cellText(3, 1)), 100);      // weight-0 sets never count
    EXPECT_EQ(goals(), (QStringList{"Bench Press 10x100lbs 135", "Cable_Row 0x100lbs 95"}));   // no reps: weight / 1.0278
}

} // namespace
