#pragma once

// Internal to the physics layer: what the world's parts share (its files
// split by role: membership and the step, transform sync, parking, trigger
// pairs): how its Bullet objects are grouped and tagged, small pose helpers,
// and the Bullet world it drives.

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ShapeOverlap.h"
#include "platform/physics/detail/TransformWatch.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Platform::WorldParts {

// Which pairs Bullet looks at: none that could neither push nor report
// (static or kinematic volumes among themselves, a static trigger with a
// static volume or another static trigger), and the ground only with
// dynamic bodies.
enum Group : int {
    DynamicGroup = 1 << 0,
    StaticGroup = 1 << 1,
    KinematicGroup = 1 << 2,
    LoneDynamicGroup = 1 << 3,  // dynamic bodies that pass through other dynamic ones
    ParkedGroup = 1 << 4,       // dynamic bodies parked at rest, fixed to Bullet
    BodyTriggerGroup = 1 << 6,
    StaticTriggerGroup = 1 << 7,
    GroundGroup = 1 << 8,
};
inline constexpr int DynamicMask =
    DynamicGroup | ParkedGroup | StaticGroup | KinematicGroup | BodyTriggerGroup | StaticTriggerGroup | GroundGroup;
inline constexpr int LoneDynamicMask =
    StaticGroup | KinematicGroup | BodyTriggerGroup | StaticTriggerGroup | GroundGroup;
// A parked body keeps the pairs that can wake it or report it, and drops
// those with the ground and fixed volumes, which can do neither.
inline constexpr int ParkedMask = DynamicGroup | KinematicGroup | BodyTriggerGroup | StaticTriggerGroup;
inline constexpr int StaticMask = DynamicGroup | LoneDynamicGroup | BodyTriggerGroup;
inline constexpr int KinematicMask =
    DynamicGroup | LoneDynamicGroup | ParkedGroup | BodyTriggerGroup | StaticTriggerGroup;
inline constexpr int BodyTriggerMask = DynamicGroup | LoneDynamicGroup | ParkedGroup | StaticGroup | KinematicGroup |
                                       BodyTriggerGroup | StaticTriggerGroup;
inline constexpr int StaticTriggerMask =
    DynamicGroup | LoneDynamicGroup | ParkedGroup | KinematicGroup | BodyTriggerGroup;
inline constexpr int GroundMask = DynamicGroup | LoneDynamicGroup;

// Bullet objects' user index: what their user pointer points at.
enum ObjectTag : int {
    VolumeTag = 1 << 0,   // a ColliderState (own object)
    TriggerTag = 1 << 1,  // ... of a trigger
    BodyTag = 1 << 2,     // a BodyState
};

inline btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

// The world pose of a volume: its object's pose moved by the scaled centre.
inline btTransform VolumePose(const Collider& collider, const glm::vec3& lossyScale) {
    const Transform& transform = collider.GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 position = transform.Position() + rotation * (collider.Center() * lossyScale);
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar tolerance = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < tolerance * tolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < tolerance;
}

inline int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

inline btVector3 InertiaOf(btCollisionShape& shape, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    // A body without volumes still turns: as a small ball would.
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    return inertia;
}

// Reads the pose (which settles the transform's cached world values) and
// returns the change count that belongs to it: a transform that stays dirty
// would not count further changes.
inline std::uint64_t SettledChangeCount(const Transform& transform) {
    transform.LocalToWorldMatrix();
    return transform.ChangeCount();
}

inline btVector3 GravityOf(const RigidBody& body, const glm::vec3& gravity) {
    return body.UseGravity() && !body.IsKinematic() ? ToBullet(gravity) : btVector3(0, 0, 0);
}

// Volumes of one body never pair: they could neither push nor report, and
// Bullet would still test them against each other every step.
struct SameBodyFilter final : btOverlapFilterCallback {
    static const void* Owner(const btCollisionObject& object) {
        const int tag = object.getUserIndex();
        if (tag & BodyTag) return object.getUserPointer();
        if (tag & VolumeTag)
            if (const BodyState* body = static_cast<const ColliderState*>(object.getUserPointer())->body) return body;
        return &object;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        return Owner(*static_cast<const btCollisionObject*>(proxy0->m_clientObject)) !=
               Owner(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }
};

// A trigger and a volume of plain shapes: FindTriggerPairs works out whether
// they overlap itself, so Bullet's contact search can pass them by.
inline bool PlainTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    return ((a.getUserIndex() & TriggerTag) || (b.getUserIndex() & TriggerTag)) &&
           HasPlainShape(*a.getCollisionShape()) && HasPlainShape(*b.getCollisionShape());
}

inline void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (PlainTriggerPair(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                         *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Pairs the groups of their proxies no longer allow.
struct RefusedPairs final : btOverlapCallback {
    explicit RefusedPairs(const btOverlapFilterCallback& pairFilter) : filter(pairFilter) {}
    bool processOverlap(btBroadphasePair& pair) override {
        return !filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
    const btOverlapFilterCallback& filter;
};

// Bullet's world, except that a sleeping body is not integrated: Bullet
// keeps its speeds at zero, so the step would only work out again the pose
// it already has, for every prop lying about. Everything else is Bullet's.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Parked bodies are fixed to Bullet (mass 0) and left out of its lists
    // of objects and of moving bodies, so that none of its passes over
    // those visit them; the broadphase still holds them, so whatever moves
    // meets them, and removing one still works (Bullet then looks for it in
    // the lists and finds nothing to take out). One pass for all the bodies
    // parked in a step.
    void DropParkedBodies() {
        int kept = 0;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!IsParked(*m_nonStaticRigidBodies[i])) m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
        m_nonStaticRigidBodies.resize(kept);
        kept = 0;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (IsParked(*object)) {
                object->setWorldArrayIndex(-1);
                // Bullet resets these for listed objects every step; the
                // solver and the islands would take stale ones for real.
                object->setIslandTag(-1);
                object->setCompanionId(-1);
                continue;
            }
            object->setWorldArrayIndex(kept);
            m_collisionObjects[kept++] = object;
        }
        m_collisionObjects.resize(kept);
    }
    void Readmit(btRigidBody& body) {
        body.setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(&body);
        m_nonStaticRigidBodies.push_back(&body);
    }
    // Only a parked body is both a rigid body of the layer and fixed.
    static bool IsParked(const btCollisionObject& object) {
        return (object.getUserIndex() & BodyTag) && object.isStaticObject();
    }

    // Called in each step once the contacts are known, before Bullet
    // groups the bodies and solves them.
    std::function<void()> contactsFound;

protected:
    void calculateSimulationIslands() override {
        if (contactsFound) contactsFound();
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

}  // namespace Platform::WorldParts

namespace Platform {

struct PhysicsWorld::Bullet {
    WorldParts::SameBodyFilter filter;  // outlives the broadphase that points at it
    // Keeps each trigger's list of the objects its bounds overlap, so a
    // step looks at those pairs only, not at every prop lying on the ground.
    btGhostPairCallback ghostPairs;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldParts::DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btCollisionObject ground;
    // Shapes replaced during this step's structure changes; Bullet may still
    // point at them until the bodies using them are rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    // Own objects of volumes attached in this step's structure changes, put
    // into the world after the bodies, in the order a scene built straight
    // on Bullet would add them.
    struct Pending {
        btCollisionObject* object;
        int group, mask;
    };
    std::vector<Pending> pendingObjects;
    btManifoldArray manifolds;  // of one trigger pair, while FindTriggerPairs runs
};

}  // namespace Platform
