#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <stdexcept>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "platform/physics/detail/BulletMath.h"

namespace Platform {

void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
    for (const glm::vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw std::invalid_argument("mesh collider vertices must be finite");
    _vertices = std::move(vertices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& lossyScale) const {
    if (_vertices.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& v : _vertices) hull->addPoint(ToBullet(v * lossyScale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // Bullet grows a hull by its margin; keep that skin thin so the volume
    // is the mesh's size.
    hull->setMargin(0.01f);
    return hull;
}

}  // namespace Platform
