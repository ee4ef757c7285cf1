/*
 * Runs tweens on the colour, opacity and fill of UI components by stepping the fixture's runtime
 * by hand. The tests look at the values on the way, at the exact value at the end and at whether
 * `OnComplete` was called. A tween that is killed, or whose target is destroyed, ends without that
 * call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

using namespace Platform;

using UiTweenTest = UiFixture;

TEST_F(UiTweenTest, FadesMoveOnlyTheAlphaAndEndExactly) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& image =
        MakeElement("Backdrop", canvas.GetTransform(), {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    bool done = false;
    Fade(image, 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // The two steps make 0.15 of the fade's 0.2 seconds, so alpha must lie strictly between its
    // ends; the third brings the sum to 0.25, past the end.
    runtime.Step(0.1f);
    runtime.Step(0.05f);
    EXPECT_GT(image.GetColor().a, 0.0f);
    EXPECT_LT(image.GetColor().a, 1.0f);
    runtime.Step(0.1f);
    EXPECT_TRUE(done);
    // Compared exactly: the last value is the target itself, not a sum of small steps, and red,
    // green and blue are as they were set.
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));

    auto& label =
        MakeElement("Text", canvas.GetTransform(), {0, 0}, {10, 10}).GetSceneObject().AddComponent<TextLabel>();
    TweenColor(label, Color{1, 0, 0, 0.5f}, 0.2f);
    for (int i = 0; i < 20; ++i) runtime.Step(frameTime);
    EXPECT_EQ(label.GetColor(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(UiTweenTest, PanelGroupFadeStaysWithinRangeAndStopsWhenKilled) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& group = canvas.GetSceneObject().AddComponent<PanelGroup>();
    group.SetOpacity(0.0f);
    Fade(group, 1.0f, 0.5f).SetEase(Ease::OutBack);  // overshoots on the way
    for (int i = 0; i < 40; ++i) {
        runtime.Step(frameTime);
        // The easing passes 1 before it settles, so the range is checked after each frame and not
        // just at the end.
        EXPECT_LE(group.Opacity(), 1.0f);
    }
    EXPECT_EQ(group.Opacity(), 1.0f);

    bool done = false;
    Fade(group, 0.0f, 1.0f).OnComplete([&] { done = true; });
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    const float where = group.Opacity();
    // The count is of tweens stopped: the first fade has finished and is no longer among them.
    EXPECT_EQ(KillTweens(group), 1);
    // Longer than the whole fade, so a tween still alive would have reached 0 and set `done`.
    runtime.Step(2.0f);
    EXPECT_EQ(group.Opacity(), where);
    EXPECT_FALSE(done);
}

TEST_F(UiTweenTest, AFillTweenOfADestroyedImageEndsSilently) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& bar = MakeElement("Bar", canvas.GetTransform(), {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
    bar.SetFillAmount(0.0f);
    bool done = false;
    TweenFillAmount(bar, 0.75f, 0.35f).OnComplete([&] { done = true; });
    runtime.Step(0.1f);
    // Destroyed 0.1 seconds into a tween of 0.35. The steps after it run well past the tween's
    // end, where a tween still alive would touch the image and report completion.
    runtime.Destroy(bar.GetSceneObject());
    runtime.Step(0.1f);
    runtime.Step(0.5f);
    EXPECT_FALSE(done);
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
}
