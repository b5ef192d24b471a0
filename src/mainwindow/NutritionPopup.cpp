/*
 * Builds the food grid's pop-up menu and carries out its items on the nutrition diary.
 * PrepareForPress sets which items can be used for the place that was pressed; a triggered item
 * then runs its click handler, which goes through OnDiary to find the loaded diary window and to
 * show a Failure. The copy handlers only note in FoodClipboard what was copied, and the paste
 * handlers turn that note into diary lines for the user, day and meal that are current at the
 * paste. Both the clipboard and the fallback menu are emptied by the run-time state's reset.
 */
#include "mainwindow/NutritionPopup.h"

#include "core/FoodWindows.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "nutrition/DiaryRows.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"

#include <QAction>
#include <QPointer>
#include <functional>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
const QString NoCopyFromTotals = QStringLiteral("You can't copy foods from the Totals tab");
const QString NoAddToTotals = QStringLiteral("You can't add foods to the Totals tab");
const QString NoDeleteFromTotals = QStringLiteral("You can't delete foods from the Totals tab.");

// The action belongs to the menu and carries its member's name as object name, so it can also be
// found by that name. The state given here holds until PrepareForPress or a copy changes it.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}

// The diary the items act on: the loaded nutrition window, if any.
frmMainNutrition* Diary()
{
    frmMainNutrition* w = ExistingInstance<frmMainNutrition>();
    // A window that is still loading or already unloaded counts as none, so that no item works on
    // a half-built or closed grid.
    return w && w->isLoaded() && !w->isUnloaded() ? w : nullptr;
}

// Runs an item's work on the diary; a failure is shown.
void OnDiary(const QString& what, const std::function<void(frmMainNutrition*)>& work)
{
    // The window is looked up at each run and not kept, as it may have been closed and opened
    // again between two uses of the menu. Without one the item ends without a message.
    frmMainNutrition* w = Diary();
    if (!w) return;
    // Only a Failure is turned into a message here; other exceptions pass on to the caller.
    try {
        work(w);
    } catch (const Failure& failure) {
        ShowFailure(failure, what, Message);
    }
}

// False, with the message, on the Totals tab.
bool OnMeal(frmMainNutrition* w, const QString& refusal)
{
    if (!w->onTotalsTab()) return true;
    MsgBox(refusal, vbInformation, Message);
    return false;
}

// The target of a paste is read at the moment of pasting, so a meal copied on one day goes into
// the day, meal and user selected now.
MealSlot SelectedSlot(frmMainNutrition* w)
{
    return {CurrentUserId, GetCurrentDate(), w->selectedMealId(), w->selectedMealName()};
}

} // namespace

FoodClipboardState& FoodClipboard()
{
    static FoodClipboardState clipboard;
    // The reset is registered once, on the first call, because a static is initialised only once.
    // The reset assigns an empty state to the same object, so a reference returned earlier stays
    // valid and sees the emptied values.
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { clipboard = FoodClipboardState(); });
        return true;
    }();
    return clipboard;
}

// The paste and delete items start disabled, because nothing has been copied and no row pressed
// yet; PrepareForPress decides from then on.
NutritionPopup::NutritionPopup(QWidget* parent) : QMenu(QStringLiteral("mnupopup2"), parent)
{
    setObjectName(QStringLiteral("mnupopup2"));
    itmFoodChangeamount = AddItem(this, "itmFoodChangeamount", QStringLiteral("Change &Amount..."), true);
    addSeparator();
    itmFoodCopy = AddItem(this, "itmFoodCopy", QStringLiteral("Copy Food"), true);
    itmfoodpaste = AddItem(this, "itmfoodpaste", QStringLiteral("Paste Food"), false);
    itmfooddelete = AddItem(this, "itmfooddelete", QStringLiteral("Delete Food"), false);
    addSeparator();
    itmMealCopy = AddItem(this, "itmMealCopy", QStringLiteral("&Copy Meal"), true);
    itmMealPaste = AddItem(this, "itmMealPaste", QStringLiteral("&Paste Meal"), false);
    itmMealDelete = AddItem(this, "itmMealDelete", QStringLiteral("&Delete Meal"), false);
    addSeparator();
    itmAddFoodtoFavorites = AddItem(this, "itmAddFoodtoFavorites", QStringLiteral("&Add Food to My Favourites"), true);
    itmFoodDetails = AddItem(this, "itmFoodDetails", QStringLiteral("Food Details..."), true);

    // The lambdas drop the checked flag that triggered passes, as the handlers take no argument.
    // With the menu as context object, the connections end when it is destroyed.
    connect(itmFoodChangeamount, &QAction::triggered, this, [this] { itmFoodChangeamount_Click(); });
    connect(itmFoodCopy, &QAction::triggered, this, [this] { itmFoodCopy_Click(); });
    connect(itmfoodpaste, &QAction::triggered, this, [this] { itmfoodpaste_Click(); });
    connect(itmfooddelete, &QAction::triggered, this, [this] { itmfooddelete_Click(); });
    connect(itmMealCopy, &QAction::triggered, this, [this] { itmMealCopy_Click(); });
    connect(itmMealPaste, &QAction::triggered, this, [this] { itmMealPaste_Click(); });
    connect(itmMealDelete, &QAction::triggered, this, [this] { itmMealDelete_Click(); });
    connect(itmFoodDetails, &QAction::triggered, this, [this] { itmFoodDetails_Click(); });
}

