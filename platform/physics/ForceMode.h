#pragma once

#include <cstdint>

namespace Platform {

// How RigidBody::AddForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,           // newtons, applied over the next physics step (divided by mass)
    Acceleration,    // units/s², applied over the next physics step (mass ignored)
    Impulse,         // newton-seconds, changes the velocity at once (divided by mass)
    VelocityChange,  // units/s, changes the velocity at once (mass ignored)
};

}  // namespace Platform
