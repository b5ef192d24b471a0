/*
 * Drives a recorded main window the way a user would, through its navigation bar, day buttons,
 * launcher and menus, and checks what comes of it. A press goes through the window's own code and
 * arrives at the overrides of TestMain, which note the target, the view mode or the globals as
 * they stood at that moment. Some overrides then call the real window code, so a test that opens a
 * modal window scripts its answer with responder() first. Expectations are read partly from those
 * notes and partly from the shared globals CurrentView, CurrentDate, NewUser and DialogCancelled,
 * which tests set to a known value before they act.
 */
#include "MainWindowTestSupport.h"
#include "platform/Twips.h"
#include "support/BrowserRecorder.h"
#include "support/Keys.h"
#include "mainwindow/CalendarPopup.h"

#include "mainwindow/frmTerms.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>

using namespace qv;
using namespace qv::test;

namespace {

// Gives each test a fresh main window and a database holding one user, Alice. The window is not
// shown here; a test that needs real layout or keyboard focus calls show() itself.
class NavigationTest : public QvTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because AddUser needs its database, and Alice is added
        // before LoadUsers so that the window finds her in the user list.
        QvTest::SetUp();
        AddUser("Alice");
        w = std::make_unique<TestMain>();
        w->LoadUsers();
    }
    void TearDown() override
    {
        // The window goes before the base tears down what it works on; left to the member's
        // destructor, it would outlive that step.
        w.reset();
        QvTest::TearDown();
    }
    // Stands for the areas being wired in: their buttons become usable.
    void enableNavigation()
    {
        // click() does nothing on a disabled button, so tests that press the bar call this first.
        // The loop also enables the hidden button 8.
        for (QToolButton* b : w->PushButton1) b->setEnabled(true);
    }
    std::unique_ptr<TestMain> w;
};

TEST_F(NavigationTest, TheBarShowsElevenButtonsAtTheirPlaces)
{
    // Indexed by button number. Entries 0 and 8 are blank because the loop skips them: 0 carries
    // the date as its caption and 8 is hidden.
    const char* captions[] = {"", "Workouts", "Cardio", "Nutrition", "Weigh In", "Journal", "Settings", "Wellness",
                              "", "Progress", "Shoping List", "Calculator"};
    // Left edges in twips, by button number and not in screen order: button 4 at 10905 stands to
    // the right of button 5 at 9690, and button 7 at 8460 comes before both.
    const int lefts[] = {2970, 4770, 6000, 7230, 10905, 9690, 12127, 8460, 0, 13350, 14570, 15780};
    for (int i = 1; i < 12; ++i) {
        if (i == 8) continue;
        EXPECT_EQ(w->PushButton1[i]->text(), captions[i]) << i;
        EXPECT_EQ(w->PushButton1[i]->x(), TwipsToPixelsX(lefts[i])) << i;
        // isHidden() reads the button's own state. isVisible() would be false for all of them
        // here, since the window itself is never shown.
        EXPECT_FALSE(w->PushButton1[i]->isHidden()) << i;
        EXPECT_FALSE(w->PushButton1[i]->icon().isNull()) << i;
    }
    EXPECT_TRUE(w->PushButton1[8]->isHidden());
    EXPECT_EQ(w->PushButton1[0]->x(), TwipsToPixelsX(2970));
    EXPECT_EQ(w->cmdDateInc->toolTip(), "Go ahead by a day");

    // The user's view preferences do not touch the bar.
    Exec(UserDb(), "UPDATE User_Info SET shownutrition = 0, showworkouts = 0, showcardio = 0, showwellness = 0");
    // Takes the window through its change of user after the flags were written to the table. The
    // menus follow those flags, but the bar must come out as before, with button 8 the one hidden.
    w->switchUser();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w->PushButton1[i]->isHidden(), i == 8) << i;
}

