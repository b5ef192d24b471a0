// The instructions editor of the recipe book: its toolbar, the font kept in
// qv.ini, the "&" key and the Paste button.
#include "RecipeFixture.h"

#include "core/Ini.h"
#include "core/RichTextToolbar.h"
#include "core/Shared.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

using namespace qv;
using qv::test::RecipeTest;

namespace {

class RecipeEditorTest : public RecipeTest {};

TEST_F(RecipeEditorTest, TheEditorStartsWithTheStoredFontAndSizeEight)
{
    const bool arial = QFontDatabase::families().contains("Arial");
    frmRecipe* f = open();
    RichTextToolbar* t = f->toolbar;
    if (arial) EXPECT_EQ(t->Combo2->currentText(), "Arial");
    else EXPECT_EQ(t->Combo2->currentIndex(), -1);
    EXPECT_EQ(ReadIni("Program", "LogFont"), "") << "opening writes no setting";
    EXPECT_EQ(t->Combo3->currentText(), "8");
    EXPECT_EQ(f->txtInstruction->font().pointSizeF(), 10.0);
    EXPECT_EQ(t->text2->text(), "Style & Position");
    EXPECT_EQ(t->Combo2->toolTip(), "Font");
    EXPECT_EQ(t->Combo3->toolTip(), "Font Size");
    EXPECT_FALSE(f->cmdSaveRecipe->isEnabled());

    // A font picked is applied and kept for the next opening.
    SelectListItem(t->Combo2, "DejaVu Serif");
    ASSERT_EQ(t->Combo2->currentText(), "DejaVu Serif");
    EXPECT_EQ(ReadIni("Program", "LogFont"), "DejaVu Serif");
    f->txtInstruction->insertPlainText("Mix");
    EXPECT_TRUE(f->cmdSaveRecipe->isEnabled());
    // Text typed next takes the font and the size the toolbar shows.
    EXPECT_EQ(f->txtInstruction->selFontName(), "DejaVu Serif");
    EXPECT_EQ(f->txtInstruction->selFontSize(), 8.0);
    Unload<frmRecipe>();
    f = open();
    EXPECT_EQ(f->toolbar->Combo2->currentText(), "DejaVu Serif");
    EXPECT_EQ(f->txtInstruction->font().family(), "DejaVu Serif");
}

TEST_F(RecipeEditorTest, TheFirstCharacterTypedIntoAnEmptyEditorTakesTheSizeShown)
{
    frmRecipe* f = open();
    RichTextToolbar* t = f->toolbar;
    ASSERT_EQ(t->Combo3->currentText(), "8");
    typeInto(f->txtInstruction, "Mix");
    f->txtInstruction->selectAll();
    EXPECT_EQ(f->txtInstruction->selFontSize(), 8.0) << "every typed character, the first too";

    // Emptied, with another size chosen, and the caret placed by a click.
    f->txtInstruction->clear();
    SelectListItem(t->Combo3, "14");
    f->txtInstruction->setTextCursor(f->txtInstruction->cursorForPosition(QPoint(5, 5)));
    typeInto(f->txtInstruction, "Stir");
    f->txtInstruction->selectAll();
    EXPECT_EQ(f->txtInstruction->selFontSize(), 14.0);
}

// A size typed into the size list is read as the person typed it and set on
// the selection by Enter; a text that is no size is refused by the box's name.
TEST_F(RecipeEditorTest, ATypedFontSizeIsReadWhole)
{
    frmRecipe* f = open();
    RichTextToolbar* t = f->toolbar;
    typeInto(f->txtInstruction, "Mix");
    const auto enter = [&](const QString& size) {
        f->txtInstruction->selectAll();
        t->Combo3->setEditText(size);
        QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(t->Combo3->lineEdit(), &enterKey);
        f->txtInstruction->selectAll();
        return f->txtInstruction->selFontSize();
    };
    EXPECT_EQ(enter("10,5"), 10.5);
    EXPECT_EQ(enter("14"), 14.0);
    responder().answerNext(vbOK);
    EXPECT_EQ(enter("10 pt"), 14.0);
    EXPECT_EQ(responder().messageTexts(), QStringList{"Please enter a number for Font Size."});
}

TEST_F(RecipeEditorTest, ATypedAmpersandIsDroppedAndAPastedOneKept)
{
    frmRecipe* f = open();
    typeInto(f->txtInstruction, "salt&");
    EXPECT_EQ(f->txtInstruction->text(), "salt");
    QApplication::clipboard()->setText(" & pepper");
    f->cmdpaste->click();
    EXPECT_EQ(f->txtInstruction->text(), "salt & pepper");
    EXPECT_TRUE(f->cmdSaveRecipe->isEnabled());
}

// A paste from a clipboard that holds nothing (its owner gone) leaves the
// instructions as they were, by the Paste button and by the toolbar's own.
TEST_F(RecipeEditorTest, APasteFromAnEmptyClipboardLeavesTheInstructionsAsTheyWere)
{
    frmRecipe* f = open();
    typeInto(f->txtInstruction, "Mix");
    for (QAbstractButton* paste : {static_cast<QAbstractButton*>(f->cmdpaste),
                                   static_cast<QAbstractButton*>(f->toolbar->Font[RichTextToolbar::Paste])}) {
        SCOPED_TRACE(paste == f->cmdpaste ? "the Paste button" : "the toolbar's Paste");
        QApplication::clipboard()->setMimeData(new QMimeData);
        paste->click();
        EXPECT_EQ(f->txtInstruction->text(), "Mix");
    }
}

TEST_F(RecipeEditorTest, TheToolbarFormatsTheSelection)
{
    frmRecipe* f = open();
    RichTextToolbar* t = f->toolbar;
    f->txtInstruction->insertPlainText("Mix the flour");
    f->txtInstruction->selectAll();
    t->Font[RichTextToolbar::Bold]->click();
    EXPECT_EQ(f->txtInstruction->selBold(), true);
    EXPECT_TRUE(t->text2->font().bold());
    t->Font[RichTextToolbar::Centre]->click();
    EXPECT_EQ(f->txtInstruction->selAlignment(), Qt::AlignHCenter);

    // A cancelled colour changes nothing; a chosen one colours the selection.
    responder().chooseColor(std::nullopt);
    t->swatch->click();
    EXPECT_EQ(t->swatchColor(), QColor(Qt::black));
    responder().chooseColor(QColor(Qt::red));
    t->swatch->click();
    EXPECT_EQ(f->txtInstruction->selColor(), QColor(Qt::red));

    // The lists follow a selection of one font and size; a selection that
    // spans two leaves both lists as they were, whichever they showed.
    QTextCursor c = f->txtInstruction->textCursor();
    const auto select = [&](int from, int to) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        f->txtInstruction->setTextCursor(c);
    };
    select(0, 3);
    f->txtInstruction->setSelFontSize(14);
    f->txtInstruction->setSelFontName("DejaVu Serif");
    select(8, 13);
    const QString baseFont = t->Combo2->currentText(), baseSize = t->Combo3->currentText();
    ASSERT_NE(baseSize, "14");
    ASSERT_NE(baseFont, "DejaVu Serif");
    select(0, 3);
    ASSERT_EQ(t->Combo3->currentText(), "14");
    ASSERT_EQ(t->Combo2->currentText(), "DejaVu Serif");
    select(0, 13);
    EXPECT_EQ(f->txtInstruction->selFontSize(), std::nullopt);
    EXPECT_EQ(f->txtInstruction->selFontName(), std::nullopt);
    EXPECT_EQ(t->Combo3->currentText(), "14");
    EXPECT_EQ(t->Combo2->currentText(), "DejaVu Serif");
    select(8, 13);
    select(13, 0);
    EXPECT_EQ(t->Combo3->currentText(), baseSize);
    // (A base font the list lacks, as without Arial, leaves the list as it was.)
    if (!baseFont.isEmpty()) {
        EXPECT_EQ(t->Combo2->currentText(), baseFont);
    }

    // The stamp replaces three words.
    c.setPosition(0);
    c.setPosition(13, QTextCursor::KeepAnchor);
    f->txtInstruction->setTextCursor(c);
    t->Font[RichTextToolbar::DateStamp]->click();
    EXPECT_EQ(f->txtInstruction->text(), QLocale::system().toString(QDate(2026, 1, 15), QLocale::LongFormat) + "  09:30 \n");

    // Saved and shown again: the formatting is kept.
    f->txtName->setText("Pie");
    f->cmdSaveRecipe->click();
    EXPECT_TRUE(Scalar(ProgramDb(), "SELECT Instructions FROM recipe_titles").toString().startsWith("{\\rtf1"));
}

} // namespace
