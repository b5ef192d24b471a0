// The recipe card the book prints: its file, its page and the viewer.
#include "RecipeFixture.h"

#include "core/Paths.h"
#include "core/RecipeCard.h"
#include "support/Golden.h"
#include "platform/RichTextBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::RecipeTest;

namespace {

using qv::test::ExpectGolden;
using qv::test::ReadBytes;

// Covers the printed recipe card from both ends. Three tests go through the window: the preview
// writes an HTML page below the program folder, leaves its relative path in ReportPage and shows
// the modal frmWebView, or shows a message when the page cannot be written. The other two call
// RecipeCardPage and RecipeCardFileName directly, without a window. Answers for modal windows and
// messages are queued on responder() before the click that raises them.
class RecipeCardTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        addCategory("Desserts");
    }
    // Image saving creates no folders, so mkpath comes first. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    static void placePhoto(const QString& name)
    {
        QDir().mkpath(ProgramPath("recipes"));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(ProgramPath("recipes/" + name), "JPG"));
    }
};

TEST_F(RecipeCardTest, PrintWritesTheCardOfWhatTheWindowShows)
{
    const int protein = position("Protein");
    // The name holds characters that need care in two places: they are dropped from the file name
    // and escaped in the page title.
    const qint64 key = addRecipe("A/B\\C <x>", "Desserts", 4, {{1, 1200.25}, {protein, 12.5}});
    Exec(ProgramDb(), "UPDATE recipe_titles SET prep = 15, cook = 30, ready = 45, photo = 'pie.jpg', Instructions = ? "
                      "WHERE recipe_id = ?",
         {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\qc\\f0\\fs20\\b Mix\\b0  & bake\\par}", key});
    // The file has to exist by the time the page is built, because a stored name without its file
    // gives the banner recipes.jpg.
    placePhoto("pie.jpg");
    frmRecipe* f = open();
    choose(f, "A/B\\C <x>");
    responder().closeModal("frmWebView");
    // click() does nothing on a disabled button, so a disabled preview is caught here and not as a
    // missing page.
    ASSERT_TRUE(f->cmdPreviewRecipe->isEnabled());
    f->cmdPreviewRecipe->click();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmWebView"});
    EXPECT_EQ(ReportPage, "reports/ABC x_recipe.htm");
    const QByteArray page = ReadBytes(ProgramPath(ReportPage));
    ExpectGolden(page, "recipes/book_card.htm");
    EXPECT_TRUE(page.contains("<title>A/B\\C &lt;x&gt;</title>"));
    EXPECT_TRUE(page.contains("<img src='../recipes/pie.jpg'>"));
    // The stored ready time is the one input containing 45, so these digits anywhere in the page
    // would mean it was printed.
    EXPECT_FALSE(page.contains("45")) << "the card has no ready-in line";
    EXPECT_EQ(page.count("<tr>\r\n        <td width='40%' class='info'>"), 2) << "empty values are left out";
}

TEST_F(RecipeCardTest, ANeverSavedRecipePrintsWhatTheWindowShows)
{
    frmRecipe* f = open();
    f->txtName->setText("Fresh Bread");
    f->txtYield->setText("2");
    f->txtInstruction->insertPlainText("Knead");
    EXPECT_FALSE(f->wantsEnabled(f->cmdDeleteRecipe));
    responder().closeModal("frmWebView");
    // Calling the handler runs the preview whatever the button's enabled state, which click()
    // would depend on.
    f->cmdPreviewRecipe_Click();
    EXPECT_EQ(ReportPage, "reports/Fresh Bread_recipe.htm");
    const QByteArray page = ReadBytes(ProgramPath(ReportPage));
    EXPECT_TRUE(page.contains("Knead")) << page.toStdString();
    EXPECT_TRUE(page.contains("<img src='recipes.jpg'>"));
    EXPECT_TRUE(f->wantsEnabled(f->cmdDeleteRecipe));
    EXPECT_TRUE(f->cmdPreviewRecipe->isEnabled());
}

TEST_F(RecipeCardTest, AnUnwritablePageShowsTheMessageAndNoViewer)
{
    addRecipe("Pie");
    frmRecipe* f = open();
    choose(f, "Pie");
    // A folder where the page should be: no user, root included, writes it.
    QDir().mkpath(ProgramPath("reports/Pie_recipe.htm"));
    responder().answerNext(vbOK);
    f->cmdPreviewRecipe->click();
    EXPECT_TRUE(responder().lastMessage().startsWith("The page ")) << responder().lastMessage().toStdString();
    EXPECT_TRUE(responder().modalWindowsShown().isEmpty());
}

// The photo's source, as one table: a bare name of a file in recipes/ (any
// letter case) is shown from there, anything else is the banner.
TEST_F(RecipeCardTest, ThePhotoIsABareNameInTheRecipesFolder)
{
    placePhoto("pie.jpg");
    placePhoto("my pie's #1.jpg");
    // PIE.JPG is found as pie.jpg and the page carries the name as it is on disk. Spaces,
    // apostrophes and # are percent-encoded, since a bare apostrophe would end the quoted src and
    // # would start a fragment. A path with folders is turned down even when it leads to an
    // existing photo.
    const struct {
        const char* stored;
        const char* source;
    } cases[] = {
        {"pie.jpg", "../recipes/pie.jpg"},
        {"PIE.JPG", "../recipes/pie.jpg"},
        {"my pie's #1.jpg", "../recipes/my%20pie%27s%20%231.jpg"},
        {"", "recipes.jpg"},
        {"  ", "recipes.jpg"},
        {"../x.jpg", "recipes.jpg"},
        {"../recipes/pie.jpg", "recipes.jpg"},
        {"missing.jpg", "recipes.jpg"},
    };
    for (const auto& c : cases) {
        RecipeCardData d;
        d.photo = c.stored;
        const QByteArray page = RecipeCardPage(d);
        EXPECT_TRUE(page.contains(QByteArray("<img src='") + c.source + "'>")) << c.stored;
    }
}

TEST_F(RecipeCardTest, TheFileNameKeepsTheNamesSafeCharacters)
{
    // Slashes, backslashes and angle brackets go while inner spaces and accented letters stay.
    // Outer blanks are trimmed, and a name with nothing left, such as ///, becomes "recipe".
    EXPECT_EQ(RecipeCardFileName("A/B\\C <x>"), "reports/ABC x_recipe.htm");
    EXPECT_EQ(RecipeCardFileName("../../etc"), "reports/etc_recipe.htm");
    EXPECT_EQ(RecipeCardFileName("  Crêpes  "), "reports/Crêpes_recipe.htm");
    EXPECT_EQ(RecipeCardFileName("///"), "reports/recipe_recipe.htm");
}

} // namespace
