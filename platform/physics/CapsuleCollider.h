#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace Platform {

// A capsule about Center(): a cylinder with half-sphere caps. Height is the
// whole length, caps included (never less than the diameter); Direction is
// the local axis it lies along. The radius scales with the larger of the two
// other axes' scales.
class CapsuleCollider final : public Collider {
public:
    enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) const override;

private:
    friend struct PhysicsTypeRegistration;
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

}  // namespace Platform
