/*
 * Builds one scene of falling cubes and a circling sphere twice, from the layer's scene objects
 * and from raw Bullet objects, so that the cost of a step can be compared. Both versions take the
 * cube centres and the sphere's path from the same helpers and keep their state in a Parts struct.
 * Each Step advances one fixed time step and adds to a running count of trigger events. On the
 * layer the count comes from callbacks; on plain Bullet it comes from comparing the trigger's
 * contacts with those of the step before.
 */
#include "bench/physics/PhysicsBenchScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Runtime.h"

namespace PhysicsBench {

namespace {
constexpr float spacing = 1.5f;
constexpr float circleRadius = 10.0f;
constexpr float sphereSpeed = 5.0f;
constexpr float sphereHeight = 1.0f;
constexpr float sphereRadius = 3.0f;
constexpr float triggerRadius = 4.0f;

// Centres of the cubes: a square grid, bottoms at y = 1.
std::vector<glm::vec3> CubeCentres(int cubes) {
    // Side of the smallest square grid that holds all cubes; the last rows may stay unfilled. 1000
    // cubes give a side of 32: 31 full rows and 8 cubes in the next.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubes))));
    // Half the index range, which centres the full grid on the origin. A side of 32 gives 15.5, so
    // the outer columns stand at x = -23.25 and 23.25.
    const float offset = (static_cast<float>(side) - 1.0f) * 0.5f;
    std::vector<glm::vec3> centres;
    for (int i = 0; i < cubes; ++i)
        centres.emplace_back((static_cast<float>(i % side) - offset) * spacing, 1.5f,
                             (static_cast<float>(i / side) - offset) * spacing);
    return centres;
}

glm::vec3 SpherePosition(double time) {
    // Speed over radius is 0.5 radians per second, so a step of 0.02 s turns the sphere by 0.01
    // radians, about 0.1 units along the circle.
    const double angle = sphereSpeed / circleRadius * time;
    return {static_cast<float>(circleRadius * std::cos(angle)), sphereHeight,
            static_cast<float>(circleRadius * std::sin(angle))};
}

// Drives the sphere along its circle, every physics step.
class CircleMover : public Platform::Behaviour {
public:
    void FixedUpdate() override {
        // Computed from the absolute time rather than added to the last position, so rounding
        // errors do not build up along the circle.
        GetTransform().SetPosition(SpherePosition(GetSceneObject().GetRuntime().GetTime().PhysicsTime()));
    }
};

// One count per callback of any kind, the same sum that PlainScene::Step works out by hand.
class EventCounter : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    void OnTriggerEnter(Platform::Collider&) override { ++events; }
    void OnTriggerStay(Platform::Collider&) override { ++events; }
    void OnTriggerExit(Platform::Collider&) override { ++events; }
    std::uint64_t events = 0;
};
}  // namespace

// ---- on the layer -------------------------------------------------------------

struct LayerScene::Parts {
    // Declared first and so destroyed last; the pointers below do not own what they point to.
    Platform::Runtime runtime;
    EventCounter* counter = nullptr;
    std::vector<Platform::RigidBody*> cubes;
};

LayerScene::LayerScene(int cubes, const Platform::PhysicsSettings& settings) : _parts(std::make_unique<Parts>()) {
    using namespace Platform;
    Runtime& runtime = _parts->runtime;
    // The same value that Step() passes as the frame time, which keeps one frame to one physics
    // step.
    runtime.SetPhysicsStep(step);
    PhysicsWorld& world = PhysicsWorld::Of(runtime);
    world.SetGravity({0, -9.81f, 0});
    world.SetSettings(settings);
    for (const glm::vec3& centre : CubeCentres(cubes)) {
        SceneObject& cube = runtime.CreateObject("cube");
        cube.GetTransform().SetPosition(centre);
        cube.AddComponent<BoxCollider>();
        // Plain Bullet's bodies have no damping at all.
        auto& body = cube.AddComponent<RigidBody>();
        body.SetAngularDrag(0.0f);
        _parts->cubes.push_back(&body);
    }
    SceneObject& sphere = runtime.CreateObject("sphere");
    sphere.GetTransform().SetPosition(SpherePosition(0.0));
    sphere.AddComponent<RigidBody>().SetIsKinematic(true);
    sphere.AddComponent<SphereCollider>().SetRadius(sphereRadius);
    // A second collider on the same object, one unit wider than the solid one, so a cube enters
    // the trigger before the sphere can push it.
    auto& trigger = sphere.AddComponent<SphereCollider>();
    trigger.SetRadius(triggerRadius);
    trigger.SetIsTrigger(true);
    sphere.AddComponent<CircleMover>();
    _parts->counter = &sphere.AddComponent<EventCounter>();
}

// Defined here because the unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
LayerScene::~LayerScene() = default;

void LayerScene::Step() { _parts->runtime.Step(step); }

std::uint64_t LayerScene::TriggerEvents() const { return _parts->counter->events; }

std::size_t LayerScene::AwakeCubes() const {
    return static_cast<std::size_t>(std::count_if(_parts->cubes.begin(), _parts->cubes.end(),
                                                  [](const Platform::RigidBody* cube) { return !cube->IsSleeping(); }));
}

// ---- on plain Bullet ----------------------------------------------------------

struct PlainScene::Parts {
    // The order of these members matters: the world is built from the addresses of the four above
    // it, so they must be constructed before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btBoxShape cubeShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape{sphereRadius};
    btSphereShape triggerShape{triggerRadius};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> cubes;
    std::unique_ptr<btRigidBody> sphere;
    btCollisionObject trigger;
    // Objects in the trigger at the last step, sorted by address, and the list being gathered for
    // the current one.
    std::vector<const btCollisionObject*> inside, found;
    double time = 0.0;
    std::uint64_t events = 0;

