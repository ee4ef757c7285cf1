#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {

template <class T>
class TypeBuilder;

// How a rig camera follows its target: it keeps the follow offset from the
// target's position (in world axes, so the view does not turn with the
// target) and closes any gap with a damping per axis, the seconds it takes
// to close 99 % of it; 0 follows rigidly. The offset may be changed or
// tweened at any time: the camera glides to the new place with the damping.
class FollowBody final : public Component {
public:
    const glm::vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    const glm::vec3& Damping() const { return _damping; }
    void SetDamping(const glm::vec3& seconds) { _damping = seconds; }

    // Where the camera wants to be: the target's position plus the offset.
    glm::vec3 DesiredPosition(const Transform& target) const { return target.Position() + _followOffset; }
    // The position after `deltaTime` seconds of following from `current`.
    glm::vec3 Follow(const glm::vec3& current, const Transform& target, float deltaTime) const;

    static void Describe(TypeBuilder<FollowBody>& type);

private:
    glm::vec3 _followOffset{0.0f, 10.0f, -10.0f};
    glm::vec3 _damping{1.0f};
};

}  // namespace Platform
