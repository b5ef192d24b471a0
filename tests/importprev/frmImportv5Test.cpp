// The import window: locating the old files, the driver's order of steps,
// the end of an import, failure and cancel, and the old files left as they
// were.
#include "ImportFixture.h"

#include "core/globals.h"
#include "importprev/frmImportv5.h"
#include "importprev/ImportRows.h"
#include "platform/MdbReader.h"
#include "platform/ProgressBar.h"
#include "platform/forms/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace qv;
using qv::test::ImportTest;
using qv::test::OnFile;
using qv::test::OldSql;

namespace {

// Tests compare the closing message as a whole. A run in which a step failed or was cancelled
// closes with a text starting "Import ended with problems." instead, so equality with this string
// also proves that nothing went wrong.
const QString Complete = "Import Complete. Please Restart Quorvane.";

// Uses EXPECT_TRUE because ASSERT_TRUE needs a void function. If the open fails, the hash is that
// of no bytes, and the test has already been marked as failed.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class frmImportv5Test : public ImportTest {
protected:
    // The window is a default instance and would outlive the test. It is unloaded before the base
    // class tears down, or the next test would meet its user list, its ticked boxes and any steps
    // replaced here.
    void TearDown() override
    {
        Unload<frmImportv5>();
        ImportTest::TearDown();
    }

    // Gives the window without locating a file. Tests that replace entries in `steps` start from
    // here, so that their own functions are in place before Continue is clicked.
    frmImportv5* window()
    {
        frmImportv5* w = DefaultInstance<frmImportv5>();
        w->ensureLoaded();
        return w;
    }
    // Locates `path` through the open dialog.
    frmImportv5* locate(const QString& path)
    {
        // The answer to the open dialog has to be queued before the click, because the click runs
        // the whole search before it returns. The window may unload itself during that click, so a
        // caller that expects this must not use the returned pointer.
        frmImportv5* w = window();
        responder().chooseFile(path);
        w->command1->click();
        return w;
    }
    QStringList comboTexts(frmImportv5* w)
    {
        QStringList out;
        for (int i = 0; i < w->Combo1->count(); ++i) out << w->Combo1->itemText(i);
        return out;
    }
};

TEST_F(frmImportv5Test, LocatingListsTheUsersSorted)
{
    // The names are given out of order and in mixed case. A plain comparison of character codes
    // would put "Bob" and "Zoe" before "ann", so the expected list also shows that case is
    // ignored.
    makeUserDb({{"Zoe", 7}, {"ann", 3}, {"Bob", 12}});
    frmImportv5* w = locate(userDb());
    EXPECT_EQ(comboTexts(w), (QStringList{"ann", "Bob", "Zoe"}));
    EXPECT_EQ(w->Combo1->currentIndex(), 0);
    // Each entry carries the old User_ID as its data. The first entry after sorting is "ann", so
    // the data must be 3 and not the 7 of the first row inserted.
    EXPECT_EQ(w->Combo1->currentData().toString(), "3");
    EXPECT_TRUE(w->command1->isEnabled());
    // Locating a file is not enough for Continue; it becomes enabled at the first click on one of
    // the boxes.
    EXPECT_FALSE(w->SSCommand1->isEnabled());
    ASSERT_EQ(responder().fileDialogs().size(), 1);

    // A cancelled choice and a name that does not exist change nothing.
    responder().chooseFile("");
    w->command1->click();
    responder().chooseFile(oldFolder() + "/gone/qvu.mdb");
    w->command1->click();
    EXPECT_EQ(comboTexts(w), (QStringList{"ann", "Bob", "Zoe"}));
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmImportv5Test, FilesThatCannotBeLocated)
{
    {
        // The block closes both files before the window reads them, which also flushes the 5000
        // bytes. Creating a QFile only stores the path, so the folder may be made after it, but it
        // must exist before open, which creates no folders.
        QFile empty(oldFolder() + "/empty/qvu.mdb");
        QDir().mkpath(oldFolder() + "/empty");
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        QDir().mkpath(oldFolder() + "/junk");
        QFile junk(oldFolder() + "/junk/qvu.mdb");
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(5000, 'j'));
    }
    QDir().mkpath(oldFolder() + "/other");
    // This one is a readable database that lacks the User_Info table. It must be told apart from a
    // damaged file and get a message of its own.
    OnFile(oldFolder() + "/other/qvu.mdb", [](QSqlDatabase& db) { OldSql(db, "CREATE TABLE Users (id INTEGER)"); });
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {oldFolder() + "/empty/qvu.mdb", oldFolder() + "/empty/qvu.mdb could not be read: " + MdbReader::damagedText()},
        {oldFolder() + "/junk/qvu.mdb", oldFolder() + "/junk/qvu.mdb could not be read: " + MdbReader::damagedText()},
        {oldFolder() + "/other/qvu.mdb",
         oldFolder() + "/other/qvu.mdb is not a Quorvane 6 user database: it has no table User_Info."},
    };
    for (const auto& c : cases) {
        // Each case ends in one message box, so one answer is queued per pass. The same window
        // serves all three cases, and its user list must stay empty throughout.
        responder().answerNext(vbOK);
        frmImportv5* w = locate(c.file);
        EXPECT_EQ(responder().lastMessage(), c.message);
        EXPECT_EQ(w->Combo1->count(), 0);
    }
}

TEST_F(frmImportv5Test, AnOldDatabaseWithoutGoaldateClosesTheWindow)
{
    makeUserDb({{"Ann", 1}}, false);
    responder().answerNext(vbOK);
    // The file is readable and has a user, yet the window unloads itself once the message is
    // answered. The pointer that locate returns is therefore ignored here, and the state is
    // checked with IsLoaded.
    locate(userDb());
    EXPECT_EQ(responder().lastMessage(),
              "Your Quorvane 5 needs to be updated to verison 5.12 before you can Import your data into version 6.  Some "
              "fields are missing from this database.");
    EXPECT_EQ(responder().messages().back().title, "Message");
    EXPECT_FALSE(IsLoaded<frmImportv5>());
}

TEST_F(frmImportv5Test, AnOldDatabaseWithoutTheGoalsTableKeepsTheWindowAndItsUsers)
{
    // The database holds User_Info alone, with no WeighIn_Goals table at all. Unlike the case
    // before, this brings no message and leaves the window open with its users.
    OnFile(userDb(), [](QSqlDatabase& db) {
        OldSql(db, "CREATE TABLE User_Info (User_ID INTEGER PRIMARY KEY, name TEXT)");
        OldSql(db, "INSERT INTO User_Info (User_ID, name) VALUES (4, 'Ann')");
    });
    frmImportv5* w = locate(userDb());
    EXPECT_TRUE(responder().messages().isEmpty());
    ASSERT_TRUE(IsLoaded<frmImportv5>());
    EXPECT_EQ(comboTexts(w), QStringList{"Ann"});
    EXPECT_TRUE(w->command1->isEnabled());
}

