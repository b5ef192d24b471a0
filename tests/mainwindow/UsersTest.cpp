/*
 * Exercises the main window's user list against the databases: filling the list, switching,
 * adding, renaming and deleting users, and what happens when none is left. The usual path is to
 * seed users with AddUser, build a TestMain, fill its list with LoadUsers or LoadMain, act, and
 * then compare the list, the global run-time state such as CurrentUserId, the calls TestMain
 * recorded, and the stored rows. Answers for message boxes and modal windows are queued on
 * responder() before the action that raises them, in the order they will be asked. The last tests
 * check the list of user tables that deletion works from, and the language a user's windows speak.
 */
#include "MainWindowTestSupport.h"

#include "core/Localisation.h"
#include "core/Password.h"
#include "core/Shared.h"
#include "core/Program.h"
#include "mainwindow/UserRows.h"
#include "profile/frmGoals.h"
#include "profile/frmUserInfo.h"
#include "bodyweight/frmWeighIn.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

using namespace qv;
using namespace qv::test;

namespace {

// The two row helpers walk UserTables(), the list that deletion uses, so a table added to that
// list is seeded and counted by the delete tests with no change here.
class UsersTest : public QvTest {
protected:
    QStringList userList(const frmMain& w)
    {
        QStringList out;
        // Items are kept in display order, so a comparison with the result checks the sorting as
        // well as the names.
        for (int i = 0; i < w.cboUser->count(); ++i) out.append(w.cboUser->itemText(i));
        return out;
    }
    // Rows of a user in every listed table.
    int rowsOf(qlonglong id)
    {
        // The sum includes the user's own User_Info row, so a user with no other data still counts
        // 1. Table and column names cannot be bound as SQL parameters, so they are put into the
        // text in quotes and just the id is bound.
        int n = 0;
        for (const UserTable& t : UserTables())
            n += count(Db(t.db), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(t.table, t.userColumn),
                       {id});
        return n;
    }
    // One row of the user in every listed table but User_Info (which holds the user).
    void addRowsEverywhere(qlonglong id)
    {
        for (const UserTable& t : UserTables())
            if (t.table != QLatin1String("User_Info"))
                Exec(Db(t.db), QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(t.table, t.userColumn), {id});
    }
};

TEST_F(UsersTest, LoadUsersListsByNameAndMakesTheFirstCurrent)
{
    // Bob is added before Alice, so insertion order differs from list order: the first user in the
    // list must become current, not the one stored first.
    AddUser("bob");
    const qlonglong alice = AddUser("Alice");
    AddUser("carol");
    TestMain w;
    w.LoadUsers();
    EXPECT_EQ(userList(w), QStringList({"Alice", "bob", "carol"}));
    EXPECT_EQ(w.cboUser->currentIndex(), 0);
    EXPECT_EQ(CurrentUserId, QString::number(alice));
    EXPECT_EQ(CurrentUserName, "Alice");
    EXPECT_EQ(w.calendarOpened, 1);
    EXPECT_TRUE(w.cmdRemoveUser->isEnabled());
    // With users present, loading must not ask for a new one; the settings window is recorded here
    // when it is asked for.
    EXPECT_TRUE(w.settings.isEmpty());
}

TEST_F(UsersTest, UserSwitchSetsTheRunTimeStateMenusAndTimer)
{
    ASSERT_NO_THROW(Exec(ProgramDb(), "INSERT INTO translations (english, German) VALUES ('Save', 'Speichern')"));
    // Dana and Eve hold opposite flags, so a value left over from the previous user shows up after
    // the switch. UseIntensity of -1 checks that a nonzero number other than 1 also reads as true.
    const qlonglong dana = AddUser("Dana", {{"sex", "F"}, {"WorkoutIn", "kg"}, {"Prefill", 1}, {"UseIntensity", -1},
                                               {"points", "2.5"}, {"shownutrition", 0}, {"showworkouts", 1},
                                               {"showcardio", 0}, {"showwellness", 1}, {"remind", 1}, {"rest", 90},
                                               {"category", ""}, {"language", "german"}});
    const qlonglong eve = AddUser("Eve", {{"sex", "M"}, {"WorkoutIn", "lbs"}, {"Prefill", 0}, {"UseIntensity", 0},
                                             {"points", "3.5"}, {"shownutrition", 1}, {"showworkouts", 0},
                                             {"showcardio", 1}, {"showwellness", 0}, {"remind", 0}, {"rest", 45.5},
                                             {"category", "Circuit"}, {"language", QVariant()}});
    TestMain w;
    w.LoadUsers();
    ASSERT_EQ(CurrentUserId, QString::number(dana));
    EXPECT_EQ(CurrentUserName, "Dana");
    EXPECT_EQ(CurrentUserSex, "F");
    EXPECT_EQ(WeightUnit, "kg");
    EXPECT_TRUE(PrefillWorkout);
    EXPECT_TRUE(UseIntensity);
    // A half rounds to the even neighbour: 2.5 lies between 2 and 3 and gives 2, where rounding
    // halves up would give 3.
    EXPECT_EQ(ShowPoints, 2);
    EXPECT_FALSE(ShowNutrition);
    EXPECT_TRUE(ShowWorkouts);
    EXPECT_FALSE(ShowCardio);
    EXPECT_TRUE(ShowWellness);
    EXPECT_TRUE(RemindMedications);
    EXPECT_TRUE(w.timerWellness->isActive());
    EXPECT_EQ(RestSeconds, 90);
    // Dana's category is stored as an empty text, which falls back to this default; the next test
    // expects the same for NULL.
    EXPECT_EQ(WorkoutCategory, "Strength Training");
    EXPECT_EQ(LanguageColumn, 1);   // "german" names the German column only ignoring case
    EXPECT_FALSE(w.mnuNutrition->menuAction()->isVisible());
    EXPECT_TRUE(w.mnuWorkouts->menuAction()->isVisible());
    EXPECT_FALSE(w.mnuExercise->menuAction()->isVisible());

    // Changing the index is enough to run the whole switch, as when a person picks a name; nothing
    // here calls switchUser directly.
    w.cboUser->setCurrentIndex(1);
    EXPECT_EQ(CurrentUserId, QString::number(eve));
    EXPECT_EQ(CurrentUserSex, "M");
    EXPECT_EQ(WeightUnit, "lbs");
    EXPECT_FALSE(PrefillWorkout);
    EXPECT_FALSE(UseIntensity);
    // 3.5 goes to 4, the even neighbour. Together with Dana's 2.5 giving 2, this rules out both
    // cutting off the fraction and rounding halves up.
    EXPECT_EQ(ShowPoints, 4);
    EXPECT_FALSE(RemindMedications);
    // The timer was running for Dana, so the switch has to stop it as well as be able to start it.
    EXPECT_FALSE(w.timerWellness->isActive());
    EXPECT_EQ(RestSeconds, 46);
    EXPECT_EQ(WorkoutCategory, "Circuit");
    // Eve's language is NULL and Dana's matched no column; both end at column 1.
    EXPECT_EQ(LanguageColumn, 1);
    EXPECT_TRUE(w.mnuNutrition->menuAction()->isVisible());
    EXPECT_FALSE(w.mnuWorkouts->menuAction()->isVisible());
    EXPECT_TRUE(w.mnuExercise->menuAction()->isVisible());
    // One opening came from LoadUsers and one from the switch, so a single change of user must not
    // open the calendar twice.
    EXPECT_EQ(w.calendarOpened, 2);
}

TEST_F(UsersTest, NullColumnsReadAsEmptyAndPointsAsALeadingNumber)
{
    const qlonglong id = AddUser("Finn");
    TestMain w;
    w.LoadUsers();
    // The columns are set to NULL after the list is filled, so the user is still selected by id
    // while the name behind the entry is gone.
    Exec(UserDb(), "UPDATE User_Info SET Name = NULL, sex = NULL, WorkoutIn = NULL, category = NULL, rest = NULL, "
                   "Prefill = NULL, remind = NULL WHERE User_ID = ?", {id});
    // Called directly because the selected index stays the same, and a combo box signals no change
    // for that.
    w.switchUser();
    EXPECT_EQ(CurrentUserName, "");
    EXPECT_EQ(CurrentUserSex, "");
    EXPECT_EQ(WeightUnit, "");
    EXPECT_EQ(WorkoutCategory, "Strength Training");
    EXPECT_EQ(RestSeconds, 0);
    EXPECT_FALSE(PrefillWorkout);
    EXPECT_FALSE(RemindMedications);

    struct Case { QVariant points; int expected; };
    // Reading stops at the first character that is no part of a number: "12abc" gives 12 and "abc"
    // gives 0. Leading blanks are skipped and halves go to the even number, so " 1.5" gives 2 and
    // "0.5" gives 0. A minus sign is kept.
    for (const Case& c : {Case{QVariant(), 0}, Case{"", 0}, Case{"12abc", 12}, Case{"abc", 0}, Case{" 1.5", 2},
                          Case{"0.5", 0}, Case{"-3", -3}}) {
        Exec(UserDb(), "UPDATE User_Info SET points = ? WHERE User_ID = ?", {c.points, id});
        // 99 is none of the expected results, so a switch that leaves ShowPoints untouched fails
        // in each case.
        ShowPoints = 99;
        w.switchUser();
        EXPECT_EQ(ShowPoints, c.expected) << c.points.toString().toStdString();
    }
}

TEST_F(UsersTest, UserSwitchClosesEveryOtherWindow)
{
    AddUser("Alice");
    AddUser("Bob");
    TestMain w;
    w.LoadUsers();
    DefaultInstance<OpenChild>()->Show();
    DefaultInstance<OpenDialog>()->Show();
    // Both windows must be open first, or the checks after the switch would pass without anything
    // having been closed.
    ASSERT_TRUE(IsLoaded<OpenChild>() && IsLoaded<OpenDialog>());
    w.cboUser->setCurrentIndex(1);
    EXPECT_FALSE(IsLoaded<OpenChild>());
    EXPECT_FALSE(IsLoaded<OpenDialog>());
    EXPECT_EQ(CurrentUserName, "Bob");
}

TEST_F(UsersTest, NoUserAsksForTheFirstAndACancelEndsTheProgram)
{
    TestMain w;
    // The settings window is closed without saving, which raises the question answered with Yes
    // below. LoadMain then has no user to go on with and returns false.
    responder().closeModal("frmUserInfo");
    responder().answerNext(vbYes);
    EXPECT_FALSE(w.LoadMain());
    EXPECT_EQ(responder().messageTexts(), QStringList{"Cancel New User?"});
    ASSERT_EQ(w.settings.size(), 1);
    EXPECT_TRUE(w.settings[0].newUser);
    EXPECT_EQ(w.settings[0].userId, "0");
    EXPECT_TRUE(w.settings[0].mainVisible);
    EXPECT_TRUE(ProgramEnding());
    EXPECT_EQ(w.weighIns, 0);
    EXPECT_EQ(w.calendarOpened, 0);
}

TEST_F(UsersTest, NoUserCreatesTheFirstThenAsksForAWeighIn)
{
    TestMain w;
    // The callback creates the user in place of a person filling in the settings window, so no
    // answers are queued on the responder.
    w.onUserSettings = CreatesUser("Zoe");
    ASSERT_TRUE(w.LoadMain());
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(userList(w), QStringList({"Zoe"}));
    EXPECT_EQ(CurrentUserName, "Zoe");
    EXPECT_EQ(w.calendarOpened, 1);
    // One entry means one weigh-in was asked for, and its value shows NewUser was still set at
    // that moment; the next check shows it was cleared afterwards.
    EXPECT_EQ(w.weighInNewUser, QList<bool>{true});
    EXPECT_FALSE(NewUser) << "the set-up ends with the first weigh-in";
}

TEST_F(UsersTest, AddUserCancelledKeepsThePreviousUser)
{
    AddUser("Alice");
    // Bob's own showcardio of 0 is checked after the cancel, so his profile has to be in force
    // again and not just his name.
    const qlonglong bob = AddUser("Bob", {{"showcardio", 0}});
    TestMain w;
    w.LoadUsers();
    w.cboUser->setCurrentIndex(1);
    // A date different from the one expected at the end, so a cancel that leaves CurrentDate as it
    // was fails.
    CurrentDate = "2025-06-01";
    DefaultInstance<OpenChild>()->Show();
    const int opened = w.calendarOpened;

    responder().closeModal("frmUserInfo");
    responder().answerNext(vbYes);
    w.addUser();   // the settings window is closed without creating a user
    EXPECT_EQ(responder().messageTexts(), QStringList{"Cancel New User?"});
    ASSERT_EQ(w.settings.size(), 1);
    EXPECT_TRUE(w.settings[0].newUser);
    EXPECT_FALSE(w.settings[0].dialogCancelled);
    // Adding from a running window clears the current id to an empty text, unlike the first start
    // without users, where the settings window sees "0".
    EXPECT_EQ(w.settings[0].userId, "");
    EXPECT_FALSE(IsLoaded<OpenChild>());
    EXPECT_EQ(CurrentUserId, QString::number(bob));
    EXPECT_EQ(CurrentUserName, "Bob");
    EXPECT_FALSE(ShowCardio);
    EXPECT_EQ(CurrentDate, "2026-01-15");
    EXPECT_EQ(w.calendarOpened, opened + 1);
    EXPECT_EQ(w.weighIns, 0);
    EXPECT_EQ(userList(w), QStringList({"Alice", "Bob"}));
}

TEST_F(UsersTest, AddUserCreatedJoinsTheListAndBecomesCurrent)
{
    AddUser("Alice");
    AddUser("bob");
    TestMain w;
    w.LoadUsers();
    // Bea sorts between Alice and bob, so she lands at index 1. Selecting the last entry, or
    // keeping the old index, would pick the wrong user.
    w.onUserSettings = CreatesUser("Bea");
    w.addUser();
    EXPECT_EQ(userList(w), QStringList({"Alice", "Bea", "bob"}));
    EXPECT_EQ(w.cboUser->currentText(), "Bea");
    EXPECT_EQ(CurrentUserName, "Bea");
    EXPECT_EQ(CurrentUserSex, "M");
    EXPECT_EQ(w.weighInNewUser, QList<bool>{true});
    EXPECT_FALSE(NewUser) << "the set-up ends with the first weigh-in";
}

// A name in the list is the name of the log behind it: a rename shows there
// as soon as it is saved, so no second user can take the old name beside it.
TEST_F(UsersTest, ARenameShowsInTheListAtOnceAndTheOldNameGoesToANewUser)
{
    const QVariantMap profile{{"sex", "F"}, {"age", 1990}, {"currentweight", 62}, {"shownutrition", 1}};
    const qlonglong anna = AddUser("Anna", profile);
    AddUser("Ben", profile);
    TestMain w;
    w.LoadUsers();
    ASSERT_EQ(CurrentUserName, "Anna");
    // Filled while the settings window is still open. Reading the list after navigate returns
    // could not tell a refresh on saving from one on closing.
    QString listedWhileOpen;
    responder().onModal("frmUserInfo", [&](QDialog* d) {
        auto* f = static_cast<frmUserInfo*>(d);
        f->txtName->setText("Annabel");
        f->cmdSave->click();
        processEvents();
        listedWhileOpen = w.cboUser->currentText();
        f->close();
    });
    w.navigate(6);
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(listedWhileOpen, "Annabel");
    EXPECT_EQ(userList(w), QStringList({"Annabel", "Ben"}));
    // Leaving the entry and coming back forces a real switch, which reads the name from the
    // database again.
    w.cboUser->setCurrentIndex(1);
    w.cboUser->setCurrentIndex(0);
    EXPECT_EQ(w.cboUser->currentText(), "Annabel");
    EXPECT_EQ(CurrentUserName, "Annabel");

    w.onUserSettings = CreatesUser("Anna");
    w.addUser();
    EXPECT_EQ(userList(w), QStringList({"Anna", "Annabel", "Ben"}));
    // The entry's data is the user id. It ties "Annabel" to the original user, so the new "Anna"
    // is a separate one and has not taken over her log.
    EXPECT_EQ(w.cboUser->itemData(w.cboUser->findText("Annabel")).toLongLong(), anna);
}

// Only the new user's first weigh-in saves by its close box; after it, a
// close box drops what was typed, for every user, as after a restart.
TEST_F(UsersTest, TheCloseBoxSavesOnlyTheNewUsersFirstWeighIn)
{
    const qlonglong anna = AddUser("Anna", {{"sex", "F"}});
    TestMain w;
    w.LoadUsers();
    // Lets the real weigh-in window open, so that the handlers below can type into it and its
    // saving reaches the database.
    w.realWeighIn = true;
    w.onUserSettings = CreatesUser("Ben");
    // Builds a handler that fills both boxes and closes the window without pressing a save button.
    // The captured pointers refer to string literals, so they stay valid when the handler runs
    // later.
    const auto typeAndClose = [](const char* weight, const char* goal) {
        return [weight, goal](QDialog* d) {
            auto* f = static_cast<frmWeighIn*>(d);
            f->txtWeight->setText(QString::fromLatin1(weight));
            f->txtGoalWeight->setText(QString::fromLatin1(goal));
            f->close();
        };
    };
    const auto weighIns = [this](qlonglong user) {
        return column(UserDb(), "SELECT weight FROM WeighIn WHERE user_id = ? ORDER BY \"Date\"", {user});
    };
    responder().onModal("frmWeighIn", typeAndClose("82", "80"));
    w.addUser();
    const qlonglong ben = CurrentUser().value_or(0);
    EXPECT_EQ(count(UserDb(), "SELECT goalweight FROM WeighIn_Goals WHERE User_ID = ?", {ben}), 80);
    EXPECT_EQ(weighIns(ben), QVariantList{82.0});

    // Anna has never weighed in, while Ben has just had his first weigh-in. Both must be treated
    // alike now, so neither an empty log nor having been the new user makes the close box save.
    for (const qlonglong user : {anna, ben}) {
        w.cboUser->setCurrentIndex(w.cboUser->findData(user));
        responder().onModal("frmWeighIn", typeAndClose("70", "65"));
        // Another user's close box asks about the change; No leaves it.
        responder().answerNext(vbNo);
        w.navigate(4);
        EXPECT_EQ(responder().lastMessage(), "Save the changes to the weigh-in?");
    }
    // The first opening came from addUser, the other two from navigate(4) for Anna and for Ben.
    EXPECT_EQ(w.weighInNewUser, (QList<bool>{true, false, false}));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM WeighIn_Goals WHERE User_ID = ?", {anna}), 0);
    EXPECT_EQ(count(UserDb(), "SELECT goalweight FROM WeighIn_Goals WHERE User_ID = ?", {ben}), 80);
    EXPECT_EQ(weighIns(anna), QVariantList{});
    EXPECT_EQ(weighIns(ben), QVariantList{82.0});
}

TEST_F(UsersTest, DeleteUserAsksForTheUsersOwnPasswordAndRemovesEveryRow)
{
    // A program password is stored too, so that the test can tell which of the two passwords the
    // deletion asks for.
    Exec(ProgramDb(), "INSERT INTO settings (user_Password) VALUES (?)", {HashPassword("program-pw")});
    const qlonglong alice = AddUser("Alice", {{"Password", HashPassword("alice-pw")}});
    const qlonglong bob = AddUser("Bob");
    addRowsEverywhere(alice);
    addRowsEverywhere(bob);
    const int bobRows = rowsOf(bob);
    TestMain w;
    w.LoadUsers();
    ASSERT_EQ(CurrentUserName, "Alice");

    // The program password does not open it.
    QString typed = "program-pw";
    // typed is captured by reference, so assigning to it later changes what the next prompt is
    // given.
    w.onPassword = [&typed](const QString& stored) { return VerifyPassword(typed, stored); };
    w.deleteUser();
    ASSERT_EQ(w.passwordsAsked.size(), 1);
    // The prompt receives the stored hash, not the password, so the check verifies Alice's
    // password against what was handed over.
    EXPECT_TRUE(VerifyPassword("alice-pw", w.passwordsAsked[0]));
    EXPECT_EQ(PasswordToCheck, w.passwordsAsked[0]);
    // A wrong password ends the deletion before the confirmation is asked, so no answer is queued
    // for this attempt.
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_GT(rowsOf(alice), 0);

    typed = "alice-pw";
    responder().answerNext(vbYes);
    w.deleteUser();
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Permanently Delete Alice?");
    EXPECT_EQ(responder().messages()[0].title, "Action");
    EXPECT_EQ(rowsOf(alice), 0);
    // The exact count for Bob guards against a delete that misses its condition on the user in one
    // of the tables.
    EXPECT_EQ(rowsOf(bob), bobRows);
    EXPECT_EQ(userList(w), QStringList({"Bob"}));
    EXPECT_EQ(CurrentUserId, QString::number(bob));
    EXPECT_FALSE(NewUser);
}

TEST_F(UsersTest, DeleteUserWithoutPasswordAsksOnlyTheConfirmation)
{
    const qlonglong alice = AddUser("Alice");
    AddUser("Bob");
    addRowsEverywhere(alice);
    TestMain w;
    w.LoadUsers();

    responder().answerNext(vbNo);
    w.deleteUser();
    EXPECT_TRUE(w.passwordsAsked.isEmpty());
    EXPECT_EQ(responder().messages().size(), 1);
    // More than 1, because the User_Info row alone would count 1: the rows in the other tables
    // must have survived as well.
    EXPECT_GT(rowsOf(alice), 1);
    EXPECT_EQ(CurrentUserName, "Alice");

    // A cancelled password prompt deletes nothing either.
    Exec(UserDb(), "UPDATE User_Info SET Password = ? WHERE User_ID = ?", {HashPassword("pw"), alice});
    w.onPassword = [](const QString&) { DialogCancelled = true; return false; };
    w.deleteUser();
    // The count is still the 1 from the first attempt, so the cancelled prompt never led to the
    // confirmation.
    EXPECT_EQ(responder().messages().size(), 1);
    EXPECT_GT(rowsOf(alice), 1);
}

TEST_F(UsersTest, AFailedDeleteLeavesEveryRowAndSaysSo)
{
    const qlonglong alice = AddUser("Alice");
    AddUser("Bob");
    addRowsEverywhere(alice);
    const int before = rowsOf(alice);
    // SQLite runs this trigger for each row about to be deleted, so it needs the Goals row that
    // addRowsEverywhere gave Alice. ABORT makes that one statement fail; undoing the deletes in
    // other tables is left to the code under test.
    Exec(UserDb(), "CREATE TRIGGER goals_locked BEFORE DELETE ON Goals BEGIN SELECT RAISE(ABORT, 'locked'); END");
    TestMain w;
    w.LoadUsers();
    responder().answerNext(vbYes);
    // The second answer is for the message that reports the failure; the first one confirms the
    // deletion.
    responder().answerNext(vbOK);
    w.deleteUser();
    EXPECT_EQ(rowsOf(alice), before);
    ASSERT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(responder().messages()[1].title, "Message");
    EXPECT_EQ(responder().messages()[1].prompt,
              "The user could not be deleted; nothing was removed: the values break a rule of the database.");
    EXPECT_EQ(userList(w), QStringList({"Alice", "Bob"}));
    EXPECT_EQ(CurrentUserName, "Alice");
    EXPECT_EQ(CurrentUserId, QString::number(alice));
}

TEST_F(UsersTest, DeleteUserRowsIsAllOrNothingAcrossBothDatabases)
{
    const qlonglong alice = AddUser("Alice");
    addRowsEverywhere(alice);
    Exec(ProgramDb(), "CREATE TABLE web_rows (web_rows_id INTEGER PRIMARY KEY AUTOINCREMENT, User_ID INTEGER)");
    Exec(ProgramDb(), "INSERT INTO web_rows (User_ID) VALUES (?)", {alice});
    Exec(ProgramDb(), "CREATE TRIGGER web_locked BEFORE DELETE ON web_rows BEGIN SELECT RAISE(ABORT, 'locked'); END");
    QList<UserTable> tables = UserTables();
    // The added table lies in the program's database, so the list now spans both. rowsOf reads
    // UserTables() and not this copy, which is why web_rows is counted separately below.
    tables.append({DbKind::Program, "web_rows", "User_ID"});
    const int before = rowsOf(alice);

    // A try block instead of EXPECT_THROW, because the failure's detail is checked too.
    try {
        DeleteUserRows(QString::number(alice), tables);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.detail().startsWith("web_rows")) << "the log names the table";
    }
    EXPECT_EQ(rowsOf(alice), before);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM web_rows"), 1);

