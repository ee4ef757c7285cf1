#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ShapeOverlap.h"
#include "platform/physics/detail/TransformWatch.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {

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
constexpr int DynamicMask = DynamicGroup | ParkedGroup | StaticGroup | KinematicGroup | BodyTriggerGroup |
                            StaticTriggerGroup | GroundGroup;
constexpr int LoneDynamicMask = StaticGroup | KinematicGroup | BodyTriggerGroup | StaticTriggerGroup | GroundGroup;
// A parked body keeps the pairs that can wake it or report it, and drops
// those with the ground and fixed volumes, which can do neither.
constexpr int ParkedMask = DynamicGroup | KinematicGroup | BodyTriggerGroup | StaticTriggerGroup;
constexpr int StaticMask = DynamicGroup | LoneDynamicGroup | BodyTriggerGroup;
constexpr int KinematicMask = DynamicGroup | LoneDynamicGroup | ParkedGroup | BodyTriggerGroup | StaticTriggerGroup;
constexpr int BodyTriggerMask = DynamicGroup | LoneDynamicGroup | ParkedGroup | StaticGroup | KinematicGroup |
                                BodyTriggerGroup | StaticTriggerGroup;
constexpr int StaticTriggerMask = DynamicGroup | LoneDynamicGroup | ParkedGroup | KinematicGroup | BodyTriggerGroup;
constexpr int GroundMask = DynamicGroup | LoneDynamicGroup;

// Bullet objects' user index: what their user pointer points at.
enum ObjectTag : int {
    VolumeTag = 1 << 0,   // a ColliderState (own object)
    TriggerTag = 1 << 1,  // ... of a trigger
    BodyTag = 1 << 2,     // a BodyState
};

btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

// The world pose of a volume: its object's pose moved by the scaled centre.
btTransform VolumePose(const Collider& collider, const glm::vec3& lossyScale) {
    const Transform& transform = collider.GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 position = transform.Position() + rotation * (collider.Center() * lossyScale);
    return btTransform(ToBullet(rotation), ToBullet(position));
}

bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar tolerance = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < tolerance * tolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < tolerance;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

btVector3 InertiaOf(btCollisionShape& shape, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    // A body without volumes still turns: as a small ball would.
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    return inertia;
}

// Reads the pose (which settles the transform's cached world values) and
// returns the change count that belongs to it: a transform that stays dirty
// would not count further changes.
std::uint64_t SettledChangeCount(const Transform& transform) {
    transform.LocalToWorldMatrix();
    return transform.ChangeCount();
}

btVector3 GravityOf(const RigidBody& body, const glm::vec3& gravity) {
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
bool PlainTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    return ((a.getUserIndex() & TriggerTag) || (b.getUserIndex() & TriggerTag)) &&
           HasPlainShape(*a.getCollisionShape()) && HasPlainShape(*b.getCollisionShape());
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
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

}  // namespace

struct PhysicsWorld::Bullet {
    SameBodyFilter filter;  // outlives the broadphase that points at it
    // Keeps each trigger's list of the objects its bounds overlap, so a
    // step looks at those pairs only, not at every prop lying on the ground.
    btGhostPairCallback ghostPairs;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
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

// ---- life ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime), _bullet(std::make_unique<Bullet>()) {
    // Bullet applies gravity itself, exactly as it would without this layer
    // (see IntegrateVelocities for how drag goes with it); its own damping
    // stays off.
    _bullet->world.setGravity(ToBullet(_gravity));
    _bullet->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bullet->filter);
    _bullet->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&_bullet->ghostPairs);
    // Sleeping bodies and static volumes keep their bounds; whatever moves
    // them updates them (see SyncFromTransforms).
    _bullet->world.setForceUpdateAllAabbs(false);
    _bullet->ground.setCollisionShape(&_bullet->groundShape);
    _bullet->ground.setUserIndex(0);  // Bullet's default (-1) would read as every tag
    _bullet->ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, as Bullet keeps its static bodies: a pair of it and a sleeping
    // body is then not looked at at all.
    _bullet->ground.setActivationState(ISLAND_SLEEPING);
    if (_groundPlane) _bullet->world.addCollisionObject(&_bullet->ground, GroundGroup, GroundMask);
    _bullet->world.contactsFound = [this] { WakeTouchedParkedBodies(); };
    _bullet->dispatcher.setNearCallback(NearCallback);
    _physicsSystem = _runtime.AddSystem(FramePhase::PhysicsStep, [this](float step) { Step(step); });
    _frameEndSystem = _runtime.AddSystem(FramePhase::FrameEnd, [this](float) {
        if (!_events.empty()) DeliverTriggerEvents();
    });
}

