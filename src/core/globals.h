// The program's run-time state, shared by its windows. The program has one
// user-interface thread, so these are plain globals.
#pragma once

#include <QString>

namespace qv {

// Start-up and loading -------------------------------------------------------
inline bool Loading = false;          // true while start-up runs; windows set it while they fill

// Databases ------------------------------------------------------------------
inline QString ProgramDbPath;         // full path of qv7.mdb
inline QString UserDbPath;            // full path of qvu7.mdb

// The current user -------------------------------------------------------------
inline QString CurrentUserId;         // User_ID as text; empty when there is no user
inline QString CurrentUserName;
inline QString CurrentUserSex;        // "M" or "F"
inline QString WeightUnit;            // "lbs" or "kg"
inline QString WorkoutCategory;       // the user's default workout type
inline int ShowPoints = 0;            // the user's points goal; 1 or more shows the points columns
inline int RestSeconds = 0;
inline bool PrefillWorkout = false;
inline bool UseIntensity = false;
inline bool RemindMedications = false;
inline bool ShowNutrition = true;
inline bool ShowWorkouts = true;
inline bool ShowCardio = true;
inline bool ShowWellness = true;

// Language -------------------------------------------------------------------
inline QString LanguageName;          // chosen in the user settings window this run
inline short LanguageColumn = 0;      // position in translations; 1 English, 0 not looked up

// Dates and views --------------------------------------------------------------
inline QString CurrentDate;           // "YYYY-MM-DD"
inline QString CurrentMonth;          // 1..12 without a leading zero
inline QString CurrentView;           // name of the child window in front

// Keys of the selected and open entries (empty: a new entry) -------------------
inline QString SelectedCalendarKey;
inline QString CurrentWorkoutKey;
inline QString CurrentCardioKey;

// Dialog hand-over -----------------------------------------------------------
inline QString DialogText;            // text to and from small dialogs; the viewer's mode
inline bool DialogCancelled = false;
inline bool NewUser = false;
inline QString ReportPage;            // page the HTML viewer shows, relative to the program folder
inline QString PasswordToCheck;       // password the prompt accepts (stored form)

// Food library --------------------------------------------------------------
inline bool BrowseFoodsOnly = false;  // true while the food editor runs from the Nutrition menu
inline QString FoodToMove;            // name of the food the move/copy dialog moves or copies

// Window settings ------------------------------------------------------------
inline int WindowStyle = 3;           // qv.ini Window/Style
inline QString WindowColor = QStringLiteral("14737632");   // qv.ini Window/Color, a colour number as text

} // namespace qv
