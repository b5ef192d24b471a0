// The main window: the frame in which the child windows of every area open,
// with the top band (users, day buttons, navigation buttons), the menu bar,
// the status bar and the never-visible controls that serve other windows.
#pragma once

#include "core/DateCaption.h"

#include <QMainWindow>
#include <QVector>
#include <array>

class QAction;
class QComboBox;
class QDate;
class QListWidget;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace qv {

class CalendarPopup;
class NutritionPopup;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the run (nullptr before it exists).
    static frmMain* instance();

    // The load: reads the window settings, opens the databases, checks the
    // program password, loads the users and sets the current date. Returns
    // false when the program must end (a database that cannot be opened, a
    // cancelled password prompt, no user).
    bool LoadMain();
    // Ends the program asked from outside (a SIGTERM, a SIGHUP): the windows
    // are unloaded without a question, each keeping what it can.
    void EndOnSignal();

    // Public procedures other windows call.
    void CheckPassword();
    // Fills the user list in name order and makes the first user current;
    // leads through creating the first user when there is none.
    void LoadUsers();
    // Sets the caption of the date button from CurrentDate.
    void ShowCurrentDate();
    // Arranges the child windows: 0 tiled horizontally, 1 vertically, 2 cascaded.
    void Arrange(int index);

    // The user switch: makes the user selected in cboUser current (runs on
    // every change of the selection).
    void switchUser();
    // Add User and Delete User.
    void addUser();
    void deleteUser();
    // A click on the navigation button `index` (also used by the quick-pick launcher).
    void navigate(int index);
    // Moves CurrentDate by `days` days.
    void stepDay(int days);

    // The view name a navigation button sets, or "" when it leaves CurrentView alone.
    static QString navigationView(int index);
    // The picture of a navigation button, "" for none.
    static QString navigationIcon(int index);

    // Controls (named as designed).
    QWidget* TaskPanel1 = nullptr;
    QComboBox* cboUser = nullptr;
    QPushButton* cmdAddUser = nullptr;
    QPushButton* cmdRemoveUser = nullptr;
    QPushButton* cmdDateDec = nullptr;
    QPushButton* cmdDateInc = nullptr;
    std::array<QToolButton*, 12> PushButton1{};
    QStatusBar* bottompanel = nullptr;
    QMdiArea* mdiArea = nullptr;
    QListWidget* List1 = nullptr;          // days chosen in the multi-date chooser
    QTimer* timerWellness = nullptr;       // medication reminders
    QListWidget* lstWorkouts = nullptr;    // never shown, never selected: index -1, text ""
    QComboBox* cboCategory = nullptr;      // never shown; the workout type chosen by Add Workout

    // Menus, left to right.
    QMenu* mnuFile = nullptr;
    QAction* itemPrintSetup = nullptr;
    QAction* itmPrintCalendar = nullptr;
    QAction* itmimportv5 = nullptr;
    QAction* itemLocateDatabase = nullptr;
    QAction* itmBackupDatabase = nullptr;
    QAction* itmTranslate = nullptr;
    QAction* itmImportUSDA = nullptr;
    QAction* itmfixgrams = nullptr;        // hidden
    QAction* itmExportCal = nullptr;       // hidden
    QMenu* itmBackColor = nullptr;         // hidden sub-menu
    QAction* itemExit = nullptr;

    QMenu* mnuNutrition = nullptr;
    QAction* itmFoodList = nullptr;
    QAction* mnuRecipeBook = nullptr;
    QAction* itmdownloadfoods = nullptr;
    QAction* mnuWebRecipes = nullptr;      // hidden
    QAction* itmNutritionCategories = nullptr;
    QAction* mnuViewShoppingCart = nullptr;

    QMenu* mnuWorkouts = nullptr;
    QAction* itemStrengthGoals = nullptr;
    QAction* itemExcercises = nullptr;
    QAction* itmSetupWorkoutCategories = nullptr;
    QAction* mnuWebWorkout = nullptr;
    QAction* itmWebexercises = nullptr;

    QMenu* mnuExercise = nullptr;
    QAction* itemAerobicList = nullptr;
    QAction* itmExerciseCategories = nullptr;
    QAction* itmAddExercise = nullptr;     // the calendar pop-up's hidden "Add Exercise..."
    QAction* itmTrainingPlans = nullptr;
    QAction* mnuWebTrainingPlans = nullptr;   // hidden

