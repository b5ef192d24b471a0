// The day's log as the sync service takes it: element names, the document of
// a reviewed day, what the choices leave out, and values whatever the locale.
#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/globals.h"
#include "online/DayDocument.h"
#include "online/DaySyncRows.h"
#include "support/Fixture.h"
#include "support/Golden.h"

#include <QMap>
#include <QXmlStreamReader>

using namespace qv;
using namespace qv::test;

namespace {

// The one day all the rows below belong to, written the way the date columns hold it.
const QString Day = "2026-03-05";

// An XML name may not start with a digit or a hyphen, so those get an underscore in front, while a
// hyphen further in stays. Spaces and colons become underscores, a colon being the mark of a
// namespace prefix. Letters outside ASCII are valid and kept, and an empty name still gives a
// usable one.
TEST(DayDocumentNamesTest, AColumnNameBecomesAnXmlName)
{
    const std::pair<QString, QString> cases[] = {
        {"Vitamin A", "Vitamin_A"},   {"1MinRecovery", "_1MinRecovery"}, {"Fat-Saturated", "Fat-Saturated"},
        {"Niacin B3", "Niacin_B3"},   {"a:b", "a_b"},                     {"-x", "_-x"},
        {"", "_"},                    {"Größe", "Größe"},                 {"WORDER", "WORDER"},
    };
    for (const auto& [column, name] : cases) EXPECT_EQ(XmlElementName(column), name) << column.toStdString();
}

// Each element of the document as "path=text", in document order; the reader's
// error, if any, as the last entry.
QStringList Elements(const QString& document)
{
    QXmlStreamReader xml(document);
    QStringList path, out;
    // atEnd also turns true after an error, so a broken document ends the loop instead of hanging
    // it.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << xml.name().toString();
        } else if (token == QXmlStreamReader::Characters) {
            // The reader may hand over one text in several pieces; a piece whose path matches the
            // last entry is added to it. An element without text of its own gives no entry.
            if (!out.isEmpty() && out.last().startsWith(path.join('/') + '=')) out.last() += xml.text().toString();
            else out << path.join('/') + '=' + xml.text().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    if (xml.hasError()) out << "error: " + xml.errorString();
    return out;
}

class DayDocumentTest : public QvTest {
protected:
    // The user is made current because document() takes the person's name from the global
    // CurrentUserName.
    void SetUp() override
    {
        QvTest::SetUp();
        user = AddUser("Alice");
        SetCurrentUser(user);
    }
    // A day of one workout of two lines, a cardio entry not complete with its
    // icon 3, a weigh-in and a journal entry, and two foods, one of a meal
    // since deleted.
    void fillDay()
    {
        // The calendar row comes first because its returned id is the key that ties the detail
        // rows to it.
        const int legs = AddCalendarRow(user, {.date = Day, .activity = Activity::Strength, .name = "Legs & Back",
                                               .startTime = "06:15 PM", .endTime = "07:00 PM",
                                               .intensity = QVariant("6 Focused effort"), .complete = true});
        // The & and < in the name and comment must be escaped in the document, and the second line
        // leaves its comment NULL.
        Exec(UserDb(), "INSERT INTO Daily_Weights (key, User_ID, Date, Name, WORDER, Exdone, exercise, \"Group\", "
                       "Sets, reps, weight, Comments) VALUES (?, ?, ?, 'Legs & Back', 1, 1, 'Squat', 'Legs', 3, 10, "
                       "100.5, 'R&D <x>'), (?, ?, ?, 'Legs & Back', 2, 0, 'Lunge', 'Legs', 2, 12, 20, NULL)",
             {legs, user, Day, legs, user, Day});
        const int run = AddCalendarRow(user, {.date = Day, .activity = Activity::Exercise, .name = "Run",
                                              .startTime = "07:30 AM", .complete = false, .image = 3});
        Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, key, Date, Name, distance, distanceunit, duration, "
                       "\"1MinRecovery\", starttime) VALUES (?, ?, ?, 'Run', 1.5, 'km', '00:30:00', 20, '07:30 AM')",
             {user, run, Day});
        AddCalendarRow(user, {.date = Day, .activity = Activity::WeighIn, .name = "Weigh In"});
        AddCalendarRow(user, {.date = Day, .activity = Activity::Journal, .name = "Diary", .comment = "private"});
        Exec(UserDb(), "INSERT INTO user_meals (user_id, meal) VALUES (?, 'Breakfast')", {user});
        // The highest id is the meal just inserted. The second food below uses 999, an id without
        // a meal, and has neither amount nor protein.
        const QVariant breakfast = Scalar(UserDb(), "SELECT max(meal_id) FROM user_meals");
        Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, Date, meal_id, meal_name, food_id, Name, Type, amount, "
                       "Measure, Calories, Protein) VALUES (?, ?, ?, 'Breakfast', 7, 'Oats', 'Foods', 1.5, 'cup', "
                       "150, 5.25), (?, ?, 999, 'Gone', 8, 'Apple', 'Foods', NULL, '', 80, NULL)",
             {user, Day, breakfast, user, Day});
    }
    // Builds the document from what is stored, adding the two names that ReadDayLog is not given.
    // The space after bob is deliberate: the empty calendar test expects it unchanged. With no
    // choice given, strength, cardio and nutrition all go.
    QString document(const DayChoice& choice = {})
    {
        SyncDayLog log = ReadDayLog(user, Day);
        log.userName = "bob ";
        log.personName = CurrentUserName;
        return DayDocument(log, choice);
    }

    qint64 user = 0;
};

