/*
 * Feeds key, pointer and screen events into a runtime, from a frame-numbered script or straight
 * into the queue, and reads the resulting state after each Step. Step applies the events due in
 * that frame. Held state lasts until a matching release, while the down and up edges last for one
 * frame, so a check has to follow the Step it belongs to.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"

using namespace Platform;

TEST(Input, ScriptedEventsApplyAtTheirFrameWithEdgesForOneFrame) {
    Runtime runtime;
    ScriptedInput script;
    runtime.AddInputSource(script);
    // Script frames count from zero, so an event for frame 1 arrives in the second Step. The
    // script is filled after it was registered, which works because the runtime reads this same
    // object.
    script.KeyDown(1, Key::Left);
    script.KeyUp(3, Key::Left);
    script.PointerDown(1, {100, 200});
    // Both events fall in frame 2 and apply in the order they were added, so the position ends at
    // the release point (160, 260), not at (150, 250).
    script.PointerMove(2, {150, 250});
    script.PointerUp(2, {160, 260});
    const Input& input = runtime.GetInput();

    runtime.Step(0.0f);  // frame 0: nothing yet
    EXPECT_FALSE(input.GetKey(Key::Left));
    runtime.Step(0.0f);  // frame 1
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 200));
    runtime.Step(0.0f);  // frame 2
    // The press edge has expired after one frame, but the key still counts as held.
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(160, 260));
    runtime.Step(0.0f);  // frame 3
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_TRUE(script.Finished());
}

TEST(Input, APressAndReleaseInOneFrameShowBothEdges) {
    Runtime runtime;
    // The key ends the frame released, so the held state alone would miss this tap. The two edges
    // are kept separately and both stay readable for the frame.
    runtime.GetInput().Queue({InputEvent::Kind::KeyDown, Key::Space});
    runtime.GetInput().Queue({InputEvent::Kind::KeyUp, Key::Space});
    // A size event has no key; the new width and height travel in the third field.
    runtime.GetInput().Queue({InputEvent::Kind::ScreenSize, Key::None, {720, 1280}});
    runtime.Step(0.0f);
    const Input& input = runtime.GetInput();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_EQ(input.ScreenWidth(), 720);
    EXPECT_EQ(input.ScreenHeight(), 1280);
}

TEST(Input, ModifierKeysAreHeldLikeAnyOther) {
    Runtime runtime;
    ScriptedInput script;
    runtime.AddInputSource(script);
    script.KeyDown(0, Key::LeftShift);
    script.KeyDown(0, Key::LeftAlt);
    script.KeyUp(1, Key::LeftShift);
    const Input& input = runtime.GetInput();

    runtime.Step(0.0f);
    EXPECT_TRUE(input.GetKey(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::LeftAlt));
    EXPECT_FALSE(input.GetKey(Key::LeftControl));
    // Only Shift has a release scripted, so Alt stays held with no further event.
    runtime.Step(0.0f);
    EXPECT_FALSE(input.GetKey(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::LeftAlt));
}

TEST(Input, TheOpeningScreenSizeHoldsAtOnceUntilAResizeEvent) {
    Runtime runtime;
    Input& input = runtime.GetInput();
    // Takes effect without a Step, so code that runs before the first frame can already read the
    // size.
    input.SetScreenSize(540, 960);
    EXPECT_EQ(input.ScreenWidth(), 540);
    EXPECT_EQ(input.ScreenHeight(), 960);
    // A frame with no size event leaves the size as it was.
    runtime.Step(0.0f);
    EXPECT_EQ(input.ScreenWidth(), 540);
    input.Queue({InputEvent::Kind::ScreenSize, Key::None, {800, 600}});
    runtime.Step(0.0f);
    EXPECT_EQ(input.ScreenWidth(), 800);
    EXPECT_EQ(input.ScreenHeight(), 600);
}
