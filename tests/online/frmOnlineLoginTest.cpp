// The online account window driven as a person does, against a loopback
// web site standing in for Quorvane Online; the keyring is the private one
// of the test run.
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Ini.h"
#include "core/OnlineAccount.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/globals.h"
#include "online/AccountForms.h"
#include "online/frmOnlineLogin.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "records/WorkoutShare.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "support/Mouse.h"
#include "online/OnlineTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace qv;
using namespace qv::test;

namespace {

// Drives the log-in window through its own widgets and checks what reached the loopback site, what
// the user was told and what was stored. A test scripts the site's answer, opens the window and
// logs in; the reply fills List1, and once a client is selected cmdGo posts to the Share or the
// Sync page, depending on the purpose given to open(). Where a message is expected, its answer is
// queued with responder().answerNext before the click that raises it. The window can close itself
// after a reply, so the fixture watches it through a QPointer. DayLogTest builds on the same
// fixture with the log-in already made.
TEST(ClientNamesTest, TheListIsCutAtEachTilde)
{
    // A tilde ends a name, so "A~B~" gives two names and the empty piece after the last tilde is
    // dropped. An empty piece between two tildes is kept, as in "A~~B", and an empty text gives no
    // names at all, not one empty name.
    const std::pair<QString, QStringList> cases[] = {
        {"A~B~", {"A", "B"}},
        {"A~", {"A"}},
        {"A~~B", {"A", "", "B"}},
        {"A", {"A"}},
        {"", {}},
        {"O'Neil & <Co>~\"Q\"", {"O'Neil & <Co>", "\"Q\""}},
    };
    for (const auto& [text, names] : cases) EXPECT_EQ(ClientNames(text), names) << text.toStdString();
}

// Paths on the loopback site, used both to script the answers and to check where a request went.
// Both purposes log in through the first one.
const QString Clients = "/qv/getClients.php";
const QString Share = "/qv/shareQVWorkout.php";

class OnlineLoginTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // The window takes its server from this setting, so it is written before a window is
        // opened. A test that needs another address overwrites it before calling open().
        WriteSetting(Setting::WebSite, site.base());
    }
    void TearDown() override
    {
        // w is null when no window was opened or the window is already deleted; one that closed
        // itself may still exist in the unloaded state. Only a window still loaded is unloaded
        // here, before the base fixture is torn down.
        if (w && !w->isUnloaded()) w->unloadForm();
        QvTest::TearDown();
    }
    // Unloads the window still open before making the next one, so a test calls it again whenever
    // it needs a fresh window with nothing carried over in its widgets.
    frmOnlineLogin* open(OnlineLoginPurpose purpose = OnlineLoginPurpose::Workout, const WorkoutShare& share = {})
    {
        if (w && !w->isUnloaded()) w->unloadForm();
        w = new frmOnlineLogin(purpose, share);
        w->Show();
        // Lets the show event and whatever else is queued be handled before a test reads
        // visibility or sizes.
        processEvents();
        return w;
    }
    // Scripts the reply to a successful log-in. The names go into the page as they are, without
    // escaping, and each extra header must bring its own CR LF, as the Set-Cookie line in the
    // sharing test does.
    void setClients(const QByteArray& names, const QByteArray& extraHeaders = {})
    {
        site.setFile(Clients, LoopbackSite::TitledPage("Clients", "<p id=\"clients\">" + names + "</p>"), "text/html",
                     "200 OK", extraHeaders);
    }
    // Logs in and waits for the reply to be handled.
    void logIn(const QString& user = "bob", const QString& password = "pw")
    {
        w->txtUsername->setText(user);
        w->txtPassword->setText(password);
        // The site keeps its requests for the whole test, so the wait compares with the count
        // before the click. Otherwise a second log-in would be satisfied by the first one's
        // request.
        const qsizetype before = site.received.size();
        w->cmdLogin->click();
        // The button must go off within the click itself. The wait below relies on that, since it
        // takes the button coming on again as the sign that the reply was handled.
        EXPECT_FALSE(w->cmdLogin->isEnabled());
        // A reply may close the window, so w and isUnloaded() are tested before any widget is
        // touched. For a window that stays, the request must have arrived and the button be on
        // again.
        ASSERT_TRUE(WaitUntil([&] { return !w || w->isUnloaded() || (site.received.size() > before && w->cmdLogin->isEnabled()); }));
    }
    // Sends a real mouse click to the middle of the row, counted from 0. It goes to the viewport
    // because visualItemRect gives viewport coordinates; the row has to be on screen.
    void clickClient(int row)
    {
        const QRect r = w->List1->visualItemRect(w->List1->item(row));
        Click(w->List1->viewport(), r.center());
    }

    LoopbackSite site;
    // Becomes null by itself when the window is deleted, which makes the "!w" checks valid after a
    // window has closed.
    QPointer<frmOnlineLogin> w;
};

