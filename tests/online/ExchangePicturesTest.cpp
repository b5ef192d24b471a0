// The pictures the exchange pages name: their names as files, and the fetch
// from a loopback web site that counts what is asked of it.
#include "core/Ini.h"
#include "online/ExchangeExercise.h"
#include "online/ExchangePictures.h"
#include "support/Fixture.h"
#include "support/LoopbackSite.h"
#include "online/TestPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// While set, a change of a file's mode by its path fails, as it does for a
// program killed after the file got its name and before its mode was set.
std::atomic<bool> refuseChmodByPath{false};
} // namespace

// Stands in for the C library's chmod in this test program.
extern "C" int chmod(const char* path, mode_t mode)
{
    // Refuses as the real call does, with -1 and errno set, so that the caller sees an ordinary
    // failure. Only changes by path pass through here; a mode set on an open file descriptor is
    // not affected.
    if (refuseChmodByPath) {
        errno = EPERM;
        return -1;
    }
    // Goes to the kernel directly, because a call to chmod would come back to this function.
    // AT_FDCWD resolves a relative path against the current folder, as chmod does.
    return int(syscall(SYS_fchmodat, AT_FDCWD, path, mode));
}

using namespace qv;
using qv::test::LoopbackSite;
using qv::test::Picture;
using qv::test::QvTest;

namespace {


TEST(ExchangePictureNameTest, OnlyABareNameRemains)
{
    struct Case { QString field; QString name; };
    // Both kinds of slash part folders, and only the last part counts: "pics/.." leaves "..",
    // which is refused. An unusable name gives an empty string and is not repaired: 200 characters
    // are kept, while 201 are refused whole, not cut.
    const Case cases[] = {
        {"bench.jpg", "bench.jpg"},   {"sub\\dir/bench.jpg", "bench.jpg"}, {"a/b\\c.png", "c.png"},
        {"", ""},                     {"..", ""},                          {".", ""},
        {"pics/..", ""},              {".hidden.jpg", ""},                 {"dir/", ""},
        {"a\tb.jpg", ""},             {QString(201, 'x'), ""},             {QString(200, 'x'), QString(200, 'x')},
        {"caf\u00e9 1.jpg", "caf\u00e9 1.jpg"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExchangePictureName(c.field), c.name) << c.field.toStdString();
}

TEST(ExchangePictureNameTest, AnExerciseRecordReadsItsSixteenFields)
{
    QString failure;
    // Sixteen fields, with one case in each of several: "True" against "true", blanks around 75, a
    // path before bench.jpg, ".." as a picture and a blank category.
    const QString record = "Bench~Chest~True~true~False~Push~Dumbbell~Chest,Triceps~Lie down~ 75 ~Bench Press~"
                           "sub\\dir/bench.jpg~..~~b2.png~ ";
    const std::optional<ExchangeExercise> e = ReadExchangeExercise(record, failure);
    ASSERT_TRUE(e) << failure.toStdString();
    EXPECT_EQ(e->exercise, "Bench");
    EXPECT_TRUE(e->beginner);
    EXPECT_FALSE(e->intermediate);
    EXPECT_FALSE(e->advanced);
    EXPECT_EQ(e->equipment, "Dumbell");
    EXPECT_EQ(e->minorGroups, "Chest~Triceps");
    EXPECT_EQ(e->percLift.toDouble(), 75);
    // Refused or empty names keep their places as empty strings, so b2.png stays the fourth
    // picture.
    EXPECT_EQ(e->pictures, (QStringList{"bench.jpg", "", "", "b2.png"}));
    EXPECT_EQ(e->category, "Strength Training");

    QString other = record;
    other.replace("Dumbbell", "dumbbell");
    // Only the exact spelling "Dumbbell" is changed to "Dumbell"; in lower case the word passes as
    // it is.
    EXPECT_EQ(ReadExchangeExercise(other, failure)->equipment, "dumbbell");

    // Fifteen fields: nothing.
    EXPECT_FALSE(ReadExchangeExercise(record.section('~', 0, 14), failure));
    EXPECT_EQ(failure, "The exercise has 15 fields; an exercise has 16. Nothing was imported.");
    EXPECT_FALSE(ReadExchangeExercise("", failure));
    other = record;
    // The lift is the tenth field, numbered 9 in the message because fields count from 0.
    other.replace(" 75 ", "lots");
    EXPECT_FALSE(ReadExchangeExercise(other, failure));
    EXPECT_EQ(failure, "The exercise's field 9 (Perc_Lift): \"lots\" is not a number. Nothing was imported.");
}

// Fetches are called directly here, without a viewer, so only the site's address has to be set.
class ExchangePicturesTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        WriteIni("Online", "WebSite", site.base());
    }
    LoopbackSite site;
};

