#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/effects/EffectsTypes.h"
#include "framework/effects/ObstacleMover.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace {

// 1/32 s frames: every sum of frame times is exact, so a rest of 3 s ends in
// a known frame.
constexpr float frame = 1.0f / 32.0f;

struct Pose {
    double time;  // the frame's end
    glm::vec3 position;
    glm::quat rotation;
};

class ObstacleMoverTest : public ::testing::Test {
protected:
    ObstacleMoverTest() {
        Nolvo::Genericsystems::RegisterEffectsTypes();
        Platform::SceneObject& a = runtime.CreateObject("A");
        a.GetTransform().SetPosition(pointA);
        a.GetTransform().SetRotation(rotationA);
        Platform::SceneObject& b = runtime.CreateObject("B");
        b.GetTransform().SetPosition(pointB);
        b.GetTransform().SetRotation(rotationB);
        Platform::SceneObject& moved = runtime.CreateObject("Obstacle");
        moved.GetTransform().SetPosition(pointA);
        moved.GetTransform().SetRotation(rotationA);
        Platform::SceneObject& host = runtime.CreateObject("Mover");
        mover = &host.AddComponent<ObstacleMover>();
        mover->PointA = a.GetTransform();
        mover->PointB = b.GetTransform();
        mover->MovingObstacle = moved.GetTransform();
        markerA = &a.GetTransform();
        markerB = &b.GetTransform();
        obstacle = &moved.GetTransform();
    }

    std::vector<Pose> Run(double seconds) {
        std::vector<Pose> poses;
        const auto frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            runtime.Step(frame);
            poses.push_back({runtime.GetTime().TimeSinceStart(), obstacle->Position(), obstacle->Rotation()});
        }
        return poses;
    }

    // Distance along A to B from A; and away from that line.
    float Along(const glm::vec3& p) const { return glm::dot(p - pointA, glm::normalize(pointB - pointA)); }
    float Across(const glm::vec3& p) const {
        const glm::vec3 offset = p - pointA;
        return glm::length(offset - Along(p) * glm::normalize(pointB - pointA));
    }

    const glm::vec3 pointA{0, 0, 0};
    const glm::vec3 pointB{10, 0, 0};
    const glm::quat rotationA = glm::quat(glm::radians(glm::vec3(0, 0, 0)));
    const glm::quat rotationB = glm::quat(glm::radians(glm::vec3(0, 90, 0)));
    Platform::Runtime runtime;
    ObstacleMover* mover = nullptr;
    Platform::Transform* markerA = nullptr;
    Platform::Transform* markerB = nullptr;
    Platform::Transform* obstacle = nullptr;
};

// First pose at or after `from` for which `test` holds.
template <class Test>
std::optional<Pose> First(const std::vector<Pose>& poses, double from, Test test) {
    for (const Pose& pose : poses)
        if (pose.time >= from - 1e-9 && test(pose)) return pose;
    return std::nullopt;
}

float Angle(const glm::quat& p, const glm::quat& q) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(p, q)))));
}

}  // namespace

// The defaults: 1 s start delay, 3 s rests, 1 s travels, the last 0.25 s of
// each rest shaking by up to 0.1 along A to B (beyond B at B: the shake keeps
// the A-to-B direction), with 1 % of the turn to the other marker.
TEST_F(ObstacleMoverTest, DefaultCycleRestsTravelsAndShakesOnTimeAtBothEnds) {
    const std::vector<Pose> poses = Run(13.0);
    const auto travelling = [&](const Pose& p) {
        return Along(p.position) > 0.1f + 1e-4f && Along(p.position) < 9.9f - 1e-4f;
    };
    const auto atB = [&](const Pose& p) { return p.position == pointB; };
    const auto atA = [&](const Pose& p) { return p.position == pointA; };
    const auto shaking = [&](const Pose& p) { return !atA(p) && !atB(p) && !travelling(p); };

    const auto leaveA = First(poses, 0.0, travelling);
    ASSERT_TRUE(leaveA);
    EXPECT_NEAR(leaveA->time, 4.0, 1.5 * frame);
    const auto reachB = First(poses, leaveA->time, atB);
    ASSERT_TRUE(reachB);
    EXPECT_NEAR(reachB->time - leaveA->time, 1.0, 1.5 * frame);
    EXPECT_LT(Angle(reachB->rotation, rotationB), 0.01f);
    const auto leaveB = First(poses, reachB->time, travelling);
    ASSERT_TRUE(leaveB);
    EXPECT_NEAR(leaveB->time - reachB->time, 3.0, 1.5 * frame);
    const auto backAtA = First(poses, leaveB->time, atA);
    ASSERT_TRUE(backAtA);
    EXPECT_NEAR(backAtA->time - leaveB->time, 1.0, 1.5 * frame);
    EXPECT_LT(Angle(backAtA->rotation, rotationA), 0.01f);
    const auto leaveAgain = First(poses, backAtA->time, travelling);
    ASSERT_TRUE(leaveAgain);
    EXPECT_NEAR(leaveAgain->time - backAtA->time, 3.0, 1.5 * frame);

    // Shakes: only in the last 0.25 s of each rest, along A to B, up to 0.1,
    // turning less than the 1 % of the way to the other marker's rotation.
    const float turn = 0.01f * Angle(rotationA, rotationB);
    int shakingFrames = 0;
    float largest = 0.0f;
    for (const Pose& pose : poses) {
        if (!shaking(pose)) continue;
        SCOPED_TRACE(pose.time);
        ++shakingFrames;
        const bool nearA = Along(pose.position) < 5.0f;
        const double restEnd = nearA ? (pose.time < 6.0 ? leaveA->time : leaveAgain->time) : leaveB->time;
        EXPECT_GE(pose.time, restEnd - 0.25 - 1.5 * frame);
        EXPECT_LT(Across(pose.position), 1e-5f);
        const float offset = nearA ? Along(pose.position) : Along(pose.position) - 10.0f;
        EXPECT_GE(offset, -1e-5f);
        EXPECT_LE(offset, 0.1f + 1e-5f);
        largest = std::max(largest, offset);
        EXPECT_LE(Angle(pose.rotation, nearA ? rotationA : rotationB), turn + 0.01f);
    }
    EXPECT_GE(shakingFrames, 12);  // about 8 of the 0.25 s at each of three rests
    EXPECT_GT(largest, 0.05f);
    // Before the first shake the object is not touched at all.
    for (const Pose& pose : poses) {
        if (pose.time < leaveA->time - 0.25 - 1.5 * frame) {
            ASSERT_EQ(pose.position, pointA) << pose.time;
        }
    }
}

