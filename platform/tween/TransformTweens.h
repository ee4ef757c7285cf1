#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tween.h"

namespace Platform {

// The tweens of a transform. Each is named by the transform (KillTweens
// with the transform stops it) and starts from the pose the transform has
// when the tween begins. Durations are seconds of frame time.

Tween MoveTo(Transform& transform, const glm::vec3& position, float duration);
// Only the world height; x and z stay free for others to move.
Tween MoveYTo(Transform& transform, float y, float duration);
Tween LocalMoveTo(Transform& transform, const glm::vec3& position, float duration);

// A jump to `position`: the position eases towards it while each of `hops`
// hops arcs up by `jumpPower` above the straight path (a parabola with its
// top halfway through the hop). Fewer than one hop counts as one.
Tween JumpTo(Transform& transform, const glm::vec3& position, float jumpPower, int hops, float duration);
Tween LocalJumpTo(Transform& transform, const glm::vec3& position, float jumpPower, int hops, float duration);

Tween ScaleTo(Transform& transform, const glm::vec3& localScale, float duration);
Tween ScaleTo(Transform& transform, float localScale, float duration);

enum class RotateMode : std::uint8_t {
    Shortest,     // the smallest turn that reaches the rotation
    EulerAngles,  // each Euler angle from its current value to the given one, so 360 is a full turn
};
Tween RotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration,
               RotateMode mode = RotateMode::Shortest);
Tween RotateTo(Transform& transform, const glm::quat& rotation, float duration);
Tween LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(Transform& transform, const glm::quat& rotation, float duration);

}  // namespace Platform
