#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/ForceMode.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/physics/TriggerLog.h"

using namespace Platform;

namespace {
// A world that parks bodies soon after they fall asleep, as a town's does.
class ParkedBodies : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsSettings settings;
        settings.sleepAfter = 0.5f;
        settings.parkAfter = 0.2f;
        physics.SetSettings(settings);
    }

    RigidBody& Crate(const std::string& name, const glm::vec3& position) {
        SceneObject& crate = Object(name, position);
        Box(crate);
        return Body(crate);
    }

    // Long enough for anything at rest to fall asleep and be parked.
    void Settle() { StepPhysics(60); }

    static float Height(const RigidBody& body) { return body.GetTransform().Position().y; }
};
}  // namespace

// A parked body is fixed to the solver, so everything that makes a body
// move must first bring it back: a moving body running into it, a speed or
// force given to it, its transform moved. Afterwards it rests on the ground
// again: the pairs it dropped when parked are found anew.
TEST_F(ParkedBodies, ComeBackForWhateverWouldMoveThemAndRestOnTheGroundAgain) {
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> disturb;
        glm::vec3 awayAtLeast;  // along the ground, by the end
        bool rises;             // off the ground on the way
    };
    const Case cases[] = {
        {"hit by a rolling ball",
         [this](RigidBody&) {
             SceneObject& ball = Object("ball", {-3, 0.5f, 0});
             Sphere(ball, 0.5f);
             Body(ball).SetVelocity({8, 0, 0});
         },
         {0.3f, 0, 0},
         false},
        {"given a speed",
         [](RigidBody& body) {
             body.SetVelocity({0, 0, 3});
         },
         {0, 0, 0.3f},
         false},
        {"pushed by an acceleration",
         [](RigidBody& body) {
             body.AddForce({0, 0, 150}, ForceMode::Acceleration);
         },
         {0, 0, 0.3f},
         false},
        {"kicked upwards",
         [](RigidBody& body) {
             body.AddForce({0, 6, 0}, ForceMode::VelocityChange);
         },
         {},
         true},
        {"lifted by its transform",
         [](RigidBody& body) {
             body.GetTransform().SetPosition({0, 4, 0});
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        RigidBody& crate = Crate("crate", {0, 0.5f, 0});
        Settle();
        ASSERT_TRUE(crate.IsSleeping()) << c.name;
        ASSERT_EQ(physics.AwakeBodyCount(), 0u) << c.name;
        const glm::vec3 from = crate.GetTransform().Position();

        c.disturb(crate);
        float highest = Height(crate);
        for (int i = 0; i < 150; ++i) {
            StepPhysics();
            highest = std::max(highest, Height(crate));
        }
        const glm::vec3 away = crate.GetTransform().Position() - from;
        for (int axis : {0, 2}) EXPECT_GE(away[axis], c.awayAtLeast[axis]) << c.name;
        EXPECT_EQ(highest > 1.0f, c.rises) << c.name;
        // Back on the ground, not sunk into it nor stuck in the air.
        EXPECT_NEAR(Height(crate), 0.5f, 0.03f) << c.name;

        for (RigidBody* body : runtime.FindObjectsOfType<RigidBody>()) runtime.DestroyImmediate(body->GetSceneObject());
        StepPhysics();
    }
}

// What rests on a parked body stays up while it is there and falls when
// it is knocked away: the bodies a moving one wakes wake those on them.
TEST_F(ParkedBodies, WhatRestsOnAParkedBodyFallsWhenItIsKnockedAway) {
    RigidBody& lower = Crate("lower", {0, 0.5f, 0});
    RigidBody& upper = Crate("upper", {0, 1.5f, 0});
    Settle();
    ASSERT_TRUE(lower.IsSleeping());
    ASSERT_TRUE(upper.IsSleeping());
    EXPECT_NEAR(Height(upper), 1.5f, 0.03f);

    // Knocked sideways faster than the upper one can follow by friction.
    lower.SetVelocity({6, 0, 0});
    StepPhysics(150);
    EXPECT_GT(lower.GetTransform().Position().x, 1.2f);
    EXPECT_NEAR(Height(lower), 0.5f, 0.03f);
    EXPECT_NEAR(Height(upper), 0.5f, 0.05f);
}

// Parking is the world's choice: turned off, the parked bodies are plain
// sleeping ones again, and a ball dropped on one lands on it, as ever.
TEST_F(ParkedBodies, TurnedOffTheyAreOrdinaryBodiesAgain) {
    RigidBody& crate = Crate("crate", {0, 0.5f, 0});
    Settle();
    physics.SetSettings(PhysicsSettings::BulletDefaults());
    SceneObject& ball = Object("ball", {0, 3, 0});
    Sphere(ball, 0.5f);
    Body(ball);
    StepPhysics(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(Height(crate), 0.5f, 0.03f);
}

// Zones go on seeing parked bodies, and a trigger driven over parked props
// meets each of them once.
TEST_F(ParkedBodies, StayInTheTriggersTheyLieIn) {
    auto journal = std::make_shared<Journal>();
    SceneObject& zone = Object("zone", {0, 1, 0});
    Box(zone, glm::vec3(4.0f), true);
    zone.AddComponent<TriggerLog>(journal);
    RigidBody& crate = Crate("crate", {0, 0.5f, 0});
    std::vector<RigidBody*> props;
    for (int i = 0; i < 3; ++i) props.push_back(&Crate("prop" + std::to_string(i), {6.0f + 3.0f * i, 0.5f, 0}));
    Settle();
    ASSERT_TRUE(crate.IsSleeping());
    const std::size_t heardWhileSettling = journal->size();
    EXPECT_EQ(journal->front(), "1:Enter:crate");
    StepPhysics(50);
    ASSERT_EQ(journal->size(), heardWhileSettling + 50);
    for (std::size_t i = heardWhileSettling; i < journal->size(); ++i)
        EXPECT_TRUE((*journal)[i].ends_with(":Stay:crate")) << (*journal)[i];

    auto sweep = std::make_shared<Journal>();
    SceneObject& vacuum = Object("vacuum", {3, 0.5f, 0});
    Body(vacuum, true);
    Sphere(vacuum, 0.6f, true);
    vacuum.AddComponent<TriggerLog>(sweep);
    for (int i = 0; i < 120; ++i) {
        vacuum.GetTransform().Translate({0.1f, 0, 0}, Space::World);
        StepPhysics();
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = "prop" + std::to_string(i);
        EXPECT_EQ(Heard(*sweep, "Enter", name), 1) << name;
        EXPECT_EQ(Heard(*sweep, "Exit", name), 1) << name;
        EXPECT_TRUE(props[static_cast<std::size_t>(i)]->IsSleeping()) << name << ": a trigger moves nothing";
    }
}

// A body that stops holding up what rests on it wakes it, parked or not:
// nothing else would, as the two are no longer in a pair.
TEST_F(ParkedBodies, WhatRestsOnABodyThatStopsHoldingItUpFalls) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, RigidBody&)> takeAway;
    };
    const Case cases[] = {
        {"it passes through dynamic bodies",
         [](Runtime&, RigidBody& lower) { lower.SetCollideWithDynamicBodies(false); }},
        {"it is destroyed", [](Runtime& runtime, RigidBody& lower) { runtime.Destroy(lower.GetSceneObject()); }},
        {"its volume is disabled",
         [](Runtime&, RigidBody& lower) { lower.GetSceneObject().GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        RigidBody& lower = Crate("lower", {0, 0.5f, 0});
        RigidBody& upper = Crate("upper", {0, 1.5f, 0});
        Settle();
        ASSERT_TRUE(upper.IsSleeping()) << c.name;
        ASSERT_NEAR(Height(upper), 1.5f, 0.03f) << c.name;

        c.takeAway(runtime, lower);
        StepPhysics(100);
        EXPECT_NEAR(Height(upper), 0.5f, 0.05f) << c.name;

        for (RigidBody* body : runtime.FindObjectsOfType<RigidBody>()) runtime.DestroyImmediate(body->GetSceneObject());
        StepPhysics();
    }
}