TEST_F(ExchangePicturesTest, APictureIsFetchedOnceAndOnlyWhenItIsAPicture)
{
    const QByteArray png = Picture("PNG");
    site.setFile("/qv/uploads/exercises/bench.jpg", png, "image/jpeg");
    // An empty result means success; otherwise the text is the reason. These bytes are PNG under a
    // .jpg name and a JPEG content type, and are stored unchanged.
    EXPECT_EQ(FetchExchangePicture("bench.jpg", "images", "/qv/uploads/exercises/"), "");
    QFile stored(path("images/bench.jpg"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), png);
    EXPECT_EQ(stored.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // There already, letter case aside: no request.
    EXPECT_EQ(FetchExchangePicture("BENCH.JPG", "images", "/qv/uploads/exercises/"), "");
    EXPECT_EQ(site.count("/qv/uploads/exercises/bench.jpg"), 1);
    // Neither spelling was asked for again, so the file on disk was found without regard to letter
    // case.
    EXPECT_EQ(site.count("/qv/uploads/exercises/BENCH.JPG"), 0);

    // A name with a blank goes encoded; a BMP is a picture too.
    site.setFile("/qv/uploads/recipes/my%20soup.bmp", Picture("BMP"), "image/bmp");
    EXPECT_EQ(FetchExchangePicture("my soup.bmp", "recipes", "/qv/uploads/recipes/").toStdString(), "");
    EXPECT_TRUE(QFile::exists(path("recipes/my soup.bmp")));

    struct Failing { QString name; QByteArray body; QByteArray status; QString reason; };
    // A status of 200 is not enough, as the body must be a readable picture. The first 40 bytes of
    // a PNG hold its signature and header (8 + 25 bytes), so broken.png begins correctly and fails
    // only when the rest is needed.
    const Failing failing[] = {
        {"missing.jpg", "<html>Not found</html>", "404 Not Found", "the server does not have it (HTTP 404)"},
        {"page.jpg", "<html><body>An error page</body></html>", "200 OK", "what the server sent is not a picture"},
        {"moved.jpg", "", "302 Found", "the server sent it elsewhere (HTTP 302)"},
        {"broken.png", png.left(40), "200 OK", "what the server sent is not a picture"},
    };
    for (const Failing& f : failing) {
        site.setFile("/qv/uploads/exercises/" + f.name, f.body, "image/jpeg", f.status);
        EXPECT_EQ(FetchExchangePicture(f.name, "images", "/qv/uploads/exercises/").toStdString(), f.reason.toStdString()) << f.name.toStdString();
        // A refused reply leaves no file behind under the picture's name.
        EXPECT_FALSE(QFile::exists(path("images/" + f.name))) << f.name.toStdString();
    }
}

// The picture is owner-only before it has its name: no later step has to
// take the others' rights away.
TEST_F(ExchangePicturesTest, APictureIsOwnerOnlyFromTheMomentItHasItsName)
{
    // With this mask a new file asked for with mode 0666 would get 0644, readable by all.
    // Owner-only rights must therefore come from the fetch, not from a strict mask of whoever runs
    // the tests.
    const mode_t umaskBefore = ::umask(022);
    site.setFile("/qv/uploads/recipes/soup.png", Picture("PNG"), "image/png");
    refuseChmodByPath = true;
    const QString reason = FetchExchangePicture("soup.png", "recipes", "/qv/uploads/recipes/");
    // Reset, with the mask, before the first check, because both act on the whole process and
    // would reach into later tests.
    refuseChmodByPath = false;
    ::umask(umaskBefore);
    EXPECT_EQ(reason.toStdString(), "");
    const QFileInfo stored(path("recipes/soup.png"));
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(stored.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(ExchangePicturesTest, APictureComesFromTheWebSiteAloneAndUpToTenMegabytes)
{
    // A redirect to a second server is not followed.
    LoopbackSite elsewhere;
    // The second server does have the picture, so following the redirect would succeed and show up
    // in its requests.
    elsewhere.setFile("/qv/uploads/exercises/far.jpg", Picture("JPEG"), "image/jpeg");
    site.setFile("/qv/uploads/exercises/far.jpg", "", "text/html", "302 Found",
                 "Location: " + elsewhere.base().toUtf8() + "/qv/uploads/exercises/far.jpg\r\n");
    EXPECT_EQ(FetchExchangePicture("far.jpg", "images", "/qv/uploads/exercises/").toStdString(),
              "the server sent it elsewhere (HTTP 302)");
    EXPECT_EQ(elsewhere.received.size(), 0);
    EXPECT_FALSE(QFile::exists(path("images/far.jpg")));

    // A picture of about 11 MB is refused; one of about 9 MB is kept.
    const QByteArray large = Picture("BMP", 2100, 1800);
    const QByteArray fits = Picture("BMP", 1700, 1900);
    // These checks guard the test itself: if the limit or the picture sizes change, they fail here
    // before the fetches are judged on sizes that no longer lie around the limit.
    ASSERT_GT(large.size(), MaxExchangePictureBytes);
    ASSERT_GT(fits.size(), MaxExchangePictureBytes * 8 / 10);
    ASSERT_LT(fits.size(), MaxExchangePictureBytes);
    site.setFile("/qv/uploads/exercises/large.bmp", large, "image/bmp");
    site.setFile("/qv/uploads/exercises/fits.bmp", fits, "image/bmp");
    EXPECT_EQ(FetchExchangePicture("large.bmp", "images", "/qv/uploads/exercises/").toStdString(), "the reply is too large");
    EXPECT_FALSE(QFile::exists(path("images/large.bmp")));
    EXPECT_EQ(FetchExchangePicture("fits.bmp", "images", "/qv/uploads/exercises/").toStdString(), "");
    // The stored size equals what was sent, so a picture just under the limit is not cut short.
    EXPECT_EQ(QFileInfo(path("images/fits.bmp")).size(), fits.size());
}

} // namespace
