#include "core/Database.h"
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
    bool openDatabasesAtSetUp() const override { return false; }

    // Stores a `settings` row before the main window loads (no row for an
    // invalid value).
    void storeSetting(const QVariant& value)
    {
        OpenDatabases();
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

TEST_F(CheckPasswordTest, CancelEndsTheProgramBeforeAnyUserIsLoaded)
{
    storeSetting("Secret");
    responder().onModal("frmPassword", [](QDialog* d) { static_cast<frmPassword*>(d)->cmdCancel->click(); });
    frmMain w;
    EXPECT_FALSE(w.LoadMain());
    EXPECT_TRUE(DialogCancelled);
    EXPECT_TRUE(ProgramEnding());
    EXPECT_TRUE(CurrentUserId.isEmpty());
    EXPECT_TRUE(CurrentDate.isEmpty()) << "the load stopped at the password";
    EXPECT_TRUE(responder().messages().isEmpty()) << "ended without a message";
}

} // namespace