PhysicsWorld::~PhysicsWorld() {
    _runtime.RemoveSystem(_physicsSystem);
    _runtime.RemoveSystem(_frameEndSystem);
    // The runtime's scenes are gone by now; this only guards components
    // that somehow outlive it.
    for (auto& state : _colliders) {
        if (state->object) _bullet->world.removeCollisionObject(state->object.get());
        state->component->_state = nullptr;
    }
    for (auto& state : _bodies) {
        if (state->inBullet) _bullet->world.removeRigidBody(state->body.get());
        state->component->_velocity = state->component->Velocity();
        state->component->_state = nullptr;
    }
    if (_groundPlane) _bullet->world.removeCollisionObject(&_bullet->ground);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) { return runtime.GetService<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bullet->world.setGravity(ToBullet(gravity));
    for (auto& state : _bodies)
        if (state->body && !state->parked) state->body->setGravity(GravityOf(*state->component, _gravity));
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    if (const std::string problem = settings.Problem(); !problem.empty())
        throw std::invalid_argument("physics settings: " + problem);
    _settings = settings;
    btContactSolverInfo& solver = _bullet->world.getSolverInfo();
    solver.m_numIterations = settings.solverIterations;
    solver.m_splitImpulse = settings.splitImpulse ? 1 : 0;
    _bullet->broadphase.setVelocityPrediction(settings.boundsAhead);
    for (auto& state : _bodies) {
        if (!state->body) continue;
        state->body->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
        if (state->parked && settings.parkAfter < 0.0f) Unpark(*state);
    }
}

void PhysicsWorld::SetGroundPlane(bool groundPlane) {
    if (groundPlane == _groundPlane) return;
    _groundPlane = groundPlane;
    if (groundPlane)
        _bullet->world.addCollisionObject(&_bullet->ground, GroundGroup, GroundMask);
    else
        _bullet->world.removeCollisionObject(&_bullet->ground);
}

std::size_t PhysicsWorld::AwakeBodyCount() const {
    const btAlignedObjectArray<btRigidBody*>& bodies = _bullet->world.getNonStaticRigidBodies();
    std::size_t awake = 0;
    for (int i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->isActive()) ++awake;
    return awake;
}

// ---- membership ---------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& body) {
    if (body._state) return;
    for (RigidBody* other : body.GetSceneObject().GetComponents<RigidBody>())
        if (other != &body && other->_state) {
            Log::Warning("scene object \"" + body.Name() + "\" has two rigid bodies; the second one is ignored");
            return;
        }
    auto state = std::make_unique<BodyState>(*this, body, body.GetTransform());
    state->slot = _bodies.size();
    state->watch = &WatchOf(body.GetTransform());
    state->watch->body = state.get();
    body._state = state.get();
    _bodies.push_back(std::move(state));
    MarkSubtreeColliders(body);
    _structureDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyState* state = body._state;
    if (!state) return;
    if (state->body) {
        body._velocity = ToGlm(state->body->getLinearVelocity());
        body._angularVelocity = ToGlm(state->body->getAngularVelocity());
    }
    if (state->inBullet) {
        WakeBodiesTouching(*state);
        _bullet->world.removeRigidBody(state->body.get());
    }
    state->inBullet = false;
    std::erase(_passing, state);
    for (ColliderState* volume : state->solids) {
        volume->body = nullptr;
        volume->reattach = true;
    }
    for (ColliderState* volume : state->triggers) {
        volume->body = nullptr;
        volume->reattach = true;
    }
    state->solids.clear();
    state->triggers.clear();
    state->watch->body = nullptr;
    Unwatch(*state->watch);
    state->watch = nullptr;
    body._state = nullptr;
    const std::size_t slot = state->slot;
    _retiredBodies.push_back(std::move(_bodies[slot]));
    if (slot + 1 != _bodies.size()) {
        _bodies[slot] = std::move(_bodies.back());
        _bodies[slot]->slot = slot;
    }
    _bodies.pop_back();
    // Volumes below may now belong to a body further up.
    MarkSubtreeColliders(body);
    _structureDirty = true;
}

void PhysicsWorld::MarkSubtreeColliders(RigidBody& body) {
    for (Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>())
        if (collider->_state) collider->_state->reattach = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._state) return;
    auto state = std::make_unique<ColliderState>(*this, collider, collider.GetTransform(), NewColliderId());
    state->slot = _colliders.size();
    _colliderById[state->id] = &collider;
    collider._state = state.get();
    _colliders.push_back(std::move(state));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider._state;
    if (!state) return;
    EndPairsOf(*state);
    DetachCollider(*state);
    _colliderById[state->id] = nullptr;
    _idsToFree.push_back(state->id);
    collider._state = nullptr;
    const std::size_t slot = state->slot;
    _retiredColliders.push_back(std::move(_colliders[slot]));
    if (slot + 1 != _colliders.size()) {
        _colliders[slot] = std::move(_colliders.back());
        _colliders[slot]->slot = slot;
    }
    _colliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider._state) return;
    collider._state->reattach = true;
    _structureDirty = true;
}

void PhysicsWorld::BodyModeChanged(RigidBody& body) {
    if (!body._state) return;
    body._state->rebuild = true;
    _structureDirty = true;
}

void PhysicsWorld::BodyMassChanged(RigidBody& body) {
    BodyState* state = body._state;
    // A parked body takes up its mass when it comes back.
    if (!state || !state->body || body._isKinematic || state->parked) return;
    state->body->setMassProps(body._mass, InertiaOf(*state->body->getCollisionShape(), body._mass));
    state->body->updateInertiaTensor();
}

void PhysicsWorld::BodyGravityChanged(RigidBody& body) {
    if (body._state && body._state->body && !body._state->parked)
        body._state->body->setGravity(GravityOf(body, _gravity));
}

std::uint32_t PhysicsWorld::NewColliderId() {
    if (!_freeIds.empty()) {
        const std::uint32_t id = _freeIds.back();
        _freeIds.pop_back();
        return id;
    }
    _colliderById.push_back(nullptr);
    return static_cast<std::uint32_t>(_colliderById.size() - 1);
}

