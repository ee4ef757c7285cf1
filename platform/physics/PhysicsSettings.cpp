/*
 * Provides a preset, a validity check and a one-line summary for the physics settings. The check
 * returns a message for the first bad value it meets and does not throw.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>
#include <sstream>

namespace Platform {

// The two sleep speeds keep their defaults. A body at rest sleeps after 0.5 s and is parked after
// 0.5 s more.
PhysicsSettings PhysicsSettings::LooseProps() {
    PhysicsSettings settings;
    settings.solverIterations = 4;
    settings.splitImpulse = false;
    settings.sleepAfter = 0.5f;
    settings.parkAfter = 0.5f;
    settings.boundsAhead = 0.25f;
    return settings;
}

std::string PhysicsSettings::Problem() const {
    if (solverIterations < 1 || solverIterations > 1000) return "solver iterations must be between 1 and 1000";
    // NaN fails every comparison, so the negated test rejects it; isfinite is there for infinity.
    if (!(sleepLinearSpeed >= 0.0f) || !std::isfinite(sleepLinearSpeed))
        return "the linear sleep speed must be a number of at least 0";
    if (!(sleepAngularSpeed >= 0.0f) || !std::isfinite(sleepAngularSpeed))
        return "the angular sleep speed must be a number of at least 0";
    if (!(sleepAfter > 0.0f) || !std::isfinite(sleepAfter)) return "the time before sleeping must be above 0 seconds";
    // Negative values must pass, as they turn parking off.
    if (!std::isfinite(parkAfter)) return "the time before parking must be a number of seconds (negative: never)";
    // The upper limit already shuts out infinity, so no isfinite is needed.
    if (!(boundsAhead >= 0.0f && boundsAhead <= 10.0f))
        return "the bounds of moving bodies can reach ahead by 0 to 10 of their half sizes";
    return {};
}

std::string PhysicsSettings::Describe() const {
    std::ostringstream text;
    text << "solver iterations " << solverIterations << ", split impulse " << (splitImpulse ? "on" : "off")
         << ", sleep below " << sleepLinearSpeed << " u/s and " << sleepAngularSpeed << " rad/s for " << sleepAfter
         << " s, ";
    // Zero counts as parking, so it prints a time.
    if (parkAfter < 0.0f)
        text << "never parked";
    else
        text << "parked after " << parkAfter << " s asleep";
    text << ", broadphase dynamic AABB tree";
    if (boundsAhead > 0.0f) text << " with bounds " << boundsAhead << " half sizes ahead";
    text << ", 1 thread";
    return text.str();
}

}  // namespace Platform
