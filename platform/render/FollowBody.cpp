#include "platform/render/FollowBody.h"

#include <cmath>

namespace Platform {

namespace {
// Exponential: the share of the gap closed in deltaTime is the same however
// the time is cut into frames; after `damping` seconds 99 % is closed.
float Damp(float gap, float damping, float deltaTime) {
    if (!(damping > 0.0f)) return gap;
    constexpr float ln100 = 4.60517019f;
    return gap * (1.0f - std::exp(-ln100 * deltaTime / damping));
}
}  // namespace

glm::vec3 FollowBody::Follow(const glm::vec3& current, const Transform& target, float deltaTime) const {
    const glm::vec3 gap = DesiredPosition(target) - current;
    return current + glm::vec3(Damp(gap.x, _damping.x, deltaTime), Damp(gap.y, _damping.y, deltaTime),
                               Damp(gap.z, _damping.z, deltaTime));
}

}  // namespace Platform
