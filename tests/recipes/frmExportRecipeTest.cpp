// "Share Recipe": the window, the photo sent to a throw-away FTP server, the
// recipe posted to a loopback web site, and the replies.
#include "RecipeFixture.h"

#include "core/Ini.h"
#include "core/Settings.h"
#include "online/OnlineTestSupport.h"
#include "platform/Twips.h"
#include "recipes/frmExportRecipe.h"
#include "support/FtpServer.h"
#include "support/LoopbackSite.h"
#include "support/Mouse.h"
#include "support/SilentNameServer.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace qv;
using qv::test::FormFieldsOf;
using qv::test::FtpServer;
using qv::test::LoopbackSite;
using qv::test::RecipeTest;
using qv::test::WaitUntil;

namespace {

// A name sent twice keeps its last value, and the order of the fields is lost, so a check on order
// or duplicates has to read FormFieldsOf itself.
QMap<QString, QString> Fields(const QByteArray& body)
{
    QMap<QString, QString> out;
    for (const auto& [name, value] : FormFieldsOf(body)) out.insert(name, value);
    return out;
}

class frmExportRecipeTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        WriteSetting(Setting::WebSite, site.base());
        // A page titled "Done" is the reply that counts as success; the tests swap in other titles
        // to get the failure message.
        site.setPage("/qv/exportRecipe.php", LoopbackSite::TitledPage("Done"));
        // Nothing listens there: an FTP login would fail with a message.
        WriteSetting(Setting::FtpHost, "127.0.0.1:1");
        // The name a public share posts as Username; the account share posts its own box instead.
        CurrentUserName = "Alice";
        addCategory("Desserts");
        // The blanks, &, =, + and % all have a meaning in a form body, so this name arrives whole
        // only if the post encodes it. It serves 4 and holds 1.5 of nutrient 1.
        pie = addRecipe("Pie & Co = 1+1 100%", "Desserts", 4, {{1, 1.5}});
    }
    void TearDown() override
    {
        // A window that was already deleted has turned f null; one still open, even in the middle
        // of a share, is unloaded while the fixture is up.
        if (f) f->unloadForm();
        processEvents();
        RecipeTest::TearDown();
    }
    // Without a key the window gets the fixture's recipe, so a window with no recipe chosen has to
    // be built by hand. f is overwritten: an earlier window must have closed or been unloaded
    // first.
    frmExportRecipe* openShare(const QString& name, const QString& photo = {}, std::optional<qint64> key = {})
    {
        f = new frmExportRecipe({key ? key : std::optional<qint64>(pie), name, photo});
        f->ensureLoaded();
        f->show();
        return f;
    }
    // Presses a button and waits for `messages` message boxes in all.
    void press(QPushButton* button, qsizetype messages)
    {
        // The answer must already be queued with answerNext, because the box may come up during
        // the click or later, when a reply arrives.
        button->click();
        // The count runs from the start of the test, so a second share that says one thing waits
        // for 2. A failed ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(WaitUntil([&] { return responder().messages().size() >= messages; }))
            << responder().messageTexts().join(" | ").toStdString();
    }
    // Bodies in order of arrival, so the first share is posts()[0]; requests for other paths are
    // left out.
    QList<QByteArray> posts() const
    {
        QList<QByteArray> out;
        for (const LoopbackSite::Request& r : site.received)
            if (r.path() == "/qv/exportRecipe.php") out << r.body;
        return out;
    }

    LoopbackSite site;
    qint64 pie = 0;
    // Does not own the window. It turns null when the window is deleted, which is why tests look
    // at f before they use it.
    QPointer<frmExportRecipe> f;
};

TEST_F(frmExportRecipeTest, TheWindowAndItsTwoHeights)
{
    openShare("Pie");
    EXPECT_EQ(f->windowTitle(), "Share Recipe");
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(173, 209, 255));
    EXPECT_TRUE(f->optExchange[0]->isChecked());
    EXPECT_EQ(f->optExchange[0]->text(), "Share with everyone");
    EXPECT_EQ(f->optExchange[1]->text(), "Send to my Quorvane Web Account");
    EXPECT_EQ(f->Command1->text(), "Go");
    EXPECT_EQ(f->cmdLogin->text(), "&Login");
    // Opened on "Share with everyone": the account frame is hidden, as a
    // click on that option hides it.
    EXPECT_FALSE(f->Frame1->isVisible());
    // 1485 - 400 gives 1085 twips for the short window; the tall one below is 2985 - 400 = 2585,
    // so the account frame adds 1500.
    EXPECT_EQ(f->height(), TwipsToPixelsY(1485 - 400));
    EXPECT_EQ(f->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->txtUsername->text(), "");
    EXPECT_FALSE(f->lblSending->isVisible());

    f->optExchange[1]->click();
    EXPECT_TRUE(f->Frame1->isVisible());
    // Measured on screen, so the shrinking is proved by comparison as well as by the twips figure.
    const int tall = f->height();
    f->optExchange[0]->click();
    EXPECT_FALSE(f->Frame1->isVisible());
    EXPECT_LT(f->height(), tall);
    EXPECT_EQ(f->height(), TwipsToPixelsY(1485 - 400));
    f->optExchange[1]->click();
    EXPECT_TRUE(f->Frame1->isVisible());
    EXPECT_EQ(f->height(), TwipsToPixelsY(2985 - 400));
    // The tall window must reach the lower edge of the frame, or its last controls would be cut
    // off.
    EXPECT_GE(f->height(), f->Frame1->geometry().bottom());
}

