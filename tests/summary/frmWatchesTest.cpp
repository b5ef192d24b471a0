// The things-to-track dialog: listing, adding, updating, renaming, deleting
// and moving a user's watches and tests.
#include "SummaryFixture.h"
#include "platform/KeyCodes.h"
#include "platform/SpreadGrid.h"
#include "summary/frmWatches.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using namespace qv;
using qv::test::SummaryTest;

namespace {

class frmWatchesTest : public SummaryTest {
protected:
    void stored(const QString& watch, const QString& measure, const QVariant& type, int worder, qint64 owner = 0)
    {
        Exec(UserDb(), "INSERT INTO Watches (User_ID, Watch, Measure, WType, WORDER) VALUES (?, ?, ?, ?, ?)",
             {owner ? owner : user, watch, measure, type, worder});
    }
    frmWatches* open()
    {
        auto* d = DefaultInstance<frmWatches>();
        d->ensureLoaded();
        return d;
    }
    static QStringList names(frmWatches* d)
    {
        QStringList out;
        for (int r = 1; r <= d->SSWatch->maxRows(); ++r) out << d->SSWatch->cellText(1, r);
        return out;
    }
    // The user's rows: "name|measure|type|order" by WORDER.
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = Exec(UserDb(),
                           "SELECT Watch, Measure, WType, WORDER FROM Watches WHERE User_ID = ? ORDER BY WORDER, Watches_id",
                           {user});
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toString());
        return out;
    }
    static void add(frmWatches* d, const QString& name, const QString& measure)
    {
        d->cboWatch->setEditText(name);
        d->txtMeasure->setText(measure);
        d->cmdAdd->click();
    }
};

TEST_F(frmWatchesTest, OpensOnTheUsersWatchesInTheirOrder)
{
    stored("Mood", "1-10", QVariant(), 2);
    stored("Sleep", "hours", QVariant(), 1);
    stored("Cholesterol", "mg/dL", 1, 1);
    stored("Pulse", "bpm", QVariant(), 1, AddUser("Bob"));
    frmWatches* d = open();
    EXPECT_EQ(d->windowTitle(), "Watches / Tests");
    EXPECT_TRUE(d->SSOption1[0]->isChecked());
    EXPECT_EQ(names(d), QStringList({"Sleep", "Mood"}));
    EXPECT_EQ(d->SSWatch->cellText(1, 0), "Watch");
    EXPECT_EQ(d->SSWatch->cellText(2, 0), "Measure");
    EXPECT_EQ(d->cboWatch->count(), 12);
    EXPECT_EQ(d->cboWatch->itemText(11), "Pulse");
    EXPECT_EQ(d->activeRow(), 0);
    EXPECT_TRUE(d->cmdClear->isEnabled());
    for (QPushButton* b : {d->cmdAdd, d->cmdDelete, d->cmdUp, d->cmdDown}) EXPECT_FALSE(b->isEnabled());

    // Add waits for a name.
    d->cboWatch->setEditText("M");
    EXPECT_TRUE(d->cmdAdd->isEnabled());
    d->cboWatch->setEditText("");
    EXPECT_FALSE(d->cmdAdd->isEnabled());

    // "Show Tests" lists the tests; an item added there is a test.
    d->SSOption1[1]->setChecked(true);
    EXPECT_EQ(d->Label2[2]->text(), "Test");
    EXPECT_EQ(names(d), QStringList({"Cholesterol"}));
    add(d, "Dad's BP", "  mmHg  ");
    EXPECT_EQ(names(d), QStringList({"Cholesterol", "Dad's BP"}));
    EXPECT_TRUE(rows().contains("Dad's BP|mmHg|1|2"));
    EXPECT_FALSE(d->cmdAdd->isEnabled());
    d->SSOption1[0]->setChecked(true);
    EXPECT_EQ(names(d), QStringList({"Sleep", "Mood"}));
}

TEST_F(frmWatchesTest, AddingAKnownNameUpdatesItsRowAndLongNamesAreCut)
{
    frmWatches* d = open();
    const QString longName = QString(60, QLatin1Char('x'));
    add(d, longName, "units");
    add(d, "Sleep", "hours");
    EXPECT_EQ(rows(), QStringList({QString(50, 'x') + "|units||1", "Sleep|hours||2"}));
    EXPECT_EQ(d->SSWatch->cellText(1, 1), QString(50, 'x'));

    // Adding the long name again updates its row: new measure, last place.
    add(d, longName, "kg");
    EXPECT_EQ(names(d).size(), 3);
    EXPECT_EQ(rows(), QStringList({"Sleep|hours||2", QString(50, 'x') + "|kg||3"}));

    // Under "Show Tests" a known name becomes a test; listed anew it shows once.
    d->SSOption1[1]->setChecked(true);
    add(d, "sleep", "h");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows().contains("sleep|h|1|1"));
    d->SSOption1[0]->setChecked(true);
    d->SSOption1[1]->setChecked(true);
    EXPECT_EQ(names(d), QStringList({"sleep"}));
    EXPECT_TRUE(responder().messages().isEmpty());
}

