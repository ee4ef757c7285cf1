/*
 * Hides world pickups while a boost of their kind runs and brings them back on a timer. Starting a
 * boost hides the listed pickups of that kind and sets the flag that IsHeldBack reads; ending it
 * merely clears the flag, so they return one by one through later checks. The timer stands still
 * until Init has run.
 */
#include "game/rewards/WorldAdHandler.h"

#include "game/rewards/AdPickupWorld.h"
#include "platform/runtime/Runtime.h"

namespace {
constexpr float respawnSeconds = 12.0f;
}

void WorldAdHandler::Init() {
    instance = this;
    isEnabled = true;
}

void WorldAdHandler::Update() {
    if (!isEnabled) return;
    timer += GetSceneObject().GetRuntime().GetTime().DeltaTime();
    if (timer > respawnSeconds) {
        // Restarts from zero and drops the remainder: a frame that brings the timer to 12.3 does
        // not carry 0.3 over.
        timer = 0.0f;
        CheckPickups();
    }
}

bool WorldAdHandler::IsHeldBack(RewardAdTypes type) const {
    switch (type) {
        case RewardAdTypes::Speed: return isSpeedEnabled;
        case RewardAdTypes::Size: return isSizeEnabled;
        case RewardAdTypes::Capacity: return isCapacityEnabled;
        default: return false;
    }
}

// At most one pickup comes back per check.
void WorldAdHandler::CheckPickups() {
    for (const Platform::Handle<AdPickupWorld>& pickup : pickups) {
        // With a speed boost running and a Speed and a Star pickup hidden in that order, the Speed
        // one is passed over and the Star one returns.
        if (!pickup || pickup->GetSceneObject().ActiveSelf() || IsHeldBack(pickup->rewardType.myReward)) continue;
        pickup->ShowInWorld();
        return;
    }
}

void WorldAdHandler::CloseAllObjectsDependsOntype(RewardAdTypes type) {
    for (const Platform::Handle<AdPickupWorld>& pickup : pickups)
        if (pickup && pickup->rewardType.myReward == type) pickup->HideFromWorld();
}

void WorldAdHandler::SetActivenessOfSpeedReward(bool isActive) {
    if (isActive) CloseAllObjectsDependsOntype(RewardAdTypes::Speed);
    isSpeedEnabled = isActive;
}

void WorldAdHandler::SetActivenessOfSizeReward(bool isActive) {
    if (isActive) CloseAllObjectsDependsOntype(RewardAdTypes::Size);
    isSizeEnabled = isActive;
}

void WorldAdHandler::SetActivenessOfCapacityReward(bool isActive) {
    if (isActive) CloseAllObjectsDependsOntype(RewardAdTypes::Capacity);
    isCapacityEnabled = isActive;
}

void WorldAdHandler::CloseAllSpeedUpgrades() { SetActivenessOfSpeedReward(true); }
void WorldAdHandler::CloseAllSizeUpgrades() { SetActivenessOfSizeReward(true); }
void WorldAdHandler::CloseAllCapacityUpgrades() { SetActivenessOfCapacityReward(true); }

void WorldAdHandler::HideFromWorld(AdPickupWorld& obj) { obj.HideFromWorld(); }
