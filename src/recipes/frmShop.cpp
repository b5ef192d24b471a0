/*
 * Lets a person keep grocery lists by hand: the constructor builds the controls and their signals,
 * Load fills in the list names and dates, and choosing a name shows that list's lines. Adding,
 * deleting and filling follow one path: read the boxes or the selected line, write through the
 * shopping-row calls, then have LoadFoods read the list again. The boxes serve both for a new
 * entry and for changing the selected one, and the caption of cmdAdd together with the selection
 * tells which. Enabling of buttons depends on order, because filling a box by code also runs its
 * change handler. A failed write is reported and leaves the boxes as they were.
 */
#include "recipes/frmShop.h"

#include "core/FormKit.h"
#include "core/Ini.h"
#include "core/NumberBox.h"
#include "core/TimeText.h"
#include "core/frmLists.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"
#include "recipes/ShopRows.h"
#include "recipes/ShoppingPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qv {

namespace {

constexpr int AmountLength = 20;
constexpr int AmountRole = Qt::UserRole + 1;   // the amount as stored
// The price column holds formatted text, so the number is kept beside it and the price box is
// filled without parsing that text back.
constexpr int PriceRole = Qt::UserRole + 2;    // the price as a number

// An id that is not a number reads as 0.
qint64 User() { return CurrentUserId.toLongLong(); }

void ReportFailure(const Failure& f, const QString& what) { ShowFailure(f, what, QStringLiteral("Message")); }

} // namespace