TEST_F(frmExportRecipeTest, TheStoredUserNameFillsItsBox)
{
    // Written before the window opens, since the box is expected to be filled by the time loading
    // is done.
    WriteIni("Online", "UserName", "bob");
    openShare("Pie");
    EXPECT_EQ(f->txtUsername->text(), "bob");
}

TEST_F(frmExportRecipeTest, WithoutARecipeNothingIsSent)
{
    // The placeholder is recognised even with blanks around it, and an empty name is refused too.
    // Blanks alone are a different case and do go through, as the next test shows.
    for (const QString& name : {QString(" Enter Recipe "), QString()}) {
        openShare(name);
        responder().answerNext(vbOK);
        // One more than so far, as the messages of the first turn still count in the second.
        press(f->Command1, responder().messages().size() + 1);
        EXPECT_EQ(responder().lastMessage(), "No Recipe info to Upload.");
        EXPECT_EQ(responder().messages().back().title, "Message");
        f->unloadForm();
    }
    // No recipe chosen in the list.
    f = new frmExportRecipe({std::nullopt, "Pie", ""});
    f->ensureLoaded();
    responder().answerNext(vbOK);
    // The handler is called directly on a window that was not shown; its message is expected by
    // the time it returns, so there is no wait.
    f->Command1_Click();
    EXPECT_EQ(responder().lastMessage(), "No Recipe info to Upload.");
    // Looks at requests to any path, which is stricter than posts().
    EXPECT_TRUE(site.received.isEmpty());
}

