#include "game/player/PlayerController.h"
#include "game/player/UpgradeLevels.h"

#include <algorithm>
#include <utility>

#include "framework/core/MoneyArithmetic.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/AreaEnd.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/player/ArrowRoot.h"
#include "game/player/BoostPickups.h"
#include "game/player/DropTarget.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerSizeManager.h"
#include "game/player/TornadoMotion.h"
#include "platform/audio/Audio.h"
#include "platform/render/FollowBody.h"
#include "platform/render/FollowBodyTweens.h"
#include "platform/render/RigCamera.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {
// How quickly the storage closes on the tornado's top, per second.
constexpr float storageFollowRate = 12.0f;
constexpr float switchOnDelay = 1.0f;
constexpr float cloudLoweredY = -4.5f;
constexpr float cloudRaisedY = 0.0f;
constexpr float cloudMoveDuration = 1.0f;
constexpr float resizeDuration = 1.0f;
// The tornado's size value grows by this per size level, up to the largest.
constexpr float sizeValuePerLevel = 0.8f;
constexpr float largestSizeValue = 12.0f;
constexpr float gearLockDelay = 0.65f;
constexpr float rewardSeconds = 30.0f;

using Nolvo::Core::FlooredSubtract;
using Nolvo::Core::SaturatingAdd;
}  // namespace

std::uint64_t PlayerController::PlayerMoney() const { return playerMoney->Value(); }

void PlayerController::Awake() {
    if (gameCam) _camFollowBody = gameCam->GetFollowBody();
    if (_camFollowBody) {
        _camPosY = _camFollowBody->FollowOffset().y;
        _camPosZ = _camFollowBody->FollowOffset().z;
    }
    // The sub-level wakes the player when it sets it up.
    GetSceneObject().SetActive(false);
}

void PlayerController::Init() {
    instance = this;
    _enableTornado = true;
    _enableTimer = switchOnDelay;
    _joystickHandler->Init();
    _playerSizeManager->Init();
    arrowRoot->Init();
    _collectableRotator->EnableSuction();
}

void PlayerController::Update() {
    // A developer's shortcut to try purchases; the balances are not saved here.
    if (Platform::DebugKeys::Of(GetSceneObject().GetRuntime()).Pressed(Platform::Key::S)) {
        playerDiamond->SetValue(SaturatingAdd(playerDiamond->Value(), 50));
        playerMoney->SetValue(SaturatingAdd(playerMoney->Value(), 1000));
    }
}

void PlayerController::LateUpdate() {
    const float frameTime = GetSceneObject().GetRuntime().GetTime().DeltaTime();

    if (_enableTimer > 0.0f) {
        _enableTimer -= frameTime;
    } else if (_enableTornado) {
        _enableTornado = false;
        _tornadoMotion->EnableTornadoVisual();
        _collectableRotator->EnableSuction();
        Platform::KillTweens(*cloudParentTransform);
        Platform::MoveYTo(*cloudParentTransform, cloudRaisedY, cloudMoveDuration);
        arrowRoot->DisableArrow();
    }

    // The carried props are children of the storage: they trail the top of
    // the tornado horizontally, each at its own height.
    Platform::Transform& storage = _storageController->GetTransform();
    const glm::vec3 current = storage.Position();
    followPos = _tornadoMotion->topPos;
    followPos.y = current.y;
    const float t = std::clamp(storageFollowRate * frameTime, 0.0f, 1.0f);
    storage.SetPosition(current + (followPos - current) * t);
}

// Balances neither wrap round nor go below nothing: a credit on a balance
// near the top would otherwise leave a small one, and a payment above the
// balance (purchases check first) a huge one.
void PlayerController::AddMoney(std::uint64_t amount) {
    Platform::Services::Audio::Instance().PlayEffect(moneyCountSound);
    playerMoney->SetValue(SaturatingAdd(playerMoney->Value(), amount));
    playerMoney->SaveValue();
}

void PlayerController::DecreaseMoney(std::uint64_t amount) {
    playerMoney->SetValue(FlooredSubtract(playerMoney->Value(), amount));
    playerMoney->SaveValue();
}

void PlayerController::AddDiamond(std::uint64_t amount) {
    playerDiamond->SetValue(SaturatingAdd(playerDiamond->Value(), amount));
    playerDiamond->SaveValue();
}

void PlayerController::DecreaseDiamond(std::uint64_t amount) {
    playerDiamond->SetValue(FlooredSubtract(playerDiamond->Value(), amount));
    playerDiamond->SaveValue();
}

void PlayerController::AddDiamondFromReward(int amount) {
    ++_diamondRewardsRunning;
    _rewardDiamondsOwed += std::max(amount, 0);
    StartRoutine(AddByFrame(amount));
}

Platform::Routine PlayerController::AddByFrame(int amount) {
    for (int i = 0;; ++i) {
        if (i >= amount) {
            --_diamondRewardsRunning;
            playerDiamond->SaveValue();
            co_return;
        }
        // One at a time, so the counter ticks up.
        --_rewardDiamondsOwed;
        playerDiamond->SetValue(SaturatingAdd(playerDiamond->Value(), 1));
        co_await Platform::WaitForEndOfFrame();
    }
}

void PlayerController::DisableTornado() {
    _enableTimer = 0.0f;
    _enableTornado = false;
    Platform::KillTweens(*cloudParentTransform);
    Platform::MoveYTo(*cloudParentTransform, cloudLoweredY, cloudMoveDuration);
    _collectableRotator->StopTakingCollectables();
    _collectableRotator->DisableSuction();
    _tornadoMotion->DisableTornadoVisual();
}