// ---- structure ----------------------------------------------------------------

BodyState* PhysicsWorld::FindBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (const RigidBody* body = t->GetSceneObject().GetComponent<RigidBody>())
            if (BodyState* state = body->_state) return state;
    return nullptr;
}

void PhysicsWorld::DetachCollider(ColliderState& state) {
    UnwatchVolume(state);
    state.followsBody = false;
    if (state.object) {
        if (auto* ghost = btGhostObject::upcast(state.object.get())) {
            const auto trigger = std::lower_bound(_triggerObjects.begin(), _triggerObjects.end(), ghost, std::less<>());
            if (trigger != _triggerObjects.end() && *trigger == ghost) _triggerObjects.erase(trigger);
        }
        _bullet->world.removeCollisionObject(state.object.get());
        state.object.reset();
    }
    if (BodyState* body = state.body) {
        if (std::erase(body->solids, &state) > 0) {
            body->rebuild = true;
            _structureDirty = true;
        }
        std::erase(body->triggers, &state);
        state.body = nullptr;
    }
}

void PhysicsWorld::AttachCollider(ColliderState& state) {
    Collider& collider = *state.component;
    DetachCollider(state);
    if (state.shape) _bullet->retiredShapes.push_back(std::move(state.shape));
    const Transform& transform = collider.GetTransform();
    state.builtScale = transform.LossyScale();
    state.shape = collider.CreateShape(state.builtScale);
    state.seenChange = SettledChangeCount(transform);
    state.reattach = false;
    if (!state.shape) {
        WatchVolume(state);  // a new scale may give it a shape
        return;
    }

    state.body = FindBody(collider);
    state.bodyReceivers = {};  // the body, and so its object, may be another
    if (state.body && !collider.IsTrigger()) {
        state.followsBody = state.transform == state.body->transform;
        if (!state.followsBody) WatchVolume(state);
        state.body->solids.push_back(&state);
        state.body->rebuild = true;
        return;
    }
    WatchVolume(state);
    // A trigger is a ghost: Bullet keeps the list of what overlaps it.
    btGhostObject* ghost = nullptr;
    std::unique_ptr<btCollisionObject> object;
    if (collider.IsTrigger()) {
        auto made = std::make_unique<btGhostObject>();
        ghost = made.get();
        object = std::move(made);
    } else {
        object = std::make_unique<btCollisionObject>();
    }
    object->setCollisionShape(state.shape.get());
    object->setWorldTransform(VolumePose(collider, state.builtScale));
    object->setUserPointer(&state);
    int group, mask;
    if (collider.IsTrigger()) {
        object->setUserIndex(VolumeTag | TriggerTag);
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  (state.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                              : btCollisionObject::CF_STATIC_OBJECT));
        group = state.body ? BodyTriggerGroup : StaticTriggerGroup;
        mask = state.body ? BodyTriggerMask : StaticTriggerMask;
        if (state.body) state.body->triggers.push_back(&state);
        _triggerObjects.insert(
            std::upper_bound(_triggerObjects.begin(), _triggerObjects.end(), ghost, std::less<>()), ghost);
    } else {
        object->setUserIndex(VolumeTag);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        group = StaticGroup;
        mask = StaticMask;
    }
    // A static solid volume sleeps, so bodies asleep on it cost nothing. A
    // trigger stays awake: its pairs with sleeping bodies must still be
    // looked at every step (FindTriggerPairs starts them afresh each time).
    object->setActivationState(collider.IsTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _bullet->pendingObjects.push_back({object.get(), group, mask});
    state.object = std::move(object);
}

