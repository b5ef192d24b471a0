// The shopping lists: entries kept by hand, filled from the foods logged in
// the diary (logged recipes expanded and scaled), and the printed page.
#include "RecipeFixture.h"

#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "recipes/ShopRows.h"
#include "recipes/ShoppingPage.h"
#include "recipes/frmShop.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qv::test {
namespace {

// Fixture for the form and for the functions behind it. Tests write cart and diary rows straight
// to the databases, drive the form's widgets, and then compare the stored rows with the lines
// shown.
class ShopTest : public RecipeTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since adding a user needs its databases. The fixed current
        // date makes the form's default date range predictable.
        RecipeTest::SetUp();
        user = AddUser("Ann");
        SetCurrentUser(user);
        CurrentDate = "2026-01-15";
    }
    void TearDown() override
    {
        // The form is unloaded and pending events are handled while the base fixture still stands,
        // so nothing of the form carries over into the next test.
        Unload<frmShop>();
        processEvents();
        RecipeTest::TearDown();
    }

    static frmShop* openShop()
    {
        // The default instance is shared: a second call returns the same form until Unload() drops
        // it, so a test that wants a fresh form has to unload first.
        frmShop* f = DefaultInstance<frmShop>();
        f->ensureLoaded();
        return f;
    }
    static void chooseList(frmShop* f, const QString& name)
    {
        // The earlier index serves the failure message alone. A failed ASSERT in a helper leaves
        // just the helper, so the calling test goes on with the wrong list chosen. The comparison
        // ignores case because a name may be picked in another spelling.
        const int before = f->cboShop->currentIndex();
        SelectListItem(f->cboShop, name);
        ASSERT_TRUE(f->cboShop->currentIndex() >= 0 && f->cboShop->currentText().compare(name, Qt::CaseInsensitive) == 0)
            << name.toStdString() << " offered (was " << before << ")";
    }
    static void addPickListName(const QString& name)
    {
        Exec(ProgramDb(), "INSERT INTO lists (list, item) VALUES ('ShoppingList', ?)", {name});
    }
    qint64 addRow(const QString& list, const QString& food, const QString& amount = "1", double price = 0,
                  const QString& isle = "", qint64 owner = 0)
    {
        // An owner of 0 stands for the fixture's user; another key puts the row in that user's
        // cart. The row bypasses the form, so a form already showing the list needs LoadFoods() to
        // see it.
        return Exec(UserDb(),
                    "INSERT INTO shopping_cart (user_id, list_name, food_name, amount, price, isle) VALUES (?,?,?,?,?,?)",
                    {owner ? owner : user, list, food, amount, price, isle})
            .lastInsertId()
            .toLongLong();
    }
    // The stored rows of a list: food|amount|price|isle, by food then key.
    QStringList rows(const QString& list)
    {
        // Reads the table for the fixture's user and the exact list name. Prices come out with a
        // decimal point in any locale, and cart_id keeps rows with the same food in the order they
        // were added.
        QStringList out;
        QSqlQuery q = Exec(UserDb(),
                           "SELECT food_name, amount, price, isle FROM shopping_cart WHERE user_id = ? AND list_name = ? "
                           "ORDER BY food_name, cart_id",
                           {user, list});
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), StoredValueText(q.value(2)),
                               q.value(3).toString()}
                       .join('|');
        return out;
    }
    static QStringList lines(const frmShop* f)
    {
        // The counterpart of rows(): what the view shows, with amounts and prices in the locale's
        // notation, in the view's own order.
        QStringList out;
        for (int i = 0; i < f->lstFoods->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* l = f->lstFoods->topLevelItem(i);
            out << QStringList{l->text(0), l->text(1), l->text(2), l->text(3)}.join('|');
        }
        return out;
    }
    static void pick(frmShop* f, int line)
    {
        // Current line and selection change together, and an earlier selection is dropped, so one
        // line is chosen afterwards.
        f->lstFoods->setCurrentItem(f->lstFoods->topLevelItem(line), 0, QItemSelectionModel::ClearAndSelect);
    }
    static void typeEntry(frmShop* f, const QString& name, const QString& amount, const QString& price,
                          const QString& isle)
    {
        // Fills the boxes without storing anything; the caller still has to click cmdAdd. The name
        // is set first and the other three follow in the order of the view's columns.
        f->txtName->setText(name);
        f->txtAmount->setText(amount);
        f->txtPrice->setText(price);
        f->txtIsle->setText(isle);
    }
    void log(const QString& day, const QString& name, double amount, const QString& measure, qint64 foodId,
             const QString& type = "food", int meal = 1)
    {
        // With the type "recipe", foodId is a key of the recipe book; otherwise it is a food's
        // key. Expansion in BuildShopEntries() hangs on this type and key, not on the name.
        Exec(UserDb(),
             "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, food_id, Name, \"Type\", amount, Measure) "
             "VALUES (?,?,?,?,?,?,?,?)",
             {user, day, meal, foodId, name, type, amount, measure});
    }
    using RecipeTest::texts;
    static QStringList entryTexts(const QList<ShopEntry>& entries)
    {
        QStringList out;
        for (const ShopEntry& e : entries) out << QStringList{e.food, e.amount, e.isle}.join('|');
        return out;
    }

    // Bodies shared by tests that differ in their locale. They read the locale of the running
    // process, so they belong inside the locale child.
    void entriesInLocale(bool german);
    void pricesInLocale(const QList<QPair<QString, std::optional<double>>>& prices);

    qint64 user = 0;
};

