#pragma once

#include <string>

namespace Platform {

// How a world solves its steps and when its bodies fall asleep. The
// defaults are Bullet's own, so a scene behaves as it would on plain
// Bullet; the named kinds trade exactness for speed where a scene can
// afford it. Set with PhysicsWorld::SetSettings.
struct PhysicsSettings {
    // Passes of the contact solver per step. Fewer cost less and leave
    // tall stacks a little soft.
    int solverIterations = 10;
    // Bullet's split impulse: bodies pushed out of an overlap gain no
    // speed from it. Off costs one solver pass less; props then pop out
    // of overlaps a little more lively.
    bool splitImpulse = true;
    // A dynamic body whose speeds stay below both thresholds for
    // sleepAfter seconds falls asleep, costing nothing until woken.
    float sleepLinearSpeed = 0.8f;   // units per second
    float sleepAngularSpeed = 1.0f;  // radians per second
    float sleepAfter = 2.0f;         // seconds
    // A body asleep for this many seconds more is parked: Bullet keeps it
    // as a fixed volume, out of its passes over moving bodies and out of
    // its pairs with the ground and other fixed volumes, so thousands of
    // props lying about cost next to nothing a step. Triggers still see it;
    // it comes back the moment a moving body touches it, a force or speed
    // is given to it, or its transform is moved. Negative: never, as on
    // Bullet alone.
    float parkAfter = -1.0f;  // seconds
    // The broadphase's bounds of a moving body reach ahead along its motion
    // by this many of its half sizes, so a fast body needs its place in the
    // bounds tree worked out again only every few steps. 0 is Bullet's own.
    float boundsAhead = 0.0f;

    // Bullet's defaults: the same results as a world built on Bullet alone.
    static PhysicsSettings BulletDefaults() { return {}; }
    // Many loose props lying about and tumbling, none stacked high, as in
    // a town the tornado sweeps: a quick solver, an early sleep, and
    // props at rest parked.
    static PhysicsSettings LooseProps();

    // Empty when the settings can be used, else what is wrong with them.
    std::string Problem() const;
    // One line naming every value, as a benchmark states what it ran with.
    std::string Describe() const;

    bool operator==(const PhysicsSettings&) const = default;
};

}  // namespace Platform
