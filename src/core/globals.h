// The program's run-time state, shared by its windows. The program has one
// user-interface thread, so these are plain globals.
//
// Each value and its start value is declared once, in RunTimeState; the
// globals are names for its members, so putting the whole state back to its
// start (ResetRunTimeState) cannot miss one.
#pragma once

#include <QString>
#include <functional>

namespace qv {

struct RunTimeState {
    // Start-up and loading -------------------------------------------------------
    bool Loading = false;          // true while start-up runs; windows set it while they fill

    // Databases ------------------------------------------------------------------
    QString ProgramDbPath;         // full path of qv7.mdb
    QString UserDbPath;            // full path of qvu7.mdb

    // The current user -------------------------------------------------------------
    QString CurrentUserId;         // User_ID as text; empty when there is no user
    QString CurrentUserName;
    QString CurrentUserSex;        // "M" or "F"
    QString WeightUnit;            // "lbs" or "kg"
    QString WorkoutCategory;       // the user's default workout type
    int ShowPoints = 0;            // the user's points goal; 1 or more shows the points columns
    int RestSeconds = 0;
    bool PrefillWorkout = false;
    bool UseIntensity = false;
    bool RemindMedications = false;
    bool ShowNutrition = true;
    bool ShowWorkouts = true;
    bool ShowCardio = true;
    bool ShowWellness = true;

    // Language -------------------------------------------------------------------
    QString LanguageName;          // chosen in the user settings window this run
    short LanguageColumn = 0;      // position in translations; 1 English, 0 not looked up

    // Dates and views --------------------------------------------------------------
    QString CurrentDate;           // "YYYY-MM-DD"
    QString CurrentMonth;          // 1..12 without a leading zero
    QString CurrentView;           // name of the child window in front

    // Keys of the selected and open entries (empty: a new entry) -------------------
    QString SelectedCalendarKey;
    QString CurrentWorkoutKey;
    QString CurrentCardioKey;

    // Dialog hand-over -----------------------------------------------------------
    QString DialogText;            // text to and from small dialogs; the viewer's mode
    bool DialogCancelled = false;
    bool NewUser = false;
    QString ReportPage;            // page the HTML viewer shows, relative to the program folder
    QString PasswordToCheck;       // password the prompt accepts (stored form)

    // Food library --------------------------------------------------------------
    bool BrowseFoodsOnly = false;  // true while the food editor runs from the Nutrition menu
    QString FoodToMove;            // name of the food the move/copy dialog moves or copies
    bool RecipeMode = false;       // true while the add-food or change-amount dialog serves the recipe book
    QString ChangeAmountFoodId;    // the change-amount dialog's line: its food_id
    QString ChangeAmountMealId;    // and its meal's Meal_ID ("0" on the Totals tab)

    // Window settings ------------------------------------------------------------
    int WindowStyle = 3;           // qv.ini Window/Style
    QString WindowColor = QStringLiteral("14737632");   // qv.ini Window/Color, a colour number as text
};

namespace detail {
inline RunTimeState runTime;   // the one copy of the state
}

// The globals, by their names.
inline bool& Loading = detail::runTime.Loading;
inline QString& ProgramDbPath = detail::runTime.ProgramDbPath;
inline QString& UserDbPath = detail::runTime.UserDbPath;
inline QString& CurrentUserId = detail::runTime.CurrentUserId;
inline QString& CurrentUserName = detail::runTime.CurrentUserName;
inline QString& CurrentUserSex = detail::runTime.CurrentUserSex;
inline QString& WeightUnit = detail::runTime.WeightUnit;
inline QString& WorkoutCategory = detail::runTime.WorkoutCategory;
inline int& ShowPoints = detail::runTime.ShowPoints;
inline int& RestSeconds = detail::runTime.RestSeconds;
inline bool& PrefillWorkout = detail::runTime.PrefillWorkout;
inline bool& UseIntensity = detail::runTime.UseIntensity;
inline bool& RemindMedications = detail::runTime.RemindMedications;
inline bool& ShowNutrition = detail::runTime.ShowNutrition;
inline bool& ShowWorkouts = detail::runTime.ShowWorkouts;
inline bool& ShowCardio = detail::runTime.ShowCardio;
inline bool& ShowWellness = detail::runTime.ShowWellness;
inline QString& LanguageName = detail::runTime.LanguageName;
inline short& LanguageColumn = detail::runTime.LanguageColumn;
inline QString& CurrentDate = detail::runTime.CurrentDate;
inline QString& CurrentMonth = detail::runTime.CurrentMonth;
inline QString& CurrentView = detail::runTime.CurrentView;
inline QString& SelectedCalendarKey = detail::runTime.SelectedCalendarKey;
inline QString& CurrentWorkoutKey = detail::runTime.CurrentWorkoutKey;
inline QString& CurrentCardioKey = detail::runTime.CurrentCardioKey;
inline QString& DialogText = detail::runTime.DialogText;
inline bool& DialogCancelled = detail::runTime.DialogCancelled;
inline bool& NewUser = detail::runTime.NewUser;
inline QString& ReportPage = detail::runTime.ReportPage;
inline QString& PasswordToCheck = detail::runTime.PasswordToCheck;
inline bool& BrowseFoodsOnly = detail::runTime.BrowseFoodsOnly;
inline QString& FoodToMove = detail::runTime.FoodToMove;
inline bool& RecipeMode = detail::runTime.RecipeMode;
inline QString& ChangeAmountFoodId = detail::runTime.ChangeAmountFoodId;
inline QString& ChangeAmountMealId = detail::runTime.ChangeAmountMealId;
inline int& WindowStyle = detail::runTime.WindowStyle;
inline QString& WindowColor = detail::runTime.WindowColor;

// Puts the run-time state back to its start values and runs every reset
// registered with OnRunTimeStateReset (the areas' hooks, their shared menus
// and timers' state), as at the start of the program.
void ResetRunTimeState();

// Registers how a piece of state outside RunTimeState goes back to its start.
// The owner registers where it first creates that state, so that state that
// was never created needs no reset.
void OnRunTimeStateReset(std::function<void()> reset);

} // namespace qv
