/*
 * Checks the timing of the level bar's fill animation on a bare runtime, without the game scene.
 * The fixture builds a filled image with its controller, and each test starts animations and steps
 * the runtime to just before and just after their expected end.
 */
#include <gtest/gtest.h>

#include "game/economy/ProgressBarController.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace {

// The level bar on its own: a filled image and its controller, stepped at
// 50 frames a second.
class ProgressBarTest : public ::testing::Test {
protected:
    // An animation of 0.35 s is 17.5 of these frames, so it ends on the 18th, counting the call's
    // own.
    static constexpr float frameTime = 0.02f;

    ProgressBarTest() {
        Platform::SceneObject& object = runtime.CreateObject("ProgressBar");
        image = &object.AddComponent<Platform::Image>();
        image->SetType(Platform::ImageType::Filled);
        image->SetFillAmount(0.0f);
        bar = &object.AddComponent<ProgressBarController>();
        bar->progressBarImage = image;
        // Runs one frame so the controller is set up before a test uses it.
        runtime.Step(frameTime);
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime + 0.5); ++i) runtime.Step(frameTime);
    }

    Platform::Runtime runtime;
    Platform::Image* image = nullptr;
    ProgressBarController* bar = nullptr;
};

TEST_F(ProgressBarTest, TheBarIsTheInstanceAndFillsLinearlyIn035Seconds) {
    EXPECT_EQ(ProgressBarController::instance.Get(), bar);
    bar->UpdateFillImage(5.0f, 10.0f);
    StepSeconds(0.16);
    EXPECT_NEAR(image->FillAmount(), 0.5f * (0.18f / 0.35f), 1e-4f) << "linear: the call's own frame counts too";
    // Now 16 frames plus the call's own make 0.34 s, just short of the end; one more makes 0.36 s.
    StepSeconds(0.16);
    EXPECT_LT(image->FillAmount(), 0.5f);
    StepSeconds(0.02);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f) << "the last step reaches the target exactly";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
}

TEST_F(ProgressBarTest, TheLastAnimationStartedWins) {
    // Three removals in quick succession, a frame apart.
    bar->UpdateFillImage(1.0f, 10.0f);
    runtime.Step(frameTime);
    bar->UpdateFillImage(2.0f, 10.0f);
    runtime.Step(frameTime);
    bar->UpdateFillImage(3.0f, 10.0f);
    // The call's own frame counts as the first step.
    StepSeconds(0.32);
    EXPECT_LT(image->FillAmount(), 0.3f) << "still on its way";
    StepSeconds(0.02);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f) << "0.35 s after the third";
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
}

TEST_F(ProgressBarTest, AResetDuringAnAnimationEndsAtZero) {
    image->SetFillAmount(0.4f);
    bar->UpdateFillImage(9.0f, 10.0f);
    StepSeconds(0.2);
    bar->ResetProgressBar();
    // The first animation is now 0.38 s old and over, but the reset only 0.18 s; the later 0.2 s
    // brings the reset to 0.38 s.
    StepSeconds(0.16);
    EXPECT_GT(image->FillAmount(), 0.0f) << "the first animation has ended, the reset has not";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace
