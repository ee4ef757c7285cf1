#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/physics/ForceMode.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/physics/TriggerLog.h"

using namespace Platform;

namespace {
constexpr float tolerance = 1e-5f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float within) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// Moves its object by a fixed velocity every physics step.
class Mover : public Behaviour {
public:
    explicit Mover(glm::vec3 velocity) : _velocity(velocity) {}
    void FixedUpdate() override {
        GetTransform().Translate(_velocity * GetSceneObject().GetRuntime().GetTime().DeltaTime(), Space::World);
    }

private:
    glm::vec3 _velocity;
};

class FloatingBodies : public PhysicsTest {
protected:
    void SetUp() override { physics.SetGroundPlane(false); }

    RigidBody& FreeBody(const glm::vec3& position, float mass, float drag, const glm::vec3& velocity) {
        SceneObject& object = Object("body", position);
        Box(object);
        RigidBody& body = Body(object);
        body.SetUseGravity(false);
        body.SetMass(mass);
        body.SetDrag(drag);
        body.SetVelocity(velocity);
        return body;
    }
};
}  // namespace

// One step of 0.02 s: v1 = (v0 + a·dt) / (1 + drag·dt), where Force and
// Acceleration feed a, and Impulse and VelocityChange change v0 at once.
TEST_F(FloatingBodies, ForceModesAndDragGiveTheHandComputedVelocities) {
    struct Case {
        ForceMode mode;
        float afterCall;  // x velocity right after AddForce
        float afterStep;  // and after one physics step
    };
    // mass 2, drag 0.5, v0 = 1, force 10 along x.
    const Case cases[] = {
        {ForceMode::Force, 1.0f, 1.0891089f},            // (1 + 10/2·0.02) / 1.01
        {ForceMode::Acceleration, 1.0f, 1.1881188f},     // (1 + 10·0.02) / 1.01
        {ForceMode::Impulse, 6.0f, 5.9405941f},          // (1 + 10/2) / 1.01
        {ForceMode::VelocityChange, 11.0f, 10.891089f},  // (1 + 10) / 1.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RigidBody& body = FreeBody({0, 10, 0}, 2.0f, 0.5f, {1, 0, 0});
        StepPhysics();  // joins the world; velocity 1 / 1.01 after this step
        body.SetVelocity({1, 0, 0});
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.Velocity().x, c.afterCall, tolerance);
        StepPhysics();
        ExpectNear(body.Velocity(), {c.afterStep, 0, 0}, tolerance);
        // Forces last one step only.
        StepPhysics();
        EXPECT_NEAR(body.Velocity().x, c.afterStep / 1.01f, tolerance);
        runtime.DestroyImmediate(body.GetSceneObject());
    }
}

TEST_F(FloatingBodies, DragAloneDividesTheVelocityEveryStep) {
    RigidBody& body = FreeBody({0, 10, 0}, 1.0f, 4.0f, {0, 0, 10});
    StepPhysics(50);
    // 10 / (1 + 4·0.02)^50
    ExpectNear(body.Velocity(), {0, 0, 0.21321229f}, 1e-4f);
}

TEST_F(FloatingBodies, GravityActsOnlyOnBodiesThatUseIt) {
    RigidBody& falling = FreeBody({0, 10, 0}, 1.0f, 0.0f, {0, 0, 0});
    falling.SetUseGravity(true);
    RigidBody& floating = FreeBody({5, 10, 0}, 1.0f, 0.0f, {0, 0, 0});
    StepPhysics(10);
    ExpectNear(falling.Velocity(), {0, -9.81f * 0.2f, 0}, 1e-4f);
    // Semi-implicit Euler: Σ g·dt·k·dt for k = 1..10.
    EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-3f);
    ExpectNear(floating.Velocity(), glm::vec3(0.0f), tolerance);
    ExpectNear(floating.GetTransform().Position(), {5, 10, 0}, tolerance);
}

TEST_F(FloatingBodies, AVelocitySetEveryStepMovesTheBodyByItExactly) {
    RigidBody& body = FreeBody({0, 10, 0}, 1.0f, 0.0f, {0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        body.SetVelocity({5, 0, 0});
        StepPhysics();
    }
    ExpectNear(body.GetTransform().Position(), {1, 10, 0}, 1e-4f);
}

TEST_F(FloatingBodies, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    RigidBody& body = FreeBody({0, 10, 0}, 1.0f, 0.0f, {1, 0, 0});
    StepPhysics();
    body.GetTransform().SetPosition({20, 10, 0});
    StepPhysics();
    ExpectNear(body.GetTransform().Position(), {20.02f, 10, 0}, 1e-4f);
    ExpectNear(body.Velocity(), {1, 0, 0}, tolerance);
}

TEST_F(FloatingBodies, OutOfRangeValuesAreClampedAndNotANumberRefused) {
    RigidBody& body = FreeBody({0, 10, 0}, 1.0f, 0.0f, {0, 0, 0});
    body.SetMass(0.0f);
    EXPECT_EQ(body.Mass(), RigidBody::MinimumMass);
    body.SetDrag(-3.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_THROW(body.SetMass(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(std::nanf("")), std::invalid_argument);
    // The body still simulates sanely with the clamped mass.
    body.AddForce({1e-7f, 0, 0}, ForceMode::Force);
    StepPhysics();
    EXPECT_NEAR(body.Velocity().x, 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformIgnoresForcesAndPushesDynamicOnes) {
    SceneObject& pusher = Object("pusher", {-3, 0.5f, 0});
    Box(pusher);
    RigidBody& kinematic = Body(pusher, true);
    pusher.AddComponent<Mover>(glm::vec3(2, 0, 0));
    SceneObject& crate = Object("crate", {0, 0.5f, 0});
    Box(crate);
    Body(crate);

    kinematic.AddForce({0, 1000, 0}, ForceMode::Impulse);
    kinematic.SetVelocity({0, 50, 0});
    StepPhysics(100);  // two seconds: the pusher moves 4 units
    ExpectNear(pusher.GetTransform().Position(), {1, 0.5f, 0}, 1e-3f);
    ExpectNear(kinematic.Velocity(), {2, 0, 0}, 1e-3f);
    // The crate was shoved ahead of the pusher, not through it.
    EXPECT_GT(crate.GetTransform().Position().x, 1.9f);
}

TEST_F(PhysicsTest, AKinematicBodyUnderAMovingParentFollowsIt) {
    auto journal = std::make_shared<Journal>();
    SceneObject& zone = Object("zone", {10, 0.5f, 0});
    Box(zone, glm::vec3(1.0f), true);
    zone.AddComponent<TriggerLog>(journal);
    SceneObject& rig = Object("rig", {0, 0, 0});
    SceneObject& carried = Object("carried", {0, 0.5f, 0}, &rig.GetTransform());
    Sphere(carried, 0.25f);
    Body(carried, true);
    StepPhysics();
    EXPECT_TRUE(journal->empty());
    rig.GetTransform().SetPosition({10, 0, 0});
    StepPhysics();
    EXPECT_EQ(*journal, Journal{"2:Enter:carried"});
}

TEST_F(PhysicsTest, ABodyFallsAndComesToRestOnTheGround) {
    SceneObject& crate = Object("crate", {0, 5, 0});
    Box(crate);
    RigidBody& body = Body(crate);
    StepPhysics(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    StepPhysics(150);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    // A push wakes it.
    body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.IsSleeping());
    StepPhysics();
    EXPECT_GT(crate.GetTransform().Position().y, 0.55f);
}

TEST_F(PhysicsTest, DestroyingTheRigidBodyLeavesTheObjectAStaticVolume) {
    SceneObject& crate = Object("crate", {0, 3, 0});
    BoxCollider& volume = Box(crate);
    RigidBody& body = Body(crate);
    StepPhysics(10);
    EXPECT_EQ(volume.AttachedRigidBody(), &body);

    // As a prop's rigid body is taken away: gravity off, then destroyed at
    // the end of the frame.
    body.SetUseGravity(false);
    runtime.Destroy(body);
    StepPhysics();
    const float height = crate.GetTransform().Position().y;
    EXPECT_LT(height, 3.0f);
    StepPhysics(20);
    EXPECT_EQ(crate.GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(volume.AttachedRigidBody(), nullptr);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, height);

    // The crate still stops what falls on it.
    SceneObject& ball = Object("ball", {0, height + 3, 0});
    Sphere(ball, 0.5f);
    Body(ball);
    StepPhysics(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, height + 1.0f, 0.03f);
}

TEST_F(PhysicsTest, ADisabledRigidBodyStandsStillAndMovesOnWhenEnabledAgain) {
    SceneObject& crate = Object("crate", {0, 3, 0});
    Box(crate);
    RigidBody& body = Body(crate);
    physics.SetGroundPlane(false);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    StepPhysics(10);
    body.SetEnabled(false);
    const glm::vec3 stopped = crate.GetTransform().Position();
    StepPhysics(10);
    ExpectNear(crate.GetTransform().Position(), stopped, tolerance);
    body.SetEnabled(true);
    StepPhysics(10);
    ExpectNear(crate.GetTransform().Position(), stopped + glm::vec3(0.2f, 0, 0), 1e-4f);
}

// The tornado's body: loose props pass through it, walls and moving
// obstacles stop it, and no contact tips it over.
TEST_F(FloatingBodies, ABodyThatIgnoresDynamicOnesIsStoppedOnlyBySolidVolumesAndStaysUpright) {
    SceneObject& player = Object("player", {0, 1, 0});
    Sphere(player, 0.5f);
    RigidBody& body = Body(player);
    body.SetUseGravity(false);
    body.SetCollideWithDynamicBodies(false);
    body.SetFreezeRotation(true);
    SceneObject& crate = Object("crate", {2, 1, 0});
    Box(crate);
    RigidBody& loose = Body(crate);
    loose.SetUseGravity(false);
    // A long kinematic wall, met at a slant: the sphere slides along it, and
    // the friction would set a free body spinning.
    SceneObject& wall = Object("wall", {5, 1.4f, 0});
    Box(wall, {1, 1, 40});
    Body(wall, true);
    auto journal = std::make_shared<Journal>();
    SceneObject& zone = Object("zone", {3, 1, 0.75f});
    Box(zone, glm::vec3(0.5f), true);
    zone.AddComponent<TriggerLog>(journal);

    for (int i = 0; i < 150; ++i) {  // 3 s at 4 units a second: 12 units if nothing stopped it
        body.SetVelocity({4, 0, 1});
        body.SetAngularVelocity({0, 0, 9});
        StepPhysics();
    }
    // Through the crate, which stayed where it was, and the trigger saw it.
    ExpectNear(crate.GetTransform().Position(), {2, 1, 0}, tolerance);
    ASSERT_FALSE(journal->empty());
    EXPECT_EQ(journal->front().substr(journal->front().find(':')), ":Enter:player");
    // Stopped at the wall's face (x = 4.5) by its own radius.
    EXPECT_NEAR(player.GetTransform().Position().x, 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(glm::abs(glm::dot(player.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f);
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.0f));

    // Turned back into an ordinary body, it shoves the crate.
    body.SetCollideWithDynamicBodies(true);
    player.GetTransform().SetPosition({0, 1, 0});
    for (int i = 0; i < 40; ++i) {
        body.SetVelocity({4, 0, 0});
        StepPhysics();
    }
    EXPECT_GT(crate.GetTransform().Position().x, 2.5f);
}

// Made solid again inside another body, a body goes on passing through it
// until the two are apart: solid at once, the solver would shove them out
// of each other at a burst. Once clear it is solid, and a crate lands on
// it.
TEST_F(PhysicsTest, ABodyMadeSolidInsideAnotherPassesThroughItUntilClear) {
    physics.SetSettings(PhysicsSettings::LooseProps());
    SceneObject& resting = Object("resting", {0, 0.5f, 0});
    Box(resting);
    RigidBody& lying = Body(resting);
    SceneObject& dropped = Object("dropped", {0.4f, 0.5f, 0.3f});
    Box(dropped);
    RigidBody& inside = Body(dropped);
    inside.SetCollideWithDynamicBodies(false);
    StepPhysics(5);

    inside.SetCollideWithDynamicBodies(true);
    EXPECT_TRUE(inside.CollideWithDynamicBodies());
    for (int i = 0; i < 25; ++i) {
        StepPhysics();
        ASSERT_LT(glm::length(lying.Velocity()), 0.2f) << "step " << i;
        ASSERT_LT(glm::length(inside.Velocity()), 0.2f) << "step " << i;
    }
    ExpectNear(resting.GetTransform().Position(), {0, 0.5f, 0}, 0.02f);

    // Lifted clear of it and let fall onto it: it lands on top.
    dropped.GetTransform().SetPosition({0.2f, 3.0f, 0});
    StepPhysics(100);
    EXPECT_NEAR(dropped.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(resting.GetTransform().Position().y, 0.5f, 0.02f);
}
