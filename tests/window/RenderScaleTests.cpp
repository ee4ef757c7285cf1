// The world is drawn smaller while frames keep coming late, and larger again
// once they have long had time to spare or when drawing it smaller did not
// make the frames cheaper; the player's own choice holds.
#include <gtest/gtest.h>

#include "app/window/detail/RenderScale.h"
#include "app/window/detail/ShadowMap.h"

namespace {
using Brezzo::RenderScale;
constexpr double period = 1.0 / 60.0;

// `count` frames, each `interval` after the last and `work` long.
void Frames(RenderScale& scale, int count, double interval, double work) {
    for (int i = 0; i < count; ++i) scale.AddFrame(interval, work, period);
}

// `count` frames whose work is all the world's pixels: `fullWork` at the
// full size, less as the world is drawn smaller.
void PixelFrames(RenderScale& scale, int count, double interval, double fullWork) {
    for (int i = 0; i < count; ++i) {
        const double share = scale.Scale();
        scale.AddFrame(interval, fullWork * share * share, period);
    }
}

TEST(RenderScale, StepsDownWhileFramesRunLateAndNeverBelowTheLastStep) {
    RenderScale scale;
    EXPECT_TRUE(scale.Automatic());
    EXPECT_EQ(scale.Scale(), 1.0f);
    // Still late at the last step: a stretch at the full size to compare
    // with, then the last step again, where the frames stay late.
    for (const float expected : {0.85f, 0.7f, 0.6f, 0.5f, 0.4f, 1.0f, 0.4f, 0.4f, 0.4f}) {
        PixelFrames(scale, RenderScale::judged, period * 2.0, period * 6.0);
        EXPECT_EQ(scale.Scale(), expected);
    }
}

TEST(RenderScale, OnlyFramesLateOftenEnoughAndNoStallsCount) {
    const struct {
        const char* what;
        int late;         // of the judged frames
        double interval;  // of the late ones
        float expected;
    } cases[] = {
        {"a few late frames", RenderScale::judged / 5 - 1, period * 2.0, 1.0f},
        {"a fifth late", RenderScale::judged / 5, period * 2.0, 0.85f},
        {"just within the period's slack", RenderScale::judged, period * 1.15, 1.0f},
        {"stalls of a scene load", RenderScale::judged, 0.5, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderScale scale;
        Frames(scale, c.late, c.interval, period * 0.9);
        Frames(scale, RenderScale::judged - c.late, period, period * 0.6);
        EXPECT_EQ(scale.Scale(), c.expected);
    }
}

TEST(RenderScale, StepsBackUpOnlyAfterALongCalm) {
    RenderScale scale;
    PixelFrames(scale, RenderScale::judged * 2, period * 2.0, period * 1.8);
    ASSERT_EQ(scale.Scale(), 0.7f);
    // Frames on time but with little to spare keep the scale.
    Frames(scale, RenderScale::calmBeforeStepUp * 2, period, period * 0.8);
    EXPECT_EQ(scale.Scale(), 0.7f);
    Frames(scale, RenderScale::calmBeforeStepUp - 1, period, period * 0.3);
    EXPECT_EQ(scale.Scale(), 0.7f);
    Frames(scale, 1, period, period * 0.3);
    EXPECT_EQ(scale.Scale(), 0.85f);
    // One late frame starts the calm again.
    Frames(scale, RenderScale::calmBeforeStepUp - 1, period, period * 0.3);
    Frames(scale, 1, period * 2.0, period * 0.3);
    Frames(scale, 1, period, period * 0.3);
    EXPECT_EQ(scale.Scale(), 0.85f);
}

// Whether a step up fits is judged by the frame's work grown by the next
// step's pixels: a software renderer that needs 9 ms at 85 % on a
// quiet machine comes back to it, and one that would run late there stays.
TEST(RenderScale, StepsUpWhenTheNextStepsPixelsWouldStillFit) {
    const struct {
        const char* what;
        int stepsDown;
        double workMs;  // each frame's work at the scale stepped down to
        float expected;
    } cases[] = {
        {"9 ms at 85 %, room enough at the full size", 1, 9.0, 1.0f},
        {"11 ms at 85 %, too much at the full size", 1, 11.0, 0.85f},
        {"5 ms at 40 %", 5, 5.0, 0.5f},
        {"9 ms at 40 %, too much at 50 %", 5, 9.0, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderScale scale;
        PixelFrames(scale, RenderScale::judged * c.stepsDown, period * 2.0, period * 6.0);
        Frames(scale, RenderScale::calmBeforeStepUp, period, c.workMs / 1000.0);
        EXPECT_EQ(scale.Scale(), c.expected);
    }
}

// Late frames at the last step: a stretch at the full size again, and the
// smaller world kept only where it did a tenth less work. The first steps
// may cost more than they save (the world's own picture and its stretch):
// only the last is compared.
TEST(RenderScale, KeepsTheLastStepOnlyWhereItDidLessWorkThanTheFullSize) {
    const double full = period * 1.8;
    const int lastStep = static_cast<int>(RenderScale::steps.size()) - 1;
    const struct {
        const char* what;
        double firstSteps;  // each frame's work on the way down, of that at the full size
        double lastStep;    // and at the last step
        float expected;
    } cases[] = {
        {"the same work at every step", 1.0, 1.0, 1.0f},        {"more work", 1.2, 1.3, 1.0f},
        {"a twentieth less at the last step", 1.1, 0.95, 1.0f}, {"an eighth less at the last step", 1.1, 0.875, 0.4f},
        {"as the pixels shrink", 0.7, 0.4 * 0.4, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderScale scale;
        Frames(scale, RenderScale::judged, period * 2.0, full);
        Frames(scale, RenderScale::judged * (lastStep - 1), period * 2.0, full * c.firstSteps);
        ASSERT_EQ(scale.Scale(), 0.4f);
        Frames(scale, RenderScale::judged, period * 2.0, full * c.lastStep);
        ASSERT_EQ(scale.Scale(), 1.0f) << "the full size again, to compare";
        Frames(scale, RenderScale::judged, period * 2.0, full);
        EXPECT_EQ(scale.Scale(), c.expected);
    }
}

// Kept at the full size, late frames there are compared with the last step
// again after a wait, twice as long each time nothing changes.
TEST(RenderScale, ComparesAgainLessOftenWhileNothingChanges) {
    const double full = period * 1.8;
    const int lastStep = static_cast<int>(RenderScale::steps.size()) - 1;
    RenderScale scale;
    Frames(scale, RenderScale::judged * (lastStep + 2), period * 2.0, full);
    ASSERT_EQ(scale.Scale(), 1.0f);
    for (const int wait : {RenderScale::firstWait, RenderScale::firstWait * 2, RenderScale::firstWait * 4}) {
        SCOPED_TRACE(wait);
        Frames(scale, wait - 1, period * 2.0, full);
        EXPECT_EQ(scale.Scale(), 1.0f);
        Frames(scale, 1, period * 2.0, full);
        EXPECT_EQ(scale.Scale(), 0.4f);
        Frames(scale, RenderScale::judged, period * 2.0, full);
        EXPECT_EQ(scale.Scale(), 1.0f);
    }
    // Once the last step pays, it is kept.
    Frames(scale, RenderScale::firstWait * 8, period * 2.0, full);
    ASSERT_EQ(scale.Scale(), 0.4f);
    Frames(scale, RenderScale::judged, period * 2.0, full * 0.4 * 0.4);
    EXPECT_EQ(scale.Scale(), 0.4f);
}

// The first frames after a change draw the new pictures from nothing;
// their cost says nothing of what the world's size costs.
TEST(RenderScale, TheFramesThatMakeTheNewPicturesAreNotJudged) {
    const double full = period * 1.8;
    RenderScale scale;
    Frames(scale, RenderScale::judged * static_cast<int>(RenderScale::steps.size()), period * 2.0, full);
    ASSERT_EQ(scale.Scale(), 1.0f);
    Frames(scale, 2, period * 2.0, period * 30.0);
    Frames(scale, RenderScale::judged - 2, period * 2.0, full);
    EXPECT_EQ(scale.Scale(), 1.0f);
}

TEST(RenderScale, ThePlayersChoiceHoldsWhateverTheFrames) {
    const struct {
        float choice;
        float expected;
    } cases[] = {{0.75f, 0.75f}, {1.0f, 1.0f}, {0.2f, 0.5f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        RenderScale scale;
        scale.Choose(c.choice);
        EXPECT_FALSE(scale.Automatic());
        Frames(scale, RenderScale::judged * 4, period * 3.0, period * 2.5);
        EXPECT_EQ(scale.Scale(), c.expected);
    }
    // Back to the game's choice: from the full size again.
    RenderScale scale;
    scale.Choose(0.5f);
    scale.Choose(0.0f);
    EXPECT_TRUE(scale.Automatic());
    EXPECT_EQ(scale.Scale(), 1.0f);
}

TEST(RenderScale, TheWorldsPictureIsTheFractionOfTheWindowAndNeverEmpty) {
    RenderScale scale;
    EXPECT_EQ(scale.WorldSize({1920, 1080}), glm::ivec2(1920, 1080));
    scale.Choose(0.5f);
    EXPECT_EQ(scale.WorldSize({1920, 1080}), glm::ivec2(960, 540));
    EXPECT_EQ(scale.WorldSize({1, 1}), glm::ivec2(1, 1));
    scale.Choose(0.7f);
    EXPECT_EQ(scale.WorldSize({541, 961}), glm::ivec2(379, 673));
}

// The sun's picture keeps its texels per pixel of the world at each step,
// in whole steps of 64, and the full size at the full scale.
TEST(RenderScale, TheShadowPictureShrinksWithTheWorld) {
    const struct {
        int chosen;
        float scale;
        int expected;
    } cases[] = {
        {1024, 1.0f, 1024}, {1024, 0.85f, 896}, {1024, 0.7f, 704}, {1024, 0.5f, 512}, {1024, 0.4f, 384},
        {512, 1.0f, 512},   {512, 0.5f, 256},   {512, 0.3f, 256},  {0, 0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << " at " << c.scale);
        EXPECT_EQ(Brezzo::ShadowMap::SizeFor(c.chosen, c.scale), c.expected);
    }
}

}  // namespace
