/*
 * Keeps a sphere's radius and builds its Bullet shape from it.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument("sphere collider radius must be finite and not negative");
    // An unchanged radius returns before ShapeChanged is called.
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& lossyScale) const {
    // A mirroring scale is negative, so sizes are compared without sign: radius 0.5 under (-3, 1,
    // 2) gives 1.5.
    const glm::vec3 scale = glm::abs(lossyScale);
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace Platform
