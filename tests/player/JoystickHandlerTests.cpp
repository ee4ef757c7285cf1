/*
 * Drives a tornado body through its joystick handler and checks the velocity that results. Keys or
 * pointer events move the stick, Step advances the runtime, and the body's velocity is compared
 * with base speed, speed level, storage factor and boost worked out by hand. The handler starts
 * frozen with its canvas hidden, so a test that wants movement calls Init first. Later tests cover
 * releasing the stick on disable and the thirty-second limit on speed boosts.
 */
#include <gtest/gtest.h>

#include "game/player/JoystickHandler.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/player/PlayerFixture.h"

using namespace Platform;
using PlayerTests::Variable;

namespace {

// A tornado body driven by a floating joystick whose base is 200 px across
// (a drag of 100 px is a full axis); base speed 5.
class JoystickHandlerTest : public PlayerTests::RuntimeTest {
protected:
    // The construction scope stays open until the constructor ends, so the handler's fields are
    // filled in while it is open. The first test finds the canvas already hidden, which needs
    // joystickCanvas to be set before the handler starts up.
    JoystickHandlerTest() {
        Runtime::ConstructionScope scope(runtime);
        SceneObject& canvasObject = runtime.CreateObject("JoystickCanvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        SceneObject& area = runtime.CreateObject("Area", &canvasObject.GetTransform());
        auto& areaRect = area.AddComponent<RectTransform>();
        // Anchors and pivot at the corner with a size of 1000 make the area reach from that corner
        // to 1000 px each way, so the presses at {500, 500} land inside it.
        areaRect.SetAnchors({0, 0}, {0, 0});
        areaRect.SetPivot({0, 0});
        areaRect.SetSizeDelta({1000, 1000});
        joystick = &area.AddComponent<FloatingJoystick>();
        SceneObject& base = runtime.CreateObject("Background", &area.GetTransform());
        auto& baseRect = base.AddComponent<RectTransform>();
        baseRect.SetSizeDelta({200, 200});
        base.AddComponent<Image>();
        joystick->SetBackground(&baseRect);

        SceneObject& tornado = runtime.CreateObject("Tornado");
        tornado.GetTransform().SetPosition({0, 1, 0});
        body = &tornado.AddComponent<RigidBody>();
        // Without gravity the vertical velocity stays 0, which the expected vectors rely on.
        body->SetUseGravity(false);
        handler = &tornado.AddComponent<JoystickHandler>();
        handler->joystickCanvas = canvas;
        handler->_joystick = joystick;
        handler->speed = 5.0f;
        handler->rb = body;
        handler->speedUpgrade = speedLevel.get();
    }

    // Leaves the key down after the step, so a caller that needs the stick centred again has to
    // release it and step once more.
    void Hold(Platform::Key key) {
        SetKey(key, true);
        Step();
    }

    // The fixture owns the level variable and hands the handler its bare pointer. Tests change the
    // level through this same object.
    std::unique_ptr<Nolvo::Cref::CrefINT> speedLevel = Variable<Nolvo::Cref::CrefINT>("speedLevel");
    Canvas* canvas = nullptr;
    FloatingJoystick* joystick = nullptr;
    RigidBody* body = nullptr;
    JoystickHandler* handler = nullptr;
};

void ExpectVelocity(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickHandlerTest, FrozenAndHiddenUntilInit) {
    EXPECT_TRUE(handler->disableMovement);
    EXPECT_FALSE(canvas->GetSceneObject().ActiveSelf()) << "the joystick is hidden from creation";
    // The body is pushed first because a body already at rest would pass the check even if the
    // handler did nothing.
    body->SetVelocity({3, 0, 3});
    Step();
    ExpectVelocity(body->Velocity(), {0, 0, 0}, "a push is undone while frozen");

    handler->Init();
    EXPECT_FALSE(handler->disableMovement);
    EXPECT_TRUE(canvas->GetSceneObject().ActiveSelf());
}

TEST_F(JoystickHandlerTest, VelocityFollowsStickLevelAndFactors) {
    // The expected speed is (5 + 0.2 x level) x 1.3 when the storage is full x boost. Level 3
    // gives 5.6, a full storage 7.28, and a boost of 2 on top 14.56.
    struct Case {
        const char* what;
        int speedLevel;
        Platform::Key key;
        bool storageFull;
        float boost;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"level 0, full right", 0, Key::Right, false, 1.0f, {5, 0, 0}},
        {"level 3, full up", 3, Key::Up, false, 1.0f, {0, 0, 5.6f}},
        {"level 3, full up, storage full", 3, Key::Up, true, 1.0f, {0, 0, 7.28f}},
        {"level 3, full up, storage full, boost 2", 3, Key::Up, true, 2.0f, {0, 0, 14.56f}},
        {"level 0, full left", 0, Key::Left, false, 1.0f, {-5, 0, 0}},
    };
    handler->Init();
    for (const Case& c : cases) {
        speedLevel->SetValue(c.speedLevel);
        handler->WhenFullyLoadedCloadSpeedChange(c.storageFull);
        handler->rewardedSpeed = c.boost;
        Hold(c.key);
        ExpectVelocity(body->Velocity(), c.expected, c.what);
        EXPECT_EQ(handler->charSpeed, 1.0f) << c.what;
        // Releasing inside the loop returns the stick to the centre, so a held key does not leak
        // into the next case.
        SetKey(c.key, false);
        Step();
        ExpectVelocity(body->Velocity(), {0, 0, 0}, std::string(c.what) + ", released");
        EXPECT_EQ(handler->charSpeed, 0.0f) << c.what;
    }
}

TEST_F(JoystickHandlerTest, HalfStickGivesHalfTheSpeed) {
    handler->Init();
    Pointer(InputEvent::Kind::PointerDown, {500, 500});
    Step();
    // The drag is 50 px on a base with a radius of 100 px, so the axis reads 0.5 and the speed is
    // 0.5 x 5 = 2.5.
    Pointer(InputEvent::Kind::PointerMove, {500, 550});
    Step();
    ASSERT_NEAR(joystick->Vertical(), 0.5f, 1e-4f);
    ExpectVelocity(body->Velocity(), {0, 0, 2.5f}, "half way up");
    EXPECT_GT(body->GetTransform().Position().z, 0.0f) << "the tornado moves along world +z";
}

TEST_F(JoystickHandlerTest, DisableReleasesTheStickAndEnableDoesNotReload) {
    // The file holds 3 while the value in memory goes back to 0, so reading 3 after Init can come
    // from nothing but the reload.
    speedLevel->SetValue(3);
    speedLevel->SaveValue();
    speedLevel->SetValue(0);
    handler->Init();
    EXPECT_EQ(speedLevel->Value(), 3) << "Init reloads the speed level from its save file";

    Pointer(InputEvent::Kind::PointerDown, {500, 500});
    Step();
    Pointer(InputEvent::Kind::PointerMove, {600, 500});
    Step();
    ExpectVelocity(body->Velocity(), {5.6f, 0, 0}, "held right");

    // No pointer-up is sent, so the drag has to be dropped by the disable itself.
    handler->DisableJoystick();
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_FALSE(canvas->GetSceneObject().ActiveSelf());
    Step();
    ExpectVelocity(body->Velocity(), {0, 0, 0}, "frozen");

    // The file still holds 3. A reload on enable would give 5.6 below instead of 5 + 0.2 x 1 =
    // 5.2.
    speedLevel->SetValue(1);
    handler->EnableJoystick();
    EXPECT_EQ(speedLevel->Value(), 1) << "no reload";
    EXPECT_TRUE(canvas->GetSceneObject().ActiveSelf());
    Hold(Key::Right);
    ExpectVelocity(body->Velocity(), {5.2f, 0, 0}, "moving again");
}

TEST_F(JoystickHandlerTest, SpeedBoostsLastThirtySecondsFromTheFirstStart) {
    handler->Init();
    handler->SetRewardedSpeed(2.0f);
    EXPECT_EQ(handler->rewardedSpeed, 2.0f);
    StepSeconds(10.0);
    handler->SetRewardedSpeed(3.0f);
    EXPECT_EQ(handler->rewardedSpeed, 3.0f) << "a second boost replaces the factor at once";
    // Now 29.9 s after the first boost but 19.9 s after the second. The next 0.2 s crosses the
    // first one's thirty seconds.
    StepSeconds(19.9);
    EXPECT_EQ(handler->rewardedSpeed, 3.0f);
    StepSeconds(0.2);
    EXPECT_EQ(handler->rewardedSpeed, 1.0f) << "the first timer cuts the second boost short";

    // Moves on to 40.1 s, past the thirty seconds of the second boost as well, so no earlier timer
    // can end the boost started next.
    StepSeconds(10.0);
    handler->SetRewardedSpeed(2.0f);
    handler->DisableJoystick();
    StepSeconds(29.9);
    EXPECT_EQ(handler->rewardedSpeed, 2.0f);
    StepSeconds(0.2);
    EXPECT_EQ(handler->rewardedSpeed, 1.0f) << "a boost that ends while frozen still resets the factor";
}
