/*
 * Connects the food windows to the rest of the program through registered openers, and runs the
 * editor and the gram calculation. The editor receives its food name through the global
 * DialogText, so that is set before the window is shown.
 */
#include "foods/FoodLibrary.h"

#include "core/Database.h"
#include "core/FoodWindows.h"
#include "core/globals.h"
#include "foods/FoodInput.h"
#include "foods/FoodRows.h"
#include "foods/frmAddFood.h"
#include "foods/frmChangeAmt.h"
#include "foods/frmFoodInfo.h"
#include "foods/frmFoods.h"
#include "platform/Failure.h"

#include <QApplication>
#include <QPointer>

namespace qv {

void RegisterFoodLibrary()
{
    SetFoodEditorOpener([](const QString& name) { ShowFoodEditor(name); });
    SetFoodDetailsOpener([](qint64 foodId) { ShowFoodDetails(foodId); });
    RegisterAddFood();
    RegisterChangeAmount();
}

void ShowFoodEditor(const QString& name)
{
    DialogText = name;
    // The form may be destroyed while it is shown; the QPointer then turns null and the unload is
    // skipped.
    QPointer<frmFoods> f = DefaultInstance<frmFoods>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

void BrowseFoodLibrary()
{
    // The destructor clears the flag and text even if the editor throws.
    struct Browsing {
        Browsing() { BrowseFoodsOnly = true; }
        ~Browsing()
        {
            BrowseFoodsOnly = false;
            DialogText.clear();
        }
    } browsing;
    ShowFoodEditor(QString());
}

void FixGramsWherePossible()
{
    if (!AskYesNo(QStringLiteral("Calculate Grams for foods?"))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FixGrams([] { YieldToEvents(); });
    } catch (const Failure& f) {
        // Override cursors stack, so each path restores exactly once, here before the message
        // appears.
        QApplication::restoreOverrideCursor();
        ReportFoodFailure(QStringLiteral("The weights of the foods could not be calculated; nothing was changed."), f);
        return;
    }
    QApplication::restoreOverrideCursor();
}

} // namespace qv