void PhysicsWorld::RebuildBody(BodyState& state) {
    RigidBody& component = *state.component;
    const Transform& transform = component.GetTransform();
    const btTransform pose = PoseOf(transform);
    const bool wasLone = state.inBullet && state.builtLone;
    if (state.inBullet) {
        // Its new shape or mode may no longer hold up what rests on it.
        WakeBodiesTouching(state);
        _bullet->world.removeRigidBody(state.body.get());
        state.inBullet = false;
    }
    state.parked = false;
    state.asleepFor = 0.0f;

    // The body's shape: the one volume itself when it sits on the body's own
    // origin, else a compound of them all.
    btCollisionShape* shape = &state.emptyShape;
    const btTransform toBody = pose.inverse();
    for (ColliderState* volume : state.solids)
        volume->localToBody = toBody * VolumePose(*volume->component, volume->builtScale);
    if (state.compound) _bullet->retiredShapes.push_back(std::move(state.compound));
    if (state.solids.size() == 1 && &state.solids[0]->component->GetSceneObject() == &component.GetSceneObject() &&
        state.solids[0]->component->Center() == glm::vec3(0.0f)) {
        shape = state.solids[0]->shape.get();
    } else if (!state.solids.empty()) {
        state.compound = std::make_unique<btCompoundShape>(state.solids.size() > 8);
        for (ColliderState* volume : state.solids)
            state.compound->addChildShape(volume->localToBody, volume->shape.get());
        shape = state.compound.get();
    }

    const bool kinematic = component._isKinematic;
    if (kinematic) {
        // Forces added before it turned kinematic act on nothing.
        state.force = state.acceleration = glm::vec3(0.0f);
        state.pushed = false;
    }
    const btScalar mass = kinematic ? 0.0f : component._mass;
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : InertiaOf(*shape, mass);
    const btVector3 velocity =
        state.body ? state.body->getLinearVelocity() : ToBullet(kinematic ? glm::vec3(0.0f) : component._velocity);
    const btVector3 angularVelocity = state.body ? state.body->getAngularVelocity()
                                                 : ToBullet(kinematic ? glm::vec3(0.0f) : component._angularVelocity);
    if (!state.body) {
        state.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        state.body->setUserPointer(&state);
        state.body->setUserIndex(BodyTag);
        state.body->setDamping(0.0f, 0.0f);
        // No gyroscopic torque, as game engines commonly leave it out: it
        // costs time and props tumbling in the wind do not need it.
        state.body->setFlags(state.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    } else {
        state.body->setCollisionShape(shape);
        state.body->setMassProps(mass, inertia);
    }
    int flags = state.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    state.body->setCollisionFlags(flags);
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    // The world inertia turns with the body: worked out for the pose it
    // starts in, not the one it had.
    state.body->updateInertiaTensor();
    state.body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : velocity);
    const bool turns = !kinematic && !component._freezeRotation;
    state.body->setAngularFactor(turns ? 1.0f : 0.0f);
    state.body->setAngularVelocity(turns ? angularVelocity : btVector3(0, 0, 0));
    state.body->setInterpolationLinearVelocity(state.body->getLinearVelocity());
    state.body->setInterpolationAngularVelocity(state.body->getAngularVelocity());
    const bool pending = state.passingUntilClear;
    state.passingUntilClear = !kinematic && component._collideWithDynamicBodies && wasLone;
    if (state.passingUntilClear && !pending) _passing.push_back(&state);
    const bool lone = !kinematic && (!component._collideWithDynamicBodies || state.passingUntilClear);
    state.builtLone = lone;
    _bullet->world.addRigidBody(state.body.get(), kinematic ? KinematicGroup : lone ? LoneDynamicGroup : DynamicGroup,
                                kinematic ? KinematicMask : lone ? LoneDynamicMask : DynamicMask);
    // addRigidBody puts kinematic bodies to sleep; they must be seen moving.
    state.body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    state.body->setDeactivationTime(0.0f);
    state.body->setSleepingThresholds(_settings.sleepLinearSpeed, _settings.sleepAngularSpeed);
    state.body->setGravity(GravityOf(component, _gravity));
    state.inBullet = true;
    state.seenChange = SettledChangeCount(transform);
    for (ColliderState* volume : state.solids) volume->seenChange = SettledChangeCount(*volume->transform);
    state.rebuild = false;
}

void PhysicsWorld::ApplyStructureChanges() {
    if (!_structureDirty) return;
    _structureDirty = false;
    // Volumes first: attaching decides which bodies need a new shape.
    for (auto& collider : _colliders)
        if (collider->reattach) AttachCollider(*collider);
    for (auto& body : _bodies)
        if (body->rebuild) RebuildBody(*body);
    for (const Bullet::Pending& pending : _bullet->pendingObjects)
        _bullet->world.addCollisionObject(pending.object, pending.group, pending.mask);
    _bullet->pendingObjects.clear();
    _bullet->retiredShapes.clear();
    _retiredColliders.clear();
    _retiredBodies.clear();
}

// ---- the step -----------------------------------------------------------------

void PhysicsWorld::Step(float step) {
    ApplyStructureChanges();
    SyncFromTransforms();
    ApplyStructureChanges();  // volumes re-parented or rescaled since the last step
    RejoinClearBodies();
    IntegrateVelocities(step);
    _bullet->world.stepSimulation(step, 0, step);
    CollectAwakeBodies(step);
    HastenSleep(step);
    WritePosesBack();
    FindTriggerPairs();
    DeliverTriggerEvents();
}

// ---- following transforms ------------------------------------------------------

TransformWatch& PhysicsWorld::WatchOf(Transform& transform) {
    std::unique_ptr<TransformWatch>& watch = _watches[&transform];
    if (!watch) watch = std::make_unique<TransformWatch>(transform, _moved);
    return *watch;
}

void PhysicsWorld::Unwatch(TransformWatch& watch) {
    if (!watch.Empty()) return;
    if (watch.queued) std::erase(_moved, &watch);
    _watches.erase(watch.transform);
}

void PhysicsWorld::WatchVolume(ColliderState& state) {
    state.watch = &WatchOf(*state.transform);
    state.watch->volumes.push_back(&state);
}

void PhysicsWorld::UnwatchVolume(ColliderState& state) {
    if (!state.watch) return;
    TransformWatch& watch = *state.watch;
    state.watch = nullptr;
    std::erase(watch.volumes, &state);
    Unwatch(watch);
}

// Only transforms that moved since the last step are looked at: a town's
// props lying still cost nothing here.
void PhysicsWorld::SyncFromTransforms() {
    _syncing.swap(_moved);
    for (TransformWatch* watch : _syncing) {
        watch->queued = false;
        if (watch->body) SyncBody(*watch->body);
        for (ColliderState* volume : watch->volumes) SyncVolume(*volume);
    }
    _syncing.clear();
}