TEST_F(frmImportv5Test, NoUsersDisablesLocating)
{
    makeUserDb({});
    frmImportv5* w = locate(userDb());
    EXPECT_EQ(w->Combo1->count(), 0);
    // With an empty user table the locate button itself is switched off, although the file was
    // read without a message.
    EXPECT_FALSE(w->command1->isEnabled());
    // Continue with no user does nothing, not even clear the list.
    w->List1->addItem("kept");
    w->chkFoods->click();
    EXPECT_TRUE(w->SSCommand1->isEnabled());
    // Ticking a box enabled Continue even though no user is picked, so this click does reach the
    // handler. The line "kept" is the witness: a run clears the list, so it survives only if the
    // handler returns before that.
    w->SSCommand1->click();
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(frmImportv5Test, ContinueWithNothingTickedStillEnds)
{
    makeUserDb({{"Ann", 1}});
    frmImportv5* w = locate(userDb());
    w->chkFoods->click();
    w->chkFoods->click();   // unticking the last box still enables Continue
    EXPECT_TRUE(w->SSCommand1->isEnabled());
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    // With no box ticked there is no step that could fail, so the run counts as complete and plays
    // its sound once.
    EXPECT_EQ(responder().lastMessage(), Complete);
    EXPECT_EQ(sounds().playedNames(), QStringList{"wcomplete.mp3"});
    // A finished run disables Continue but leaves the boxes enabled. A second run therefore needs
    // another click on a box first.
    EXPECT_FALSE(w->SSCommand1->isEnabled());
    for (QCheckBox* b : {w->chkStrength, w->chkNutrition, w->chkLog, w->chkWeighIn, w->chkAppt, w->chkFoods, w->chkWell, w->chkTP})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    w->steps.remove(ImportStepId::TrainingPlans);   // a box none of whose steps is built
    // The boxes are not updated when `steps` changes; enableBoxes works out their state again from
    // the entries present.
    w->enableBoxes();
    EXPECT_FALSE(w->chkTP->isEnabled());
}

TEST_F(frmImportv5Test, WorkoutsAndDiaryThroughTheWindow)
{
    // The old user has the id 7, while the new one gets an id from AddUser. The checks at the end
    // look for the rows under the new id.
    SetCurrentUser(AddUser("Ann"));
    makeUserDb({{"Old Ann", 7}});
    makeLogTables();
    // The old start time is a full date and time whose day, 1899-12-30, is the zero date of Access
    // and carries no meaning. Only the time is kept, rewritten for the new table: 18:00:00 becomes
    // '06:00 PM'.
    oldRow("calendar", {{"key", 1}, {"User_ID", 7}, {"Date", "2014-03-12 00:00:00"}, {"Name", "Legs"},
                        {"workouttype", "Strength"}, {"starttime", "1899-12-30 18:00:00"}, {"duration", "00:45:00"}});
    // This row has no user column. It belongs to user 7 only through key 1 of the calendar row,
    // which is why the check below joins both tables on the key instead of expecting the number 1.
    oldRow("daily_weights", {{"key", 1}, {"Date", "2014-03-12 00:00:00"}, {"Name", "Legs"}, {"exercise", "Squat"}, {"WORDER", 1}});
    oldRow("user_Meals", {{"user_id", 7}, {"meal_id", 1}, {"meal", "Lunch"}});
    // The user id is text here but a number in the other tables, so matching the user has to work
    // for both forms.
    oldRow("daily_nutrition", {{"user_id", "7"}, {"meal_id", 1}, {"date", "2014-03-12 00:00:00"}, {"Name", "Apple"}, {"amount", 1}});
    makeProgramDb();   // the libraries the box also brings: none
    makeLibraryTables();
    frmImportv5* w = locate(userDb());
    w->chkStrength->click();
    w->chkNutrition->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_EQ(responder().lastMessage(), Complete);
    const qint64 user = CurrentUserId.toLongLong();
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE User_ID = ? AND Name = 'Legs' AND starttime = '06:00 PM'", {user}), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM Daily_Weights d JOIN calendar c ON c.\"key\" = d.\"key\" "
                              "WHERE c.User_ID = ? AND d.exercise = 'Squat'", {user}), 1);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM daily_nutrition WHERE user_id = ? AND Name = 'Apple'", {user}), 1);
    // The old calendar held only "Legs". The Nutrition entry is created by the import for the day
    // that has diary rows.
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM calendar WHERE User_ID = ? AND activity = 'Nutrition'", {user}), 1);
}

TEST_F(frmImportv5Test, AGoneDatabaseRunsNoStep)
{
    makeUserDb({{"Ann", 1}});
    frmImportv5* w = locate(userDb());
    // The file goes away after its users were listed, so Continue has to check for it again. The
    // whole message list is compared, which shows that no closing message follows, and no sound is
    // played.
    ASSERT_TRUE(QFile::remove(userDb()));
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_EQ(responder().messageTexts(), QStringList{"Can't Locate Datbase."});
    EXPECT_TRUE(sounds().played().isEmpty());
}

