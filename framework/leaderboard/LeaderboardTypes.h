#pragma once

namespace Nolvo::UI::Leaderboard {

// Registers the board's kinds and name lists with the content registry.
void RegisterLeaderboardTypes();

}  // namespace Nolvo::UI::Leaderboard