void PhysicsWorld::SyncBody(BodyState& state) {
    if (!state.inBullet) return;
    const Transform& transform = *state.transform;
    if (transform.ChangeCount() == state.seenChange) return;
    const btTransform pose = PoseOf(transform);
    state.seenChange = transform.ChangeCount();
    btRigidBody& body = *state.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation
    // pose: Bullet derives the velocity it pushes with from the two.
    if (!state.component->_isKinematic) {
        body.setInterpolationWorldTransform(pose);
        Wake(state);
    }
    for (ColliderState* volume : state.solids) {
        if (!volume->followsBody || volume->reattach) continue;
        volume->seenChange = SettledChangeCount(transform);
        if (transform.LossyScale() != volume->builtScale) {
            volume->reattach = true;
            _structureDirty = true;
        }
    }
}

void PhysicsWorld::SyncVolume(ColliderState& state) {
    if (state.reattach) return;
    const Transform& transform = *state.transform;
    if (transform.ChangeCount() == state.seenChange) return;
    Collider& collider = *state.component;
    state.seenChange = SettledChangeCount(transform);
    if (transform.LossyScale() != state.builtScale || FindBody(collider) != state.body) {
        state.reattach = true;
        _structureDirty = true;
        return;
    }
    if (state.object) {
        state.object->setWorldTransform(VolumePose(collider, state.builtScale));
        // Bullet updates the bounds of awake objects (triggers) itself.
        if (!state.object->isActive()) _bullet->world.updateSingleAabb(state.object.get());
    } else if (BodyState* body = state.body; body && body->compound) {
        const btTransform local = PoseOf(*body->transform).inverse() * VolumePose(collider, state.builtScale);
        if (!SamePose(local, state.localToBody)) {
            state.localToBody = local;
            const auto index = std::find(body->solids.begin(), body->solids.end(), &state) - body->solids.begin();
            body->compound->updateChildTransform(static_cast<int>(index), local);
            Wake(*body);
        }
    }
}

// Bullet adds g·step to the velocity of every awake body as it solves the
// contacts; what is set here is the rest of the rule, so that together they
// give v ← (v + (g + F/m + a)·step) / (1 + drag·step). A body without drag
// or forces is left to Bullet alone, untouched, as it would be without the
// layer: writing its velocity back every step changes it in the last bits,
// which is enough to make a different heap of props come to rest.
//
// Only awake bodies are visited, through Bullet's own list, which holds
// the Bullet bodies themselves: a sleeping prop costs one look at its body.
// A body pushed while asleep was woken by the push.
void PhysicsWorld::IntegrateVelocities(float step) {
    const btAlignedObjectArray<btRigidBody*>& bodies = _bullet->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        BodyState& state = *static_cast<BodyState*>(body.getUserPointer());
        const RigidBody& component = *state.component;
        const bool pushed = state.pushed;
        glm::vec3 acceleration(0.0f);
        if (pushed) {
            acceleration = state.acceleration + state.force / component._mass;
            state.force = state.acceleration = glm::vec3(0.0f);
            state.pushed = false;
        }
        if (component._drag != 0.0f) {
            const glm::vec3 gravity = ToGlm(body.getGravity());
            const glm::vec3 velocity =
                (ToGlm(body.getLinearVelocity()) + (gravity + acceleration) * step) / (1.0f + component._drag * step);
            body.setLinearVelocity(ToBullet(velocity - gravity * step));
        } else if (pushed) {
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(acceleration * step));
        }
        if (component._angularDrag != 0.0f)
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + component._angularDrag * step));
    }
}

// Also parks the bodies that have slept long enough.
void PhysicsWorld::CollectAwakeBodies(float step) {
    _awake.clear();
    const bool parking = _settings.parkAfter >= 0.0f;
    bool parked = false;
    const btAlignedObjectArray<btRigidBody*>& bodies = _bullet->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        auto& state = *static_cast<BodyState*>(body.getUserPointer());
        if (body.isActive()) {
            _awake.push_back(&state);
            state.asleepFor = 0.0f;
        } else if (parking && (state.asleepFor += step) >= _settings.parkAfter) {
            Park(state);
            parked = true;
        }
    }
    if (!parked) return;
    _bullet->world.DropParkedBodies();
    RefusedPairs refused(_bullet->filter);
    _bullet->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&refused, &_bullet->dispatcher);
}

// To Bullet a parked body is fixed: what ran into it would stop as at a
// wall. So a parked body touched by a moving one comes back within the
// step, before the contacts are solved, and is pushed as any body would be;
// a body resting on one that comes back follows a step later.
void PhysicsWorld::WakeTouchedParkedBodies() {
    if (_settings.parkAfter < 0.0f) return;  // none are parked
    auto parkedBody = [](const btCollisionObject* object) -> BodyState* {
        return DynamicsWorld::IsParked(*object) ? static_cast<BodyState*>(object->getUserPointer()) : nullptr;
    };
    auto pushes = [](const btCollisionObject* object) {
        return object->hasContactResponse() &&
               (object->isKinematicObject() || (!object->isStaticObject() && object->isActive()));
    };
    _touchedParked.clear();
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        if (BodyState* state = parkedBody(a); state && pushes(b)) _touchedParked.push_back(state);
        if (BodyState* state = parkedBody(b); state && pushes(a)) _touchedParked.push_back(state);
    }
    for (BodyState* state : _touchedParked)
        if (state->parked) Unpark(*state);
}