// Reads nothing from the database; Load does that.
frmShop::frmShop()
{
    setWindowTitle(QStringLiteral("Shopping Lists"));
    SetFixedDialog(this, 9405, 8085);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    GroupBox3 = MakeFrame(QString(), this, 120, 60, 9165, 735);
    cboShop = Named(MakeList(GroupBox3, 120, 270, 4920), "cboShop");
    cboShop->setEditable(false);
    cmdNewList = Named(MakeButton(QString(), GroupBox3, 5100, 240, 375, 375), "cmdNewList");
    cmdNewList->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewList->setToolTip(QStringLiteral("New list names"));
    cmdClear = Named(MakeButton(QStringLiteral("Delete List"), GroupBox3, 5640, 240, 1560), "cmdClear");
    cmdPrint = Named(MakeButton(QStringLiteral("Print"), GroupBox3, 7380, 240, 1560), "cmdPrint");

    lstFoods = new QTreeWidget(this);
    lstFoods->setObjectName(QStringLiteral("lstFoods"));
    PlaceTwips(lstFoods, 120, 900, 9165, 4245);
    lstFoods->setRootIsDecorated(false);
    lstFoods->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFoods->setAllColumnsShowFocus(true);
    lstFoods->setHeaderLabels({QStringLiteral("Food"), QStringLiteral("Amount"), QStringLiteral("Price"),
                               QStringLiteral("Isle")});
    // These widths are twips: at 15 twips to the pixel, as on a 96 dpi screen, 5000 becomes about
    // 333 pixels. Together they take 9000 of the tree's 9165.
    const int widths[] = {5000, 1500, 1500, 1000};
    for (int c = 0; c < 4; ++c) lstFoods->setColumnWidth(c, TwipsToPixelsX(widths[c]));

    GroupBox2 = MakeFrame(QStringLiteral("Add Item"), this, 120, 5220, 9165, 1335);
    Label12 = MakeLabel(QStringLiteral("&Food"), GroupBox2, 120, 270, 3600);
    txtName = Named(MakeEdit(GroupBox2, 120, 510, 3600), "txtName");
    CapLength(txtName, 100);
    txtName->setToolTip(QStringLiteral("Enter a food name."));
    Label5[0] = MakeLabel(QStringLiteral("Am&ount"), GroupBox2, 3840, 270, 1800);
    txtAmount = Named(MakeEdit(GroupBox2, 3840, 510, 1800), "txtAmount");
    CapLength(txtAmount, AmountLength);
    txtAmount->setToolTip(QStringLiteral("Enter a food amount."));
    Label5[1] = MakeLabel(QStringLiteral("Pr&ice"), GroupBox2, 5760, 270, 1320);
    txtPrice = Named(MakeEdit(GroupBox2, 5760, 510, 1320), "txtPrice");
    Label5[2] = MakeLabel(QStringLiteral("Isle"), GroupBox2, 7200, 270, 1800);
    txtIsle = Named(MakeEdit(GroupBox2, 7200, 510, 1800), "txtIsle");
    CapLength(txtIsle, 10);
    Label12->setBuddy(txtName);
    Label5[0]->setBuddy(txtAmount);
    Label5[1]->setBuddy(txtPrice);
    Label5[2]->setBuddy(txtIsle);
    cmdAdd = Named(MakeButton(QStringLiteral("Add"), GroupBox2, 4560, 900, 1400), "cmdAdd");
    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), GroupBox2, 6060, 900, 1400), "cmdDelete");
    cmdClearFood = Named(MakeButton(QStringLiteral("Clear"), GroupBox2, 7560, 900, 1400), "cmdClearFood");

    GroupBox1 = MakeFrame(QStringLiteral("Fill List from Saved Nutrition"), this, 120, 6660, 9165, 855);
    Label1 = MakeLabel(QStringLiteral("From"), GroupBox1, 120, 390, 720);
    cboDateStart = new QDateEdit(GroupBox1);
    cboDateStart->setObjectName(QStringLiteral("cboDateStart"));
    PlaceTwips(cboDateStart, 840, 330, 2400, 315);
    Label3 = MakeLabel(QStringLiteral("To"), GroupBox1, 3480, 390, 480);
    cboDateEnd = new QDateEdit(GroupBox1);
    cboDateEnd->setObjectName(QStringLiteral("cboDateEnd"));
    PlaceTwips(cboDateEnd, 3960, 330, 2400, 315);
    for (QDateEdit* box : {cboDateStart, cboDateEnd}) {
        box->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
        box->setCalendarPopup(true);
    }
    cmdBuildShoppingList = Named(MakeButton(QStringLiteral("Fill List"), GroupBox1, 7560, 300, 1400),
                                 "cmdBuildShoppingList");

    // No list is chosen at first, so everything that acts on one starts disabled. The new-list and
    // clear-boxes buttons need no list and stay on.
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdPrint, cmdClear, cmdBuildShoppingList}) b->setEnabled(false);

    // The activated signal comes only from the person's choice, so fillListNames can reset the
    // index without loading a list. Choosing the same name again reloads it.
    connect(cboShop, &QComboBox::activated, this, [this] { LoadFoods(); });
    connect(lstFoods, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!filling_) lstFoods_ItemClick();
    });
    // Unlike textEdited, textChanged also fires when code sets the text. A method that fills these
    // boxes must therefore set cmdAdd afterwards, or the handlers override it.
    connect(txtName, &QLineEdit::textChanged, this, &frmShop::nameOrPriceChanged);
    connect(txtPrice, &QLineEdit::textChanged, this, &frmShop::nameOrPriceChanged);
    connect(txtAmount, &QLineEdit::textChanged, this, &frmShop::amountOrIsleChanged);
    connect(txtIsle, &QLineEdit::textChanged, this, &frmShop::amountOrIsleChanged);
    // A longer amount shown from its row stays whole; typing only shortens it
    // back towards the box's own limit.
    connect(txtAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An amount of 26 characters cut to 23 gets a limit of 23 and cannot grow back to 26; at
        // 20 or fewer the limit stays 20.
        txtAmount->setMaxLength(std::max(AmountLength, int(text.size())));
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmShop::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmShop::cmdDelete_Click);
    connect(cmdClearFood, &QPushButton::clicked, this, &frmShop::cmdClearFood_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmShop::cmdClear_Click);
    connect(cmdNewList, &QPushButton::clicked, this, &frmShop::cmdNewList_Click);
    connect(cmdBuildShoppingList, &QPushButton::clicked, this, &frmShop::cmdBuildShoppingList_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmShop::cmdPrint_Click);
}

void frmShop::Load()
{
    TranslateForm(this);
    fillListNames();
    lstFoods->clear();
    // Without a current date the range ends today. It starts 30 days before its end, so an end of
    // March 31 gives a start of March 1.
    const QDate current = CurrentDate.isEmpty() ? Clock::today() : ParseStoredDate(CurrentDate);
    cboDateStart->setDate(current.addDays(-30));
    cboDateEnd->setDate(current);
    setListButtons();
}

void frmShop::fillListNames()
{
    cboShop->clear();
    try {
        cboShop->addItems(ShoppingListNames());
    } catch (const Failure& f) {
        ReportFailure(f, QStringLiteral("The list names could not be read"));
    }
    // Adding items to an empty combo box selects the first one by itself; resetting the index
    // leaves the choice to the person. After a failed read the box is simply empty.
    cboShop->setCurrentIndex(-1);
}

// An item whose name comes out empty from ShopListName counts as no list.
bool frmShop::listChosen() const { return cboShop->currentIndex() >= 0 && !chosenList().isEmpty(); }

QString frmShop::chosenList() const { return ShopListName(cboShop->currentText()); }

