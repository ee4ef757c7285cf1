#pragma once

// Internal to the physics layer: what the world keeps for a Collider in it.

#include <cstdint>
#include <limits>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "platform/physics/ReceiverList.h"

namespace Platform {

class Collider;
class PhysicsWorld;
class Transform;
struct BodyState;
struct TransformWatch;

struct ColliderState {
    ColliderState(PhysicsWorld& physicsWorld, Collider& owner, Transform& ownerTransform, std::uint32_t colliderId)
        : world(&physicsWorld), component(&owner), transform(&ownerTransform), id(colliderId) {}

    PhysicsWorld* world;
    Collider* component;
    Transform* transform;
    std::uint32_t id;           // names the volume in trigger pair keys
    BodyState* body = nullptr;  // the body it belongs to, or null when static
    std::unique_ptr<btCollisionShape> shape;
    // Own Bullet object of a static solid volume or of any trigger; solid
    // volumes of a body are children of the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    btTransform localToBody = btTransform::getIdentity();  // solid volumes of a body
    glm::vec3 builtScale{0.0f};
    std::uint64_t seenChange = std::numeric_limits<std::uint64_t>::max();
    // A solid volume on its body's own object: it moves exactly as the body
    // does, so the body's check for moves covers it.
    bool followsBody = false;
    // Who hears its trigger callbacks: its own object, and its body's.
    ReceiverList ownReceivers, bodyReceivers;
    std::uint32_t pairCount = 0;  // trigger pairs it is in
    std::size_t slot = 0;         // index in the world's list
    // Set while its transform's moves are heard for it (attached, and not
    // following its body).
    TransformWatch* watch = nullptr;
    bool reattach = true;  // body, shape and Bullet object to be worked out again
};

}  // namespace Platform