void PhysicsWorld::Park(BodyState& state) {
    btRigidBody& body = *state.body;
    state.parked = true;
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = ParkedGroup;
    proxy.m_collisionFilterMask = ParkedMask;
}

void PhysicsWorld::Unpark(BodyState& state) {
    btRigidBody& body = *state.body;
    const RigidBody& component = *state.component;
    state.parked = false;
    state.asleepFor = 0.0f;
    body.setMassProps(component._mass, InertiaOf(*body.getCollisionShape(), component._mass));
    body.updateInertiaTensor();
    body.setGravity(GravityOf(component, _gravity));
    const bool lone = state.builtLone;
    btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = lone ? LoneDynamicGroup : DynamicGroup;
    proxy.m_collisionFilterMask = lone ? LoneDynamicMask : DynamicMask;
    _bullet->world.Readmit(body);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // The broadphase looks for new pairs only where bounds change; these did
    // not, and the pairs with the ground and fixed volumes were dropped.
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    _bullet->broadphase.setAabbForceUpdate(&proxy, low - threshold, high + threshold, &_bullet->dispatcher);
}

void PhysicsWorld::Wake(BodyState& state) {
    if (state.parked)
        Unpark(state);
    else if (state.body)
        state.body->activate(true);
}

namespace {

// Collects the bodies of the layer whose bounds meet the given ones.
struct BodiesInBounds final : btBroadphaseAabbCallback {
    BodiesInBounds(const BodyState& self, std::vector<BodyState*>& found) : _self(self), _found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!(object->getUserIndex() & BodyTag)) return true;
        auto* state = static_cast<BodyState*>(object->getUserPointer());
        if (state != &_self && !state->component->IsKinematic()) _found.push_back(state);
        return true;
    }
    const BodyState& _self;
    std::vector<BodyState*>& _found;
};

// The deepest overlap Bullet finds between two objects (0 when apart).
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, point.getDistance());
        return 0;
    }
    btScalar deepest = 0;
};

// Deeper than this a body made solid would be shoved out by the solver
// faster than a resting contact ever is.
constexpr btScalar overlapSlop = 0.01f;

void BoundsOf(const btRigidBody& body, btVector3& low, btVector3& high) {
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
}

}  // namespace

// A body at rest on one that passes away sleeps on in the air (parked ones
// are not even in a pair with it); everything whose bounds meet it is
// woken, and what has nothing to fall to goes back to sleep.
void PhysicsWorld::WakeBodiesTouching(BodyState& state) {
    if (!state.body || state.builtLone) return;  // it held nothing up
    btVector3 low, high;
    BoundsOf(*state.body, low, high);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    _touching.clear();
    BodiesInBounds found(state, _touching);
    _bullet->broadphase.aabbTest(low - reach, high + reach, found);
    for (BodyState* other : _touching)
        if (other->inBullet && !other->body->isActive()) Wake(*other);
}

bool PhysicsWorld::OverlapsDynamicBodies(BodyState& state) {
    btVector3 low, high;
    BoundsOf(*state.body, low, high);
    _touching.clear();
    BodiesInBounds found(state, _touching);
    _bullet->broadphase.aabbTest(low, high, found);
    for (BodyState* other : _touching) {
        if (!other->inBullet || !other->component->_collideWithDynamicBodies || other->solids.empty()) continue;
        DeepestContact contact;
        _bullet->world.contactPairTest(state.body.get(), other->body.get(), contact);
        if (contact.deepest < -overlapSlop) return true;
    }
    return false;
}

// Only awake bodies are looked at: what lies still overlaps what it did,
// and whatever it overlaps cannot go without waking it.
void PhysicsWorld::RejoinClearBodies() {
    std::erase_if(_passing, [this](BodyState* state) {
        if (!state->passingUntilClear) return true;
        if (!state->inBullet || state->parked || !state->body->isActive() || OverlapsDynamicBodies(*state))
            return false;
        state->passingUntilClear = false;
        state->builtLone = false;
        btRigidBody& body = *state->body;
        btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
        proxy.m_collisionFilterGroup = DynamicGroup;
        proxy.m_collisionFilterMask = DynamicMask;
        // Pairs are looked for only where bounds change.
        btVector3 low, high;
        BoundsOf(body, low, high);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        _bullet->broadphase.setAabbForceUpdate(&proxy, low - threshold, high + threshold, &_bullet->dispatcher);
        return true;
    });
}

// Bullet puts a body to sleep once it has been slow for gDeactivationTime,
// one figure for every world in the process. A world with its own time
// runs each slow body's clock faster (or slower) to match: after each step
// a running clock has just gained one step, and gains the difference too.
void PhysicsWorld::HastenSleep(float step) {
    if (_settings.sleepAfter == gDeactivationTime) return;
    const btScalar extra = step * (gDeactivationTime / _settings.sleepAfter - 1.0f);
    for (BodyState* state : _awake) {
        btRigidBody& body = *state->body;
        if (body.getActivationState() == ACTIVE_TAG && body.getDeactivationTime() > 0.0f)
            body.setDeactivationTime(body.getDeactivationTime() + extra);
    }
}

