/*
 * Checks how window texts are translated from the translations table in the program database. The
 * tests set the globals LanguageName and LanguageColumn, build a probe window and pass it to
 * TranslateForm, or call TranslateText for a single text. A text is looked up by its English form
 * in the column of the language, and one that has no row is added so that it can be translated
 * later. The tests therefore check the number of rows as well as the texts and fonts. LanguageName
 * drives the choice of column and font in TranslateForm, while TranslateText goes by
 * LanguageColumn alone.
 */
#include "core/Database.h"
#include "core/Localisation.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"
#include "support/FullDisk.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

// A window with one control of each kind that translation treats apart.
class frmProbe : public Form {
public:
    explicit frmProbe(const QString& caption = QStringLiteral("Probe Window"))
    {
        setWindowTitle(caption);
        lblName = new QLabel(QStringLiteral("Name"), this);
        cmdGo = new QPushButton(QStringLiteral("Go"), this);
        PushButton1 = new QPushButton(QStringLiteral("Push"), this);   // a suite push button: no kind
        mnuFile = new QMenu(QStringLiteral("&File"), this);
        itmOpen = mnuFile->addAction(QStringLiteral("&Open"));
        txtNote = new QLineEdit(QStringLiteral("Note"), this);
        lstItems = new QListWidget(this);
        SS = new SpreadGrid(this);
        PushButton2 = new QPushButton(QStringLiteral("Plain"), this);   // no kind, no font of its own
        lblPlain = new QLabel(QStringLiteral("Plain"), this);          // a label with no font of its own
        // The kind decides how TranslateForm treats a control. PushButton1, PushButton2 and
        // mnuFile get none on purpose, as the tests need controls that must be left alone.
        SetControlKind(lblPlain, ControlKind::Label);
        SetControlKind(lblName, ControlKind::Label);
        SetControlKind(cmdGo, ControlKind::CommandButton);
        SetControlKind(itmOpen, ControlKind::Menu);
        SetControlKind(txtNote, ControlKind::TextBox);
        SetControlKind(lstItems, ControlKind::ListBox);
        SetControlKind(SS, ControlKind::Spread);
        // These get a font of their own, so a changed font is easy to tell from a kept one.
        // PushButton2 and lblPlain are left out because they show what happens to a control that
        // would otherwise take its font from the window.
        for (QWidget* w : std::initializer_list<QWidget*>{lblName, cmdGo, PushButton1, txtNote, lstItems, SS})
            w->setFont(QFont(QStringLiteral("Design Family"), 11));
    }
    QLabel* lblName;
    QPushButton* cmdGo;
    QPushButton* PushButton1;
    QMenu* mnuFile;
    QAction* itmOpen;
    QLineEdit* txtNote;
    QListWidget* lstItems;
    SpreadGrid* SS;
    QPushButton* PushButton2;
    QLabel* lblPlain;
};

class LocalisationTest : public QvTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the inserts below need the program database open.
        QvTest::SetUp();
        // The French texts for Name and Note carry blanks at their ends. They show that a label
        // gets the trimmed text and a text box the stored one.
        const QList<QStringList> rows = {
            {"Probe Window", "Окно", "Fenêtre"}, {"Name", "Имя", "  Nom "},    {"Go", "Идти", "Aller"},
            {"Push", "Жми", "Pousser"},          {"&Open", "&Открыть", "&Ouvrir"}, {"Note", "Заметка", " Remarque "},
            {"Plain", "Простой", "Simple"},
        };
        for (const QStringList& r : rows)
            Exec(ProgramDb(), "INSERT INTO translations (english, Russian, French) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
    }
    // Counts the whole table, which may hold more than the rows added above, so tests compare it
    // with a count taken earlier and not with a fixed number.
    int rows() { return count(ProgramDb(), "SELECT count(*) FROM translations"); }
    int rowsOf(const QString& english)
    {
        return count(ProgramDb(), "SELECT count(*) FROM translations WHERE english = ?", {english});
    }
};

TEST_F(LocalisationTest, LanguageColumnsAreFoundByExactName)
{
    const QStringList columns = TranslationColumns();
    ASSERT_GE(columns.size(), 3);
    EXPECT_EQ(columns[0], "trans_id");
    EXPECT_EQ(columns[1], "english");
    // The result is a position in the column list, and 0 stands for not found. Case matters:
    // english is found at 1, but English and russian give 0.
    EXPECT_EQ(FindLanguageColumn("Russian"), columns.indexOf("Russian"));
    EXPECT_EQ(FindLanguageColumn("english"), 1);
    EXPECT_EQ(FindLanguageColumn("English"), 0);
    EXPECT_EQ(FindLanguageColumn("russian"), 0);
    EXPECT_EQ(FindLanguageColumn("trans_id"), 0) << "position 0 is never a language";

    // Fonts: the design's family names stand for families found on the machine.
    EXPECT_FALSE(LanguageFontFamily("Chinese").isEmpty());
    EXPECT_FALSE(LanguageFontFamily("Greek").isEmpty());
    // An empty family means that the language keeps the fonts of the design.
    for (const char* keeps : {"French", "", "English", "russian"}) EXPECT_TRUE(LanguageFontFamily(keeps).isEmpty()) << keeps;
}

