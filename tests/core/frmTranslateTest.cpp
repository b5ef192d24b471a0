/*
 * Checks the translation editor against the program database: its language list, its grid, saving,
 * and what happens to unsaved edits. The tests fill the table with addRow and set the language
 * globals before open, because the form reads them as it loads. Edits then go through type, and
 * Save, the close box or a change of language decides what becomes of them. Answers to messages
 * are queued before the action that raises them, in the order in which they will be asked.
 */
#include "core/Database.h"
#include "core/Localisation.h"
#include "core/frmTranslate.h"
#include "core/globals.h"
#include "platform/Colors.h"
#include "platform/SpreadGrid.h"
#include "support/Fixture.h"
#include "support/FullDisk.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace qv;
using qv::test::QvTest;

namespace {

class frmTranslateTest : public QvTest {
protected:
    void addRow(const QString& english, const QString& greek = QString(), const QString& russian = QString())
    {
        // A null QString is stored as NULL and an empty one as the empty text. The tests need
        // both, since a translation never given differs in the table from one that was cleared.
        Exec(ProgramDb(), "INSERT INTO translations (english, Greek, Russian) VALUES (?, ?, ?)",
             {english, greek.isNull() ? QVariant() : QVariant(greek), russian.isNull() ? QVariant() : QVariant(russian)});
    }
    frmTranslate* open()
    {
        auto* f = DefaultInstance<frmTranslate>();
        // The form is loaded before it is shown, and the events this causes are run, so the caller
        // gets a filled grid.
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }
    QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    QStringList columnTexts(SpreadGrid* grid, int col)
    {
        QStringList out;
        // Grid rows count from 1; row 0 holds the column headings and is left out. With col 0 this
        // gives the row headers.
        for (int r = 1; r <= grid->maxRows(); ++r) out << grid->cellText(col, r);
        return out;
    }
    // A person types into a cell of the grid.
    void type(SpreadGrid* grid, int col, int row, const QString& text)
    {
        grid->setActiveCell(col, row);
        grid->setEditMode(true);
        // The grid counts columns and rows from 1 and its model from 0, so cell (3, 1) is index(0,
        // 2). The editor widget exists only in edit mode, which is why that is switched on first.
        auto* edit = qobject_cast<QLineEdit*>(grid->view()->indexWidget(grid->view()->model()->index(row - 1, col - 1)));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        // Leaving edit mode hands the text over to the cell; setText alone would leave it in the
        // line edit.
        grid->setEditMode(false);
    }
};

TEST_F(frmTranslateTest, AnEmptyTableGivesNothingToEdit)
{
    frmTranslate* f = open();
    EXPECT_EQ(f->windowTitle(), "Translate");
    // With no row in the table the language list is empty too, although the table has its language
    // columns.
    EXPECT_EQ(f->cboLanguage->count(), 0);
    EXPECT_EQ(f->SSTrans->maxRows(), 0);
    EXPECT_EQ(f->SSTrans->maxCols(), 3);
    // A click on a disabled button does nothing, so Save is enabled by hand to get its handler to
    // run.
    f->cmdSave->setEnabled(true);
    f->cmdSave->click();
    EXPECT_TRUE(responder().messages().isEmpty()) << "Save does nothing";
    f->cmdSave->setEnabled(false);   // Save was enabled by hand: close without the question
}

TEST_F(frmTranslateTest, LanguagesAreListedAlphabeticallyWithTheirPositions)
{
    // The new column comes last in the table but first in the list. Place in the list and position
    // in the table thus differ, and the item data has to carry the position.
    Exec(ProgramDb(), "ALTER TABLE translations ADD COLUMN Afrikaans TEXT");
    addRow("Name", "Όνομα", "Имя");
    frmTranslate* f = open();
    const QStringList listed = items(f->cboLanguage);
    QStringList sorted = listed;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, sorted);
    EXPECT_EQ(listed.first(), "Afrikaans");
    EXPECT_FALSE(listed.contains("english"));
    EXPECT_FALSE(listed.contains("trans_id"));
    EXPECT_EQ(f->cboLanguage->currentText(), "Afrikaans");
    EXPECT_EQ(f->cboLanguage->currentData().toInt(), TranslationColumns().indexOf("Afrikaans"));
    EXPECT_EQ(f->SSTrans->cellText(3, 0), "Afrikaans");

