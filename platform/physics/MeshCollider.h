#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace Platform {

// The convex hull of a list of points (a mesh's vertices) in local space,
// offset by Center(). Concave meshes collide as their hull. With no vertices
// the volume collides with nothing.
class MeshCollider final : public Collider {
public:
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<glm::vec3> vertices);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) const override;

private:
    friend struct PhysicsTypeRegistration;
    std::vector<glm::vec3> _vertices;
};

}  // namespace Platform