TEST_F(ShopTest, OpeningOffersTheFixedNamesThenThePickListAndChoosesNone)
{
    // The padded name is offered trimmed. Party stays ahead of BBQ, so the pick list is shown as
    // stored and not sorted by letter.
    addPickListName("  Party  ");
    addPickListName("BBQ");
    // A stored row under a fixed name neither adds that name a second time nor chooses the list on
    // opening.
    addRow("Weekly List", "Milk");
    frmShop* f = openShop();
    EXPECT_EQ(f->windowTitle(), "Shopping Lists");
    EXPECT_EQ(texts(f->cboShop), QStringList({"List", "Weekly List", "Monthly List", "Yearly List", "Party", "BBQ"}));
    EXPECT_EQ(f->cboShop->currentIndex(), -1);
    EXPECT_EQ(f->lstFoods->topLevelItemCount(), 0);
    for (QPushButton* b : {f->cmdAdd, f->cmdDelete, f->cmdPrint, f->cmdClear, f->cmdBuildShoppingList})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdNewList->isEnabled());
    f->txtName->setText("Milk");   // no list chosen: nothing can be added to the list ""
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    // Thirty days before the fixture's date of 15 January 2026, with that date itself as the end.
    EXPECT_EQ(f->cboDateStart->date(), QDate(2025, 12, 16));
    EXPECT_EQ(f->cboDateEnd->date(), QDate(2026, 1, 15));
    EXPECT_EQ(f->cboDateStart->displayFormat(), "MMM dd, yyyy");
    EXPECT_EQ(f->lstFoods->headerItem()->text(3), "Isle");
    EXPECT_EQ(f->lstFoods->columnWidth(0), TwipsToPixelsX(5000));

    chooseList(f, "Weekly List");
    EXPECT_EQ(lines(f).size(), 1);
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_TRUE(f->cmdClear->isEnabled());
    EXPECT_TRUE(f->cmdBuildShoppingList->isEnabled());
}

// Adding, choosing, replacing and clearing, as a person in the locale sees it.
void ShopTest::entriesInLocale(bool german)
{
    frmShop* f = openShop();
    ShopTest& t = *this;
    // From here on a default QLocale follows the system's, so texts formatted through it use the
    // locale the child was started with.
    QLocale::setDefault(QLocale::system());
    // Stops early when the German locale did not take effect; the expectations below would
    // otherwise fail for a reason that is hard to see.
    ASSERT_EQ(QLocale::system().decimalPoint(), german ? "," : ".");
    t.chooseList(f, "Weekly List");
    EXPECT_EQ(f->Label5[1]->text(), german ? QString("Pr&ice €") : QString("Pr&ice $"));
    // The amount is free text, but its number is translated: "2,5 l" is stored as "2.5 l" and
    // shown as "2,5 l" again. The stored form is thus the same whatever the desktop's locale.
    ShopTest::typeEntry(f, "Milk", german ? "2,5 l" : "1 gal", german ? "2,75" : "2.75", "3");
    ASSERT_TRUE(f->cmdAdd->isEnabled());
    f->cmdAdd->click();
    EXPECT_EQ(t.rows("Weekly List"), QStringList({german ? "Milk|2.5 l|2.75|3" : "Milk|1 gal|2.75|3"}));
    EXPECT_EQ(Scalar(UserDb(), "SELECT permanent FROM shopping_cart").toString(), "N");
    // Ordinary and no-break spaces are taken out of a copy, so the check does not depend on which
    // of them the locale puts before the euro sign.
    QString price = ShownPrice(2.75);
    EXPECT_EQ(price.remove(QChar(0xa0)).remove(' '), german ? "2,75€" : "$2.75");
    EXPECT_EQ(ShopTest::lines(f), QStringList({(german ? "Milk|2,5 l|" : "Milk|1 gal|") + ShownPrice(2.75) + "|3"}));
    EXPECT_TRUE(f->txtName->text().isEmpty());
    EXPECT_EQ(f->txtPrice->text(), "0");

    t.addRow("Weekly List", "Bread", "1 loaf", 1.5);
    f->LoadFoods();
    ShopTest::pick(f, 1);   // Milk (Bread sorts first)
    EXPECT_EQ(f->txtName->text(), "Milk");
    EXPECT_EQ(f->txtAmount->text(), german ? "2,5 l" : "1 gal");
    EXPECT_EQ(f->txtPrice->text(), german ? "2,75" : "2.75");
    EXPECT_EQ(f->cmdAdd->text(), "Update");
    // Choosing a line loads it for an update, and the button stays off until a box differs from
    // the stored row. Clicking a disabled button does nothing, so the update below also shows that
    // the changed amount switched it on.
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    f->txtAmount->setText(german ? "0,5 l" : "2 gal");
    f->cmdAdd->click();
    EXPECT_EQ(t.rows("Weekly List"),
              QStringList({"Bread|1 loaf|1.5|", german ? "Milk|0.5 l|2.75|3" : "Milk|2 gal|2.75|3"}));

    // Clearing drops the choice and puts the button back to adding, its caption with the two
    // spaces at the end. With the name box empty there is nothing to add yet.
    ShopTest::pick(f, 0);
    f->cmdClearFood->click();
    EXPECT_EQ(f->cmdAdd->text(), "Add  ");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->lstFoods->selectedItems().isEmpty());
}

TEST_F(ShopTest, EntriesUnderEnglishUs)
{
    // The locale has to be in force when the program starts, so the test is run again in a child
    // and this run just reports how it went.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("en_US.UTF-8"));
        return;
    }
    entriesInLocale(false);
}

TEST_F(ShopTest, EntriesUnderGerman)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    entriesInLocale(true);
}