    // The world holds raw pointers to objects declared after it, which are destroyed before it.
    // They are taken out here so that its own destructor does not reach dead objects.
    ~Parts() {
        world.removeCollisionObject(&trigger);
        world.removeRigidBody(sphere.get());
        for (auto& cube : cubes) world.removeRigidBody(cube.get());
        world.removeCollisionObject(&ground);
    }
};

PlainScene::PlainScene(int cubes) : _parts(std::make_unique<Parts>()) {
    Parts& p = *_parts;
    // The world as the layer sets it up: sleeping and static objects keep
    // their bounds, the ground sleeps, no gyroscopic torque.
    p.world.setGravity(btVector3(0, -9.81f, 0));
    p.world.setForceUpdateAllAabbs(false);
    p.ground.setCollisionShape(&p.groundShape);
    p.ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    p.ground.setActivationState(ISLAND_SLEEPING);
    p.world.addCollisionObject(&p.ground, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btVector3 inertia(0, 0, 0);
    p.cubeShape.calculateLocalInertia(1.0f, inertia);
    for (const glm::vec3& centre : CubeCentres(cubes)) {
        // Without a motion state the body takes its first pose from m_startWorldTransform. All
        // cubes share one shape and the inertia computed once above.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &p.cubeShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(centre.x, centre.y, centre.z));
        auto cube = std::make_unique<btRigidBody>(info);
        cube->setFlags(cube->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        // The world keeps the raw pointer. Moving the unique_ptr, or growing the vector, leaves
        // the body at the same address.
        p.world.addRigidBody(cube.get());
        p.cubes.push_back(std::move(cube));
    }
    const glm::vec3 start = SpherePosition(0.0);
    const btTransform pose(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z));
    btRigidBody::btRigidBodyConstructionInfo sphereInfo(0.0f, nullptr, &p.sphereShape);
    sphereInfo.m_startWorldTransform = pose;
    p.sphere = std::make_unique<btRigidBody>(sphereInfo);
    // Set before the body is added, because addRigidBody chooses the collision filter from the
    // static and kinematic flags.
    p.sphere->setCollisionFlags(p.sphere->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    p.world.addRigidBody(p.sphere.get());
    // Bounds are refreshed only for active objects here, so a sleeping sphere would move away from
    // its own bounds.
    p.sphere->setActivationState(DISABLE_DEACTIVATION);
    p.trigger.setCollisionShape(&p.triggerShape);
    // Contacts are still found, for Step to read, but they push nothing.
    p.trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    p.trigger.setWorldTransform(pose);
    // The mask lets in the dynamic cubes alone: the ground and the kinematic sphere are in the
    // static group and never count as events.
    p.world.addCollisionObject(&p.trigger, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::DefaultFilter);
}

PlainScene::~PlainScene() = default;

void PlainScene::Step() {
    Parts& p = *_parts;
    // The first sum is exactly step, so the equality test below holds in the first call and in no
    // later one.
    p.time += step;
    const glm::vec3 position = SpherePosition(p.time);
    const btTransform pose(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z));
    p.sphere->setWorldTransform(pose);
    // The layer makes its bodies at their first step, where the sphere
    // already stands, so it pushes nothing in that step: nor does this one.
    if (p.time == step) p.sphere->setInterpolationWorldTransform(pose);
    p.trigger.setWorldTransform(pose);
    // With zero substeps Bullet advances once by the full time given, with no leftover time
    // carried over to the next call.
    p.world.stepSimulation(step, 0, step);

    // The objects overlapping the trigger now, against those of the last
    // step: each is one enter, stay or exit.
    p.found.clear();
    const int manifolds = p.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = p.dispatcher.getManifoldByIndexInternal(i);
        // The trigger may be either body of the pair. Pairs without it are skipped untouched, so
        // the solver keeps their cached contacts.
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == &p.trigger)
            other = manifold->getBody1();
        else if (manifold->getBody1() == &p.trigger)
            other = manifold->getBody0();
        else
            continue;
        // A manifold can exist, and hold points, while the shapes are still slightly apart. One
        // point at distance zero or less is enough, and the break keeps the object from being
        // added twice.
        for (int c = 0; c < manifold->getNumContacts(); ++c)
            if (manifold->getContactPoint(c).getDistance() <= 0.0f) {
                p.found.push_back(other);
                break;
            }
        // Drops the points once read, so the next step is judged by the contacts it finds itself.
        manifold->clearManifold();
    }
    // The binary search below needs sorted input: this list becomes inside at the end and is
    // searched in the next step.
    std::sort(p.found.begin(), p.found.end());
    std::size_t stays = 0;
    for (const btCollisionObject* object : p.found)
        if (std::binary_search(p.inside.begin(), p.inside.end(), object)) ++stays;
    // If A, B, C were inside and B, C, D, E are found, stays is 2: four enters and stays plus one
    // exit add 5.
    p.events += p.found.size() + (p.inside.size() - stays);  // enters + stays, and exits
    p.inside.swap(p.found);
}

std::uint64_t PlainScene::TriggerEvents() const { return _parts->events; }

std::size_t PlainScene::AwakeCubes() const {
    // A cube that merely wants to deactivate still counts as awake; isActive turns false once it
    // is put to sleep.
    return static_cast<std::size_t>(
        std::count_if(_parts->cubes.begin(), _parts->cubes.end(), [](const auto& cube) { return cube->isActive(); }));
}

}  // namespace PhysicsBench