// An item is known by its name in any letter case of any script, however its
// letters are composed: adding, renaming and deleting find it so.
TEST_F(frmWatchesTest, ANameIsOneItemInAnyLetterCaseOfAnyScript)
{
    frmWatches* d = open();
    add(d, "Äpfel", "kg");
    add(d, "äPFEL", "g");
    add(d, "A\u0308PFEL", "lb");   // a decomposed Ä
    EXPECT_EQ(rows(), QStringList({"A\u0308PFEL|lb||3"}));

    // A rename to another item's name is refused; a change of case is no rename.
    stored("Weight", "lbs", QVariant(), 4);
    d->SSOption1[1]->setChecked(true);
    d->SSOption1[0]->setChecked(true);
    ASSERT_EQ(names(d), QStringList({"A\u0308PFEL", "Weight"}));
    d->SSWatch_Click(2);
    d->cboWatch->setEditText("äpfel");
    responder().answerNext(vbOK);
    d->cmdAdd->click();
    EXPECT_EQ(responder().lastMessage(), "An item of this name already exists.");
    d->SSWatch_Click(1);
    d->cboWatch->setEditText("Äpfel");
    d->cmdAdd->click();
    EXPECT_EQ(rows(), QStringList({"Äpfel|lb||1", "Weight|lbs||4"}));

    // Delete takes every row of the name, watch or test.
    stored("äPFEL", "x", 1, 1);
    d->SSWatch_Click(1);
    d->cmdDelete->click();
    EXPECT_EQ(rows(), QStringList({"Weight|lbs||4"}));
}

TEST_F(frmWatchesTest, UpdateKeepsThePlaceAndRenamesTheClickedItem)
{
    stored("Weight", "lbs", QVariant(), 1);
    stored("Sleep", "hours", QVariant(), 2);
    stored("Mood", "1-10", QVariant(), 3);
    frmWatches* d = open();
    d->SSWatch_Click(2);
    EXPECT_EQ(d->cmdAdd->text(), "Update");
    EXPECT_EQ(d->cboWatch->currentText(), "Sleep");
    EXPECT_EQ(d->txtMeasure->text(), "hours");
    EXPECT_TRUE(d->cmdDelete->isEnabled());
    EXPECT_TRUE(d->cmdUp->isEnabled());
    EXPECT_TRUE(d->cmdDown->isEnabled());

    d->cboWatch->setEditText("Sleep Quality");
    d->txtMeasure->setText("1-5");
    d->cmdAdd->click();
    EXPECT_EQ(rows(), QStringList({"Weight|lbs||1", "Sleep Quality|1-5||2", "Mood|1-10||3"}));
    EXPECT_EQ(names(d), QStringList({"Weight", "Sleep Quality", "Mood"}));
    EXPECT_EQ(d->activeRow(), 0);

    // A new name that another item holds writes nothing.
    d->SSWatch_Click(3);
    d->cboWatch->setEditText("weight");
    responder().answerNext(vbOK);
    d->cmdAdd->click();
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "An item of this name already exists.");
    EXPECT_EQ(rows(), QStringList({"Weight|lbs||1", "Sleep Quality|1-5||2", "Mood|1-10||3"}));
    EXPECT_EQ(names(d), QStringList({"Weight", "Sleep Quality", "Mood"}));

    // Clear empties the boxes and says "Add   ".
    d->cmdClear->click();
    EXPECT_EQ(d->cmdAdd->text(), "Add   ");
    EXPECT_EQ(d->cboWatch->currentText(), "");
    EXPECT_EQ(d->txtMeasure->text(), "");
    EXPECT_FALSE(d->cmdAdd->isEnabled());
    EXPECT_EQ(d->activeRow(), 0);

    // The measure box takes 20 characters.
    d->txtMeasure->setText(QString(25, QLatin1Char('m')));
    EXPECT_EQ(d->txtMeasure->text().size(), 20);
}

TEST_F(frmWatchesTest, DeleteRemovesEveryRowOfTheNameAndMovesRenumber)
{
    stored("Weight", "lbs", QVariant(), 1);
    stored("Sleep", "hours", QVariant(), 2);
    stored("Mood", "1-10", QVariant(), 3);
    stored("Pulse", "bpm", QVariant(), 4);
    stored("sleep", "x", 1, 1);
    stored("Sleep", "y", QVariant(), 1, AddUser("Bob"));
    frmWatches* d = open();

    // Move Up on the first row and Move Down on the last do nothing.
    d->SSWatch_Click(1);
    d->cmdUp->click();
    d->SSWatch_Click(4);
    d->cmdDown->click();
    EXPECT_EQ(names(d), QStringList({"Weight", "Sleep", "Mood", "Pulse"}));

    d->SSWatch_Click(4);
    d->cmdUp->click();
    EXPECT_EQ(names(d), QStringList({"Weight", "Sleep", "Pulse", "Mood"}));
    EXPECT_EQ(d->activeRow(), 3);
    d->cmdUp->click();
    d->cmdUp->click();
    EXPECT_EQ(names(d), QStringList({"Pulse", "Weight", "Sleep", "Mood"}));
    EXPECT_FALSE(d->cmdUp->isEnabled());
    EXPECT_EQ(rows().mid(0, 1), QStringList({"Pulse|bpm||1"}));
    d->cmdDown->click();
    EXPECT_EQ(names(d), QStringList({"Weight", "Pulse", "Sleep", "Mood"}));
    const QStringList order = rows();
    EXPECT_TRUE(order.contains("Weight|lbs||1"));
    EXPECT_TRUE(order.contains("Pulse|bpm||2"));
    EXPECT_TRUE(order.contains("Mood|1-10||4"));

    // Delete (the key) removes every row of the user with that name.
    d->SSWatch_Click(3);
    int key = vbKeyDelete;
    emit d->SSWatch->keyDown(key, 0);
    EXPECT_EQ(names(d), QStringList({"Weight", "Pulse", "Mood"}));
    EXPECT_FALSE(d->cmdDelete->isEnabled());
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Watches WHERE User_ID = ? AND Watch = 'Sleep'", {user}), 0);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Watches WHERE Watch = 'Sleep'"), 1);   // Bob's

    // The button does the same.
    d->SSWatch_Click(1);
    d->cmdDelete->click();
    EXPECT_EQ(names(d), QStringList({"Pulse", "Mood"}));
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Watches WHERE User_ID = ?", {user}), 2);
}

} // namespace