TEST_F(frmExportRecipeTest, APublicShareWithoutAPhotoPostsTheRecipeAndCloses)
{
    // Instructions are posted as stored, RTF marks included, so they too carry characters that
    // need encoding.
    Exec(ProgramDb(), "UPDATE recipe_titles SET Instructions = ? WHERE recipe_id = ?", {"{\\rtf1 Mix & bake 100%}", pie});
    openShare("   ");   // blanks name a recipe
    responder().answerNext(vbOK);
    press(f->Command1, 1);
    EXPECT_EQ(responder().lastMessage(), "Recipe uploaded succesfully.");
    // A closed window may be deleted already or merely unloaded; testing f first keeps the second
    // check off a null pointer.
    EXPECT_TRUE(!f || f->isUnloaded());
    ASSERT_EQ(posts().size(), 1);
    // Read as a list of pairs because the order of the fields is checked, and a map would sort
    // them by name. A public share has no Password field.
    const auto fields = FormFieldsOf(posts()[0]);
    QStringList names;
    for (const auto& field : fields) names << field.first;
    EXPECT_EQ(names, (QStringList{"Recipe", "Foods", "Totals", "Username", "everyone"}));
    const auto v = Fields(posts()[0]);
    // Parts are joined by ~, and an empty part keeps its place, as between Desserts and 4. The
    // name comes from the stored recipe, not from the blanks the window was given.
    EXPECT_EQ(v["Recipe"], "Pie & Co = 1+1 100%~{\\rtf1 Mix & bake 100%}~Desserts~~4~");
    EXPECT_TRUE(v["Totals"].startsWith("Pie & Co = 1+1 100%~4~Servings~0~0~1.5~"));
    EXPECT_EQ(v["Username"], "Alice");
    EXPECT_EQ(v["everyone"], "1");
    EXPECT_EQ(site.received[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(frmExportRecipeTest, TheAccountShareSendsItsBoxesEvenEmpty)
{
    site.setPage("/qv/exportRecipe.php", LoopbackSite::TitledPage("Error"));
    openShare("Pie");
    f->optExchange[1]->click();
    responder().answerNext(vbOK);
    press(f->cmdLogin, 1);
    EXPECT_EQ(responder().lastMessage(), "There was an error uploading the Recipe.");
    // ASSERT, since the lines after it use f: a refused share must leave the window open with both
    // buttons on again.
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_TRUE(f->cmdLogin->isEnabled());
    EXPECT_TRUE(f->Command1->isEnabled());
    auto v = Fields(posts().value(0));
    EXPECT_EQ(v["Username"], "");
    // Needed before the value is read: [] on a missing name yields an empty string, so the
    // comparison alone would also pass with no Password field.
    ASSERT_TRUE(v.contains("Password"));
    EXPECT_EQ(v["Password"], "");
    EXPECT_EQ(v["everyone"], "0");

    // Typed boxes; "Go" still shares with everyone whatever option is chosen.
    f->txtUsername->setText("bob");
    // Sent raw, this would break off at the & and leave just "p" as the password.
    f->txtPassword->setText("p&ss=1+2%");
    site.setPage("/qv/exportRecipe.php", LoopbackSite::TitledPage("Done"));
    responder().answerNext(vbOK);
    press(f->cmdLogin, 2);
    v = Fields(posts().value(1));
    EXPECT_EQ(v["Username"], "bob");
    EXPECT_EQ(v["Password"], "p&ss=1+2%");
    EXPECT_TRUE(!f || f->isUnloaded());
}

TEST_F(frmExportRecipeTest, FailedRepliesKeepTheWindowAndASecondPressSendsNothing)
{
    openShare("Pie");
    // The title says "Done" but the status is 500, so the status has to win over the page.
    site.setFile("/qv/exportRecipe.php", LoopbackSite::TitledPage("Done"), "text/html", "500 Internal Server Error");
    responder().answerNext(vbOK);
    press(f->Command1, 1);
    // No page of the service: the server that failed is named, with the error icon.
    EXPECT_EQ(responder().lastMessage(), "There was an error uploading the Recipe: the server failed (HTTP 500).");
    // 0x70 masks the icon bits of the message box style; vbCritical is 16, or 0x10, and the button
    // bits below it are ignored.
    EXPECT_EQ(responder().messages().back().style & 0x70, int(vbCritical));
    site.setPage("/qv/exportRecipe.php", LoopbackSite::TitledPage("Thanks"));
    responder().answerNext(vbOK);
    press(f->Command1, 2);
    EXPECT_EQ(responder().lastMessage(), "There was an error uploading the Recipe.");
    ASSERT_TRUE(f && !f->isUnloaded());

    // While a share runs, both buttons are off and a press sends nothing.
    site.setSilent("/qv/exportRecipe.php");
    // A plain click, as press() would wait for a message that a silent server does not bring.
    f->Command1->click();
    // Three posts: the one answered with 500, the one answered "Thanks", and this one still
    // waiting.
    ASSERT_TRUE(WaitUntil([&] { return posts().size() == 3; }));
    EXPECT_TRUE(f->isSharing());
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_FALSE(f->cmdLogin->isEnabled());
    EXPECT_TRUE(f->lblSending->isVisible());
    EXPECT_EQ(f->lblSending->text(), "Sending...");
    // click() on a disabled button does nothing, so the handlers are called directly to show that
    // they refuse by themselves while a share runs.
    f->Command1_Click();
    f->cmdLogin_Click();
    // The condition is never true, so this just lets events run until the limit; a wrongly sent
    // post would have time to arrive.
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(posts().size(), 3);
}

// A name server that never answers: the message names the look-up that
// failed, not the upload alone, with the error icon, and the window stays.
TEST_F(frmExportRecipeTest, ANameThatCannotBeLookedUpIsNamedWithTheErrorIcon)
{
    // Where no silent name server can be had, the test ends here and checks nothing.
    if (!qv::test::WithSilentNameServer()) return;
    WriteSetting(Setting::WebSite, QStringLiteral("http://%1").arg(qv::test::UnansweredHost));
    openShare("Pie");
    // Shortened before the click starts the transfer, so that the look-up gives up soon enough for
    // press() to see the message.
    f->poster->transfer()->setTimeouts(1500, 3000);
    responder().answerNext(vbOK);
    press(f->Command1, 1);
    EXPECT_EQ(responder().lastMessage(), QStringLiteral("There was an error uploading the Recipe: the name %1 could not "
                                                        "be looked up: the name server did not answer in time.")
                                             .arg(qv::test::UnansweredHost));
    EXPECT_EQ(responder().messages().back().style & 0x70, int(vbCritical));
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_FALSE(f->isSharing());
    EXPECT_TRUE(f->Command1->isEnabled());
}

TEST_F(frmExportRecipeTest, ThePhotoGoesByFtpBeforeThePost)
{
    const QString root = path("ftp");
    QDir().mkpath(root + "/qv/uploads/recipes");
    FtpServer server(root, "cook", "s3cret");
    // Port 0 means the server did not start, and every later check would fail for that reason.
    ASSERT_GT(server.port(), 0);
    WriteSetting(Setting::FtpHost, server.host());
    WriteSetting(Setting::FtpUser, "cook");
    WriteSetting(Setting::FtpPassword, "s3cret");
    QDir().mkpath(path("recipes"));
    // High bytes and a line end: a transfer that converted text would change them, and the
    // comparison below is byte for byte.
    const QByteArray photo = "\xff\xd8\xff photo bytes \r\n";
    QFile out(path("recipes/pie 1.jpg"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(photo);
    // Closed before the share so that the whole content is on disk when the photo is read.
    out.close();

    openShare("Pie", "pie 1.jpg");
    responder().answerNext(vbOK);
    // One message in all: a photo that arrives is not reported separately.
    press(f->Command1, 1);
    EXPECT_EQ(responder().lastMessage(), "Recipe uploaded succesfully.");
    QFile stored(root + "/qv/uploads/recipes/pie 1.jpg");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), photo);
    EXPECT_EQ(posts().size(), 1);

    // A wrong password: the error, and the recipe goes all the same.
    QFile::remove(root + "/qv/uploads/recipes/pie 1.jpg");
    WriteSetting(Setting::FtpPassword, "guess");
    openShare("Pie", "pie 1.jpg");
    // Two answers, for the FTP error and for the result of the post. With the message of the first
    // share that makes 3.
    responder().answerNext(vbOK, 2);
    press(f->Command1, 3);
    EXPECT_TRUE(responder().messages()[1].prompt.startsWith("Error: ")) << responder().messages()[1].prompt.toStdString();
    EXPECT_EQ(responder().lastMessage(), "Recipe uploaded succesfully.");
    EXPECT_FALSE(QFile::exists(root + "/qv/uploads/recipes/pie 1.jpg"));
    EXPECT_EQ(posts().size(), 2);
}

TEST_F(frmExportRecipeTest, APhotoThatCannotBeSentIsSaidAndTheRecipeStillGoes)
{
    struct Case { QString photo; QString host; QString message; };
    const Case cases[] = {
        {"missing.jpg", "127.0.0.1:1", "The photo missing.jpg was not found."},
        {"../qv.ini", "127.0.0.1:1", "The photo ../qv.ini was not found."},
        {"pie.jpg", "", "The photo was not sent: no upload server is set (FtpHost in section Online of qv.ini)."},
    };
    QDir().mkpath(path("recipes"));
    // This local file hides the fixture's pie key inside the test; openShare is a member and still
    // uses the key.
    QFile pie(path("recipes/pie.jpg"));
    ASSERT_TRUE(pie.open(QIODevice::WriteOnly));
    pie.write("jpeg");
    pie.close();
    int sent = 0;
    for (const Case& c : cases) {
        // For the first two cases nothing listens at the host, so a login attempt would bring an
        // error other than "not found": the file is checked before any connection.
        WriteSetting(Setting::FtpHost, c.host);
        openShare("Pie", c.photo);
        responder().answerNext(vbOK, 2);
        // Each case adds two messages, first the one about the photo, then the result of the post.
        press(f->Command1, responder().messages().size() + 2);
        const QStringList texts = responder().messageTexts();
        EXPECT_EQ(texts[texts.size() - 2], c.message);
        EXPECT_EQ(texts.back(), "Recipe uploaded succesfully.");
        EXPECT_EQ(posts().size(), ++sent);
    }
}

TEST_F(frmExportRecipeTest, SendToWebOpensTheShareWindowForTheChosenRecipe)
{
    frmRecipe* book = RecipeTest::open(pie);
    ASSERT_TRUE(book->cmdSendtoWeb->isEnabled());
    bool shown = false;
    // Set before the click, because the modal window holds up the click until it closes;
    // everything done in the window has to happen in this handler.
    responder().onModal("frmExportRecipe", [&](QDialog* d) {
        shown = true;
        auto* share = static_cast<frmExportRecipe*>(d);
        responder().answerNext(vbOK);
        share->Command1->click();
        // The reply comes through the event loop, so the handler waits here for the result. A
        // failed ASSERT leaves the lambda alone, not the test.
        ASSERT_TRUE(WaitUntil([&] { return responder().messages().size() == 1; }));
    });
    book->cmdSendtoWeb->click();
    // Without this flag, a button that opened no window would show up just as a missing message.
    EXPECT_TRUE(shown);
    EXPECT_EQ(responder().lastMessage(), "Recipe uploaded succesfully.");
    EXPECT_TRUE(Fields(posts().value(0))["Recipe"].startsWith("Pie & Co = 1+1 100%~"));
}

} // namespace
