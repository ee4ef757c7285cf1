/*
 * Checks a camera's mapping between world points and screen pixels in both directions, its
 * matrices against that mapping, and the choice of the main camera. The fixture steps a runtime
 * once with a scripted screen size, and the tests then pose the one camera through its transform.
 * The matrix test takes WorldToScreenPoint, held to known pixels by the projection test, as its
 * yardstick for the clip coordinates. The last test turns to enabling and destroying cameras and
 * to the overlay stack.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1000 x 500 screen and a camera with a 90 degree field of view: a point
// at depth d is on the top edge at height d and on the right edge at 2d.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        runtime.AddInputSource(input);
        input.At(0, {InputEvent::Kind::ScreenSize, Key::None, {1000.0f, 500.0f}});
        // The scripted screen size reaches the camera through a step; its length of zero brings
        // the input in without moving time on.
        runtime.Step(0.0f);
        camera.SetFieldOfView(90.0f);
    }
    Runtime runtime;
    ScriptedInput input;
    // Built from `runtime`, so it has to be declared after it.
    Camera& camera = runtime.CreateObject("Main Camera").AddComponent<Camera>();
};
}  // namespace

TEST_F(CameraTest, ProjectsKnownPointsToPixelsFromTheBottomLeft) {
    EXPECT_EQ(camera.PixelWidth(), 1000);
    EXPECT_EQ(camera.PixelHeight(), 500);
    struct Case {
        glm::vec3 cameraPosition, cameraEuler, world, screen;
    };
    // At depth 10 the half height is 10 and the half width 20. Seen from above, x = 4 is 4 / 20 =
    // 0.2 of the way to the right edge, so (1 + 0.2) * 500 = 600; z = 5 is half way up, so 1.5 *
    // 250 = 375.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {500, 250, 10}},   // straight ahead: the centre
        {{0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {750, 250, 10}},  // half way to the right edge
        {{0, 0, 0}, {0, 0, 0}, {-20, -10, 10}, {0, 0, 10}},   // the bottom-left corner
        {{0, 0, 0}, {0, 0, 0}, {5, 5, 5}, {750, 500, 5}},     // on the top edge, nearer
        {{0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {500, 250, 10}},  // looking straight down
        {{0, 10, 0}, {90, 0, 0}, {0, 0, 5}, {500, 375, 10}},  // +z is up on the screen then
        {{0, 10, 0}, {90, 0, 0}, {4, 0, 0}, {600, 250, 10}},
        {{3, 0, 0}, {0, 90, 0}, {13, 0, 0}, {500, 250, 10}},   // turned to the right
        {{0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {500, 250, -10}},  // behind: negative depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")");
        // One camera serves all cases, so both position and angles are set again, or a case would
        // inherit the pose before it.
        camera.GetTransform().SetPosition(c.cameraPosition);
        camera.GetTransform().SetEulerAngles(c.cameraEuler);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(screen, c.screen);
        // The way back starts from the computed point, depth included: without z a pixel is a
        // whole ray. The last case needs the sign of the depth to survive too.
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world);
    }
}

TEST_F(CameraTest, TheRenderersMatricesAgreeWithTheProjection) {
    camera.GetTransform().SetPosition({2, 8, -6});
    camera.GetTransform().SetEulerAngles({35, -20, 0});
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(200.0f);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-5, 2, 10)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // The perspective divide brings visible x and y into -1 to 1; adding 1 and scaling by half
        // the screen size gives pixels, so 0.5 becomes 750 across.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 500.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 250.0f, screen.y, 1e-2f);
        EXPECT_NEAR(clip.w, screen.z, 1e-4f) << "the depth is the distance along the view axis";
    }
    const Transform& pose = camera.GetTransform();
    // Points on the view axis at exactly the two clip distances must land on the ends of the depth
    // range, -1 and 1.
    const glm::vec4 nearPoint = viewProjection * glm::vec4(pose.Position() + pose.Forward() * 0.5f, 1.0f);
    const glm::vec4 farPoint = viewProjection * glm::vec4(pose.Position() + pose.Forward() * 200.0f, 1.0f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveBaseCamera) {
    Camera& overlay = runtime.CreateObject("Effects Camera").AddComponent<Camera>();
    overlay.SetKind(CameraKind::Overlay);
    EXPECT_EQ(Camera::Main(), &camera);
    // With the base camera off, the overlay is the one enabled camera left, and Main() gives null
    // rather than fall back to it.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "an overlay camera is never the main one";
    camera.SetEnabled(true);

    // Appending never looks for an earlier entry.
    camera.OverlayStack().push_back(&overlay);
    camera.OverlayStack().push_back(&overlay);
    ASSERT_EQ(camera.OverlayStack().size(), 2u);
    EXPECT_EQ(camera.OverlayStack()[1].Get(), &overlay);
    // Takes effect at once, with no step in between, so `overlay` is a dangling reference from
    // here on.
    runtime.DestroyImmediate(overlay.GetSceneObject());
    EXPECT_FALSE(camera.OverlayStack()[0]) << "a destroyed overlay reads as empty";
}
