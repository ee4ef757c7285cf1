#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

class Collectable;

// The bridge at the end of an area and the drive across it: each letter
// builds the next segment in list order, and the tornado drives to the near
// end, then to the far end.
class LevelEndAcrossManager : public Platform::Behaviour {
public:
    // A bridge segment in place.
    static constexpr std::string_view bridgeSound = "BridgeBuilt";

    // ---- level data, in order --------------------------------------------
    // The near end of the bridge, where the drive goes first.
    Platform::Handle<Platform::Transform> startPos;
    // The far end, in the next area.
    Platform::Handle<Platform::Transform> endPos;
    // The segments in building order; inactive, at their starting scale.
    std::vector<Platform::Handle<Platform::Transform>> bridgeParts;

    // ---- state -----------------------------------------------------------
    // The next segment to build; only grows.
    std::int32_t bridgePartCounter = 0;

    // The letter flies to the next segment, which appears and grows; then
    // the letter shrinks away and, if it was the last, the drive starts.
    void CreateBridge(Collectable& currentCollectable);
    void GoTowardsStartPos();
    void GoTowardsEndPos();
};