void PlayerController::EnableTornado() {
    _enableTornado = true;
    _enableTimer = switchOnDelay;
}

void PlayerController::UpdateSizeTornado() {
    const std::int32_t s = PlayableUpgradeLevel(*sizeUpgrade);
    _camFollowBody = gameCam->GetFollowBody();
    _sizeValue = std::clamp(sizeValuePerLevel * static_cast<float>(s), 0.0f, largestSizeValue);
    Platform::ScaleTo(*meshRoot, 1.0f + 0.1f * _sizeValue, resizeDuration);
    if (!_camFollowBody) return;
    // The camera backs off as far as the tornado grows and stops where its
    // scale stops (level 15): farther away it only shrinks the town, which
    // fades into the sky's haze from about level 80 and is gone by 100, a
    // level the bot's player reaches in some thirty areas.
    const float cameraLevel = _sizeValue / sizeValuePerLevel;
    Platform::FollowOffsetTo(*_camFollowBody, Platform::Axis::Y, _camPosY + camOffsetY * cameraLevel, resizeDuration);
    Platform::FollowOffsetTo(*_camFollowBody, Platform::Axis::Z, _camPosZ - camOffsetZ * cameraLevel, resizeDuration);
}

void PlayerController::EnteredDropZone() { _storageController->ReleaseAllCollectables(); }

void PlayerController::LeftDropZone() { _storageController->StopReleaseCollectableCor(); }

// A tornado placed without a drop zone (the content check refuses that in
// a sub-level) has nowhere to drop to.
void PlayerController::DropCollectable(Collectable& collectable) {
    if (_dropZone) _dropZone->DropThisCollectable(collectable);
}

void PlayerController::LockMachineGearRotationAfterDelay() { Invoke("LockMachineGearRotation", gearLockDelay); }

void PlayerController::LockMachineGearRotation() {
    if (_dropZone) _dropZone->LockGearRotation();
}

void PlayerController::EnableJoystick() { _joystickHandler->EnableJoystick(); }

void PlayerController::DisableJoystick() { _joystickHandler->DisableJoystick(); }

void PlayerController::UpdateJoystickSpeed(bool isFull) {
    _joystickHandler->fullyLoadedSpeed = isFull ? _joystickHandler->speedWhenMaxedMultiplier : 1.0f;
}

void PlayerController::UpdateSpeedWithReward(float speed) { _joystickHandler->SetRewardedSpeed(speed); }

void PlayerController::SetRewardedSize() { _playerSizeManager->SetRewardedSize(); }

void PlayerController::UpdateCapacityWithReward() {
    const std::int32_t v = PlayableUpgradeLevel(*capacityUpgradeCref);
    const std::int32_t half = v / 2;
    // Lent, not bought: a capacity purchase while it runs saves the bought
    // level only, and its end takes away only this half.
    capacityUpgradeCref->Lend(half);
    _lentCapacity += half;
    ++_capacityBoostsRunning;
    StartRoutine(CapacityTimer(half));
    // The world capacity pickups hide while the boost runs.
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfCapacityReward(true);
}

Platform::Routine PlayerController::CapacityTimer(int tempReward) {
    co_await Platform::WaitForSeconds(rewardSeconds);
    _lentCapacity -= tempReward;
    --_capacityBoostsRunning;
    capacityUpgradeCref->GiveBack(tempReward);
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfCapacityReward(false);
}

void PlayerController::ArrowTargetDropZone() {
    arrowRoot->EnableArrow();
    if (_dropZone) arrowRoot->SetTarget(_dropZone->ArrowTarget());
}

void PlayerController::DisableArrow() { arrowRoot->DisableArrow(); }

void PlayerController::ArrowTargetLevelEnd() {
    arrowRoot->LevelEndEnableArrow();
    arrowRoot->LevelEndSetTarget(_levelEndManager ? &_levelEndManager->GetTransform() : nullptr);
}

void PlayerController::LevelEndDisableArrow() { arrowRoot->LevelEndDisableArrow(); }

void PlayerController::GoTowardsVec3Pos(const glm::vec3& pos, std::function<void()> endAction) {
    const float distance = glm::distance(meshRoot->Position(), pos);
    const float duration = distance / (_joystickHandler->MaxSpeed() * 2.5f);
    Platform::MoveTo(*meshRoot, pos, duration).OnComplete([endAction = std::move(endAction)] {
        if (endAction) endAction();
    });
}

// The capacity level is the permanent upgrade level: a boost whose timer
// stops with the player (the area is won, the player put away) would stay
// in it for good, and reach the save file with the next purchase. It ends
// now instead.
//
// A diamond reward is the opposite: it was earned, and a routine stopped
// half way would leave part of it uncredited and the rest unsaved.
void PlayerController::OnDisable() {
    if (_diamondRewardsRunning > 0 && playerDiamond) {
        playerDiamond->SetValue(SaturatingAdd(playerDiamond->Value(), static_cast<std::uint64_t>(_rewardDiamondsOwed)));
        playerDiamond->SaveValue();
    }
    _diamondRewardsRunning = 0;
    _rewardDiamondsOwed = 0;
    if (_capacityBoostsRunning == 0) return;
    if (capacityUpgradeCref) capacityUpgradeCref->GiveBack(_lentCapacity);
    _lentCapacity = 0;
    _capacityBoostsRunning = 0;
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfCapacityReward(false);
}

void PlayerController::LevelEnded() {
    _collectableRotator->DisableSuction();
    _storageController->LevelEndReleaseAllCollectables();
    CLAMPER->GetSceneObject().SetActive(false);
}