// Checks the layout by relations while the band is narrow (order, no covering, inside the band)
// and by exact rectangles once it is wide again, which also shows that the squeeze is undone.
TEST_F(NavigationTest, ANarrowBandDrawsTheButtonsCloserAndAWideOneKeepsTheDesign)
{
    w->show();
    // The right end of the last button as designed: left edge 15780 plus width 1200, which is
    // 16980 twips.
    const int designEnd = TwipsToPixelsX(15780 + 1200);
    w->resize(designEnd * 2 / 3, 700);
    QApplication::processEvents();
    // Stops here if the window did not become narrower than the design, for the checks below would
    // then say nothing about squeezing.
    ASSERT_LT(w->TaskPanel1->width(), designEnd);
    QList<QToolButton*> shown;
    for (int i = 1; i < 12; ++i)
        if (i != 8) shown.append(w->PushButton1[i]);
    // Button numbers do not run from left to right, so neighbours can be compared only after
    // sorting by position.
    std::sort(shown.begin(), shown.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    EXPECT_LE(shown.last()->geometry().right(), w->TaskPanel1->width()) << "Calculator is inside the band";
    EXPECT_EQ(shown.last(), w->PushButton1[11]);
    for (int k = 1; k < shown.size(); ++k)
        EXPECT_LE(shown[k - 1]->geometry().right(), shown[k]->x()) << "no button covers the next";
    EXPECT_GE(shown.first()->x(), w->cmdDateInc->geometry().right()) << "the day buttons stay clear";

    w->resize(designEnd + 200, 700);
    QApplication::processEvents();
    // Entry 0 is a filler, since the loop starts at 1. Each button must return to its designed
    // rectangle: top 30, width 1200 and height 870 twips.
    const int lefts[] = {0, 4770, 6000, 7230, 10905, 9690, 12127, 8460, 0, 13350, 14570, 15780};
    for (int i = 1; i < 12; ++i) {
        if (i != 8) {
            EXPECT_EQ(w->PushButton1[i]->geometry(), TwipsRect(lefts[i], 30, 1200, 870)) << i;
        }
    }
}

// Buttons that show a view in the main window change CurrentView; weigh-in, settings, shopping
// list and calculator open over it and must leave it as it was.
TEST_F(NavigationTest, ButtonsSetCurrentViewAndModalOnesLeaveIt)
{
    enableNavigation();
    struct Case { int index; const char* view; };
    for (const Case c : {Case{0, "Calendar"}, Case{1, "Workouts"}, Case{2, "Exercise"}, Case{3, "Nutrition"},
                         Case{7, "Wellness"}, Case{5, "Journal"}, Case{9, "Summary"}}) {
        CurrentView = "Journal";
        w->targets.clear();
        w->PushButton1[c.index]->click();
        EXPECT_EQ(CurrentView, c.view) << c.index;
        EXPECT_EQ(w->targets, QList<int>({c.index}));
    }
    // Index 4 needs no scripted answer, because TestMain only counts the weigh-in unless
    // realWeighIn is set. The other three open real modal windows, which the responder has to
    // close.
    for (int index : {4, 6, 10, 11}) {
        CurrentView = "Nutrition";
        w->targets.clear();
        if (index == 6) responder().closeModal("frmUserInfo");
        if (index == 11) responder().closeModal("Calculator");
        if (index == 10) responder().closeModal("frmShop");
        w->PushButton1[index]->click();
        EXPECT_EQ(CurrentView, "Nutrition") << index;
        EXPECT_EQ(w->targets, QList<int>({index}));
    }
    w->navigate(8);   // no such button
    // The list still holds 11 from the last pass of the loop, so an unchanged list shows that
    // navigate(8) never reached a target.
    EXPECT_EQ(w->targets, QList<int>({11}));
    // The order is that of the loop, 6, 10, 11. The weigh-in is missing because its window was not
    // really opened.
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmUserInfo", "frmShop", "Calculator"}));
}

TEST_F(NavigationTest, SettingsButtonEditsTheCurrentUser)
{
    enableNavigation();
    // Starts from the wrong value on purpose: the button has to clear NewUser before the settings
    // window opens, and TestMain records the flag at that moment.
    NewUser = true;
    responder().closeModal("frmUserInfo");
    w->PushButton1[6]->click();
    ASSERT_EQ(w->settings.size(), 1);
    EXPECT_FALSE(w->settings[0].newUser);
    EXPECT_EQ(CurrentUserName, "Alice");

    w->PushButton1[4]->click();
    EXPECT_EQ(w->weighIns, 1);
}

// Picks each destination from inside the modal launcher. TestMain notes whether the launcher was
// still loaded when the target was shown, and that note must be false.
TEST_F(NavigationTest, LauncherClosesBeforeItsDestinationOpens)
{
    enableNavigation();
    struct Case { int index; const char* caption; const char* view; };
    // The last case, the weigh-in, expects the starting view "Calendar", because that button
    // leaves CurrentView alone.
    for (const Case c : {Case{1, "Do a Workout", "Workouts"}, Case{2, "Enter Cardio Exercise", "Exercise"},
                         Case{3, "Enter Nutrition", "Nutrition"},
                         Case{7, "Track Wellness, Readings and Medications", "Wellness"},
                         Case{5, "Make a Journal Entry", "Journal"}, Case{4, "Do a Weigh In", "Calendar"}}) {
        CurrentView = "Calendar";
        w->targets.clear();
        w->launcherLoadedAtTarget.clear();
        QString caption;
        // Registered before ShowModal, which does not return until the launcher is closed. The
        // click inside the handler is what closes it.
        responder().onModal("frmQuickPick", [&](QDialog* d) {
            auto* launcher = static_cast<frmQuickPick*>(d);
            caption = launcher->PushButton1[c.index]->text();
            EXPECT_EQ(d->windowTitle(), " What do you want to do today?");
            launcher->PushButton1[c.index]->click();
        });
        DefaultInstance<frmQuickPick>()->ShowModal();
        // Lets events still queued run before the results are read.
        processEvents();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(CurrentView, c.view) << c.index;
        EXPECT_EQ(w->targets, QList<int>({c.index}));
        EXPECT_EQ(w->launcherLoadedAtTarget, QList<bool>({false}));
        EXPECT_FALSE(IsLoaded<frmQuickPick>());
    }

    // Its close box opens nothing.
    w->targets.clear();
    // Closing the launcher without a choice must unload it and leave the list of targets empty.
    responder().closeModal("frmQuickPick");
    DefaultInstance<frmQuickPick>()->ShowModal();
    processEvents();
    EXPECT_TRUE(w->targets.isEmpty());
    EXPECT_FALSE(IsLoaded<frmQuickPick>());
}

TEST_F(NavigationTest, LauncherOffersOnlyWhatTheBarCanOpen)
{
    // One button is set on and one off before the launcher is fetched, so its own buttons can be
    // seen to take over the state of the bar.
    w->PushButton1[3]->setEnabled(true);
    w->PushButton1[7]->setEnabled(false);
    auto* launcher = DefaultInstance<frmQuickPick>();
    EXPECT_TRUE(launcher->PushButton1[3]->isEnabled());
    EXPECT_FALSE(launcher->PushButton1[7]->isEnabled());
    // The launcher has no button for 0 and 6, and those entries are null pointers. Code that loops
    // over its buttons has to check for that.
    EXPECT_EQ(launcher->PushButton1[0], nullptr);
    EXPECT_EQ(launcher->PushButton1[6], nullptr);
    // The default instance is shared by the whole program, and this test never runs it modally, so
    // it is unloaded by hand to keep it out of later tests.
    launcher->unloadForm();
}

TEST_F(NavigationTest, DayStepsFollowTheCalendar)
{
    struct Case { const char* from; int days; const char* to; };
    // Steps that cross a month: back from 1 March gives 29 February in the leap year 2024 but 28
    // February in 2023, and 31 December steps into the next year.
    for (const Case c : {Case{"2024-03-01", -1, "2024-02-29"}, Case{"2025-12-31", 1, "2026-01-01"},
                         Case{"2023-03-01", -1, "2023-02-28"}, Case{"2026-01-31", 1, "2026-02-01"}}) {
        CurrentDate = c.from;
        CurrentMonth = QString::number(QDate::fromString(c.from, "yyyy-MM-dd").month());
        // CurrentMonth must stay with the month stepped from: going from 2026-01-31 to 2026-02-01
        // it remains "1".
        const QString month = CurrentMonth;
        w->calendarDays.clear();
        (c.days < 0 ? w->cmdDateDec : w->cmdDateInc)->click();
        const QDate to = QDate::fromString(c.to, "yyyy-MM-dd");
        EXPECT_EQ(CurrentDate, c.to);
        EXPECT_EQ(w->PushButton1[0]->text(), FormatDateCaption(to));
        EXPECT_EQ(w->calendarDays, QList<QDate>({to}));
        EXPECT_EQ(CurrentMonth, month);
    }
    // Reads the caption left by the last case, 2026-02-01; the day has two digits.
    EXPECT_TRUE(w->PushButton1[0]->text().endsWith("01, 2026"));
}

TEST_F(NavigationTest, DayStepKeepsItsFormUnderAnotherLocale)
{
    // The first run only starts this test again under the German locale and returns. The steps
    // below run in that second run.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    CurrentDate = "2026-03-31";
    w->stepDay(1);
    // The stored date keeps its year-month-day digits in any locale; only the month name in the
    // caption follows the system's language.
    EXPECT_EQ(CurrentDate, "2026-04-01");
    EXPECT_EQ(w->PushButton1[0]->text(), QLocale::system().monthName(4, QLocale::ShortFormat) + " 01, 2026");
}

// One expected row of a menu. An empty name stands for a separator, whose caption is not compared.
struct MenuItem {
    const char* name;
    const char* caption;
    bool visible;
};

// Each menu of a menu bar has a letter of its own, and Alt with that letter
// opens that menu: no two menus share one, so none is out of the keys' reach.
TEST_F(NavigationTest, AltWithEachMenusLetterOpensThatMenu)
{
    w->show();
    // Alt with a letter reaches the menu bar of the active window only, so the window is shown and
    // activated first.
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    QStringList letters;
    for (QAction* a : w->menuBar()->actions()) {
        if (!a->isVisible() || !a->menu()) continue;
        // mnemonic() turns the letter after the ampersand into a key sequence: "&File" gives
        // Alt+F, and a caption without one gives an empty sequence.
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        ASSERT_FALSE(key.isEmpty()) << a->text().toStdString() << " has no letter";
        EXPECT_FALSE(letters.contains(key.toString())) << a->text().toStdString() << " shares " << key.toString().toStdString();
        letters << key.toString();
        // Only the letter is taken from the sequence, since Alt is passed separately: Alt+F
        // becomes the key F with the Alt modifier.
        qv::test::PressKey(w.get(), Qt::Key(key[0].key()), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), a->menu()) << key.toString().toStdString() << " opens "
                                                               << a->text().toStdString();
        // An open menu would take the next key press itself, so it is closed before the next
        // letter is tried.
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
        QApplication::processEvents();
    }
    // Keeps the test from passing on an empty bar, where the loop would check nothing.
    EXPECT_GE(letters.size(), 8);
}

