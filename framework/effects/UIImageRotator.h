#pragma once

#include "platform/runtime/Behaviour.h"

// Spins an interface image about its own z axis at a steady speed,
// whatever the frame rate.
class UIImageRotator : public Platform::Behaviour {
public:
    // Degrees per second.
    float rotateSpeed = 90.0f;

    void Update() override;
};
