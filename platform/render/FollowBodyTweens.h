#pragma once

#include "platform/render/FollowBody.h"
#include "platform/tween/Tween.h"

namespace Platform {

// Tweens of a rig camera's follow offset, named by the follow body. One axis
// at a time leaves the other axes free, so a tween of the height and one of
// the depth can run side by side.
enum class Axis : int { X = 0, Y = 1, Z = 2 };
Tween FollowOffsetTo(FollowBody& body, Axis axis, float value, float duration);
Tween FollowOffsetTo(FollowBody& body, const glm::vec3& offset, float duration);

}  // namespace Platform