TEST_F(OnlineLoginTest, TheLogInPostsAsTypedKeepsTheAccountAndListsTheClients)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Login to Quorvane Online");
    EXPECT_EQ(w->height(), TwipsToPixelsY(frmOnlineLogin::DesignHeight));
    EXPECT_EQ(w->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w->chkNutrition->isChecked() && w->chkStrength->isChecked() && w->chkExercise->isChecked());
    EXPECT_TRUE(w->cmdGo->isVisible());
    // Go is shown from the start but stays off until a client is selected.
    EXPECT_FALSE(w->cmdGo->isEnabled());
    EXPECT_FALSE(w->List1->isVisible());
    // Pasted text is cut at the boxes' lengths.
    w->txtUsername->insert(QString(90, 'u'));
    w->txtPassword->insert(QString(25, 'p'));
    EXPECT_EQ(w->txtUsername->text().size(), 85);
    EXPECT_EQ(w->txtPassword->text().size(), 20);

    setClients("A~B~");
    logIn(" bob ", "p&ss=1+2%");
    ASSERT_EQ(site.received.size(), 1);
    EXPECT_EQ(site.received[0].path(), Clients);
    // The body is form-encoded: a space becomes +, and the &, =, + and % of the password become
    // %26, %3D, %2B and %25. The name is posted with its blanks, while the account kept below has
    // them trimmed.
    EXPECT_EQ(site.received[0].body, "Username=+bob+&Password=p%26ss%3D1%2B2%25");
    EXPECT_EQ(OnlineUserName(), "bob");
    // The password must not land in the settings file, though a later window can still fill it in.
    EXPECT_EQ(ReadIni("Online", "Password"), "");
    // A null override cursor means the waiting cursor was taken back after the reply.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->List1->item(0)->text(), "A");
    EXPECT_EQ(w->List1->item(1)->text(), "B");
    // With more than one client nothing is preselected, and the window grows from DesignHeight to
    // ClientListHeight to show the list.
    EXPECT_TRUE(w->List1->selectedItems().isEmpty());
    EXPECT_EQ(w->height(), TwipsToPixelsY(frmOnlineLogin::ClientListHeight));
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_TRUE(w->lblClient->isVisible());
    EXPECT_EQ(w->lblClient->text(), "Select Web Client ");
    w->List1->setFocus();   // the focus alone chooses nothing
    processEvents();
    EXPECT_FALSE(w->cmdGo->isEnabled());
    clickClient(1);
    EXPECT_TRUE(w->cmdGo->isEnabled());

    // A new window fills both boxes from the account kept.
    open();
    EXPECT_EQ(w->txtUsername->text(), "bob");
    // The password may arrive after open() has returned, so it is waited for, while the name is
    // there at once.
    EXPECT_TRUE(WaitUntil([&] { return w->txtPassword->text() == "p&ss=1+2%"; }));
}

