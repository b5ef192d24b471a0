// The body weight of a day, as the workout and cardio calorie formulas read it.
#include "records/BodyWeight.h"
#include "core/Database.h"
#include "support/Fixture.h"

using namespace qv;
using namespace qv::test;

namespace {

class BodyWeightTest : public QvTest {};

TEST_F(BodyWeightTest, LatestOnOrBeforeTheDayElseTheEarliest)
{
    const qint64 alice = AddUser("Alice");
    const qint64 bob = AddUser("Bob");
    for (const auto& [who, day, weight] : {std::tuple{alice, "2026-01-02", 182.0}, std::tuple{alice, "2026-01-06", 180.4},
                                           std::tuple{bob, "2026-01-04", 0.0}})
        Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight) VALUES (?, ?, ?)", {who, day, weight});
    struct Case {
        const char* day;
        std::optional<double> weight;
    };
    for (const Case& c : {Case{"2026-01-05", 182}, Case{"2026-01-01", 182}, Case{"2026-01-07", 180.4},
                          Case{"2026-01-06", 180.4}})
        EXPECT_EQ(BodyWeightForDay(alice, c.day), c.weight) << c.day;
    EXPECT_EQ(BodyWeightForDay(bob, "2026-01-05"), std::nullopt);     // a weight of 0 is no weight
    EXPECT_EQ(BodyWeightForDay(AddUser("Carol"), "2026-01-05"), std::nullopt);
}

} // namespace