// A price is read as the list shows it, its currency and its thousands
// included ("2,49 €", "1’000.50 CHF"); any other text is refused by the box's
// name and nothing is stored.
void ShopTest::pricesInLocale(const QList<QPair<QString, std::optional<double>>>& prices)
{
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    for (const auto& [typed, price] : prices) {
        // Each price starts from an empty cart, and the reload keeps the view in step with the
        // rows deleted behind its back.
        Exec(UserDb(), "DELETE FROM shopping_cart");
        f->LoadFoods();
        typeEntry(f, "Milk", "1", typed, "");
        responder().clearMessages();
        // A missing expected price means the text must be refused. That brings up a message box,
        // which needs its answer queued before the click; an accepted price must bring up none.
        if (!price) responder().answerNext(vbOK);
        f->cmdAdd->click();
        EXPECT_EQ(responder().messageTexts(), price ? QStringList() : QStringList{"Please enter a number for Price."})
            << typed.toStdString();
        EXPECT_EQ(rows("Weekly List"), price ? QStringList{"Milk|1|" + PlainNumber(*price) + "|"} : QStringList())
            << typed.toStdString();
    }
}

TEST_F(ShopTest, APriceOnAGermanDesktopIsReadAsTheListShowsIt)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // The point groups thousands here, so "1.000" is a thousand and not one. "2.49.9" fits no
    // grouping, and "3,5kg" ends in something that is not the currency. The euro sign may follow
    // an ordinary or a no-break space.
    pricesInLocale({{"2,49 €", 2.49}, {"2,49\u00a0€", 2.49}, {"1.000", 1000}, {"1.000,50 €", 1000.5},
                    {"3,5kg", std::nullopt}, {"2.49.9", std::nullopt}});
}

TEST_F(ShopTest, APriceOnASwissDesktopIsReadAsTheListShowsIt)
{
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_CH.UTF-8"));
        return;
    }
    // Both the plain and the curly apostrophe group thousands. A decimal comma is accepted beside
    // the Swiss point, while a space as the grouping sign is refused.
    pricesInLocale({{"1'000.50", 1000.5}, {"1\u2019000.50 CHF", 1000.5}, {"2,49", 2.49}, {"1 000", std::nullopt}});
}

TEST_F(ShopTest, DeleteTakesTheChosenRowOnlyAndUpdateKeepsALongAmountWhole)
{
    // Two rows share list and food, and a third has the same food in another list. Deleting by
    // name instead of by the row's key would take more than the chosen one.
    addRow("Weekly List", "Eggs", "6", 1);
    addRow("Weekly List", "Eggs", "12", 2);
    addRow("Monthly List", "Eggs", "24", 3);
    const QString longAmount = "3.5 large cans of tomatoes";   // longer than the box's 20
    addRow("Weekly List", "Tomatoes", longAmount);
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    ASSERT_EQ(lines(f).size(), 3);
    pick(f, 1);
    f->cmdDelete->click();
    EXPECT_EQ(rows("Weekly List"), QStringList({"Eggs|6|1|", "Tomatoes|" + longAmount + "|0|"}));
    EXPECT_EQ(rows("Monthly List"), QStringList({"Eggs|24|3|"}));
    EXPECT_EQ(lines(f).size(), 2);
    EXPECT_FALSE(f->cmdDelete->isEnabled());

    pick(f, 1);
    EXPECT_EQ(f->txtAmount->text(), longAmount);
    f->txtIsle->setText("7");
    // A refused price stops the whole update: the isle typed just before is not stored either.
    f->txtPrice->setText("abc");
    responder().answerNext(vbOK);
    f->cmdAdd->click();
    EXPECT_EQ(responder().lastMessage(), "Please enter a number for Price.");
    EXPECT_EQ(rows("Weekly List"), QStringList({"Eggs|6|1|", "Tomatoes|" + longAmount + "|0|"}));
    // An empty price counts as 0. The boxes kept their contents after the refusal, so this second
    // click stores the isle 7 typed earlier.
    f->txtPrice->clear();
    f->cmdAdd->click();
    EXPECT_EQ(rows("Weekly List"), QStringList({"Eggs|6|1|", "Tomatoes|" + longAmount + "|0|7"}));
    // Typing is still held to 20 characters.
    f->txtAmount->clear();
    // The amount chosen from the list had 26 characters and was kept whole, yet the limit applies
    // to what is typed: 25 keys leave 20 characters.
    typeInto(f->txtAmount, QString(25, 'x'));
    EXPECT_EQ(f->txtAmount->text().size(), 20);
}

