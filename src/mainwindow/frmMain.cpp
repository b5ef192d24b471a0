#include "mainwindow/frmMain.h"

#include "core/FormKit.h"
#include "core/WeighInHooks.h"
#include "core/Database.h"
#include "core/UserDataNotifier.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Password.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "core/StrengthHooks.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "calendar/frmMainCalendar.h"
#include "core/Calculator.h"
#include "core/CardioHooks.h"
#include "core/NutritionHooks.h"
#include "core/OnlineHooks.h"
#include "core/RecipeHooks.h"
#include "core/PlanHooks.h"
#include "core/StrengthHooks.h"
#include "core/SummaryHooks.h"
#include "core/WellnessHooks.h"
#include "core/ChangePass.h"
#include "core/WebSite.h"
#include "core/frmAboutBox.h"
#include "core/frmTranslate.h"
#include "core/frmWebView.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmMainJournal.h"
#include "foods/FoodLibrary.h"
#include "foods/frmFoodCategories.h"
#include "foods/frmImportUSDA.h"
#include "importprev/frmImportv5.h"
#include "mainwindow/Addins.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/NutritionPopup.h"
#include "mainwindow/DatabaseFiles.h"
#include "mainwindow/Reminder.h"
#include "mainwindow/UserRows.h"
#include "platform/CalendarControl.h"
#include "profile/frmUserInfo.h"
#include "strength/library/StrengthLibrary.h"
#include "mainwindow/frmTerms.h"
#include "online/frmUpdate.h"
#include "platform/Clock.h"
#include "platform/Browser.h"
#include "platform/InkedIcon.h"
#include "platform/Interaction.h"
#include "platform/PrintDoor.h"
#include "platform/TextFit.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <QEvent>

