// The rules behind strength goals: the strength standard, suggested
// repetitions and weights, the one-rep maximum and the best logged set.
#include "LibraryFixture.h"

#include "strength/library/StrengthDefaults.h"
#include "strength/library/StrengthGoalsRows.h"

using namespace qv;
using qv::test::LibraryTest;

namespace {

class StrengthGoalsRulesTest : public LibraryTest {};

TEST_F(StrengthGoalsRulesTest, StrengthStandardInPoundsAndKilograms)
{
    // The order is bench press, dead lift, squat. The kilogram figures are whole numbers close to
    // the converted pounds: 225 lb is 102.06 kg and stands as 102, 375 lb is 170.10 kg and stands
    // as 170.
    EXPECT_EQ(StrengthStandard("Very Strong", false), (std::array<double, 3>{225, 375, 300}));
    EXPECT_EQ(StrengthStandard("Very Strong", true), (std::array<double, 3>{102, 170, 136}));
    EXPECT_EQ(StrengthStandard("Extremely Strong", true), (std::array<double, 3>{159, 216, 182}));
    EXPECT_EQ(StrengthStandard("Normal", true), (std::array<double, 3>{45, 68, 55}));
    // The level must match in case as well. A level that is not known gives an empty result, not
    // zeros.
    EXPECT_FALSE(StrengthStandard("very strong", false));
    // Index n holds the percentage for n + 1 repetitions: [0] is a single repetition at 100, [3]
    // is four at 87, and [15], the last, is sixteen at 51.
    EXPECT_EQ(DefaultRepsPercent[0], 100);
    EXPECT_EQ(DefaultRepsPercent[3], 87);
    EXPECT_EQ(DefaultRepsPercent[15], 51);
}

TEST_F(StrengthGoalsRulesTest, SuggestedRepetitions)
{
    struct Case {
        const char *type, *experience, *level;
        double reps;
    };
    // Isometric exercises go by strength level, from 10 for "Weak" up to 40 for "Extremely
    // Strong", and fall back on experience when no level is given: "Advanced" then gives 8, as on
    // a machine. Without an experience a machine exercise gets 0. The type is matched as a whole
    // word: "Stretching" gives 5, but "Stretch" is treated like the other types and gives 8.
    for (const Case& c : {Case{"Free Weights", "Beginner", "Weak", 10}, Case{"Machine", "Advanced", "", 8},
                          Case{"Machine", "", "Strong", 0}, Case{"Isometric", "Advanced", "Weak", 10},
                          Case{"Isometric", "", "Normal", 15}, Case{"Isometric", "Beginner", "Strong", 20},
                          Case{"Isometric", "Beginner", "Very Strong", 30}, Case{"Isometric", "", "Extremely Strong", 40},
                          Case{"Isometric", "Advanced", "", 8}, Case{"isometric", "Intermediate", "Weak", 10},
                          Case{"Stretch", "Advanced", "Weak", 8}, Case{"Stretching", "Advanced", "Weak", 5}})
        EXPECT_EQ(SetReps(c.type, c.experience, c.level), c.reps) << c.type << " " << c.experience << " " << c.level;
}

TEST_F(StrengthGoalsRulesTest, SuggestedWeights)
{
    struct Case {
        double bench;
        const char *level, *experience, *sex;
        double percent;
        const char* lift;
        std::optional<double> weight;
    };
    // First case: 60 % of 150 is 90, and the offset for a strong man adds 10, giving 100. A
    // beginner's weight goes down to a multiple of 5 and an advanced user's goes up, so 33 becomes
    // 30 or 35. A figure already on a multiple still moves up for the advanced user, from 100 to
    // 105.
    const Case cases[] = {
        {150, "Strong", "Beginner", "M", 60, "Bench Press", 100},
        {150, "Strong", "Advanced", "M", 60, "Bench Press", 105},
        {150, "Strong", "Beginner", "F", 60, "BENCH PRESS", 80},
        {150, "Strong", "Advanced", "F", 60, "bench press", 85},
        {100, "Normal", "Beginner", "M", 33, "Bench Press", 30},
        {100, "Normal", "Advanced", "M", 33, "Bench Press", 35},
        {100, "Normal", "Beginner", "F", 33, "Bench Press", 25},
        {100, "Normal", "Advanced", "F", 33, "Bench Press", 30},
        {100, "Very Strong", "Beginner", "M", 50, "", 30},          // no lift: the offset alone
        {100, "Very Strong", "Beginner", "M", 50, "Dead Lift", 30},
        {100, "Weak", "Beginner", "M", 50, "", 15},
        {100, "Weak", "Beginner", "F", 50, "", 10},
        {50, "Weak", "Beginner", "M", 10, "Bench Press", 10},
        {50, "Weak", "", "M", 10, "Bench Press", std::nullopt},     // -10: no goal
        {150, "Strong", "", "M", 60, "Bench Press", 100},           // no experience: unrounded
        {150, "Strong", "Beginner", "M", 0, "Bench Press", std::nullopt},
    };
    for (const Case& c : cases) {
        WeightBasis basis;
        basis.benchPress = c.bench;
        // Lifts far from the bench press make a mix-up show. "Dead Lift", written with a blank, is
        // not a known lift: its case expects the offset of 30 alone, where 50 % of 400 would have
        // brought in 200.
        basis.deadLift = 400;
        basis.squat = 300;
        basis.strengthLevel = c.level;
        basis.experience = c.experience;
        basis.sex = c.sex;
        EXPECT_EQ(SetWeight(c.percent, c.lift, basis), c.weight)
            << c.bench << " " << c.level << " " << c.experience << " " << c.sex << " " << c.percent << " " << c.lift;
    }
    // The one case with an age and with the squat as its lift, so it also shows that the basis
    // follows the lift named: 50 % of 200 is 100. Sex is not set and keeps its default.
    WeightBasis older;
    older.squat = 200;
    older.strengthLevel = "Strong";
    older.experience = "Beginner";
    older.userAge = 35;
    EXPECT_EQ(SetWeight(50, "squat", older), 95);   // 100 - 5
}

TEST_F(StrengthGoalsRulesTest, OneRepMaximum)
{
    struct Case {
        double reps, weight;
        int unit;
        std::optional<double> max;
    };
    // One repetition returns the weight itself, unrounded: 100 stays 100 with a unit of 15.
    // Otherwise the weight is divided by 1.0278 - 0.0278 x reps and rounded to the nearest unit:
    // 10 x 100 gives 133.4, so 135 by 5, and 8 x 60 gives 74.5, so 74 by 1. At 36 repetitions the
    // divisor is down to 0.027, hence 3705. From 37 on it is below zero and there is no result, as
    // with a weight of 0.
    for (const Case& c : {Case{1, 100, 15, 100}, Case{10, 100, 5, 135}, Case{8, 60, 1, 74}, Case{0, 100, 5, 95},
                          Case{40, 100, 5, std::nullopt}, Case{37, 100, 5, std::nullopt}, Case{36, 100, 5, 3705},
                          Case{8, 185, 1, 230}, Case{36, 1000, 1, 37037}, Case{5, 0, 5, std::nullopt},
                          Case{1, 0, 5, std::nullopt}})
        EXPECT_EQ(OneRepMax(c.reps, c.weight, c.unit), c.max) << c.reps << " x " << c.weight << " by " << c.unit;
    // On a weight large enough for the rounding to a whole unit not to count,
    // the estimate lies within 0.1 % of weight x 36 / (37 - reps).
    for (int reps = 2; reps <= 20; ++reps) {
        const double brzycki = 10000.0 * 36 / (37 - reps);
        const std::optional<double> estimate = OneRepMax(reps, 10000, 1);
        // Stops the test before the empty optional would be read.
        ASSERT_TRUE(estimate) << reps;
        EXPECT_NEAR(*estimate / brzycki, 1.0, 0.001) << reps;
    }
}

TEST_F(StrengthGoalsRulesTest, BestSetIsTheGreatestLoadEarliestOnATie)
{
    const QString sets = "INSERT INTO Daily_Weights (User_ID, exercise, reps, weight) VALUES (?, ?, ?, ?)";
    // Loads are reps x weight: 750, 1000 and 960 for the bench press, so 10 x 100 wins although
    // another set is heavier and another longer. User 8's load of 2000 must not count for user 7.
    // Both "Row" sets come to 200, and the one logged first, with 4 repetitions, is taken.
    for (const QVariantList& row : {QVariantList{7, "Bench", 5, 150}, QVariantList{7, "Bench", 10, 100},
                                    QVariantList{7, "bench", 12, 80}, QVariantList{8, "Bench", 20, 100},
                                    QVariantList{7, "Bench", 40, 0}, QVariantList{7, "Dip", 10, 0},
                                    QVariantList{7, "Row", 4, 50}, QVariantList{7, "Row", 2, 100}})
        Exec(UserDb(), sets, row);
    // The name is matched without regard to case, which also brings in the set logged as "bench".
    const std::optional<LoggedSet> bench = BestSet(7, "BENCH");
    ASSERT_TRUE(bench);
    EXPECT_EQ(bench->reps, 10);
    EXPECT_EQ(bench->weight, 100);
    EXPECT_FALSE(BestSet(7, "Dip"));   // weight-0 sets never count
    EXPECT_EQ(BestSet(7, "Row")->reps, 4);

    EXPECT_FALSE(HasStrengthGoals(7));
    Exec(UserDb(), "INSERT INTO strength_goals (user_id, exercise_id, exercise) VALUES (7, 1, 'Bench')");
    EXPECT_TRUE(HasStrengthGoals(7));
    EXPECT_FALSE(HasStrengthGoals(8));
}

} // namespace

