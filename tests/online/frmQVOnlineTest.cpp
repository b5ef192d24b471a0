// "Login", the window that fetches the current day from the online account,
// driven as a person does against a loopback web site standing in for
// Quorvane Online; the keyring is the private one of the test run.
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Ini.h"
#include "core/OnlineAccount.h"
#include "core/Settings.h"
#include "core/globals.h"
#include "online/DayFetch.h"
#include "online/frmQVOnline.h"
#include "platform/Interaction.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "online/OnlineTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace qv;
using namespace qv::test;

namespace {

// Fetches the current day through the log-in window and checks the request, the messages and the
// rows written to the user's database. Fields() and DonePage() build the server's reply, logIn()
// clicks the button and waits, and items() reads back the calendar. A fetch that succeeds closes
// the window; a refused log-in, a server error or a failed write leaves it open with no rows from
// the reply. Answers to expected messages are queued before logIn(), in the order the messages
// come.
const QString Fetch = "/qv/getFromQVOnline.php";

// Builds one record of count fields joined by tildes. Field 0 is first, and each other field holds
// its own index unless the map replaces it: Fields("Run", 4, {{2, "x"}}) gives "Run~1~x~3". Map
// entries for 0 or from count upwards are ignored.
QByteArray Fields(const QString& first, int count, const QMap<int, QString>& fields = {})
{
    QStringList f{first};
    for (int k = 1; k < count; ++k) f << fields.value(k, QString::number(k));
    return f.join('~').toUtf8();
}

// A "Done" page carrying the four lists (written into the page escaped).
QByteArray DonePage(const QByteArray& strength, const QByteArray& nutrition = {}, const QByteArray& cardio = {},
                    const QByteArray& weighIn = {})
{
    // Escaping lets a value such as "Squat <deep> & 50%" travel as text instead of breaking the
    // markup. An empty list still gets its element.
    const auto element = [](const char* id, const QByteArray& text) {
        return "<div id=\"" + QByteArray(id) + "\">" + QString::fromUtf8(text).toHtmlEscaped().toUtf8() + "</div>";
    };
    return LoopbackSite::TitledPage("Done", element("strength", strength) + element("nutrition", nutrition) +
                                                element("cardio", cardio) + element("weighin", weighIn));
}

class QVOnlineTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        WriteSetting(Setting::WebSite, site.base());
        // The user is created and made current before any window opens, because the fetched day is
        // checked against this user's rows.
        user = AddUser("Alice");
        SetCurrentUser(user);
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded()) w->unloadForm();
        QvTest::TearDown();
    }
    frmQVOnline* open()
    {
        if (w && !w->isUnloaded()) w->unloadForm();
        w = new frmQVOnline();
        w->Show();
        processEvents();
        return w;
    }
    // Logs in and waits until the reply has been handled.
    void logIn(const QString& name = "bob", const QString& password = "pw")
    {
        w->txtUsername->setText(name);
        w->txtPassword->setText(password);
        const qsizetype before = site.received.size();
        w->cmdLogin->click();
        // A successful fetch closes the window, so the first two tests end the wait in that case.
        // Otherwise the request must have arrived and the button be on again.
        ASSERT_TRUE(WaitUntil(
            [&] { return !w || w->isUnloaded() || (site.received.size() > before && w->cmdLogin->isEnabled()); }));
    }
    // Lists the user's calendar for the current day as "activity:Name", for example
    // "Strength:Legs", ordered by key.
    QVariantList items()
    {
        return column(UserDb(), "SELECT activity || ':' || Name FROM calendar WHERE User_ID = ? AND Date = ? ORDER BY key",
                      {user, CurrentDate});
    }

    LoopbackSite site;
    QPointer<frmQVOnline> w;
    qint64 user = 0;
};

TEST_F(QVOnlineTest, TheWindowLooksAsDesigned)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Login");
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(173, 209, 255));
    EXPECT_EQ(w->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed border";
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->lblUsername->text(), "Username");
    EXPECT_EQ(w->lblPassword->text(), "Password");
    EXPECT_EQ(w->cmdLogin->text(), "&Login");
    EXPECT_EQ(w->txtPassword->echoMode(), QLineEdit::Password);
    w->txtUsername->insert(QString(90, 'u'));
    w->txtPassword->insert(QString(25, 'p'));
    EXPECT_EQ(w->txtUsername->text().size(), 85);
    EXPECT_EQ(w->txtPassword->text().size(), 20);
}