TEST_F(DayDocumentTest, NoTwoColumnsOfTheSentTablesShareAnElementName)
{
    QMap<QString, QString> columnOf;
    for (const char* table : {"Daily_Weights", "daily_exercise", "daily_nutrition"}) {
        const QStringList columns = SentColumns(table);
        EXPECT_FALSE(columns.isEmpty()) << table;
        for (const QString& column : columns) {
            const QString name = XmlElementName(column);
            // value() falls back to the column itself when the name is new, so this fails only if
            // a different column already took the name. The same column in two tables, such as
            // Date, is fine. One map serves all three tables, so clashes between tables are found
            // too.
            EXPECT_EQ(columnOf.value(name, column), column) << table << ": " << name.toStdString();
            columnOf.insert(name, column);
        }
    }
    // The first and last names pin the range of columns sent, so a change at either end of a list
    // shows up here.
    EXPECT_EQ(SentColumns("Daily_Weights").first(), "WORDER");
    EXPECT_EQ(SentColumns("Daily_Weights").last(), "duration") << "the table's own key is not sent";
    EXPECT_EQ(SentColumns("daily_exercise").first(), "Date");
    EXPECT_EQ(SentColumns("daily_exercise").last(), "SubPhase");
    EXPECT_EQ(SentColumns("daily_nutrition").first(), "Date");
}

TEST_F(DayDocumentTest, TheDayIsWrittenAsReviewedAndReadsBack)
{
    fillDay();
    const QString doc = document();
    // Compares the whole document byte for byte. The checks after it parse it again, so a golden
    // file that was itself not well formed would still be noticed.
    ExpectGolden(doc.toUtf8(), "online/day_document.xml");
    const QStringList elements = Elements(doc);
    ASSERT_FALSE(elements.isEmpty());
    EXPECT_FALSE(elements.last().startsWith("error")) << elements.last().toStdString();
    // The stored text comes back exactly, so it was escaped once and not twice.
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Strength/ExerciseText/Comments=R&D <x>"));
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Name=Legs & Back"));
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Cardio/CardioText/distance=1.5"));
    EXPECT_FALSE(doc.contains("Diary")) << "journal entries are not sent";
}

TEST_F(DayDocumentTest, AnItemWhoseKindIsNotChosenGoesWithItsDateAndNameOnly)
{
    fillDay();
    const QString doc = document({.nutrition = false, .strength = false, .cardio = true});
    EXPECT_FALSE(doc.contains("<Strength>"));
    EXPECT_FALSE(doc.contains("ExerciseText"));
    // The event is not dropped: it stays as a bare date and name, without its times or its lines.
    EXPECT_TRUE(doc.contains("<Event><Date>2026-03-05</Date><Name>Legs &amp; Back</Name></Event>"));
    EXPECT_TRUE(doc.contains("<Cardio>"));
    EXPECT_FALSE(doc.contains("<Nutrition>"));
}

TEST_F(DayDocumentTest, AJournalEntryAloneGivesAnEmptyCalendar)
{
    AddCalendarRow(user, {.date = Day, .activity = Activity::Journal, .name = "Diary"});
    // A journal entry counts as something to sync although it is never sent, so such a day passes
    // this check and still gives a calendar without events.
    EXPECT_TRUE(DayHasAnythingToSync(user, Day));
    EXPECT_FALSE(DayHasAnythingToSync(user, "2026-03-06"));
    EXPECT_EQ(document(), "<Quorvane6><User><Name>bob </Name></User><Calendar></Calendar></Quorvane6>");
}

TEST_F(DayDocumentTest, NumbersAndDatesAreWrittenAlikeInEveryLocale)
{
    // The normal run starts this test again in a process with a German locale, where a decimal
    // comma is usual, and returns; the checks below run in that child.
    if (!InLocaleChild()) {
        EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    fillDay();
    const QStringList elements = Elements(document());
    // Formatting by locale would give 1,5 here, and 5,25 in the next check.
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Cardio/CardioText/distance=1.5"));
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Nutrition/NutritionText/Protein=5.25"));
    EXPECT_TRUE(elements.contains("Quorvane6/Calendar/Event/Date=2026-03-05"));
}

} // namespace
