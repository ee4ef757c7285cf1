#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
}

namespace Platform {
class Canvas;
class FloatingJoystick;
class RigidBody;
}  // namespace Platform

// Moves the tornado: every physics step it sets the rigid body's velocity
// from the floating joystick, with no acceleration or inertia. Stick up is
// world +z, stick right world +x, whatever the camera does.
class JoystickHandler : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    // Shown while movement is allowed.
    Platform::Handle<Platform::Canvas> joystickCanvas;
    Platform::Handle<Platform::FloatingJoystick> _joystick;
    // Base speed, world units per second.
    float speed = 0.0f;
    Platform::Handle<Platform::RigidBody> rb;
    // The speed card's level: 0.2 units per second per level.
    Platform::Handle<Nolvo::Cref::CrefINT> speedUpgrade;
    // Speed factor while the storage is full.
    float speedWhenMaxedMultiplier = 1.3f;
    // Not read by the game.
    Platform::Handle<Platform::Transform> charRoot;

    // ---- state -----------------------------------------------------------
    // 1 while the tornado moves, 0 while it stands.
    float charSpeed = 0.0f;
    float fullyLoadedSpeed = 1.0f;
    float rewardedSpeed = 1.0f;
    bool disableMovement = true;
    // The movement direction of the last physics step.
    glm::vec3 direction{0.0f};
    // Not read by the game.
    glm::vec3 lastDirection{0.0f};

    // The base speed, without upgrades or factors.
    float MaxSpeed() const { return speed; }

    void Init();
    void EnableJoystick();
    void DisableJoystick();
    // A 30-second speed boost; a second one replaces the factor at once and
    // the first one's timer still ends it.
    void SetRewardedSpeed(float speedReward);
    void WhenFullyLoadedCloadSpeedChange(bool isTrue);

    void Awake() override;
    void FixedUpdate() override;
    // Ends the speed boosts whose timers stop with the tornado.
    void OnDisable() override;

private:
    Platform::Routine SpeedTimer();
    void ReleaseJoystick();
    void SetJoystickShown(bool shown);

    // Speed timers still running.
    int _runningSpeedTimers = 0;
};