TEST_F(ShopTest, NamesWithQuotesAndWildcardsAndALongNameKeepTheirRows)
{
    const QString longName = QString(110, 'L') + "xxxxxxxxxx";   // 120 characters
    for (const QString& name : {QString("O'Brien's list"), QString("100%_off"), longName}) addPickListName(name);
    addRow("100%_offX", "Stray");   // a LIKE would match it
    frmShop* f = openShop();
    for (const QString& name : {QString("O'Brien's list"), QString("100%_off"), longName}) {
        chooseList(f, name);
        typeEntry(f, "Mom's Bread", "1", "2", "");
        f->cmdAdd->click();
        ASSERT_EQ(lines(f).size(), 1) << name.toStdString();
        pick(f, 0);
        f->txtAmount->setText("2");
        f->cmdAdd->click();
        EXPECT_EQ(lines(f), QStringList({"Mom's Bread|2|" + ShownPrice(2) + "|"})) << name.toStdString();
    }
    // The table holds the first 100 characters of a list name. Of the 120 here that is 100 times
    // L, without the last ten L and the x's.
    EXPECT_EQ(Scalar(UserDb(), "SELECT list_name FROM shopping_cart WHERE list_name LIKE 'LLL%'").toString(),
              longName.left(100));
    // A fresh form has to find the shortened rows again from the full name in the pick list, so
    // the name is cut for reading just as it is for writing.
    Unload<frmShop>();
    f = openShop();
    chooseList(f, longName);
    EXPECT_EQ(lines(f).size(), 1) << "the long name's entries are shown again";
    pick(f, 0);
    f->cmdDelete->click();
    chooseList(f, "O'Brien's list");
    responder().answerNext(vbYes);
    f->cmdClear->click();
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM shopping_cart"), 2);   // 100%_off and the stray row
    EXPECT_EQ(rows("100%_offX"), QStringList({"Stray|1|0|"}));
}

// A list is chosen by its name in any letter case of any script, however its
// letters are composed: its rows show, and Delete List takes them all.
TEST_F(ShopTest, AListIsItsRowsWhateverTheLetterCaseOfTheirName)
{
    // Stored spelling first, chosen spelling second. SQLite's built-in case folding covers ASCII
    // letters alone, so the first pair would pass with it and the Ä pairs would not. The last pair
    // also needs both names brought to one composition, as A plus a combining mark is two
    // characters against one.
    const std::pair<QString, QString> cases[] = {
        {"Party", "PARTY"},
        {"Äpfel", "äPFEL"},
        {"A\u0308pfelmus", "ÄPFELMUS"},   // a decomposed Ä
    };
    for (const auto& [stored, chosen] : cases) {
        addPickListName(chosen);
        addRow(stored, "Milk");
        addRow(stored, "Eggs");
    }
    // Another user's row under one of the same names. It must neither show in the view nor go when
    // the list is deleted.
    addRow("Äpfel", "Bread", "1", 0, "", AddUser("Bob"));
    frmShop* f = openShop();
    for (const auto& [stored, chosen] : cases) {
        chooseList(f, chosen);
        EXPECT_EQ(lines(f), QStringList({"Eggs|1|" + ShownPrice(0) + "|", "Milk|1|" + ShownPrice(0) + "|"}))
            << chosen.toStdString();
        responder().answerNext(vbYes);
        f->cmdClear->click();
        // Counted under the stored spelling, since an exact match on the chosen one would find
        // nothing even if the rows were still there.
        EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM shopping_cart WHERE user_id = ? AND list_name = ?",
                        {user, stored}),
                  0)
            << chosen.toStdString();
    }
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM shopping_cart"), 1) << "Bob's row stays";
}

