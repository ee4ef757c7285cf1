#pragma once

#include <glm/vec3.hpp>

#include "platform/runtime/Behaviour.h"

// Keeps a world-space interface element turned so that it reads correctly
// from the main camera: after every frame's updates it faces away from the
// camera, which shows its front side to it.
class UILookFixer : public Platform::Behaviour {
public:
    // The facing direction last applied (run time).
    glm::vec3 look{0.0f};

    void LateUpdate() override;
};