TEST_F(OnlineLoginTest, OneClientIsChosenAtOnceAndNoneShowsNothing)
{
    open();
    setClients("A~");
    logIn();
    ASSERT_EQ(w->List1->count(), 1);
    // A single client is selected for the user, so Go is on while the list stays hidden and the
    // window keeps its height.
    EXPECT_TRUE(w->List1->item(0)->isSelected());
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_TRUE(w->cmdGo->isEnabled());
    EXPECT_EQ(w->height(), TwipsToPixelsY(frmOnlineLogin::DesignHeight));

    // A second log-in in the same window must replace the list: three rows, not four, and the
    // earlier selection gone with the old rows.
    setClients("A~~B");
    logIn();
    ASSERT_EQ(w->List1->count(), 3);
    EXPECT_EQ(w->List1->item(1)->text(), "");
    EXPECT_EQ(w->List1->item(2)->text(), "B");
    EXPECT_FALSE(w->cmdGo->isEnabled()) << "nothing chosen in the new list";

    open();
    setClients("");
    logIn();
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_FALSE(w->cmdGo->isEnabled());
    // An empty client list is no error: no message came up during the test.
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(OnlineLoginTest, EachReplyTitleHasItsMessage)
{
    struct Case {
        QByteArray title;
        QString message, caption;
        bool closes;
    };
    // Titles are matched with their case: "Done" reports success and closes the window, "done" is
    // an unknown answer and leaves it open. NoUser closes the window too, although nothing was
    // synced.
    const Case cases[] = {
        {"Login Error", "Username and/or password was incorrect.", "Login", false},
        {"Done", "Sync was succesful.", "Message", true},
        {"UserDone", "New Client Record added and synced to their account.", "Message", true},
        {"NoUser",
         "This user does not exist in Quorvane Online.  Please create an account for them before trying to sync to "
         "their account.",
         "Message", true},
        {"Error", "There was an error syncing this account.", "Message", false},
        {"done", "Quorvane Online's answer was not understood.", "Login", false},
    };
    for (const Case& c : cases) {
        // A case may have closed the window, so each one starts with a new one.
        open();
        site.setPage(Clients, LoopbackSite::TitledPage(c.title));
        responder().answerNext(vbOK);
        logIn();
        EXPECT_EQ(responder().lastMessage(), c.message) << c.title.constData();
        EXPECT_EQ(responder().messages().back().title, c.caption) << c.title.constData();
        EXPECT_EQ(!w || w->isUnloaded(), c.closes) << c.title.constData();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(OnlineLoginTest, AnErrorAnswerOrSilenceIsReportedAndTheWindowStaysUsable)
{
    open();
    // Stands where the redirects point, to catch any request that follows them.
    LoopbackSite elsewhere;
    site.setFile(Clients, LoopbackSite::TitledPage("Clients"), "text/html", "500 Internal Server Error");
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(), "Quorvane Online answered the request with an error: the server failed (HTTP 500).");
    EXPECT_EQ(responder().messages().back().title, "Login");

    // The server answered: what it answered is said, not that it could not be
    // reached.
    for (const char* status : {"302 Found", "307 Temporary Redirect"}) {
        // A 307 asks the client to repeat the POST with its body, which would hand the name and
        // password to the other address. The window must report the redirect instead.
        site.setFile(Clients, "", "text/html", status, "Location: " + elsewhere.base().toUtf8() + Clients.toUtf8() + "\r\n");
        responder().answerNext(vbOK);
        logIn();
        EXPECT_EQ(responder().lastMessage(), QString("Quorvane Online answered the request with an error: the server sent it "
                                                     "elsewhere (HTTP %1).").arg(QString(status).left(3)));
    }
    EXPECT_EQ(elsewhere.received.size(), 0);
    site.setFile(Clients, "<html>Not found</html>", "text/html", "404 Not Found");
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(),
              "Quorvane Online answered the request with an error: the server does not have it (HTTP 404).");

    site.setSilent(Clients);
    // The limits are set on this window's own transfer before the click, so the unanswered request
    // ends in a message and logIn's wait can finish.
    w->post()->transfer()->setTimeouts(2000, 300);
    responder().answerNext(vbOK);
    logIn();
    EXPECT_EQ(responder().lastMessage(), "Quorvane Online could not be reached: the server did not answer in time.");
    EXPECT_TRUE(w->cmdLogin->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->isUnloaded());
}

TEST_F(OnlineLoginTest, ThePasswordGoesToNoInsecureAddress)
{
    WriteSetting(Setting::WebSite, "http://example.invalid");
    open();
    responder().answerNext(vbOK);
    w->txtUsername->setText("bob");
    w->txtPassword->setText("pw");
    w->cmdLogin->click();
    // logIn() does not fit here: it waits for a request at the site, and this address is not the
    // site. The message is the sign that the click was dealt with.
    ASSERT_TRUE(WaitUntil([&] { return responder().messages().size() == 1; }));
    EXPECT_EQ(responder().lastMessage(),
              "The password is sent only over a secure (https) connection; http://example.invalid is not one.");
    EXPECT_TRUE(w->cmdLogin->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OnlineLoginTest, GoSharesTheWorkoutCellByCellWithTheChosenClient)
{
    WorkoutShare share;
    share.category = "Circuit";
    share.name = "Legs & Back";
    share.columns = 12;
    // Headers and cells run from 0 to 12, one more than columns says. Only columns 2 to 12 are
    // expected in the request.
    for (int c = 0; c <= 12; ++c) share.headers << (c == 2 ? "Exercise Name" : QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= 2; ++r) {
        QStringList cells;
        for (int c = 0; c <= 12; ++c) cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        share.lines << cells;
    }
    open(OnlineLoginPurpose::Workout, share);
    setClients("A~B~", "Set-Cookie: session=s1; Path=/\r\n");
    site.setPage(Share, LoopbackSite::TitledPage("Done"));
    logIn("bob", "secret");
    clickClient(1);
    responder().answerNext(vbOK);
    w->cmdGo->click();
    EXPECT_FALSE(w->cmdGo->isEnabled()) << "one request at a time";
    // Go sets the purpose to Idle at once, while the request is still under way.
    EXPECT_EQ(w->purpose(), OnlineLoginPurpose::Idle);
    ASSERT_TRUE(WaitUntil([&] { return !w || w->isUnloaded(); }));
    EXPECT_EQ(responder().lastMessage(), "Sync was succesful.");

    ASSERT_EQ(site.received.size(), 2);
    // Refers into the site's list of requests, so it is read before the next log-in adds to that
    // list.
    const LoopbackSite::Request& sent = site.received[1];
    EXPECT_EQ(sent.path(), Share);
    EXPECT_EQ(sent.header("Cookie"), "session=s1");
    const auto fields = FormFieldsOf(sent.body);
    ASSERT_EQ(fields.size(), 3 + 22 + 2);
    EXPECT_EQ(fields[0], std::make_pair(QString("Category"), QString("Circuit")));
    EXPECT_EQ(fields[1], std::make_pair(QString("WorkoutName"), QString("Legs & Back")));
    EXPECT_EQ(fields[2], std::make_pair(QString("Count"), QString("2")));
    EXPECT_EQ(fields[3], std::make_pair(QString("1_Exercise_Name"), QString("r1c2")));
    EXPECT_EQ(fields[13], std::make_pair(QString("1_H12"), QString("r1c12")));
    EXPECT_EQ(fields[14], std::make_pair(QString("2_Exercise_Name"), QString("r2c2")));
    EXPECT_EQ(fields[25], std::make_pair(QString("Username"), QString("bob")));
    EXPECT_EQ(fields[26], std::make_pair(QString("Client"), QString("B")));
    // The share carries the session cookie from the log-in and no password, unlike the day's
    // document, which posts it.
    for (const auto& [name, value] : fields) EXPECT_NE(name, "Password");

    // A new window starts a new session.
    open(OnlineLoginPurpose::Workout, share);
    logIn();
    // The cookie belongs to the window that received it, so the first request of a new window
    // carries none.
    EXPECT_EQ(site.received.last().header("Cookie"), "");
}

TEST_F(OnlineLoginTest, WithoutAKeyringTheLogInStillGoesAndThePasswordIsKeptNowhere)
{
    // The ordinary run only starts this test again without a keyring and takes over its result;
    // the steps below run in that child.
    if (!InNoKeyringChild()) {
        EXPECT_TRUE(RunTestWithoutKeyring());
        return;
    }
    open();
    setClients("A~");
    responder().answerNext(vbOK);
    logIn("bob", "unique-secret-77");
    ASSERT_FALSE(responder().messages().isEmpty());
    // The reason in the middle of the message can vary, so only its fixed start and end are
    // compared.
    EXPECT_TRUE(responder().messages()[0].prompt.startsWith("The password could not be kept in the desktop keyring: "))
        << responder().messages()[0].prompt.toStdString();
    EXPECT_TRUE(responder().messages()[0].prompt.endsWith(". It is used for this log-in only."));
    EXPECT_EQ(responder().messages()[0].title, "Login");
    ASSERT_EQ(site.received.size(), 1);
    EXPECT_EQ(w->List1->count(), 1);
    // Searches every file below the program folder, hidden ones included, for the password, which
    // is distinctive enough not to turn up by chance. A file that cannot be opened fails the test
    // instead of being passed over.
    QDirIterator files(ProgramFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("unique-secret-77")) << f.fileName().toStdString();
    }
}

const QString Sync = "/qv/hotSync2.php";

class DayLogTest : public OnlineLoginTest {
protected:
    // Leaves each test with one request at the site and client A selected, since a single client
    // is chosen automatically. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        OnlineLoginTest::SetUp();
        SetCurrentUser(AddUser("Alice"));
        open(OnlineLoginPurpose::DayLog);
        setClients("A~");
        logIn("bob", "p&w");
        ASSERT_TRUE(w->cmdGo->isEnabled());
    }
};

