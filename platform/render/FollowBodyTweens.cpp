/*
 * Builds tweens from a getter and a setter on the follow body; both capture it by reference, so it
 * must still exist whenever they run.
 */
#include "platform/render/FollowBodyTweens.h"

#include "platform/tween/ValueTween.h"

namespace Platform {

Tween FollowOffsetTo(FollowBody& body, Axis axis, float value, float duration) {
    const auto index = static_cast<glm::length_t>(axis);
    return TweenFloat(
        body, [&body, index] { return body.FollowOffset()[index]; },
        [&body, index](float v) {
            // The offset is read afresh at each write, so changes made meanwhile to the other axes
            // are kept.
            glm::vec3 offset = body.FollowOffset();
            offset[index] = v;
            body.SetFollowOffset(offset);
        },
        value, duration);
}

Tween FollowOffsetTo(FollowBody& body, const glm::vec3& offset, float duration) {
    return TweenVector(
        body, [&body] { return body.FollowOffset(); }, [&body](const glm::vec3& v) { body.SetFollowOffset(v); }, offset,
        duration);
}

}  // namespace Platform
