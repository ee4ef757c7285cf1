/*
 * Turns the object by speed times frame time: at 90 degrees per second, a 0.02-second frame adds
 * 1.8 degrees.
 */
#include "framework/effects/UIImageRotator.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

void UIImageRotator::Update() {
    const float degrees = rotateSpeed * Platform::Runtime::Current().GetTime().DeltaTime();
    GetTransform().Rotate(glm::vec3(0.0f, 0.0f, degrees), Platform::Space::Self);
}
