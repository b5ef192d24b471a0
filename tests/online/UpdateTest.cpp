// "Check for Updates": the signed version file fetched from a loopback web
// site, the versions compared, and what the person is told and offered.
#include "core/Ini.h"
#include "core/Settings.h"
#include "online/OnlineTestSupport.h"
#include "online/frmUpdate.h"
#include "support/BrowserRecorder.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "support/Mouse.h"
#include "support/SilentNameServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <sodium.h>

using namespace qv;
using qv::test::Browser;
using qv::test::LoopbackSite;
using qv::test::QvTest;
using qv::test::UnansweredHost;
using qv::test::WaitUntil;
using qv::test::WithSilentNameServer;

namespace {

QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A key pair of the test's own, whose public half the program checks against.
struct TestKey {
    TestKey()
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        install();
    }
    void install() const { SetUpdateKeyForTest(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk)); }
    QByteArray sign(const QByteArray& file) const
    {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(file.constData()),
                             static_cast<unsigned long long>(file.size()), sk);
        return QByteArray(reinterpret_cast<const char*>(sig), sizeof sig).toBase64() + "\n";
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
};

TEST(UpdateSignatureTest, OnlyTheKeysOwnSignatureOfTheWholeFileVerifies)
{
    // The compiled-in key: the developer signed the sample with its secret half.
    SetUpdateKeyForTest({});
    const QString data = qv::test::TestDataDir() + "/online/";
    const QByteArray sample = ReadAll(data + "update7.ini");
    const QByteArray sampleSig = ReadAll(data + "update7.ini.sig");
    ASSERT_FALSE(sample.isEmpty());
    EXPECT_TRUE(VerifyUpdateSignature(sample, sampleSig));

    TestKey key;
    const QByteArray file = "[Program]\nversion=7.7\n";
    const QByteArray sig = key.sign(file);
    EXPECT_TRUE(VerifyUpdateSignature(file, sig));
    EXPECT_TRUE(VerifyUpdateSignature(file, "  " + sig.trimmed() + "\r\n"));
    // The developer's signature is not the test key's.
    EXPECT_FALSE(VerifyUpdateSignature(sample, sampleSig));

    QByteArray changed = file;
    changed[20] = '8';
    EXPECT_FALSE(VerifyUpdateSignature(changed, sig));
    EXPECT_FALSE(VerifyUpdateSignature(file + "\n", sig));
    const QByteArray raw = QByteArray::fromBase64(sig.trimmed());
    EXPECT_FALSE(VerifyUpdateSignature(file, raw.left(63).toBase64()));
    EXPECT_FALSE(VerifyUpdateSignature(file, (raw + "x").toBase64()));
    EXPECT_FALSE(VerifyUpdateSignature(file, "%%" + sig));
    EXPECT_FALSE(VerifyUpdateSignature(file, ""));

    // A file beyond 64 kB is never taken, signed or not.
    const QByteArray large = file + QByteArray(MaxVersionFileBytes, ';');
    EXPECT_FALSE(VerifyUpdateSignature(large, key.sign(large)));
    SetUpdateKeyForTest({});
}

TEST(UpdateVersionTest, VersionsReadAsLeadingDecimalNumbers)
{
    EXPECT_DOUBLE_EQ(ProgramVersionNumber(), 7.65);
    struct Case { QString text; std::optional<double> version; };
    const Case cases[] = {
        {"7.65", 7.65}, {"7.7", 7.7}, {"7.100", 7.1}, {" 7 .8 beta", 7.8}, {".5", 0.5},
        {"8", 8},       {"", {}},     {"abc", {}},    {"-1", {}},          {"v7.7", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OfferedVersion(c.text), c.version) << c.text.toStdString();
}

class UpdateTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        key.install();   // the run-time state was reset
        WriteSetting(Setting::WebSite, site.base());
        f = DefaultInstance<frmUpdate>();
        f->ensureLoaded();
        f->show();
    }
    void TearDown() override
    {
        if (f) f->unloadForm();
        QvTest::TearDown();
    }
    // The update location offers `version` (a whole [Program] line), signed.
    void offer(const QByteArray& versionLine)
    {
        const QByteArray file = "[Program]\r\n" + versionLine + "\r\n";
        site.setFile("/update/update7.ini", file, "text/plain");
        site.setFile("/update/update7.ini.sig", key.sign(file), "text/plain");
    }
    // Checks and waits for the first message box.
    void check()
    {
        const qsizetype before = responder().messages().size();
        f->cmdUpdate->click();
        EXPECT_FALSE(f->cmdUpdate->isEnabled());
        ASSERT_TRUE(WaitUntil([&] { return responder().messages().size() > before; }));
    }
    QString downloadPage() const { return site.base() + "/downloads/qv7.zip"; }

    LoopbackSite site;
    TestKey key;
    QPointer<frmUpdate> f;
};

