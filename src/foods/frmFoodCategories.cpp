/*
 * Lists the categories of the type chosen in cboType, and adds or deletes one at a time. Choosing
 * a type runs cboType_Click, which refills the list, while each edit of the type or the name runs
 * enableAdd to decide whether Add can be pressed. A category is identified by its name together
 * with its type, and its id is looked up at the moment of deletion. When that category turns out
 * to be gone, the list is read again. Work started from the window runs inside Trap, so a Failure
 * ends as a report.
 */
#include "foods/frmFoodCategories.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "foods/FoodInput.h"
#include "foods/FoodRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace qv {

namespace {

// Runs f and reports a Failure under the given text. Slots go through it because Qt does not
// support exceptions that leave a slot. Exceptions of other types are not caught.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ReportFoodFailure(what, failure);
    }
}

const QString ReadFailure = QStringLiteral("The food categories could not be read.");

// A list entry sorted as a list box sorts: letter case aside.
class CategoryEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Names that differ in letter case alone are ordered by their exact text, so "Apple" comes
    // before "apple". Without this second comparison their order would not be settled.
    bool operator<(const QListWidgetItem& other) const override
    {
        const int c = text().compare(other.text(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text() < other.text();
    }
};

} // namespace

frmFoodCategories::frmFoodCategories()
{
    setWindowTitle(QStringLiteral("Food Categories"));
    SetFixedDialog(this, 6390, 5610);

    GroupBox2 = MakeFrame(QStringLiteral("List Items"), this, 120, 105, 6060, 4200);
    lblType = MakeLabel(QStringLiteral("Type"), GroupBox2, 120, 345, 900, 225);
    cboType = new QComboBox(GroupBox2);
    cboType->setEditable(true);
    // Enter in the box would otherwise add the typed text to the list of types. A new type stays
    // plain edit text, which cmdAdd_Click reads through currentText.
    cboType->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(cboType, 1080, 300, 3540, 330);
    SetControlKind(cboType, ControlKind::ComboBox);
    lblItems = MakeLabel(QStringLiteral("Categories"), GroupBox2, 120, 795, 900, 225);
    lstitems = new QListWidget(GroupBox2);
    PlaceTwips(lstitems, 1080, 780, 3540, 3240);
    lstitems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstitems->setSortingEnabled(true);
    SetControlKind(lstitems, ControlKind::ListBox);
    cmdDelete = MakeButton(QStringLiteral("Delete"), GroupBox2, 4740, 780, 1200);

    GroupBox1 = MakeFrame(QStringLiteral("Enter Items"), this, 120, 4410, 6060, 975);
    lblName = MakeLabel(QStringLiteral("Name"), GroupBox1, 120, 435, 900, 225);
    txtGroup = new QLineEdit(GroupBox1);
    PlaceTwips(txtGroup, 1080, 390, 3540, 330);
    // "&" is never part of a category's name: it can be neither typed nor pasted.
    txtGroup->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^&]*")), txtGroup));
    cmdAdd = MakeButton(QStringLiteral("Add"), GroupBox1, 4740, 375, 1200);

    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);

    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { Trap(ReadFailure, [this] { cboType_Click(); }); });
    connect(cboType, &QComboBox::editTextChanged, this, &frmFoodCategories::enableAdd);
    connect(txtGroup, &QLineEdit::textChanged, this, &frmFoodCategories::enableAdd);
    connect(lstitems, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty selection is ignored here; cmdDelete_Click turns the button off itself.
        if (!lstitems->selectedItems().isEmpty()) cmdDelete->setEnabled(true);
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The category could not be added."), [this] { cmdAdd_Click(); });
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The category could not be deleted."), [this] { cmdDelete_Click(); });
    });
}

void frmFoodCategories::Load()
{
    TranslateForm(this);
    Trap(ReadFailure, [this] {
        {
            // Filling an empty combo box makes its first entry current, which would already run
            // cboType_Click. With the signals held back, the categories are read once, by the
            // setCurrentIndex(0) after this block.
            const QSignalBlocker blocker(cboType);
            cboType->clear();
            cboType->addItems(CategoryTypes());
            cboType->setCurrentIndex(-1);
        }
        if (cboType->count() > 0) cboType->setCurrentIndex(0);
    });
    enableAdd();
}

void frmFoodCategories::cboType_Click()
{
    // Index -1 means that no listed type is chosen, so there is nothing to list.
    if (cboType->currentIndex() < 0) return;
    listCategories();
    enableAdd();
}

void frmFoodCategories::listCategories()
{
    lstitems->clear();
    for (const QString& name : CategoriesOfType(cboType->currentText())) lstitems->addItem(new CategoryEntry(name));
}

void frmFoodCategories::enableAdd()
{
    cmdAdd->setEnabled(!txtGroup->text().trimmed().isEmpty() && !cboType->currentText().trimmed().isEmpty());
}

void frmFoodCategories::cmdAdd_Click()
{
    const QString name = txtGroup->text().trimmed();
    const QString type = cboType->currentText();
    if (name.isEmpty() || type.trimmed().isEmpty()) return;
    AddCategory(name, type);
    // MatchFixedString ignores letter case, so adding "Soup" while "soup" is listed gives no
    // second entry.
    if (lstitems->findItems(name, Qt::MatchFixedString).isEmpty()) lstitems->addItem(new CategoryEntry(name));
    txtGroup->clear();
    cmdAdd->setEnabled(false);
    txtGroup->setFocus();
}

void frmFoodCategories::cmdDelete_Click()
{
    // The count is of the entries listed for the type, so the last one shown cannot be deleted.
    if (lstitems->count() <= 1) {
        MsgBox(QStringLiteral("You must have at least one category for the program to function."), vbInformation,
               QStringLiteral("Message"));
        return;
    }
    const QList<QListWidgetItem*> selected = lstitems->selectedItems();
    if (selected.isEmpty()) return;
    QListWidgetItem* entry = selected.first();
    const auto id = CategoryId(entry->text(), cboType->currentText());
    // Ends a deletion whose category no longer exists. Listing afresh drops the selection, so
    // Delete is turned off as well.
    const auto gone = [this] {
        CategoryGoneMessage();
        listCategories();
        cmdDelete->setEnabled(false);
    };
    if (!id) return gone();
    // The question is asked when the category holds foods; an empty category is deleted without
    // one.
    if (FoodCountOfCategory(*id) > 0
        && !AskYesNo(QStringLiteral("There are foods in this category, delete this Category and all foods in it ?")))
        return;
    // The category was found above but may have disappeared since, for example while the question
    // was open, so this result is checked as well.
    if (DeleteCategory(*id) == FoodChange::CategoryGone) return gone();
    // takeItem hands the entry over to the caller, which has to delete it.
    delete lstitems->takeItem(lstitems->row(entry));
    // Removing the selected entry can make Qt select a neighbour, and that signal turns Delete on
    // again. The selection is therefore cleared first and the button turned off last.
    lstitems->clearSelection();
    cmdDelete->setEnabled(false);
}

void EditFoodCategories()
{
    QPointer<frmFoodCategories> f = DefaultInstance<frmFoodCategories>();
    f->ShowModal();
    // The QPointer is null if the form was destroyed while it was shown.
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