NutritionPopup* NutritionPopup::instance()
{
    // The main window's menu comes first, even when a menu of its own was made here earlier while
    // there was none.
    if (frmMain* main = frmMain::instance(); main && main->mnupopup2) return main->mnupopup2;
    static QPointer<NutritionPopup> menu;
    [[maybe_unused]] static const bool resets = [] {
        // Deleting the menu clears the QPointer, so the next call builds a new one; with no menu
        // made yet the delete does nothing.
        OnRunTimeStateReset([] { delete menu.data(); });
        return true;
    }();
    // The menu may also have gone together with its parent window. The QPointer is then null and a
    // new menu is made, where a plain pointer would dangle.
    if (!menu) menu = new NutritionPopup(frmMain::instance());
    return menu;
}

// Works from a blank state: the items that depend on the press are switched off first, then those
// that fit are switched on, so nothing carries over from the press before. In a meal with foods, a
// press beside the food rows enables the meal's copy and delete but not the food's. Change Amount
// and Food Details are not touched.
void NutritionPopup::PrepareForPress(bool hasRows, bool onFoodRow)
{
    for (QAction* item : {itmMealCopy, itmMealDelete, itmMealPaste, itmAddFoodtoFavorites, itmFoodCopy, itmfooddelete,
                          itmfoodpaste})
        item->setEnabled(false);
    if (hasRows) {
        itmMealCopy->setEnabled(true);
        itmMealDelete->setEnabled(true);
    }
    if (onFoodRow) {
        itmFoodCopy->setEnabled(true);
        itmfooddelete->setEnabled(true);
    }
    // A day in the clipboard means that something was copied. The paste handlers check for
    // themselves the id they need, so an item enabled here can still end without pasting.
    if (!FoodClipboard().CopiedNutritionDate.isEmpty()) {
        itmMealPaste->setEnabled(true);
        itmfoodpaste->setEnabled(true);
    }
}

void NutritionPopup::itmFoodChangeamount_Click()
{
    // Neither the tab nor the row is checked here; ChangeActiveAmount gets the window as it
    // stands.
    OnDiary(QStringLiteral("The amount could not be changed"), [](frmMainNutrition* w) { w->ChangeActiveAmount(); });
}

void NutritionPopup::itmFoodCopy_Click()
{
    OnDiary(QStringLiteral("The food could not be copied"), [this](frmMainNutrition* w) {
        // The refusal comes before the clipboard is touched, so trying to copy on the Totals tab
        // keeps what was copied earlier.
        if (!OnMeal(w, NoCopyFromTotals)) return;
        FoodClipboardState& clip = FoodClipboard();
        // The old copy is dropped before the row is looked at. When the active row holds no food
        // the clipboard therefore stays without a day, and a paste does nothing instead of pasting
        // an earlier food.
        clip.CopiedNutritionDate.clear();
        clip.CopiedFoodId = 0;
        clip.CopiedFoodLine = 0;
        // The totals row and the header hold no food.
        const qint64 line = w->activeFoodRow();
        if (line <= 0) return;
        clip.CopiedNutritionDate = GetCurrentDate();
        clip.CopiedFoodId = qint64(LenientNumberOrZero(w->SSMeals->cellText(0, w->SSMeals->activeRow())));
        clip.CopiedFoodLine = line;
        // The paste is opened at once, without waiting for the next PrepareForPress.
        itmfoodpaste->setEnabled(true);
    });
}