TEST_F(UpdateTest, TheWindowAsItOpens)
{
    EXPECT_EQ(f->windowTitle(), "Check for Updates");
    EXPECT_EQ(f->cmdUpdate->text(), "Check for Updates");
    EXPECT_EQ(f->cmdCancel->text(), "Cancel");
    EXPECT_EQ(f->List1->count(), 0);
    EXPECT_EQ(f->Label7_1->text(),
              "If your firewall is stopping Quorvane from updating,  click here to download the latest update.");
    // The link opens the download in the browser.
    qv::test::Click(f->Label7_1, QPoint(5, 5));
    ASSERT_EQ(Browser().opens.size(), 1);
    EXPECT_EQ(Browser().opens[0].toString(), downloadPage());
    EXPECT_TRUE(site.requests.isEmpty());

    f->cmdCancel->click();
    EXPECT_TRUE(!f || f->isUnloaded());
}

TEST_F(UpdateTest, TheSameOrAnOlderVersionIsUpToDate)
{
    for (const QByteArray& line : {QByteArray("version=7.65"), QByteArray("Version = 7.100")}) {
        SCOPED_TRACE(line.toStdString());
        if (!f || f->isUnloaded()) {
            f = new frmUpdate;
            f->show();
        }
        offer(line);
        responder().answerNext(vbOK);
        check();
        EXPECT_EQ(responder().lastMessage(), "Quorvane is up to date.");
        EXPECT_EQ(responder().messages().back().title, "Message");
        EXPECT_TRUE(!f || f->isUnloaded());
        EXPECT_EQ(ReadIni("Program", "version", "update.ini"), QString::fromLatin1(line).section('=', 1).trimmed());
    }
    // The version file and its signature, nothing else.
    EXPECT_EQ(site.requests, (QStringList{"/update/update7.ini", "/update/update7.ini.sig", "/update/update7.ini",
                                          "/update/update7.ini.sig"}));
}

TEST_F(UpdateTest, ANewerVersionIsOfferedAndYesOpensTheDownloadPage)
{
    offer("version=7.7");
    responder().answerNext(vbNo);
    check();
    EXPECT_EQ(responder().lastMessage(),
              "You currently are using Version 7.65 Version 7.7 is available.  Do you want to update?");
    EXPECT_EQ(responder().messages().back().style, vbYesNo | vbQuestion);
    EXPECT_EQ(responder().messages().back().title, "Action");
    // No: the window stays, nothing else was fetched or opened.
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_EQ(site.requests.size(), 2);
    EXPECT_TRUE(Browser().opens.isEmpty());
    EXPECT_TRUE(f->cmdUpdate->isEnabled());
    EXPECT_EQ(f->List1->count(), 2);
    EXPECT_EQ(f->List1->item(0)->text(), "Accessing Quorvane Web Site...");
    EXPECT_EQ(f->List1->item(1)->text(), "Downloading Info File...");

    // Yes: the download page opens; the program fetches and runs nothing more.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    check();
    ASSERT_EQ(Browser().opens.size(), 1);
    EXPECT_EQ(Browser().opens[0].toString(), downloadPage());
    EXPECT_EQ(responder().lastMessage(),
              "A new version is available from the download page, which has been opened in your web browser. "
              "Quorvane does not replace its own files: install the new version from there.");
    EXPECT_EQ(site.requests.size(), 4);
    for (const QString& r : site.requests) EXPECT_TRUE(r.startsWith("/update/update7.ini")) << r.toStdString();
    EXPECT_FALSE(QFile::exists(path("update7.exe")));
    EXPECT_FALSE(QFile::exists(path("qv7.ex2")));
}