    Exec(ProgramDb(), "DROP TRIGGER web_locked");
    // The same call succeeds once the trigger is gone, which shows that the trigger caused the
    // failure and that the failed attempt blocks no later one.
    DeleteUserRows(QString::number(alice), tables);
    EXPECT_EQ(rowsOf(alice), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM web_rows"), 0);
    // An empty id is refused with a failure instead of running as a delete that matches nothing.
    EXPECT_THROW(DeleteUserRows("", tables), Failure);
}

TEST_F(UsersTest, EveryTableWithAUserColumnIsListed)
{
    const QList<UserTable> listed = UserTables();
    for (DbKind kind : {DbKind::User, DbKind::Program}) {
        // Reads the tables from the database itself, so a new table with a user column fails here
        // until it is listed. SQLite's own tables, such as sqlite_sequence, are left out.
        const QVariantList tables =
            column(Db(kind), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        for (const QVariant& t : tables) {
            const QSqlRecord rec = Db(kind).record(t.toString());
            for (int i = 0; i < rec.count(); ++i) {
                // The column is spelled both user_id and User_ID, so letter case is ignored here,
                // while the table name must match the list exactly.
                if (rec.fieldName(i).compare("user_id", Qt::CaseInsensitive) != 0) continue;
                const bool found = std::any_of(listed.begin(), listed.end(), [&](const UserTable& u) {
                    return u.db == kind && u.table == t.toString();
                });
                EXPECT_TRUE(found) << "user table missing from user_tables.txt: " << t.toString().toStdString();
            }
        }
    }
    // And every listed table exists with its user column.
    for (const UserTable& u : listed)
        EXPECT_NE(Db(u.db).record(u.table).indexOf(u.userColumn), -1) << u.table.toStdString();
}

TEST_F(UsersTest, TheListIsReadStrictly)
{
    // The comment and the blank line are skipped, leaving two entries. The lines below fail for a
    // missing third field and for a first word that names neither database.
    EXPECT_EQ(ParseUserTables("# comment\n\nuser Goals User_ID\nprogram web User_ID\n").size(), 2);
    EXPECT_THROW(ParseUserTables("user Goals"), Failure);
    EXPECT_THROW(ParseUserTables("other Goals User_ID"), Failure);
}

TEST_F(UsersTest, DeletingTheLastUserLeadsToANewOneWithAFreshId)
{
    const qlonglong alice = AddUser("Alice");
    TestMain w;
    w.LoadUsers();
    w.onUserSettings = CreatesUser("Alice");   // the same name again
    responder().answerNext(vbYes);
    w.deleteUser();
    ASSERT_EQ(w.settings.size(), 1);
    EXPECT_TRUE(w.settings[0].newUser);
    EXPECT_FALSE(w.settings[0].dialogCancelled);
    EXPECT_EQ(w.settings[0].userId, "");
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(userList(w), QStringList({"Alice"}));
    // Without AUTOINCREMENT, SQLite would start again from 1 in an emptied table, and the new
    // Alice could get the old one's id along with any rows still carrying it.
    EXPECT_GT(CurrentUserId.toLongLong(), alice);   // ids are never reused
    EXPECT_EQ(w.weighIns, 1);
}

// Under a translated language the fixed words are translated and the name
// is not: the question is no sentence looked up whole.
TEST_F(UsersTest, DeleteUserAsksInTheUsersLanguage)
{
    const qlonglong alice = AddUser("Alice");
    AddUser("Bob");
    // The second pair is a trap: a lookup of the finished question, name included, would show its
    // text instead of the translated words followed by the name.
    Exec(ProgramDb(), "INSERT INTO translations (english, French) VALUES (?, ?), (?, ?)",
         {"Permanently Delete", "Supprimer définitivement", "Permanently Delete Alice?", "Phrase entière"});
    TestMain w;
    w.LoadUsers();
    ASSERT_EQ(CurrentUserName, "Alice");
    // Set after LoadUsers, because selecting a user sets the language column from that user's
    // profile and would overwrite it.
    LanguageColumn = FindLanguageColumn("French");
    ASSERT_GT(LanguageColumn, 1);
    responder().answerNext(vbYes);
    w.deleteUser();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Supprimer définitivement Alice?"});
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info WHERE User_ID = ?", {alice}), 0);
}

TEST_F(UsersTest, DeletingTheLastUserAndCancellingEndsTheProgram)
{
    AddUser("Alice");
    TestMain w;
    w.LoadUsers();
    responder().answerNext(vbYes);      // delete Alice
    // The window only opens after the deletion is confirmed, and closing it raises the second
    // question, which takes the second Yes.
    responder().closeModal("frmUserInfo");
    responder().answerNext(vbYes);      // cancel the new user
    w.deleteUser();
    EXPECT_EQ(responder().messageTexts(), QStringList({"Permanently Delete Alice?", "Cancel New User?"}));
    EXPECT_EQ(w.settings.size(), 1);
    EXPECT_TRUE(ProgramEnding());
    EXPECT_EQ(w.cboUser->count(), 0);
    EXPECT_EQ(w.weighIns, 0);
}

// From the start of a run a user's windows speak the user's stored language.
// An English user's keep their own captions, whatever letter case the
// stored English texts have (another window stored "goal").
TEST_F(UsersTest, AUsersWindowsSpeakTheStoredLanguageFromTheStart)
{
    // The texts are stored in lower case while the captions have capitals, so the lookup must
    // ignore case. 'goal' has no French text, so Cleo keeps "Goal" but sees "Date cible" for the
    // date.
    Exec(ProgramDb(), "INSERT INTO translations (english, French) VALUES ('goal', NULL), ('target date', 'Date cible')");
    AddUser("Ann", {{"language", "English"}});
    AddUser("Ben", {{"language", QVariant()}});
    AddUser("Cleo", {{"language", "French"}});
    AddUser("Dirk", {{"language", "french"}});   // no column of that name
    TestMain w;
    w.LoadUsers();
    struct Case {
        const char* user;
        const char* goal;
        const char* date;
    };
    for (const Case& c : {Case{"Ann", "Goal", "Target Date"}, Case{"Ben", "Goal", "Target Date"},
                          Case{"Cleo", "Goal", "Date cible"}, Case{"Dirk", "Goal", "Target Date"}}) {
        w.cboUser->setCurrentIndex(w.cboUser->findText(c.user));
        ASSERT_EQ(CurrentUserName, c.user);
        auto* f = DefaultInstance<frmGoals>();
        f->ensureLoaded();
        EXPECT_EQ(f->lblGoal->text(), c.goal) << c.user;
        EXPECT_EQ(f->lblTargetDate->text(), c.date) << c.user;
        // The default instance is unloaded so that the next user gets a newly built window;
        // captions translated for Cleo would otherwise still stand when Dirk's are checked.
        Unload<frmGoals>();
    }
}

} // namespace
