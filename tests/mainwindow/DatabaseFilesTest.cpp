#include "core/Database.h"
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "mainwindow/DatabaseFiles.h"
#include "mainwindow/frmMain.h"
#include "calendar/frmMainJournal.h"
#include "platform/RichTextBox.h"
#include "nutrition/frmMainNutrition.h"
#include "support/Fixture.h"
#include "support/Keys.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <optional>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <unistd.h>

using namespace qv;
using qv::test::QvTest;
using qv::test::AllRows;
using qv::test::FillEveryTable;
using qv::test::InTestChild;
using qv::test::PressKey;

namespace {

const QString Refused = "Please select a different folder to backup your data.";
const QString LocateHint = "Use Locate Database to put your Quorvane datafiles (qv7.mdb and qvu7.mdb) on a memory stick or "
                           "on a shared folder.  First copy your database files to their new location and then locate "
                           "them with the browse window.";

class DatabaseFilesTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        ASSERT_TRUE(outside_.isValid());
    }
    void addEntry(const QString& name)
    {
        Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name) VALUES (1, '2026-01-15', 'Appointment', ?)",
             {name});
    }
    // Rows of a table in a copy, read through a connection of its own.
    static QStringList names(const QString& file)
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.exec("SELECT Name FROM calendar ORDER BY \"key\"");
            while (q.next()) out.append(q.value(0).toString());
            db.close();
        }
        QSqlDatabase::removeDatabase("copy");
        return out;
    }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What a folder holds: every name with its size and time of change.
    static QStringList listing(const QString& folder)
    {
        QStringList out;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot, QDir::Name))
            out << QString("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
        return out;
    }
    QString backupFolder(const QString& name)
    {
        const QString folder = outside_.path() + "/" + name;
        QDir().mkpath(folder);
        return folder;
    }
    // Copies of both databases as the program leaves its own when it ends:
    // in WAL mode, without journal files beside them.
    static void copyInWalMode(const QString& folder)
    {
        CopyDatabasesTo(folder);
        for (const char* name : {"qv7.mdb", "qvu7.mdb"}) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "wal");
                db.setDatabaseName(folder + "/" + name);
                ASSERT_TRUE(db.open());
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL") && q.next());
                EXPECT_EQ(q.value(0).toString(), "wal");
                db.close();
            }
            QSqlDatabase::removeDatabase("wal");
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"qv7.mdb", "qvu7.mdb"}));
    }

    QTemporaryDir outside_;
};

TEST_F(DatabaseFilesTest, BackupWritesConsistentCopiesAndTheProgramGoesOn)
{
    addEntry("Dentist");
    const QString folder = backupFolder("backup");
    responder().chooseFile(folder);
    responder().answerNext(vbOK);
    BackupDatabase();

    EXPECT_EQ(responder().messageTexts(), QStringList({"Backup Complete."}));
    EXPECT_EQ(responder().messages().first().title, "Message");
    ASSERT_EQ(responder().fileDialogs().size(), 1);
    EXPECT_EQ(responder().fileDialogs().first().kind, FileDialogRequest::Folder);
    EXPECT_TRUE(IsProgramDatabase(folder + "/qv7.mdb", DbKind::Program));
    EXPECT_TRUE(IsProgramDatabase(folder + "/qvu7.mdb", DbKind::User));
    EXPECT_EQ(names(folder + "/qvu7.mdb"), QStringList({"Dentist"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"qv7.mdb", "qvu7.mdb"}));   // no temporary file left
    EXPECT_EQ(ReadIni("Program", "BackupDir"), QDir(folder).canonicalPath() + "/qv7.mdb");

    // The program goes on with its own files at once.
    EXPECT_TRUE(DatabasesOpen());
    addEntry("Physio");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar"), 2);
    EXPECT_EQ(names(folder + "/qvu7.mdb"), QStringList({"Dentist"}));
    EXPECT_EQ(ProgramDbPath, path("qv7.mdb"));
}

