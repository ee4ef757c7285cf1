#pragma once

#include <array>

#include <glm/glm.hpp>

namespace Brezzo {

// The part of the world a view-projection draws, as six planes facing in:
// what lies wholly outside it need not be sent to the driver at all.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // Whether any of the ball round `centre` of radius `reach` is inside.
    bool Sees(const glm::vec3& centre, float reach) const;

private:
    std::array<glm::vec4, 6> _planes;
};

}  // namespace Brezzo