namespace {

class TrainingSettingsSaveTest : public LibraryTest {
protected:
    // "Good" and "Home" are there to be kept: the saves below leave these two settings unset or
    // fail, and neither may overwrite them.
    qint64 addUser()
    {
        return Exec(UserDb(), "INSERT INTO User_Info (Name, FitnessLevel, category) VALUES ('Ann', 'Good', 'Home')")
            .lastInsertId()
            .toLongLong();
    }
    // The column goes into the SQL text because a bound value cannot stand for a name. That also
    // lets a caller pass an expression, such as several columns joined with ||.
    QVariant user(qint64 id, const QString& column)
    {
        return Scalar(UserDb(), QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(column), {id});
    }
    // One string for each goal, in the order of insertion, with the fields parted by "|".
    QStringList goals(qint64 id)
    {
        QStringList out;
        QSqlQuery q = Exec(UserDb(), "SELECT exercise_id, exercise, reps, weight, weight_unit, RM FROM strength_goals "
                                     "WHERE user_id = ? ORDER BY strength_goals_id",
                           {id});
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < 6; ++c) row << q.value(c).toString();
            out << row.join("|");
        }
        return out;
    }
};

TEST_F(TrainingSettingsSaveTest, SettingsAndGoalsLandTogetherOrNotAtAll)
{
    const qint64 id = addUser();
    TrainingSettings s;
    s.benchPress = 150;
    s.strengthLevel = "Strong";
    s.workoutIn = "kg";
    s.minWeight = 2;
    s.rest = 90;
    s.prefill = true;
    for (int n = 0; n < 16; ++n) s.repsPercent[n] = DefaultRepsPercent[n];
    s.repsPercent[15] = std::nullopt;   // left as stored
    // The goals carry no unit of their own; both rows take "kg" from the settings.
    SaveTrainingSettings(id, s, {{4, "Cable_Row", 10, 50, 0}, {9, "Plank", 0, 0, 0}});
    EXPECT_EQ(goals(id), (QStringList{"4|Cable_Row|10|50|kg|0", "9|Plank|0|0|kg|0"}));
    // In SQL, || gives NULL as soon as one part is NULL, so this one comparison also shows that
    // all eight columns were filled.
    EXPECT_EQ(user(id, "benchpress || StrengthLevel || WorkoutIn || minweight || rest || Prefill || AutoGoals || reps4")
                  .toString(),
              "150.0Strongkg2.090.01187.0");
    EXPECT_TRUE(user(id, "reps16").isNull());
    EXPECT_EQ(user(id, "FitnessLevel").toString(), "Good");   // no experience chosen: the stored word stays
    EXPECT_EQ(user(id, "category").toString(), "Home");

    // An insert that fails leaves the settings and the goals as they were.
    Exec(UserDb(), "CREATE TRIGGER refuse BEFORE INSERT ON strength_goals WHEN NEW.exercise = 'Boom' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s.benchPress = 200;
    s.fitnessLevel = "Advanced";
    // "Squat" goes in before "Boom" is refused. In SQLite, ABORT undoes only the statement that
    // failed, so the settings and the first goal come back only if the whole save is one
    // transaction that is rolled back.
    EXPECT_THROW(SaveTrainingSettings(id, s, {{1, "Squat", 5, 100, 110}, {2, "Boom", 1, 1, 1}}), Failure);
    EXPECT_EQ(goals(id), (QStringList{"4|Cable_Row|10|50|kg|0", "9|Plank|0|0|kg|0"}));
    EXPECT_EQ(user(id, "benchpress").toDouble(), 150);
    EXPECT_EQ(user(id, "FitnessLevel").toString(), "Good");
}

} // namespace
