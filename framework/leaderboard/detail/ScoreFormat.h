#pragma once

#include <string>

namespace Nolvo::UI::Leaderboard {

// The board's number formats.

// "0" and "{0:0}": the nearest whole number, halves away from zero, no grouping.
std::string WholeNumber(double value);
// "00": at least two digits, so 7 reads "07".
std::string TwoDigits(double value);
// "#{0:0}": a rank label.
std::string RankText(double rank);

}  // namespace Nolvo::UI::Leaderboard
