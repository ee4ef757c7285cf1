/*
 * Turns the object about its own y axis by an evenly spread angle from 0 up to 360 degrees.
 */
#include "game/collection/RotationRandomizer.h"

#include <glm/glm.hpp>

#include "platform/runtime/Transform.h"

void RotationRandomizer::Start() {
    const float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(_random);
    GetTransform().Rotate(glm::vec3(0.0f, angle, 0.0f), Platform::Space::Self);
}
