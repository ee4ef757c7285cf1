/*
 * Scales each turn by the frame's length: a 0.25 s frame turns 90 degrees.
 */
#include "game/player/TornadoPointRotator.h"

#include "platform/runtime/Runtime.h"

void TornadoPointRotator::Update() {
    const float frameTime = GetSceneObject().GetRuntime().GetTime().DeltaTime();
    GetTransform().Rotate(glm::vec3(0.0f, 360.0f * frameTime, 0.0f), Platform::Space::Self);
}
