// Defaults of the strength training settings shared by the training settings
// window and the workout window's goal values.
#pragma once

#include <array>

namespace qv {

// The percentage of the one-rep maximum at which a set of n repetitions is
// done, for n = 1 to 16 (index n - 1): 100, 95, 90, then 3 points less for
// each further repetition. A stored percentage of 1 or less stands for these.
inline constexpr std::array<int, 16> DefaultRepsPercent = {100, 95, 90, 87, 84, 81, 78, 75,
                                                          72,  69, 66, 63, 60, 57, 54, 51};

} // namespace qv
