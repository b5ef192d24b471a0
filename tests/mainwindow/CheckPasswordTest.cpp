/*
 * Checks when the main window's load asks for a password and what each answer leads to. Each test
 * first writes the settings row and closes the databases, then scripts the answers to the windows
 * to come, and only then calls LoadMain. The outcome is read from its return value, the windows
 * and messages the responder recorded, and globals such as CurrentUserId and CurrentDate.
 */
#include "core/ChangePass.h"
#include "core/Database.h"
#include "core/Password.h"
#include "core/Program.h"
#include "core/frmPassword.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class CheckPasswordTest : public QvTest {
protected:
    // The databases stay closed at set-up because storeSetting opens them itself, writes to them
    // and closes them before the load.
    bool openDatabasesAtSetUp() const override { return false; }

    // Stores a `settings` row before the main window loads (no row for an
    // invalid value).
    void storeSetting(const QVariant& value)
    {
        OpenDatabases();
        // Old rows go first, so a test that stores several values in turn has at most one row at
        // each load.
        Exec(ProgramDb(), "DELETE FROM settings");
        if (value.isValid()) Exec(ProgramDb(), "INSERT INTO settings (user_Password) VALUES (?)", {value});
        // A user, so the start-up goes on past the user list.
        if (count(UserDb(), "SELECT count(*) FROM User_Info") == 0)
            AddUser("Alex");
        CloseDatabases();
    }
};

TEST_F(CheckPasswordTest, NoPasswordMeansNoPrompt)
{
    // The invalid variant leaves the table without a row; the null QString is still a valid
    // variant, so it gets a row.
    for (const QVariant& value : {QVariant(), QVariant(QMetaType(QMetaType::QString)), QVariant(QString(""))}) {
        storeSetting(value);
        frmMain w;
        EXPECT_TRUE(w.LoadMain());
        EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
        CloseDatabases();
    }
}

TEST_F(CheckPasswordTest, TheRightPasswordLetsTheProgramStart)
{
    storeSetting("Secret");
    // The handler is registered before LoadMain, as the prompt is modal and must be answered while
    // the load waits on it.
    responder().onModal("frmPassword", [](QDialog* d) {
        auto* f = static_cast<frmPassword*>(d);
        f->Text1->setText("Secret");
        f->cmdOK->click();
    });
    frmMain w;
    EXPECT_TRUE(w.LoadMain());
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmPassword"});
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(CurrentDate, "2026-01-15");
}

// Set Password, then a new start: the prompt checks the typed text against
// the stored hash, letter case included.
TEST_F(CheckPasswordTest, APasswordSetInTheProgramIsAskedForAtTheNextStart)
{
    storeSetting(QVariant());
    OpenDatabases();
    responder().onModal("ChangePass", [](QDialog* d) {
        auto* f = static_cast<ChangePass*>(d);
        f->Text1->setText("Pa55word");
        f->Text2->setText("Pa55word");
        f->cmdOK->click();
    });
    responder().answerNext(vbOK);
    DefaultInstance<ChangePass>()->ShowModal();
    processEvents();
    EXPECT_EQ(responder().messageTexts(), QStringList{"The password has been set."});
    responder().clearMessages();
    const QString stored = Scalar(ProgramDb(), "SELECT user_Password FROM settings").toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_FALSE(stored.contains("Pa55word"));
    CloseDatabases();
    // Both halves of the test run in one process, so this global is emptied by hand to stand for a
    // new start.
    PasswordToCheck.clear();

    QStringList typed = {"pa55word", "Pa55word"};
    responder().onModal("frmPassword", [&](QDialog* d) {
        auto* f = static_cast<frmPassword*>(d);
        // The first pass types the wrong case and the dialog stays; the second types the right
        // one. Had the first been accepted, the loop would stop with one entry left in `typed`,
        // and the check after the load would fail.
        while (!typed.isEmpty() && !f->isUnloaded()) {
            f->Text1->setText(typed.takeFirst());
            f->cmdOK->click();
        }
    });
    // This answers the one message the wrong password brings up.
    responder().answerNext(vbOK);
    frmMain w;
    EXPECT_TRUE(w.LoadMain());
    EXPECT_TRUE(typed.isEmpty());
    ASSERT_EQ(responder().messages().size(), 1) << "the wrong case is refused once";
    EXPECT_EQ(responder().messages()[0].prompt, "Wrong Password, Please Try Again.");
    EXPECT_FALSE(ProgramEnding());
    EXPECT_FALSE(CurrentUserId.isEmpty());
}

TEST_F(CheckPasswordTest, CancelEndsTheProgramBeforeAnyUserIsLoaded)
{
    storeSetting("Secret");
    responder().onModal("frmPassword", [](QDialog* d) { static_cast<frmPassword*>(d)->cmdCancel->click(); });
    frmMain w;
    EXPECT_FALSE(w.LoadMain());
    EXPECT_TRUE(DialogCancelled);
    EXPECT_TRUE(ProgramEnding());
    EXPECT_TRUE(CurrentUserId.isEmpty());
    // A load that gets past the prompt sets CurrentDate, as the right password's test shows.
    EXPECT_TRUE(CurrentDate.isEmpty()) << "the load stopped at the password";
    EXPECT_TRUE(responder().messages().isEmpty()) << "ended without a message";
}

} // namespace