TEST_F(ShopTest, DeleteListAsksAndKeepsTheNameOffered)
{
    addRow("Weekly List", "Milk");
    addRow("Weekly List", "Eggs");
    addRow("Weekly List", "Milk", "1", 0, "", AddUser("Bob"));
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    responder().answerNext(vbNo);
    f->cmdClear->click();
    EXPECT_EQ(rows("Weekly List").size(), 2);
    EXPECT_EQ(lines(f).size(), 2);
    responder().answerNext(vbYes);
    f->cmdClear->click();
    // One question per click: the No and the Yes. The first left both rows and both lines in
    // place, as checked above.
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].prompt, "Delete Shopping List?");
    EXPECT_EQ(responder().messages()[1].title, "Action");
    EXPECT_EQ(responder().messages()[1].style, vbYesNo | vbQuestion);
    EXPECT_TRUE(rows("Weekly List").isEmpty());
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM shopping_cart"), 1) << "Bob's row stays";
    EXPECT_EQ(lines(f).size(), 0);
    EXPECT_FALSE(f->cmdClear->isEnabled());
    EXPECT_TRUE(f->cmdPrint->isEnabled()) << "an emptied list still prints";
    EXPECT_EQ(f->cboShop->currentText(), "Weekly List");
}

TEST_F(ShopTest, NewListNamesComeFromThePickListEditorAndEmptyTheChoice)
{
    addRow("Weekly List", "Milk");
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    // The handler runs while the editor is open, so it sees the list name handed over in
    // DialogText and adds a pick list name as the editor would. After the click that text must be
    // empty again.
    responder().onModal("frmLists", [](QDialog*) {
        EXPECT_EQ(DialogText, "ShoppingList");
        addPickListName("Party");
    });
    f->cmdNewList->click();
    EXPECT_EQ(DialogText, "");
    EXPECT_EQ(texts(f->cboShop).last(), "Party");
    // The names are loaded anew after the editor closes, and the earlier choice is not restored.
    // The view and the buttons that need a list go back to their state on opening.
    EXPECT_EQ(f->cboShop->currentIndex(), -1);
    EXPECT_EQ(lines(f).size(), 0);
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdBuildShoppingList->isEnabled());
}