void NutritionPopup::itmfoodpaste_Click()
{
    // Works on its own copy of the clipboard, so a change to the shared one during the paste does
    // not alter what is pasted. The lambda may capture it by reference because OnDiary runs the
    // work before it returns.
    const FoodClipboardState clip = FoodClipboard();
    // Both parts are needed: the day can be set by Copy Meal alone, which leaves the food line at
    // 0 if no food was copied.
    if (clip.CopiedNutritionDate.isEmpty() || clip.CopiedFoodLine == 0) return;
    OnDiary(QStringLiteral("The food could not be pasted"), [&](frmMainNutrition* w) {
        if (!OnMeal(w, NoAddToTotals)) return;
        // Exactly the copied line; nothing when it has been deleted since.
        const bool pasted = PasteDiaryLine(SelectedSlot(w), clip.CopiedFoodLine) > 0;
        // The window is told the outcome in both cases, and before the message box, which holds up
        // the handler until it is answered.
        w->FoodsAdded(pasted);
        if (!pasted)
            MsgBox(QStringLiteral("The copied food is no longer in the diary, so nothing was pasted."), vbInformation,
                   QStringLiteral("Message"));
    });
}

void NutritionPopup::itmfooddelete_Click()
{
    OnDiary(QStringLiteral("The food could not be deleted"), [](frmMainNutrition* w) {
        if (!OnMeal(w, NoDeleteFromTotals)) return;
        if (w->SSMeals->maxRows() == 0) return;
        const qint64 line = w->activeFoodRow();
        // This check must stay ahead of the delete: itmMealDelete_Click passes 0 to the same
        // method to delete the whole meal, so a row without a food must not get through with a 0.
        if (line <= 0) return;
        w->DeleteFoods(line, true);
    });
}

// Notes the day and the meal's id but no rows. What is pasted thus depends on what the diary holds
// at the time of the paste, and a meal emptied in between leads to the message in
// itmMealPaste_Click.
void NutritionPopup::itmMealCopy_Click()
{
    OnDiary(QStringLiteral("The meal could not be copied"), [this](frmMainNutrition* w) {
        if (!OnMeal(w, NoCopyFromTotals)) return;
        FoodClipboardState& clip = FoodClipboard();
        clip.CopiedNutritionDate.clear();
        clip.CopiedMealId = 0;
        // An empty meal ends here with the clipboard's day already cleared, so the earlier copy is
        // gone as well.
        if (w->SSMeals->maxRows() == 0) return;
        clip.CopiedNutritionDate = GetCurrentDate();
        clip.CopiedMealId = w->selectedMealId();
        itmMealPaste->setEnabled(true);
    });
}

void NutritionPopup::itmMealPaste_Click()
{
    const FoodClipboardState clip = FoodClipboard();
    // A meal id of 0 means that no meal was copied, even when Copy Food has set the day.
    if (clip.CopiedNutritionDate.isEmpty() || clip.CopiedMealId == 0) return;
    OnDiary(QStringLiteral("The meal could not be pasted"), [&](frmMainNutrition* w) {
        if (!OnMeal(w, NoAddToTotals)) return;
        // The rows of the user who is current now.
        const bool pasted = PasteMealLines(SelectedSlot(w), clip.CopiedNutritionDate, clip.CopiedMealId) > 0;
        w->FoodsAdded(pasted);
        if (!pasted)
            MsgBox(QStringLiteral("The copied meal has no foods any more, so nothing was pasted."), vbInformation,
                   QStringLiteral("Message"));
    });
}

void NutritionPopup::itmMealDelete_Click()
{
    OnDiary(QStringLiteral("The meal could not be deleted"), [](frmMainNutrition* w) {
        if (!OnMeal(w, NoDeleteFromTotals)) return;
        // Anything but Yes leaves the meal as it is. The question comes after the Totals check, so
        // nobody is asked about a deletion that would then be refused.
        if (MsgBox(QStringLiteral("Delete all foods in this meal?"), vbQuestion | vbYesNo, QStringLiteral("Action")) != vbYes)
            return;
        // The 0 stands in place of a food line and means all foods of the meal, as the question
        // just asked says.
        w->DeleteFoods(0, true);
    });
}

// The food is named by the shared DialogText. A name already there is used as it is; only an empty
// one is filled from column 2 of the grid's active row. An empty grid or a row with no text in
// that column opens nothing.
void NutritionPopup::itmFoodDetails_Click()
{
    OnDiary(QStringLiteral("The food could not be shown"), [](frmMainNutrition* w) {
        if (DialogText.isEmpty()) {
            SpreadGrid* grid = w->SSMeals;
            if (grid->maxRows() == 0) return;
            // The active cell is moved to the column the name is read from, while the row stays
            // the same.
            grid->setPosition(2, grid->activeRow());
            DialogText = grid->cellText(2, grid->activeRow());
            if (DialogText.isEmpty()) return;
        }
        OpenFoodEditor(DialogText);
    });
}

} // namespace qv
