#pragma once

// Internal to the physics layer: whether two volumes overlap, worked out
// directly for the plain shapes triggers meet most (spheres and boxes, and
// bodies made of them). A trigger only needs to know that, and Bullet's
// general contact search (GJK, then EPA once one shape is deep inside the
// other, as a prop inside the tornado's sphere always is) costs many times
// more for the same answer.

#include <optional>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace Platform {

// True for spheres, boxes and compounds of them.
bool HasPlainShape(const btCollisionShape& shape);

// Whether the two shapes at these poses touch or overlap; empty when either
// is not a sphere or a box.
std::optional<bool> PlainShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                                       const btTransform& poseB);

}  // namespace Platform
