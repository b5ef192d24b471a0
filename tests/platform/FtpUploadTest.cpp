// The FTP upload of Transfer against a throw-away FTP server on the loopback
// interface.
#include "platform/Transfer.h"
#include "support/FtpServer.h"
#include "support/PlatformTest.h"

#include <QElapsedTimer>
#include <QFile>

using namespace qv;
using qv::test::FtpServer;
using qv::test::PlatformTest;

namespace {

TransferReply Await(Transfer& t)
{
    std::optional<TransferReply> reply;
    const QMetaObject::Connection c = QObject::connect(&t, &Transfer::finished, [&](const TransferReply& r) { reply = r; });
    QElapsedTimer timer;
    timer.start();
    while (!reply && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(c);
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(TransferReply());
}

TEST(FtpLoopback, OnlyThisMachinesAddressesAreLoopback)
{
    // A name, even "localhost", could be made to resolve elsewhere.
    const std::pair<const char*, bool> cases[] = {
        {"localhost", false}, {"LocalHost", false},     {"127.0.0.1", true},   {"127.8.9.10", true},
        {"::1", true},        {"[::1]", true},          {"10.0.0.1", false},   {"192.168.1.2", false},
        {"ftp.example", false}, {"localhost.example", false}, {"", false},     {"::ffff:8.8.8.8", false},
    };
    for (const auto& [host, loopback] : cases) EXPECT_EQ(IsLoopbackHost(host), loopback) << host;
}

class FtpUploadTest : public PlatformTest {
protected:
    QUrl target(const FtpServer& server, const QString& name) const
    {
        QUrl url;
        url.setScheme("ftp");
        url.setHost("127.0.0.1");
        url.setPort(server.port());
        url.setPath("/qv/uploads/recipes/" + name);
        return url;
    }
};

TEST_F(FtpUploadTest, AFileIsStoredUnderItsPathFromTheServersRoot)
{
    const QString root = path("ftp");
    QDir().mkpath(root + "/qv/uploads/recipes");
    FtpServer server(root, "cook", "s3cret");
    ASSERT_GT(server.port(), 0);
    // Bytes that a text-mode transfer would change.
    QByteArray photo("\x89PNG\r\n\x1a\n", 8);
    photo += QByteArray(70000, '\n');
    Transfer t;
    ASSERT_TRUE(t.upload(target(server, "apple pie #1.png"), photo, "cook", "s3cret"));
    EXPECT_FALSE(t.upload(target(server, "other.png"), photo, "cook", "s3cret"));   // one at a time
    TransferReply r = Await(t);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 226);
    QFile stored(root + "/qv/uploads/recipes/apple pie #1.png");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), photo);

    // A wrong password stores nothing and says why.
    ASSERT_TRUE(t.upload(target(server, "wrong.png"), photo, "cook", "guess"));
    r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(QFile::exists(root + "/qv/uploads/recipes/wrong.png"));

    // TLS required: this server offers none, so nothing goes.
    t.setTlsForLoopback(true);
    ASSERT_TRUE(t.upload(target(server, "plain.png"), photo, "cook", "s3cret"));
    r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFile::exists(root + "/qv/uploads/recipes/plain.png"));

    // The name "localhost" is no loopback address: the log-in goes only over
    // TLS, which this server offers none of.
    t.setTlsForLoopback(false);
    QUrl named = target(server, "named.png");
    named.setHost("localhost");
    ASSERT_TRUE(t.upload(named, photo, "cook", "s3cret"));
    r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFile::exists(root + "/qv/uploads/recipes/named.png"));

    // Only ftp addresses are uploaded to; ftp is never fetched.
    EXPECT_FALSE(t.upload(QUrl("http://127.0.0.1/x"), photo, "cook", "s3cret"));
    EXPECT_FALSE(t.upload(QUrl("ftp:///x"), photo, "cook", "s3cret"));
    EXPECT_FALSE(t.get(target(server, "apple pie #1.png")));
}

} // namespace