    const int greek = f->cboLanguage->findText("Greek");
    EXPECT_EQ(f->cboLanguage->itemData(greek).toInt(), FindLanguageColumn("Greek"));
    EXPECT_LT(greek, f->cboLanguage->findText("Russian"));
}

TEST_F(frmTranslateTest, TheGridListsEveryTextSortedWithTheChosenLanguage)
{
    // The rows are added out of order on purpose: gamma gets trans_id 1, Alpha 2 and beta 3, so
    // the sorted grid must show the headers 2, 3, 1. The missing Greek text of beta appears as an
    // empty cell.
    addRow("gamma", "γ");
    addRow("Alpha", "α", "а");
    addRow("beta");
    frmTranslate* f = open();
    SpreadGrid* g = f->SSTrans;
    f->cboLanguage->setCurrentIndex(f->cboLanguage->findText("Greek"));

    EXPECT_EQ(columnTexts(g, 2), (QStringList{"Alpha", "beta", "gamma"})) << "case is ignored in the order";
    EXPECT_EQ(columnTexts(g, 3), (QStringList{"α", "", "γ"}));
    EXPECT_EQ(columnTexts(g, 0), (QStringList{"2", "3", "1"})) << "row headers hold trans_id";
    EXPECT_EQ(g->cellText(1, 0), "Form Name");
    EXPECT_EQ(g->cellText(2, 0), "English");
    EXPECT_EQ(g->cellText(3, 0), "Greek");
    EXPECT_TRUE(g->isColHidden(1));
    EXPECT_EQ(g->colWidthTwips(2), 4000);
    EXPECT_EQ(g->colWidthTwips(3), 4000);
    for (int c = 1; c <= 2; ++c) {
        // The type, lock and colour read below belong to the cell chosen here. The hidden column
        // and the English one are locked, while the language column takes edits.
        g->setPosition(c, 2);
        EXPECT_EQ(g->cellType(), SpreadGrid::CellStatic);
        EXPECT_TRUE(g->lock());
        EXPECT_EQ(g->backColor(), ColorFromNumber(16579836));
    }
    g->setPosition(3, 2);
    EXPECT_EQ(g->cellType(), SpreadGrid::CellEdit);

    // Switching the language reloads the rows and drops unsaved edits.
    type(g, 3, 1, "unsaved");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cboLanguage->setCurrentIndex(f->cboLanguage->findText("Russian"));
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "nothing is left to save";
    EXPECT_EQ(g->cellText(3, 0), "Russian");
    EXPECT_EQ(columnTexts(g, 3), (QStringList{"а", "", ""}));
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM translations WHERE Greek = 'unsaved'"), 0);
}

TEST_F(frmTranslateTest, SaveWritesTheColumnForEveryRow)
{
    addRow("Alpha", "α");
    addRow("Beta", "β");
    addRow("Gamma");
    addRow("Omega", "ω");
    frmTranslate* f = open();
    f->cboLanguage->setCurrentIndex(f->cboLanguage->findText("Greek"));
    SpreadGrid* g = f->SSTrans;
    EXPECT_FALSE(f->cmdSave->isEnabled());

    // Row 1 is cleared and row 3 filled, both with their keys intact, so these are the two edits
    // that Save must write.
    type(g, 3, 1, "");        // cleared
    type(g, 3, 3, "Γάμμα");
    EXPECT_TRUE(f->cmdSave->isEnabled()) << "a changed cell enables Save";
    // Rows without a usable key are passed over: a changed text in them
    // reaches neither their own row nor a row numbered 0.
    Exec(ProgramDb(), "INSERT INTO translations (trans_id, english, Greek) VALUES (0, 'Zero', 'ζ')");
    type(g, 3, 2, "not a key");
    // Column 0 holds the key by which Save finds the row. Overwriting it after the edit leaves a
    // changed text whose key is no number; row 4 below gets the key 0 instead.
    g->setCellText(0, 2, "x");
    type(g, 3, 4, "zero key");
    g->setCellText(0, 4, "0");
    responder().answerNext(vbOK);
    f->cmdSave->click();

    // In the order of trans_id: 0 keeps its text, Alpha is cleared, Beta keeps its own despite the
    // edit under the key x, Gamma is filled, and Omega keeps its own despite the edit under the
    // key 0.
    EXPECT_EQ(column(ProgramDb(), "SELECT Greek FROM translations ORDER BY trans_id"),
              (QVariantList{"ζ", QString(""), "β", "Γάμμα", "ω"}));
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM translations WHERE Greek IS NULL"), 0)
        << "a cleared cell is stored as the empty text";
    EXPECT_EQ(responder().lastMessage(), "Translations Saved.");
    EXPECT_EQ(responder().messages().last().title, "Message");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(count(ProgramDb(), "SELECT count(*) FROM translations WHERE Russian IS NOT NULL"), 0)
        << "other languages are untouched";
}

