// The weigh-in pictures and the assessment page: the view rule, bringing a
// chosen file into images/, and the page's text, apart from the window and
// through it.
#include "bodyweight/WeighInPictures.h"
#include "bodyweight/WeighInReport.h"
#include "bodyweight/frmWeighIn.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "support/FullDisk.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

using namespace qv;
using namespace qv::test;
using namespace qv::weighin;

namespace {

// Fixture with two folders below the program folder: images holds stored pictures, outside is
// where a user would pick files. The tests climb from the plain size and name rules, through
// StorePicture, to the report page built from a filled input, and end in the window, where a
// chosen file, the stored names and the printed page meet. Those that need a weigh-in insert it
// into the user database first.
class PicturesTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        images = ProgramFolder() + "/images";
        outside = ProgramFolder() + "/weighin";
        QDir().mkpath(images);
        QDir().mkpath(outside);
    }
    // The format is passed on its own and not read from the suffix. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    static QString MakePicture(const QString& path, const QColor& color, const char* format = "JPG")
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }
    // Writes raw bytes, for a text posing as a picture and for a GIF, which Qt reads but cannot
    // write. The file closes when f goes out of scope, so the bytes are on disk before the caller
    // reads them.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString images;
    QString outside;
};

TEST_F(PicturesTest, ViewRule)
{
    struct Case {
        QSize picture;
        QSizeF drawn;
    };
    // A picture wider than tall is bound by the width 578 alone: 1200x900 scales by 578/1200 to a
    // height of 433.5, which may pass 392. Square and tall ones are bound by the height 392, so
    // 300x1200 gives 300 * 392/1200 = 98 wide. Smaller pictures are not enlarged.
    for (const Case& c : {Case{{200, 150}, {200, 150}}, Case{{1200, 900}, {578, 433.5}}, Case{{1000, 1000}, {392, 392}},
                          Case{{300, 1200}, {98, 392}}, Case{{578, 100}, {578, 100}}})
        EXPECT_EQ(PictureViewSize(c.picture), c.drawn) << c.picture.width() << "x" << c.picture.height();
    EXPECT_TRUE(IsBarePictureName("front.jpg"));
    // A stored name gets joined to the images folder, so an empty name, a step upwards and a
    // separator of either platform are all refused.
    for (const char* name : {"", "..", "../x.jpg", "a/b.jpg", "a\\b.jpg"}) EXPECT_FALSE(IsBarePictureName(name)) << name;
}

TEST_F(PicturesTest, StorePictureCopiesUnderAFreeNameAndUsesImagesInPlace)
{
    const QString red = MakePicture(outside + "/front.jpg", Qt::red);
    EXPECT_EQ(StorePicture(red, images), "front.jpg");
    EXPECT_TRUE(QFile::exists(images + "/front.jpg"));
    EXPECT_EQ(StorePicture(red, images), "front.jpg");   // the same bytes: the same name

    QDir().mkpath(outside + "/other");
    const QString blue = MakePicture(outside + "/other/front.jpg", Qt::blue);
    // Same name but other bytes: the copy takes the next free name, so the picture that an older
    // weigh-in refers to stays as it was.
    EXPECT_EQ(StorePicture(blue, images), "front_2.jpg");   // never over another weigh-in's picture
    // JPG is lossy, so the red channel is compared with a threshold and not with exactly 255.
    EXPECT_EQ(QImage(images + "/front.jpg").pixelColor(5, 5).red() > 200, true);

    const QString inside = MakePicture(images + "/side.bmp", Qt::green, "BMP");
    // Counted before the call, so that a second copy under any name would show, not just
    // side_2.bmp.
    const qsizetype files = QDir(images).entryList(QDir::Files).size();
    EXPECT_EQ(StorePicture(inside, images), "side.bmp");   // used in place, not copied
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), files);

    // A GIF is read too.
    WriteFile(outside + "/dot.gif", QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000"
                                                       "010001000002024401003b"));
    EXPECT_EQ(StorePicture(outside + "/dot.gif", images), "dot.gif");
}

