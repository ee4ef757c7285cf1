#pragma once

#include <cstdint>
#include <string_view>

namespace Quillon {

// The order in which the ads manager creates the three ad kinds, packed as
// (first kind's AdType flag x 64) + (second x 8) + third.
enum class AdInitializationOrder : std::uint16_t {
    Inter_Reward_Banner = 161,
    Inter_Banner_Reward = 140,
    Reward_Inter_Banner = 273,
    Reward_Banner_Inter = 266,
    Banner_Inter_Reward = 84,
    Banner_Reward_Inter = 98,
};

// The order's name, for log lines and test names.
std::string_view ToString(AdInitializationOrder order);

}  // namespace Quillon