TEST_F(UpdateTest, AFileThatIsNotVerifiedIsNotUsed)
{
    const QString refused = "The update information could not be verified and was not used.";
    const QByteArray file = "[Program]\r\nversion=9.0\r\n";
    QByteArray tampered = file;
    tampered.replace("9.0", "9.5");
    // One byte changed after signing.
    site.setFile("/update/update7.ini", tampered, "text/plain");
    site.setFile("/update/update7.ini.sig", key.sign(file), "text/plain");
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), refused);
    // No signature at all.
    site.setFile("/update/update7.ini.sig", "", "text/html", "404 Not Found");
    site.setFile("/update/update7.ini", file, "text/plain");
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), refused);
    // Signed by another key.
    TestKey other;
    key.install();
    site.setFile("/update/update7.ini.sig", other.sign(file), "text/plain");
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), refused);

    EXPECT_FALSE(QFile::exists(path("update.ini")));
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_TRUE(f->cmdUpdate->isEnabled());
    EXPECT_TRUE(Browser().opens.isEmpty());
}

TEST_F(UpdateTest, NoVersionOrNoFileIsAConnectError)
{
    // A signed file without the key.
    offer("release=7.7");
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), "Error trying to Connect. Error: the version file names no version");
    ASSERT_TRUE(f && !f->isUnloaded());

    // No file: the signature is not asked for.
    LoopbackSite empty;
    WriteSetting(Setting::WebSite, empty.base());
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), "Error trying to Connect. Error: the server answered with status 404");
    EXPECT_EQ(empty.requests, QStringList{"/update/update7.ini"});
    EXPECT_TRUE(f->cmdUpdate->isEnabled());
}

// A second try starts a fresh list: its steps are those of that try alone.
TEST_F(UpdateTest, EachTryListsItsOwnSteps)
{
    responder().answerNext(vbOK);
    check();
    responder().answerNext(vbOK);
    check();
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), "Accessing Quorvane Web Site...");
}

// Cancel while the update location's name is still being looked up (its name
// server never answers): the window closes at once and answers no more.
TEST_F(UpdateTest, CancelWhileTheNameIsLookedUpClosesAtOnce)
{
    if (!WithSilentNameServer()) return;
    WriteSetting(Setting::WebSite, QStringLiteral("http://%1").arg(UnansweredHost));
    f->cmdUpdate->click();
    WaitUntil([] { return false; }, 500);   // the look-up is under way
    ASSERT_FALSE(f->cmdUpdate->isEnabled());
    QElapsedTimer clock;
    clock.start();
    f->cmdCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(!f || f->isUnloaded());
    EXPECT_TRUE(responder().messages().isEmpty());
}

// A name server that never answers: the check says that the name could not
// be looked up, not that a server did not answer, and with the error icon.
TEST_F(UpdateTest, ANameThatCannotBeLookedUpIsNamedWithTheErrorIcon)
{
    if (!WithSilentNameServer()) return;
    WriteSetting(Setting::WebSite, QStringLiteral("http://%1").arg(UnansweredHost));
    f->transfer->setTimeouts(1500, 3000);
    responder().answerNext(vbOK);
    check();
    EXPECT_EQ(responder().lastMessage(), QStringLiteral("Error trying to Connect. Error: the name %1 could not be looked "
                                                        "up: the name server did not answer in time")
                                             .arg(UnansweredHost));
    EXPECT_EQ(responder().messages().back().style, vbCritical);
    EXPECT_TRUE(f->cmdUpdate->isEnabled());
}

} // namespace