TEST_F(frmImportv5Test, TheStepsRunInTheirOrder)
{
    makeUserDb({{"Ann", 1}});
    frmImportv5* w = window();
    QList<ImportStepId> ran;
    QStringList sessionUsers;
    QMap<ImportStepId, QStringList> listAtStart;   // the lines each step finds shown
    w->steps.clear();
    // Walks the step ids as integers, which relies on their values having no gaps between Strength
    // and Exercises. The number is captured by value because the functions run long after the loop
    // variable is gone; the rest may be captured by reference, as the run ends inside this test.
    for (int s = int(ImportStepId::Strength); s <= int(ImportStepId::Exercises); ++s)
        w->steps.insert(ImportStepId(s), [&, s](ImportSession& session) {
            ran << ImportStepId(s);
            sessionUsers << session.oldUserId + ">" + session.currentUserId;
            // A step that finds an empty list adds no map entry, and value() then gives an empty
            // list as well. A step that never ran would look the same, so the order in `ran` is
            // checked first.
            for (int i = 0; i < w->List1->count(); ++i) listAtStart[ImportStepId(s)] << w->List1->item(i)->text();
            session.addLine(QStringLiteral("step %1").arg(s));
            return StepResult();
        });
    w->enableBoxes();
    CurrentUserId = "42";
    responder().chooseFile(userDb());
    w->command1->click();
    w->Combo1->setCurrentIndex(0);
    // The boxes are clicked in another order than the steps run in: Appointments is ticked before
    // Foods and Wellness, yet Wellness must run ahead of both.
    for (QCheckBox* b : {w->chkStrength, w->chkNutrition, w->chkLog, w->chkWeighIn, w->chkAppt, w->chkFoods, w->chkWell, w->chkTP})
        b->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    using S = ImportStepId;
    EXPECT_EQ(ran, (QList<S>{S::Strength, S::Nutrition, S::Log, S::WeighIn, S::Wellness, S::Appointments, S::Foods,
                             S::Recipes, S::TrainingPlans, S::CardioExercises, S::Exercises}));
    // The old id comes from the user picked in the combo box, the new one from CurrentUserId,
    // giving "1>42".
    EXPECT_EQ(sessionUsers.first(), "1>42");
    EXPECT_EQ(responder().lastMessage(), Complete);
    // The list is cleared before each row, and between the two library
    // steps of the last row, not between foods and recipes.
    EXPECT_EQ(listAtStart.value(S::Nutrition), QStringList());
    EXPECT_EQ(listAtStart.value(S::Recipes), QStringList{QStringLiteral("step %1").arg(int(S::Foods))});
    EXPECT_EQ(listAtStart.value(S::TrainingPlans), QStringList());
    EXPECT_EQ(listAtStart.value(S::CardioExercises), QStringList());
    EXPECT_EQ(listAtStart.value(S::Exercises), QStringList());
    // Only the line of the last step, Exercises, is left, because the list was cleared just before
    // it.
    EXPECT_EQ(w->List1->count(), 1);
}

TEST_F(frmImportv5Test, FoodsAndRecipesThroughTheWindowAndTwice)
{
    makeUserDb({{"Ann", 1}});
    makeProgramDb();
    oldGroup(1, "Old Dairy");
    oldFood(1, "Cheese");
    oldFood(1, "Milk");
    oldRecipe(1, "Cheese Toast", 1);
    // Hashes and times are taken before the window touches the files, to be compared once both
    // runs are over.
    const QByteArray userBytes = hashOf(userDb()), programBytes = hashOf(programDb());
    const QDateTime userTime = QFileInfo(userDb()).lastModified(), programTime = QFileInfo(programDb()).lastModified();
    // The old files in a folder nobody may write.
    QFile(userDb()).setPermissions(QFile::ReadOwner);
    QFile(programDb()).setPermissions(QFile::ReadOwner);
    // Read and execute let the files be opened, but nothing can be created beside them. An import
    // that needs a journal or lock file in the old folder would fail here.
    QFile(oldFolder()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    frmImportv5* w = locate(userDb());
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_EQ(responder().lastMessage(), Complete);
    EXPECT_EQ(w->List1->count(), 0);   // cleared before each row
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name IN ('Cheese', 'Milk')"), 2);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles WHERE recipe_name = 'Cheese Toast'"), 1);
    const int foods = count(ProgramDb(), "SELECT COUNT(*) FROM foods");
    const int recipes = count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles");
    const int groups = count(ProgramDb(), "SELECT COUNT(*) FROM food_groups");

    // Two clicks leave the box as the first run left it, but they enable Continue again. The
    // second run meets foods, recipes and groups that are already there, so the three counts must
    // not grow.
    w->chkFoods->click();
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_EQ(responder().lastMessage(), Complete);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods"), foods);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles"), recipes);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM food_groups"), groups);

    // Deleting files needs write permission on their folder, so it is given back before the test
    // ends. The exact listing below would show any file the import had left behind.
    QFile(oldFolder()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(oldFolder()).entryList(QDir::Files), (QStringList{"qv.mdb", "qvu.mdb"}));
    EXPECT_EQ(hashOf(userDb()), userBytes);
    EXPECT_EQ(hashOf(programDb()), programBytes);
    EXPECT_EQ(QFileInfo(userDb()).lastModified(), userTime);
    EXPECT_EQ(QFileInfo(programDb()).lastModified(), programTime);
}

