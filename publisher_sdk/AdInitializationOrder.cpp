/*
 * Finds an order's name by scanning a fixed table of string literals, so the returned view stays
 * valid for the whole run.
 */
#include "publisher_sdk/AdInitializationOrder.h"

#include <array>
#include <utility>

namespace Quillon {

namespace {
constexpr std::array<std::pair<AdInitializationOrder, std::string_view>, 6> names{{
    {AdInitializationOrder::Inter_Reward_Banner, "Inter_Reward_Banner"},
    {AdInitializationOrder::Inter_Banner_Reward, "Inter_Banner_Reward"},
    {AdInitializationOrder::Reward_Inter_Banner, "Reward_Inter_Banner"},
    {AdInitializationOrder::Reward_Banner_Inter, "Reward_Banner_Inter"},
    {AdInitializationOrder::Banner_Inter_Reward, "Banner_Inter_Reward"},
    {AdInitializationOrder::Banner_Reward_Inter, "Banner_Reward_Inter"},
}};
}  // namespace

std::string_view ToString(AdInitializationOrder order) {
    for (const auto& [value, name] : names)
        if (value == order) return name;
    // Reached when a number that matches no order was cast to the enum, such as 0.
    return "unnamed order";
}

}  // namespace Quillon
