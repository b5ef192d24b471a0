// Planned paces in minutes.seconds and the durations they give.
#include "core/PlannedPace.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(PlannedPaceTest, TheFractionHoldsTheSeconds)
{
    // The digits after the point are seconds, not a decimal fraction: 6.3 is 6 * 60 + 30 = 390 and
    // 8.03 is 480 + 3 = 483.
    const std::pair<double, qint64> cases[] = {{6.3, 390}, {6.30, 390}, {8.03, 483}, {5, 300}, {0, 0}, {0.45, 45}};
    for (const auto& [pace, seconds] : cases) EXPECT_EQ(PlannedPaceSeconds(pace), seconds) << pace;
}

TEST(PlannedPaceTest, DurationsBySpeedOrByPace)
{
    EXPECT_EQ(PlannedDurationSeconds(6, 6, "mph"), 3600);
    EXPECT_EQ(PlannedDurationSeconds(10, 10, "kph"), 3600);
    // A pace multiplies where a speed divides: 5 * 390 = 1950, and 6.2137 * 483 = 3001.2 gives
    // 3001.
    EXPECT_EQ(PlannedDurationSeconds(5, 6.30, "min/km"), 1950);
    EXPECT_EQ(PlannedDurationSeconds(6.2137, 8.03, "min/mile"), 3001);
    // A zero pace or an unknown unit gives no duration.
    EXPECT_EQ(PlannedDurationSeconds(5, 0, "mph"), std::nullopt);
    EXPECT_EQ(PlannedDurationSeconds(5, 6, "meters"), std::nullopt);
}

} // namespace
} // namespace qv::test
