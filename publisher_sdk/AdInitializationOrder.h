#pragma once

#include <cstdint>
#include <optional>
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

std::string_view ToString(AdInitializationOrder order);
// One of the six named orders, by name; none for anything else.
std::optional<AdInitializationOrder> AdInitializationOrderFromString(std::string_view name);
bool IsNamedAdInitializationOrder(std::uint16_t value);

}  // namespace Quillon
