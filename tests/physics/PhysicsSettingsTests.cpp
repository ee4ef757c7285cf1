#include <memory>
#include <stdexcept>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/PhysicsSettings.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

// A loose heap: three layers of cubes, each a little off the one below and
// turned, so they tumble onto each other and the ground.
std::vector<btTransform> HeapPoses() {
    std::vector<btTransform> poses;
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 9; ++i) {
            const btVector3 at(static_cast<float>(i % 3) * 1.1f + 0.3f * static_cast<float>(layer),
                               0.6f + 1.2f * static_cast<float>(layer),
                               static_cast<float>(i / 3) * 1.1f - 0.2f * static_cast<float>(layer));
            poses.emplace_back(btQuaternion(btVector3(1, 1, 0).normalized(), 0.3f * static_cast<float>(i + layer)), at);
        }
    return poses;
}

// The heap built on Bullet alone, with its defaults.
class PlainHeap {
public:
    explicit PlainHeap(const std::vector<btTransform>& poses) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounds of sleeping and static objects kept, as the layer keeps them:
        // updating them reorders Bullet's pairs, and so its sums.
        world.setForceUpdateAllAabbs(false);
        ground.setCollisionShape(&groundShape);
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, as Bullet keeps a static rigid body.
        ground.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia(0, 0, 0);
        cubeShape.calculateLocalInertia(1.0f, inertia);
        for (const btTransform& pose : poses) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &cubeShape, inertia);
            info.m_startWorldTransform = pose;
            auto& cube = cubes.emplace_back(std::make_unique<btRigidBody>(info));
            cube->setFlags(cube->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            world.addRigidBody(cube.get());
        }
    }
    ~PlainHeap() {
        for (auto& cube : cubes) world.removeRigidBody(cube.get());
        world.removeCollisionObject(&ground);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btBoxShape cubeShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> cubes;
};

}  // namespace

// Bodies without drag are left to Bullet: the layer neither integrates nor
// rewrites their velocities or poses, which would shift them in the last
// bits, settle a different heap and keep more of it awake.
TEST_F(PhysicsTest, BodiesWithoutDragMoveAndSleepExactlyAsOnBulletAlone) {
    std::vector<RigidBody*> bodies;
    std::vector<btTransform> poses;
    for (const btTransform& pose : HeapPoses()) {
        SceneObject& cube = Object("cube", {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()});
        const btQuaternion q = pose.getRotation();
        cube.GetTransform().SetRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
        Box(cube);
        RigidBody& body = Body(cube);
        body.SetAngularDrag(0.0f);
        bodies.push_back(&body);
        // Bullet starts where the transform is, to the last bit.
        const glm::vec3 p = cube.GetTransform().Position();
        const glm::quat r = cube.GetTransform().Rotation();
        poses.emplace_back(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z));
    }
    PlainHeap plain(poses);
    bool someSlept = false;
    for (int i = 0; i < 400; ++i) {
        StepPhysics();
        plain.world.stepSimulation(step, 0, step);
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            const btVector3& expected = plain.cubes[c]->getWorldTransform().getOrigin();
            const glm::vec3 actual = bodies[c]->GetTransform().Position();
            ASSERT_EQ(actual, glm::vec3(expected.x(), expected.y(), expected.z()))
                << "cube " << c << ", step " << i + 1;
            ASSERT_EQ(bodies[c]->IsSleeping(), !plain.cubes[c]->isActive()) << "cube " << c << ", step " << i + 1;
            someSlept = someSlept || bodies[c]->IsSleeping();
        }
    }
    EXPECT_TRUE(someSlept);
    EXPECT_EQ(physics.AwakeBodyCount(),
              static_cast<std::size_t>(std::count_if(plain.cubes.begin(), plain.cubes.end(),
                                                     [](const auto& cube) { return cube->isActive(); })));
}

TEST_F(PhysicsTest, SettingsThatCannotWorkAreRefusedAndTheOldOnesKept) {
    struct Case {
        const char* what;
        PhysicsSettings settings;
    };
    auto with = [](auto change) {
        PhysicsSettings settings;
        change(settings);
        return settings;
    };
    const Case cases[] = {
        {"no solver iterations", with([](PhysicsSettings& s) { s.solverIterations = 0; })},
        {"negative linear sleep speed", with([](PhysicsSettings& s) { s.sleepLinearSpeed = -1.0f; })},
        {"angular sleep speed not a number", with([](PhysicsSettings& s) { s.sleepAngularSpeed = std::nanf(""); })},
        {"no time before sleeping", with([](PhysicsSettings& s) { s.sleepAfter = 0.0f; })},
        {"endless time before sleeping", with([](PhysicsSettings& s) { s.sleepAfter = INFINITY; })},
        {"time before parking not a number", with([](PhysicsSettings& s) { s.parkAfter = std::nanf(""); })},
        {"bounds reaching behind", with([](PhysicsSettings& s) { s.boundsAhead = -1.0f; })},
    };
    physics.SetSettings(PhysicsSettings::LooseProps());
    for (const Case& c : cases) {
        EXPECT_FALSE(c.settings.Problem().empty()) << c.what;
        EXPECT_THROW(physics.SetSettings(c.settings), std::invalid_argument) << c.what;
        EXPECT_EQ(physics.Settings(), PhysicsSettings::LooseProps()) << c.what;
    }
    EXPECT_TRUE(PhysicsSettings::BulletDefaults().Problem().empty());
    EXPECT_TRUE(PhysicsSettings::LooseProps().Problem().empty());
}

// A crate standing still on the ground falls asleep after the world's
// sleeping time, shorter or longer than Bullet's own two seconds, and
// bodies that join later follow the same settings.
TEST_F(PhysicsTest, ABodyAtRestSleepsAfterTheWorldsOwnTime) {
    struct Case {
        float sleepAfter;
        int awakeAt, asleepAt;  // steps of 0.02 s
    };
    const Case cases[] = {{0.5f, 20, 30}, {2.0f, 95, 105}, {3.0f, 145, 155}};
    for (const Case& c : cases) {
        PhysicsSettings settings;
        settings.sleepAfter = c.sleepAfter;
        physics.SetSettings(settings);
        SceneObject& crate = Object("crate", {0, 0.5f, 0});
        Box(crate);
        RigidBody& body = Body(crate);
        StepPhysics(c.awakeAt);
        EXPECT_FALSE(body.IsSleeping()) << c.sleepAfter << " s";
        StepPhysics(c.asleepAt - c.awakeAt);
        EXPECT_TRUE(body.IsSleeping()) << c.sleepAfter << " s";
        runtime.DestroyImmediate(crate);
    }
}
