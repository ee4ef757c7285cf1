/*
 * Tests small components in a bare runtime, without loading level content. Each test creates its
 * objects in code, scripts input for numbered frames and steps the runtime by hand, then reads the
 * outcome from counters, variables and handles. Input must be scripted before the step that is to
 * see it. The steps pass zero frame time, so nothing checked here depends on elapsed seconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/GameManager.h"
#include "framework/core/UIEffectsManager.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/level/CounterLevel.h"
#include "game/level/DuplicateInputDestroyer.h"
#include "game/level/TapToStart.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"

using Nolvo::Example::CounterLevel;
using Platform::Key;

namespace {

struct Counter {
    int raised = 0;
    void Raise() { ++raised; }
};

// A counter level on its own, with its variables and a main camera.
class CounterLevelTest : public ::testing::Test {
protected:
    // The level's variables and events are wired by address before the first step, in place of the
    // references that level data would supply. GameManager::Cam is static, so each test points it
    // at its own camera.
    CounterLevelTest() {
        runtime.AddInputSource(input);
        camera = &runtime.CreateObject("Main Camera").AddComponent<Platform::Camera>();
        Nolvo::Core::GameManager::Cam = camera;
        level = &runtime.CreateObject("Counter").AddComponent<CounterLevel>();
        level->playerInlevelScore = &score;
        level->revealLeadderBoard = &reveal;
        level->WinGameEvent = &win;
        level->LoseGameEvent = &lose;
        level->EndLevelEvent = &end;
        level->playerMoney = &money;
        win.AddEvent({wins, &Counter::Raise});
        reveal.AddEvent({reveals, &Counter::Raise});
    }
    // Press and release share a frame, so each call is one complete click and clicks on
    // neighbouring frames stay separate.
    void Click(std::int64_t frame) {
        input.PointerDown(frame, {10, 10});
        input.PointerUp(frame, {10, 10});
    }
    void Tap(std::int64_t frame, Key key) {
        input.KeyDown(frame, key);
        input.KeyUp(frame, key);
    }

    // The variables and counters are declared before the runtime and so are destroyed after it,
    // which keeps the level's pointers to them valid for as long as the level exists.
    Nolvo::Cref::CrefINT score;
    Nolvo::Cref::CrefULONG money;
    Nolvo::Cref::CrefEvent reveal, win, lose, end;
    Counter wins, reveals;
    Platform::Runtime runtime;
    Platform::ScriptedInput input;
    Platform::Camera* camera = nullptr;
    CounterLevel* level = nullptr;
};

}  // namespace

TEST_F(CounterLevelTest, TheFifthClickWinsOnceAndThenTheLevelStopsListening) {
    // Seven clicks are scripted, two more than a win takes, to show that the extra ones are
    // ignored. Two steps reach only the click of frame 1. The next six leave room for the rest,
    // yet the count stops at 5 and the score at 5 * 300 = 1500.
    for (std::int64_t frame = 1; frame <= 7; ++frame) Click(frame);
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    EXPECT_EQ(level->counter, 1);
    EXPECT_EQ(score.Value(), 300);
    for (int i = 0; i < 6; ++i) runtime.Step(0.0f);
    EXPECT_EQ(level->counter, 5);
    EXPECT_EQ(score.Value(), 1500);
    EXPECT_EQ(wins.raised, 1);
    EXPECT_FALSE(level->Enabled());

    const glm::vec3 before = camera->GetTransform().Position();
    const std::int64_t frame = runtime.GetTime().FrameCount();
    // Both keys have a visible effect on a listening level, so an unmoved camera and no reveal
    // show that the disabled level ignores them.
    Tap(frame, Key::S);
    Tap(frame, Key::R);
    runtime.Step(0.0f);
    EXPECT_EQ(camera->GetTransform().Position(), before);
    EXPECT_EQ(reveals.raised, 0);
    EXPECT_EQ(money.Value(), 0u);
}

TEST_F(CounterLevelTest, SBacksTheMainCameraOffAlongItsViewAndRRevealsTheLeaderboard) {
    camera->GetTransform().SetPosition({0, 5, 0});
    // With a yaw of 90 degrees the view runs along +x, so backing off by one unit takes x from 0
    // to -1 and leaves the height at 5. The frame time is zero, so the distance is per press and
    // not per second. The tolerance absorbs rounding in the rotation.
    camera->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
    Tap(1, Key::S);
    Tap(1, Key::R);
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    const glm::vec3 moved = camera->GetTransform().Position();
    EXPECT_NEAR(moved.x, -1.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 5.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
    EXPECT_EQ(reveals.raised, 1);
}

TEST_F(CounterLevelTest, TheFirstHeldModifierInShiftControlAltOrderPicksTheMoney) {
    struct Case {
        std::vector<Key> held;
        std::uint64_t added;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{Key::LeftShift}, 100},
        {{Key::LeftControl}, 999},
        {{Key::LeftAlt}, 10000},
        {{Key::LeftShift, Key::LeftAlt}, 100},
        {{Key::LeftControl, Key::LeftAlt}, 999},
    };
    for (const Case& c : cases) {
        // The six cases click once each on the same level. Without the reset the fifth click would
        // win and disable the level, and the last case would add nothing.
        level->counter = 0;  // stay clear of the win
        // Starting from 7 instead of 0 shows that the amount is added to the balance: with Shift
        // and Alt held the result is 7 + 100 = 107, not 100 and not 10107.
        money.SetValue(7);
        const std::int64_t frame = runtime.GetTime().FrameCount();
        for (Key key : c.held) input.KeyDown(frame, key);
        Click(frame);
        // The modifiers are released one frame after the click, so they still count as held when
        // it is read, and none carries over into the next case.
        for (Key key : c.held) input.KeyUp(frame + 1, key);
        runtime.Step(0.0f);
        runtime.Step(0.0f);
        EXPECT_EQ(money.Value(), 7 + c.added) << c.held.size() << " keys held, expected +" << c.added;
    }
}

TEST(TapToStart, TheFirstPressRunsTheCallbacksOnceAndHidesTheOverlay) {
    Platform::Runtime runtime;
    Platform::ScriptedInput input;
    runtime.AddInputSource(input);
    Platform::SceneObject& overlay = runtime.CreateObject("Tap To Start");
    auto& tap = overlay.AddComponent<TapToStart>();
    int calls = 0;
    tap.OnClick.AddListener([&] { ++calls; });
    // The first two steps end before the press of frame 2, so nothing has been called yet. The
    // following four cover all three presses, but the first one hides the overlay and the other
    // two find it inactive.
    for (std::int64_t frame : {2, 3, 4}) {
        input.PointerDown(frame, {5, 5});
        input.PointerUp(frame, {5, 5});
    }
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 4; ++i) runtime.Step(0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlay.ActiveSelf());
}

TEST(UIEffectsManager, EachAssignStacksTheEffectsCameraOverTheMainCameraOnceMore) {
    Platform::Runtime runtime;
    auto& main = runtime.CreateObject("Main Camera").AddComponent<Platform::Camera>();
    auto& effects = runtime.CreateObject("Effects Camera").AddComponent<Platform::Camera>();
    effects.SetKind(Platform::CameraKind::Overlay);
    Nolvo::Core::GameManager::Cam = &main;
    auto& manager = runtime.CreateObject("UI Effects").AddComponent<Nolvo::Core::UIEffectsManager>();
    manager.MyCam = &effects;

    // Assigning does not look for an entry that is already there, so two calls leave the same
    // camera in the stack twice.
    manager.AssignToCamera();
    manager.AssignToCamera();
    ASSERT_EQ(main.OverlayStack().size(), 2u);
    EXPECT_EQ(main.OverlayStack()[0].Get(), &effects);
    EXPECT_EQ(main.OverlayStack()[1].Get(), &effects);
}

// The click count and the score are 32-bit and wrap at the top of their
// range rather than overflow.
TEST_F(CounterLevelTest, AClickAtTheTopOfTheScoreWrapsAround) {
    level->counter = std::numeric_limits<std::int32_t>::max();
    // The click adds 300 to a score 100 below the maximum. The first 101 reach the minimum and the
    // other 199 count up from there, giving -2147483449. The click count goes from the maximum to
    // the minimum, which is below five, so no win is raised.
    score.SetValue(std::numeric_limits<std::int32_t>::max() - 100);
    Click(1);
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    EXPECT_EQ(level->counter, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(score.Value(), std::numeric_limits<std::int32_t>::min() + 199);
    EXPECT_EQ(wins.raised, 0);
}

namespace {
// An event system object as the level data places it: the event system and
// the destroyer that keeps it single.
Platform::SceneObject& PlaceEventSystem(Platform::Runtime& runtime, const std::string& name) {
    Platform::SceneObject& object = runtime.CreateObject(name);
    object.AddComponent<Platform::EventSystem>();
    object.AddComponent<DuplicateInputDestroyer>();
    return object;
}
}  // namespace

TEST(DuplicateInputDestroyer, KeepsTheOnlyEventSystemAndRemovesALaterOne) {
    Platform::Runtime runtime;
    // A handle turns false once its object is destroyed, so the test can ask whether the object
    // survived without touching a dead one.
    Platform::Handle<Platform::SceneObject> kept(PlaceEventSystem(runtime, "kept"));
    runtime.Step(0.0f);
    ASSERT_TRUE(kept) << "the only event system must not remove itself";
    runtime.KeepAcrossSceneLoads(*kept);

    // The kept system has already been through a step when this one arrives, so the newcomer is
    // the one to go, and the current event system stays the same.
    Platform::Handle<Platform::SceneObject> later(PlaceEventSystem(runtime, "later"));
    runtime.Step(0.0f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(later);
    EXPECT_EQ(Platform::EventSystem::Current(), kept->GetComponent<Platform::EventSystem>());
}

TEST(DuplicateInputDestroyer, TwoThatStartTogetherLeaveOne) {
    Platform::Runtime runtime;
    Platform::Handle<Platform::SceneObject> first(PlaceEventSystem(runtime, "first"));
    Platform::Handle<Platform::SceneObject> second(PlaceEventSystem(runtime, "second"));
    runtime.Step(0.0f);
    // Exactly one of the two may survive, and the test leaves open which. The second step then
    // makes sure that the survivor does not remove itself as well.
    EXPECT_NE(static_cast<bool>(first), static_cast<bool>(second));
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.FindObjectsOfType<Platform::EventSystem>().size(), 1u);
}
