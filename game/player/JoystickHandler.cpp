/*
 * Turns the floating stick into the tornado's velocity once per physics step, as long as movement
 * is allowed. Init, EnableJoystick and DisableJoystick switch disableMovement and the canvas
 * together, and FixedUpdate reads that flag before anything else. The full-storage factor and the
 * boost factor are kept apart and multiplied only when the velocity is set, so either can change
 * without disturbing the other. A timer routine, or OnDisable, brings the boost factor back to 1.
 */
#include "game/player/JoystickHandler.h"
#include "game/player/UpgradeLevels.h"

#include "framework/cref/CrefINT.h"
#include "game/player/BoostPickups.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"

namespace {
constexpr float speedPerUpgradeLevel = 0.2f;
constexpr float boostSeconds = 30.0f;
}  // namespace

void JoystickHandler::Awake() {
    disableMovement = true;
    ReleaseJoystick();
    SetJoystickShown(false);
}

void JoystickHandler::Init() {
    disableMovement = false;
    SetJoystickShown(true);
    speedUpgrade->LoadValue();
}

void JoystickHandler::EnableJoystick() {
    disableMovement = false;
    SetJoystickShown(true);
}

void JoystickHandler::DisableJoystick() {
    disableMovement = true;
    ReleaseJoystick();
    SetJoystickShown(false);
}

void JoystickHandler::FixedUpdate() {
    if (disableMovement) {
        // Written on every disabled step, so the body does not keep the velocity of its last free
        // step.
        rb->SetVelocity(glm::vec3(0.0f));
        return;
    }
    const float horizontal = _joystick->Horizontal();
    const float vertical = _joystick->Vertical();
    // World axes, not the camera's: up is +z, right is +x.
    direction = glm::vec3(0.0f, 0.0f, 1.0f) * vertical + glm::vec3(1.0f, 0.0f, 0.0f) * horizontal;
    // Compares the squared length, so 1e-10 stands for a stick length of 0.00001.
    if (glm::dot(direction, direction) < 1e-10f) {
        rb->SetVelocity(glm::vec3(0.0f));
        charSpeed = 0.0f;
        return;
    }
    charSpeed = 1.0f;
    const float levelSpeed = speed + speedPerUpgradeLevel * static_cast<float>(PlayableUpgradeLevel(*speedUpgrade));
    // The direction is not normalised: a stick vector of length 0.5 gives half the speed of length
    // 1. With speed 5, level 3 and a full storage at 1.3, length 1 gives (5 + 0.6) * 1.3 = 7.28.
    rb->SetVelocity(direction * levelSpeed * fullyLoadedSpeed * rewardedSpeed);
}

void JoystickHandler::SetRewardedSpeed(float speedReward) {
    rewardedSpeed = speedReward;
    ++_runningSpeedTimers;
    StartRoutine(SpeedTimer());
    // The world speed pickups hide while the boost runs.
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSpeedReward(true);
}

Platform::Routine JoystickHandler::SpeedTimer() {
    co_await Platform::WaitForSeconds(boostSeconds);
    --_runningSpeedTimers;
    rewardedSpeed = 1.0f;
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSpeedReward(false);
}

// The timers stop with the tornado: a boost left in the factor would never
// end once the tornado is woken again. It ends now instead, as the size and
// capacity boosts do.
void JoystickHandler::OnDisable() {
    // Without this return, every disable would tell the pickups that a boost had ended.
    if (_runningSpeedTimers == 0) return;
    _runningSpeedTimers = 0;
    rewardedSpeed = 1.0f;
    if (BoostPickups* pickups = Platform::Reach<BoostPickups>::Get()) pickups->SetActivenessOfSpeedReward(false);
}

void JoystickHandler::WhenFullyLoadedCloadSpeedChange(bool isTrue) {
    fullyLoadedSpeed = isTrue ? speedWhenMaxedMultiplier : 1.0f;
}

void JoystickHandler::ReleaseJoystick() {
    if (_joystick) _joystick->OnPointerUp();
}

void JoystickHandler::SetJoystickShown(bool shown) {
    if (joystickCanvas) joystickCanvas->GetSceneObject().SetActive(shown);
}
