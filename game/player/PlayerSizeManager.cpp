#include "game/player/PlayerSizeManager.h"
#include "game/player/UpgradeLevels.h"

#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/player/BoostPickups.h"
#include "platform/runtime/Reach.h"

namespace {
constexpr float boostSeconds = 30.0f;
}

std::int32_t PlayerSizeManager::CurrentSize() const { return PlayableUpgradeLevel(*sizeUpgradeOnCurrentLevel); }

void PlayerSizeManager::Init() {
    instance = this;
    sizeUpgradeOnCurrentLevel->LoadValue();
}

bool PlayerSizeManager::CanTake(std::int32_t sizeLevel, std::int32_t sizeIndex) {
    // Widened so that no level or class from the level data can overflow.
    const std::int64_t s = sizeLevel;
    const std::int64_t k = sizeIndex;
    // Medium props come a level earlier than the general rule would allow.
    if (k == 2) return s + 1 >= 2;
    return s + 2 >= 2 * k;
}

bool PlayerSizeManager::CheckSizeOfCollectable(const Collectable& takenCollectable) const {
    return CanTake(CurrentSize(), takenCollectable.SizeValue());
}

void PlayerSizeManager::SetRewardedSize() {
    // Lent, not bought: a purchase or the level's reset while it runs keeps
    // it out of the save, and its end takes away only this level.
    sizeUpgradeOnCurrentLevel->Lend(1);
    ++_lentLevels;
    // The world size pickups hide while the boost runs.
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSizeReward(true);
    StartRoutine(RewardTimer());
}

Platform::Routine PlayerSizeManager::RewardTimer() {
    co_await Platform::WaitForSeconds(boostSeconds);
    --_lentLevels;
    sizeUpgradeOnCurrentLevel->GiveBack(1);
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSizeReward(false);
}

// The size counter is a shared variable that outlives the tornado: a boost
// whose timer stops with it would stay for good. It ends now instead.
void PlayerSizeManager::OnDisable() {
    if (_lentLevels == 0) return;
    if (sizeUpgradeOnCurrentLevel) sizeUpgradeOnCurrentLevel->GiveBack(_lentLevels);
    _lentLevels = 0;
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSizeReward(false);
}