TEST_F(DayLogTest, GoSendsNothingWithoutAKindOrAClientOrAnythingLogged)
{
    // The categories are checked before the day's contents: with no box ticked the first message
    // comes up even though nothing is logged either.
    for (QCheckBox* box : {w->chkNutrition, w->chkStrength, w->chkExercise}) box->setChecked(false);
    responder().answerNext(vbOK);
    w->cmdGo->click();
    EXPECT_EQ(responder().lastMessage(), "Please select at least one category before trying to sync.");
    EXPECT_EQ(responder().messages().back().title, "Message");

    w->chkStrength->setChecked(true);
    responder().answerNext(vbOK);
    w->cmdGo->click();
    EXPECT_EQ(responder().lastMessage(), "There is nothing to Sync on this date.");
    EXPECT_EQ(responder().messages().back().title, "Message");

    AddCalendarRow(CurrentUserId.toLongLong(), {.date = CurrentDate, .activity = Activity::Journal, .name = "Diary"});
    w->List1->clearSelection();
    // Called directly because click() does nothing on a disabled button; this way the handler's
    // own check for a client is reached.
    w->cmdGo_Click();   // no client chosen: nothing, not even a message
    EXPECT_EQ(responder().messages().size(), 2);
    EXPECT_EQ(site.received.size(), 1) << "only the log-in";
}

TEST_F(DayLogTest, GoPostsTheDaysDocumentWithTheAccountAndTheClient)
{
    // One journal entry is enough for the day to be sent, though it adds nothing to the document:
    // the Calendar element expected below is empty.
    AddCalendarRow(CurrentUserId.toLongLong(), {.date = CurrentDate, .activity = Activity::Journal, .name = "Diary"});
    site.setPage(Sync, LoopbackSite::TitledPage("Done"));
    responder().answerNext(vbOK);
    w->cmdGo->click();
    ASSERT_TRUE(WaitUntil([&] { return !w || w->isUnloaded(); }));
    EXPECT_EQ(responder().lastMessage(), "Sync was succesful.");
    ASSERT_EQ(site.received.size(), 2);
    EXPECT_EQ(site.received[1].path(), Sync);
    // The whole list is compared, order included. The name in the document is that of the online
    // account, bob, not the local user Alice.
    EXPECT_EQ(FormFieldsOf(site.received[1].body),
              (QList<std::pair<QString, QString>>{
                  {"XML", "<Quorvane6><User><Name>bob</Name></User><Calendar></Calendar></Quorvane6>"},
                  {"Username", "bob"},
                  {"Password", "p&w"},
                  {"Client", "A"}}));
}

} // namespace
