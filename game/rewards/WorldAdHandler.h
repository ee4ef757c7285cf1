#pragma once

#include <vector>

#include "game/player/BoostPickups.h"
#include "game/rewards/RewardType.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

class AdPickupWorld;

// The world ad pickups of one sub-level. While a timed boost of a kind runs,
// every pickup of that kind stays hidden; every 12 seconds one hidden pickup
// whose kind is not boosted comes back, in list order.
class WorldAdHandler : public Platform::Behaviour, public BoostPickups {
public:
    // The handler of the sub-level set up last.
    static inline Platform::Handle<WorldAdHandler> instance;

    // In the order in which they come back.
    std::vector<Platform::Handle<AdPickupWorld>> pickups;
    // Seconds since the last respawn check.
    float timer = 0.0f;
    // Set by Init, never cleared: the respawn check runs.
    bool isEnabled = false;
    // A boost of the kind runs: its pickups stay hidden.
    bool isSpeedEnabled = false;
    bool isSizeEnabled = false;
    bool isCapacityEnabled = false;

    // Called by the sub-level when it sets itself up.
    void Init();
    void SetActivenessOfSpeedReward(bool isActive) override;
    void SetActivenessOfSizeReward(bool isActive) override;
    void SetActivenessOfCapacityReward(bool isActive) override;
    void HideFromWorld(AdPickupWorld& obj);

    // The same as the matching SetActivenessOf...(true), for the level data.
    void CloseAllSpeedUpgrades();
    void CloseAllSizeUpgrades();
    void CloseAllCapacityUpgrades();

    void Update() override;

private:
    void CheckPickups();
    void CloseAllObjectsDependsOntype(RewardAdTypes type);
    bool IsHeldBack(RewardAdTypes type) const;
};