    QMenu* mnuAthlete = nullptr;
    QAction* itemPreferences = nullptr;
    QAction* itmWeighIn = nullptr;
    QAction* itmSummary = nullptr;
    QAction* itemPassword = nullptr;
    QAction* itmNewsBar = nullptr;         // hidden
    QAction* itmSelectPalmUser = nullptr;  // hidden, opens nothing: nothing synchronises

    QMenu* mnuTools = nullptr;
    QAction* itmAddins = nullptr;
    QVector<QAction*> itm1;                // add-in items; element 0 hidden

    QMenu* mnuWindow = nullptr;
    std::array<QAction*, 3> itmArrange{};

    QMenu* mnuHelp = nullptr;
    QAction* itemhelpAbout = nullptr;
    QAction* itmSupport = nullptr;
    QAction* itemHelpContents = nullptr;
    QAction* itmhelpglos = nullptr;
    QAction* itmhelpMeasure = nullptr;
    QAction* itmhelpFormulas = nullptr;
    QAction* itemTerms = nullptr;
    QAction* itemUpdate = nullptr;

    // The calendar's pop-up menu (never in the menu bar); its last items.
    CalendarPopup* mnupopup = nullptr;      // the calendar pop-up menu
    NutritionPopup* mnupopup2 = nullptr;    // the nutrition diary's pop-up menu
    QAction* itmSynctoQVOnline = nullptr;  // hidden
    QAction* itmQVOnline = nullptr;        // hidden

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab goes along the band's controls, then into the child window in
    // front, and from its last control back to the band.
    bool focusNextPrevChild(bool next) override;

    // Steps of the flows that open windows of other areas.
    // Shows the calendar window non-modal and fills it with the current
    // user's items around CurrentDate (ShowDay with an empty text).
    virtual void openCalendarWindow();
    // The weigh-in of a user just created (NewUser set): its close box
    // saves; once it closes, the set-up is over and NewUser is cleared.
    void runNewUserWeighIn();
    // Shows the user settings window modal; the caller sets NewUser and
    // DialogCancelled first and reads DialogCancelled, CurrentUserId and
    // CurrentUserName afterwards.
    virtual void runUserSettings();
    // Shows the weigh-in window modal.
    virtual void runWeighIn();
    // Shows the password prompt for a user's own password (stored form);
    // true when it was typed, false when the prompt was cancelled.
    virtual bool askUserPassword(const QString& stored);
    // Opens the window of a navigation button (CurrentView is already set).
    virtual void showNavigationTarget(int index);
    // Asks the calendar window's calendar to show a day and select it.
    virtual void showDayInCalendar(const QDate& day);
    // Shows the HTML viewer (ReportPage or DialogText set), modal or not.
    virtual void showWebView(bool modal);

private:
    bool endingOnSignal_ = false;
    void buildControls();
    // The navigation buttons at their designed places, or drawn closer
    // together when the band is narrower than the design (a large font).
    void fitNavigation();
    void buildMenus();
    void readWindowSettings();
    // The size and place the window had when it last closed, and its state
    // (maximised or not), as stored; fitted to the screen it opens on.
    void restorePlacement();
    // Fills cboUser from User_Info in name order, nothing selected.
    void fillUsers();
    // Gives each entry of cboUser its user's stored name (after a rename).
    void showStoredUserNames();
    // After the user settings window was shown for a first user: true when a
    // user exists; otherwise the program ends.
    bool userExistsOrEnd();
    void showHelpPage(const QString& page, bool modal);
    void downloadFromExchange(const QString& mode);
    void printerSetup();
    void openContactPage();
    void printCalendar();
    void editUserSettings();
    // The calendar pop-up menu's handlers (frmMainCalendarPopup.cpp).
    void connectCalendarPopup();
    void copyCalendarItem();
    void pasteCalendarItem();
    void deleteCalendarItem();
    void switchCalendarStyle();
    void setFirstDayOfWeek(int index);
    void addWorkout();
    void markDay();
    void exportCalendar();
    // Query-unload and unload: write the window's state, position and colour.
    void QueryUnload();
    void Unload();
};

// The address of the program's contact page.
QString ContactPageUrl();

} // namespace qv
