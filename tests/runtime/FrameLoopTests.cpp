/*
 * Steps a Runtime by chosen frame lengths and checks the number of physics steps, the clock
 * readings and the order in which hooks and systems run. Frame time comes only from the argument
 * of Step, and real time from a clock moved by hand, so no result depends on how fast the test
 * runs. The physics step is 0.02 s unless a test sets another.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/runtime/Recorder.h"

using namespace Platform;

namespace {
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class FramePhases : public Recorder {
public:
    using Recorder::Recorder;
};
}  // namespace

TEST(FrameLoop, PhysicsStepsFollowTheAccumulator) {
    Runtime runtime;
    auto& counter = runtime.CreateObject("counter").AddComponent<StepCounter>();
    // 0.05 s frames with a 0.02 s step: 2 steps, then 3 once the remainder
    // has built up to a whole step, and so on.
    const int expected[] = {2, 3, 2, 3, 2};
    int total = 0;
    for (int frame : expected) {
        runtime.Step(0.05f);
        // The counter is never reset, so it is compared with the running sum: 2, 5, 7, 10, 12.
        total += frame;
        EXPECT_EQ(counter.steps, total);
    }
}

TEST(FrameLoop, LongFramesAreCappedBeforeStepping) {
    Runtime runtime;
    auto& counter = runtime.CreateObject("counter").AddComponent<StepCounter>();
    runtime.SetMaximumFrameTime(0.1f);
    runtime.Step(5.0f);
    // Only 0.1 s of the frame is stepped: 0.1 / 0.02 = 5 steps, where the full 5 s would take 250.
    EXPECT_EQ(counter.steps, 5);
    // The cap holds for physics stepping only; the game clock still moves by the whole frame.
    EXPECT_DOUBLE_EQ(runtime.GetTime().TimeSinceStart(), 5.0);
}

TEST(FrameLoop, ClocksAreSeparate) {
    Runtime runtime;
    ManualRealTimeClock clock;
    runtime.SetRealTimeClock(&clock);
    // 0.1 s is four whole steps of 0.025 s, so physics time can catch up with game time within one
    // frame.
    runtime.SetPhysicsStep(0.025f);
    runtime.Step(0.1f);
    // Moved after the frame, so of the clocks read below only the real one may show it.
    clock.Advance(7.5);
    const Time& time = runtime.GetTime();
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
    EXPECT_NEAR(time.TimeSinceStart(), 0.1, 1e-6);
    EXPECT_NEAR(time.PhysicsTime(), 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(time.RealTimeSinceStart(), 7.5);
    EXPECT_EQ(time.FrameCount(), 1);
}

TEST(FrameLoop, DeltaTimeIsTheStepInsidePhysicsSteps) {
    std::vector<float> seen;
    Runtime runtime;
    struct Probe : Behaviour {
        std::vector<float>* seen;
        void FixedUpdate() override { seen->push_back(GetSceneObject().GetRuntime().GetTime().DeltaTime()); }
        void Update() override { seen->push_back(GetSceneObject().GetRuntime().GetTime().DeltaTime()); }
    };
    runtime.CreateObject("probe").AddComponent<Probe>().seen = &seen;
    // One step of 0.02 s fits and 0.01 s is left over, so FixedUpdate and Update run once each and
    // see different values.
    runtime.Step(0.03f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.02f);
    EXPECT_FLOAT_EQ(seen[1], 0.03f);
}

TEST(FrameLoop, SystemsRunInTheirPhases) {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
    runtime.CreateObject("b").AddComponent<FramePhases>(journal);
    runtime.AddSystem(FramePhase::InputPoll, [&](float) { journal.push_back("input"); });
    runtime.AddSystem(FramePhase::PhysicsStep, [&](float) { journal.push_back("physics"); });
    runtime.AddSystem(FramePhase::Animation, [&](float) { journal.push_back("tweens"); });
    runtime.AddSystem(FramePhase::Render, [&](float) { journal.push_back("render"); });
    const auto frameEnd = runtime.AddSystem(FramePhase::FrameEnd, [&](float) { journal.push_back("end"); });
    runtime.Step(0.02f);
    runtime.RemoveSystem(frameEnd);
    // A frame of no length has no physics step, so neither "b.FixedUpdate" nor "physics" repeats.
    // "end" is missing because its system was removed, and Start does not run twice.
    runtime.Step(0.0f);
    const std::vector<std::string> expected = {"b.Awake",  "b.OnEnable",  // created
                                               "input",    "b.Start",      "b.FixedUpdate", "physics", "b.Update",
                                               "tweens",   "b.LateUpdate", "render",        "end",     "input",
                                               "b.Update", "tweens",       "b.LateUpdate",  "render"};
    EXPECT_EQ(journal, expected);
}

TEST(FrameLoop, TargetFrameRateIsRecorded) {
    Runtime runtime;
    EXPECT_EQ(runtime.TargetFrameRate(), -1);
    runtime.SetTargetFrameRate(60);
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
}