// A backup holds every row of both databases: after the program's own files
// are gone, Locate on the backup brings every table back as it was.
TEST_F(DatabaseFilesTest, BackupWipeAndLocateKeepEveryRowOfBothDatabases)
{
    FillEveryTable(ProgramDb());
    FillEveryTable(UserDb());
    const auto program = AllRows(ProgramDb());
    const auto user = AllRows(UserDb());
    ASSERT_GT(user.value("calendar").size(), 0);

    const QString folder = backupFolder("backup");
    responder().chooseFile(folder);
    responder().answerNext(vbOK);
    BackupDatabase();
    EXPECT_EQ(responder().messageTexts(), QStringList({"Backup Complete."}));
    for (const char* file : {"/qv7.mdb", "/qvu7.mdb"})
        EXPECT_EQ(int(QFile::permissions(folder + file).toInt() & 0x7077), 0x6000) << file << ": the owner's alone";

    // The program's own files are wiped; the backup is located and opened.
    CloseDatabases();
    for (const char* file : {"qv7.mdb", "qvu7.mdb", "qv7.mdb-wal", "qvu7.mdb-wal", "qv7.mdb-shm", "qvu7.mdb-shm"})
        QFile::remove(path(file));
    OpenDatabases();   // fresh, empty files in the program folder
    EXPECT_NE(AllRows(UserDb()), user);
    responder().clearMessages();
    responder().chooseFile(folder + "/qv7.mdb");
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    EXPECT_EQ(responder().messageTexts(), QStringList({LocateHint, "Database Located.  Please restart Quorvane."}));
    ASSERT_TRUE(ProgramEnding());
    OpenDatabases();
    EXPECT_EQ(UserDbPath, QDir::cleanPath(folder) + "/qvu7.mdb");
    EXPECT_EQ(AllRows(ProgramDb()), program);
    EXPECT_EQ(AllRows(UserDb()), user);
}

// Locate ends the program at once: after its last message no window acts on
// the closed databases, neither the diary brought back to the front when the
// main window is active again nor a key typed meanwhile.
TEST_F(DatabaseFilesTest, LocateEndsTheProgramBeforeAnyWindowMeetsTheClosedDatabases)
{
    AddUser("Alice");
    auto main = std::make_unique<frmMain>();
    main->LoadUsers();
    main->show();
    QApplication::setActiveWindow(main.get());
    main->PushButton1[3]->click();   // the diary
    processEvents();
    ASSERT_NE(ExistingInstance<frmMainNutrition>(), nullptr);
    main->PushButton1[0]->click();   // back to the calendar
    processEvents();

    const QString folder = backupFolder("stick");
    CopyDatabasesTo(folder);
    responder().chooseFile(folder + "/qv7.mdb");
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    ASSERT_TRUE(ProgramEnding());
    ASSERT_FALSE(DatabasesOpen());

    // What the desktop sends once the message is gone, then the end of the
    // program, which takes the main window down with the diary in it.
    QApplication::setActiveWindow(nullptr);
    processEvents();
    QApplication::setActiveWindow(main.get());
    processEvents();
    PressKey(main.get(), Qt::Key_Tab);
    processEvents();
    main.reset();
    processEvents();
    EXPECT_EQ(responder().messageTexts(), QStringList({LocateHint, "Database Located.  Please restart Quorvane."}));
    EXPECT_FALSE(DatabasesOpen());
    OpenDatabases();
}

TEST_F(DatabaseFilesTest, BackupRefusesTheProgramFolderTheFoldersBelowItAndTheDataFolder)
{
    // The data folder elsewhere, reached also through a link.
    const QString data = backupFolder("data");
    CopyDatabasesTo(data);
    WriteIni("Program", "Path", data);
    ASSERT_NO_THROW(OpenDatabases());
    const QString link = outside_.path() + "/link";
    ASSERT_TRUE(QFile::link(data, link));
    QDir().mkpath(path("reports/sub"));

    for (const QString& target : {folder(), path("reports"), path("reports/sub"), data, link, data + "/."}) {
        responder().clearMessages();
        const QByteArray before = contents(data + "/qvu7.mdb");
        responder().chooseFile(target);
        responder().answerNext(vbOK);
        BackupDatabase();
        EXPECT_EQ(responder().messageTexts(), QStringList({Refused})) << target.toStdString();
        EXPECT_EQ(contents(data + "/qvu7.mdb"), before);
    }
    EXPECT_TRUE(ReadIni("Program", "BackupDir").isEmpty());
    EXPECT_TRUE(DatabasesOpen());
}

