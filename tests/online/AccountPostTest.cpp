// Posts to the online account: where a password may go, the replies, the
// cookies of a session, and the account kept in qv.ini and the keyring.
#include "core/AccountPost.h"
#include "core/Ini.h"
#include "core/OnlineAccount.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/WebSite.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "online/OnlineTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

using namespace qv;
using namespace qv::test;

namespace {

TEST(IsSecureAddressTest, HttpsOrALoopbackAddress)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://www.quorvane.com/qv/getClients.php", true},
        {"HTTPS://example.org", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.4.5.6/x", true},
        {"http://[::1]:99/x", true},
        {"http://localhost/x", false},   // a name may resolve anywhere
        {"http://example.invalid", false},
        {"http://10.0.0.1/x", false},
        {"http://128.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"", false},
    };
    for (const auto& [address, secure] : cases) EXPECT_EQ(IsSecureAddress(QUrl(address)), secure) << address;
}

// Runs the posts against a web server inside the test process. Its address is plain http on
// loopback, which the rule tested above lets through, so forms with passwords can be sent without
// a certificate.
class AccountPostTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // Posts take their host from this setting and only the path from the caller; tests that
        // need another host overwrite it.
        WriteSetting(Setting::WebSite, site.base());
    }
    // post() answers at once with an empty text if the request was started, or with the reason it
    // was not; the reply itself comes later through finished. This waits for it and fails the test
    // if either part goes wrong.
    AccountReply postAndWait(AccountPost& post, const QString& path, const FormFields& fields)
    {
        std::optional<AccountReply> got;
        // Connected before the post starts, so that the reply cannot be missed.
        QObject::connect(&post, &AccountPost::finished, &post, [&](const AccountReply& r) { got = r; });
        EXPECT_EQ(post.post(path, fields), "");
        EXPECT_TRUE(WaitUntil([&] { return got.has_value(); }));
        // The lambda holds a reference to the local got. Tests call this several times with one
        // AccountPost, and without the disconnect the next reply would also write to a variable
        // that is gone.
        post.disconnect(&post);
        return got.value_or(AccountReply{});
    }

    LoopbackSite site;
};

TEST_F(AccountPostTest, TheFormIsEncodedAndThePageRead)
{
    site.setPage("/qv/getClients.php",
                 LoopbackSite::TitledPage(" Clients ", "<div id=\"clients\">A &amp; &lt;B&gt;~C\"~</div>"));
    AccountPost post;
    const AccountReply reply =
        postAndWait(post, "/qv/getClients.php", {{"Username", " bob "}, {"Password", "p&ss=1+2%"}});
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.title(), "Clients");
    // Entities are decoded and the other characters stay as they are. The title above also loses
    // its outer spaces.
    EXPECT_EQ(reply.elementText("clients"), "A & <B>~C\"~");
    // A missing element gives nullopt, so it can be told from one that is there but empty.
    EXPECT_EQ(reply.elementText("none"), std::nullopt);
    ASSERT_EQ(site.received.size(), 1);
    EXPECT_EQ(site.received[0].method, "POST");
    // A space becomes +, so a real plus must go as %2B; & and = would otherwise split the field,
    // and % would start an escape. p&ss=1+2% thus travels as p%26ss%3D1%2B2%25.
    EXPECT_EQ(site.received[0].body, "Username=+bob+&Password=p%26ss%3D1%2B2%25");
    EXPECT_EQ(site.received[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(AccountPostTest, APasswordGoesToNoInsecureAddress)
{
    WriteSetting(Setting::WebSite, "http://example.invalid");
    AccountPost post;
    // The refusal comes back from the call itself, before a request exists, so there is no reply
    // to wait for and the post is not busy afterwards.
    EXPECT_EQ(post.post("/qv/getClients.php", {{"Username", "bob"}, {"Password", "x"}}),
              "The password is sent only over a secure (https) connection; http://example.invalid is not one.");
    EXPECT_FALSE(post.isBusy());
}

TEST_F(AccountPostTest, ErrorsRedirectsAndSilenceAreFailuresInWords)
{
    // The failing page carries the same title as a good one. The reply still has no title, so a
    // caller that looks only at the title cannot take an error page for success.
    site.setFile("/500", LoopbackSite::TitledPage("Clients"), "text/html", "500 Internal Server Error");
    // A second server records whether the redirect was followed. A 307 asks the client to repeat
    // the method and body, which would carry the password to an address nobody checked.
    LoopbackSite elsewhere;
    elsewhere.setPage("/catch", LoopbackSite::TitledPage("Clients"));
    site.setFile("/moved", LoopbackSite::TitledPage("Clients"), "text/html", "307 Temporary Redirect",
                 "Location: " + elsewhere.base().toUtf8() + "/catch\r\n");
    site.setSilent("/quiet");
    AccountPost post;
    const FormFields fields{{"Username", "bob"}, {"Password", "secret"}};

    AccountReply reply = postAndWait(post, "/500", fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "the server failed (HTTP 500)");
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.title(), "");

    reply = postAndWait(post, "/moved", fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "the server sent it elsewhere (HTTP 307)");
    EXPECT_EQ(elsewhere.received.size(), 0);

    // The filler alone has the largest allowed size, so the markup around it pushes the page over
    // the limit.
    site.setPage("/huge", LoopbackSite::TitledPage("Clients", QByteArray(Transfer::DefaultMaxReplyBytes, 'x')));
    reply = postAndWait(post, "/huge", fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "the reply is too large");

    // Shortened only now, so the silent page fails quickly while the posts before it ran with the
    // usual timeouts.
    post.transfer()->setTimeouts(2000, 300);
    reply = postAndWait(post, "/quiet", fields);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "the server did not answer in time");
}