TEST_F(ObstacleMoverTest, WithoutShakingTheRestIsMotionlessForTheWholeStay) {
    mover->ShakeBeforeMove = false;
    mover->Point_A_StayDelay = 2.0f;
    mover->Point_B_StayDelay = 0.5f;
    const std::vector<Pose> poses = Run(6.0);
    const auto leaveA = First(poses, 0.0, [&](const Pose& p) { return p.position != pointA; });
    ASSERT_TRUE(leaveA);
    EXPECT_NEAR(leaveA->time, 3.0, 1.5 * frame);
    const auto reachB = First(poses, 0.0, [&](const Pose& p) { return p.position == pointB; });
    ASSERT_TRUE(reachB);
    const auto leaveB = First(poses, reachB->time, [&](const Pose& p) { return p.position != pointB; });
    ASSERT_TRUE(leaveB);
    EXPECT_NEAR(leaveB->time - reachB->time, 0.5, 1.5 * frame);
    // Every pose lies on the segment: nothing ever shook.
    for (const Pose& pose : poses) {
        EXPECT_LT(Across(pose.position), 1e-5f);
        EXPECT_GE(Along(pose.position), -1e-5f);
        EXPECT_LE(Along(pose.position), 10.0f + 1e-5f);
    }
}

TEST_F(ObstacleMoverTest, WithoutEffectRotationTheObjectKeepsItsRotationThroughTravelsAndShakes) {
    mover->EffectRotation = false;
    const glm::quat own = glm::quat(glm::radians(glm::vec3(0, 30, 0)));
    obstacle->SetRotation(own);
    bool moved = false;
    for (const Pose& pose : Run(10.0)) {
        ASSERT_LT(Angle(pose.rotation, own), 1e-3f) << pose.time;
        moved = moved || pose.position != pointA;
    }
    EXPECT_TRUE(moved);
}

TEST_F(ObstacleMoverTest, MarkersAtOnePlaceLeaveTheObjectThereThroughShakesAndTravels) {
    markerB->SetPosition(pointA);
    for (const Pose& pose : Run(10.0)) ASSERT_EQ(pose.position, pointA) << pose.time;
}

TEST_F(ObstacleMoverTest, MarkersAreReadOnceBeforeTheFirstFrameAndMotionTimeChangesAtTheNextCycle) {
    runtime.Step(frame);  // started: the markers are read
    markerB->SetPosition({0, 0, 50});
    markerA->SetPosition({-7, 0, 0});
    // Slowed down during the first cycle: that cycle keeps its 1 s travels.
    std::vector<Pose> poses = Run(2.0);
    mover->MotionTime = 2.0f;
    const std::vector<Pose> rest = Run(15.0);
    poses.insert(poses.end(), rest.begin(), rest.end());
    for (const Pose& pose : poses) {
        ASSERT_LT(Across(pose.position), 1e-5f) << pose.time;
        ASSERT_LE(Along(pose.position), 10.0f + 0.1f + 1e-5f) << pose.time;
    }
    const auto travelling = [&](const Pose& p) { return Along(p.position) > 0.2f && Along(p.position) < 9.8f; };
    const auto arrived = [&](const glm::vec3& at) { return [&, at](const Pose& p) { return p.position == at; }; };
    const auto leaveA = First(poses, 0.0, travelling);
    const auto reachB = First(poses, leaveA->time, arrived(pointB));
    const auto leaveB = First(poses, reachB->time, travelling);
    const auto backAtA = First(poses, leaveB->time, arrived(pointA));
    const auto leaveAgain = First(poses, backAtA->time, travelling);
    ASSERT_TRUE(leaveAgain);
    const auto reachBAgain = First(poses, leaveAgain->time, arrived(pointB));
    ASSERT_TRUE(reachBAgain);
    EXPECT_NEAR(reachB->time - leaveA->time, 1.0, 3 * frame);
    EXPECT_NEAR(backAtA->time - leaveB->time, 1.0, 3 * frame);
    EXPECT_NEAR(reachBAgain->time - leaveAgain->time, 2.0, 3 * frame);
}

// Level data that left the obstacle half wired, or took its object away
// while it ran: nothing moves any more and nothing breaks.
TEST_F(ObstacleMoverTest, AMissingMarkerOrALostObjectStopsTheMotionWithoutHarm) {
    mover->PointB = nullptr;
    for (const Pose& pose : Run(6.0)) ASSERT_EQ(pose.position, pointA);

    Platform::SceneObject& host = runtime.CreateObject("Second mover");
    auto& second = host.AddComponent<ObstacleMover>();
    second.PointA = *markerA;
    second.PointB = *markerB;
    second.MovingObstacle = *obstacle;
    Run(4.5);
    EXPECT_NE(obstacle->Position(), pointA);
    runtime.DestroyImmediate(obstacle->GetSceneObject());
    for (int i = 0; i < 320; ++i) runtime.Step(frame);
}