// Sleeping bodies did not move: only the awake ones are written.
void PhysicsWorld::WritePosesBack() {
    auto write = [](BodyState& state) {
        const btTransform& pose = state.body->getWorldTransform();
        state.transform->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    };
    // Parents before children: moving a parent moves its children's
    // transforms, which must then be put where their own bodies are.
    _nested.clear();
    for (BodyState* state : _awake) {
        if (state->transform->Parent())
            _nested.emplace_back(Depth(*state->transform), state);
        else
            write(*state);
    }
    if (!_nested.empty()) {
        std::sort(_nested.begin(), _nested.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, state] : _nested) write(*state);
    }
    // Only now are all written poses final. Volumes that move with a body
    // as part of it need no sync; its triggers do (at the next step).
    for (BodyState* state : _awake) {
        state->seenChange = SettledChangeCount(*state->transform);
        for (ColliderState* volume : state->solids) volume->seenChange = SettledChangeCount(*volume->transform);
    }
}

// ---- triggers -----------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
    _foundPairs.clear();
    auto volumeOf = [](const btCollisionObject* object, int childIndex) -> ColliderState* {
        const int tag = object->getUserIndex();
        if (tag & VolumeTag) return static_cast<ColliderState*>(object->getUserPointer());
        if (tag & BodyTag) {
            const auto* body = static_cast<const BodyState*>(object->getUserPointer());
            if (body->solids.size() == 1 && !body->compound) return body->solids[0];
            if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->solids.size())
                return body->solids[static_cast<std::size_t>(childIndex)];
        }
        return nullptr;
    };
    btOverlappingPairCache& pairCache = *_bullet->broadphase.getOverlappingPairCache();
    btManifoldArray& manifolds = _bullet->manifolds;
    // Each volume of a plain object with its pose: an own object's one, or
    // those of a body's shape, child by child as its solids are.
    auto plainVolumes = [](const btCollisionObject& object, auto&& visit) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (object.getUserIndex() & VolumeTag) {
            visit(static_cast<ColliderState*>(object.getUserPointer()), shape, pose);
            return;
        }
        if (!(object.getUserIndex() & BodyTag)) return;
        const auto* body = static_cast<const BodyState*>(object.getUserPointer());
        if (body->compound) {
            for (int i = 0; i < body->compound->getNumChildShapes() && static_cast<std::size_t>(i) < body->solids.size(); ++i)
                visit(body->solids[static_cast<std::size_t>(i)], *body->compound->getChildShape(i),
                      pose * body->compound->getChildTransform(i));
        } else if (body->solids.size() == 1) {
            visit(body->solids[0], shape, pose);
        }
    };
    for (btGhostObject* ghost : _triggerObjects) {
        for (int o = 0; o < ghost->getNumOverlappingObjects(); ++o) {
            const btCollisionObject& other = *ghost->getOverlappingObject(o);
            if (PlainTriggerPair(*ghost, other)) {
                const auto* trigger = static_cast<const ColliderState*>(ghost->getUserPointer());
                plainVolumes(other, [&](const ColliderState* volume, const btCollisionShape& shape, const btTransform& pose) {
                    if ((!trigger->body && !volume->body) || trigger->body == volume->body) return;
                    if (PlainShapesOverlap(*ghost->getCollisionShape(), ghost->getWorldTransform(), shape, pose).value_or(false))
                        _foundPairs.push_back(PairKey(trigger->id, volume->id));
                });
                continue;
            }
            btBroadphasePair* pair =
                pairCache.findPair(ghost->getBroadphaseHandle(), ghost->getOverlappingObject(o)->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                btPersistentManifold* manifold = manifolds[m];
                const btCollisionObject* object0 = manifold->getBody0();
                const btCollisionObject* object1 = manifold->getBody1();
                // A volume of its own is one pair at most; a body may touch
                // with several of its volumes.
                const bool single =
                    (object0->getUserIndex() & VolumeTag) && (object1->getUserIndex() & VolumeTag);
                for (int p = 0; p < manifold->getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold->getContactPoint(p);
                    if (point.getDistance() > 0.0f) continue;
                    const ColliderState* a = volumeOf(object0, point.m_index0);
                    const ColliderState* b = volumeOf(object1, point.m_index1);
                    if (!a || !b) continue;
                    if ((!a->body && !b->body) || a->body == b->body) continue;
                    _foundPairs.push_back(PairKey(a->id, b->id));
                    if (single) break;
                }
                // Bullet keeps a manifold's points from step to step and only
                // drops those that drift apart; volumes passing through each
                // other never do, so a stale point would report an overlap
                // long gone. Each step must find its overlaps afresh.
                manifold->clearManifold();
            }
        }
    }
    std::sort(_foundPairs.begin(), _foundPairs.end());
    _foundPairs.erase(std::unique(_foundPairs.begin(), _foundPairs.end()), _foundPairs.end());

    // Compare with the pairs of the last step: exits, then enters, then stays.
    auto event = [this](EventKind kind, std::uint64_t key) {
        Collider* a = _colliderById[static_cast<std::uint32_t>(key >> 32)];
        Collider* b = _colliderById[static_cast<std::uint32_t>(key & 0xffffffffu)];
        auto bodyObject = [](const Collider& c) {
            return c._state && c._state->body ? &c._state->body->component->GetSceneObject() : nullptr;
        };
        _events.push_back({kind, a, b, bodyObject(*a), bodyObject(*b), BothSides});
    };
    auto countPair = [this](std::uint64_t key, int delta) {
        for (const std::uint32_t id : {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)})
            _colliderById[id]->_state->pairCount += static_cast<std::uint32_t>(delta);
    };
    DiffTriggerPairs(_pairs, _foundPairs, _pairChanges);
    for (const PairChange& change : _pairChanges) {
        event(change.kind, change.key);
        if (change.kind != EventKind::Stay) countPair(change.key, change.kind == EventKind::Enter ? +1 : -1);
    }
    _pairs.swap(_foundPairs);
}

