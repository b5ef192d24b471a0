// The cardio exercise editor's rows, without the window.
#include "CardioFixture.h"

#include "cardio/CardioRows.h"
#include "cardio/ExerciseFormRows.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Checks how exercises, their template lines and value lists are replaced, found and deleted in
// the program database. Each save is followed by a direct read of the tables, with lines() giving
// the template lines as text. The tests cover three rules: a save replaces the former content
// whole, a failed save leaves that content as it was, and names match in any letter case.
class ExerciseFormRowsTest : public CardioTest {
protected:
    // The stored lines of an exercise: field | Value | Formula | units, with
    // NULL spelled out.
    QStringList lines(const QString& name)
    {
        QSqlQuery q = Exec(ProgramDb(),
                           "SELECT Field_Name, \"Value\", Formula, units FROM exercise_templates WHERE Name = ? "
                           "ORDER BY WORDER",
                           {name});
        QStringList out;
        while (q.next()) {
            QStringList parts;
            // NULL and an empty text are different results here: a line without a formula has NULL
            // in Formula, while a blank value is stored as an empty text.
            for (int i = 0; i < 4; ++i) parts << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
            out << parts.join('|');
        }
        return out;
    }
};

TEST_F(ExerciseFormRowsTest, SaveReplacesTheRowAndLinesAndKeepsFormulasApart)
{
    const QString name = "O'Neil Run";
    // The row starts with last-used values so that the test can show what a form save does to
    // them.
    Exec(ProgramDb(), "INSERT INTO exercises (Name, category, lastDistance, lasttime) VALUES (?, 'Running', 5, '00:40:00')",
         {name});
    const qint64 before = Scalar(ProgramDb(), "SELECT exercise_id FROM exercises WHERE Name = ?", {name}).toLongLong();
    // Text that starts with an equals sign goes to Formula and leaves Value NULL, other text does
    // the reverse. The blank third line is kept as a line of its own.
    const QList<FormLine> form{{"Laps", "4", "laps"}, {"Total", "=A1*2", "meters"}, {"", "", ""}};
    SaveExerciseForm({"O'Neil Run", "Training", "Along the river"}, form);
    // Saving twice must still leave one exercise and three lines, which holds only if the former
    // lines are removed first.
    SaveExerciseForm({"O'Neil Run", "Training", "Along the river"}, form);

    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = ?", {name}), 1);
    EXPECT_EQ(lines("O'Neil Run"), (QStringList{"Laps|4|NULL|laps", "Total|NULL|=A1*2|meters", "||NULL|"}));
    QSqlQuery q = Exec(ProgramDb(), "SELECT exercise_id, category, Comments, lastDistance, lasttime FROM exercises "
                                    "WHERE Name = ?", {name});
    ASSERT_TRUE(q.next());
    // The new exercise_id shows a delete and insert, not an update, so an id read before a save no
    // longer finds the exercise. SaveLibraryExercise, by contrast, keeps the row and refreshes its
    // last-used columns.
    EXPECT_NE(q.value(0).toLongLong(), before) << "the row is replaced";
    EXPECT_EQ(q.value(1), "Training");
    EXPECT_EQ(q.value(2), "Along the river");
    EXPECT_TRUE(q.value(3).isNull() && q.value(4).isNull()) << "the last-used values go with the old row";

    DeleteExerciseForm("o'neil run");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = ?", {name}), 0);
    EXPECT_TRUE(lines("O'Neil Run").isEmpty());
}

// An exercise, its template lines and a value list are known by their name in
// any letter case of any script: every read, replace and delete finds them so.
TEST_F(ExerciseFormRowsTest, ANameIsOneNameInAnyLetterCaseOfAnyScript)
{
    const auto exercises = [this] {
        // The pattern leaves out the first letter because SQLite's own LIKE ignores case for ASCII
        // letters only. It therefore counts both spellings, and a duplicate would give 2.
        return count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name LIKE '%berlauf'");
    };
    SaveExerciseForm({"Überlauf", "Training", "first"}, {{"Laps", "4", "laps"}});
    SaveExerciseForm({"üBERLAUF", "Training", "second"}, {{"Hills", "2", ""}});
    EXPECT_EQ(exercises(), 1);
    // lines() compares the name in plain SQL, so this tells which spelling is stored: the row now
    // carries the name of the second save.
    EXPECT_EQ(lines("Überlauf"), QStringList{}) << "the former lines go";
    EXPECT_EQ(lines("üBERLAUF"), QStringList{"Hills|2|NULL|"});
    ASSERT_TRUE(ReadExerciseInfo("ÜBERLAUF"));
    EXPECT_EQ(ReadExerciseInfo("ÜBERLAUF")->comments, "second");
    ASSERT_EQ(TemplateLines("Überlauf").size(), 1);
    // TemplateLines does find the lines by the first spelling, unlike the plain comparison above.
    EXPECT_EQ(TemplateLines("Überlauf").first().fieldName, "Hills");

    // The cardio window's save refreshes that row; a category is in use by it
    // in any letter case.
    SaveLibraryExercise("ÜBERLAUF", "Training", {"Easy", 5, "km", "00:40:00"});
    EXPECT_EQ(exercises(), 1);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT lastinstruction FROM exercises WHERE Name LIKE '%berlauf'"), "Easy");
    Exec(ProgramDb(), "UPDATE exercises SET category = 'Ölberg' WHERE Name LIKE '%berlauf'");
    EXPECT_TRUE(CardioCategoryInUse("öLBERG"));

    DeleteExerciseForm("ÜBERLAUF");
    EXPECT_EQ(exercises(), 0);
    // The lines are counted separately, as they sit in their own table and could outlast the
    // exercise.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercise_templates WHERE Name LIKE '%berlauf'"), 0);

    ReplaceValueList("Äpfel", {"Boskop", "Elstar"});
    EXPECT_EQ(ValueList("äPFEL"), (QStringList{"Boskop", "Elstar"}));
    // Replacing under another spelling must remove both old items. Otherwise Boskop and Elstar
    // would still be listed beside Gala.
    ReplaceValueList("äPFEL", {"Gala"});
    EXPECT_EQ(ValueList("Äpfel"), QStringList{"Gala"});
    DeleteValueList("ÄPFEL");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM DefaultUnits WHERE name LIKE '%pfel'"), 0);
}