// Counts the lines in the view, so call it after the view has been filled or emptied.
void frmShop::setListButtons()
{
    const bool chosen = listChosen();
    const bool any = lstFoods->topLevelItemCount() > 0;
    cmdPrint->setEnabled(chosen && any);
    cmdClear->setEnabled(chosen && any);
    cmdBuildShoppingList->setEnabled(chosen);
    // This only turns Add off. Turning it on is left to the handlers of the boxes, which also look
    // at what was typed.
    if (!chosen) cmdAdd->setEnabled(false);
}

void frmShop::setAmountText(const QString& text)
{
    // The limit has to be raised before the text is set, because a line edit cuts text to its
    // limit. An empty text brings the limit back to 20.
    txtAmount->setMaxLength(std::max(AmountLength, int(text.size())));
    txtAmount->setText(text);
}

QTreeWidgetItem* frmShop::selectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = lstFoods->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmShop::LoadFoods()
{
    // While this is set, selection changes caused by the refill do not copy a line into the boxes.
    filling_ = true;
    lstFoods->clear();
    if (listChosen()) {
        try {
            for (const ShopEntry& e : ShopEntries(User(), chosenList())) {
                auto* line = new QTreeWidgetItem(
                    lstFoods, QStringList{e.food, ShownAmount(e.amount), ShownPrice(e.price), e.isle});
                line->setData(0, KeyRole, e.key);
                line->setData(0, AmountRole, e.amount);
                line->setData(0, PriceRole, e.price);
            }
        } catch (const Failure& f) {
            ReportFailure(f, QStringLiteral("The shopping list could not be read"));
        }
    }
    // A refill ends with no line selected, so selectedEntry gives null until the person picks one.
    lstFoods->clearSelection();
    lstFoods->setCurrentItem(nullptr);
    filling_ = false;
    Label5[1]->setText(QStringLiteral("Pr&ice ") + GetIntlSetting(QStringLiteral("sCurrency")));
    setListButtons();
    // Judges Add again for the list now chosen, since a name may already stand in its box from
    // before.
    nameOrPriceChanged();
}

void frmShop::lstFoods_ItemClick()
{
    QTreeWidgetItem* line = selectedEntry();
    if (!line) return;
    txtName->setText(line->text(0).trimmed());
    setAmountText(ShownAmount(line->data(0, AmountRole).toString()));
    txtPrice->setText(PriceBoxText(line->data(0, PriceRole).toDouble()));
    txtIsle->setText(line->text(3));
    cmdDelete->setEnabled(true);
    // Filling the boxes above has just enabled Add through their handlers. It is turned off last,
    // so that Update becomes available only once a box is changed.
    cmdAdd->setEnabled(false);
    cmdAdd->setText(QStringLiteral("Update"));
    txtName->setFocus();
    txtName->selectAll();
}

void frmShop::nameOrPriceChanged()
{
    cmdAdd->setEnabled(listChosen() && !txtName->text().trimmed().isEmpty());
}

// Asks for an amount as well, unlike nameOrPriceChanged; the button follows whichever box changed
// last.
void frmShop::amountOrIsleChanged()
{
    cmdAdd->setEnabled(listChosen() && !txtName->text().trimmed().isEmpty() &&
                       !txtAmount->text().trimmed().isEmpty());
}

void frmShop::cmdAdd_Click()
{
    if (!listChosen()) return;
    // A price that yields no number between 0 and MostTypedNumber stops here, before anything is
    // written.
    const std::optional<double> price =
        ReadNumberField({TypedPriceNumber(txtPrice->text()), QStringLiteral("Price"), 0, MostTypedNumber, txtPrice});
    if (!price) return;
    ShopEntry entry;
    entry.food = txtName->text().trimmed();
    entry.amount = StoredAmount(txtAmount->text().trimmed());
    entry.price = *price;
    entry.isle = txtIsle->text().trimmed();
    // The pointer is good only until LoadFoods, which deletes the tree's items, so the key is read
    // from it before that.
    QTreeWidgetItem* line = selectedEntry();
    try {
        // Trimming matters because cmdClearFood_Click sets the caption with trailing spaces. With
        // no line selected the entry is added whatever the caption says, and it is also added when
        // ReplaceShopEntry returns false.
        const bool replace = cmdAdd->text().trimmed() != QLatin1String("Add") && line;
        if (!replace || !ReplaceShopEntry(User(), line->data(0, KeyRole).toLongLong(), entry))
            AddShopEntry(User(), chosenList(), entry);
    } catch (const Failure& f) {
        ReportFailure(f, QStringLiteral("The entry could not be saved"));
        return;
    }
    // The name is still in its box here, so this reload enables Add; clearing the name below turns
    // it off again.
    LoadFoods();
    cmdDelete->setEnabled(false);
    txtName->clear();
    setAmountText(QString());
    txtIsle->clear();
    txtPrice->setText(PriceBoxText(0));
    setListButtons();
}