// An https server whose certificate no authority signed.
class SelfSignedSite : public QTcpServer {
public:
    // A file that cannot be read gives empty bytes and so a null certificate or key. listen gets
    // no port and the system picks a free one, which the test asks for through serverPort.
    SelfSignedSite()
    {
        const auto read = [](const char* name) {
            QFile f(TestDataDir() + "/online/" + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        certificate = QSslCertificate(read("selfsigned.crt"));
        key = QSslKey(read("selfsigned.key"), QSsl::Rsa);
        listen(QHostAddress::LocalHost);
    }
    // Counted for each accepted connection, before encryption begins, so a failed handshake counts
    // too.
    int connections = 0;

protected:
    // Overridden because QTcpServer would make a plain socket from the descriptor. The socket
    // belongs to the server and goes with it. Certificate and key must be set before
    // startServerEncryption, since the handshake presents them; it then runs in the event loop
    // while the test waits.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        socket->startServerEncryption();
    }

private:
    QSslCertificate certificate;
    QSslKey key;
};

TEST_F(AccountPostTest, AnUntrustedCertificateIsAFailure)
{
    SelfSignedSite tls;
    ASSERT_TRUE(tls.isListening());
    // The https address passes the address check, so what is left to fail is the certificate.
    WriteSetting(Setting::WebSite, QStringLiteral("https://127.0.0.1:%1").arg(tls.serverPort()));
    AccountPost post;
    const AccountReply reply = postAndWait(post, "/qv/getClients.php", {{"Username", "bob"}, {"Password", "x"}});
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.error.contains("certificate")) << reply.error.toStdString();
    // Shows that the server was really reached, and that the client did not try again after the
    // failure.
    EXPECT_EQ(tls.connections, 1);
}

TEST_F(AccountPostTest, OneRequestAtATime)
{
    site.setSilent("/quiet");
    AccountPost post;
    post.transfer()->setTimeouts(2000, 300);
    EXPECT_EQ(post.post("/quiet", {}), "");
    // The second post is turned away at once and leaves the first one running; the count at the
    // end confirms that one request reached the site.
    EXPECT_EQ(post.post("/quiet", {}), "A request to Quorvane Online is still running.");
    // The silent page never answers, so it is the timeout that frees the post again.
    EXPECT_TRUE(WaitUntil([&] { return !post.isBusy(); }));
    EXPECT_EQ(site.count("/quiet"), 1);
}

