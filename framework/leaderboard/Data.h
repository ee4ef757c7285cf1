#pragma once

#include <cstdint>
#include <vector>

#include "framework/leaderboard/NickLists.h"

namespace Nolvo::UI::Leaderboard {

// The board's static tables: the generated players' scores and the names
// they are shown with.
class Data {
public:
    // The generated player's score at each board index, index 0 the best;
    // built by LeaderboardController::Build.
    static inline std::vector<std::int32_t> scores;

    // The name lists of the mounted level data, in their key order; empty
    // when none are mounted.
    static const std::vector<NickList>& allNicks();
};

}  // namespace Nolvo::UI::Leaderboard
