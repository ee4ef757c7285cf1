#pragma once

#include <cstdint>

// What a rewarded ad grants: the kind of reward and its amounts. Every reward
// button and every world ad pickup owns one, set in the level data; the
// upgrade cards write `myReward` and `upgradeIndex` at run time.
struct RewardType {
    enum class RewardAdTypes : std::int32_t {
        Star = 0,      // StarCount diamonds
        Speed = 1,     // a 30-second speed boost by SpeedMultipler
        Size = 2,      // a 30-second boost of one size level
        Capacity = 3,  // a 30-second boost of half the capacity level
        Money = 4,     // nothing
        Custom = 5,    // nothing: the upgrade card grants its upgrade itself
    };

    RewardAdTypes myReward = RewardAdTypes::Star;
    std::int32_t StarCount = 0;
    float SpeedMultipler = 1.0f;
    // Kept with the reward for the level data; the boosts' sizes and their
    // fixed 30 seconds are the player's own.
    float SizeMultipler = 1.0f;
    float CapacityMultipler = 1.0f;
    std::int32_t MoneyCount = 0;
    float Duration = -1.0f;
    // On an upgrade card: which card (0 speed, 1 size, 2 capacity).
    std::int32_t upgradeIndex = 0;
};

using RewardAdTypes = RewardType::RewardAdTypes;
