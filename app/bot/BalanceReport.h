#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/AutoPlayer.h"

namespace Brezzo::Bot {

// How long the bot's run took on this machine, for the report's own line.
struct RunCost {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double gameSeconds = 0.0;
};

// Writes the balancing report of a bot's run into `folder` (made if need
// be): areas.csv with one row per area, purchases.csv with one row per
// upgrade bought, and balance.svg plotting money and prices over the areas.
// Returns the lines to print about it; throws std::runtime_error naming the
// file that could not be written.
std::vector<std::string> WriteBalanceReport(const std::filesystem::path& folder, const std::vector<AreaRecord>& areas,
                                            const RunCost& cost);

// The plot alone, as SVG text: money earned, money spent and the balance
// at each area's end as lines, each price paid as a dot.
std::string BalancePlot(const std::vector<AreaRecord>& areas);

}  // namespace Brezzo::Bot