TEST_F(NavigationTest, TheMenuBarAsDesigned)
{
    // The ampersands are part of the comparison. Workouts uses its o, as W belongs to Window.
    const QStringList tops = {"&File", "&Nutrition", "W&orkouts", "&Cardio", "&User", "&Tools", "&Window", "&Help"};
    QStringList shown;
    for (QAction* a : w->menuBar()->actions()) shown.append(a->text());
    EXPECT_EQ(shown, tops);

    // Rows stand in menu order, separators included, so a new menu item needs a row at the same
    // position here.
    const std::vector<std::pair<QMenu*, std::vector<MenuItem>>> menus = {
        {w->mnuFile,
         {{"itemPrintSetup", "Printer &Setup...", true}, {"itmPrintCalendar", "&Print Calendar...", true}, {"", "", true},
          {"itmimportv5", "&Import Data from Quorvane 6...", true}, {"", "", true},
          {"itemLocateDatabase", "&LocateDatabase...", true}, {"itmBackupDatabase", "&Backup Database...", true},
          {"", "", true}, {"itmTranslate", "&Translations...", true},
          {"itmImportUSDA", "Import USDA Database...", true}, {"itmfixgrams", "Fix Grams where possible...", false},
          {"itmExportCal", "&Export Calendar...", false}, {"", "", true},
          {"itmBackColorAction", "&Back Color...", false}, {"", "", true}, {"itemExit", "E&xit", true}}},
        {w->mnuNutrition,
         {{"itmFoodList", "&Add/Edit Foods....", true}, {"mnuRecipeBook", "&Recipe Book...", true}, {"", "", true},
          {"itmdownloadfoods", "Download Web Foods...", true}, {"mnuWebRecipes", "Download Web Recipes...", false},
          {"", "", true}, {"itmNutritionCategories", "Edit Food Categories...", true},
          {"mnuViewShoppingCart", "Shopping &List...", true}}},
        {w->mnuWorkouts,
         {{"itemStrengthGoals", "&Setup Training Info...", true}, {"", "", true},
          {"itemExcercises", "&Add/Edit Exercises...", true},
          {"itmSetupWorkoutCategories", "Setup &Types of Workouts...", true}, {"", "", true},
          {"mnuWebWorkout", "Download Web Workouts...", true}, {"itmWebexercises", "Download Web Exercises...", true}}},
        {w->mnuExercise,
         {{"itemAerobicList", "&Add/Edit Cardio Exercises...", true},
          {"itmExerciseCategories", "Exercise  &Categories...", true}, {"", "", true},
          {"itmTrainingPlans", "&Training Plans...", true},
          {"mnuWebTrainingPlans", "&Download Training Plans...", false}}},
        {w->mnuAthlete,
         {{"itemPreferences", "&User Settings...", true}, {"itmWeighIn", "&Weigh In...", true},
          {"itmSummary", "S&ummary...", true}, {"", "", true}, {"itemPassword", "&Set a Password...", true},
          {"itmNewsBar", "&News Bar", false}, {"itmSelectPalmUser", "&Setup Sync...", false}}},
        {w->mnuTools, {{"itmAddins", "Setup &Addins...", true}, {"", "", true}, {"itm1_0", "item1", false}}},
        {w->mnuWindow,
         {{"itmArrange_0", "Tile &Horizontally", true}, {"itmArrange_1", "Tile &Vertically", true},
          {"itmArrange_2", "&Cascade", true}}},
        {w->mnuHelp,
         {{"itemhelpAbout", "&About...", true}, {"itmSupport", "&Quorvane Support...", true}, {"", "", true},
          {"itemHelpContents", "&Help File...", true}, {"itmhelpglos", "&Glossary...", true},
          {"itmhelpMeasure", "&Measurements...", true}, {"itmhelpFormulas", "&Using Formulas...", true},
          {"", "", true}, {"itemTerms", "&Terms of Use...", true}, {"", "", true},
          {"itemUpdate", "Check for Updates...", true}}},
    };
    for (const auto& [menu, items] : menus) {
        const QList<QAction*> actions = menu->actions();
        // Checked before the rows are compared, because the loop reads the actions by the index of
        // the expected row.
        ASSERT_EQ(actions.size(), qsizetype(items.size())) << menu->objectName().toStdString();
        for (size_t i = 0; i < items.size(); ++i) {
            QAction* a = actions[qsizetype(i)];
            const MenuItem& m = items[i];
            EXPECT_EQ(a->isSeparator(), !*m.name) << menu->objectName().toStdString() << " " << i;
            if (*m.name) {
                EXPECT_EQ(a->objectName(), m.name);
                EXPECT_EQ(a->text(), m.caption);
                EXPECT_TRUE(a->shortcut().isEmpty()) << m.name;
            }
            EXPECT_EQ(a->isVisible(), m.visible) << menu->objectName().toStdString() << " " << i;
            // A hidden item must also count as disabled.
            if (!m.visible) { EXPECT_FALSE(a->isEnabled()) << m.name; }
        }
    }
    // The foods, workouts and exercises of the exchange are imported.
    for (QAction* a : {w->itmdownloadfoods, w->mnuWebWorkout, w->itmWebexercises})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The calendar pop-up ends with the two hidden online-account items.
    EXPECT_EQ(w->mnupopup, CalendarPopup::instance());
    const QList<QAction*> popup = w->mnupopup->actions();
    // The two entries before the end are read by position, so the size is checked first.
    ASSERT_GE(popup.size(), 3);
    EXPECT_EQ(popup[popup.size() - 2], w->itmSynctoQVOnline);
    EXPECT_EQ(popup.back(), w->itmQVOnline);
    for (QAction* a : {w->itmSynctoQVOnline, w->itmQVOnline}) EXPECT_FALSE(a->isVisible());
    // Hidden, but wired: the day's log goes through the account window, the
    // day comes back through "Login".
    QStringList opened;
    for (const char* window : {"frmOnlineLogin", "frmQVOnline"})
        responder().onModal(window, [&opened, window](QDialog* d) {
            opened << window;
            d->close();
        });
    // trigger() reaches the handler of a hidden action too, so the wiring can be tested without
    // showing the item.
    w->itmSynctoQVOnline->trigger();
    w->itmQVOnline->trigger();
    EXPECT_EQ(opened, QStringList({"frmOnlineLogin", "frmQVOnline"}));
    // No busy cursor may be left behind once both windows have closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->itmNewsBar->isChecked() && w->itmNewsBar->isVisible());
    EXPECT_TRUE(w->itemExit->isEnabled());
    EXPECT_TRUE(w->itemTerms->isEnabled());
}

