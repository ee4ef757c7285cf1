#include "app/window/detail/Frustum.h"

namespace Brezzo {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A point is drawn when -w <= x, y, z <= w in clip space: each bound is
    // a plane, a sum or difference of the matrix's last row and another.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
        _planes[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : _planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Sees(const glm::vec3& centre, float reach) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -reach) return false;
    return true;
}

}  // namespace Brezzo