TEST_F(AccountPostTest, TheCookiesOfAReplyGoWithTheLaterPostsOfThatPostOnly)
{
    site.setFile("/qv/getClients.php", LoopbackSite::TitledPage("Clients"), "text/html", "200 OK",
                 "Set-Cookie: session=abc123; Path=/\r\n");
    site.setPage("/qv/shareQVWorkout.php", LoopbackSite::TitledPage("Done"));
    {
        // The block ends the life of this post, and its cookies with it, before the fresh one is
        // made.
        AccountPost post;
        postAndWait(post, "/qv/getClients.php", {{"Username", "bob"}});
        postAndWait(post, "/qv/shareQVWorkout.php", {{"Username", "bob"}});
    }
    AccountPost fresh;
    postAndWait(fresh, "/qv/shareQVWorkout.php", {{"Username", "bob"}});
    ASSERT_EQ(site.received.size(), 3);
    EXPECT_EQ(site.received[0].header("Cookie"), "");
    EXPECT_EQ(site.received[1].header("Cookie"), "session=abc123");
    // Same site and same user, yet no cookie: the session belongs to the AccountPost object and is
    // not shared.
    EXPECT_EQ(site.received[2].header("Cookie"), "");
}

// The account's store, in the private keyring session of the test run.
class OnlineAccountTest : public QvTest {
protected:
    // Returns the error text, empty on success. The callback must not run inside the call, which
    // is checked before waiting. If it never comes, "no answer" is returned, so silence is not
    // taken for success.
    QString storeAndWait(const QString& user, const QString& password)
    {
        std::optional<QString> error;
        QObject context;
        StoreOnlineAccount(user, password, &context, [&](const QString& e) { error = e; });
        EXPECT_FALSE(error.has_value()) << "reported inside the call";
        EXPECT_TRUE(WaitUntil([&] { return error.has_value(); }));
        return error.value_or("no answer");
    }
    // Gives the password and the error. Both empty means that nothing is stored for the user,
    // which is not a failure.
    std::pair<QString, QString> readAndWait(const QString& user)
    {
        std::optional<std::pair<QString, QString>> got;
        QObject context;
        ReadOnlinePassword(user, &context, [&](const QString& p, const QString& e) { got = {p, e}; });
        EXPECT_TRUE(WaitUntil([&] { return got.has_value(); }));
        return got.value_or(std::pair<QString, QString>{"", "no answer"});
    }
    // A missing file reads as empty, so a check that some text is absent proves little alone; the
    // WebSite check in the test below shows that the file was there.
    QByteArray iniText() const
    {
        QFile f(ProgramPath("qv.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(OnlineAccountTest, ThePasswordIsKeptInTheKeyringAndNeverInQvIni)
{
    // Needs a working keyring, so it is skipped in the process that runs without one.
    if (InNoKeyringChild()) GTEST_SKIP();
    WriteIni("Online", "Password", "AQOOMNIEnm5JWhCWrLuJyL/Aw+sNVFGN");   // an older program's
    WriteIni("Online", "WebSite", "https://example.org");
    // Storing also removes the old Password entry from the ini file, while the other entry of the
    // same section stays.
    EXPECT_EQ(storeAndWait("bob", "p&ss=1+2%"), "");
    EXPECT_EQ(OnlineUserName(), "bob");
    EXPECT_FALSE(iniText().contains("Password"));
    EXPECT_TRUE(iniText().contains("WebSite=https://example.org"));
    EXPECT_EQ(readAndWait("bob"), std::make_pair(QString("p&ss=1+2%"), QString()));
    EXPECT_EQ(readAndWait("alice"), std::make_pair(QString(), QString()));

    // Another password replaces it; an empty one removes it.
    EXPECT_EQ(storeAndWait("bob", "second"), "");
    EXPECT_EQ(readAndWait("bob").first, "second");
    EXPECT_EQ(storeAndWait("bob", ""), "");
    EXPECT_EQ(readAndWait("bob"), std::make_pair(QString(), QString()));
}

TEST_F(OnlineAccountTest, WithoutAKeyringThePasswordIsKeptNowhere)
{
    // The normal run only starts this same test again in a process without a keyring and passes on
    // its result; the checks below run in that child.
    if (!InNoKeyringChild()) {
        EXPECT_TRUE(RunTestWithoutKeyring());
        return;
    }
    const QString error = storeAndWait("bob", "unique-secret-41");
    EXPECT_NE(error, "");
    // The name is kept even though storing the password failed.
    EXPECT_EQ(OnlineUserName(), "bob");
    EXPECT_NE(readAndWait("bob").second, "");
    // Hidden files and subfolders are searched too. A file that cannot be opened fails the test
    // instead of being passed over, and the unusual password keeps chance matches out.
    QDirIterator files(ProgramFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("unique-secret-41")) << f.fileName().toStdString();
    }
}

} // namespace