TEST_F(LocalisationTest, RussianTranslatesTextsAndSetsTheLanguageFont)
{
    LanguageName = "Russian";
    frmProbe f;
    // Must be read before TranslateForm sets the window's font, or the comparison below could not
    // show a change.
    const QFont plainButtonFont = f.PushButton2->font();
    const int before = rows();
    TranslateForm(&f);

    EXPECT_EQ(LanguageColumn, FindLanguageColumn("Russian"));
    EXPECT_EQ(f.windowTitle(), "Окно");
    EXPECT_EQ(f.lblName->text(), "Имя");
    EXPECT_EQ(f.cmdGo->text(), "Идти");
    EXPECT_EQ(f.itmOpen->text(), "&Открыть") << "the menu caption is looked up with its accelerator";
    EXPECT_EQ(f.txtNote->text(), "Заметка");
    EXPECT_EQ(f.PushButton1->text(), "Push") << "a suite push button keeps its design text";
    EXPECT_EQ(f.mnuFile->title(), "&File") << "an unmarked control is passed over";

    const QString family = LanguageFontFamily("Russian");
    ASSERT_FALSE(family.isEmpty());
    // Family and size both change for these, from 11 points to 8. The list is checked apart
    // because only its family changes.
    for (QWidget* w : std::initializer_list<QWidget*>{&f, f.lblName, f.cmdGo, f.txtNote, f.SS}) {
        EXPECT_EQ(w->font().family(), family) << w->metaObject()->className();
        EXPECT_EQ(w->font().pointSize(), 8) << w->metaObject()->className();
    }
    EXPECT_EQ(f.lstItems->font().family(), family);
    EXPECT_EQ(f.lstItems->font().pointSize(), 11) << "a list keeps its size";
    EXPECT_EQ(f.PushButton1->font().family(), "Design Family");
    EXPECT_EQ(f.lblPlain->font().family(), family);
    EXPECT_EQ(f.lblPlain->font().pointSize(), 8);
    EXPECT_EQ(f.PushButton2->font(), plainButtonFont) << "the window's font does not pass down to an unlisted control";
    EXPECT_EQ(rows(), before) << "every text was found";
}

TEST_F(LocalisationTest, FrenchTranslatesTextsAndKeepsTheFonts)
{
    LanguageName = "French";
    frmProbe f;
    TranslateForm(&f);
    EXPECT_EQ(f.windowTitle(), "Fenêtre");
    EXPECT_EQ(f.lblName->text(), "Nom") << "a caption gets the trimmed translation";
    EXPECT_EQ(f.txtNote->text(), " Remarque ") << "a text box gets the translation as stored";
    EXPECT_EQ(f.lblName->font().family(), "Design Family");
    EXPECT_EQ(f.lblName->font().pointSize(), 11);
}

TEST_F(LocalisationTest, EnglishChangesNothingButGathersTheTextsToTranslate)
{
    LanguageName = "English";
    // A usable column is set on purpose. Name has a Russian translation, so the label would change
    // if English did not stop the lookup.
    LanguageColumn = FindLanguageColumn("Russian");
    frmProbe f(QStringLiteral("A caption nobody has seen"));
    const int before = rows();
    TranslateForm(&f);
    EXPECT_EQ(f.lblName->text(), "Name");
    EXPECT_EQ(f.windowTitle(), "A caption nobody has seen");
    EXPECT_EQ(f.lblName->font().family(), "Design Family");
    // Exactly one row is added: the other captions of the probe already have rows from SetUp, and
    // only the title is new.
    EXPECT_EQ(rows(), before + 1) << "the translation editor lists the new caption";
    EXPECT_EQ(rowsOf("A caption nobody has seen"), 1);

    // "english" in lower case is not English: it goes through the steps.
    LanguageName = "english";
    LanguageColumn = 0;
    // The same window again, now through the normal steps: the column is found at 1, and the title
    // has its row from the first pass, so no second one is added.
    TranslateForm(&f);
    EXPECT_EQ(LanguageColumn, 1);
    EXPECT_EQ(rowsOf("A caption nobody has seen"), 1);
}

