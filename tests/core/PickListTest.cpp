/*
 * Drives the pick list editor through its own fields and buttons and checks both what its box
 * shows and what the lists table holds. open() hands the list's name over in the global DialogText
 * and shows the shared default instance; close() unloads it, so that a second open() loads the
 * list from the table again. entries() reads the box, where a tab parts item and measure, and
 * rows() reads the table, where the query puts a bar between them. Comparing the two shows where
 * box and table agree and where they differ.
 */
#include "core/Database.h"
#include "core/frmLists.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class PickListTest : public QvTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the DELETE needs the program database open.
        QvTest::SetUp();
        // The tests fill these lists themselves.
        Exec(ProgramDb(), "DELETE FROM lists WHERE list IN ('Medications', 'Readings')");
    }
    // Opens the editor on a list as a caller does, without waiting for it.
    frmLists* open(const QString& list)
    {
        // Set before the form is shown, as the form takes its list's name from this global.
        DialogText = list;
        auto* f = DefaultInstance<frmLists>();
        f->Show();
        return f;
    }
    void close()
    {
        Unload<frmLists>();
        // Lets whatever the unloading has queued run before a test opens the form again.
        processEvents();
    }
    // Gives the entries in the box's order. The tab is there even without a measure, so a bare
    // "Road" reads "Road\t".
    static QStringList entries(frmLists* f)
    {
        QStringList out;
        for (int i = 0; i < f->lstitems->count(); ++i) out << f->lstitems->item(i)->text();
        return out;
    }
    // Needs the whole entry, its tab included, and takes the first of several equal ones. A failed
    // ASSERT leaves only this helper; the test itself runs on.
    static void select(frmLists* f, const QString& entry)
    {
        const auto found = f->lstitems->findItems(entry, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        f->lstitems->setCurrentItem(found.first());
    }
    // Sets both fields, so leaving the measure out blanks one kept from the item before. A click
    // on a disabled button does nothing, so a blank item stores no row.
    static void add(frmLists* f, const QString& item, const QString& measure = QString())
    {
        f->txtitem->setText(item);
        f->txtMeasure->setText(measure);
        f->cmdAdd->click();
    }
    // Reads the rows in the order of their keys, as "item|measure". A NULL measure and an empty
    // one look alike here: both give "Road|".
    QStringList rows(const QString& list)
    {
        QStringList out;
        for (const QVariant& v : column(ProgramDb(),
                                        "SELECT item || '|' || IFNULL(measure, '') FROM lists WHERE list = ? "
                                        "ORDER BY list_id", {list}))
            out << v.toString();
        return out;
    }
};

TEST_F(PickListTest, EmptyListOpensWithCaptionsAndButtonsDisabled)
{
    frmLists* f = open("Route");
    EXPECT_EQ(f->windowTitle(), "Route");
    EXPECT_EQ(f->GroupBox1->title(), "Enter Route");
    EXPECT_EQ(f->GroupBox2->title(), "RouteList");
    EXPECT_EQ(f->cboList->count(), 1);
    EXPECT_EQ(f->cboList->currentText(), "Route");
    EXPECT_EQ(f->lstitems->count(), 0);
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdClear->isEnabled());
    // Blanks alone do not count as an item, so Add stays disabled.
    f->txtitem->setText("   ");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    f->txtitem->setText(" Park loop ");
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

TEST_F(PickListTest, AddingStoresEveryRowTrimmedAndKeepsTheMeasure)
{
    frmLists* f = open("Medications");
    add(f, "  Ibuprofen ", " mg ");
    EXPECT_EQ(f->txtitem->text(), "");
    EXPECT_EQ(f->txtMeasure->text(), " mg ");   // kept for the next item
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    // The field is set directly because add() would blank the measure kept from the first item.
    // The spelling in small letters makes a row of its own.
    f->txtitem->setText("ibuprofen");
    f->cmdAdd->click();
    f->txtitem->setText("Aspirin");
    f->cmdAdd->click();
    EXPECT_EQ(rows("Medications"), (QStringList{"Ibuprofen|mg", "ibuprofen|mg", "Aspirin|mg"}));
    // Sorted as a list box sorts, letter case aside.
    EXPECT_EQ(entries(f), (QStringList{"Aspirin\tmg", "Ibuprofen\tmg", "ibuprofen\tmg"}));
    close();
    f = open("Medications");
    EXPECT_EQ(f->lstitems->count(), 3);
}

TEST_F(PickListTest, DeleteRemovesEveryRowOfTheItemButOneEntry)
{
    frmLists* f = open("Shoe");
    add(f, "Trail");
    add(f, "Trail");
    add(f, "Road");
    ASSERT_EQ(f->lstitems->count(), 3);
    // The tab at the end belongs to the empty measure; without it the exact match finds nothing.
    select(f, "Trail\t");
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_EQ(f->txtitem->text(), "Trail");
    EXPECT_EQ(f->cmdAdd->text(), "Update");
    f->cmdDelete->click();
    // Both Trail rows leave the table while the box loses just the selected entry. The other one
    // stays on show until the list is loaded again, as the reopening below proves.
    EXPECT_EQ(rows("Shoe"), QStringList{"Road|"});
    EXPECT_EQ(entries(f), (QStringList{"Road\t", "Trail\t"}));
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_EQ(f->cmdAdd->text(), "Add");
    EXPECT_TRUE(f->lstitems->selectedItems().isEmpty());
    close();
    EXPECT_EQ(entries(open("Shoe")), QStringList{"Road\t"});
}

