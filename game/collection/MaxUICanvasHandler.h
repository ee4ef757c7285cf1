#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

class PlayerProgressBar;

// The storage's fullness display: a fill bar while there is room, a sign
// that pops up when the storage is full. A change that comes while the
// sign is animating waits until the animation has ended.
class MaxUICanvasHandler : public Platform::Behaviour {
public:
    // ---- level data and state, in order ----------------------------------
    // The storage-full sign.
    Platform::Handle<Platform::Transform> MaxUIRoot;
    Platform::Handle<PlayerProgressBar> bar;
    // True while no sign animation is running.
    bool execOnce = true;

    void IsStorageFull(bool isFull, float current, float maxValue);
};
