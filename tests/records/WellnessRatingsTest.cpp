// The wellness ratings and their names, shared by the wellness window and the
// calendar's day panel.
#include "core/Database.h"
#include "records/WellnessRatings.h"
#include "support/Fixture.h"

using namespace qv;
using qv::test::QvTest;

namespace {

const QDate Mar15(2026, 3, 15);

class WellnessRatingsTest : public QvTest {};

TEST_F(WellnessRatingsTest, NamesAndRatingsByPosition)
{
    EXPECT_FALSE(ReadWellnessNames("1"));
    // Positions count from 0, so 7 is the eighth name. The blanks around the name are dropped
    // before it is stored.
    SaveWellnessName("1", 7, "  Knee  ");
    EXPECT_EQ(ReadWellnessNames("1")->value(7), "Knee") << "a name edit adds the row when missing";
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM user_wellness"), 1);

    std::array<int, 9> values{5, 5, 5, 8, 5, 5, 5, 5, 5};
    SaveWellnessRating("1", Mar15, 3, values);
    values[0] = 2;
    // This second save of the day moves only position 0, so the 8 saved at position 3 must survive
    // it.
    SaveWellnessRating("1", Mar15, 0, values);
    values[1] = 9;   // not stored: only the moved rating changes a row
    SaveWellnessRating("1", Mar15, 0, values);
    const auto day = ReadWellnessDay("1", Mar15);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->value(0).toInt(), 2);
    EXPECT_EQ(day->value(1).toInt(), 5);
    EXPECT_EQ(day->value(3).toInt(), 8);
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM daily_wellness"), 1);
    EXPECT_FALSE(ReadWellnessDay("1", QDate(2026, 3, 16)));
}

TEST_F(WellnessRatingsTest, AFirstLoadStoresTheShownNamesAndLaterLoadsReadThem)
{
    const QStringList first = LoadWellnessNames("4", DefaultWellnessNames());
    EXPECT_EQ(first, DefaultWellnessNames());
    // In SQL, joining a NULL with || makes the whole result NULL. The text ending in "|" therefore
    // also shows that the unnamed ninth rating is stored as an empty string.
    EXPECT_EQ(column(UserDb(), "SELECT name1 || '|' || name5 || '|' || name9 FROM user_wellness WHERE user_id = 4"),
              QVariantList({"Mood|Sleep Quality|"}));
    SaveWellnessName("4", 0, "Energy ");
    // The defaults are passed again, but the stored name wins over "Mood".
    EXPECT_EQ(LoadWellnessNames("4", DefaultWellnessNames()).value(0), "Energy");
    EXPECT_EQ(count(UserDb(), "SELECT count(*) FROM user_wellness"), 1);
}

TEST_F(WellnessRatingsTest, SliderValuesOfADay)
{
    for (const auto& v : WellnessSliderValues("1", Mar15)) EXPECT_EQ(v, 5) << "a day without a row shows 5";
    // Stored ratings are brought into the slider's range of 1 to 10: 0 becomes 1, 12 becomes 10
    // and 7 stays. The fourth rating is left out, so it is NULL.
    Exec(UserDb(),
         "INSERT INTO daily_wellness (user_id, \"Date\", rating1, rating2, rating3) VALUES (1, '2026-03-15', 0, 12, 7)");
    const auto shown = WellnessSliderValues("1", Mar15);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 10);
    EXPECT_EQ(shown[2], 7);
    EXPECT_FALSE(shown[3]) << "an empty rating leaves the slider as it is";
}

} // namespace
