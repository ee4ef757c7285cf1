#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

class btCollisionShape;

namespace Platform {

class PhysicsWorld;
class RigidBody;
struct ColliderState;

// A collision volume. While it is enabled and its object is active in the
// hierarchy it takes part in the simulation of the live PhysicsWorld:
//   - attached to the nearest enabled RigidBody on its object or above it,
//     it is part of that body (solid) or moves with it (trigger);
//   - with no RigidBody above it, it is static: it stands where its
//     transform is, and follows the transform when something moves it.
// Sizes and the centre are in the object's local space, scaled by the
// transform's lossy scale. Disabling the component, deactivating its object
// or destroying it takes the volume out of the world (see PhysicsWorld.h for
// the trigger exits that follow).
class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports contacts and pushes nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the volume from the object's origin, in local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The body the volume is part of, or null while it is static or out of
    // the world.
    RigidBody* AttachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet shape of this volume at the given lossy scale (the centre is
    // applied by the world). Null when the volume has nothing to collide with
    // (a mesh without vertices).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) const = 0;

protected:
    Collider() = default;
    // Kinds call this when a size changes, so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsTypeRegistration;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    ColliderState* _state = nullptr;  // owned by the world while in it
};

}  // namespace Platform
