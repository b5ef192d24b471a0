/*
 * Exercises helpers that cut and split text, select list items, test for files, show messages and
 * read the current user's number. Most tests walk a table of inputs and print the failing input
 * beside the mismatch. The fixture starts without databases, so the translation test opens them
 * itself before it fills the program database. Message tests queue an answer in the fixture's
 * responder first, then call, then inspect what the responder recorded. LanguageColumn and
 * CurrentUserId are globals that steer the code under test, so their values reach beyond the line
 * that sets them.
 */
#include "core/Database.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <sys/stat.h>

using namespace qv;

namespace {

class SharedTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    // Creates an empty file below the test's folder; leaving the scope closes it. A failed
    // ASSERT_TRUE returns from touch alone, so the calling test is marked as failed but still runs
    // on.
    void touch(const QString& relative)
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(SharedTest, CutTextNeverSplitsACharacter)
{
    const QString emoji = QStringLiteral("\U0001F600");   // two UTF-16 units
    // Lengths count UTF-16 units. 49 letters and the emoji make 51 units, so a cut at 50 would
    // fall between the two halves and the whole character goes, leaving 49. With 48 letters the
    // pair ends exactly at 50 and stays. Zero and negative lengths give an empty text.
    const struct { QString text; qsizetype length; QString expected; } cases[] = {
        {QString(49, 'g') + emoji, 50, QString(49, 'g')},
        {QString(48, 'g') + emoji, 50, QString(48, 'g') + emoji},
        {emoji + emoji, 3, emoji},
        {emoji, 1, ""},
        {"abc", 3, "abc"},
        {"abcdef", 4, "abcd"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {QString(QChar(0xD83D)) + "xyz", 1, QString(QChar(0xD83D))},   // a lone half is no pair to keep whole
    };
    for (const auto& c : cases) EXPECT_EQ(CutText(c.text, c.length), c.expected) << c.text.toStdString() << " / " << c.length;
}

TEST_F(SharedTest, GetField)
{
    // Fields count from 1. A number below 1 or past the last field gives an empty text, and so
    // does the empty middle field of "a,,c", so the result alone cannot tell a missing field from
    // an empty one.
    const struct { const char* text; int field; const char* delimiter; const char* expected; } cases[] = {
        {"a, b ,c", 1, ",", "a"},
        {"a, b ,c", 2, ",", "b"},
        {"a, b ,c", 3, ",", "c"},
        {"a, b ,c", 4, ",", ""},
        {"a, b ,c", 0, ",", ""},
        {"a, b ,c", -1, ",", ""},
        {"a,b", 4, ",", ""},
        {"   a,bcd", 2, ",", "bcd"},
        {"   a,bcd", 1, ",", "a"},
        {",a,b", 1, ",", ",a"},          // a delimiter in the first character does not end field 1
        {",a,b", 2, ",", "a"},
        {"a,,c", 2, ",", ""},
        {" x ", 1, ",", "x"},
        {"a,\tb\t,c", 2, ",", "\tb\t"},  // only blanks are trimmed
        {"a, b, c", 2, ", ", "b"},       // a delimiter of two characters
        {"a, b, c", 3, ", ", "c"},
        {"aXbxc", 2, "x", "c"},          // delimiters match case
        {"", 1, ",", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.field, c.delimiter), c.expected) << c.text << " #" << c.field;
}

TEST_F(SharedTest, GetFieldFindsFieldsBeyondShortPositions)
{
    // The second field starts after 40,001 characters, beyond the 32,767 a signed 16-bit position
    // can hold. Narrowing the positions to such a type would break these lookups.
    const QString text = QString(40000, 'a') + ",tail,end";
    EXPECT_EQ(GetField(text, 2, ","), "tail");
    EXPECT_EQ(GetField(text, 3, ","), "end");
    EXPECT_EQ(GetField(text, 1, ",").size(), 40000);
}

TEST_F(SharedTest, GetTabField)
{
    // The rules match GetField's with a tab as delimiter: a leading tab does not end field 1, so
    // "\ta\tb" gives "\ta" for field 1 and still "a" for field 2. Blanks around a field are
    // trimmed.
    const struct { const char* text; int field; const char* expected; } cases[] = {
        {"\ta\tb", 1, "\ta"},
        {"\ta\tb", 2, "a"},
        {"\ta\tb", 3, "b"},
        {"  no tabs  ", 1, "no tabs"},
        {"  no tabs  ", 2, ""},
        {"item\t cup(s) ", 2, "cup(s)"},
        {"a\tb", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTabField(c.text, c.field), c.expected) << c.text << " #" << c.field;
}

TEST_F(SharedTest, PopFieldTakesFieldsOffOneByOne)
{
    // PopField changes its argument: it returns what stands before the delimiter and leaves what
    // follows it. The last field has no delimiter, so the whole text is returned and an empty one
    // remains.
    QString text = "a,b,c";
    EXPECT_EQ(PopField(text, ","), "a");
    EXPECT_EQ(text, "b,c");
    EXPECT_EQ(PopField(text, ","), "b");
    EXPECT_EQ(text, "c");
    EXPECT_EQ(PopField(text, ","), "c");
    EXPECT_EQ(text, "");

    text = " a , b";   // nothing trimmed; a two-character delimiter removed whole
    EXPECT_EQ(PopField(text, ", "), " a ");
    EXPECT_EQ(text, "b");

    // An empty delimiter takes nothing off, so a loop that pops until the text is empty would not
    // end with one.
    text = "abc";
    EXPECT_EQ(PopField(text, ""), "");
    EXPECT_EQ(text, "abc");

    // Here a delimiter in the first character does end an empty field, unlike in GetField, where
    // field 1 of ",a,b" is ",a".
    text = ",x";
    EXPECT_EQ(PopField(text, ","), "");
    EXPECT_EQ(text, "x");
}

TEST_F(SharedTest, SelectListItemInAComboBoxSignalsTheChoice)
{
    QComboBox combo;
    combo.addItems({"kg", "lbs", "stone"});
    // The first item is made current before the signals are connected, so the counters below see
    // only what SelectListItem causes.
    combo.setCurrentIndex(0);
    int changed = 0;
    QList<int> activated;
    QStringList activatedTexts;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changed; });
    QObject::connect(&combo, &QComboBox::activated, [&](int i) { activated << i; });
    QObject::connect(&combo, &QComboBox::textActivated, [&](const QString& t) { activatedTexts << t; });

    // The match ignores case, and the signal carries the item's own text "lbs", not the text
    // searched for. Qt does not emit activated when code sets the index, so the helper has to
    // raise it for handlers that wait for a user's choice.
    SelectListItem(&combo, "LBS");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(activated, QList<int>{1});
    EXPECT_EQ(activatedTexts, QStringList{"lbs"});

    SelectListItem(&combo, "lbs");   // chosen again: activated, as a user's choice
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(activated.size(), 2);

    SelectListItem(&combo, "pounds");   // no match: nothing changes
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(activated.size(), 2);

    QComboBox empty;
    int emptyActivated = 0;
    QObject::connect(&empty, &QComboBox::activated, [&] { ++emptyActivated; });
    SelectListItem(&empty, "kg");
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(emptyActivated, 0);
}

TEST_F(SharedTest, SelectListItemInAListSelectsTheFirstMatch)
{
    QListWidget list;
    list.addItems({"Oats", "Milk", "milk"});
    QList<int> changed;
    QObject::connect(&list, &QListWidget::currentRowChanged, [&](int row) { changed << row; });

    // "Milk" and "milk" both match once case is ignored, and the first one, row 1, wins. Current
    // and selected are separate states in Qt, so both are checked.
    SelectListItem(&list, "MILK");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(list.item(1)->isSelected());
    EXPECT_FALSE(list.item(2)->isSelected());
    EXPECT_EQ(changed, QList<int>{1});

    SelectListItem(&list, "bread");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(changed.size(), 1);

    // Letters of any script, however they are composed, as every name.
    list.addItem("A\u0308pfel");   // a decomposed Ä
    // The item holds an A and a combining mark, the searched text a single ä. Ignoring case is not
    // enough here; both must first be brought to the same composition.
    SelectListItem(&list, "äPFEL");
    EXPECT_EQ(list.currentRow(), 3);

    QListWidget empty;
    SelectListItem(&empty, "Oats");
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST_F(SharedTest, FileExistsCountsNormalFilesOnly)
{
    touch("report.htm");
    touch(".hidden.txt");
    ASSERT_TRUE(QDir(folder()).mkpath("reports/sub.htm"));
    // A named pipe exists but is neither a folder nor a normal file, so a bare test for existence
    // would wrongly accept it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.htm")).constData(), 0600), 0);

    EXPECT_TRUE(FileExists(path("report.htm")));
    EXPECT_TRUE(FileExists("report.htm"));            // relative to the program folder
    EXPECT_FALSE(FileExists(path("reports")));         // a folder
    EXPECT_FALSE(FileExists(path("reports/")));
    EXPECT_FALSE(FileExists(path(".hidden.txt")));
    EXPECT_FALSE(FileExists(path("pipe.htm")));
    EXPECT_FALSE(FileExists(path("missing.htm")));
    EXPECT_FALSE(FileExists(path("missing/report.htm")));
    EXPECT_FALSE(FileExists(""));

    // The pattern also fits pipe.htm; one normal file among the matches is enough.
    EXPECT_TRUE(FileExists(path("*.htm")));
    EXPECT_TRUE(FileExists(path("rep?rt.htm")));
    EXPECT_FALSE(FileExists(path("*.txt")));           // only the hidden file matches
    EXPECT_FALSE(FileExists(path("reports/*.htm")));   // only a folder matches
    EXPECT_FALSE(FileExists(path("nowhere/*.htm")));
    EXPECT_FALSE(FileExists(path("*/report.htm")));
}

TEST_F(SharedTest, ShowMessageTitlesAndAnswers)
{
    // An empty title is filled in by ShowMessage and written back to the caller's variable:
    // "Action" for a yes/no question, "Message" otherwise. A title already set is kept.
    QString title;
    responder().answerNext(vbNo);
    EXPECT_EQ(ShowMessage("Permanently delete this user?", vbYesNo | vbQuestion, title), vbNo);
    EXPECT_EQ(title, "Action");
    responder().answerNext(vbYes);
    // 36 is vbYesNo (4) plus vbQuestion (32), the same style as in the call above.
    EXPECT_EQ(ShowMessage("Delete?", 36), vbYes);

    title.clear();
    responder().answerNext(vbOK);
    EXPECT_EQ(ShowMessage("Saved.", vbInformation, title), 0);
    EXPECT_EQ(title, "Message");

    title = "Backup";
    responder().answerNext(vbYes);
    EXPECT_EQ(ShowMessage("Go on?", vbYesNo | vbQuestion, title), vbYes);
    EXPECT_EQ(title, "Backup");
    responder().answerNext(vbYes);
    // The question icon is part of the condition: vbYesNo alone gives 0 even when the answer is
    // vbYes, so a caller that needs the answer must pass both flags.
    EXPECT_EQ(ShowMessage("Go on?", vbYesNo, title), 0);   // other buttons: always 0

    const auto& shown = responder().messages();
    // An assertion, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].prompt, "Permanently delete this user?");
    EXPECT_EQ(shown[0].style, 36);
    EXPECT_EQ(shown[0].title, "Action");
    EXPECT_EQ(shown[1].title, "Action");
    EXPECT_EQ(shown[2].prompt, "Saved.");
    EXPECT_EQ(shown[2].style, vbInformation);
    EXPECT_EQ(shown[2].title, "Message");
    EXPECT_EQ(shown[3].title, "Backup");
    EXPECT_EQ(shown[4].style, vbYesNo);
}

TEST_F(SharedTest, ShowMessageTranslatesOnlyYesNoQuestions)
{
    ASSERT_NO_THROW(OpenDatabases());
    // Both prompts get a German row, so "Saved." staying English below is due to its style, not to
    // a missing translation.
    Exec(ProgramDb(), "INSERT INTO translations (english, German) VALUES ('Delete?', 'Löschen?'), ('Saved.', 'Gespeichert.')");
    LanguageColumn = FindLanguageColumn("German");   // as the user switch sets it
    ASSERT_GT(LanguageColumn, 1);
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    ShowMessage("Delete?", 36);
    ShowMessage("Saved.", vbInformation);
    EXPECT_EQ(responder().messageTexts(), QStringList({QString::fromUtf8("Löschen?"), "Saved."}));
}

TEST(CurrentUserTest, OnlyANumberFromOneUpIsAUser)
{
    // This test has no fixture, so it restores the global itself. The checks are EXPECT and not
    // ASSERT, which would return early and skip the restoring line.
    const QString saved = CurrentUserId;
    for (const char* text : {"", "abc", "0", "-3", "1.5"}) {
        CurrentUserId = QString::fromLatin1(text);
        EXPECT_FALSE(CurrentUser().has_value()) << text;
    }
    CurrentUserId = " 7 ";
    EXPECT_EQ(CurrentUser(), 7);
    CurrentUserId = saved;
}

} // namespace
