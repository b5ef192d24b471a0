// The speech seam with the real engine, and the HTTP client: a reply read up
// to its limit, a refused address, and the form encoding of a post.
#include "platform/Transfer.h"
#include "platform/Voice.h"
#include "support/PlatformTest.h"
#include "support/TlsServer.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

using namespace qv;
using qv::test::PlatformTest;
using qv::test::TlsServer;

namespace {

// Runs the event loop until done() holds or ms milliseconds have passed. Signals and socket events
// are delivered in these passes, so a plain sleep would not do. The condition is asked once more
// at the end, so one that came true in the last pass still counts.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class VoiceTest : public PlatformTest {};

TEST_F(VoiceTest, TheRecorderHearsEachSentenceAndItIsReportedAfterSay)
{
    Voice voice;
    int spoken = 0;
    QObject::connect(&voice, &Voice::spoken, [&] { ++spoken; });
    voice.say("one");
    // The signal comes through the event loop, so the count can rise only once events are
    // processed.
    EXPECT_EQ(spoken, 0);   // never before say() returns
    EXPECT_TRUE(voice.isSpeaking());
    voice.say("two");       // the first is dropped unannounced
    processEvents();
    // Two sentences were said but one report arrives, the one for "two"; the recorder below still
    // heard both.
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(speech().said(), QStringList({"one", "two"}));
    voice.say("three");
    voice.stop();
    processEvents();
    // stop() also drops the report still due for "three", so the count stays where it was.
    EXPECT_EQ(spoken, 1);
    EXPECT_FALSE(voice.isSpeaking());
}

TEST_F(VoiceTest, TheRealEngineSpeaksOrFailsButAlwaysReportsDone)
{
    if (SpeechEngines().isEmpty()) GTEST_SKIP() << "no speech engine is installed";
    if (QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "no audio output: the engine cannot speak here";
    // Takes the fixture's recorder out so that the real engine is used. The check below is an
    // EXPECT, so a timeout still reaches the line that puts the recorder back.
    SetSpeechSink(nullptr);
    Voice voice;
    bool spoken = false;
    QObject::connect(&voice, &Voice::spoken, [&] { spoken = true; });
    voice.say("Test.");
    EXPECT_TRUE(WaitFor([&] { return spoken; }, 30000));
    SetSpeechSink(&speech());
}

// A server that answers every request with `reply`, or stays silent.
class OnePage : public QTcpServer {
public:
    // No port is given to listen(), so the system picks a free one and url() has to ask for it.
    // Each connection is answered by its own lambda, which has the socket as context and so ends
    // with it.
    explicit OnePage(QByteArray reply) : reply_(std::move(reply))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    // One request can arrive in several pieces and raise readyRead more than once;
                    // the property on the socket keeps the reply to one per connection. With an
                    // empty reply_ the request is read and the connection stays open, which is how
                    // the timeout test gets its silence.
                    if (reply_.isEmpty() || s->property("answered").toBool()) return;
                    s->setProperty("answered", true);
                    s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(reply_.size())
                             + "\r\n\r\n" + reply_);
                    // Closes only after the bytes just written have gone out.
                    s->disconnectFromHost();
                });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(serverPort())); }

private:
    QByteArray reply_;
};

// Waits up to ten seconds for the reply to a request already started; it relies on finished
// arriving through the event loop, not from within get() or post(). The lambda writes to a local
// variable, so it is disconnected before returning. On a timeout the test is marked failed and a
// default reply is returned.
TransferReply Await(Transfer& t)
{
    std::optional<TransferReply> reply;
    const QMetaObject::Connection c = QObject::connect(&t, &Transfer::finished, [&](const TransferReply& r) { reply = r; });
    EXPECT_TRUE(WaitFor([&] { return reply.has_value(); }, 10000));
    QObject::disconnect(c);
    return reply.value_or(TransferReply());
}

class TransferTest : public PlatformTest {};

