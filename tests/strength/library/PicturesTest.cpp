// The picture slots of the library window: loading a picture into the
// images folder, removing it from a slot, and stored names that lead nowhere.
#include "LibraryFixture.h"

#include "support/Keys.h"

#include "strength/library/ExercisePictures.h"
#include "strength/library/frmStrengthExercise.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::LibraryTest;

namespace {

// A picture file of one colour; GIF (which Qt cannot write) is a 1 x 1 red GIF.
void WritePicture(const QString& file, const QColor& color = Qt::red, QSize size = {120, 90})
{
    // Creates the folder on the way, so tests can name places such as "outside/" without preparing
    // them.
    QDir().mkpath(QFileInfo(file).path());
    if (file.endsWith(".gif", Qt::CaseInsensitive)) {
        static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                            0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                            0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
        QFile f(file);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(gif), sizeof gif);
        return;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(file)) << file.toStdString();
}

// Reads a whole file so that copies can be compared byte by byte. A file that cannot be opened
// reads as empty.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PicturesTest : public LibraryTest {
protected:
    // The base class sets up first, then the library is emptied. The exercise added by openOn is
    // therefore the only one, which is why some checks below read the table without a WHERE.
    void SetUp() override
    {
        LibraryTest::SetUp();
        startWithTypes({"Strength Training"});
    }
    // Without a name this is the images folder itself.
    QString images(const QString& name = QString()) { return path("images/" + name); }
    // Opens the library on one exercise with the given picture names.
    frmStrengthExercise* openOn(const QVariantMap& pictures = {})
    {
        // The row must exist before the window opens, since the window loads it then. The id is
        // kept for reading the saved columns later.
        id = addExercise("Press", "Strength Training", pictures);
        return open<frmStrengthExercise>();
    }
    qint64 id = 0;
};

TEST_F(PicturesTest, LoadImageCopiesThePictureIntoTheSelectedSlot)
{
    frmStrengthExercise* f = openOn();
    const QString chosen = path("outside/press.png");
    WritePicture(chosen);
    // The answer to the file dialog is queued before the click that opens the dialog.
    responder().chooseFile(chosen);
    f->command1->click();

    ASSERT_EQ(responder().fileDialogs().size(), 1);
    const FileDialogRequest& asked = responder().fileDialogs().front();
    // Canonical paths are compared, so a trailing slash or a link in the path makes no difference.
    EXPECT_EQ(QDir(asked.directory).canonicalPath(), QDir(images()).canonicalPath());
    for (const char* pattern : {"*.jpg", "*.JPG", "*.gif", "*.GIF", "*.bmp", "*.BMP", "*.png", "*.PNG"})
        EXPECT_TRUE(asked.filter.contains(pattern)) << pattern;

    // The picture is copied as it is and not encoded again, and the chosen file stays where it
    // was.
    EXPECT_EQ(Bytes(images("press.png")), Bytes(chosen));
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(f->pictures->slotName(0), "press.png");
    EXPECT_TRUE(f->pictures->slotHasPicture(0));
    EXPECT_FALSE(f->pictures->previewShowsPicture());   // until the slot is clicked
    EXPECT_EQ(f->txtImage->text(), "press.png");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    // Loading only fills the slot; the name reaches the database with the save.
    f->cmdSave->click();
    EXPECT_EQ(exerciseValue(id, "image1").toString(), "press.png");

    // A cancelled dialog changes nothing.
    responder().chooseFile("");
    f->command1->click();
    EXPECT_EQ(f->pictures->slotName(0), "press.png");
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(PicturesTest, EveryOfferedFormatShowsInItsSlot)
{
    frmStrengthExercise* f = openOn();
    const QStringList files = {"a.jpg", "b.GIF", "c.bmp", "d.png"};
    for (int n = 0; n < 4; ++n) {
        WritePicture(path("outside/" + files[n]));
        // A loaded picture goes into the selected slot, so the slot has to be clicked first.
        f->pictures->clickSlot(n);
        responder().chooseFile(path("outside/" + files[n]));
        f->command1->click();
        EXPECT_EQ(f->pictures->slotName(n), files[n]);
        EXPECT_TRUE(f->pictures->slotHasPicture(n)) << files[n].toStdString();
    }
    f->cmdSave->click();
    // Joins the four columns in slot order; "b.GIF" keeps the letter case of its file name.
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT image1 || Image2 || Image3 || Image4 FROM strength_exercises").toString(),
              "a.jpgb.GIFc.bmpd.png");
}