TEST_F(NavigationTest, MenusFollowTheUsersViewFlags)
{
    // Bob's three flags are off while Alice's menus show, so going to him and back tests both
    // hiding and showing again.
    const qlonglong bob = AddUser("Bob", {{"shownutrition", 0}, {"showworkouts", 0}, {"showcardio", 0}});
    w->LoadUsers();
    ASSERT_EQ(w->cboUser->count(), 2);
    EXPECT_TRUE(w->mnuNutrition->menuAction()->isVisible());
    w->cboUser->setCurrentIndex(1);
    ASSERT_EQ(CurrentUserId, QString::number(bob));
    // A menu's entry on the bar is its menuAction(); that is what is hidden, not the menu widget.
    for (QMenu* m : {w->mnuNutrition, w->mnuWorkouts, w->mnuExercise}) EXPECT_FALSE(m->menuAction()->isVisible());
    for (QMenu* m : {w->mnuFile, w->mnuAthlete, w->mnuTools, w->mnuWindow, w->mnuHelp})
        EXPECT_TRUE(m->menuAction()->isVisible());
    w->cboUser->setCurrentIndex(0);
    for (QMenu* m : {w->mnuNutrition, w->mnuWorkouts, w->mnuExercise}) EXPECT_TRUE(m->menuAction()->isVisible());
}