TEST_F(PicturesTest, AFileThatIsNoPictureOrCannotBeCopiedIsRefused)
{
    // The suffix promises a picture, the content is text: the decision has to rest on the content.
    WriteFile(outside + "/x.jpg", "just text");
    try {
        StorePicture(outside + "/x.jpg", images);
        ADD_FAILURE() << "a text file was taken as a picture";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains("x.jpg"));
    }
    EXPECT_FALSE(QFile::exists(images + "/x.jpg"));

    const QString red = MakePicture(outside + "/front.jpg", Qt::red);
    // A folder that cannot be written (root writes anyway: then only the copy is checked).
    QFile::setPermissions(images, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root passes over permission bits, so the test asks whether the folder is really unwritable
    // before it expects a Failure.
    if (!QFileInfo(images).isWritable()) EXPECT_THROW(StorePicture(red, images), Failure);
    else EXPECT_EQ(StorePicture(red, images), "front.jpg");
    // The write permission comes back so that the folder can be changed and cleared again after
    // the test.
    QFile::setPermissions(images, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A copy that fails says why, in the system's words.
TEST_F(PicturesTest, ACopyOnAFullDiskSaysWhy)
{
    const QString blue = MakePicture(outside + "/side.jpg", Qt::blue);
    try {
        // The expected ending is the system's wording for a file over the size limit, not for a
        // full disk, so the text below depends on how this helper makes the write fail.
        qv::test::WithoutRoomToWrite([&] { StorePicture(blue, images); });
        ADD_FAILURE() << "stored";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "The picture side.jpg could not be loaded: it cannot be copied into the "
                                       + QDir(images).dirName() + " folder: file too large.");
    }
    // A partial copy must not stay behind: it would occupy the name and pass for a stored picture.
    EXPECT_FALSE(QFile::exists(images + "/side.jpg"));
}

// Input without a weigh-in or goals record; the tests add those. The user name carries an
// apostrophe and a tag to show escaping, and the four pictures are a plain name, an empty slot, a
// name leading outside the folder and one with an ampersand.
WeighInReportInput Report()
{
    WeighInReportInput in;
    in.day = "2010-01-05";
    in.description = "Weigh In";
    in.userName = "O'Neil <b>";
    in.weightUnit = "lbs";
    in.heightUnit = "inches";
    in.circumferenceUnit = "in.";
    in.bmrLabel = "Metabolic Rate (BMR)";
    in.bmiLabel = "Body Mass Index (BMI)";
    in.trunk = {"15", "46", "40", "34", "32", "38"};
    in.trunkGoals = {"15", "48", "42", "32", "30", "36"};
    in.pictures = {"front.jpg", "", "../x.jpg", "A&B.jpg"};
    in.imagesFolder = "/home/p/images";
    return in;
}

// Inserts a weigh-in and reads it back, so the page gets a record with the table's real columns.
// Callers may use it twice for the same day: the highest WeighIn_id picks the row just added.
QSqlRecord WeighInRecord(double points)
{
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, height, Bodyfat, condition, BMR, diet, "
                   "targetprot, points, bicep_left) VALUES (1, '2010-01-01', 180.5, 170, 70, 18, 'Good', 1900, 'A&B', 30, ?, 14)",
         {points});
    QSqlQuery q = Exec(UserDb(), "SELECT * FROM WeighIn ORDER BY WeighIn_id DESC LIMIT 1");
    // The record holds values only once the query stands on a row; before next() it would have
    // just the field names.
    q.next();
    return q.record();
}