TEST_F(PicturesTest, TheFileAlreadyInTheFolderIsNeverLost)
{
    frmStrengthExercise* f = openOn();
    WritePicture(images("press.png"), Qt::green);
    const QByteArray before = Bytes(images("press.png"));

    // The same file by another spelling of its path, and through a link to it.
    responder().chooseFile(images("../images/press.png"));
    f->command1->click();
    EXPECT_EQ(Bytes(images("press.png")), before);
    ASSERT_TRUE(QDir().mkpath(path("outside")));
    // The link lies outside the folder but leads to the picture inside it, so comparing the path
    // texts would not reveal that they are the same file.
    ASSERT_TRUE(QFile::link(images("press.png"), path("outside/press.png")));
    f->pictures->clickSlot(1);
    responder().chooseFile(path("outside/press.png"));
    f->command1->click();
    EXPECT_EQ(Bytes(images("press.png")), before);
    EXPECT_EQ(f->pictures->slotName(0), "press.png");
    // Two slots may hold the same file name.
    EXPECT_EQ(f->pictures->slotName(1), "press.png");
    EXPECT_TRUE(f->pictures->slotHasPicture(1));
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(PicturesTest, AFailedCopyKeepsTheOldFileAndTheSlot)
{
    frmStrengthExercise* f = openOn();
    // This file has the name of the one to be copied, so a copy that deleted the old file before
    // reading the new one would lose it.
    WritePicture(images("press.png"), Qt::green);
    const QByteArray before = Bytes(images("press.png"));
    const QStringList files = QDir(images()).entryList(QDir::Files);
    responder().chooseFile(path("outside/press.png"));   // gone before the copy
    responder().answerNext(vbOK);
    f->command1->click();

    ASSERT_EQ(responder().messages().size(), 1);
    EXPECT_EQ(responder().lastMessage(), "The picture \"" + path("outside/press.png")
                                             + "\" could not be copied into the images folder " + path("images")
                                             + ": no such file or directory.");
    EXPECT_EQ(Bytes(images("press.png")), before);
    EXPECT_EQ(f->pictures->slotName(0), "");
    EXPECT_EQ(f->txtImage->text(), "");
    // A failed load does not count as a change, so there is nothing to save.
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(QDir(images()).entryList(QDir::Files), files);   // no temporary file left
}

TEST_F(PicturesTest, DeleteEmptiesTheSlotAndKeepsTheFile)
{
    WritePicture(images("press.png"));
    frmStrengthExercise* f = openOn({{"image1", "press.png"}});
    EXPECT_TRUE(f->pictures->previewShowsPicture());
    // The preview shows the stored picture on opening, but no slot has been clicked yet, so there
    // is nothing selected to delete.
    EXPECT_FALSE(f->cmdDeletePicture->isEnabled());
    f->pictures->clickSlot(0);
    EXPECT_EQ(f->txtImage->text(), "press.png");
    ASSERT_TRUE(f->cmdDeletePicture->isEnabled());
    f->cmdDeletePicture->click();
    EXPECT_EQ(f->pictures->slotName(0), "");
    EXPECT_FALSE(f->pictures->slotHasPicture(0));
    EXPECT_FALSE(f->pictures->previewShowsPicture());
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_EQ(exerciseValue(id, "image1").toString(), "");
    // Only the name leaves the exercise. Another slot may name the same file, so the file itself
    // stays.
    EXPECT_TRUE(QFile::exists(images("press.png")));
}

TEST_F(PicturesTest, StoredNamesAreReadAsBareNamesInTheFolderAndSavedBack)
{
    WritePicture(path("outside.png"));             // beside the folder: never read
    WritePicture(images("curl.png"), Qt::blue);    // found whatever the letter case of the name
    QDir().mkpath(images());
    // This file exists under a picture's name but cannot be decoded as one.
    QFile bad(images("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    // The four slots hold a name without a file, a path leading out of the folder, a name in other
    // letter case and a file that is no picture. Only the third can be shown.
    frmStrengthExercise* f =
        openOn({{"image1", "missing.png"}, {"Image2", "../outside.png"}, {"Image3", "CURL.PNG"}, {"Image4", "bad.png"}});
    EXPECT_FALSE(f->pictures->slotHasPicture(0));
    EXPECT_FALSE(f->pictures->slotHasPicture(1));
    EXPECT_TRUE(f->pictures->slotHasPicture(2));
    EXPECT_FALSE(f->pictures->slotHasPicture(3));
    EXPECT_FALSE(f->pictures->previewShowsPicture());
    f->pictures->clickSlot(1);
    EXPECT_FALSE(f->pictures->previewShowsPicture());
    f->pictures->clickSlot(2);
    EXPECT_TRUE(f->pictures->previewShowsPicture());
    EXPECT_EQ(f->txtImage->text(), "CURL.PNG");

    // An unrelated edit enables the save. The names must then come back exactly as stored,
    // including those that show no picture, or saving would lose them.
    f->txtExercise->setText("Press again");
    f->cmdSave->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT image1 || '|' || Image2 || '|' || Image3 || '|' || Image4 FROM strength_exercises")
                  .toString(),
              "missing.png|../outside.png|CURL.PNG|bad.png");
}

TEST_F(PicturesTest, TheWindowShowsThePictureAndFramesTheSlot)
{
    WritePicture(images("curl.png"), QColor(200, 0, 0), {300, 200});
    frmStrengthExercise* f = openOn({{"Image3", "curl.png"}});
    // Only the third slot has a picture, so the preview stays empty until that slot is clicked.
    EXPECT_FALSE(f->pictures->previewShowsPicture());
    f->pictures->clickSlot(2);
    processEvents();
    // The pictures' frame as drawn: on the test's small screen the window
    // shows it in a scroll area.
    QWidget* box = f->pictures->Shape1->parentWidget();
    const QImage shot = box->grab().toImage();

    const QPoint inPreview = f->pictures->WebBrowser1->mapTo(box, QPoint(150, 100));
    // The grabbed image is in device pixels while the point is in widget coordinates. With a ratio
    // of 2, the point (150, 100) is read at (300, 200).
    const QColor preview = shot.pixelColor(inPreview * shot.devicePixelRatio());
    EXPECT_EQ(preview, QColor(200, 0, 0)) << preview.name().toStdString();
    const QPoint inSlot = f->pictures->image1[2]->mapTo(box, f->pictures->image1[2]->rect().center());
    EXPECT_EQ(shot.pixelColor(inSlot * shot.devicePixelRatio()), QColor(200, 0, 0));
    const QRect frame = f->pictures->Shape1->geometry();
    EXPECT_TRUE(frame.contains(f->pictures->image1[2]->geometry()));
    // One pixel in from the left edge and halfway down lies on the drawn line of the frame, which
    // is blue.
    const QPoint onFrame = f->pictures->Shape1->mapTo(box, QPoint(1, frame.height() / 2));
    EXPECT_EQ(shot.pixelColor(onFrame * shot.devicePixelRatio()), QColor(0, 0, 255));
}

TEST_F(PicturesTest, EverySlotIsATabStopAndSpaceSelectsItForLoadImage)
{
    frmStrengthExercise* f = openOn();
    f->txtExercise->setFocus();
    processEvents();
    QList<int> reached;
    // The limit of 80 keys makes an unreachable slot fail the test instead of looping for ever.
    // Each slot is noted only when first reached, so passing it again does not change the order.
    for (int tab = 0; tab < 80 && reached.size() < 4; ++tab) {
        qv::test::PressKey(f, Qt::Key_Tab);
        for (int n = 0; n < 4; ++n)
            if (QApplication::focusWidget() == f->pictures->image1[n] && !reached.contains(n)) reached << n;
    }
    EXPECT_EQ(reached, (QList<int>{0, 1, 2, 3})) << "Tab reaches the four slots in order";

    f->pictures->image1[2]->setFocus(Qt::TabFocusReason);
    // Slot 0 is the selection from opening; moving the focus to the third slot must not change it.
    EXPECT_EQ(f->pictures->selectedSlot(), 0) << "the focus alone selects nothing";
    qv::test::PressKey(f, Qt::Key_Space);
    EXPECT_EQ(f->pictures->selectedSlot(), 2);
    EXPECT_TRUE(f->pictures->Shape1->geometry().contains(f->pictures->image1[2]->geometry()));

    const QString chosen = path("outside/row.png");
    WritePicture(chosen);
    responder().chooseFile(chosen);
    f->command1->click();
    // The picture goes to the slot selected with Space, and the first slot stays empty.
    EXPECT_EQ(f->pictures->slotName(2), "row.png");
    EXPECT_EQ(f->pictures->slotName(0), "");
}

} // namespace