TEST_F(PickListTest, UpdateChangesOneRowAndLeavesNothingSelected)
{
    frmLists* f = open("Readings");
    add(f, "Pulse", "bpm");
    // Two rows alike in all but their key: an update that looked for the item's text would change
    // both.
    add(f, "Pulse", "bpm");
    select(f, "Pulse\tbpm");
    EXPECT_EQ(f->txtMeasure->text(), "bpm");
    f->txtitem->setText(" Resting pulse ");
    f->cmdAdd->click();
    QStringList stored = rows("Readings");
    // Either of the equal rows may be the one behind the selected entry, so the order by key is
    // open and the rows are sorted before comparing.
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"Pulse|bpm", "Resting pulse|bpm"})) << "the entry's own row changed";
    EXPECT_EQ(entries(f), (QStringList{"Pulse\tbpm", "Resting pulse\tbpm"}));
    EXPECT_TRUE(f->lstitems->selectedItems().isEmpty());
    // The row was stored trimmed, but the field keeps the blanks as typed.
    EXPECT_EQ(f->txtitem->text(), " Resting pulse ");
    EXPECT_EQ(f->cmdAdd->text(), "Update");
    // Nothing is selected: the button, still "Update", adds.
    f->cmdAdd->click();
    EXPECT_EQ(rows("Readings").size(), 3);
    // Clear empties the fields and returns to Add.
    select(f, "Pulse\tbpm");
    f->cmdClear->click();
    EXPECT_EQ(f->txtitem->text(), "");
    EXPECT_EQ(f->txtMeasure->text(), "");
    EXPECT_EQ(f->cmdAdd->text(), "Add");
    EXPECT_TRUE(f->lstitems->selectedItems().isEmpty());
}

// An item holding a tab shows like another item followed by its measure;
// Update and Delete still act on its own row. The one-line box shows it with
// a blank.
TEST_F(PickListTest, EntriesAreFoundByTheirRowsKey)
{
    // Written by SQL, since the form's one-line field would turn the tab into a blank. Cut at its
    // first tab, "Aspirin\tforte\tmg" would give the item "Aspirin", which is the other row.
    for (const char* item : {"Aspirin", "Aspirin\tforte"})
        Exec(ProgramDb(), "INSERT INTO lists (list, item, measure) VALUES ('Meds', ?, 'mg')", {item});
    frmLists* f = open("Meds");
    select(f, "Aspirin\tforte\tmg");
    EXPECT_EQ(f->txtitem->text(), "Aspirin forte");
    EXPECT_EQ(f->txtMeasure->text(), "mg");
    f->txtitem->setText("Aspirin forte");
    f->cmdAdd->click();
    EXPECT_EQ(rows("Meds"), (QStringList{"Aspirin|mg", "Aspirin forte|mg"}));

    // Puts the tab back for the Delete half. The form knows nothing of this change, so it has to
    // be opened afresh.
    Exec(ProgramDb(), "UPDATE lists SET item = ? WHERE item = ?", {"Aspirin\tforte", "Aspirin forte"});
    close();
    f = open("Meds");
    select(f, "Aspirin\tforte\tmg");
    f->cmdDelete->click();
    EXPECT_EQ(rows("Meds"), QStringList{"Aspirin|mg"});
}

TEST_F(PickListTest, ApostrophesRoundTripAndListsStaySeparate)
{
    frmLists* f = open("Runner's Routes");
    add(f, "O'Brien's Hill", "km");
    close();
    // The same item in a second list, so that a delete that ignored the list's name would show.
    f = open("Route");
    add(f, "O'Brien's Hill");
    close();
    f = open("Runner's Routes");
    EXPECT_EQ(entries(f), QStringList{"O'Brien's Hill\tkm"});
    select(f, "O'Brien's Hill\tkm");
    f->cmdDelete->click();
    EXPECT_TRUE(rows("Runner's Routes").isEmpty());
    EXPECT_EQ(rows("Route"), QStringList{"O'Brien's Hill|"});
}

TEST_F(PickListTest, TypedCallNamesTheListAndEmptiesTheHandOver)
{
    QString caption;
    // The handler runs while EditPickList() waits for the form. It must close the form, or the
    // call would not return.
    responder().onModal("frmLists", [&](QDialog* d) {
        auto* f = static_cast<frmLists*>(d);
        caption = f->windowTitle();
        add(f, "Canal path");
        d->close();
    });
    EditPickList("Route");
    EXPECT_EQ(caption, "Route");
    EXPECT_EQ(DialogText, "");
    EXPECT_EQ(rows("Route"), QStringList{"Canal path|"});
}

TEST_F(PickListTest, DatabaseFailureIsReported)
{
    frmLists* f = open("Route");
    // Dropped only after the form has loaded, so that the add is what fails.
    Exec(ProgramDb(), "DROP TABLE lists");
    responder().answerNext(vbOK);
    add(f, "Hill");
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages().first().title, "Message");
    // In words; the statement and the driver's text go to the log only.
    EXPECT_EQ(responder().lastMessage(), "The list could not be saved: the database could not carry out the request.");
    // An item that could not be stored does not appear in the box either.
    EXPECT_EQ(f->lstitems->count(), 0);
}

} // namespace