TEST_F(PicturesTest, ReportPage)
{
    WeighInReportInput in = Report();
    QString page = QString::fromUtf8(WeighInReportPage(in));
    EXPECT_TRUE(page.contains("charset=utf-8"));
    // Either way of writing the apostrophe passes, but the angle brackets must be escaped in both.
    EXPECT_TRUE(page.contains("<td align=left width=250>O&#x27;Neil &lt;b&gt;</td>") || page.contains("O'Neil &lt;b&gt;"));
    EXPECT_TRUE(page.contains("<tr><td align=left>Date: </td><td align=left>Jan, 05, 2010</td></tr>"));
    EXPECT_FALSE(page.contains("Conditioning"));   // no weigh-in: the heading block only

    in.weighIn = WeighInRecord(0);
    page = QString::fromUtf8(WeighInReportPage(in));
    // There is no goals record here, so the 170 comes from the weigh-in's own weightgoal column.
    EXPECT_TRUE(page.contains("<td align=left>Weight</td><td align=left>180.5 (lbs)</td><td align=left>170 (lbs)</td>"));
    EXPECT_TRUE(page.contains("<td align=left>Bodyfat %</td><td align=left>18 %</td><td align=left> %</td>"));   // no goals row
    EXPECT_TRUE(page.contains("<td align=left colspan=3>Good</td>"));
    EXPECT_TRUE(page.contains("<td align=left>Diet</td><td align=left>A&amp;B</td>"));
    // Points of 0 leave the row out; the 0.5 further down brings it back.
    EXPECT_FALSE(page.contains(">Points<"));
    // Shoulders come from the trunk texts of the input, at index 1, while the biceps below come
    // from the database record.
    EXPECT_TRUE(page.contains("<td align=left>Shoulders&nbsp;</td><td align=left>46</td><td align=left>48</td>"));
    EXPECT_TRUE(page.contains("<td align=left>Biceps</td><td align=left>14</td>"));
    EXPECT_TRUE(page.contains("<img src='file:///home/p/images/front.jpg' style='max-width:100%;max-height:45vh;break-inside:avoid'>"));
    EXPECT_TRUE(page.contains("<img src='file:///home/p/images/A&amp;B.jpg' style='max-width:100%;max-height:45vh;break-inside:avoid'>"));
    EXPECT_FALSE(page.contains("x.jpg"));   // a stored name outside images/ stays off the page
    EXPECT_TRUE(page.endsWith("</body></html>\r\n"));

    in.weighIn = WeighInRecord(0.5);
    in.weightUnit = "kg";
    in.circumferenceUnit = "cm";
    page = QString::fromUtf8(WeighInReportPage(in));
    EXPECT_TRUE(page.contains("<td align=left>Points</td><td align=left>0.5</td>"));
    EXPECT_TRUE(page.contains("Measurements - cm</td>"));
    EXPECT_TRUE(page.contains("180.5 (kg)"));
    EXPECT_EQ(WeighInReportName("Weigh In"), "reports/Weigh In_weighin.htm");
}

// The whole page, with a goals row, against reviewed files: one for a
// weigh-in with every section, one for a day without any weigh-in.
TEST_F(PicturesTest, ThePagesMatchTheReviewedFiles)
{
    // A missing reference file yields empty bytes, so the comparison fails as well as the open.
    auto golden = [](const QString& name) {
        QFile f(TestDataDir() + "/bodyweight/" + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    };
    WeighInReportInput in = Report();
    EXPECT_EQ(WeighInReportPage(in), golden("weighin_none.htm"));

    // Goals for the left biceps and the right calf alone, so the reference page also covers pairs
    // with one side empty.
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, goalweight, Bodyfat, bicep_left, calf_right) "
                   "VALUES (1, 170, 15, 15, 16.5)");
    QSqlQuery goals = Exec(UserDb(), "SELECT * FROM WeighIn_Goals");
    goals.next();
    in.goals = goals.record();
    in.weighIn = WeighInRecord(0.5);
    in.trunk[1] = "47";   // an unsaved edit prints beside the stored values
    const QByteArray page = WeighInReportPage(in);
    EXPECT_EQ(page, golden("weighin_full.htm")) << page.toStdString();
}

// Stands in for the real window and notes the page name instead of showing the page, so the test
// opens no viewer and can check what would have been shown.
class RecordingWeighIn : public frmWeighIn {
public:
    QStringList pagesShown;

protected:
    void showReportPage() override { pagesShown << ReportPage; }
};