TEST_F(DatabaseFilesTest, AnExistingBackupIsReplacedOnlyWhenTheAnswerIsYes)
{
    const QString folder = backupFolder("backup");
    QFile old(folder + "/qv7.mdb");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old copy");
    old.close();

    responder().chooseFile(folder);
    responder().answerNext(vbNo);
    BackupDatabase();
    EXPECT_EQ(responder().messageTexts(), QStringList({"Quorvane databases already exists in this folder. Overwrite them?"}));
    EXPECT_EQ(responder().messages().first().style, vbYesNo | vbQuestion);
    EXPECT_EQ(contents(folder + "/qv7.mdb"), "old copy");
    EXPECT_FALSE(QFile::exists(folder + "/qvu7.mdb"));
    EXPECT_TRUE(DatabasesOpen());

    responder().clearMessages();
    responder().chooseFile(folder);
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    BackupDatabase();
    EXPECT_EQ(responder().messageTexts(),
              QStringList({"Quorvane databases already exists in this folder. Overwrite them?", "Backup Complete."}));
    EXPECT_TRUE(IsProgramDatabase(folder + "/qv7.mdb", DbKind::Program));
}

TEST_F(DatabaseFilesTest, AFolderWithOnlyAUserDatabaseIsOverwrittenWithoutAQuestion)
{
    addEntry("Run");
    const QString folder = backupFolder("backup");
    QFile old(folder + "/qvu7.mdb");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Journal files of an older copy are not laid on the new one.
    QFile wal(folder + "/qvu7.mdb-wal");
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write(QByteArray(4096, 'x'));
    wal.close();

    responder().chooseFile(folder);
    responder().answerNext(vbOK);
    BackupDatabase();
    EXPECT_EQ(responder().messageTexts(), QStringList({"Backup Complete."}));
    EXPECT_FALSE(QFile::exists(folder + "/qvu7.mdb-wal"));
    EXPECT_EQ(names(folder + "/qvu7.mdb"), QStringList({"Run"}));
}

TEST_F(DatabaseFilesTest, ACancelledOrFailedBackupChangesNothing)
{
    responder().chooseFile("");
    BackupDatabase();   // the folder dialog is cancelled
    EXPECT_TRUE(responder().messages().isEmpty());

    responder().chooseFile(outside_.path() + "/missing");
    responder().answerNext(vbOK);
    BackupDatabase();
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"Problem backing up database. The folder " + outside_.path() + "/missing does not exist."});
    EXPECT_EQ(responder().messages().last().style, vbCritical) << "a failure";

    // A copy that fails (the connection is inside a transaction) leaves no file.
    const QString folder = backupFolder("backup");
    responder().clearMessages();
    {
        Transaction open(UserDb());
        responder().chooseFile(folder);
        responder().answerNext(vbOK);
        BackupDatabase();
    }
    EXPECT_EQ(responder().messageTexts(), QStringList{"Problem backing up database. The databases could not be copied: "
                                                      "the database could not carry out the request."});
    EXPECT_EQ(responder().messages().last().style, vbCritical) << "a failure";
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(ReadIni("Program", "BackupDir").isEmpty());
    EXPECT_TRUE(DatabasesOpen());
}

