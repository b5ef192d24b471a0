/*
 * Checks how a complete UserSettings value is written to and replaced in the user database,
 * without any window. SaveUserSettings gets no id to create a user and an id to change one; the
 * tests then read User_Info, user_assessments, user_intensity and user_hrm directly to see that
 * the four tables move together. Failures are provoked by a missing row or a dropped table, and
 * the name lookup is tried with and without an id to leave out.
 */
#include "core/Database.h"
#include "profile/UserInfoRows.h"
#include "support/Fixture.h"

using namespace qv;
using qv::test::QvTest;

namespace {

class UserInfoRowsTest : public QvTest {
protected:
    static UserSettings Ann()
    {
        UserSettings s;
        s.profile.name = "Ann";
        s.profile.yearOfBirth = 1980;
        s.profile.sex = "F";
        s.profile.unit = "kg";
        s.profile.height = 170.5;
        s.profile.currentWeight = 61;
        s.profile.category = "Strength Training";
        s.profile.showCardio = false;
        s.profile.email = "ann@example.org";
        s.assessment = {{"Heart:", "", ""}, {"Do you smoke?", "No", "never"}};
        // Index i holds effort level i + 1: i = 0 gives 0.01 and "level 1", i = 9 gives 0.1 and
        // "level 10".
        for (int i = 0; i < 10; ++i) s.burnRates[i] = {0.01 * (i + 1), QString("level %1").arg(i + 1)};
        s.heartRate.model = "Karvonen";
        s.heartRate.resting = 60;
        s.heartRate.maximum = 180;
        // The array is flat, running from the first zone's lower bound to the last zone's upper
        // bound: element 0 (100) is read back as Z1Lower and element 9 (109) as Z5Upper.
        for (int i = 0; i < 10; ++i) s.heartRate.zones[i] = 100 + i;
        s.heartRate.trainingLower = 120;
        s.heartRate.trainingUpper = 150;
        return s;
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // literal from the test; the id is bound.
    QVariant info(qint64 id, const QString& column)
    {
        return Scalar(UserDb(), "SELECT " + column + " FROM User_Info WHERE User_ID = ?", {id});
    }
    int rowsOf(const QString& table, qint64 id)
    {
        return count(UserDb(), "SELECT COUNT(*) FROM " + table + " WHERE User_ID = ?", {id});
    }
};

TEST_F(UserInfoRowsTest, CreatingWritesEveryPartWithTheNewUsersDefaultsAndChangingKeepsThem)
{
    // With Bob stored first, a save that returned or changed the first row instead of the new one
    // would show.
    Exec(UserDb(), "INSERT INTO User_Info (Name) VALUES ('Bob')");
    const std::optional<QSqlRecord> created = SaveUserSettings(std::nullopt, Ann());
    ASSERT_TRUE(created);
    const qint64 id = created->value("User_ID").toLongLong();
    EXPECT_EQ(created->value("Name").toString(), "Ann") << "the row returned is the new one, not Bob's";
    EXPECT_EQ(info(id, "personal_measurements").toString(), "kg");
    EXPECT_EQ(info(id, "WorkoutIn").toString(), "kg");
    EXPECT_DOUBLE_EQ(info(id, "height").toDouble(), 170.5);
    EXPECT_EQ(info(id, "showcardio").toInt(), 0);
    EXPECT_EQ(info(id, "showwellness").toInt(), 1);
    EXPECT_EQ(info(id, "StartDate").toString(), "2026-01-15");
    EXPECT_EQ(info(id, "AutoGoals").toInt(), 1);
    EXPECT_EQ(info(id, "minweight").toInt(), 5);
    // In SQLite joining with NULL gives NULL, and group_concat skips it, so the heading appears
    // only if its blank answer and comment are stored as empty strings. "Heart:" brings its own
    // colon, hence three in a row.
    EXPECT_EQ(Scalar(UserDb(), "SELECT group_concat(WORDER || ':' || Question || ':' || Answer || ':' || Comments, '|')"
                               " FROM user_assessments WHERE User_ID = ?", {id}).toString(),
              "1:Heart:::|2:Do you smoke?:No:never");
    EXPECT_EQ(rowsOf("user_intensity", id), 10);
    EXPECT_EQ(Scalar(UserDb(), "SELECT \"Desc\" FROM user_intensity WHERE User_ID = ? AND intensity = 10", {id}).toString(),
              "level 10");
    EXPECT_EQ(Scalar(UserDb(), "SELECT hr_model || ' ' || RESTING_HR || ' ' || Z1Lower || ' ' || Z5Upper || ' ' || trainingUpper"
                               " FROM user_hrm WHERE User_ID = ?", {id}).toString(),
              "Karvonen 60.0 100.0 109.0 150.0");

    // These values differ from the new-user defaults, so a change that wrote the defaults again
    // would be caught below.
    Exec(UserDb(), "UPDATE User_Info SET StartDate = '2025-05-05', AutoGoals = 0 WHERE User_ID = ?", {id});
    UserSettings changed = Ann();
    changed.profile.name = "Ann B";
    // Two answers shrink to one, so the old rows have to be removed rather than merely overwritten
    // by position.
    changed.assessment = {{"Only:", "", ""}};
    changed.heartRate.resting = 55;
    ASSERT_TRUE(SaveUserSettings(id, changed));
    EXPECT_EQ(info(id, "Name").toString(), "Ann B");
    EXPECT_EQ(info(id, "StartDate").toString(), "2025-05-05") << "left to the training settings";
    EXPECT_EQ(info(id, "AutoGoals").toInt(), 0);
    EXPECT_EQ(rowsOf("user_assessments", id), 1);
    EXPECT_EQ(rowsOf("user_intensity", id), 10);
    EXPECT_EQ(rowsOf("user_hrm", id), 1) << "the heart-rate row is rewritten, not added";
    EXPECT_EQ(Scalar(UserDb(), "SELECT RESTING_HR FROM user_hrm WHERE User_ID = ?", {id}).toInt(), 55);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 2);
}

TEST_F(UserInfoRowsTest, ASaveLandsWholeOrNotAtAll)
{
    // An unknown id gives an empty result, not an exception, and must not leave child rows for a
    // user that does not exist.
    EXPECT_FALSE(SaveUserSettings(42, Ann())) << "no row to change";
    EXPECT_EQ(rowsOf("user_assessments", 42) + rowsOf("user_intensity", 42) + rowsOf("user_hrm", 42), 0);

    const qint64 id = SaveUserSettings(std::nullopt, Ann())->value("User_ID").toLongLong();
    // Without this table the heart-rate part of the save cannot succeed, while the other parts
    // still could.
    Exec(UserDb(), "DROP TABLE user_hrm");
    UserSettings changed = Ann();
    changed.profile.name = "Changed";
    changed.assessment.clear();
    EXPECT_THROW(SaveUserSettings(id, changed), Failure);
    EXPECT_EQ(info(id, "Name").toString(), "Ann");
    // The failed save carried an empty assessment, so two surviving rows show that their removal
    // was undone too.
    EXPECT_EQ(rowsOf("user_assessments", id), 2);
    EXPECT_THROW(SaveUserSettings(std::nullopt, changed), Failure);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 1);
}

TEST_F(UserInfoRowsTest, ANameIsTakenWhateverItsCaseByAnotherUserOnly)
{
    const qint64 id = SaveUserSettings(std::nullopt, Ann())->value("User_ID").toLongLong();
    EXPECT_TRUE(UserNameTaken("aNN"));
    EXPECT_FALSE(UserNameTaken("ANN", id)) << "the user's own name";
    // The id passed is the one user to ignore. With id + 1 Ann's row is no longer exempt, so her
    // name counts as taken.
    EXPECT_TRUE(UserNameTaken("ann", id + 1));
    // The quote and the SQL after it must be compared as plain text; the next check still finds
    // the table and its row.
    EXPECT_FALSE(UserNameTaken("Ann'; DROP TABLE User_Info; --"));
    EXPECT_TRUE(AnyUserStored());

    // Letters of any script fold too.
    AddUser("Zoë");
    EXPECT_TRUE(UserNameTaken("ZOË"));
}

} // namespace
