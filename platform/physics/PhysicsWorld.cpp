/*
 * Mirrors the scene's bodies and volumes in a Bullet world and runs the fixed step over them.
 * Adding or changing a component mostly just records state and raises flags; ApplyStructureChanges
 * later builds what the flags ask for, volumes first, then bodies, then the waiting Bullet
 * objects. Removal takes Bullet objects out at once, but the states and shapes are kept in retired
 * lists until a structure pass has replaced whatever still pointed at them. Step ties it together:
 * structure, transforms, forces, Bullet's simulation, poses back to the scene, and trigger events
 * last.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/WorldParts.h"

namespace Platform {

using namespace WorldParts;

// Membership, structure and the step; the other parts of the world live in
// WorldTransformSync.cpp, WorldParking.cpp and WorldTriggers.cpp.

// ---- life ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime), _bullet(std::make_unique<Bullet>()) {
    // Bullet applies gravity itself, exactly as it would without this layer
    // (see IntegrateVelocities for how drag goes with it); its own damping
    // stays off.
    _bullet->world.setGravity(ToBullet(_gravity));
    _bullet->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bullet->filter);
    // Bullet fills a ghost object's list of overlaps through this callback; without it the lists
    // of the trigger volumes would stay empty.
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
    // A volume can leave between steps and queue exits; those that no step has delivered by the
    // end of the frame go out here.
    _frameEndSystem = _runtime.AddSystem(FramePhase::FrameEnd, [this](float) {
        if (!_events.empty()) DeliverTriggerEvents();
    });
}

// Bullet's world holds bare pointers to objects owned by the states, so they are taken out before
// the members are freed. Each component's _state is cleared as well, so that none is left pointing
// at a freed state.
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
        // Read while _state is still set, so the speed is kept in the component before the tie is
        // cut.
        state->component->_velocity = state->component->Velocity();
        state->component->_state = nullptr;
    }
    if (_groundPlane) _bullet->world.removeCollisionObject(&_bullet->ground);
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) { return runtime.GetService<PhysicsWorld>(); }

// Bullet hands a new world gravity to its awake bodies itself, whatever their components ask for.
// The loop then gives each built, unparked body its own value again, and so reaches the sleeping
// ones too.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bullet->world.setGravity(ToBullet(gravity));
    for (auto& state : _bodies)
        if (state->body && !state->parked) state->body->setGravity(GravityOf(*state->component, _gravity));
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    // Checked before anything is changed, so refused settings leave the world as it was.
    if (const std::string problem = settings.Problem(); !problem.empty())
        throw std::invalid_argument("physics settings: " + problem);
    _settings = settings;
    btContactSolverInfo& solver = _bullet->world.getSolverInfo();
    solver.m_numIterations = settings.solverIterations;
    solver.m_splitImpulse = settings.splitImpulse ? 1 : 0;
    _bullet->broadphase.setVelocityPrediction(settings.boundsAhead);
    // Bodies without a Bullet body yet are passed over; RebuildBody gives them the thresholds when
    // it makes one.
    for (auto& state : _bodies) {
        if (!state->body) continue;
        state->body->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
        // Only a negative parkAfter brings parked bodies back. Going from 1 to 5 seconds leaves
        // those already parked as they are.
        if (state->parked && settings.parkAfter < 0.0f) Unpark(*state);
    }
}

void PhysicsWorld::SetGroundPlane(bool groundPlane) {
    // Keeps the ground from being added to Bullet twice, or removed when it is not there.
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
    // isActive still holds for a body that wants to sleep but whose island has not been put to
    // sleep yet, so such a body is counted.
    for (int i = 0; i < bodies.size(); ++i)
        if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->isActive()) ++awake;
    return awake;
}

// ---- membership ---------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& body) {
    if (body._state) return;
    // Only a body that has a state blocks another. The refused one keeps a null _state, so the
    // later calls for it return without doing anything.
    for (RigidBody* other : body.GetSceneObject().GetComponents<RigidBody>())
        if (other != &body && other->_state) {
            Log::Warning("scene object \"" + body.Name() + "\" has two rigid bodies; the second one is ignored");
            return;
        }
    auto state = std::make_unique<BodyState>(*this, body, body.GetTransform());
    // The slot is the state's index in _bodies, kept up to date so that Remove finds it without a
    // search.
    state->slot = _bodies.size();
    state->watch = &WatchOf(body.GetTransform());
    state->watch->body = state.get();
    body._state = state.get();
    _bodies.push_back(std::move(state));
    // Volumes on this object or below may have been attached as static ones or to a body further
    // up; attached again, they find this body first.
    MarkSubtreeColliders(body);
    _structureDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyState* state = body._state;
    if (!state) return;
    if (state->body) {
        // The speeds go back to the component, where RebuildBody reads them if the body is added
        // again.
        body._velocity = ToGlm(state->body->getLinearVelocity());
        body._angularVelocity = ToGlm(state->body->getAngularVelocity());
    }
    if (state->inBullet) {
        // Done while the body is still in Bullet, since taking it out also drops its overlapping
        // pairs.
        WakeBodiesTouching(*state);
        _bullet->world.removeRigidBody(state->body.get());
    }
    state->inBullet = false;
    // _passing holds bare pointers, and this state is about to be retired.
    std::erase(_passing, state);
    // The volumes stay in the world without this body. Attached again, each joins the next body
    // above it or becomes an object of its own.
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
    // The last state fills the gap: removing slot 1 of 4 moves slot 3 there and corrects its slot
    // number. When the removed state is the last one there is nothing to move, and its entry is
    // already null, so the branch must be skipped.
    if (slot + 1 != _bodies.size()) {
        _bodies[slot] = std::move(_bodies.back());
        _bodies[slot]->slot = slot;
    }
    _bodies.pop_back();
    // Volumes below may now belong to a body further up.
    MarkSubtreeColliders(body);
    _structureDirty = true;
}

// Flags the volumes in the world for a new AttachCollider; the caller raises _structureDirty.
// Volumes that belong to a nested body further down are flagged too and simply find their own body
// again.
void PhysicsWorld::MarkSubtreeColliders(RigidBody& body) {
    for (Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>())
        if (collider->_state) collider->_state->reattach = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._state) return;
    auto state = std::make_unique<ColliderState>(*this, collider, collider.GetTransform(), NewColliderId());
    state->slot = _colliders.size();
    // Trigger pairs are kept as keys made of two ids, so this table leads from an id back to its
    // component.
    _colliderById[state->id] = &collider;
    collider._state = state.get();
    _colliders.push_back(std::move(state));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider._state;
    if (!state) return;
    EndPairsOf(*state);
    // Raises _structureDirty only if the volume was part of a body's shape. A trigger or static
    // volume leaves Bullet right here, and its retired state waits for the next pass that has
    // work.
    DetachCollider(*state);
    _colliderById[state->id] = nullptr;
    // The id is not put in _freeIds yet, so a volume added right after this one cannot be given
    // the same id.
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

// Nothing is rebuilt here, so several changes between two steps cost one rebuild.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider._state) return;
    collider._state->reattach = true;
    _structureDirty = true;
}

// The mode decides mass, flags and collision group, and Bullet takes the group when a body is
// added, so the body has to be taken out and added again.
void PhysicsWorld::BodyModeChanged(RigidBody& body) {
    if (!body._state) return;
    body._state->rebuild = true;
    _structureDirty = true;
}

void PhysicsWorld::BodyMassChanged(RigidBody& body) {
    BodyState* state = body._state;
    // A parked body takes up its mass when it comes back.
    if (!state || !state->body || body._isKinematic || state->parked) return;
    // Shape and groups do not depend on the mass, so the body can stay in Bullet. Its inertia
    // does, and updateInertiaTensor carries the new values over to world axes. A kinematic body
    // keeps mass 0 until a rebuild makes it dynamic.
    state->body->setMassProps(body._mass, InertiaOf(*state->body->getCollisionShape(), body._mass));
    state->body->updateInertiaTensor();
}

void PhysicsWorld::BodyGravityChanged(RigidBody& body) {
    if (body._state && body._state->body && !body._state->parked)
        body._state->body->setGravity(GravityOf(body, _gravity));
}

// Uses the most recently freed id first, else lengthens the table by one: with 3 entries and no
// free id, the new id is 3.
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
    // Starts at the volume's own object and goes up. A body without a state, disabled or refused
    // as a second one, does not end the walk, so the volume can still join a body higher up.
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (const RigidBody* body = t->GetSceneObject().GetComponent<RigidBody>())
            if (BodyState* state = body->_state) return state;
    return nullptr;
}

// Can be called for a volume that was never attached, as the object and body are then null. The
// shape is left in place on purpose: a body's Bullet shape may point at it until that body is
// rebuilt.
void PhysicsWorld::DetachCollider(ColliderState& state) {
    UnwatchVolume(state);
    state.followsBody = false;
    if (state.object) {
        if (auto* ghost = btGhostObject::upcast(state.object.get())) {
            // The list is sorted by address, so the ghost is found by halving. std::less gives
            // unrelated pointers a consistent order, which a plain < does not promise.
            const auto trigger = std::lower_bound(_triggerObjects.begin(), _triggerObjects.end(), ghost, std::less<>());
            if (trigger != _triggerObjects.end() && *trigger == ghost) _triggerObjects.erase(trigger);
        }
        _bullet->world.removeCollisionObject(state.object.get());
        state.object.reset();
    }
    if (BodyState* body = state.body) {
        // Only a solid volume is part of the body's shape; losing a trigger needs no rebuild.
        if (std::erase(body->solids, &state) > 0) {
            body->rebuild = true;
            _structureDirty = true;
        }
        std::erase(body->triggers, &state);
        state.body = nullptr;
    }
}

// Builds the volume anew at its present scale, with one of three results: without a shape it is
// only watched; a solid one with a body joins that body's solids and gets no Bullet object; a
// trigger, or a solid one without a body, gets an object of its own.
void PhysicsWorld::AttachCollider(ColliderState& state) {
    Collider& collider = *state.component;
    DetachCollider(state);
    // The old shape may still be in use by a body that is rebuilt later in this pass, so it is
    // retired, not freed.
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
        // A volume on the body's own transform moves with it and needs no watch. One on a child
        // object can move against the body, so it is watched.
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
        // No contact response means overlaps are found but nothing is pushed. A trigger on a body
        // moves with it and so counts as kinematic; one without a body is static.
        object->setUserIndex(VolumeTag | TriggerTag);
        object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        group = state.body ? BodyTriggerGroup : StaticTriggerGroup;
        mask = state.body ? BodyTriggerMask : StaticTriggerMask;
        if (state.body) state.body->triggers.push_back(&state);
        // Inserted in address order, which the search in DetachCollider relies on.
        _triggerObjects.insert(std::upper_bound(_triggerObjects.begin(), _triggerObjects.end(), ghost, std::less<>()),
                               ghost);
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
    // Added to Bullet only once the bodies are rebuilt. The pointer stays good after the move
    // below, since the same heap object just changes owner.
    _bullet->pendingObjects.push_back({object.get(), group, mask});
    state.object = std::move(object);
}

// Takes the body out of Bullet, gives it its shape, mass and flags, and puts it back in the right
// group. The btRigidBody itself is made once and then reused, so its speeds outlast a rebuild. A
// body without solid volumes gets the empty shape and can still move.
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
    // Places each volume in the body's own frame: with an unrotated body at x = 10 and a volume at
    // x = 12, the volume sits at x = 2.
    const btTransform toBody = pose.inverse();
    for (ColliderState* volume : state.solids)
        volume->localToBody = toBody * VolumePose(*volume->component, volume->builtScale);
    // The Bullet body still points at the old compound until it is given its new shape below.
    if (state.compound) _bullet->retiredShapes.push_back(std::move(state.compound));
    if (state.solids.size() == 1 && &state.solids[0]->component->GetSceneObject() == &component.GetSceneObject() &&
        state.solids[0]->component->Center() == glm::vec3(0.0f)) {
        shape = state.solids[0]->shape.get();
    } else if (!state.solids.empty()) {
        // The flag gives the compound a bounds tree over its children: nine volumes get one, eight
        // are looked through one by one.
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
    // A body that already exists keeps the speed Bullet has for it; the component's value is only
    // the start for a newly made one.
    const btVector3 velocity =
        state.body ? state.body->getLinearVelocity() : ToBullet(kinematic ? glm::vec3(0.0f) : component._velocity);
    const btVector3 angularVelocity = state.body ? state.body->getAngularVelocity()
                                                 : ToBullet(kinematic ? glm::vec3(0.0f) : component._angularVelocity);
    if (!state.body) {
        state.body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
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
    // Only the kinematic bit is changed here. Bullet has already set or cleared the static bit by
    // the mass, in the constructor or in setMassProps.
    int flags = state.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    state.body->setCollisionFlags(flags);
    state.body->setWorldTransform(pose);
    // Bullet works out a kinematic body's speed from the difference between these two poses. They
    // start equal, so the rebuild itself is not taken for motion.
    state.body->setInterpolationWorldTransform(pose);
    // The world inertia turns with the body: worked out for the pose it
    // starts in, not the one it had.
    state.body->updateInertiaTensor();
    state.body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : velocity);
    const bool turns = !kinematic && !component._freezeRotation;
    // The factor keeps later pushes from turning the body but does not stop a spin it already has,
    // so a body that must not turn also has its angular velocity set to 0.
    state.body->setAngularFactor(turns ? 1.0f : 0.0f);
    state.body->setAngularVelocity(turns ? angularVelocity : btVector3(0, 0, 0));
    state.body->setInterpolationLinearVelocity(state.body->getLinearVelocity());
    state.body->setInterpolationAngularVelocity(state.body->getAngularVelocity());
    const bool pending = state.passingUntilClear;
    // A body that was passing through dynamic ones may be inside one when it is told to collide.
    // It stays in the lone group until it overlaps none. A body new to Bullet has wasLone false
    // and collides from the start.
    state.passingUntilClear = !kinematic && component._collideWithDynamicBodies && wasLone;
    // A body already waiting is in _passing and must not be listed twice.
    if (state.passingUntilClear && !pending) _passing.push_back(&state);
    const bool lone = !kinematic && (!component._collideWithDynamicBodies || state.passingUntilClear);
    state.builtLone = lone;
    _bullet->world.addRigidBody(state.body.get(),
                                kinematic ? KinematicGroup
                                : lone    ? LoneDynamicGroup
                                          : DynamicGroup,
                                kinematic ? KinematicMask
                                : lone    ? LoneDynamicMask
                                          : DynamicMask);
    // addRigidBody puts kinematic bodies to sleep; they must be seen moving.
    state.body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    state.body->setDeactivationTime(0.0f);
    state.body->setSleepingThresholds(_settings.sleepLinearSpeed, _settings.sleepAngularSpeed);
    // Has to come after addRigidBody, which gives a dynamic body the world's gravity and would
    // overwrite the component's own choice.
    state.body->setGravity(GravityOf(component, _gravity));
    state.inBullet = true;
    state.seenChange = SettledChangeCount(transform);
    for (ColliderState* volume : state.solids) volume->seenChange = SettledChangeCount(*volume->transform);
    state.rebuild = false;
}

void PhysicsWorld::ApplyStructureChanges() {
    if (!_structureDirty) return;
    // Cleared before the work, because attaching a volume again can raise it anew through
    // DetachCollider; that leads to one more pass.
    _structureDirty = false;
    // Volumes first: attaching decides which bodies need a new shape.
    for (auto& collider : _colliders)
        if (collider->reattach) AttachCollider(*collider);
    for (auto& body : _bodies)
        if (body->rebuild) RebuildBody(*body);
    for (const Bullet::Pending& pending : _bullet->pendingObjects)
        _bullet->world.addCollisionObject(pending.object, pending.group, pending.mask);
    _bullet->pendingObjects.clear();
    // By now each body that used a retired shape has been given another, so nothing in Bullet
    // points at what is freed here.
    _bullet->retiredShapes.clear();
    _retiredColliders.clear();
    _retiredBodies.clear();
}

// ---- the step -----------------------------------------------------------------

void PhysicsWorld::Step(float step) {
    ApplyStructureChanges();
    SyncFromTransforms();
    ApplyStructureChanges();  // volumes re-parented or rescaled since the last step
    // Comes after the transforms are taken over, so that overlaps are judged at the present poses.
    RejoinClearBodies();
    IntegrateVelocities(step);
    // With 0 sub steps Bullet simulates the given time as one single step and carries no remainder
    // over, so each call moves the world by exactly this step.
    _bullet->world.stepSimulation(step, 0, step);
    CollectAwakeBodies(step);
    HastenSleep(step);
    WritePosesBack();
    // Follows the write-back, so trigger callbacks find the transforms where this step has put
    // them.
    FindTriggerPairs();
    // Last, because callbacks may disable or destroy bodies and volumes, which changes the lists
    // the calls above work on.
    DeliverTriggerEvents();
}

}  // namespace Platform
