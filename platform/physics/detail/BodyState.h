#pragma once

// Internal to the physics layer: what the world keeps for a RigidBody in it.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/glm.hpp>

namespace Platform {

class PhysicsWorld;
class RigidBody;
class Transform;
struct ColliderState;
struct TransformWatch;

struct BodyState {
    BodyState(PhysicsWorld& physicsWorld, RigidBody& owner, Transform& ownerTransform)
        : world(&physicsWorld), component(&owner), transform(&ownerTransform) {}

    PhysicsWorld* world;
    RigidBody* component;
    Transform* transform;
    std::unique_ptr<btRigidBody> body;  // made at the first step after joining
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    std::vector<ColliderState*> solids;    // child i of the compound is solids[i]
    std::vector<ColliderState*> triggers;  // trigger volumes moving with the body
    // Added since the last step, applied by the next.
    glm::vec3 force{0.0f};
    glm::vec3 acceleration{0.0f};
    bool pushed = false;  // force or acceleration is not zero
    std::uint64_t seenChange = std::numeric_limits<std::uint64_t>::max();
    std::size_t slot = 0;             // index in the world's list
    TransformWatch* watch = nullptr;  // how moves of its transform are heard
    bool rebuild = true;              // shape, mode or membership of volumes changed
    bool inBullet = false;
    // Asleep and fixed to Bullet (see PhysicsSettings::parkAfter); how long
    // it has slept while not yet parked.
    bool parked = false;
    float asleepFor = 0.0f;
    // Asked to collide with dynamic bodies again while it still overlapped
    // some: it passes through them until it is clear of them all.
    bool passingUntilClear = false;
    bool builtLone = false;  // passing through dynamic bodies as last built
};

}  // namespace Platform