TEST_F(QVOnlineTest, LoginPostsTheDayAndADoneReplyIsWrittenIntoTheLog)
{
    // Makes Mom's Lunch a known meal; Brunch is left unknown on purpose. The doubled quote is
    // SQL's way of writing one apostrophe.
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal) VALUES (?, 'Mom''s Lunch')", {user});
    // A journal entry with the same name as the fetched workout shows that an item of another
    // activity is left alone.
    AddCalendarRow(user, {.date = CurrentDate, .activity = Activity::Journal, .name = "Legs"});
    // A bar ends each record, and a second bar closes the group of lines belonging to one workout.
    // Both lines are named Legs, so they make one calendar item with two exercises.
    QByteArray strength = Fields("Legs", StrengthLineFields, {{9, "Squat <deep> & 50%"}}) + "|" +
                          Fields("Legs", StrengthLineFields, {{9, "Lunge"}}) + "||";
    // The two Brunch foods belong to one unknown meal and must lead to one message, not two.
    QByteArray foods = Fields("Mom's Lunch", 11, {{8, "0"}, {9, "Soup"}}) + "|" +
                       Fields("Brunch", 11, {{9, "Toast"}}) + "|" + Fields("Brunch", 11, {{9, "Eggs"}}) + "|";
    // The second record has only 10 fields and has to be reported as incomplete and left out,
    // while Run is still written.
    QByteArray cardio = Fields("Run", CardioFields, {{7, "3"}}) + "|" + Fields("Short", 10) + "|";
    site.setPage(Fetch, DonePage(strength, foods, cardio));
    // Starts counting after the journal row was added, so only rows added by the fetch are
    // counted.
    Announcements added(&CalendarRowNotifier::rowAdded);

    open();
    responder().answerNext(vbOK);   // Brunch
    responder().answerNext(vbOK);   // the short record
    responder().answerNext(vbOK);   // done
    logIn(" bob ", "p&ss");
    ASSERT_TRUE(!w || w->isUnloaded()) << "the window closes after a fetch";
    ASSERT_EQ(site.received.size(), 1);
    EXPECT_EQ(site.received[0].path(), Fetch);
    // The name is posted with its blanks as typed, whereas the account kept has them trimmed.
    EXPECT_EQ(FormFieldsOf(site.received[0].body),
              (QList<std::pair<QString, QString>>{{"Username", " bob "}, {"Password", "p&ss"}, {"Date", CurrentDate}}));
    EXPECT_EQ(OnlineUserName(), "bob");

    const auto messages = responder().messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].prompt,
              "Brunch not found in Quorvane PC. The foods in this meals have not been transferred.");
    EXPECT_EQ(messages[0].title, "Message");
    EXPECT_EQ(messages[1].prompt, "One record of the fetched day was incomplete and has not been transferred.");
    EXPECT_EQ(messages[2].prompt, "Sync was succesful.");
    EXPECT_EQ(messages[2].title, "Message");

    // The journal entry stays first and the two fetched items follow it. The cardio record is
    // stored under the activity "Exercise", and the nutrition list adds no calendar item of its
    // own.
    EXPECT_EQ(items(), QVariantList({"Journal:Legs", "Strength:Legs", "Exercise:Run"}));
    EXPECT_EQ(added.count, 2) << "the calendar is told of the fetched items";
    EXPECT_EQ(column(UserDb(), "SELECT exercise FROM Daily_Weights ORDER BY WORDER"),
              QVariantList({"Squat <deep> & 50%", "Lunge"}));
    // Only the food of the known meal is stored; both Brunch foods are left out.
    EXPECT_EQ(column(UserDb(), "SELECT Name FROM daily_nutrition"), QVariantList({"Soup"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QVOnlineTest, AWrongAccountIsSaidAndTheWindowStaysWithTheAccountKept)
{
    site.setPage(Fetch, LoopbackSite::TitledPage("Login Error"));
    open();
    responder().answerNext(vbOK);
    // The account is kept even though the server refuses it: the next window fills in "bob" and
    // "wrong" again.
    logIn("bob", "wrong");
    EXPECT_EQ(responder().lastMessage(), "Username and/or password was incorrect.");
    EXPECT_EQ(responder().messages().back().title, "Login");
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A new window fills both boxes from the account kept.
    open();
    EXPECT_EQ(w->txtUsername->text(), "bob");
    EXPECT_TRUE(WaitUntil([&] { return w->txtPassword->text() == "wrong"; }));
}

TEST_F(QVOnlineTest, AnErrorAnswerSilenceOrAnUnknownPageIsSaidAndNothingIsWritten)
{
    open();
    // The body is a complete "Done" page that could be written, so this shows that the status is
    // looked at first and the page is then ignored.
    site.setFile(Fetch, DonePage(Fields("Legs", StrengthLineFields) + "||"), "text/html", "500 Internal Server Error");
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(), "Quorvane Online answered the request with an error: the server failed (HTTP 500).");
    EXPECT_EQ(responder().messages().back().title, "Login");

    // The title's case matters: "done" is not taken for "Done".
    site.setPage(Fetch, LoopbackSite::TitledPage("done"));
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(), "Quorvane Online's answer was not understood.");

    site.setSilent(Fetch);
    // Set on this window's transfer before the click, so the silent page ends in a message rather
    // than an endless wait.
    w->post()->transfer()->setTimeouts(2000, 300);
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(), "Quorvane Online could not be reached: the server did not answer in time.");
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(w->cmdLogin->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Covers all three failures above, none of which may leave a calendar row.
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(QVOnlineTest, ADayThatCannotBeWrittenIsSaidAndNotCalledASuccess)
{
    // Makes the database refuse the second exercise line, when the first is already in. A TEMP
    // trigger exists only on the connection that created it, so it works because the fetch writes
    // through the same UserDb() connection.
    Exec(UserDb(), "CREATE TEMP TRIGGER third BEFORE INSERT ON Daily_Weights WHEN new.WORDER = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    site.setPage(Fetch, DonePage(Fields("Legs", StrengthLineFields) + "|" + Fields("Legs", StrengthLineFields) + "||"));
    open();
    responder().answerNext(vbOK);
    logIn();
    // Exactly one message: the failure must not be followed by the success text.
    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_TRUE(responder().lastMessage().startsWith("The day could not be written into the log; nothing was changed: "))
        << responder().lastMessage().toStdString();
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(items().isEmpty());
    // No row at all, so the first line, which the trigger let through, was undone together with
    // the calendar item.
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM Daily_Weights"), 0);
}

} // namespace
