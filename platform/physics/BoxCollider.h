#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A box of edge lengths Size() about Center().
class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) const override;

private:
    friend struct PhysicsTypeRegistration;
    glm::vec3 _size{1.0f};
};

}  // namespace Platform