TEST_F(ExerciseFormRowsTest, AFailedLineLeavesTheFormerRowAndLines)
{
    SaveExerciseForm({"Hill Run", "Training", "old"}, {{"Hills", "3", ""}});
    // The trigger refuses just the line named "Bad", which comes after an acceptable one, so the
    // save fails partway. The old comment and the old line must both come back, which ties the two
    // tables into one unit of work.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON exercise_templates WHEN NEW.Field_Name = 'Bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SaveExerciseForm({"Hill Run", "Training", "new"}, {{"Good", "1", ""}, {"Bad", "2", ""}}), Failure);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Comments FROM exercises WHERE Name = 'Hill Run'"), "old");
    EXPECT_EQ(lines("Hill Run"), QStringList{"Hills|3|NULL|"});

    Exec(ProgramDb(), "CREATE TRIGGER refuse2 BEFORE INSERT ON DefaultUnits WHEN NEW.unit = 'Bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(ReplaceValueList("Weather", {"Fog", "Bad"}), Failure);
    // The test did not store these six items: "Weather" is already in the program database. "Fog"
    // must not remain from the failed replacement.
    EXPECT_EQ(ValueList("Weather").size(), 6) << "the former list stays";
}

TEST_F(ExerciseFormRowsTest, ItemsAreReadOnePerLine)
{
    const QString fifty(50, 'x');
    // Spaces around an item are trimmed and both line endings are accepted. A closing line break
    // adds no item, whereas a blank line in the middle does, and a text of nothing but blanks
    // gives an empty list. Sixty typed characters are cut to the first fifty.
    const struct {
        QString typed;
        QStringList items;
    } cases[] = {
        {"Sunny\nRain\nSnow", {"Sunny", "Rain", "Snow"}},
        {"Sunny\nRain\nSnow\n", {"Sunny", "Rain", "Snow"}},
        {"  Sunny \n\nRain", {"Sunny", "", "Rain"}},   // a blank line is an empty item
        {"Sunny\r\nRain\r\n", {"Sunny", "Rain"}},
        {"   ", {}},
        {"", {}},
        {fifty + "yyyyyyyyyy", {fifty}},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueListItems(c.typed), c.items) << c.typed.toStdString();
}

TEST_F(ExerciseFormRowsTest, AValueListIsReplacedWholeAndListedByName)
{
    // The empty item in the middle must survive storage, so that the list reads back with the same
    // positions.
    ReplaceValueList("Rider's Mood", {"Good", "", "Tired"});
    EXPECT_EQ(ValueList("rider's mood"), (QStringList{"Good", "", "Tired"}));
    EXPECT_TRUE(ValueListNames().contains("Rider's Mood"));
    ReplaceValueList("Weather", {"Fog"});
    EXPECT_EQ(ValueList("Weather"), QStringList{"Fog"});
    // A list exists only through its item rows, so replacing it with no items also takes its name
    // off the list of names.
    ReplaceValueList("Weather", {});
    EXPECT_FALSE(ValueListNames().contains("Weather"));
    DeleteValueList("Rider's Mood");
    EXPECT_FALSE(ValueListNames().contains("Rider's Mood"));
    // A NULL unit is a row without an item, which differs from the empty text stored above.
    Exec(ProgramDb(), "INSERT INTO DefaultUnits (name, unit) VALUES ('Ghost', NULL)");
    EXPECT_FALSE(ValueListNames().contains("Ghost")) << "a list of no items is no list";
}

} // namespace
} // namespace qv::test