TEST_F(NavigationTest, HelpPagesAndExchangePagesGoToTheViewer)
{
    // The order matters: the checks below read the recorded calls by position, the four help pages
    // first and then the five exchange pages.
    for (QAction* a : {w->itemHelpContents, w->itmhelpglos, w->itmhelpMeasure, w->itmhelpFormulas, w->itmdownloadfoods,
                       w->mnuWebRecipes, w->mnuWebWorkout, w->itmWebexercises, w->mnuWebTrainingPlans}) {
        // Items hidden in the menus count as disabled, so each is enabled before it is triggered.
        a->setEnabled(true);
        a->trigger();
    }
    ASSERT_EQ(w->webViews.size(), 9);
    const char* pages[] = {"help/helpfile.htm", "help/glossary.htm", "help/measuring.htm", "help/formulas.htm"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->webViews[i].page, pages[i]);
        // The mode is DialogText as it stood when the viewer was opened; help pages must open with
        // it empty.
        EXPECT_EQ(w->webViews[i].mode, "");
        EXPECT_EQ(w->webViews[i].modal, i != 0);   // the help file stays open beside the main window
        EXPECT_TRUE(QFile::exists(path(pages[i]))) << pages[i];
    }
    const char* modes[] = {"Foods", "Recipes", "Strength", "StrengthExercises", "TrainingPlans"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->webViews[4 + i].mode, modes[i]);
        EXPECT_TRUE(w->webViews[4 + i].modal);
    }
    // The last call carried "TrainingPlans", so an empty text here shows that the mode is cleared
    // after use.
    EXPECT_EQ(DialogText, "");
}

