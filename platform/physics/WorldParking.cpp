#include "platform/physics/detail/WorldParts.h"

// The world's moving and resting bodies: velocities, sleep, parking a body
// at rest and bringing it back when something touches it.

namespace Platform {

using namespace WorldParts;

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

}  // namespace Platform
