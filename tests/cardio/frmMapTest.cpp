// The route picture window, opened from the cardio window.
#include "CardioFixture.h"

#include "cardio/frmMainCardio.h"
#include "cardio/frmMap.h"
#include "cardio/CardioRows.h"
#include "core/Paths.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Tests that run the route picture window against real PNG files on disk. Each case writes its
// pictures, queues the file to be chosen, clicks the window's buttons inside a modal callback, and
// then checks both the name stored for the entry and what lies in the images folder. The queued
// choice or message answer has to be in place before the click that uses it. Stored names are read
// once openMap has returned, when the window is done.
class frmMapTest : public CardioTest {
protected:
    void SetUp() override
    {
        CardioTest::SetUp();
        QDir().mkpath(ProgramPath("images"));
        QDir().mkpath(folder());
    }
    // Lies outside the images folder, so a picture chosen from here has to be copied in before an
    // entry can use it.
    QString folder() const { return ProgramPath("elsewhere"); }
    // A picture file of one colour.
    QString picture(const QString& path, Qt::GlobalColor colour)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        // With one colour throughout, pixel (0, 0) is enough to tell later which picture a file
        // holds.
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Opens the window on the entry `key` and lets `drive` work it.
    void openMap(int key, const std::function<void(frmMap*)>& drive)
    {
        // Key 0 stands for no entry and becomes an empty string rather than "0".
        CurrentCardioKey = key ? QString::number(key) : QString();
        // Registered before ShowRouteMap, which opens the window. The callback holds `drive` by
        // reference, so it must run before openMap returns.
        responder().onModal("frmMap", [&](QDialog* d) { drive(static_cast<frmMap*>(d)); });
        ShowRouteMap();
    }
    // "none" means no name could be read, which keeps that apart from an empty name, the state
    // expected after a delete.
    QString mapOf(int key) { return RouteMapName(user, key).value_or("none"); }
};

TEST_F(frmMapTest, APictureFromElsewhereNeverReplacesAnother)
{
    const int a = addEntry("2014-01-01", "Run");
    const int b = addEntry("2014-01-03", "Run");
    picture(folder() + "/map.png", Qt::red);
    openMap(a, [&](frmMap* f) {
        EXPECT_FALSE(f->showsPicture());
        EXPECT_FALSE(f->cmdDeletePicture->isEnabled());
        responder().chooseFile(folder() + "/map.png");
        f->command1->click();
        EXPECT_TRUE(f->showsPicture());
        EXPECT_TRUE(f->cmdDeletePicture->isEnabled());
    });
    EXPECT_EQ(mapOf(a), "map.png");
    EXPECT_TRUE(responder().fileDialogs().last().filter.contains("*.PNG"));
    EXPECT_EQ(responder().fileDialogs().last().directory, ProgramPath("images"));

    // Overwrites the source file only. The copy made for the first entry must stay red, so the
    // blue picture needs a name of its own, map_2.png.
    picture(folder() + "/map.png", Qt::blue);   // another picture of the same name
    openMap(b, [&](frmMap* f) {
        responder().chooseFile(folder() + "/map.png");
        f->command1->click();
    });
    EXPECT_EQ(mapOf(b), "map_2.png");
    EXPECT_EQ(QImage(ProgramPath("images/map.png")).pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(QImage(ProgramPath("images/map_2.png")).pixel(0, 0), QColor(Qt::blue).rgb());

    // The same picture again is the file already there.
    openMap(b, [&](frmMap* f) {
        EXPECT_TRUE(f->showsPicture());
        responder().chooseFile(folder() + "/map.png");
        f->command1->click();
    });
    EXPECT_EQ(mapOf(b), "map_2.png");
    EXPECT_FALSE(QFile::exists(ProgramPath("images/map_3.png")));
}

TEST_F(frmMapTest, APictureInImagesIsUsedAsItIsAndDeleteKeepsTheFile)
{
    const int key = addEntry("2014-01-16", "Run");   // not the current day
    picture(ProgramPath("images/loop.png"), Qt::green);
    openMap(key, [&](frmMap* f) {
        responder().chooseFile(ProgramPath("images/loop.png"));
        f->command1->click();
        f->cmdDeletePicture->click();
        EXPECT_FALSE(f->showsPicture());
        EXPECT_FALSE(f->cmdDeletePicture->isEnabled());
        EXPECT_TRUE(f->txtImage->text().isEmpty());
    });
    // Empty, not "none": deleting clears the name but the entry can still be read.
    EXPECT_EQ(mapOf(key), "");
    // The pattern would also match a numbered copy such as loop_2.png, so this shows both that
    // nothing was copied and that the file survived the delete.
    EXPECT_EQ(QDir(ProgramPath("images")).entryList({"loop*"}, QDir::Files), QStringList{"loop.png"});
}

TEST_F(frmMapTest, NothingIsCopiedWithoutAnEntryOrAPlaceForIt)
{
    picture(folder() + "/map.png", Qt::red);
    openMap(0, [&](frmMap* f) {
        responder().chooseFile("");   // cancelled
        f->command1->click();
        responder().chooseFile(folder() + "/map.png");
        // Queued before the click, because the message box opens while the click is being handled.
        responder().answerNext(vbOK);
        f->command1->click();
    });
    EXPECT_EQ(responder().lastMessage(), "Please save this exercise to your calendar before you add a route image.");
    EXPECT_FALSE(QFile::exists(ProgramPath("images/map.png")));

    const int key = addEntry("2014-01-01", "Run");
    // Only the name is stored and no such file is made; it is there to show that a failed copy
    // leaves the earlier name alone.
    SetRouteMapName(user, key, "old.png");
    QDir(ProgramPath("images")).removeRecursively();
    // A plain file now holds the folder's path, so creating the folder fails. Opening for writing
    // is enough to create it, even with nothing written.
    QFile blocker(ProgramPath("images"));   // no folder can be made there
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openMap(key, [&](frmMap* f) {
        responder().chooseFile(folder() + "/map.png");
        responder().answerNext(vbOK);
        f->command1->click();
    });
    EXPECT_TRUE(responder().lastMessage().startsWith("The route image could not be stored"));
    EXPECT_EQ(mapOf(key), "old.png");
}

TEST_F(frmMapTest, AFileThatIsNoPictureIsRecordedAndShowsBlank)
{
    // On a screen that holds the design whole, the window lays its controls
    // out at its own size, however small a person makes it.
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreen(QSize(1920, 1200), path(QStringLiteral("screen.json"))));
        return;
    }
    const int key = addEntry("2014-01-01", "Run");
    QFile text(folder() + "/notes.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    openMap(key, [&](frmMap* f) {
        responder().chooseFile(text.fileName());
        f->command1->click();
        EXPECT_FALSE(f->showsPicture());
        // At 96 dpi 800 twips are about 53 pixels, and the picture area must still keep its 330
        // twips, or 22 pixels. One pixel is allowed for rounding.
        f->resize(f->width(), TwipsToPixelsY(800));
        EXPECT_NEAR(f->WebBrowser1->height(), TwipsToPixelsY(330), 1);
    });
    EXPECT_EQ(mapOf(key), "notes.png");
}

} // namespace
} // namespace qv::test