// Compares the help text with the live menus, so renaming a menu item without changing the help
// page fails here.
TEST_F(NavigationTest, HelpNamesMenuItemsAsShownAndHowToBringABackupBack)
{
    QFile file(path("help/helpfile.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    // The menu items an action of the menu bar leads to, by caption as shown.
    const auto items = [](QMenu* menu) {
        QStringList out;
        // Held in a std::function because the lambda calls itself for submenus. Ampersands are
        // removed so that captions match the plain words of the help page.
        const std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                out.append(a->text().remove(QLatin1Char('&')));
                if (a->menu()) walk(a->menu());
            }
        };
        walk(menu);
        return out;
    };
    int named = 0;
    // Finds bold menu paths in the page source. "<b>File &gt; Backup Database...</b>" yields
    // "File" and "Backup Database..."; the first part may not hold an ampersand, so it ends at the
    // escaped arrow.
    QRegularExpressionMatchIterator it = QRegularExpression("<b>([^<&]+) &gt; ([^<]+)</b>").globalMatch(help);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QAction* top = nullptr;
        for (QAction* a : w->menuBar()->actions())
            if (a->menu() && a->text().remove(QLatin1Char('&')) == m.captured(1)) top = a;
        // Must stop the test on failure, as the menu of this action is read on the next line.
        ASSERT_NE(top, nullptr) << m.captured(0).toStdString();
        EXPECT_TRUE(items(top->menu()).contains(m.captured(2))) << m.captured(0).toStdString();
        ++named;
    }
    // Makes sure the pattern still finds menu paths; with none found, the loop above would pass
    // without a check.
    EXPECT_GE(named, 5);
    // Your data: how to back up, and how to bring a backup back.
    const QString data = help.mid(help.indexOf("id=\"data\""));
    EXPECT_TRUE(data.contains("<b>File &gt; Backup Database...</b>"));
    EXPECT_TRUE(data.contains("<b>File &gt; LocateDatabase...</b>"));
    EXPECT_TRUE(data.contains("restart"));
}

