/*
 * Checks the goals window against the Goals table for one fixed user: adding, updating, moving,
 * deleting and reopening. A test drives the form through its buttons and SSGoal_Click(column,
 * row), then compares the grid with the stored rows. One button both adds and updates, and the
 * selected row decides which, not the caption. Through these changes the user's WORDER values run
 * from 1 without gaps, and adding a text that differs from a stored one just in letter case
 * replaces that goal.
 */
#include "core/Database.h"
#include "core/globals.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "profile/frmGoals.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class GoalsTest : public QvTest {
protected:
    // The fixed id 7 lets the SQL in the tests name the user directly, and the fixed CurrentDate
    // gives the date picker a known start value. The base set-up runs before the user is added.
    void SetUp() override
    {
        QvTest::SetUp();
        SetCurrentUser(AddUser("Kim", {{"User_ID", 7}}));
        CurrentDate = "2026-01-20";
    }
    frmGoals* open()
    {
        auto* f = DefaultInstance<frmGoals>();
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }
    void reopen(frmGoals*& f)
    {
        f->close();
        processEvents();
        f = open();
    }
    // Without a date the picker is set to NoDate(), which ends up as a null targetdate. With a row
    // selected the same click updates that row, so a test that wants a new goal must have no
    // selection.
    static void add(frmGoals* f, const QString& goal, const QDate& date = QDate())
    {
        f->cboGoal->setEditText(goal);
        f->cboTargetDate->setDate(date.isValid() ? date : frmGoals::NoDate());
        f->cmdAdd->click();
    }
    static QStringList shown(frmGoals* f)
    {
        QStringList out;
        for (int r = 1; r <= f->SSGoal->maxRows(); ++r) out << f->SSGoal->cellText(1, r);
        return out;
    }
    // The user's stored goals in list order, "goal@WORDER".
    QStringList stored()
    {
        QStringList out;
        // Goals_id settles the order of equal positions, so a duplicated WORDER shows up as the
        // same number twice in a steady order.
        QSqlQuery q = Exec(UserDb(), "SELECT goal, WORDER FROM Goals WHERE User_ID = 7 ORDER BY WORDER, Goals_id");
        while (q.next()) out << q.value(0).toString() + "@" + q.value(1).toString();
        return out;
    }
    static QString shortDate(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }
};

TEST_F(GoalsTest, OpensWithTheSuggestionsAndOnlyClearEnabled)
{
    frmGoals* f = open();
    EXPECT_EQ(f->windowTitle(), "Goals");
    EXPECT_EQ(f->SSGoal->maxRows(), 0);
    EXPECT_EQ(f->SSGoal->cellText(1, 0), "Goal");
    EXPECT_EQ(f->SSGoal->cellText(2, 0), "Target Date");
    EXPECT_EQ(f->cboGoal->count(), 36);
    // Two suggestions occur twice, at 11 and 22 and at 15 and 24. The count of 36 includes these
    // repeats, so dropping them would shift the later indexes.
    EXPECT_EQ(f->cboGoal->itemText(11), "To Increase My Strength");
    EXPECT_EQ(f->cboGoal->itemText(22), "To Increase My Strength");
    EXPECT_EQ(f->cboGoal->itemText(15), "To Lower My Cholesterol");
    EXPECT_EQ(f->cboGoal->itemText(24), "To Lower My Cholesterol");
    EXPECT_EQ(f->cboGoal->itemText(35), "To Make My Own Lunches");
    EXPECT_EQ(f->cboGoal->currentText(), "");
    EXPECT_EQ(f->cboTargetDate->date(), QDate(2026, 1, 20));
    EXPECT_EQ(f->cboTargetDate->displayFormat(), "MMM dd, yyyy");
    EXPECT_TRUE(f->cmdClear->isEnabled());
    for (QPushButton* b : {f->cmdAdd, f->cmdDelete, f->cmdUp, f->cmdDown}) EXPECT_FALSE(b->isEnabled());

    f->cboGoal->setCurrentIndex(17);   // a pick from the list
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    f->cboGoal->setEditText("");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
}

