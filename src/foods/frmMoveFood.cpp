/*
 * Moves or copies one food into a category the user picks. MoveOrCopyFood hands over the food's
 * name and key before the dialog opens, Load fills the category box, and the button's click passes
 * the key and the chosen category id to MoveFood or CopyFood. The returned outcome decides whether
 * the dialog closes or stays for another choice.
 */
#include "foods/frmMoveFood.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/globals.h"
#include "foods/FoodInput.h"
#include "foods/FoodRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace qv {

frmMoveFood::frmMoveFood()
{
    setWindowTitle(QStringLiteral("Move Food"));
    SetFixedDialog(this, 4860, 1890);

    lblDestination = MakeLabel(QStringLiteral("Select Destination Group"), this, 120, 120, 4500);
    Combo1 = MakeList(this, 120, 420, 4560);
    chkCopy = MakeCheck(QStringLiteral("Make copy of this food"), this, 120, 975, 3120);
    Command1 = MakeButton(QStringLiteral("Move"), this, 3480, 900, 1200);
    Command1->setEnabled(false);

    // Index -1 means no category is chosen, which turns the button off.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) { Command1->setEnabled(index >= 0); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Failures are caught here because an exception must not pass through Qt's signal
        // delivery.
        try {
            Command1_Click();
        } catch (const Failure& f) {
            ReportFoodFailure(chkCopy->isChecked() ? QStringLiteral("The food could not be copied.")
                                                   : QStringLiteral("The food could not be moved."),
                              f);
        }
    });
}

void frmMoveFood::Load()
{
    TranslateForm(this);
    try {
        // On a failure the dialog still opens, with an empty category box.
        fillDestinations();
    } catch (const Failure& f) {
        ReportFoodFailure(QStringLiteral("The food categories could not be read."), f);
    }
}

void frmMoveFood::fillDestinations()
{
    {
        // The first item added to an empty box becomes current by itself. With signals blocked the
        // button does not follow these changes, so it is switched off explicitly afterwards.
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        for (const FoodCategory& c : LibraryCategories()) Combo1->addItem(c.name, c.id);
        Combo1->setCurrentIndex(-1);
    }
    Command1->setEnabled(false);
}

void frmMoveFood::Command1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    const qint64 destination = Combo1->currentData().toLongLong();
    const bool copy = chkCopy->isChecked();
    // A copy of "Apple" is named "Apple2"; a move needs only the key, so the name plays no part in
    // it.
    const FoodChange outcome = copy ? CopyFood(foodId_, destination, FoodToMove + QLatin1Char('2')).outcome
                                    : MoveFood(foodId_, destination);
    // A vanished category leaves other choices, so the list is read afresh and the dialog stays
    // open. A vanished food leaves nothing to do, so that case falls through to close().
    if (outcome == FoodChange::CategoryGone) {
        CategoryGoneMessage();
        fillDestinations();
        return;
    }
    if (outcome == FoodChange::FoodGone)
        FoodGoneMessage();
    else
        MsgBox(copy ? QStringLiteral("The food has been copied.") : QStringLiteral("The food has been moved."),
               vbInformation, QStringLiteral("Message"));
    close();
}

void MoveOrCopyFood(qint64 foodId, const QString& name)
{
    FoodToMove = name;
    QPointer<frmMoveFood> f = DefaultInstance<frmMoveFood>();
    // Set before ShowModal, since the click handler reads the key while the dialog is open.
    f->setFood(foodId);
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