TEST_F(ShopTest, FillExpandsRecipesByKeyAndScalesThem)
{
    // Serves 4, so its lines are multiplied by the servings eaten divided by 4. The other recipes
    // cover the edges: one that serves 0, one without lines and one whose key does not exist.
    const qint64 chili = addRecipe("Chili", "Dinners", 4);
    addLine(chili, "Beans", 2, "cup");
    addLine(chili, "Beef", 1, "lb");
    const qint64 noServes = addRecipe("Stew", "Dinners", 0);
    addLine(noServes, "Carrots", 2, "cup");
    const qint64 bare = addRecipe("Toast", "Dinners", 2);
    const qint64 gone = 9999;   // a recipe deleted since it was logged

    struct Case {
        const char* what;
        // Called in the loop below and not while the table is built, so each case writes to a
        // diary that has just been emptied.
        std::function<void()> logs;
        QStringList expected;
    };
    const Case cases[] = {
        {"one food twice sums; another measure is another entry",
         [&] {
             // Food and measure together make an entry: 1 and 1.5 cup become 2.5 cup, and the
             // glass stays apart. In these cases a logged food gets the isle 1, while the lines of
             // an expanded recipe get none.
             log("2026-01-10", "Milk", 1, "cup", 5);
             log("2026-01-11", "Milk", 1.5, "cup", 5);
             log("2026-01-11", "Milk", 1, "glass", 5);
         },
         {"Milk|2.5 cup|1", "Milk|1 glass|1"}},
        {"a recipe over several days is scaled by the servings",
         [&] {
             // 2 + 1 + 5 = 8 servings of a recipe for 4 give the factor 2, so 2 cup of beans
             // become 4 and 1 lb of beef becomes 2.
             log("2026-01-10", "Chili", 2, "Servings", chili, "recipe");
             log("2026-01-11", "Chili", 1, "Servings", chili, "recipe");
             log("2026-01-12", "Chili", 5, "Servings", chili, "recipe");
         },
         {"Beans|4 cup|", "Beef|2 lb|"}},
        {"one serving", [&] { log("2026-01-10", "Chili", 1, "Servings", chili, "recipe"); },
         {"Beans|0.5 cup|", "Beef|0.25 lb|"}},
        {"serves 0 counts 1", [&] { log("2026-01-10", "Stew", 3, "Servings", noServes, "recipe"); },
         {"Carrots|6 cup|"}},
        {"a food named like a recipe stays itself", [&] { log("2026-01-10", "Chili", 1, "can", 77); },
         {"Chili|1 can|1"}},
        {"a recipe without lines, and a deleted one, stay themselves",
         [&] {
             // With no lines to put in its place, the recipe is listed under its logged name, with
             // the logged servings as the amount.
             log("2026-01-10", "Toast", 8, "Servings", bare, "recipe");
             log("2026-01-10", "Old Pie", 2, "Servings", gone, "recipe");
         },
         {"Old Pie|2 Servings|1", "Toast|8 Servings|1"}},
        {"a month of a daily portion sums as the portions add up",
         [&] {
             // Two portions on each of 15 days and three more on the last make 33, and 33 times
             // 2.3 is 75.9. The day is padded to two digits to match the stored date format.
             for (int day = 1; day <= 15; ++day) {
                 log(QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')), "Butter", 2.3, "tbsp", 6);
                 log(QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')), "Butter", 2.3, "tbsp", 6);
             }
             log("2026-01-15", "Butter", 2.3, "tbsp", 6);
             log("2026-01-15", "Butter", 2.3, "tbsp", 6);
             log("2026-01-15", "Butter", 2.3, "tbsp", 6);
         },
         {"Butter|75.9 tbsp|1"}},   // added in binary, 75.8999999999999
        {"a saved meal counts; days outside the range do not",
         [&] {
             log("2026-01-10", "Rice", 1, "cup", 8, "food", 9999);
             // Five days past the end of the range; counted by mistake, it would turn 1 cup into
             // 6.
             log("2026-01-20", "Rice", 5, "cup", 8);
         },
         {"Rice|1 cup|1"}},
    };
    for (const Case& c : cases) {
        Exec(UserDb(), "DELETE FROM daily_nutrition");
        c.logs();
        // Both ends of the range count: the 75.9 above needs the portions of 1 and 15 January.
        EXPECT_EQ(entryTexts(BuildShopEntries(user, QDate(2026, 1, 1), QDate(2026, 1, 15))), c.expected) << c.what;
    }
    EXPECT_TRUE(BuildShopEntries(user, QDate(2026, 1, 15), QDate(2026, 1, 1)).isEmpty()) << "From after To";
}

TEST_F(ShopTest, FillWritesBackInOneTransactionAndKeepsExistingRows)
{
    addRow("Weekly List", "Butter", "1 lb", 2.75, "3");
    log("2026-01-10", "Milk", 1, "cup", 5);
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    // Answering No still fills the list; it just spares what is there. Butter keeps its price and
    // isle, and Milk is added with the price 0.
    responder().answerNext(vbNo);
    f->cmdBuildShoppingList->click();
    EXPECT_EQ(responder().messages()[0].prompt, "Clear existing items before generating shopping list?");
    EXPECT_EQ(responder().messages()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(rows("Weekly List"), QStringList({"Butter|1 lb|2.75|3", "Milk|1 cup|0|1"}));
    EXPECT_EQ(lines(f).size(), 2) << "the view reloads";
    EXPECT_TRUE(f->cmdPrint->isEnabled());

    // A failing insert leaves the list as it was, also after a Yes.
    Exec(UserDb(), "CREATE TRIGGER stop_third BEFORE INSERT ON shopping_cart WHEN NEW.food_name = 'Third' "
                   "BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    // These give the fill other rows to write besides the one the trigger stops. After the Yes the
    // old rows are to be cleared as well, and all of it has to be undone together.
    log("2026-01-10", "A", 1, "cup", 1);
    log("2026-01-10", "B", 1, "cup", 2);
    log("2026-01-10", "Third", 1, "cup", 3);
    // Two boxes come up in this click, the question and then the failure message, so two answers
    // are queued in that order.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->cmdBuildShoppingList->click();
    ASSERT_EQ(responder().messages().size(), 3);
    EXPECT_TRUE(responder().messages()[2].prompt.startsWith("The shopping list could not be filled"));
    EXPECT_EQ(rows("Weekly List"), QStringList({"Butter|1 lb|2.75|3", "Milk|1 cup|0|1"}));
    Exec(UserDb(), "DROP TRIGGER stop_third");

    // From after To: nothing found, and nothing changes but the Yes.
    f->cboDateStart->setDate(QDate(2026, 1, 20));
    responder().answerNext(vbNo);
    responder().answerNext(vbOK);
    f->cmdBuildShoppingList->click();
    EXPECT_EQ(responder().messages().back().prompt, "No foods found.");
    EXPECT_EQ(responder().messages().back().style, vbInformation);
    EXPECT_EQ(rows("Weekly List").size(), 2);
    // The Yes holds even when nothing is found: the list is emptied before the message appears.
    // The No just before left both rows.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->cmdBuildShoppingList->click();
    EXPECT_TRUE(rows("Weekly List").isEmpty());
    EXPECT_EQ(lines(f).size(), 0);
}

TEST(ShoppingPageTest, ThePageOfAList)
{
    // The golden file is compared byte for byte, so the page is made under one fixed locale. The
    // prices are handed in as finished text.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("C.UTF-8"));
        return;
    }
    // The first name carries markup signs and a quote, so the golden file also settles how such
    // characters are written into the page.
    const QByteArray page = ShoppingPage({{"<b>Tofu & 'rice'", "2 blocks", "$1.50", "3"}, {"Milk", "1 gal", "$0.00", ""}},
                                         QDate(2026, 1, 15));
    QFile golden(TestDataDir() + "/recipes/shopping_page.htm");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(page, golden.readAll());
    // The steps up the folder tree are dropped and the file stays in reports, while the spaces of
    // an ordinary list name are kept.
    EXPECT_EQ(ShoppingPageFileName("../../x"), "reports/x_shopping.htm");
    EXPECT_EQ(ShoppingPageFileName("Weekly List"), "reports/Weekly List_shopping.htm");
}

TEST_F(ShopTest, PrintWritesThePageAndShowsItAsShop)
{
    addRow("Weekly List", "Milk", "1 gal", 2.5);
    frmShop* f = openShop();
    chooseList(f, "Weekly List");
    const QString file = ProgramPath("reports/Weekly List_shopping.htm");
    // The second round prints the same list after it has been emptied. Both go to one file, so
    // what is read at the end is the later page.
    for (int round = 0; round < 2; ++round) {
        // Set anew in each round, before the click that opens the window. DialogText holds "Shop"
        // while the page is shown and must be empty afterwards.
        responder().onModal("frmWebView", [](QDialog*) { EXPECT_EQ(DialogText, "Shop"); });
        f->cmdPrint->click();
        EXPECT_EQ(DialogText, "");
        EXPECT_EQ(ReportPage, "reports/Weekly List_shopping.htm");
        if (round == 0) {
            responder().answerNext(vbYes);
            f->cmdClear->click();
        }
    }
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    // The heading shows that a page was written for the emptied list too, so the missing Milk is
    // not just the sign of an empty file.
    EXPECT_TRUE(text.contains("Shopping List"));
    EXPECT_FALSE(text.contains("Milk")) << "the second print replaced the first";
}

} // namespace
} // namespace qv::test