TEST_F(DatabaseFilesTest, LocateRefusesAFolderWithoutBothSoundDatabases)
{
    const auto write = [](const QString& file, const QByteArray& bytes, qint64 at = -1) {
        QFile f(file);
        ASSERT_TRUE(f.open(at < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite));
        if (at >= 0) f.seek(at);
        f.write(bytes);
    };
    const QString empty = backupFolder("empty");   // a file of another name is chosen there
    write(empty + "/notes.txt", "notes");
    const QString onlyProgram = backupFolder("only");
    copyInWalMode(onlyProgram);
    QFile::remove(onlyProgram + "/qvu7.mdb");
    const QString swapped = backupFolder("swapped");   // each file of the other kind
    QFile::copy(path("qvu7.mdb"), swapped + "/qv7.mdb");
    QFile::copy(path("qv7.mdb"), swapped + "/qvu7.mdb");
    const QString access = backupFolder("access");     // the previous version's Access file
    copyInWalMode(access);
    write(access + "/qv7.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'));
    // Damaged: pages overwritten behind a sound header, a header overwritten,
    // a text in place of the database.
    const QString pages = backupFolder("pages");
    copyInWalMode(pages);
    const qint64 size = QFileInfo(pages + "/qvu7.mdb").size();
    ASSERT_GT(size, 8 * 4096);
    write(pages + "/qvu7.mdb", QByteArray(int(size / 2), 'Z'), 2 * 4096);
    // The last pages overwritten: the schema and the first pages read
    // soundly, so only a check of every page finds the damage.
    const QString tail = backupFolder("tail");
    copyInWalMode(tail);
    const qint64 tailSize = QFileInfo(tail + "/qvu7.mdb").size();
    write(tail + "/qvu7.mdb", QByteArray(2 * 4096, 'Z'), tailSize - 2 * 4096);
    const QString header = backupFolder("header");   // SQLite's own mark kept, the rest of the header not
    copyInWalMode(header);
    write(header + "/qvu7.mdb", QByteArray(32, '\xff'), 16);
    const QString text = backupFolder("text");
    copyInWalMode(text);
    write(text + "/qv7.mdb", "not a database");
    const QString newer = backupFolder("newer");   // written by a later version of the program
    copyInWalMode(newer);
    qv::test::SetUserVersion(newer + "/qvu7.mdb", SchemaVersion(DbKind::User) + 1);
    const QString foreign = backupFolder("foreign");   // the user database's log beside qv7.mdb
    copyInWalMode(foreign);
    addEntry("Only in the log");
    ASSERT_TRUE(QFile::copy(path("qvu7.mdb-wal"), foreign + "/qv7.mdb-wal"));

    const auto notHeld = [](const QString& folder) {
        return "The folder " + folder + " does not hold the Quorvane databases (qv7.mdb and qvu7.mdb).";
    };
    const auto damaged = [](const QString& file) { return "The file " + file + " is damaged and cannot be opened."; };
    const auto unusable = [](const QString& file, const QString& why) { return "The file " + file + " cannot be opened: " + why; };
    const std::pair<QString, QString> cases[] = {
        {empty, notHeld(empty)},
        {onlyProgram, notHeld(onlyProgram)},
        {swapped, notHeld(swapped)},
        {access, unusable(access + "/qv7.mdb", "it is a database of Quorvane 6, whose data is brought in with File > "
                                               "Import Data from Quorvane 6.")},
        {pages, damaged(pages + "/qvu7.mdb")},
        {tail, damaged(tail + "/qvu7.mdb")},
        {header, damaged(header + "/qvu7.mdb")},
        {text, unusable(text + "/qv7.mdb", "it is not a Quorvane database.")},
        {newer, unusable(newer + "/qvu7.mdb", QString("it was written by a newer version of Quorvane (its database version "
                                                      "is %1, this program's is %2); open it with that version.")
                                                  .arg(SchemaVersion(DbKind::User) + 1)
                                                  .arg(SchemaVersion(DbKind::User)))},
        {foreign, unusable(foreign + "/qv7.mdb", "the file " + foreign + "/qv7.mdb-wal beside qv7.mdb is not its log: "
                                                 "move it away to open the database as it was saved.")},
    };
    for (const auto& [target, message] : cases) {
        const QStringList before = listing(target);
        responder().clearMessages();
        responder().chooseFile(QFile::exists(target + "/qv7.mdb") ? target + "/qv7.mdb" : target + "/notes.txt");
        responder().answerNext(vbOK, 2);
        LocateDatabase();
        EXPECT_EQ(responder().messageTexts(), QStringList({LocateHint, message}));
        EXPECT_EQ(responder().messages().last().style, vbCritical) << "a failure";
        EXPECT_EQ(listing(target), before) << "looking changed nothing in " << target.toStdString();
        EXPECT_TRUE(ReadIni("Program", "Path").isEmpty());
        EXPECT_TRUE(DatabasesOpen());
        EXPECT_FALSE(ProgramEnding());
    }
    EXPECT_FALSE(QFile::exists(empty + "/qv7.mdb"));   // nothing was created there
    EXPECT_FALSE(QFile::exists(empty + "/qvu7.mdb"));
}

// Answers as the fixture's responder does, and copies the two database files
// (and nothing beside them) while the Locate message shows, as a person
// would who does what it says.
class CopyingResponder : public qv::test::ScriptedResponder {
public:
    CopyingResponder(QString from, QString to) : from_(std::move(from)), to_(std::move(to)) {}
    int msgBox(const MsgBoxRequest& request) override
    {
        if (request.prompt == LocateHint)
            for (const char* name : {"/qv7.mdb", "/qvu7.mdb"}) EXPECT_TRUE(QFile::copy(from_ + name, to_ + name));
        return ScriptedResponder::msgBox(request);
    }

private:
    QString from_, to_;
};

TEST_F(DatabaseFilesTest, ACopyMadeWhileLocatesMessageShowsHoldsEverythingSaved)
{
    addEntry("Weigh-in");
    Exec(ProgramDb(), "INSERT INTO lists (list, item) VALUES ('Shoe', 'Trail runner')");
    const QString stick = backupFolder("stick");
    CopyingResponder copier(folder(), stick);
    copier.answerNext(vbOK);
    copier.chooseFile("");   // the person copies, then leaves the dialog
    SetInteractionResponder(&copier);
    LocateDatabase();
    SetInteractionResponder(&responder());
    copier.verifyAllUsed();
    EXPECT_EQ(copier.messageTexts(), QStringList{LocateHint});

    EXPECT_EQ(QDir(stick).entryList(QDir::Files), QStringList({"qv7.mdb", "qvu7.mdb"}));
    EXPECT_EQ(names(stick + "/qvu7.mdb"), QStringList({"Weigh-in"}));
    QSqlDatabase program = OpenDatabaseFile(stick + "/qv7.mdb", DbKind::Program, "copy", false);
    EXPECT_EQ(Scalar(program, "SELECT count(*) FROM lists WHERE item = 'Trail runner'").toInt(), 1);
    EXPECT_EQ(Scalar(program, "SELECT count(*) FROM translations").toInt(),
              count(ProgramDb(), "SELECT count(*) FROM translations"));
    program.close();
    program = QSqlDatabase();
    QSqlDatabase::removeDatabase("copy");
    EXPECT_TRUE(DatabasesOpen()) << "the program goes on until a folder is chosen";
}

// Text the journal holds unsaved (dropped or pasted, so no focus loss saved
// it) is saved as Locate begins, before anything closes: the files the person
// copies while its message shows hold it, and the located folder has it.
TEST_F(DatabaseFilesTest, LocateSavesWhatTheWindowsHoldBeforeThePersonCopiesTheFiles)
{
    SetCurrentUser(AddUser("Ann"));
    CurrentDate = "2026-01-15";
    frmMainJournal* journal = DefaultInstance<frmMainJournal>();
    journal->ensureLoaded();
    journal->RTB->insertPlainText("Dropped before Locate");
    ASSERT_TRUE(journal->cmdSaveLog->isEnabled());
    const QString stick = backupFolder("stick");
    CopyingResponder copier(folder(), stick);
    copier.answerNext(vbOK, 2);
    copier.chooseFile(stick + "/qv7.mdb");
    SetInteractionResponder(&copier);
    LocateDatabase();
    SetInteractionResponder(&responder());
    copier.verifyAllUsed();
    EXPECT_EQ(copier.messageTexts(), QStringList({LocateHint, "Database Located.  Please restart Quorvane."}));
    EXPECT_EQ(ExistingInstance<frmMainJournal>(), nullptr);
    ASSERT_NO_THROW(OpenDatabases());
    EXPECT_EQ(UserDbPath, stick + "/qvu7.mdb");
    const QString rtf = Scalar(UserDb(), "SELECT comment FROM calendar WHERE activity = 'Journal'").toString();
    EXPECT_TRUE(rtf.contains("Dropped before Locate")) << rtf.toStdString();
}

// A folder that a killed run left with its log beside the files: looking at
// it neither replays the log into the file nor removes it.
TEST_F(DatabaseFilesTest, LocateLeavesAFoldersLeftoverLogAsItWas)
{
    addEntry("Only in the log");
    const QString stick = backupFolder("stick");
    for (const char* name : {"/qv7.mdb", "/qvu7.mdb", "/qv7.mdb-wal", "/qvu7.mdb-wal"})
        ASSERT_TRUE(QFile::copy(folder() + name, stick + name)) << name;
    ASSERT_GT(QFileInfo(stick + "/qvu7.mdb-wal").size(), 0);
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(stick).entryList(QDir::Files)) before[name] = contents(stick + "/" + name);

    responder().chooseFile(stick + "/qv7.mdb");
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    EXPECT_EQ(responder().lastMessage(), "Database Located.  Please restart Quorvane.");
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(stick).entryList(QDir::Files)) after[name] = contents(stick + "/" + name);
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_TRUE(after == before) << "every file byte for byte as it was";
}

