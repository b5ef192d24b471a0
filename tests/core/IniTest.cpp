/*
 * Checks reading and writing of ini files and the time and number settings taken from the locale.
 * The file tests put exact bytes into the test folder, call ReadIni or WriteIni, and compare
 * either the value or the whole file, so a change to a line that was not written shows up too.
 * Reads and writes that name no file go to qv.ini in that folder. The last two tests need a
 * process started under another locale, so they run themselves again in a child. No database is
 * opened.
 */
#include "core/Ini.h"
#include "core/Paths.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace qv;
using qv::test::QvTest;

namespace {

class IniTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    // Replaces the whole file, as WriteOnly truncates. The file is closed when f goes out of
    // scope, so the bytes are on hand for the next ReadIni. A failed ASSERT_TRUE leaves this
    // helper but not the test that called it.
    void writeFile(const QString& name, const QByteArray& text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened gives the same empty result as an empty one, so the tests
    // compare against text that is not empty.
    QByteArray readFile(const QString& name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniTest, SectionsAndKeysAreFoundRegardlessOfCase)
{
    writeFile("qv.ini", "[PROGRAM]\npath=x\n");
    EXPECT_EQ(ReadIni("Program", "Path"), "x");
    EXPECT_EQ(ReadIni("program", "PATH"), "x");
}

TEST_F(IniTest, MissingAndEmptyReadAsEmpty)
{
    EXPECT_EQ(ReadIni("Program", "Path"), "");   // no file
    writeFile("qv.ini", "[Program]\nPath=\nOther=1\n[Window]\n");
    EXPECT_EQ(ReadIni("Program", "Path"), "");     // empty value
    EXPECT_EQ(ReadIni("Program", "Missing"), "");  // missing key
    EXPECT_EQ(ReadIni("Nowhere", "Other"), "");    // missing section
    EXPECT_EQ(ReadIni("Window", "Other"), "");     // key of another section
}

TEST_F(IniTest, ValuesAreRawAndCutAt2047Characters)
{
    // 3000 characters go in and the first 2047 come back, without an error. The quotes on the next
    // key are part of its value and are not stripped.
    const QByteArray longValue(3000, 'v');
    writeFile("qv.ini", "[Program]\nLong=" + longValue + "\nQuoted=\"a, b\"\n");
    EXPECT_EQ(ReadIni("Program", "Long"), QString(2047, 'v'));
    EXPECT_EQ(ReadIni("Program", "Quoted"), "\"a, b\"");
}

TEST_F(IniTest, FileNameRuleResolvesRelativeNamesOnce)
{
    writeFile("qv.ini", "[Program]\nPath=x\n");
    // The name is passed by reference and comes back as the full path. Callers may hand the same
    // variable in again, so a full path must pass through unchanged and not be joined to the
    // folder a second time.
    QString name = "qv.ini";
    EXPECT_EQ(ReadIni("Program", "Path", name), "x");
    EXPECT_EQ(name, path("qv.ini"));
    EXPECT_EQ(ReadIni("Program", "Path", name), "x");   // the full path again
    EXPECT_EQ(name, path("qv.ini"));

    QString sub = "hrm/file.ini";
    // The value is of no interest here, only what the call does to the name.
    ReadIni("Params", "Version", sub);
    EXPECT_EQ(sub, path("hrm/file.ini"));
}

TEST_F(IniTest, FirstWriteCreatesTheFileAndSection)
{
    EXPECT_TRUE(WriteIni("Window", "Color", "255"));
    EXPECT_EQ(readFile("qv.ini"), "[Window]\nColor=255\n");
}

TEST_F(IniTest, WriteKeepsEveryOtherLine)
{
    writeFile("qv.ini", "; comment\n[Program]\nPath=old\n\n[Window]\nStyle=2\n; trailing\n");
    // The three writes cover the three cases. Path is replaced where it stands and keeps the
    // spelling of the file, not that of the call; Color is new and goes to the end of its section,
    // after the trailing comment; Online is a new section and goes to the end of the file.
    EXPECT_TRUE(WriteIni("program", "PATH", "new"));
    EXPECT_TRUE(WriteIni("Window", "Color", "1"));
    EXPECT_TRUE(WriteIni("Online", "UserName", "me"));
    EXPECT_EQ(readFile("qv.ini"),
              "; comment\n[Program]\nPath=new\n\n[Window]\nStyle=2\n; trailing\nColor=1\n[Online]\nUserName=me\n");
}

// Files written by other programs: their line ends, byte-order mark and
// Latin-1 text stay as they were on every line that is not written.
TEST_F(IniTest, WritesKeepOtherLinesByteForByte)
{
    auto fixture = [](const char* name) {
        QFile f(qv::test::TestDataDir() + QStringLiteral("/ini/") + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };

    const QByteArray latin1 = fixture("latin1.ini");
    writeFile("qv.ini", latin1);
    EXPECT_EQ(ReadIni("Online", "UserName"), QString::fromUtf8("Jürgen"));
    EXPECT_TRUE(WriteIni("Window", "Color", "2"));
    EXPECT_TRUE(WriteIni("Window", "Style", QString::fromUtf8("Zoë")));
    // The expected bytes are made from the fixture itself, so every byte outside the replaced text
    // must match. \xEB is ë as one Latin-1 byte; in UTF-8 it would take two.
    QByteArray want = latin1;
    want.replace("Color=1", "Color=2\r\nStyle=Zo\xEB\r\n");
    EXPECT_EQ(readFile("qv.ini"), want) << "written lines are Latin-1, with the file's CRLF";
    EXPECT_EQ(ReadIni("Window", "Style"), QString::fromUtf8("Zoë"));

    EXPECT_TRUE(WriteIni("Window", "Style", QString::fromUtf8("Юрий")));
    EXPECT_EQ(ReadIni("Online", "UserName"), QString::fromUtf8("Jürgen")) << "a text Latin-1 lacks makes the file UTF-8";
    EXPECT_EQ(ReadIni("Window", "Style"), QString::fromUtf8("Юрий"));

    const QByteArray bom = fixture("bom-crlf.ini");
    writeFile("qv.ini", bom);
    EXPECT_TRUE(WriteIni("Program", "Path", "/data/qv"));
    EXPECT_TRUE(WriteIni("Online", "UserName", QString::fromUtf8("Jürgen")));
    // The byte-order mark comes along with the copy. Here ü must be written as the two UTF-8 bytes
    // C3 BC, unlike in the Latin-1 file above.
    want = bom;
    want.replace("Path=\r\n", "Path=/data/qv\r\n");
    want += QByteArray("[Online]\r\nUserName=J\xC3\xBCrgen\r\n");
    EXPECT_EQ(readFile("qv.ini"), want);
    EXPECT_EQ(ReadIni("Program", "Path"), "/data/qv");
}

// A Latin-1 file whose last byte would start a UTF-8 sequence is still Latin-1,
// when read and when a later write adds to it.
TEST_F(IniTest, LatinOneFileEndingInALeadByteStaysLatinOne)
{
    // E9 is é in Latin-1 but opens a three-byte sequence in UTF-8, and here the file ends right
    // after it. The last line also has no line end, so the write has to add one before the new
    // key.
    writeFile("qv.ini", QByteArray("[Home]\nTown=Caf\xE9"));
    EXPECT_EQ(ReadIni("Home", "Town"), QString::fromUtf8("Café"));
    EXPECT_TRUE(WriteIni("Home", "Street", QString::fromUtf8("Rue Hélène")));
    EXPECT_EQ(readFile("qv.ini"), QByteArray("[Home]\nTown=Caf\xE9\nStreet=Rue H\xE9l\xE8ne\n"));
    EXPECT_EQ(ReadIni("Home", "Town"), QString::fromUtf8("Café"));
}

TEST_F(IniTest, WriteIntoMissingFolderFailsAndSaysWhy)
{
    // The answer must be queued first, because the message comes up while WriteIni is still
    // running.
    responder().answerNext(vbOK);
    EXPECT_FALSE(WriteIni("Program", "Path", "x", path("no/such/folder/qv.ini")));
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"The setting could not be saved: " + QDir::toNativeSeparators(path("no/such/folder/qv.ini"))
                          + " could not be written: no such file or directory."});
}

TEST_F(IniTest, TimeFormatPictureMarksTwelveHourClock)
{
    EXPECT_TRUE(LocaleTimeFormat(QLocale("en_US")).contains("tt"));
    EXPECT_FALSE(LocaleTimeFormat(QLocale("de_DE")).contains("tt"));
    EXPECT_TRUE(LocaleTimeFormat(QLocale("de_DE")).startsWith("HH"));
}

TEST_F(IniTest, TimeFormatUnderUsLocale)
{
    // The first process only starts this same test again under the wanted locale and reports how
    // that went; the checks below run in the child.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("en_US.UTF-8"));
        return;
    }
    EXPECT_TRUE(GetLocaleTimeFormat().contains("tt")) << GetLocaleTimeFormat().toStdString();
    EXPECT_EQ(GetIntlSetting("sDecimal"), ".");
}

TEST_F(IniTest, TimeFormatAndDecimalUnderGermanLocale)
{
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    EXPECT_FALSE(GetLocaleTimeFormat().contains("tt")) << GetLocaleTimeFormat().toStdString();
    EXPECT_EQ(GetIntlSetting("sDecimal"), ",");
    EXPECT_EQ(GetIntlSetting("sCurrency"), QString::fromUtf8("€"));
    EXPECT_EQ(GetIntlSetting("sNoSuchKey"), "");
}

} // namespace