namespace qv {

namespace {

frmMain* theMainWindow = nullptr;

// The program's web site; the contact page and the exchange pages live there.

// The navigation bar, by button index: caption, the view a child window sets
// (empty for the modal dialogs), picture and left edge in twips.
struct NavButton {
    const char* caption;
    const char* view;
    const char* icon;
    int left;
};
constexpr std::array<NavButton, 12> Navigation{{
    {"", "Calendar", "nav_calendar.svg", 2970},
    {"Workouts", "Workouts", "nav_workouts.svg", 4770},
    {"Cardio", "Exercise", "nav_cardio.svg", 6000},
    {"Nutrition", "Nutrition", "nav_nutrition.svg", 7230},
    {"Weigh In", "", "nav_weighin.svg", 10905},
    {"Journal", "Journal", "nav_journal.svg", 9690},
    {"Settings", "", "nav_settings.svg", 12127},
    {"Wellness", "Wellness", "nav_wellness.svg", 8460},
    {"", "", "", 0},   // index 8 is not used
    {"Progress", "Summary", "nav_progress.svg", 13350},
    {"Shoping List", "", "nav_shopping.svg", 14570},
    {"Calculator", "", "nav_calculator.svg", 15780},
}};

QString today() { return FormatStoredDate(Clock::today()); }

// The width a navigation button needs for its caption to be drawn whole: the
// caption's own width and the button's frame and margins round the room its
// style gives the caption.
int CaptionWidth(const QToolButton* button)
{
    const QVector<ShownCaption> captions = ShownCaptions(button);
    if (captions.isEmpty()) return 0;
    return NeededSize(captions.first()).width() + button->width() - captions.first().room.width();
}

// Rounds to a whole number, a half to the even neighbour, kept within [lo, hi].
int roundWhole(double v, int lo, int hi)
{
    const double r = RoundHalfEven(v);
    if (!(r >= lo)) return lo;
    if (r > hi) return hi;
    return int(r);
}

QAction* addItem(QMenu* menu, const char* name, const char* caption, bool enabled = false, bool visible = true)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    a->setVisible(visible);
    return a;
}

// Runs a handler of the window; a failure it does not trap is reported, never
// passed on into the event loop.
template <class F>
auto guarded(F f)
{
    return [f] {
        try {
            f();
        } catch (const Failure& e) {
            ShowFailure(e, QStringLiteral("The action could not be completed"), QStringLiteral("Message"));
        }
    };
}

QMenu* addTopMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

frmMain* frmMain::instance() { return theMainWindow; }

QString ContactPageUrl() { return WebSiteUrl(QStringLiteral("/index.php/info/contact-us")).toString(); }

QString frmMain::navigationView(int index)
{
    if (index < 0 || index >= int(Navigation.size())) return {};
    return QString::fromLatin1(Navigation[index].view);
}

QString frmMain::navigationIcon(int index)
{
    if (index < 0 || index >= int(Navigation.size()) || !*Navigation[index].icon) return {};
    return ProgramPath(QStringLiteral("Icons/") + QString::fromLatin1(Navigation[index].icon));
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    theMainWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    buildControls();
    buildMenus();
    SizeTwips(this, 17325, 9855);
    // Centred on the screen; a frame larger than the screen's free room (a
    // large desktop font) is made to fit it, so that none of it opens off the
    // screen. The place is the frame's, title bar and all.
    ShrinkToScreen(this);
    move(FramePlace(ScreenRoom(this).center() - rect().center()));
}

frmMain::~frmMain()
{
    Form::unloadAll();
    Form::setMdiArea(nullptr);
    if (theMainWindow == this) theMainWindow = nullptr;
}

void frmMain::buildControls()
{
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    // A child window larger than the room left to it is scrolled to, whole.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Form::setMdiArea(mdiArea);

    // The top band: users, day buttons, navigation buttons, each at its
    // designed place; resizing the window moves none of them.
    TaskPanel1 = new QWidget(this);
    TaskPanel1->setObjectName(QStringLiteral("TaskPanel1"));
    TaskPanel1->setFixedHeight(TwipsToPixelsY(975));

    cboUser = Named(MakeList(TaskPanel1, 75, 60, 2550, 345), "cboUser");
    connect(cboUser, &QComboBox::currentIndexChanged, this, guarded([this] { switchUser(); }));
    // A name in the list is the stored name of the log behind it, from the
    // save that renames a user on.
    connect(UserDataNotifier::instance(), &UserDataNotifier::changed, this, guarded([this] { showStoredUserNames(); }));

    cmdAddUser = Named(MakeButton(QStringLiteral("Add User"), TaskPanel1, 75, 480, 1245, 405), "cmdAddUser");
    connect(cmdAddUser, &QPushButton::clicked, this, guarded([this] { addUser(); }));

    cmdRemoveUser = Named(MakeButton(QStringLiteral("Delete User"), TaskPanel1, 1380, 480, 1245, 405), "cmdRemoveUser");
    cmdRemoveUser->setEnabled(false);   // enabled once a user is current
    connect(cmdRemoveUser, &QPushButton::clicked, this, guarded([this] { deleteUser(); }));

    QFont dayFont(QStringLiteral("Arial"));
    dayFont.setPointSizeF(9);
    dayFont.setBold(true);
    cmdDateDec = new QPushButton(QStringLiteral("<"), TaskPanel1);
    cmdDateDec->setObjectName(QStringLiteral("cmdDateDec"));
    cmdDateDec->setToolTip(QStringLiteral("Go back by a day"));
    PlaceTwips(cmdDateDec, 2715, 30, 240, 870);
    cmdDateInc = new QPushButton(QStringLiteral(">"), TaskPanel1);
    cmdDateInc->setObjectName(QStringLiteral("cmdDateInc"));
    cmdDateInc->setToolTip(QStringLiteral("Go ahead by a day"));
    PlaceTwips(cmdDateInc, 4290, 45, 240, 870);
    for (QPushButton* b : {cmdDateDec, cmdDateInc}) b->setFont(dayFont);
    connect(cmdDateDec, &QPushButton::clicked, this, [this] { stepDay(-1); });
    connect(cmdDateInc, &QPushButton::clicked, this, [this] { stepDay(1); });

    QFont navFont(QStringLiteral("Arial"));
    navFont.setPointSizeF(9.75);
    for (int i = 0; i < int(PushButton1.size()); ++i) {
        auto* b = new QToolButton(TaskPanel1);
        PushButton1[i] = b;
        b->setObjectName(QStringLiteral("PushButton1_%1").arg(i));
        b->setText(QString::fromLatin1(Navigation[i].caption));
        b->setFont(navFont);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        if (const QString icon = navigationIcon(i); !icon.isEmpty())
            b->setIcon(InkedIcon(icon, b->palette().color(QPalette::ButtonText)));
        PlaceTwips(b, Navigation[i].left, 30, i == 0 ? 1290 : 1200, 870);
        connect(b, &QToolButton::clicked, this, [this, i] { navigate(i); });
        // Every destination is a window of another area: the button stays
        // disabled until that window is wired in.
        b->setEnabled(false);
    }
    PushButton1[8]->setVisible(false);
    TaskPanel1->installEventFilter(this);
    // Tab follows the band from left to right: the users, the day back, the
    // calendar, the day ahead, then the buttons by their place.
    QList<QWidget*> band = {cboUser, cmdAddUser, cmdRemoveUser, cmdDateDec, PushButton1[0], cmdDateInc};
    QList<QToolButton*> buttons(PushButton1.begin() + 1, PushButton1.end());
    std::stable_sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    for (QToolButton* b : buttons) band << b;
    for (qsizetype i = 1; i < band.size(); ++i) QWidget::setTabOrder(band[i - 1], band[i]);
    PushButton1[0]->setEnabled(true);    // the calendar
    PushButton1[11]->setEnabled(true);   // the calculator
    PushButton1[6]->setEnabled(true);    // the user settings
    PushButton1[5]->setEnabled(true);    // the journal
    PushButton1[2]->setEnabled(HasCardioWindow());   // the cardio window, once wired in
    PushButton1[3]->setEnabled(HasNutritionWindow());   // the nutrition diary, once wired in
    PushButton1[1]->setEnabled(HasWorkoutWindowOpener());   // the workouts, once wired
    PushButton1[4]->setEnabled(WeighInAvailable());   // the weigh-in, once wired
    PushButton1[7]->setEnabled(HasWellnessWindow());  // the wellness window, once wired
    PushButton1[9]->setEnabled(HasSummaryWindow());   // the progress window, once wired
    PushButton1[10]->setEnabled(HasShoppingLists());  // the shopping lists, once wired

    // The band sits under the menu bar, above the child windows.
    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    centreLayout->addWidget(TaskPanel1);
    centreLayout->addWidget(mdiArea, 1);
    setCentralWidget(centre);

    bottompanel = new QStatusBar(this);
    bottompanel->setObjectName(QStringLiteral("bottompanel"));
    bottompanel->setFixedHeight(TwipsToPixelsY(240) + 4);
    setStatusBar(bottompanel);

    // Never visible.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setVisible(false);
    lstWorkouts = new QListWidget(this);
    lstWorkouts->setObjectName(QStringLiteral("lstWorkouts"));
    lstWorkouts->setSortingEnabled(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    lstWorkouts->setFont(arial);
    lstWorkouts->setVisible(false);
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setVisible(false);
    timerWellness = new QTimer(this);
    timerWellness->setObjectName(QStringLiteral("timerWellness"));
    timerWellness->setInterval(60000);
    connect(timerWellness, &QTimer::timeout, this, [] { RemindMedicationsTick(); });
}

// Items whose window belongs to an area not in this build are present and
// disabled; hidden items are never shown.
void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();

    mnuFile = addTopMenu(bar, "mnuFile", "&File");
    mnuFile->setSeparatorsCollapsible(false);
    itemPrintSetup = addItem(mnuFile, "itemPrintSetup", "Printer &Setup...", true);
    itmPrintCalendar = addItem(mnuFile, "itmPrintCalendar", "&Print Calendar...");
    mnuFile->addSeparator();
    itmimportv5 = addItem(mnuFile, "itmimportv5", "&Import Data from Quorvane 6...");
    mnuFile->addSeparator();
    itemLocateDatabase = addItem(mnuFile, "itemLocateDatabase", "&LocateDatabase...");
    itmBackupDatabase = addItem(mnuFile, "itmBackupDatabase", "&Backup Database...");
    mnuFile->addSeparator();
    itmTranslate = addItem(mnuFile, "itmTranslate", "&Translations...");
    itmImportUSDA = addItem(mnuFile, "itmImportUSDA", "Import USDA Database...");
    itmfixgrams = addItem(mnuFile, "itmfixgrams", "Fix Grams where possible...", false, false);
    itmExportCal = addItem(mnuFile, "itmExportCal", "&Export Calendar...", false, false);
    mnuFile->addSeparator();
    itmBackColor = new QMenu(QStringLiteral("&Back Color..."), mnuFile);
    itmBackColor->setObjectName(QStringLiteral("itmBackColor"));
    mnuFile->addMenu(itmBackColor);
    itmBackColor->menuAction()->setObjectName(QStringLiteral("itmBackColorAction"));
    itmBackColor->menuAction()->setVisible(false);
    mnuFile->addSeparator();
    itemExit = addItem(mnuFile, "itemExit", "E&xit", true);
    connect(itemPrintSetup, &QAction::triggered, this, [this] { printerSetup(); });
    // Exit ends the program once every window lets it: a window whose work
    // cannot be saved asks whether to close without it.
    connect(itemExit, &QAction::triggered, this, [] {
        if (Form::letEndAll()) EndProgram(0);
    });

    mnuNutrition = addTopMenu(bar, "mnuNutrition", "&Nutrition");
    itmFoodList = addItem(mnuNutrition, "itmFoodList", "&Add/Edit Foods....");
    mnuRecipeBook = addItem(mnuNutrition, "mnuRecipeBook", "&Recipe Book...");
    mnuNutrition->addSeparator();
    itmdownloadfoods = addItem(mnuNutrition, "itmdownloadfoods", "Download Web Foods...");
    mnuWebRecipes = addItem(mnuNutrition, "mnuWebRecipes", "Download Web Recipes...", false, false);
    mnuNutrition->addSeparator();
    itmNutritionCategories = addItem(mnuNutrition, "itmNutritionCategories", "Edit Food Categories...");
    mnuViewShoppingCart = addItem(mnuNutrition, "mnuViewShoppingCart", "Shopping &List...");

    mnuWorkouts = addTopMenu(bar, "mnuWorkouts", "W&orkouts");   // Alt+W is the Window menu's
    itemStrengthGoals = addItem(mnuWorkouts, "itemStrengthGoals", "&Setup Training Info...");
    mnuWorkouts->addSeparator();
    itemExcercises = addItem(mnuWorkouts, "itemExcercises", "&Add/Edit Exercises...");
    itmSetupWorkoutCategories = addItem(mnuWorkouts, "itmSetupWorkoutCategories", "Setup &Types of Workouts...");
    mnuWorkouts->addSeparator();
    mnuWebWorkout = addItem(mnuWorkouts, "mnuWebWorkout", "Download Web Workouts...");
    itmWebexercises = addItem(mnuWorkouts, "itmWebexercises", "Download Web Exercises...");

    mnuExercise = addTopMenu(bar, "mnuExercise", "&Cardio");
    itemAerobicList = addItem(mnuExercise, "itemAerobicList", "&Add/Edit Cardio Exercises...");
    itmExerciseCategories = addItem(mnuExercise, "itmExerciseCategories", "Exercise  &Categories...");
    mnuExercise->addSeparator();
    itmTrainingPlans = addItem(mnuExercise, "itmTrainingPlans", "&Training Plans...");
    mnuWebTrainingPlans = addItem(mnuExercise, "mnuWebTrainingPlans", "&Download Training Plans...", false, false);

    // The exchange pages open in the HTML viewer by their mode; the foods,
    // workouts and exercises they offer are imported once the online area is
    // wired.
    for (QAction* item : {itmdownloadfoods, mnuWebWorkout, itmWebexercises}) item->setEnabled(ExchangeImportAvailable());
    const std::pair<QAction*, const char*> downloads[] = {
        {itmdownloadfoods, "Foods"}, {mnuWebRecipes, "Recipes"}, {mnuWebWorkout, "Strength"},
        {itmWebexercises, "StrengthExercises"}, {mnuWebTrainingPlans, "TrainingPlans"}};
    for (const auto& [item, mode] : downloads) {
        const QString m = QString::fromLatin1(mode);
        connect(item, &QAction::triggered, this, [this, m] { downloadFromExchange(m); });
    }

    mnuAthlete = addTopMenu(bar, "mnuAthlete", "&User");
    itemPreferences = addItem(mnuAthlete, "itemPreferences", "&User Settings...", true);
    itmWeighIn = addItem(mnuAthlete, "itmWeighIn", "&Weigh In...");
    itmSummary = addItem(mnuAthlete, "itmSummary", "S&ummary...");
    mnuAthlete->addSeparator();
    itemPassword = addItem(mnuAthlete, "itemPassword", "&Set a Password...");
    itmNewsBar = addItem(mnuAthlete, "itmNewsBar", "&News Bar", false, false);
    itmNewsBar->setCheckable(true);
    itmNewsBar->setChecked(true);
    itmSelectPalmUser = addItem(mnuAthlete, "itmSelectPalmUser", "&Setup Sync...", false, false);
    connect(itemPreferences, &QAction::triggered, this, [this] { editUserSettings(); });
    itmWeighIn->setEnabled(WeighInAvailable());
    connect(itmWeighIn, &QAction::triggered, this, [this] { runWeighIn(); });
    itmSummary->setEnabled(HasSummaryWindow());
    connect(itmSummary, &QAction::triggered, this, [] {
        const WaitCursor hourglass;
        ShowSummaryWindow();
    });

    mnuTools = addTopMenu(bar, "mnuTools", "&Tools");
    itmAddins = addItem(mnuTools, "itmAddins", "Setup &Addins...");
    mnuTools->addSeparator();
    itm1.append(addItem(mnuTools, "itm1_0", "item1", false, false));
    MarkAddinItem(itm1[0]);   // the first add-in entry: the menu's rebuild keeps it

    mnuWindow = addTopMenu(bar, "mnuWindow", "&Window");
    const char* arrange[] = {"Tile &Horizontally", "Tile &Vertically", "&Cascade"};
    for (int i = 0; i < 3; ++i) {
        itmArrange[i] = addItem(mnuWindow, "itmArrange", arrange[i], true);
        itmArrange[i]->setObjectName(QStringLiteral("itmArrange_%1").arg(i));
        connect(itmArrange[i], &QAction::triggered, this, [this, i] { Arrange(i); });
    }

    mnuHelp = addTopMenu(bar, "mnuHelp", "&Help");
    itemhelpAbout = addItem(mnuHelp, "itemhelpAbout", "&About...");
    itmSupport = addItem(mnuHelp, "itmSupport", "&Quorvane Support...", true);
    mnuHelp->addSeparator();
    itemHelpContents = addItem(mnuHelp, "itemHelpContents", "&Help File...");
    itmhelpglos = addItem(mnuHelp, "itmhelpglos", "&Glossary...");
    itmhelpMeasure = addItem(mnuHelp, "itmhelpMeasure", "&Measurements...");
    itmhelpFormulas = addItem(mnuHelp, "itmhelpFormulas", "&Using Formulas...");
    mnuHelp->addSeparator();
    itemTerms = addItem(mnuHelp, "itemTerms", "&Terms of Use...", true);
    mnuHelp->addSeparator();
    itemUpdate = addItem(mnuHelp, "itemUpdate", "Check for Updates...", true);
    connect(itemUpdate, &QAction::triggered, this, guarded([] { ShowUpdate(); }));
    connect(itmSupport, &QAction::triggered, this, [this] { openContactPage(); });
    connect(itemTerms, &QAction::triggered, this, [] { DefaultInstance<frmTerms>()->ShowModal(); });
    // The help file stays open beside the main window; the other pages are modal.
    const std::tuple<QAction*, const char*, bool> helpPages[] = {
        {itemHelpContents, "help/helpfile.htm", false}, {itmhelpglos, "help/glossary.htm", true},
        {itmhelpMeasure, "help/measuring.htm", true}, {itmhelpFormulas, "help/formulas.htm", true}};
    for (const auto& [item, page, modal] : helpPages) {
        const QString p = QString::fromLatin1(page);
        const bool m = modal;
        connect(item, &QAction::triggered, this, [this, p, m] { showHelpPage(p, m); });
    }

    // Windows of the application core and the main window's services.
    // The exchange downloads stay disabled until the online area is built:
    // their pages need its import.
    for (QAction* item : {itmTranslate, itemPassword, itmBackupDatabase, itemLocateDatabase, itmAddins, itemhelpAbout,
                          itemHelpContents, itmhelpglos, itmhelpMeasure, itmhelpFormulas})
        item->setEnabled(true);
    connect(itmTranslate, &QAction::triggered, this, [] { DefaultInstance<frmTranslate>()->ShowModal(); });
    connect(itemPassword, &QAction::triggered, this, [] { DefaultInstance<ChangePass>()->ShowModal(); });
    connect(itmBackupDatabase, &QAction::triggered, this, [] { BackupDatabase(); });
    connect(itemLocateDatabase, &QAction::triggered, this, [] { LocateDatabase(); });
    connect(itmAddins, &QAction::triggered, this, [this] { SetupAddins(mnuTools); });
    connect(itemhelpAbout, &QAction::triggered, this, [] { DefaultInstance<frmAboutBox>()->ShowModal(); });
    itmPrintCalendar->setEnabled(true);
    for (QAction* item : {itemExcercises, itmSetupWorkoutCategories, itemStrengthGoals}) item->setEnabled(true);
    connect(itemStrengthGoals, &QAction::triggered, this, [] { ShowTrainingSettings(); });
    connect(itemExcercises, &QAction::triggered, this, [] { ShowStrengthLibrary(); });
    connect(itmSetupWorkoutCategories, &QAction::triggered, this, [] { ShowWorkoutTypes(); });
    connect(itmPrintCalendar, &QAction::triggered, this, [this] { printCalendar(); });
    itemAerobicList->setEnabled(HasCardioLibraryOpener());
    connect(itemAerobicList, &QAction::triggered, this, guarded([] { OpenCardioLibrary(); }));
    itmExerciseCategories->setEnabled(HasExerciseCategoriesOpener());
    connect(itmExerciseCategories, &QAction::triggered, this, guarded([] { OpenExerciseCategories(); }));
    itmTrainingPlans->setEnabled(HasTrainingPlansOpener());
    connect(itmTrainingPlans, &QAction::triggered, this, guarded([] { OpenTrainingPlans(); }));

    // The food library.
    for (QAction* item : {itmFoodList, itmNutritionCategories, itmImportUSDA}) item->setEnabled(true);
    connect(itmFoodList, &QAction::triggered, this, guarded([] { BrowseFoodLibrary(); }));
    mnuRecipeBook->setEnabled(HasRecipeBook());   // the recipe book, once wired in
    connect(mnuRecipeBook, &QAction::triggered, this, guarded([] { OpenRecipeBook(); }));
    mnuViewShoppingCart->setEnabled(HasShoppingLists());   // the shopping lists, once wired in
    connect(mnuViewShoppingCart, &QAction::triggered, this, guarded([] { OpenShoppingLists(); }));
    connect(itmNutritionCategories, &QAction::triggered, this, guarded([] { EditFoodCategories(); }));
    connect(itmfixgrams, &QAction::triggered, this, guarded([] { FixGramsWherePossible(); }));
    connect(itmImportUSDA, &QAction::triggered, this, guarded([] { ShowUsdaImport(); }));
    itmimportv5->setEnabled(true);
    connect(itmimportv5, &QAction::triggered, this, guarded([] { ShowImportv5(); }));

    // The calendar's pop-up menu (its items end with the two hidden online-account items).
    mnupopup = new CalendarPopup(this);
    mnupopup2 = new NutritionPopup(this);
    itmSynctoQVOnline = mnupopup->itmSynctoQVOnline;
    itmQVOnline = mnupopup->itmQVOnline;
    // Both stay hidden: nothing shows them.
    itmSynctoQVOnline->setEnabled(true);
    connect(itmSynctoQVOnline, &QAction::triggered, this, guarded([] {
        OpenOnlineLogin(OnlineLoginPurpose::DayLog);
        ReleaseWaitCursor();
    }));
    itmQVOnline->setEnabled(DayFetchAvailable());
    connect(itmQVOnline, &QAction::triggered, this, guarded([] { OpenDayFetch(); }));
    connectCalendarPopup();
    itmAddExercise = mnupopup->itmAddExercise;
    itmAddExercise->setEnabled(HasCardioWindow());
    // Add Weigh In shows the weigh-in window non-modal.
    connect(mnupopup->itmAddWeighIn, &QAction::triggered, this, [] {
        SelectedCalendarKey.clear();
        DialogText.clear();
        OpenWeighIn(false);
    });
    itmExportCal->setEnabled(true);   // present, never shown
    connect(itmExportCal, &QAction::triggered, this, [this] { exportCalendar(); });
}

void frmMain::readWindowSettings()
{
    bottompanel->setVisible(Settings::newsBar());   // 3
    WindowStyle = Settings::windowStyle();         // 4
    WindowColor = Settings::windowColor();         // 5
    restorePlacement();
}

void frmMain::restorePlacement()
{
    const std::optional<QRect> twips = Settings::windowGeometry();
    if (!twips) {
        // No place of its own yet: the whole free area of the screen, so that
        // the child windows have the room their designs need.
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    QRect g(TwipsToPixelsX(twips->x()), TwipsToPixelsY(twips->y()), TwipsToPixelsX(twips->width()),
            TwipsToPixelsY(twips->height()));
    // Back on the screen that holds its centre (the first screen when that
    // one is gone), kept whole there: a place or size from a larger screen,
    // or a smaller font, is brought into the room this one has.
    QScreen* screen = QGuiApplication::screenAt(g.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    setScreen(screen);
    const QRect room = RoomOnScreen(screen);
    g.setSize(g.size().boundedTo(room.size()).expandedTo(minimumSize()));
    g.moveLeft(qBound(room.left(), g.left(), qMax(room.left(), room.right() + 1 - g.width())));
    g.moveTop(qBound(room.top(), g.top(), qMax(room.top(), room.bottom() + 1 - g.height())));
    setGeometry(g);
    if (Settings::windowState() == 2) setWindowState(windowState() | Qt::WindowMaximized);
}

bool frmMain::LoadMain()
{
    DialogCancelled = false;                       // 1
    setWindowTitle(QStringLiteral("Quorvane 7"));  // 2
    readWindowSettings();                          // 3-5

    try {                                          // 6
        OpenDatabases();
    } catch (const Failure& f) {
        // A data folder that is not there (a memory stick left out) can be
        // given up for another one at once.
        if (f.number() == Failure::FileNotFound && !DataFolderIsDefault()) {
            if (MsgBox(f.description() + QStringLiteral("\n\nLocate the databases now?"), vbYesNo | vbCritical,
                       QStringLiteral("Message"))
                == vbYes)
                LocateDatabase();
            return false;
        }
        MsgBox(f.description(), vbCritical, QStringLiteral("Message"));
        return false;
    }

    CheckPassword();                               // 7
    if (DialogCancelled || ProgramEnding()) {
        EndProgram(0);
        return false;
    }

    LoadUsers();                                   // 8
    if (ProgramEnding()) return false;

    CurrentDate = today();                         // 9
    CurrentMonth = QString::number(Clock::today().month());
    ShowCurrentDate();                             // 10
    QApplication::restoreOverrideCursor();         // 11
    // The registered add-ins are on the Tools menu from the start.
    RebuildAddinMenu(mnuTools);
    return true;
}

void frmMain::CheckPassword()
{
    // The first row of settings holds the program password (its stored form);
    // with no row, PasswordToCheck keeps its value.
    const QVariant stored = StoredProgramPassword();
    if (stored.isValid()) PasswordToCheck = stored.toString();
    if (!PasswordToCheck.isEmpty()) AskPassword(PasswordToCheck);
}

// --- users ---------------------------------------------------------------------

void frmMain::fillUsers()
{
    const QSignalBlocker blocker(cboUser);
    cboUser->clear();
    for (const auto& [name, id] : UserNamesAndIds()) cboUser->addItem(name, id);
    cboUser->setCurrentIndex(-1);
}

void frmMain::showStoredUserNames()
{
    QHash<QString, QString> names;
    for (const auto& [name, id] : UserNamesAndIds()) names.insert(id.toString(), name);
    for (int i = 0; i < cboUser->count(); ++i) {
        const auto stored = names.constFind(cboUser->itemData(i).toString());
        if (stored != names.cend() && *stored != cboUser->itemText(i)) cboUser->setItemText(i, *stored);
    }
}

bool frmMain::userExistsOrEnd()
{
    if (ProgramEnding()) return false;
    // The program never runs without a user.
    if (AnyUserExists()) return true;
    EndProgram(0);
    return false;
}

void frmMain::LoadUsers()
{
    fillUsers();                                   // 1-2
    if (cboUser->count() > 0) {                    // 3
        cboUser->setCurrentIndex(0);
        return;
    }
    show();                                        // 4: no user yet
    CurrentUserId = QStringLiteral("0");
    NewUser = true;
    runUserSettings();
    if (!userExistsOrEnd()) return;
    fillUsers();                                   // 5
    if (cboUser->count() > 0) cboUser->setCurrentIndex(0);
    runNewUserWeighIn();                           // 6
}

void frmMain::switchUser()
{
    const int index = cboUser->currentIndex();
    if (index < 0) return;                         // 1
    cmdRemoveUser->setEnabled(true);               // 2
    CurrentUserId = cboUser->itemData(index).toString();   // 3
    CurrentUserName = cboUser->itemText(index);
    Form::unloadAll();                             // 4
    ShowPoints = 0;                                // 5

    const QSqlRecord row = UserInfoRecord(CurrentUserId.toLongLong());   // 6
    const bool found = !row.isEmpty();
    // A column of a missing row reads as Null.
    const auto field = [&](const char* name) {
        return found ? row.value(QString::fromLatin1(name)) : QVariant();
    };
    const auto text = [&](const char* name) {
        const QVariant v = field(name);
        return v.isNull() ? QString() : v.toString();
    };

    CurrentUserName = text("Name");                // 7
    if (found && cboUser->itemText(index) != CurrentUserName) cboUser->setItemText(index, CurrentUserName);
    CurrentUserSex = text("sex");
    WeightUnit = text("WorkoutIn");
    PrefillWorkout = YesNoValue(field("Prefill"));
    UseIntensity = YesNoValue(field("UseIntensity"));
    ShowPoints = roundWhole(LenientNumberOrZero(text("points")), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max());
    ShowNutrition = YesNoValue(field("shownutrition"));
    ShowWorkouts = YesNoValue(field("showworkouts"));
    ShowCardio = YesNoValue(field("showcardio"));
    ShowWellness = YesNoValue(field("showwellness"));
    RemindMedications = YesNoValue(field("remind"));
    if (RemindMedications) {
        ResetMedicationReminder();
        timerWellness->start();
    }
    else
        timerWellness->stop();
    RestSeconds = roundWhole(LenientNumberOrZero(text("rest")), -32768, 32767);
    WorkoutCategory = text("category");
    if (WorkoutCategory.isEmpty()) WorkoutCategory = QStringLiteral("Strength Training");

    mnuNutrition->menuAction()->setVisible(ShowNutrition);   // 8
    mnuWorkouts->menuAction()->setVisible(ShowWorkouts);
    mnuExercise->menuAction()->setVisible(ShowCardio);

    // 9. The user's language, English when translations has no column of
    // that name.
    UseUserLanguage(text("language"));

    openCalendarWindow();                          // 11
}

void frmMain::addUser()
{
    Form::unloadAll();                             // 1
    CurrentUserId.clear();                         // 2
    CurrentDate = today();
    CurrentUserName.clear();
    NewUser = true;                                // 3
    DialogCancelled = false;
    runUserSettings();                             // 4
    if (ProgramEnding()) return;

    const qlonglong id = CurrentUser().value_or(0);
    if (DialogCancelled || id < 1) {               // 5: no user was created
        if (cboUser->currentIndex() >= 0)
            switchUser();
        else if (cboUser->count() > 0)
            cboUser->setCurrentIndex(0);
        return;
    }

    // 6. The new user joins the list in name order and becomes current.
    int pos = 0;
    while (pos < cboUser->count()
           && QString::compare(cboUser->itemText(pos), CurrentUserName, Qt::CaseInsensitive) <= 0)
        ++pos;
    {
        const QSignalBlocker blocker(cboUser);
        cboUser->insertItem(pos, CurrentUserName, id);
    }
    if (cboUser->currentIndex() == pos)
        switchUser();
    else
        cboUser->setCurrentIndex(pos);
    runNewUserWeighIn();
}

void frmMain::deleteUser()
{
    const int index = cboUser->currentIndex();
    if (index < 0) return;                         // 1
    const auto user = CurrentUser();
    if (!user) return;
    const qlonglong id = *user;

    // 2-3. A user with a password of their own must give it first.
    const QVariant stored = StoredUserPassword(id);
    PasswordToCheck = stored.isNull() ? QString() : stored.toString();
    if (!PasswordToCheck.isEmpty() && !askUserPassword(PasswordToCheck)) return;

    // 4
    // Only the fixed words are translated: a name is no text of the program.
    const QString question = TranslateText(QStringLiteral("Permanently Delete")) + QLatin1Char(' ') + CurrentUserName
                           + QLatin1Char('?');
    if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes) return;

    Form::unloadAll();                             // 5

    try {                                          // 6-7: all of the user's rows, or none
        DeleteUserRows(CurrentUserId);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The user could not be deleted; nothing was removed"), QStringLiteral("Message"));
        switchUser();   // the user stays current, with the calendar reopened
        return;
    }

    CurrentUserId.clear();                         // 8
    CurrentUserName.clear();
    NewUser = false;
    {                                              // 9
        const QSignalBlocker blocker(cboUser);
        cboUser->removeItem(index);
        cboUser->setCurrentIndex(-1);
    }
    if (cboUser->count() > 0) {                    // 10
        cboUser->setCurrentIndex(0);
        return;
    }

    // 11. The last user is gone: create a new one, or end.
    cmdRemoveUser->setEnabled(false);
    CurrentUserId.clear();
    CurrentDate = today();
    CurrentUserName.clear();
    NewUser = true;
    DialogCancelled = false;
    runUserSettings();
    if (!userExistsOrEnd()) return;
    LoadUsers();
    if (ProgramEnding()) return;
    runNewUserWeighIn();
}

// --- navigation ------------------------------------------------------------------

bool frmMain::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && TaskPanel1->isAncestorOf(focus)) {
        const QList<QWidget*> band = TabStops(TaskPanel1);
        if (!band.isEmpty() && focus == (next ? band.last() : band.first())) {
            const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
            QList<QWidget*> inside;
            if (QMdiSubWindow* sub = mdiArea->activeSubWindow(); sub && sub->widget()) inside = TabStops(sub->widget());
            if (!inside.isEmpty())
                (next ? inside.first() : inside.last())->setFocus(reason);
            else
                (next ? band.first() : band.last())->setFocus(reason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TaskPanel1 && event->type() == QEvent::Resize) fitNavigation();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::fitNavigation()
{
    // The buttons from the first after the day stand at their designed
    // places when the band has the room. When it has less, they keep their
    // order and their designed gaps: each has the width its picture and
    // caption ask for and a like share of what is left. When the band is
    // narrower than that, each keeps the width its caption is drawn whole in
    // and gives up a part of the rest in step with how much it has; only
    // when the band is narrower than even the captions do they share it by
    // their designed widths, the captions then ended by the program style and
    // shown whole on hover.
    constexpr int first = 1;
    QVector<int> order;
    for (int i = first; i < int(Navigation.size()); ++i)
        if (i != 8) order << i;
    std::sort(order.begin(), order.end(), [](int a, int b) { return Navigation[a].left < Navigation[b].left; });
    const int designLeft = Navigation[order.first()].left;
    const int designRight = Navigation[order.last()].left + 1200;
    const int leftPx = TwipsToPixelsX(designLeft);
    const int designPx = TwipsToPixelsX(designRight) - leftPx;
    const int roomPx = TaskPanel1->width() - leftPx - 2;
    if (roomPx <= 0 || roomPx >= designPx) {
        for (int i : order) PushButton1[i]->setGeometry(TwipsRect(Navigation[i].left, 30, 1200, 870));
        return;
    }
    const QRect design = TwipsRect(designLeft, 30, 1200, 870);
    int gapsPx = 0;
    int asked = 0;
    int whole = 0;
    QVector<int> gaps, hints, least;
    for (int k = 0; k < order.size(); ++k) {
        QToolButton* b = PushButton1[order[k]];
        hints << b->sizeHint().width();
        least << std::min(hints.last(), CaptionWidth(b));
        asked += hints.last();
        whole += least.last();
        if (k > 0) {
            const int gap = TwipsToPixelsX(Navigation[order[k]].left - Navigation[order[k - 1]].left - 1200);
            gaps << std::max(0, gap);
            gapsPx += gaps.last();
        }
    }
    const auto place = [&](const QVector<int>& widths) {
        int x = leftPx;
        for (int k = 0; k < order.size(); ++k) {
            PushButton1[order[k]]->setGeometry(x, design.y(), widths[k], design.height());
            x += widths[k] + (k < gaps.size() ? gaps[k] : 0);
        }
    };
    if (asked + gapsPx <= roomPx) {
        const int extra = (roomPx - gapsPx - asked) / int(order.size());
        QVector<int> widths;
        for (int hint : hints) widths << hint + extra;
        place(widths);
        return;
    }
    if (whole + gapsPx <= roomPx) {
        // What is left past the whole captions, shared by what each asked
        // for beyond its caption.
        const int left = roomPx - gapsPx - whole;
        const int spare = asked - whole;
        QVector<int> widths;
        for (int k = 0; k < order.size(); ++k)
            widths << least[k] + (spare > 0 ? int(std::floor(double(left) * (hints[k] - least[k]) / spare)) : 0);
        place(widths);
        return;
    }
    const double scale = double(roomPx) / designPx;
    for (int i : order) {
        const QRect r = TwipsRect(Navigation[i].left, 30, 1200, 870);
        const int x = leftPx + int(std::floor((r.x() - leftPx) * scale));
        const int right = leftPx + int(std::floor((r.x() + r.width() - leftPx) * scale));
        PushButton1[i]->setGeometry(x, r.y(), right - x, r.height());
    }
}

void frmMain::navigate(int index)
{
    if (index < 0 || index >= int(Navigation.size()) || index == 8) return;
    const QString view = navigationView(index);
    if (!view.isEmpty()) CurrentView = view;       // a child window
    if (index == 6) NewUser = false;               // Settings edits the current user
    showNavigationTarget(index);
}

void frmMain::stepDay(int days)
{
    QDate day = ParseStoredDate(CurrentDate);
    if (!day.isValid()) return;
    day = day.addDays(days);
    CurrentDate = FormatStoredDate(day);
    ShowCurrentDate();
    showDayInCalendar(day);
}

void frmMain::ShowCurrentDate()
{
    const QDate date = ParseStoredDate(CurrentDate);
    PushButton1[0]->setText(date.isValid() ? FormatDateCaption(date) : QString());
}

// --- windows of other areas ----------------------------------------------------------

void frmMain::openCalendarWindow()
{
    auto* calendar = DefaultInstance<frmMainCalendar>();
    calendar->Show();
    if (!calendar->isLoaded() || calendar->isUnloaded()) return;
    calendar->Timer5->start();
    calendar->ShowDay(QString());
}

void frmMain::runUserSettings() { DefaultInstance<frmUserInfo>()->ShowModal(); }

void frmMain::runWeighIn() { OpenWeighIn(true); }

void frmMain::runNewUserWeighIn()
{
    runWeighIn();
    // The new user's set-up ends with their first weigh-in: from now on the
    // weigh-in's close box drops unsaved edits, as after a restart.
    NewUser = false;
}

bool frmMain::askUserPassword(const QString& stored) { return AskPassword(stored); }

void frmMain::showNavigationTarget(int index)
{
    switch (index) {
    case 0: DefaultInstance<frmMainCalendar>()->Show(); break;
    case 1: OpenWorkoutWindow(); break;
    case 4: runWeighIn(); break;
    case 2: ShowCardioWindow(); break;
    case 3: ShowNutritionWindow(); break;
    case 5: ShowJournalWindow(); break;
    case 7: ShowWellnessWindow(); break;
    case 6: runUserSettings(); break;
    case 11: ShowCalculator(); break;
    case 9: ShowSummaryWindow(); break;
    case 10: OpenShoppingLists(); break;
    default: break;
    }
}

void frmMain::showDayInCalendar(const QDate& day)
{
    // The calendar reports the new selection itself, and reloads what it must.
    if (auto* calendar = ExistingInstance<frmMainCalendar>(); calendar && calendar->isLoaded())
        calendar->Cal->showDay(day, true);
}

void frmMain::showWebView(bool modal) { ShowWebView(modal); }

// --- menu items ------------------------------------------------------------------------

void frmMain::showHelpPage(const QString& page, bool modal)
{
    ReportPage = page;
    showWebView(modal);
}

void frmMain::downloadFromExchange(const QString& mode)
{
    DialogText = mode;
    showWebView(true);
    DialogText.clear();
}

void frmMain::printerSetup()
{
    // Chooses the program's printer, which every later print uses; a cancel
    // keeps the one chosen before.
    ShowPrintDialog(ProgramPrinter(), QStringLiteral("Printer Setup"));
}

void frmMain::printCalendar()
{
    // The calendar prints what it shows; a cancelled set-up ends quietly.
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    if (!calendar || !calendar->isLoaded()) return;
    CalendarControl* cal = calendar->Cal;
    if (!cal->printPageSetup()) return;
    cal->setPrintTitle(QStringLiteral("Calendar for ") + cboUser->currentText());
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    cal->printPreview(true, 0, 0, std::abs(PixelsToTwipsX(screen.width()) - 500),
                      std::abs(PixelsToTwipsY(screen.height()) - 500));
}

void frmMain::openContactPage()
{
    // Without a browser to open it, the person is told where the page is.
    if (!OpenInBrowser(QUrl(ContactPageUrl())))
        MsgBox(QStringLiteral("No web browser could be opened. The support page is at:\n") + ContactPageUrl(),
               vbInformation, QStringLiteral("Quorvane Support"));
}

void frmMain::editUserSettings()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NewUser = false;
    DialogCancelled = true;
    runUserSettings();
    DialogCancelled = false;
    // The settings window restores the pointer when it has loaded.
    ReleaseWaitCursor();
}

void frmMain::Arrange(int index)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) windows.append(w);
    if (windows.isEmpty()) return;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(windows.size());
    if (index == 2) {
        // Each a title bar below and right of the one behind, all of one
        // size, but never below a window's own least size: the area scrolls
        // to the rest, and every title bar shows to bring its window forward.
        mdiArea->horizontalScrollBar()->setValue(mdiArea->horizontalScrollBar()->minimum());
        mdiArea->verticalScrollBar()->setValue(mdiArea->verticalScrollBar()->minimum());
        const int step = windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 4;
        const QSize each = (area.size() - QSize(step, step) * (n - 1)).expandedTo(QSize(1, 1));
        for (int i = 0; i < n; ++i) {
            windows[i]->showNormal();
            windows[i]->setGeometry(QRect(QPoint(i * step, i * step), each.expandedTo(windows[i]->minimumSizeHint())));
            windows[i]->raise();
        }
        mdiArea->setActiveSubWindow(windows.last());
        return;
    }
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (index == 0) {   // one above another, each the full width
            const int h = area.height() / n;
            windows[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {            // side by side, each the full height
            const int w = area.width() / n;
            windows[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

static int stateNumber(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void frmMain::QueryUnload()
{
    // Each write is tried on its own; a failed write is passed over.
    Settings::setWindowState(stateNumber(windowState()));
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    Settings::setWindowGeometry(
        QRect(PixelsToTwipsX(g.x()), PixelsToTwipsY(g.y()), PixelsToTwipsX(g.width()), PixelsToTwipsY(g.height())));
}

void frmMain::Unload()
{
    Settings::setWindowState(stateNumber(windowState()));
    Settings::setWindowColor(WindowColor);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (ProgramEnding()) {   // Exit: nothing is written
        event->accept();
        return;
    }
    // The close box is the person's: a window that asks is answered as they
    // answer, and one that stays keeps the program. A signal asks nothing.
    QueryUnload();
    if (!Form::unloadAll(nullptr, endingOnSignal_ ? Form::vbAppWindows : Form::vbFormCode, endingOnSignal_)) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

void frmMain::EndOnSignal()
{
    endingOnSignal_ = true;
    close();
}

} // namespace qv
