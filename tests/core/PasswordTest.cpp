/*
 * Checks the password prompt, the dialog that sets a password, and the matching of typed text
 * against what is stored. Each dialog test first registers a handler with responder().onModal and
 * queues the answers to message boxes, then opens the dialog; the handler plays the user while the
 * dialog is up. Results are read afterwards from the return value, the globals DialogCancelled and
 * PasswordToCheck, the recorded messages, and the settings table.
 */
#include "core/ChangePass.h"
#include "core/Database.h"
#include "core/Password.h"
#include "core/frmPassword.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class PasswordTest : public QvTest {
protected:
    // Rows come in the order of their id, so index 0 is the first row, the one that ChangePass is
    // expected to write.
    QVariantList stored() { return column(ProgramDb(), "SELECT user_Password FROM settings ORDER BY settings_id"); }
};

// Hashing is slow on purpose; these tests hash a handful of times only.

TEST_F(PasswordTest, PromptRefusesAWrongCaseAndEmptiesTheBox)
{
    // The handler notes the state after the refused try, and the comparison after the prompt also
    // fails if the handler did not run at all.
    QStringList trace;
    responder().onModal("frmPassword", [&](QDialog* d) {
        auto* f = static_cast<frmPassword*>(d);
        EXPECT_EQ(f->windowTitle(), "Quorvane Password Entry");
        EXPECT_FALSE(f->cmdOK->isEnabled());
        EXPECT_EQ(f->Text1->maxLength(), 12);
        EXPECT_EQ(f->Text1->echoMode(), QLineEdit::Password);
        f->Text1->setText("secret");
        EXPECT_TRUE(f->cmdOK->isEnabled()) << "any typed text enables OK";
        // The typed text differs from the password in case alone. The message this click raises
        // takes the answer queued below, which is set before AskPassword opens the dialog.
        f->cmdOK->click();
        trace << f->Text1->text() << (f->isUnloaded() ? "closed" : "open");
        EXPECT_FALSE(f->cmdOK->isEnabled());
        f->Text1->setText("Secret");
        f->cmdOK->click();
    });
    responder().answerNext(vbOK);
    // A password kept in clear by an older version is still accepted.
    EXPECT_TRUE(AskPassword("Secret"));
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(trace, (QStringList{"", "open"}));
    // Stops the test unless there is exactly one message, as the lines below index into the list.
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().messages()[0].prompt, "Wrong Password, Please Try Again.");
    EXPECT_EQ(responder().messages()[0].title, "Message");
    EXPECT_EQ(responder().messages()[0].style, int(vbInformation));
    EXPECT_EQ(PasswordToCheck, "Secret");
}

TEST_F(PasswordTest, PromptAcceptsTheHashedPassword)
{
    const QString hash = HashPassword("Pa55 word");
    responder().onModal("frmPassword", [](QDialog* d) {
        auto* f = static_cast<frmPassword*>(d);
        f->Text1->setText("Pa55 word");
        f->cmdOK->click();
    });
    EXPECT_TRUE(AskPassword(hash));
    EXPECT_TRUE(responder().messages().isEmpty());
}