TEST_F(TransferTest, RepliesAreReadWholeUpToTheLimit)
{
    OnePage server(QByteArray(5000, 'x'));
    Transfer t;
    ASSERT_TRUE(t.get(server.url()));
    EXPECT_FALSE(t.get(server.url()));   // one request at a time
    TransferReply r = Await(t);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.size(), 5000);

    // The same 5000-byte page is now over the limit, so the request starts but ends as a failure.
    t.setMaxReplyBytes(1000);
    ASSERT_TRUE(t.post(server.url(), "a=1", "application/x-www-form-urlencoded"));
    r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "the reply is too large");
}

TEST_F(TransferTest, SilenceTimesOutAndOtherSchemesAreRefused)
{
    OnePage silent{QByteArray()};
    Transfer t;
    t.setTimeouts(2000, 300);
    // The connection itself succeeds because OnePage is listening; what runs out is the wait for
    // an answer.
    ASSERT_TRUE(t.get(silent.url()));
    const TransferReply r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "the server did not answer in time");
    // Refused by the return value at once, so there is no reply to await.
    EXPECT_FALSE(t.get(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(t.get(QUrl("ftp://127.0.0.1/x")));
    // A request still running when the client goes is abandoned.
    auto* pending = new Transfer;
    ASSERT_TRUE(pending->get(silent.url()));
    delete pending;
}

// A proxy set in the environment that cannot be reached: the failure names
// it, for a person who would else look for the fault at the server.
TEST_F(TransferTest, AFailureThroughAProxyNamesTheProxy)
{
    // Listening and closing again yields a port number that nothing answers on, so connecting to
    // the proxy fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString proxy = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    // This server works, so a failure can only come from the way through the proxy.
    OnePage server("page");
    qputenv("http_proxy", proxy.toLatin1());
    // Unsets the variable even when an ASSERT leaves the test early; otherwise later tests in this
    // process would go through the dead proxy.
    const auto restore = qScopeGuard([] { qunsetenv("http_proxy"); });
    Transfer t;
    ASSERT_TRUE(t.get(server.url()));
    const TransferReply r = Await(t);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("through the proxy " + proxy + " (set by http_proxy): ")) << r.error.toStdString();
}

TEST_F(TransferTest, ACertificateForAnotherHostIsRefused)
{
    // Both certificates come from an authority the client trusts; only the
    // one made for 127.0.0.1 is good for https://127.0.0.1.
    TlsServer loopback("loopback");
    TlsServer other("other-host");
    Transfer t;
    t.setCertificateAuthorities(TlsServer::authority());
    // The matching host goes first: its success shows that the authority is accepted, so the
    // refusal further down must be due to the host name.
    ASSERT_TRUE(t.get(QUrl("https://" + loopback.host() + "/x")));
    TransferReply r = Await(t);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, "ok");

    ASSERT_TRUE(t.get(QUrl("https://" + other.host() + "/x")));
    r = Await(t);
    EXPECT_FALSE(r.ok);
    // Status 0 and an empty body show that the request ended before any HTTP answer was taken.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}

// A character that Windows-1252 has becomes its one byte, so "é" gives %E9. One it lacks becomes a
// decimal reference that is then percent-encoded itself: "Ω" turns into &#937; and so into
// %26%23937%3B. The emoji is two UTF-16 units but must give a single reference, 128512.
TEST(FormEncoding, Windows1252WithCharacterReferences)
{
    const struct {
        QString value;
        QByteArray encoded;
    } cases[] = {{"a b", "a+b"}, {"&=+%", "%26%3D%2B%25"}, {"Aa0*-._~", "Aa0*-._%7E"}, {"é", "%E9"},
                 {"€", "%80"},   {"Ω", "%26%23937%3B"},   {"😀", "%26%23128512%3B"},  {"", ""},
                 {"Legs, day 1", "Legs%2C+day+1"}, {"/:;?@!'()", "%2F%3A%3B%3F%40%21%27%28%29"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormEncodeWindows1252({{"k", c.value}}), "k=" + c.encoded) << c.value.toStdString();
    // Names are encoded like values, and the pairs keep the order they were given in.
    EXPECT_EQ(FormEncodeWindows1252({{"a", "1"}, {"b c", "2"}}), "a=1&b+c=2");
}

} // namespace