void frmShop::cmdDelete_Click()
{
    QTreeWidgetItem* line = selectedEntry();
    if (!line || !listChosen()) return;
    try {
        DeleteShopEntry(User(), line->data(0, KeyRole).toLongLong());
    } catch (const Failure& f) {
        ReportFailure(f, QStringLiteral("The entry could not be deleted"));
        return;
    }
    LoadFoods();
    txtName->clear();
    setAmountText(QString());
    cmdDelete->setEnabled(false);
    setListButtons();
}

void frmShop::cmdClearFood_Click()
{
    // Dropping the selection makes the next entry a new one instead of a change to the line last
    // picked.
    filling_ = true;
    lstFoods->clearSelection();
    lstFoods->setCurrentItem(nullptr);
    filling_ = false;
    txtName->clear();
    setAmountText(QString());
    txtPrice->setText(PriceBoxText(0));
    cmdAdd->setEnabled(false);
    cmdAdd->setText(QStringLiteral("Add  "));
    cmdDelete->setEnabled(false);
    txtName->setFocus();
}

void frmShop::cmdClear_Click()
{
    if (!listChosen()) return;
    if (MsgBox(QStringLiteral("Delete Shopping List?"), vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes)
        return;
    try {
        DeleteShopList(User(), chosenList());
    } catch (const Failure& f) {
        ReportFailure(f, QStringLiteral("The shopping list could not be deleted"));
        return;
    }
    // The view is emptied directly and the list stays chosen. setListButtons is not called, as it
    // would disable Print for a view without lines.
    filling_ = true;
    lstFoods->clear();
    filling_ = false;
    txtName->clear();
    setAmountText(QString());
    txtPrice->setText(PriceBoxText(0));
    cmdDelete->setEnabled(false);
    cmdClear->setEnabled(false);   // Print keeps its state: an emptied list still prints
    txtName->setFocus();
}

void frmShop::cmdNewList_Click()
{
    EditPickList(QStringLiteral("ShoppingList"));
    // Rereading the names drops the current choice even if the dialog changed nothing.
    fillListNames();
    // No list is chosen now, so the view shows none.
    filling_ = true;
    lstFoods->clear();
    filling_ = false;
    cmdDelete->setEnabled(false);
    setListButtons();
}

void frmShop::cmdBuildShoppingList_Click()
{
    if (!listChosen()) return;
    // The question is asked only when there are lines to lose; an empty list is filled without
    // asking.
    bool clearFirst = false;
    if (lstFoods->topLevelItemCount() > 0)
        clearFirst = MsgBox(QStringLiteral("Clear existing items before generating shopping list?"),
                            vbYesNo | vbQuestion, QStringLiteral("Action")) == vbYes;
    const QString list = chosenList();
    try {
        // The entries are gathered before the list is touched, so a failure here leaves the stored
        // list as it was.
        const QList<ShopEntry> built = BuildShopEntries(User(), cboDateStart->date(), cboDateEnd->date());
        if (built.isEmpty()) {
            // Having agreed to clear, the person gets the list cleared even though there is
            // nothing to put in it.
            if (clearFirst) {
                FillShopList(User(), list, true, {});
                LoadFoods();
            }
            MsgBox(QStringLiteral("No foods found."), vbInformation, QStringLiteral("Message"));
            return;
        }
        FillShopList(User(), list, clearFirst, built);
    } catch (const Failure& f) {
        ReportFailure(f, QStringLiteral("The shopping list could not be filled"));
        return;
    }
    LoadFoods();
    cmdDelete->setEnabled(false);
}

bool frmShop::CreateHTML()
{
    QList<ShoppingPageRow> rows;
    // The page takes the texts as the view shows them, not the stored values, so a view without
    // lines gives a page without rows.
    for (int i = 0; i < lstFoods->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = lstFoods->topLevelItem(i);
        rows.append({line->text(0), line->text(1), line->text(2), line->text(3)});
    }
    return WriteReportPage(ShoppingPageFileName(chosenList()), ShoppingPage(rows, Clock::today()));
}

void frmShop::cmdPrint_Click()
{
    if (!listChosen() || !CreateHTML()) return;
    WebViewRequest(QStringLiteral("Shop"));
    DialogText.clear();
}

void ShowShoppingLists()
{
    // Dropping an instance left over keeps its old choice and typed text from showing again; the
    // second call releases the window once it closes.
    Unload<frmShop>();
    DefaultInstance<frmShop>()->ShowModal();
    Unload<frmShop>();
}

} // namespace qv