void PhysicsWorld::EndPairsOf(ColliderState& state) {
    if (state.pairCount == 0) return;
    Collider& self = *state.component;
    SceneObject* selfBodyObject = state.body ? &state.body->component->GetSceneObject() : nullptr;
    auto isPair = [&](const TriggerEvent& e, const Collider& other) {
        return (e.a == &self && e.b == &other) || (e.a == &other && e.b == &self);
    };
    std::erase_if(_pairs, [&](std::uint64_t key) {
        const auto a = static_cast<std::uint32_t>(key >> 32);
        const auto b = static_cast<std::uint32_t>(key);
        if (a != state.id && b != state.id) return false;
        Collider& other = *_colliderById[a == state.id ? b : a];
        --other._state->pairCount;
        // Only the sides that heard the enter hear the exit. An enter still
        // waiting in this delivery has been heard by no one.
        std::uint8_t sides = BothSides;
        const std::size_t next = _delivering ? _deliveryIndex + 1 : 0;
        if (std::any_of(_events.begin() + static_cast<std::ptrdiff_t>(next), _events.end(),
                        [&](const TriggerEvent& e) { return e.kind == EventKind::Enter && isPair(e, other); })) {
            sides = 0;
        } else if (_delivering && _events[_deliveryIndex].kind == EventKind::Enter &&
                   isPair(_events[_deliveryIndex], other) && _deliverySide == 0) {
            sides = _events[_deliveryIndex].a == &self ? SideA : SideB;
        }
        if (sides != 0) {
            SceneObject* otherBodyObject =
                other._state->body ? &other._state->body->component->GetSceneObject() : nullptr;
            _events.push_back({EventKind::Exit, &self, &other, selfBodyObject, otherBodyObject, sides});
        }
        return true;
    });
    state.pairCount = 0;
}

bool PhysicsWorld::PairAlive(const TriggerEvent& event) const {
    if (!event.a->_state || !event.b->_state) return false;
    return std::binary_search(_pairs.begin(), _pairs.end(), PairKey(event.a->_state->id, event.b->_state->id));
}

void PhysicsWorld::DeliverTriggerEvents() {
    if (_delivering) return;
    _delivering = true;
    // Callbacks may end pairs (appending exits) while this runs. A side
    // hears an event whole; a pair ended meanwhile is not told to the other
    // side.
    for (_deliveryIndex = 0; _deliveryIndex < _events.size(); ++_deliveryIndex) {
        const TriggerEvent event = _events[_deliveryIndex];
        _deliverySide = 0;
        if (event.kind != EventKind::Exit && !PairAlive(event)) continue;
        if (event.sides & SideA) Deliver(event.kind, *event.a, event.aBodyObject, *event.b);
        _deliverySide = 1;
        if (event.kind != EventKind::Exit && !PairAlive(event)) continue;
        if (event.sides & SideB) Deliver(event.kind, *event.b, event.bBodyObject, *event.a);
    }
    _events.clear();
    _deliveryIndex = 0;
    _delivering = false;
    _freeIds.insert(_freeIds.end(), _idsToFree.begin(), _idsToFree.end());
    _idsToFree.clear();
}

void PhysicsWorld::Deliver(EventKind kind, Collider& self, SceneObject* selfBodyObject, Collider& other) {
    ColliderState* state = self._state;  // null once the volume has left
    SceneObject& object = self.GetSceneObject();
    DeliverTo(kind, object, state ? &state->ownReceivers : nullptr, other);
    if (selfBodyObject && selfBodyObject != &object)
        DeliverTo(kind, *selfBodyObject, state ? &state->bodyReceivers : nullptr, other);
}

void PhysicsWorld::DeliverTo(EventKind kind, SceneObject& object, ReceiverList* known, Collider& other) {
    if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) return;
    // The receivers are looked for again only when the object's components
    // changed; callbacks may add or destroy components, so the list is
    // taken first.
    if (known && known->object == &object && known->componentsChange == object.ComponentsChangeCount()) {
        _receivers.assign(known->entries.begin(), known->entries.end());
    } else {
        _receivers.clear();
        for (const auto& component : object.Components())
            if (auto* receiver = dynamic_cast<TriggerReceiver*>(component.get()))
                _receivers.push_back({component.get(), dynamic_cast<Behaviour*>(component.get()), receiver});
        if (known) {
            known->object = &object;
            known->componentsChange = object.ComponentsChangeCount();
            known->entries.assign(_receivers.begin(), _receivers.end());
        }
    }
    for (const ReceiverList::Entry& r : _receivers) {
        if (!r.component->IsAlive() || object.IsDestroyRequested() || !object.ActiveInHierarchy()) continue;
        if (r.behaviour && !r.behaviour->IsActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter: r.receiver->OnTriggerEnter(other); break;
            case EventKind::Stay: r.receiver->OnTriggerStay(other); break;
            case EventKind::Exit: r.receiver->OnTriggerExit(other); break;
        }
    }
}

}  // namespace Platform
