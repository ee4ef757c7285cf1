/*
 * Turns the board's doubles into text, rounding through one helper so that scores and rank labels
 * drop their fractions in the same way.
 */
#include "framework/leaderboard/detail/ScoreFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Nolvo::UI::Leaderboard {

namespace {
std::int64_t Nearest(double value) { return static_cast<std::int64_t>(std::round(value)); }
}  // namespace

std::string WholeNumber(double value) { return std::to_string(Nearest(value)); }

std::string TwoDigits(double value) {
    // Rounding comes before the sign test, so -0.4 becomes "00" without a minus sign, while -7
    // becomes "-07".
    const std::int64_t whole = Nearest(value);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

std::string RankText(double rank) { return std::string("#").append(WholeNumber(rank)); }

}  // namespace Nolvo::UI::Leaderboard
