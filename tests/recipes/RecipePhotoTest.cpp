// The recipe photo: choosing a file, the recipes folder, fitting and taking
// the photo off.
#include "RecipeFixture.h"

#include "core/Paths.h"
#include "core/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::RecipeTest;

namespace {

// Follows a recipe photo from the file dialog to the stored name and back to the screen. A chosen
// file ends up in the recipes folder, copied there if need be, and its bare name goes through
// txtPhoto into the photo column when the recipe is saved. Reading goes the other way and shows
// just those names that stay inside that folder. The last test checks the fitting arithmetic
// alone, without a window.
class RecipePhotoTest : public RecipeTest {
protected:
    // Writes PNG data whatever the extension says, so a .jpg path also holds a PNG. The format is
    // lossless, which lets pixelOf compare exact colours.
    static void picture(const QString& path, QColor color, QSize size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path, "PNG"));
    }
    // One pixel identifies a file, as each test picture is filled with a single colour.
    static QRgb pixelOf(const QString& path) { return ReadPicture(path).pixel(0, 0); }
    QString recipes(const QString& name = QString()) { return ProgramPath("recipes") + (name.isEmpty() ? "" : "/" + name); }
};

TEST_F(RecipePhotoTest, AChosenFileComesIntoTheRecipesFolderWithoutReplacingOne)
{
    QDir().mkpath(recipes());
    picture(recipes("inside.png"), Qt::green);
    picture(recipes("pie.png"), Qt::red);
    picture(folder() + "/pie.png", Qt::blue);
    picture(folder() + "/tart.png", Qt::yellow);
    // Two copies of one file give the same bytes under the same name inside and outside the
    // folder, the case where no second copy is made.
    QFile::copy(recipes("inside.png"), folder() + "/same.png");
    QFile::copy(recipes("inside.png"), recipes("same.png"));
    // The name looks like a picture but the content is text, so the refusal has to come from
    // reading the file.
    QFile text(folder() + "/notes.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    frmRecipe* f = open();
    const struct {
        QString chosen;
        QString stored;      // the photo field afterwards; empty: refused
    } cases[] = {
        {recipes("inside.png"), "inside.png"},   // used in place
        {folder() + "/tart.png", "tart.png"},    // the name is free: copied
        {folder() + "/pie.png", "pie_2.png"},    // the name holds another picture
        {folder() + "/same.png", "same.png"},    // the same bytes: reused
        {folder() + "/notes.jpg", ""},           // no picture
        {folder() + "/missing.png", ""},         // cannot be read
    };
    // Holds the last accepted name. A refused choice must leave the field alone, so the last two
    // rows still expect same.png from the row before them.
    QString field;
    for (const auto& c : cases) {
        responder().chooseFile(c.chosen);
        if (c.stored.isEmpty()) responder().answerNext(vbOK);
        f->cmdPhoto->click();
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(responder().lastMessage().startsWith("The photo could not be used")) << c.chosen.toStdString();
            EXPECT_TRUE(responder().lastMessage().contains(QFileInfo(c.chosen).fileName()));
        } else {
            field = c.stored;
        }
        EXPECT_EQ(f->txtPhoto->text(), field) << c.chosen.toStdString();
        EXPECT_TRUE(f->showsPhoto());
    }
    EXPECT_EQ(responder().fileDialogs().last().directory, recipes());
    EXPECT_EQ(pixelOf(recipes("pie.png")), QColor(Qt::red).rgb());
    EXPECT_EQ(pixelOf(recipes("pie_2.png")), QColor(Qt::blue).rgb());
    // Three files were there at the start (inside, pie, same) and two were added (tart, pie_2);
    // the reused and refused choices add none.
    EXPECT_EQ(QDir(recipes()).entryList(QDir::Files).size(), 5);
    EXPECT_TRUE(f->cmdDeletePicture->isEnabled());
    EXPECT_TRUE(f->cmdSaveRecipe->isEnabled());

    // Taken off and saved: no photo stored, the file kept.
    f->txtName->setText("Pie");
    f->cmdDeletePicture->click();
    EXPECT_FALSE(f->showsPhoto());
    f->cmdSaveRecipe->click();
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT photo FROM recipe_titles").toString(), "");
    EXPECT_TRUE(QFile::exists(recipes("same.png")));
}

TEST_F(RecipePhotoTest, AStoredNameIsReadOnlyInsideTheRecipesFolder)
{
    QDir().mkpath(recipes());
    picture(recipes("pie.jpg"), Qt::red);
    // This picture really exists one level above the recipes folder, so ../x.jpg is turned down
    // for its path and not because the file is missing.
    picture(ProgramPath("x.jpg"), Qt::blue);
    const struct {
        const char* stored;
        bool shown;
    } cases[] = {{"PIE.JPG", true}, {"pie.jpg", true}, {"../x.jpg", false}, {"a/b.jpg", false}, {"/etc/x", false}};
    int n = 0;
    for (const auto& c : cases) {
        // The number keeps the names apart, since a second recipe of the same name would be
        // refused.
        const qint64 key = addRecipe(QString("Recipe %1").arg(++n));
        Exec(ProgramDb(), "UPDATE recipe_titles SET photo = ? WHERE recipe_id = ?", {c.stored, key});
        frmRecipe* f = open(key);
        EXPECT_EQ(f->showsPhoto(), c.shown) << c.stored;
        EXPECT_EQ(f->txtPhoto->text(), c.stored);
        // A photo that cannot be shown can still be taken off.
        EXPECT_TRUE(f->cmdDeletePicture->isEnabled());
        // Saved back unchanged.
        f->txtYield->selectAll();
        // Replacing the servings, 4 by 3, gives the save a change that has nothing to do with the
        // photo; the stored name must come back letter for letter.
        typeInto(f->txtYield, "3");
        f->cmdSaveRecipe->click();
        EXPECT_EQ(Scalar(ProgramDb(), "SELECT photo FROM recipe_titles WHERE recipe_id = ?", {key}).toString(), c.stored);
        Unload<frmRecipe>();
    }
}

TEST_F(RecipePhotoTest, APhotoIsFittedIntoTheBox)
{
    const struct {
        QSize picture;
        QSizeF drawn;
    } cases[] = {
        {{100, 80}, {100, 80}},      // smaller both ways: its own size
        {{200, 150}, {200, 150}},
        {{1050, 1000}, {217, 206.6666666666}},   // wider than high: the box's width, cut at the bottom
        {{400, 400}, {192, 192}},    // square: the box's height
        {{150, 600}, {48, 192}},
    };
    for (const auto& c : cases) {
        // A picture that fits keeps its size. Otherwise one side is set to the box and the other
        // follows in proportion: 1050 x 1000 becomes 217 wide and 1000 * 217 / 1050 = 206.67 high,
        // while 150 x 600 becomes 192 high and 150 * 192 / 600 = 48 wide.
        const QSizeF drawn = PictureViewSize(c.picture, frmRecipe::PhotoView);
        EXPECT_NEAR(drawn.width(), c.drawn.width(), 0.01) << c.picture.width();
        EXPECT_NEAR(drawn.height(), c.drawn.height(), 0.01) << c.picture.width();
    }
}

} // namespace
