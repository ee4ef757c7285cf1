#pragma once

#include <string_view>

#include "game/rewards/RewardType.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Behaviour.h"

// A boost offer standing in the area: while the tornado is inside its
// trigger volume the world ad panel shows its reward.
class AdPickupWorld : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    // The tornado on a boost pickup.
    static constexpr std::string_view pickupSound = "AdPickup";

    RewardType rewardType;

    const RewardType& _myreward() const { return rewardType; }

    void HideFromWorld();
    void ShowInWorld();

    // A pickup that goes (hidden by a boost of its kind, or with its area)
    // hears no exit of the tornado: its offer leaves the panel with it.
    void OnDisable() override;

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};
