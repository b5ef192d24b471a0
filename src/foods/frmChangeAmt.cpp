/*
 * Turns an old and a new portion of one food line into a single ratio and multiplies the line's
 * values by it. Load fills the controls from target_, so setTarget has to run before the dialog is
 * shown. cmdChange_Click checks the input, stores ratio_ and newAmount_, and then branches on
 * RecipeMode: ChangeRecipeAmount rewrites the grid row in place, while a diary line goes to
 * RescaleDiaryLine under a key built from the target and two globals.
 */
#include "foods/frmChangeAmt.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "records/Units.h"
#include "core/globals.h"
#include "foods/AmountRows.h"
#include "foods/FoodInput.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {
// ".5", "1", "1.5": shortest text, no leading zero, in the desktop's form.
QString ListAmount(double v)
{
    QString s = PlainNumber(v);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    return BoxNumberText(s);
}
} // namespace

frmChangeAmt::frmChangeAmt()
{
    setWindowTitle(QStringLiteral("Change Amount"));
    SetFixedDialog(this, 4395, 2520);
    lblFood = MakeLabel(QStringLiteral("Food"), this, 120, 120, 4080, 255, true);
    lblFood->setAlignment(Qt::AlignCenter);
    MakeLabel(QStringLiteral("Amount"), this, 240, 520, 1200);
    lblAmount = MakeLabel(QStringLiteral("1"), this, 1560, 520, 900);
    lblMeasure = MakeLabel(QStringLiteral("Serving"), this, 2520, 520, 1700);
    MakeLabel(QStringLiteral("New Amount"), this, 240, 960, 1200);
    cboAmount = new QComboBox(this);
    cboAmount->setEditable(true);
    PlaceTwips(cboAmount, 1560, 920, 900, 315);
    SetControlKind(cboAmount, ControlKind::ComboBox);
    cboMeasure = MakeList(this, 2520, 920, 1700);
    cmdChange = MakeButton(QStringLiteral("Change Amount"), this, 1380, 1560, 1635);
    // Qt does not support exceptions that leave a slot, so a Failure is turned into a message here
    // and the dialog stays open.
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        try {
            cmdChange_Click();
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The amount could not be changed"));
        }
    });
}

void frmChangeAmt::Load()
{
    TranslateForm(this);
    setWindowTitle(QStringLiteral("Change Amount"));
    // Half steps: i = 1 gives .5 and i = 40 gives 20. Other amounts can be typed, since the box is
    // editable.
    for (int i = 1; i <= 40; ++i) cboAmount->addItem(ListAmount(i * 0.5));
    lblFood->setText(target_.name);
    lblAmount->setText(BoxNumberText(target_.amount.trimmed()));
    lblMeasure->setText(target_.measure.trimmed());
    cboAmount->setCurrentIndex(-1);
    // The box starts with exactly the label's text, because cmdChange_Click compares the two texts
    // to see whether anything was changed.
    cboAmount->setEditText(lblAmount->text());

    const QString measure = lblMeasure->text();
    try {
        cboMeasure->addItems(MeasuresLike(measure));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The measures could not be read"));
    }
    cboMeasure->setCurrentIndex(-1);
    SelectListItem(cboMeasure, measure);
    // When the line's measure is not in the list, or the list could not be read, the line's own
    // measure becomes the one entry. The amount can then still be changed.
    if (cboMeasure->currentIndex() < 0) {
        cboMeasure->clear();
        cboMeasure->addItem(measure);
        cboMeasure->setCurrentIndex(0);
    }
}

void frmChangeAmt::QueryUnload(bool&, UnloadMode mode)
{
    if (mode == vbFormControlMenu) DialogText.clear();
}

void frmChangeAmt::cmdChange_Click()
{
    const std::optional<double> amount = TypedNumber(cboAmount->currentText());
    if (!amount || *amount <= 0) {
        MsgBox(QStringLiteral("Please enter an amount."), vbInformation, QStringLiteral("Message"));
        return;
    }
    // This compares texts, not numbers: "1.0" against "1" goes on below and rescales with a ratio
    // of 1.
    if (cboAmount->currentText() == lblAmount->text() && cboMeasure->currentText() == lblMeasure->text()) {
        unloadForm();
        return;
    }
    // Both portions are brought to a common unit first. With the same measure on both sides the
    // conversion cancels out: from 2 to 3 gives a ratio of 1.5.
    const double now = *amount * GetUnitConversion(cboMeasure->currentText());
    const double old = PointNumber(target_.amount.trimmed()).value_or(0) * GetUnitConversion(lblMeasure->text());
    // An old amount that is no number counts as 0 and ends here too, before the division. The
    // isfinite test catches a quotient that overflows.
    if (old == 0 || !std::isfinite(now / old)) {
        MsgBox(QStringLiteral("This food's amount is 0, so its values cannot be rescaled."), vbInformation,
               QStringLiteral("Message"));
        return;
    }
    ratio_ = now / old;
    newAmount_ = *amount;
    if (RecipeMode) {
        ChangeRecipeAmount();
        return;
    }
    DiaryLineKey key;
    key.autoId = target_.diaryRow;
    key.foodId = ChangeAmountFoodId;
    key.mealId = ChangeAmountMealId;
    if (!RescaleDiaryLine(key, newAmount_, cboMeasure->currentText(), ratio_)) DialogText.clear();
    unloadForm();
}

void frmChangeAmt::ChangeRecipeAmount()
{
    SpreadGrid* grid = target_.ingredients;
    // Row 0 holds no ingredient. Without a grid or an active row nothing is written, but the
    // dialog still closes.
    if (grid && grid->activeRow() > 0) {
        const int row = grid->activeRow();
        grid->setCellText(IngredientColumn::Amount, row, PlainNumber(newAmount_) + QLatin1Char(' ') + cboMeasure->currentText());
        for (int col = IngredientColumn::FirstNutrient; col <= grid->maxCols(); ++col) {
            const double v = LenientNumberOrZero(grid->cellText(col, row));
            // The old value is read back from the cell's text: 12.5 at a ratio of 1.5 becomes
            // 18.75.
            grid->setCellText(col, row, NumberText(RoundHalfEven(v * ratio_, 2)));
            // setTypeHAlign names no cell, so the column and row are set just before it.
            grid->setCol(col);
            grid->setRow(row);
            grid->setTypeHAlign(SpreadGrid::AlignRight);
        }
    }
    unloadForm();
}

void RegisterChangeAmount()
{
    SetChangeAmountOpener([](const ChangeAmountTarget& target) {
        QPointer<frmChangeAmt> f = DefaultInstance<frmChangeAmt>();
        f->setTarget(target);
        f->ShowModal();
        // The form may be destroyed while it is shown; the QPointer is then null and there is
        // nothing left to unload.
        if (f && !f->isUnloaded()) f->unloadForm();
    });
}

} // namespace qv