TEST_F(GoalsTest, AddingStoresPositionDateAndKeepsTextsUnique)
{
    frmGoals* f = open();
    add(f, "To Walk More", QDate(2026, 6, 1));
    EXPECT_EQ(stored(), QStringList({"To Walk More@1"}));
    EXPECT_EQ(f->SSGoal->cellText(2, 1), shortDate(QDate(2026, 6, 1)));
    EXPECT_EQ(Scalar(UserDb(), "SELECT targetdate FROM Goals").toString(), "2026-06-01");
    EXPECT_EQ(f->cboGoal->currentText(), "");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_EQ(f->selectedRow(), 0);

    f->cmdClear->click();
    add(f, "Don't Quit, It's " + QString(60, 'x'));
    // The prefix has 17 characters and 60 follow, 77 in total; the first 50 are kept, so 33 of the
    // x remain. The apostrophes also check that quotes in a goal reach the table as plain text.
    const QString cut = ("Don't Quit, It's " + QString(60, 'x')).left(50);
    EXPECT_EQ(stored(), QStringList({"To Walk More@1", cut + "@2"}));
    EXPECT_TRUE(Scalar(UserDb(), "SELECT targetdate FROM Goals WHERE WORDER = 2").isNull()) << "after Clear: no date";
    EXPECT_EQ(f->SSGoal->cellText(2, 2), "");

    // The same words in another case: no second row; the goal keeps its
    // achieved day and moves to the end with the new date.
    Exec(UserDb(), "UPDATE Goals SET AchievedDate = '2026-01-10' WHERE goal = 'To Walk More'");
    add(f, "to walk more", QDate(2026, 9, 9));
    // Both rows change: the cut goal moves from 2 to 1 and the goal added again from 1 to 2, so no
    // gap is left.
    EXPECT_EQ(stored(), QStringList({cut + "@1", "to walk more@2"}));
    EXPECT_EQ(shown(f), QStringList({cut, "to walk more"}));
    EXPECT_EQ(Scalar(UserDb(), "SELECT AchievedDate FROM Goals WHERE goal = 'to walk more'").toString(), "2026-01-10");
    EXPECT_EQ(Scalar(UserDb(), "SELECT targetdate FROM Goals WHERE goal = 'to walk more'").toString(), "2026-09-09");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Goals"), 2);

    reopen(f);
    EXPECT_EQ(shown(f), QStringList({cut, "to walk more"}));

    // Letters of any script fold too.
    add(f, "Äpfel essen");
    add(f, "äPFEL ESSEN");
    // Ä and ä lie outside A to Z, so a comparison that folds just ASCII letters would leave two
    // rows here. The single row has the latest spelling.
    EXPECT_EQ(stored(), QStringList({cut + "@1", "to walk more@2", "äPFEL ESSEN@3"}));
}

TEST_F(GoalsTest, ALongGoalIsCutWithoutSplittingACharacter)
{
    frmGoals* f = open();
    // The emoji takes two UTF-16 units, so the text has 51. A plain cut at 50 would keep half of
    // the pair; the whole character is dropped and 49 remain.
    add(f, QString(49, 'g') + QStringLiteral("\U0001F600"));
    EXPECT_EQ(stored(), QStringList({QString(49, 'g') + "@1"}));
}

