/*
 * Checks how a rig camera drives the main camera. A FollowBody places its rig object at the
 * followed transform plus an offset, and CameraBrain picks one live RigCamera and copies its pose
 * to the main camera. All of this happens inside Runtime::Step, so a test changes the scene first,
 * steps, and only then reads the pose. The fixture supplies one undamped rig, and tests add
 * damping, offset tweens or rival rigs to it.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/FollowBody.h"
#include "platform/render/FollowBodyTweens.h"
#include "platform/render/RigCamera.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The main camera with its brain, a tornado, and a rig camera following it.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        mainCamera.AddComponent<Camera>();
        rig.SetFollow(&tornado);
        body.SetFollowOffset({0, 5, -10});
        // With zero damping a single Step puts the camera exactly at its offset, so tests can
        // compare positions without waiting for it to settle.
        body.SetDamping(glm::vec3(0.0f));
        rig.GetTransform().SetEulerAngles({30, 0, 0});
    }
    // Leaves offset and damping at the FollowBody defaults, so a test that cares about the
    // position must set the offset itself. The runtime owns the object; the returned reference
    // lasts only as long as that object.
    RigCamera& AddRigCamera(const char* name, int priority) {
        SceneObject& object = runtime.CreateObject(name);
        object.AddComponent<FollowBody>();
        auto& camera = object.AddComponent<RigCamera>();
        camera.SetPriority(priority);
        camera.SetFollow(&tornado);
        return camera;
    }

    // Must stay the first member: the references below are bound in declaration order from objects
    // this runtime creates.
    Runtime runtime;
    SceneObject& mainCamera = runtime.CreateObject("Main Camera");
    CameraBrain& brain = mainCamera.AddComponent<CameraBrain>();
    Transform& tornado = runtime.CreateObject("Tornado").GetTransform();
    SceneObject& rigObject = runtime.CreateObject("Game Camera");
    FollowBody& body = rigObject.AddComponent<FollowBody>();
    RigCamera& rig = rigObject.AddComponent<RigCamera>();
};
}  // namespace

TEST_F(CameraRigTest, TheMainCameraFollowsTheTargetAtTheOffset) {
    runtime.Step(0.02f);
    EXPECT_EQ(brain.ActiveCamera(), &rig);
    EXPECT_EQ(rig.GetFollowBody(), &body);
    ExpectNear(mainCamera.GetTransform().Position(), {0, 5, -10});
    ExpectNear(mainCamera.GetTransform().EulerAngles(), {30, 0, 0});
    tornado.SetPosition({3, 0, 7});
    runtime.Step(0.02f);
    // The offset is added in world axes and is not turned by the rig's 30 degree pitch: (3, 0, 7)
    // + (0, 5, -10) = (3, 5, -3).
    ExpectNear(mainCamera.GetTransform().Position(), {3, 5, -3});
}

TEST_F(CameraRigTest, DampingClosesTheGapAtTheSameRateWhateverTheFrameTime) {
    body.SetDamping({1.0f, 0.0f, 0.5f});
    auto runOneSecond = [&](float frameTime) {
        tornado.SetPosition({0, 0, 0});
        rig.SetFollow(nullptr);
        // Without this reset the second run would start from where the first one ended, near x =
        // 9.9, and be damped from there.
        rig.SetFollow(&tornado);  // a new target: the first step jumps to it
        runtime.Step(frameTime);
        ExpectNear(mainCamera.GetTransform().Position(), {0, 5, -10});
        tornado.SetPosition({10, 2, 10});
        // Adding a half rounds to the nearest whole frame, 10 or 100, where plain truncation could
        // lose one to float error.
        const int frames = static_cast<int>(1.0f / frameTime + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Step(frameTime);
        return mainCamera.GetTransform().Position();
    };
    const glm::vec3 coarse = runOneSecond(0.1f);
    const glm::vec3 fine = runOneSecond(0.01f);
    ExpectNear(coarse, fine);
    // The damping time is how long it takes to leave 1 % of the gap. A step of 0.1 s leaves
    // 0.01^0.1, about 63 %, and ten of them leave 1 %: 10 - 0.1 = 9.9. On z, 0.5 s fits twice,
    // leaving 0.01 * 0.01 of 10.
    EXPECT_NEAR(coarse.x, 9.9f, 1e-3f) << "99 % of the gap after the damping time";
    EXPECT_NEAR(coarse.y, 7.0f, 1e-4f) << "no damping: rigid";
    EXPECT_NEAR(coarse.z, 0.0f - 0.0001f * 10.0f, 1e-3f) << "twice the damping time: 99.99 %";
}

TEST_F(CameraRigTest, TweensOfSeparateOffsetAxesRunSideBySide) {
    runtime.Step(0.02f);
    // The two tweens share one offset vector, so each may write only its own axis; writing the
    // whole vector would undo the other's progress.
    FollowOffsetTo(body, Axis::Y, 8.0f, 1.0f);
    FollowOffsetTo(body, Axis::Z, -14.0f, 1.0f);
    runtime.Step(0.5f);
    // The default out-quad easing is three quarters of the way at half time.
    ExpectNear(body.FollowOffset(), {0, 7.25f, -13.0f});
    // The tweens must advance before the rig is placed within a Step, or the camera would lag one
    // frame behind the offset. On y, 5 + 0.75 * 3 = 7.25; on z, -10 - 0.75 * 4 = -13.
    ExpectNear(mainCamera.GetTransform().Position(), {0, 7.25f, -13.0f});
    runtime.Step(0.5f);
    // Compared exactly, since a finished tween has to land on its end value with no rounding left
    // over.
    EXPECT_EQ(body.FollowOffset(), glm::vec3(0, 8, -14));
    ExpectNear(mainCamera.GetTransform().Position(), {0, 8, -14});
}

TEST_F(CameraRigTest, TheBrainRendersFromTheLiveRigCamera) {
    RigCamera& closeUp = AddRigCamera("Close Up", 20);
    closeUp.GetFollowBody()->SetFollowOffset({0, 2, -3});
    runtime.Step(0.02f);
    EXPECT_EQ(brain.ActiveCamera(), &closeUp) << "the higher priority";
    ExpectNear(mainCamera.GetTransform().Position(), {0, 2, -3});

    closeUp.SetEnabled(false);
    runtime.Step(0.02f);
    EXPECT_EQ(brain.ActiveCamera(), &rig);

    // The close-up is still disabled here, so only the original rig competes at this priority.
    RigCamera& sameRank = AddRigCamera("Same Rank", rig.Priority());
    runtime.Step(0.02f);
    EXPECT_EQ(brain.ActiveCamera(), &sameRank) << "among equals the one enabled last";

    // The reference sameRank dangles after this call and must not be used below.
    runtime.DestroyImmediate(sameRank.GetSceneObject());
    rig.GetSceneObject().SetActive(false);
    runtime.Step(0.02f);
    // The last pose came from the destroyed rig, which kept the default offset; that is where the
    // (0, 10, -10) below comes from.
    EXPECT_EQ(brain.ActiveCamera(), nullptr);
    // With no rig camera the camera stays where the last one put it.
    ExpectNear(mainCamera.GetTransform().Position(), {0, 10, -10});
}