// Files of another account: the message gives the file and the system's
// reason, at Locate and at start. Run by an account that is not the owner:
// root hands the files to a run as nobody; any other account makes them
// files it may not open.
TEST_F(DatabaseFilesTest, AnotherAccountsFilesAreNamedWithTheSystemsReason)
{
    QString theirs = qEnvironmentVariable("QV_OTHER_ACCOUNT_FOLDER");
    std::optional<QString> closed;
    const auto reopen = qScopeGuard([&closed] {
        if (closed)
            for (const char* f : {"qv7.mdb", "qvu7.mdb"})
                QFile::setPermissions(*closed + "/" + f, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (!InTestChild() && geteuid() != 0) {
        theirs = backupFolder("theirs");
        CopyDatabasesTo(theirs);
        for (const char* f : {"qv7.mdb", "qvu7.mdb"}) ASSERT_TRUE(QFile::setPermissions(theirs + "/" + f, {}));
        closed = theirs;
    } else if (!InTestChild()) {
        const QString shared = backupFolder("theirs");
        CopyDatabasesTo(shared);
        for (const QString& f : {outside_.path(), shared})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                         | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        EXPECT_TRUE(qv::test::RunTestAsNobody({{"QV_OTHER_ACCOUNT_FOLDER", shared}}))
            << "the other account's run failed";
        return;
    }
    const QString file = theirs + "/qv7.mdb";
    ASSERT_TRUE(QFileInfo(file).isFile());
    responder().chooseFile(file);
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    EXPECT_EQ(responder().lastMessage(), "The file " + file + " cannot be opened: Permission denied.");
    EXPECT_FALSE(ProgramEnding());

    WriteIni("Program", "Path", theirs);
    try {
        OpenDatabases();
        ADD_FAILURE() << "another account's files were opened";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "The database file " + file + " could not be opened: Permission denied.");
    }
}

TEST_F(DatabaseFilesTest, LocateRecordsTheFolderClosesTheDatabasesAndEnds)
{
    addEntry("Moved");
    const QString stick = backupFolder("memory stick #2? 100%");   // a name that is no plain URL
    copyInWalMode(stick);

    const QStringList before = listing(stick);
    responder().chooseFile(stick + "/qv7.mdb");
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    EXPECT_EQ(responder().messageTexts(), QStringList({LocateHint, "Database Located.  Please restart Quorvane."}));
    ASSERT_EQ(responder().fileDialogs().size(), 1);
    const FileDialogRequest asked = responder().fileDialogs().first();
    EXPECT_EQ(asked.kind, FileDialogRequest::Open) << "the person sees whether the file is there";
    EXPECT_EQ(asked.directory, folder() + "/qv7.mdb") << "the program folder, qv7.mdb chosen";
    EXPECT_EQ(asked.filter, "Quorvane Database (qv7.mdb)");
    EXPECT_EQ(listing(stick), before) << "looking changed nothing there";
    EXPECT_EQ(ReadIni("Program", "Path"), QDir::cleanPath(stick));
    EXPECT_FALSE(DatabasesOpen());
    EXPECT_TRUE(ProgramEnding());

    // The next start opens the files there.
    ASSERT_NO_THROW(OpenDatabases());
    EXPECT_EQ(UserDbPath, QDir::cleanPath(stick) + "/qvu7.mdb");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar WHERE Name = 'Moved'"), 1);
}

// A folder that qv.ini could not take is not located: after the writer's
// message the program goes on with its own folder, its databases open, and
// no success is told.
TEST_F(DatabaseFilesTest, LocateWhoseSettingCannotBeSavedSaysNoSuccessAndGoesOn)
{
    addEntry("Stays");
    const QString stick = backupFolder("stick");
    copyInWalMode(stick);
    WriteIni("Window", "Style", "1");
    const QString ini = ProgramPath("qv.ini");
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup));
    responder().chooseFile(stick + "/qv7.mdb");
    responder().answerNext(vbOK, 2);
    LocateDatabase();
    EXPECT_EQ(responder().messageTexts(),
              QStringList({LocateHint, "The setting could not be saved: " + QDir::toNativeSeparators(ini)
                                           + " could not be written: the file is read-only."}));
    EXPECT_FALSE(ProgramEnding());
    EXPECT_TRUE(DatabasesOpen());
    EXPECT_EQ(UserDbPath, folder() + "/qvu7.mdb");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM calendar WHERE Name = 'Stays'"), 1);
    EXPECT_EQ(ReadIni("Program", "Path"), "");
}

TEST_F(DatabaseFilesTest, LocateCancelledOrOnAFileThatIsNotThereShowsOnlyItsFirstMessage)
{
    for (const QString& chosen : {QString(), outside_.path() + "/typed.mdb"}) {   // cancelled, a typed name
        responder().clearMessages();
        responder().answerNext(vbOK);
        responder().chooseFile(chosen);
        LocateDatabase();
        EXPECT_EQ(responder().messageTexts(), QStringList{LocateHint});
        EXPECT_TRUE(ReadIni("Program", "Path").isEmpty());
        EXPECT_TRUE(DatabasesOpen());
        EXPECT_FALSE(ProgramEnding());
    }
}

} // namespace