TEST_F(GoalsTest, UpdatingAGoalChangesThatRowWhateverItsWording)
{
    frmGoals* f = open();
    add(f, "To Walk More", QDate(2026, 6, 1));
    add(f, "To Sleep Better");
    Exec(UserDb(), "UPDATE Goals SET AchievedDate = '2026-01-12' WHERE goal = 'To Walk More'");

    f->SSGoal_Click(1, 2);   // no date: the picker keeps its value
    EXPECT_EQ(f->cmdAdd->text(), "Update");
    EXPECT_EQ(f->cboGoal->currentText(), "To Sleep Better");
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdUp->isEnabled());
    EXPECT_FALSE(f->cmdDown->isEnabled());

    f->SSGoal_Click(2, 1);
    EXPECT_EQ(f->cboTargetDate->date(), QDate(2026, 6, 1));
    EXPECT_FALSE(f->cmdUp->isEnabled());
    EXPECT_TRUE(f->cmdDown->isEnabled());
    f->cboGoal->setEditText("To Walk Every Day");
    f->cboTargetDate->setDate(QDate(2026, 7, 4));
    f->cmdAdd->click();
    EXPECT_EQ(stored(), QStringList({"To Walk Every Day@1", "To Sleep Better@2"}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Goals"), 2);
    EXPECT_EQ(Scalar(UserDb(), "SELECT AchievedDate FROM Goals WHERE WORDER = 1").toString(), "2026-01-12");
    EXPECT_EQ(Scalar(UserDb(), "SELECT targetdate FROM Goals WHERE WORDER = 1").toString(), "2026-07-04");
    EXPECT_EQ(shown(f), QStringList({"To Walk Every Day", "To Sleep Better"}));
    EXPECT_EQ(f->SSGoal->cellText(2, 1), shortDate(QDate(2026, 7, 4)));
    EXPECT_EQ(f->selectedRow(), 0);
    EXPECT_EQ(f->cmdAdd->text(), "Update");

    // The next use adds.
    add(f, "To Read More Often");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Goals"), 3);
    f->cmdClear->click();
    EXPECT_EQ(f->cmdAdd->text(), "Add");
}

TEST_F(GoalsTest, MovesAndDeletesKeepPositionsOneToN)
{
    frmGoals* f = open();
    for (const char* g : {"A", "B", "C", "D"}) add(f, g);
    // Another user's goals are never touched.
    Exec(UserDb(), "INSERT INTO Goals (User_ID, WORDER, goal) VALUES (8, 1, 'A')");

    f->cmdUp->click();   // nothing selected: nothing happens
    f->SSGoal_Click(1, 3);
    f->cmdUp->click();
    EXPECT_EQ(stored(), QStringList({"A@1", "C@2", "B@3", "D@4"}));
    EXPECT_EQ(f->selectedRow(), 2);
    f->cmdUp->click();
    EXPECT_EQ(stored(), QStringList({"C@1", "A@2", "B@3", "D@4"}));
    EXPECT_FALSE(f->cmdUp->isEnabled());
    EXPECT_TRUE(f->cmdDown->isEnabled()) << "Move Down kept its state";
    // click() does nothing on a disabled button, so the button is enabled by force to let the
    // click reach the handler with row 1 selected.
    f->cmdUp->setEnabled(true);
    f->cmdUp->click();   // row 1: nothing happens
    EXPECT_EQ(stored(), QStringList({"C@1", "A@2", "B@3", "D@4"}));

    // The first goal, whose click leaves Move Up off, moved down can move up.
    f->SSGoal_Click(1, 1);
    EXPECT_FALSE(f->cmdUp->isEnabled());
    f->cmdDown->click();
    EXPECT_EQ(stored(), QStringList({"A@1", "C@2", "B@3", "D@4"}));
    EXPECT_TRUE(f->cmdUp->isEnabled()) << "a goal moved down can move up again";
    f->cmdUp->click();
    EXPECT_EQ(stored(), QStringList({"C@1", "A@2", "B@3", "D@4"}));

    f->SSGoal_Click(1, 3);
    f->cmdDown->click();
    EXPECT_EQ(stored(), QStringList({"C@1", "A@2", "D@3", "B@4"}));
    EXPECT_FALSE(f->cmdDown->isEnabled());
    EXPECT_TRUE(f->cmdUp->isEnabled()) << "a goal moved down can move up again";
    EXPECT_EQ(shown(f), QStringList({"C", "A", "D", "B"}));

    f->SSGoal_Click(1, 2);
    f->cmdDelete->click();
    // A leaves position 2, so D goes from 3 to 2 and B from 4 to 3.
    EXPECT_EQ(stored(), QStringList({"C@1", "D@2", "B@3"}));
    EXPECT_EQ(shown(f), QStringList({"C", "D", "B"}));
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_EQ(f->selectedRow(), 0);

    // The Delete key in the grid: nothing without a selected row.
    int key = vbKeyDelete;
    emit f->SSGoal->keyDown(key, 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Goals WHERE User_ID = 7"), 3);
    f->SSGoal_Click(1, 1);
    emit f->SSGoal->keyDown(key, 0);
    EXPECT_EQ(stored(), QStringList({"D@1", "B@2"}));
    // User 8's goal is an A at position 1. The deletes above took an A and then a goal at position
    // 1, so a delete by text or position without the user id would have removed this row too.
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Goals WHERE User_ID = 8"), 1);

    reopen(f);
    EXPECT_EQ(shown(f), QStringList({"D", "B"}));
}

// A goal renamed only in letter case, typed key by key into the goal box:
// the box keeps the letters as typed when it is left, and they are stored.
TEST_F(GoalsTest, AGoalRenamedInLetterCaseKeepsTheTypedLetters)
{
    frmGoals* f = open();
    add(f, "To Walk More");
    add(f, "To Sleep Better");
    // Sends one key press per character, so the combo box's completer works as it does for a
    // person; setEditText would pass it by. The old text is selected first, so the first character
    // replaces it.
    const auto type = [&](const QString& text) {
        QLineEdit* box = f->cboGoal->lineEdit();
        box->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    };

    // Left for the Update button.
    f->SSGoal_Click(1, 1);
    type("TO WALK MORE");
    // An editable QComboBox looks for a matching entry when it is left, by default without regard
    // to case, so a list spelling could replace the typed one. Sending the event by hand means the
    // focus need not really move.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(f->cboGoal->lineEdit(), &out);
    EXPECT_EQ(f->cboGoal->currentText(), "TO WALK MORE");
    f->cmdAdd->click();
    EXPECT_EQ(stored(), QStringList({"TO WALK MORE@1", "To Sleep Better@2"}));
    EXPECT_EQ(shown(f), QStringList({"TO WALK MORE", "To Sleep Better"}));

    // Ended with Enter.
    f->SSGoal_Click(1, 2);
    type("to sleep better");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->cboGoal->lineEdit(), &enter);
    // Enter may already have done the update and turned the button off, so the click is made just
    // when the button is still on. The test accepts both ways.
    if (f->cmdAdd->isEnabled()) f->cmdAdd->click();
    EXPECT_EQ(stored(), QStringList({"TO WALK MORE@1", "to sleep better@2"}));
}

} // namespace
