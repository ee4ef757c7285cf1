#pragma once

#include <cstdint>

#include "framework/cref/CrefINT.h"

// The upgrade levels (speed, size, capacity) as play uses them. A level only
// grows from 0, about five of each kind an area, so a thousand is far beyond
// any game played; a saved level past it (or below 0) comes from a damaged or
// edited save, and the speed, size and capacity it would drive leave the
// area unplayable. The level data prices upgrades without an end, so this
// bound is the game's own.
constexpr std::int32_t mostUpgradeLevels = 1000;

inline std::int32_t PlayableUpgradeLevel(const Nolvo::Cref::CrefINT& level) {
    return level.ValueWithin(0, mostUpgradeLevels);
}
