#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A sphere about Center(). Under a non-uniform scale the largest axis wins,
// so the sphere stays round.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) const override;

private:
    friend struct PhysicsTypeRegistration;
    float _radius = 0.5f;
};

}  // namespace Platform