TEST_F(PicturesTest, ThePhotosPageAndPrintThroughTheWindow)
{
    const qint64 user = AddUser("O'Neil <b>", {{"personal_measurements", "lbs"}});
    SetCurrentUser(user);
    CurrentDate = "2026-01-15";
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, diet, Image2) VALUES (?, '2026-01-15', 180, "
                   "'Typical Diet', '../x.jpg')",
         {user});
    // Saving closes the window, and a QPointer turns null by itself when its object is deleted; a
    // plain pointer would dangle at the end of this test.
    QPointer<RecordingWeighIn> f = DefaultInstance<RecordingWeighIn>();
    f->ensureLoaded();
    f->show();
    processEvents();
    // Image2 is slot 1, as the slots count from 0. The name is kept although no picture is shown
    // for it, which lets a later save write it back unchanged.
    EXPECT_EQ(f->ImageNames[1], "../x.jpg");
    EXPECT_TRUE(f->Image1[1]->pixmap().isNull());

    // Load Image before any click: the first slot.
    const QString red = MakePicture(outside + "/front.jpg", Qt::red);
    // The answer is queued before the click, because the file dialog is opened and answered inside
    // it.
    responder().chooseFile(red);
    f->command1->click();
    EXPECT_EQ(f->ImageNames[0], "front.jpg");
    EXPECT_EQ(f->txtImage->text(), "front.jpg");
    EXPECT_FALSE(f->Image1[0]->pixmap().isNull());
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_EQ(responder().fileDialogs().back().directory, ProgramFolder() + "/weighin");

    // A text file named as a picture: a message, the slot unchanged.
    QFile text(outside + "/x.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text");
    text.close();
    responder().chooseFile(outside + "/x.jpg");
    responder().answerNext(vbOK);
    f->command1->click();
    EXPECT_TRUE(responder().lastMessage().contains("x.jpg"));
    EXPECT_EQ(f->ImageNames[0], "front.jpg");
    // An empty file name stands for a cancelled dialog.
    responder().chooseFile("");
    f->command1->click();   // cancelled: nothing changes
    EXPECT_EQ(f->ImageNames[0], "front.jpg");

    // Print writes the page and shows it.
    f->txtData[1]->setText("46.5");
    f->cmdPrint->click();
    ASSERT_EQ(f->pagesShown, QStringList({"reports/Weigh In_weighin.htm"}));
    QFile page(ProgramFolder() + "/reports/Weigh In_weighin.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("&lt;b&gt;"));
    EXPECT_TRUE(html.contains("<td align=left>46.5</td>"));   // the window's unsaved text
    EXPECT_TRUE(html.contains("/images/front.jpg' style='max-width:100%;max-height:45vh;break-inside:avoid'>"));

    // Delete keeps the file; the stored names go back on save.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A label has no click(), so the press is sent to it directly; it selects slot 0 for the
    // delete that follows.
    QApplication::sendEvent(f->Image1[0], &press);
    EXPECT_EQ(f->txtImage->text(), "front.jpg");
    f->cmdDeletePicture->click();
    EXPECT_TRUE(f->ImageNames[0].isEmpty());
    // Only the slot's name is cleared. Equal pictures share one file, so another weigh-in may
    // still refer to it.
    EXPECT_TRUE(QFile::exists(images + "/front.jpg"));
    EXPECT_TRUE(f->cmdDeletePicture->isEnabled());
    f->cmdSave->click();
    processEvents();
    // The window is gone from here on, so the remaining checks read the database and no longer
    // touch f.
    EXPECT_TRUE(f.isNull());
    // The untouched slot goes back as it was read, even with a name that is not shown, while the
    // deleted slot is stored empty.
    EXPECT_EQ(Scalar(UserDb(), "SELECT Image2 FROM WeighIn").toString(), "../x.jpg");
    EXPECT_EQ(Scalar(UserDb(), "SELECT image1 FROM WeighIn").toString(), "");
}

} // namespace
