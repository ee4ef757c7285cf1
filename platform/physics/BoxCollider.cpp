/*
 * Validates a box's size and builds its Bullet shape, passing real size changes on to the base
 * collider.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/detail/BulletMath.h"

namespace Platform {

void BoxCollider::SetSize(const glm::vec3& size) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f)
            throw std::invalid_argument("box collider size must be finite and not negative");
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& lossyScale) const {
    // Bullet takes half extents, and abs keeps them non-negative under mirrored scales: size 2 at
    // scale -3 gives 3.
    return std::make_unique<btBoxShape>(ToBullet(glm::abs(_size * lossyScale) * 0.5f));
}

}  // namespace Platform
