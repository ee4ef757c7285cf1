/*
 * Tests tweens that move, scale, turn and jump a transform, in world space and in a parent's local
 * space. Each test builds objects through the fixture, starts tweens and steps the runtime by
 * hand, so positions along the way can be worked out exactly. Most use the linear easing, which
 * makes the share of the time equal to the share of the path. Values in mid-flight are compared
 * with a tolerance, while end positions and scales are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    Runtime runtime;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return runtime.CreateObject(name, parent).GetTransform();
    }
};

// Starts a move from its Update on the first frame, as the game's
// behaviours do.
class Starter : public Behaviour {
public:
    void Update() override {
        // Update runs every frame; without this guard each one would start another move.
        if (started) return;
        started = true;
        MoveTo(GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
            completedAt = GetSceneObject().GetRuntime().GetTime().TimeSinceStart();
        });
    }
    bool started = false;
    // Negative until the move completes, which the waiting loop in the test uses as its sign to go
    // on.
    double completedAt = -1.0;
};
}  // namespace

TEST_F(TweenTest, MovesByFrameTimeAndLandsExactlyOnTheEnd) {
    Transform& box = Make("box");
    box.SetPosition({1, 2, 3});
    int calls = 0;
    Tween move = MoveTo(box, {5, 2, -1}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    // A quarter of the way: x is 1 + 4 * 0.25 = 2 and z is 3 - 4 * 0.25 = 2.
    runtime.Step(0.25f);
    ExpectNear(box.Position(), {2, 2, 2});
    runtime.Step(0.5f);
    ExpectNear(box.Position(), {4, 2, 0});
    EXPECT_TRUE(move.IsActive());
    // This brings the total to 1.05 s, past the end, and the surplus must not carry the box beyond
    // its goal.
    runtime.Step(0.3f);
    EXPECT_EQ(box.Position(), glm::vec3(5, 2, -1));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(move.IsComplete());
    runtime.Step(0.3f);
    EXPECT_EQ(calls, 1);
    // A finished tween also leaves the engine, so nothing is left to run its callback again.
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, CountsTimeFromTheFrameItWasStartedInAsRoutinesDo) {
    SceneObject& object = runtime.CreateObject("starter");
    auto& starter = object.AddComponent<Starter>();
    runtime.Step(0.1f);  // starts during this frame's Update
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0.0f)) << "no time of its own start frame";
    // The frame limit ends the loop even if the move never completes. Had the start frame's 0.1 s
    // been counted, completion would come at 0.5 instead of 0.6.
    for (int frame = 0; frame < 10 && starter.completedAt < 0.0; ++frame) runtime.Step(0.1f);
    EXPECT_NEAR(starter.completedAt, 0.6, 1e-6) << "started in the frame at 0.1 s, 0.5 s long";
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItBegins) {
    Transform& box = Make("box");
    MoveTo(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    runtime.Step(0.25f);
    EXPECT_EQ(box.Position(), glm::vec3(0.0f));
    box.SetPosition({2, 0, 0});  // moved by someone else during the delay
    runtime.Step(0.25f);
    // Half way from 2 to 10 is 6. A start read when the tween was created, at 0, would give 5.
    runtime.Step(0.5f);
    ExpectNear(box.Position(), {6, 0, 0});
}

TEST_F(TweenTest, MoveYLeavesTheOtherAxesToOthers) {
    Transform& cloud = Make("cloud");
    cloud.SetPosition({3, -4.5f, 7});
    MoveYTo(cloud, 0.0f, 1.0f).SetEase(Ease::Linear);
    runtime.Step(0.5f);
    // Changes x and z in mid-tween but keeps the tweened y. A tween writing the whole position
    // would put them back to 3 and 7.
    cloud.SetPosition({8, cloud.Position().y, 1});
    runtime.Step(0.5f);
    EXPECT_EQ(cloud.Position(), glm::vec3(8, 0, 1));
}

TEST_F(TweenTest, LocalMovesAndScalesWorkInTheParentsSpace) {
    Transform& parent = Make("parent");
    parent.SetPosition({100, 0, 0});
    parent.SetLocalScale(glm::vec3(2.0f));
    Transform& child = Make("child", &parent);
    LocalMoveTo(child, {1, 2, 3}, 0.5f);
    ScaleTo(child, 0.65f, 0.1f);
    runtime.Step(0.5f);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(1, 2, 3));
    // The parent's scale and offset apply to the local end: 100 + 2 * 1, 2 * 2 and 2 * 3.
    ExpectNear(child.Position(), {102, 4, 6});
    EXPECT_EQ(child.LocalScale(), glm::vec3(0.65f));
}

TEST_F(TweenTest, AJumpArcsByItsPowerAtTheTopOfEachHop) {
    struct JumpCase {
        int hops;
        float at;            // fraction of the duration
        glm::vec3 expected;  // from (0, 0, 0) to (4, 1, 0), power 2, linear
    };
    const JumpCase cases[] = {
        {1, 0.5f, {2.0f, 0.5f + 2.0f, 0}},    // the top of the one hop
        {1, 0.25f, {1.0f, 0.25f + 1.5f, 0}},  // 4 * 0.25 * 0.75 of the power
        {2, 0.25f, {1.0f, 0.25f + 2.0f, 0}},  // the top of the first of two hops
        {2, 0.5f, {2.0f, 0.5f, 0}},           // between two hops: on the straight path
        {0, 0.5f, {2.0f, 0.5f + 2.0f, 0}},    // no hops counts as one
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops at " << c.at);
        Transform& ball = Make("ball");
        JumpTo(ball, {4, 1, 0}, 2.0f, c.hops, 1.0f).SetEase(Ease::Linear);
        // The jump lasts 1 s, so the fraction can be used directly as the step.
        runtime.Step(c.at);
        ExpectNear(ball.Position(), c.expected);
        runtime.Step(1.0f);
        EXPECT_EQ(ball.Position(), glm::vec3(4, 1, 0));
        // Removes the ball before the next case makes one of the same name.
        runtime.DestroyImmediate(ball.GetSceneObject());
    }
}

TEST_F(TweenTest, ALocalJumpLandsOnTheParentsOrigin) {
    Transform& parent = Make("parent");
    parent.SetPosition({0, 10, 0});
    Transform& text = Make("text", &parent);
    text.SetLocalPosition({2, 0, 0});
    LocalJumpTo(text, {0, 0, 0}, 1.0f, 1, 0.5f).SetEase(Ease::Linear);
    runtime.Step(0.25f);
    // Half way along, x has gone from 2 to 1 and the single hop is at its full height of 1. The
    // parent's 10 is added only in the world position.
    ExpectNear(text.LocalPosition(), {1, 1, 0});
    ExpectNear(text.Position(), {1, 11, 0});
    runtime.Step(0.25f);
    EXPECT_EQ(text.LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TweenTest, RotationsTakeTheShortestWayUnlessToldOtherwise) {
    Transform& card = Make("card");
    card.SetEulerAngles({0, 0, 20});
    RotateTo(card, glm::vec3(0, 0, -20), 1.0f).SetEase(Ease::Linear);
    runtime.Step(0.5f);
    // Going the long way round, the card would be turned by 180 degrees at this point.
    EXPECT_NEAR(glm::angle(card.Rotation()), 0.0f, 1e-3f) << "passes through 0, not round by 180";
    runtime.Step(0.25f);
    // Three quarters of the way from 20 to -20 is -10, which is reported as 350.
    ExpectNear(card.EulerAngles(), {0, 0, 350}, 1e-2f);
    runtime.Step(0.25f);
    ExpectNear(card.EulerAngles(), {0, 0, 340}, 1e-2f);

    Transform& wheel = Make("wheel");
    // A full turn ends in the rotation it began with, so the shortest way would not move at all.
    // This mode runs the angles themselves from 0 to 360, hence 180 at half time.
    RotateTo(wheel, glm::vec3(0, 360, 0), 1.0f, RotateMode::EulerAngles).SetEase(Ease::Linear);
    runtime.Step(0.5f);
    ExpectNear(wheel.EulerAngles(), {0, 180, 0}, 1e-2f);
}

TEST_F(TweenTest, RotationsOvershootWithBackEasings) {
    Transform& pile = Make("pile");
    LocalRotateTo(pile, glm::vec3(0, 90, 0), 1.0f).SetEase(Ease::OutBack);
    runtime.Step(0.5f);
    // OutBack is at 1.0876975 half way, so the pile must turn past its goal to about 97.9 degrees.
    // Limiting the progress to 1 would stop it at 90.
    EXPECT_NEAR(pile.LocalEulerAngles().y, 90.0f * 1.0876975f, 1e-2f);
    runtime.Step(0.5f);
    ExpectNear(pile.LocalEulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TweenTest, ARotationTweenReachesAWorldRotationUnderATurnedParent) {
    Transform& parent = Make("parent");
    parent.SetEulerAngles({0, 45, 0});
    Transform& pile = Make("pile", &parent);
    const glm::quat goal = EulerToQuaternion({30, 10, 0});
    RotateTo(pile, goal, 0.25f);
    runtime.Step(0.25f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. The
    // goal is a world rotation, and the parent's 45 degrees must not be added on top.
    EXPECT_NEAR(std::abs(glm::dot(pile.Rotation(), goal)), 1.0f, 1e-5f);
}