TEST_F(frmTranslateTest, OpensOnTheUsersLanguageWithCaptionsOnlyAndAsksBeforeDroppingEdits)
{
    addRow("Alpha");
    for (const char* noCaption : {"42", "", "  ", "Label1"}) addRow(noCaption);   // left by an older version
    LanguageColumn = FindLanguageColumn("Russian");   // set by the user switch
    // The pointer turns null when the form is deleted, so the checks after a close can tell a
    // closed editor from an open one without touching freed memory.
    QPointer<frmTranslate> f = open();
    EXPECT_EQ(f->cboLanguage->currentText(), "Russian");
    // The editor's own captions were added as it loaded; the other texts are no captions.
    EXPECT_EQ(columnTexts(f->SSTrans, 2), QStringList({"Alpha", "Select Language", "Translate"}));

    type(f->SSTrans, 3, 1, QString::fromUtf8("Альфа"));
    // The editor has no Cancel button: Escape leaves it open with its edits,
    // asking nothing.
    qv::test::PressEscape(f);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(responder().messages().isEmpty());
    // The close box asks.
    const auto closeBox = [&] {
        f->close();
        processEvents();
    };
    responder().answerNext(vbCancel);
    closeBox();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible()) << "Cancel keeps the editor open";
    EXPECT_EQ(responder().lastMessage(), "Save the changes to the translations?");
    // Two answers are needed: Yes to the question about saving, then OK to the message that the
    // translations were saved.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    closeBox();
    EXPECT_FALSE(f);
    EXPECT_EQ(column(ProgramDb(), "SELECT Russian FROM translations WHERE english = 'Alpha'"),
              QVariantList{QString::fromUtf8("Альфа")});
    EXPECT_EQ(responder().lastMessage(), "Translations Saved.");
}

// Yes to saving on the close box, on a full disk: the editor says why and
// can still be left without saving.
TEST_F(frmTranslateTest, ASaveOnCloseThatFailsOffersToCloseWithoutIt)
{
    addRow("Alpha");
    LanguageColumn = FindLanguageColumn("Russian");
    QPointer<frmTranslate> f = open();
    type(f->SSTrans, 3, 1, QString::fromUtf8("Альфа"));
    // The disk is filled after the edit is typed, so opening the editor still works and the save
    // is what fails.
    qv::test::FillDisk(ProgramDb());
    const QString asked = "The translations could not be saved: the disk is full.\n\nClose the window without saving?";
    // The order matters: No keeps the editor open with its edit, so the second pass can close the
    // same form. After Yes it is gone, and another close would go through a null pointer.
    for (int answer : {vbNo, vbYes}) {
        responder().answerNext(vbYes);   // save the changes
        responder().answerNext(answer);
        f->close();
        processEvents();
        EXPECT_EQ(responder().lastMessage(), asked);
        EXPECT_EQ(f.isNull(), answer == vbYes);
    }
    // The failed save left no partial write: the Russian text is still NULL.
    EXPECT_TRUE(column(ProgramDb(), "SELECT Russian FROM translations WHERE english = 'Alpha'").value(0).isNull());
}

TEST_F(frmTranslateTest, TheEditorTranslatesItself)
{
    // The rows must be there before the form opens, since it takes its own captions from them.
    // Save has no row here and keeps its English caption.
    addRow("Translate", QString(), "Перевод");
    addRow("Select Language", QString(), "Выберите язык");
    LanguageName = "Russian";
    frmTranslate* f = open();
    EXPECT_EQ(f->windowTitle(), "Перевод");
    EXPECT_EQ(f->Label1->text(), "Выберите язык");
    EXPECT_EQ(f->cmdSave->text(), "Save");
    EXPECT_EQ(f->SSTrans->font().pointSize(), 8);
}

} // namespace
