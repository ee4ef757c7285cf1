/*
 * Checks and stores a capsule's measures and builds the Bullet capsule lying along the chosen
 * axis. Setting a value it already has returns before ShapeChanged, so it asks for no rebuild.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument("capsule collider radius must be finite and not negative");
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f)
        throw std::invalid_argument("capsule collider height must be finite and not negative");
    if (_height == height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    if (_direction == direction) return;
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& lossyScale) const {
    const glm::vec3 scale = glm::abs(lossyScale);
    const int axis = static_cast<int>(_direction);
    // The two other axes follow from the index modulo 3: for Y (1) they are Z (2) and X (0).
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Radius 0.5 and height 2 at scale 1 leave a cylinder of 2 - 2 * 0.5 = 1. A height of 0.5
    // would leave -0.5, which is clamped to 0, so the capsule becomes a sphere.
    const float radius = _radius * across;
    // Bullet's height is the cylinder between the caps.
    const float cylinder = std::max(0.0f, _height * scale[axis] - 2.0f * radius);
    switch (_direction) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Y: return std::make_unique<btCapsuleShape>(radius, cylinder);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return nullptr;
}

}  // namespace Platform