TEST_F(NavigationTest, UserSettingsItemEditsTheCurrentUser)
{
    NewUser = true;
    w->itemPreferences->setEnabled(true);
    responder().closeModal("frmUserInfo");
    w->itemPreferences->trigger();
    ASSERT_EQ(w->settings.size(), 1);
    EXPECT_FALSE(w->settings[0].newUser);
    // DialogCancelled is already true when the window opens, so closing it without saving leaves
    // it reading as cancelled. The flag is false again once the menu item has finished.
    EXPECT_TRUE(w->settings[0].dialogCancelled);
    EXPECT_FALSE(DialogCancelled);
    EXPECT_FALSE(NewUser);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    w->itmWeighIn->setEnabled(true);
    w->itmWeighIn->trigger();
    EXPECT_EQ(w->weighIns, 1);
}

TEST_F(NavigationTest, TrainingPlansItemOpensThePlanEditor)
{
    ASSERT_TRUE(w->itmTrainingPlans->isEnabled());
    bool shown = false;
    // The flag is set only if the modal window really comes up, so it tells an opened editor from
    // a click that did nothing.
    responder().onModal("frmTrainingPlans", [&](QDialog*) { shown = true; });
    w->itmTrainingPlans->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(NavigationTest, CheckForUpdatesOpensTheUpdateWindow)
{
    ASSERT_TRUE(w->itemUpdate->isEnabled());
    bool shown = false;
    responder().onModal("frmUpdate", [&](QDialog*) { shown = true; });
    w->itemUpdate->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(NavigationTest, PrinterSetupCancelledShowsNothing)
{
    // The print dialog is answered with a refusal: it must appear once, and giving it up must not
    // bring a message.
    responder().acceptPrint(false);
    w->itemPrintSetup->trigger();
    EXPECT_EQ(responder().printDialogsShown(), 1);
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(NavigationTest, SupportOpensTheContactPage)
{
    w->itmSupport->trigger();
    // The recorder keeps the addresses the program asked to open, so the test can read them back.
    const QList<QUrl>& urls = Browser().opens;
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].path(), "/index.php/info/contact-us");
    EXPECT_EQ(urls[0].toString(), ContactPageUrl());
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(NavigationTest, SupportWithoutABrowserSaysWhereThePageIs)
{
    // Makes the attempt to open a browser fail, which leads to the message that spells out the
    // page's address.
    Browser().refuse = true;
    responder().answerNext(vbOK);
    w->itmSupport->trigger();
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"No web browser could be opened. The support page is at:\n" + ContactPageUrl()});
    // value(0) gives an empty entry when no message was shown, so the test then fails on the title
    // instead of reading past the list.
    EXPECT_EQ(responder().messages().value(0).title, "Quorvane Support");
}

TEST_F(NavigationTest, TermsOfUseShowsTheTermsReadOnly)
{
    bool shown = false;
    responder().onModal("frmTerms", [&](QDialog* d) {
        auto* terms = static_cast<frmTerms*>(d);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Terms of Use");
        EXPECT_TRUE(terms->Text1->isReadOnly());
        EXPECT_TRUE(terms->Text1->toPlainText().startsWith("Terms of Use"));
        // The length check tells the full terms from a lone heading, which would also pass the
        // line above.
        EXPECT_GT(terms->Text1->toPlainText().size(), 10000);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The checks run while the modal window is open, and closing it here lets trigger()
        // return.
        d->close();
    });
    w->itemTerms->trigger();
    EXPECT_TRUE(shown);
}

} // namespace

