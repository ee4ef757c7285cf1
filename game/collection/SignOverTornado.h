#pragma once

#include <glm/vec2.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class RectTransform;
}

// Keeps the storage-full sign where the player looks: just above the
// tornado's top as the camera sees it, wholly inside the screen's safe area,
// below the display it stands in for (whose place in the top bar is free
// while the storage is full) and off every control shown.
class SignOverTornado : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    // The world point the sign stands over (the tornado's top).
    Platform::Handle<Platform::Transform> target;
    // The sign's top stays at or below this element's top.
    Platform::Handle<Platform::RectTransform> ceiling;
    // Canvas units from the point on screen up to the sign's lower edge.
    float lift = 20.0f;
    // Canvas units kept from the safe area's edges.
    float margin = 16.0f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
};