// Only the whole password opens: not its first letters, not a longer text,
// and a stored value without its key part opens for nothing typed.
TEST_F(PasswordTest, OnlyTheWholePasswordMatchesWhatIsStored)
{
    // The stored form has four parts joined by '$', and the last is the key in Base64.
    const QString hash = HashPassword("Secret");
    const QStringList parts = hash.split('$');
    ASSERT_EQ(parts.size(), 4);
    const QString noKey = QStringList{parts[0], parts[1], parts[2], ""}.join('$');
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    // Eight correct leading bytes of the key, encoded again. A comparison over the shorter of two
    // lengths would accept them, so the length has to count too.
    const QString shortKey = QStringList{parts[0], parts[1], parts[2], QString(key.left(8).toBase64())}.join('$');
    struct Case { QString typed; QString stored; bool opens; };
    const Case cases[] = {
        {"Secret", "Secret", true},   {"S", "Secret", false},      {"Secre", "Secret", false},
        {"Secret!", "Secret", false}, {"secret", "Secret", false}, {"Secret", hash, true},
        {"S", hash, false},           {"Secret", noKey, false},    {"x", noKey, false},
        {"Secret", shortKey, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyPassword(c.typed, c.stored), c.opens)
            << c.typed.toStdString() << " against " << c.stored.toStdString();
}

TEST_F(PasswordTest, EveryOtherWayOutIsCancel)
{
    responder().onModal("frmPassword", [](QDialog* d) { static_cast<frmPassword*>(d)->cmdCancel->click(); });
    EXPECT_FALSE(AskPassword("x"));
    EXPECT_TRUE(DialogCancelled);

    responder().onModal("frmPassword", [](QDialog* d) { d->close(); });
    // Reset because the first way out left it true, and the check after this prompt would then
    // pass by itself.
    DialogCancelled = false;
    EXPECT_FALSE(AskPassword("x"));
    EXPECT_TRUE(DialogCancelled);

    // The right text is typed but OK is not clicked; a correct entry alone must not count as
    // accepted.
    responder().onModal("frmPassword", [](QDialog* d) { static_cast<frmPassword*>(d)->Text1->setText("x"); });
    EXPECT_FALSE(AskPassword("x")) << "left open without OK";
    EXPECT_FALSE(IsLoaded<frmPassword>());

    responder().closeModal("frmPassword");
    EXPECT_FALSE(AskPassword("x")) << "closed by its close box";
}

TEST_F(PasswordTest, SetPasswordStoresOnlyAHash)
{
    EXPECT_TRUE(stored().isEmpty());
    responder().onModal("ChangePass", [this](QDialog* d) {
        auto* f = static_cast<ChangePass*>(d);
        EXPECT_EQ(f->windowTitle(), "Set Password");
        EXPECT_EQ(f->Text1->text(), "") << "the box opens empty";
        // Real key events are needed because setText does not pass through key handling. sendEvent
        // delivers at once and does not take ownership, so the event can live on the stack. The
        // character comes from the text argument, which is why "b" can share a key code with "a".
        for (const QString& k : {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}) {
            QKeyEvent press(QEvent::KeyPress, k == " " ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, k);
            QApplication::sendEvent(f->Text1, &press);
        }
        EXPECT_EQ(f->Text1->text(), "ab") << "blanks cannot be typed";
        // Two answers, in the order the messages come: the mismatch first, then the confirmation.
        responder().answerNext(vbOK, 2);
        f->Text1->setText("  my pass ");   // pasted
        f->Text2->setText("my pas");       // a slip
        f->cmdOK->click();
        EXPECT_TRUE(f->isVisible()) << "stays open until both boxes match";
        EXPECT_EQ(f->Text2->text(), "");
        // The first box still holds the blanks at its ends, so the match shows that they are
        // trimmed before comparing. The blank inside the password stays.
        f->Text2->setText("my pass");
        f->cmdOK->click();
    });
    DefaultInstance<ChangePass>()->ShowModal();
    processEvents();
    EXPECT_EQ(responder().messageTexts(),
              QStringList({"The two passwords do not match. Please type the new password again.",
                           "The password has been set."}));

    const QVariantList values = stored();
    // Stops the test if there is no row to read below.
    ASSERT_EQ(values.size(), 1) << "an empty table gets its row";
    const QString hash = values[0].toString();
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(hash.contains("my pass"));
    EXPECT_TRUE(VerifyPassword("my pass", hash)) << "trimmed at both ends before saving";
    EXPECT_FALSE(IsLoaded<ChangePass>());
}

TEST_F(PasswordTest, SetPasswordChangesTheFirstRowAndEmptyRemovesIt)
{
    // Two rows, so that the checks can tell a change of the first row from a change of the whole
    // table.
    Exec(ProgramDb(), "INSERT INTO settings (user_Password) VALUES ('old clear'), ('second')");
    // Clicks OK without typing, which asks for the password to be removed.
    const auto clickOK = [](QDialog* d) { static_cast<ChangePass*>(d)->cmdOK->click(); };
    responder().answerNext(vbNo);   // empty boxes: the removal is asked first
    responder().onModal("ChangePass", clickOK);
    DefaultInstance<ChangePass>()->ShowModal();
    // Answering No leaves both rows as they were.
    EXPECT_EQ(stored(), (QVariantList{"old clear", "second"}));

    // Yes answers the question about removal, and the OK queued after it closes the message that
    // follows.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    responder().onModal("ChangePass", clickOK);
    DefaultInstance<ChangePass>()->ShowModal();
    // The first row is kept and its password cleared; the second row is untouched.
    EXPECT_EQ(stored(), (QVariantList{"", "second"}));
    EXPECT_EQ(responder().lastMessage(), "The password has been removed.");

    // The close box saves nothing.
    Exec(ProgramDb(), "UPDATE settings SET user_Password = 'kept'");
    // Text is typed before closing, so the unchanged rows show that it was discarded.
    responder().onModal("ChangePass", [](QDialog* d) {
        static_cast<ChangePass*>(d)->Text1->setText("new");
        d->close();
    });
    DefaultInstance<ChangePass>()->ShowModal();
    EXPECT_EQ(stored(), (QVariantList{"kept", "kept"}));
}

} // namespace
