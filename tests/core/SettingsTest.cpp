/*
 * Checks the settings against the text of qv.ini: what each getter makes of absent, odd or
 * out-of-range values, which section and key each setter writes, and what the person is told when
 * the file cannot be written. The tests put a file into the fixture's folder, call the static
 * Settings functions and compare the results as values or text. Since the file is replaced between
 * cases, the getters have to follow it and not hold on to an earlier value.
 */
#include "core/Ini.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <functional>

using namespace qv;
using qv::test::QvTest;

namespace {

class SettingsTest : public QvTest {
protected:
    // The settings live in qv.ini alone, so these tests run without the databases.
    bool openDatabasesAtSetUp() const override { return false; }
    void writeIni(const QByteArray& text)
    {
        // Replaces the whole file with exactly these bytes, line ends and blanks included. The
        // file is closed when f goes out of scope, so a getter called next sees all of it.
        QFile f(path("qv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

// Makes a missing time comparable as text. The 24-hour form shows how an entry was understood:
// "7:30 am" gives "07:30".
QString timeText(const std::optional<QTime>& t) { return t ? t->toString("HH:mm") : QStringLiteral("none"); }

TEST_F(SettingsTest, EachKeyIsDeclaredOnce)
{
    QSet<QString> seen;
    for (const SettingKey& row : SettingTable) {
        // Lower case makes two rows that differ only in their letters' case count as one key. The
        // section is part of the name, so two sections may each have a key of the same name.
        const QString name = QString::fromLatin1(row.section).toLower() + '/' + QString::fromLatin1(row.key).toLower();
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }
}

// The fallbacks differ from key to key. FirstDay takes 6, but 7 and "Monday" give 0. An empty
// calview gives its default 3, while "abc" gives 0. Style reads "2.5" as 2 but falls back to 3 for
// 0, 40000 and "2x". Water accepts 2 and turns 3 or -1 into 0. WaterGoal reads the number a text
// begins with, so "8.5 cups" is 8.5, and a number too large for a double, 1e999, gives 0.
TEST_F(SettingsTest, StoredValuesAreReadByEachKeysRule)
{
    struct Case {
        // The whole text of qv.ini; an empty one stands for no file at all.
        const char* file;
        // Gives its result as text, so that one table can hold numbers, times, flags and strings.
        std::function<QString()> read;
        const char* expected;
    };
    // Wraps a getter that returns an int. Getters of other types need a lambda of their own in the
    // table.
    const auto number = [](int (*f)()) { return [f] { return QString::number(f()); }; };
    // Blanks around a value are dropped, as in " DejaVu Serif ". A time that cannot be read counts
    // as no time. The flags do not share one spelling: newsbar is on for "True" but not for
    // "true", while usedefaulttime stays off for "True", and timermode is on for 2. A change to
    // one getter's rule should therefore not be carried over to the others.
    const Case cases[] = {
        {"", [] { return Settings::dataFolder(); }, ""},   // no file: every default
        {"", number(Settings::firstDay), "0"},
        {"", [] { return Settings::logFont(); }, ""},
        {"", number(Settings::calendarView), "3"},
        {"", [] { return timeText(Settings::workStartTime()); }, "none"},
        {"", [] { return QString::number(Settings::newsBar()); }, "0"},
        {"", number(Settings::windowStyle), "3"},
        {"", [] { return Settings::windowColor(); }, "14737632"},
        {"", [] { return Settings::webSite(); }, "https://www.quorvane.com"},

        {"[program]\npath=x\n", [] { return Settings::dataFolder(); }, ""},   // one character: the program folder
        {"[Program]\nPath=/data/qv\n", [] { return Settings::dataFolder(); }, "/data/qv"},
        {"[Program]\nFirstDay= 6 \n", number(Settings::firstDay), "6"},
        {"[Program]\nFirstDay=7\n", number(Settings::firstDay), "0"},
        {"[Program]\nFirstDay=Monday\n", number(Settings::firstDay), "0"},
        {"[Program]\nLogFont= DejaVu Serif \n", [] { return Settings::logFont(); }, "DejaVu Serif"},
        {"[Program]\ncalview=\n", number(Settings::calendarView), "3"},
        {"[Program]\ncalview=abc\n", number(Settings::calendarView), "0"},
        {"[Program]\ncalview=4\n", number(Settings::calendarView), "4"},
        {"[Program]\nworkStartTime=7:30 am\n", [] { return timeText(Settings::workStartTime()); }, "07:30"},
        {"[Program]\nworkEndTime=18:15\n", [] { return timeText(Settings::workEndTime()); }, "18:15"},
        {"[Program]\nworkEndTime=later\n", [] { return timeText(Settings::workEndTime()); }, "none"},
        {"[Window]\nnewsbar=true\n", [] { return QString::number(Settings::newsBar()); }, "0"},
        {"[Window]\nnewsbar=True\n", [] { return QString::number(Settings::newsBar()); }, "1"},
        {"[Window]\nStyle=2.5\n", number(Settings::windowStyle), "2"},
        {"[Window]\nStyle=1\n", number(Settings::windowStyle), "1"},
        {"[Window]\nStyle=0\n", number(Settings::windowStyle), "3"},
        {"[Window]\nStyle=40000\n", number(Settings::windowStyle), "3"},
        {"[Window]\nStyle=2x\n", number(Settings::windowStyle), "3"},
        {"[Window]\nColor=255\n", [] { return Settings::windowColor(); }, "255"},
        {"[Online]\nWebSite= https://example.org \n", [] { return Settings::webSite(); }, "https://example.org"},
        {"", number(Settings::waterUnit), "0"},
        {"[Program]\nWater=2\n", number(Settings::waterUnit), "2"},
        {"[Program]\nWater= 1 \n", number(Settings::waterUnit), "1"},
        {"[Program]\nWater=3\n", number(Settings::waterUnit), "0"},
        {"[Program]\nWater=-1\n", number(Settings::waterUnit), "0"},
        {"[Program]\nWater=x\n", number(Settings::waterUnit), "0"},
        {"", [] { return QString::number(Settings::waterGoal()); }, "0"},
        {"[Program]\nWaterGoal=8.5 cups\n", [] { return QString::number(Settings::waterGoal()); }, "8.5"},
        {"[Program]\nWaterGoal=lots\n", [] { return QString::number(Settings::waterGoal()); }, "0"},
        {"[Program]\nWaterGoal=1e999\n", [] { return QString::number(Settings::waterGoal()); }, "0"},
        {"[Window]\npace=min/km\n", [] { return Settings::pace(); }, "min/km"},
        // The rest timer's sounds are on unless the key says otherwise than "1".
        {"", [] { return QString::number(Settings::playTicks()); }, "1"},
        {"[Program]\nnoticks=0\n", [] { return QString::number(Settings::playTicks()); }, "0"},
        {"[Program]\nnobells=yes\n", [] { return QString::number(Settings::playBells()); }, "0"},
        {"[Program]\nnobells=1\n", [] { return QString::number(Settings::playBells()); }, "1"},
        {"[Program]\ntimermode=2\n", [] { return QString::number(Settings::fullWorkoutMode()); }, "1"},
        {"[Program]\ntimermode=x\n", [] { return QString::number(Settings::fullWorkoutMode()); }, "0"},
        {"[Program]\nusedefaulttime=True\n", [] { return QString::number(Settings::useDefaultTime()); }, "0"},
    };
    for (const Case& c : cases) {
        // Removed before each case, so that a case with an empty text really meets no file and not
        // the one the case before it left.
        QFile::remove(path("qv.ini"));
        if (*c.file) writeIni(c.file);
        EXPECT_EQ(c.read(), c.expected) << c.file;
    }
}

// The keys as they appear in the file, which earlier versions and the user
// may have written.
TEST_F(SettingsTest, SettersWriteTheirKeysAndGettersReadThemBack)
{
    Settings::setDataFolder("/data/qv");
    Settings::setBackupDir("/backup/qv7.mdb");
    Settings::setFirstDay(1);
    Settings::setLanguage("Deutsch");
    Settings::setLanguageIndex(2);
    Settings::setLogFont("DejaVu Sans");
    Settings::setCalendarView(2);
    Settings::setWindowStyle(2);
    Settings::setWindowColor("255");
    Settings::setWindowState(2);
    // One call writes four keys: left 15, top 30, width 9000 and height 6000.
    Settings::setWindowGeometry(QRect(15, 30, 9000, 6000));
    Settings::setWaterUnit(2);
    Settings::setWaterGoal(12.5);
    Settings::setMinWeight(5);
    Settings::setPace("mph");

    // Read back with ReadIni(), past the getters: a setter and a getter that agreed on a wrong key
    // would pass the checks further down but not this one. Renaming a key here would lose the
    // values in files that people already have.
    const struct { const char* section; const char* key; const char* value; } stored[] = {
        {"Program", "Path", "/data/qv"}, {"Program", "BackupDir", "/backup/qv7.mdb"}, {"Program", "FirstDay", "1"},
        {"Program", "Language", "Deutsch"}, {"Program", "LanguageIndex", "2"}, {"Program", "LogFont", "DejaVu Sans"},
        {"Program", "calview", "2"},     {"Window", "Style", "2"},   {"Window", "Color", "255"},
        {"Window", "State", "2"},        {"Window", "Left", "15"},   {"Window", "Top", "30"},
        {"Window", "Width", "9000"},     {"Window", "Height", "6000"},
        {"Program", "Water", "2"},       {"Program", "WaterGoal", "12.5"}, {"Program", "minweight", "5"},
        {"Window", "pace", "mph"},
    };
    for (const auto& s : stored) EXPECT_EQ(ReadIni(s.section, s.key), s.value) << s.section << "/" << s.key;

    // The same values through the getters. Most differ from the defaults, such as 2 against 3 for
    // the calendar view, so a getter that missed its key would show.
    EXPECT_EQ(Settings::dataFolder(), "/data/qv");
    EXPECT_EQ(Settings::firstDay(), 1);
    EXPECT_EQ(Settings::logFont(), "DejaVu Sans");
    EXPECT_EQ(Settings::calendarView(), 2);
    EXPECT_EQ(Settings::windowStyle(), 2);
    EXPECT_EQ(Settings::windowColor(), "255");
    EXPECT_EQ(Settings::waterUnit(), 2);
    EXPECT_EQ(Settings::waterGoal(), 12.5);
    EXPECT_EQ(Settings::pace(), "mph");
}

// A qv.ini the person made read-only keeps its bytes, and the person is told
// that the setting was not kept: once for all the keys one action writes, again
// for the next action, and not once the file takes the setting again.
TEST_F(SettingsTest, ASettingAReadOnlyFileCannotKeepIsToldOncePerAction)
{
    // The CRLF line ends and the note are there to be lost: a rewrite that tidied the file would
    // change these bytes.
    const QByteArray before("[Window]\r\nStyle=3\r\n; the person's own note\r\n");
    writeIni(before);
    const QString file = path("qv.ini");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Built with ProgramPath(), as the message names the file by its place in the program folder,
    // in the system's own form.
    const QString told = "The setting could not be saved: " + QDir::toNativeSeparators(ProgramPath("qv.ini"))
                       + " could not be written: the file is read-only.";
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };

    // The answer has to be ready before the setter runs, since the message comes up within that
    // call.
    responder().answerNext(vbOK);
    Settings::setWindowStyle(2);
    EXPECT_EQ(responder().messageTexts(), QStringList{told});
    EXPECT_EQ(bytes(), before);

    // A window's closing writes its place key by key: one box says it for all.
    QCoreApplication::processEvents();
    // Running the event loop is what parts one action from the next here. Clearing the messages
    // leaves only the second action's for the check below.
    responder().clearMessages();
    // One answer for six keys: the state, the four of the geometry and the colour.
    responder().answerNext(vbOK);
    Settings::setWindowState(0);
    Settings::setWindowGeometry(QRect(15, 30, 9000, 6000));
    Settings::setWindowColor("255");
    EXPECT_EQ(responder().messageTexts(), QStringList{told}) << "one action, one message";
    EXPECT_EQ(bytes(), before);

    // The file writable again: the setting is kept and nothing is said.
    QCoreApplication::processEvents();
    responder().clearMessages();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    Settings::setWindowStyle(2);
    EXPECT_TRUE(responder().messageTexts().isEmpty());
    // The file still held Style=3, which is also the default, so a 2 can come only from this
    // write.
    EXPECT_EQ(Settings::windowStyle(), 2);
}

} // namespace