TEST_F(frmImportv5Test, AFailedStepIsReportedAndTheNextRuns)
{
    makeUserDb({{"Ann", 1}});
    makeProgramDb();
    oldGroup(1, "Old Dairy");
    oldFood(1, "Cheese");
    oldFood(1, "Milk");
    oldFood(1, "Butter");
    oldRecipe(1, "Cheese Toast", 1);
    // A temporary trigger belongs to this connection and is not stored in the program database. It
    // lets 'Cheese' and 'Milk' through and refuses the third row, so the step fails when part of
    // its work is done.
    Exec(ProgramDb(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.foods WHEN NEW.Name = 'Butter' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    frmImportv5* w = locate(userDb());
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    Exec(ProgramDb(), "DROP TRIGGER temp.refuse");
    const QString end = responder().lastMessage();
    // Only the start is compared, as the wording after the row is left open. Rows are counted from
    // 1, so "Butter" is row 3.
    EXPECT_TRUE(end.startsWith("Import ended with problems.\n\nFoods: Error Importing Food : qv.mdb, table foods, row 3 (\"Butter\")"))
        << end.toStdString();
    // Both foods were inserted before the failure and are gone again: a step is kept as a whole or
    // not at all. The recipe below still arrives, because the next step runs regardless.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM foods WHERE Name IN ('Cheese', 'Milk')"), 0);
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM recipe_titles WHERE recipe_name = 'Cheese Toast'"), 1);
    EXPECT_FALSE(w->outcome().complete());
}

TEST_F(frmImportv5Test, CancelStopsAfterTheRunningStepAndClosingIsRefused)
{
    makeUserDb({{"Ann", 1}});
    frmImportv5* w = window();
    bool recipesRan = false;
    bool disabledWhileRunning = false;
    // The step function runs inside the click on Continue, so it is the place to see the window in
    // its running state. Its result is returned normally after the cancel, which shows that a
    // cancel does not break into a running step.
    w->steps[ImportStepId::Foods] = [&](ImportSession&) {
        disabledWhileRunning = !w->command1->isEnabled() && !w->chkFoods->isEnabled() && !w->SSCommand1->isEnabled()
                               && w->cmdCancel->isEnabled();
        EXPECT_FALSE(w->close());   // closing is refused while running
        w->cmdCancel->click();
        StepResult r;
        r.added = 1;
        return r;
    };
    w->steps[ImportStepId::Recipes] = [&](ImportSession&) {
        recipesRan = true;
        return StepResult();
    };
    responder().chooseFile(userDb());
    w->command1->click();
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_FALSE(recipesRan);
    // Foods finished and is not mentioned. Recipes belongs to the same box but had not started, so
    // it is the one listed as cancelled.
    EXPECT_EQ(responder().lastMessage(), "Import ended with problems.\n\nRecipes: cancelled.");
    EXPECT_TRUE(w->command1->isEnabled());
    EXPECT_TRUE(w->chkFoods->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isEnabled());
}

TEST_F(frmImportv5Test, TheProgramDatabaseIsFoundBesideTheUserDatabase)
{
    // The last folder has "qvu" in its own name, so the path holds it twice. Only the file name
    // may be changed: /qvu-old/qvu.mdb leads to /qvu-old/qv.mdb.
    const QString upper = folder() + "/UPPER", none = folder() + "/none", twice = folder() + "/qvu-old";
    for (const QString& f : {upper, none}) QDir().mkpath(f);
    QFile(upper + "/QV.MDB").open(QIODevice::WriteOnly);
    QFile(twice + "/qv.mdb").open(QIODevice::WriteOnly);
    EXPECT_EQ(OldProgramDbPath(twice + "/qvu.mdb"), twice + "/qv.mdb");
    // The file is found as "QV.MDB", and the path is returned in the case it has on disk. With no
    // such file the result is an empty string.
    EXPECT_EQ(OldProgramDbPath(upper + "/QVU.MDB"), upper + "/QV.MDB");
    EXPECT_EQ(OldProgramDbPath(none + "/qvu.mdb"), "");

    // None beside: each library step fails once, with the message.
    QDir().mkpath(none);
    OnFile(none + "/qvu.mdb", [](QSqlDatabase& db) {
        OldSql(db, "CREATE TABLE User_Info (User_ID INTEGER, name TEXT)");
        // The goaldate column is needed to get past locating, which would otherwise close the
        // window or take another way through its checks.
        OldSql(db, "CREATE TABLE WeighIn_Goals (goaldate TEXT)");
        OldSql(db, "INSERT INTO User_Info VALUES (1, 'Ann')");
    });
    frmImportv5* w = locate(none + "/qvu.mdb");
    w->chkFoods->click();
    responder().answerNext(vbOK);
    w->SSCommand1->click();
    EXPECT_EQ(responder().lastMessage(), "Import ended with problems.\n\nFoods: " + MissingProgramDbText());
}

// A previous program database whose reader stays silent until its time limit
// (a stand-in helper that never answers): the file is tried once per run, the
// later steps fail at once with the same words, and the window repaints and
// shows a busy bar while the reader waits.
TEST_F(frmImportv5Test, AProgramDatabaseTheReaderGivesUpOnIsTriedOncePerRun)
{
    makeUserDb({{"Ann", 1}});
    {
        QFile junk(programDb());
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));   // no SQLite file: read as an Access file
    }
    const QString starts = folder() + "/reader-starts";
    const QString helper = folder() + "/silent-reader";
    {
        QFile script(helper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each start adds one line to the log, so counting lines counts the readers. With exec,
        // sleep takes over the shell's process, and ending the helper ends the sleep too instead
        // of leaving it behind.
        script.write(("#!/bin/sh\necho started >> '" + starts + "'\nexec sleep 60\n").toUtf8());
    }
    QFile(helper).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray realHelper = qgetenv("QUORVANE_MDBREAD");
    qputenv("QUORVANE_MDBREAD", helper.toLocal8Bit());
    MdbReader::setSilenceLimit(800);
    // The guard also runs when an ASSERT leaves the test early, so later tests get the real helper
    // and the usual limit back.
    const auto restore = qScopeGuard([&] {
        qputenv("QUORVANE_MDBREAD", realHelper);
        MdbReader::setSilenceLimit(10000);
    });

    frmImportv5* w = locate(userDb());
    w->chkFoods->click();
    w->chkTP->click();
    bool probed = false, busy = false;
    QTimer probe;
    probe.setSingleShot(true);
    // The timer can fire only if events are handled while the click on Continue is still waiting.
    // `probed` shows that this happened, and `busy` keeps the state of the bar at that moment,
    // since it is reset by the end.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        probed = true;
        busy = w->progressBar->isBusy();
    });
    probe.start(200);
    responder().answerNext(vbOK);
    w->SSCommand1->click();

    QFile log(starts);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 1) << "one reader, one time limit, for the whole run";
    const QString failure = programDb() + " could not be read: " + MdbReader::damagedText();
    // Three steps needed the file and each reports the same failure on a line of its own, though
    // the log shows a single start.
    EXPECT_EQ(responder().lastMessage(), "Import ended with problems.\n\nFoods: " + failure + "\nRecipes: " + failure
                                             + "\nTraining plans: " + failure);
    EXPECT_TRUE(probed) << "the window's events run while the reader waits";
    EXPECT_TRUE(busy);
    EXPECT_FALSE(w->progressBar->isBusy());
}

TEST_F(frmImportv5Test, ADamagedAccessFileIsAMessage)
{
    QFile in(qv::test::TestDataDir() + "/jet4/v2000-empty.mdb");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // One byte is changed, well past the start of a file that is otherwise intact, and only in the
    // copy. The damage shows while the contents are read.
    bytes[8247] = char(0x5B);
    QFile out(userDb());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    responder().answerNext(vbOK);
    frmImportv5* w = locate(userDb());
    EXPECT_EQ(responder().lastMessage(), userDb() + " could not be read: " + MdbReader::damagedText());
    EXPECT_EQ(w->Combo1->count(), 0);
    // After an unreadable file another one can be chosen, unlike after a database without users,
    // which disables the button.
    EXPECT_TRUE(w->command1->isEnabled());
}

} // namespace