TEST_F(LocalisationTest, AFullDiskLeavesNewCaptionsForALaterOpeningAndTheWindowOpens)
{
    // The disk is filled after SetUp has stored its rows, since those inserts need room. From here
    // on reads work and adding a row fails.
    qv::test::FillDisk(ProgramDb());
    const int before = rows();
    // An English window only gathers; a French one also reads what is stored.
    LanguageName = "English";
    frmProbe english(QStringLiteral("A caption nobody has seen"));
    EXPECT_NO_THROW(TranslateForm(&english));
    LanguageName = "French";
    // Back to 0, so the column has to come from the language name in TranslateForm.
    LanguageColumn = 0;
    frmProbe french(QStringLiteral("Another caption nobody has seen"));
    EXPECT_NO_THROW(TranslateForm(&french));
    EXPECT_EQ(french.lblName->text(), "Nom");
    EXPECT_EQ(french.windowTitle(), "Another caption nobody has seen");
    // The French column is still set from the window above, so this text is looked up, not found
    // and cannot be added; the caller gets its own text back.
    EXPECT_EQ(TranslateText("Never seen either"), "Never seen either");
    EXPECT_EQ(rows(), before);
}

TEST_F(LocalisationTest, OnlyCaptionsAreLookedUpOrAdded)
{
    struct Case { const char* text; bool caption; };
    const Case cases[] = {
        {"Save", true}, {" User Settings", true}, {"Don't Panic", true}, {"Permanently Delete", true},
        {"", false},    {"   ", false},           {"42", false},         {"12.5 %", false},
        {"2026-01-15", false}, {"Label1", false}, {"itm1_0", false},     {"item1", false},
    };
    LanguageColumn = FindLanguageColumn("French");
    for (const Case& c : cases) {
        EXPECT_EQ(IsCaptionText(c.text), c.caption) << c.text;
        const int before = rows();
        TranslateText(c.text);
        if (c.caption) {
            // The count is 1 whether the text had a row before or was added just now. It is looked
            // for trimmed, as " User Settings" is stored without its leading blank.
            EXPECT_EQ(rowsOf(QString(c.text).trimmed()), 1) << c.text;
        } else {
            EXPECT_EQ(rows(), before) << c.text;
        }
    }
}

TEST_F(LocalisationTest, ALanguageWithoutAColumnTranslatesAndAddsNothing)
{
    LanguageName = "Klingon";
    frmProbe f(QStringLiteral("Unknown caption"));
    const int before = rows();
    TranslateForm(&f);
    // With no column found, even Name stays in English although it has rows for other languages,
    // and the unknown title is not gathered.
    EXPECT_EQ(LanguageColumn, 0);
    EXPECT_EQ(f.lblName->text(), "Name");
    EXPECT_EQ(rows(), before);
}

TEST_F(LocalisationTest, MissingTextsAreAddedOnceTrimmedAndFoundAgain)
{
    // The user switch set the column; no language was chosen in this run.
    LanguageColumn = FindLanguageColumn("French");
    for (const QString& caption : {QStringLiteral(" User Settings"), QStringLiteral("Don't Panic")}) {
        // The first load adds the caption and the second must find it. Looking it up with its
        // leading blank would miss the trimmed row and add another at each load.
        for (int load = 0; load < 2; ++load) {
            frmProbe f(caption);
            TranslateForm(&f);
            EXPECT_EQ(f.windowTitle(), caption) << "untranslated texts stay as they are";
            EXPECT_EQ(f.lblName->font().family(), "Design Family") << "no language chosen: no font";
        }
        EXPECT_EQ(rowsOf(caption.trimmed()), 1) << caption.toStdString();
    }
    EXPECT_EQ(rowsOf(" User Settings"), 0);

    // An empty label caption is no text to translate.
    frmProbe f;
    f.lblName->clear();
    TranslateForm(&f);
    EXPECT_EQ(rowsOf(""), 0);

    // A translation of blanks only counts as none.
    Exec(ProgramDb(), "UPDATE translations SET French = '   ' WHERE english = 'Go'");
    // A new probe is needed, because the button of f already shows the earlier translation and
    // would not be looked up as Go.
    frmProbe g;
    TranslateForm(&g);
    EXPECT_EQ(g.cmdGo->text(), "Go");
}

TEST_F(LocalisationTest, TranslateTextLooksUpOnlyWithALanguageColumn)
{
    const int before = rows();
    // 0 is no column and 1 is the English one; both hand the text back without a lookup, even for
    // Name, which has a row.
    for (short column : {short(0), short(1)}) {
        LanguageColumn = column;
        EXPECT_EQ(TranslateText("Never seen"), "Never seen");
        EXPECT_EQ(TranslateText("Name"), "Name");
    }
    EXPECT_EQ(rows(), before) << "English or no column touches no table";

    LanguageColumn = FindLanguageColumn("French");
    // The stored text is "  Nom ", so the result is trimmed here as it is for a caption.
    EXPECT_EQ(TranslateText("Name"), "Nom");
    EXPECT_EQ(TranslateText("Never seen"), "Never seen");
    // The miss in the line above added the row, which the same text did not do under columns 0 and
    // 1.
    EXPECT_EQ(rowsOf("Never seen"), 1);
}

} // namespace
