/*
 * Tests timelines, which place tweens and callbacks at set times and play them as one. The fixture
 * supplies a runtime, a card to animate and a sample shake with overlapping rotations and scales.
 * Tests step the runtime by chosen amounts and compare the card's pose, the flags and the order of
 * callbacks with values worked out by hand. They cover placement, long frames, killing, completing
 * early, destroyed targets and refused parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

using namespace Platform;

namespace {
class TimelineTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Initialised from runtime, so it must stay declared after it.
    Transform& card = runtime.CreateObject("card").GetTransform();

    float Roll() const {
        const float roll = card.LocalEulerAngles().z;
        // Angles come back as 0 to 360, so a swing to the other side needs folding: 340 becomes
        // -20.
        return roll > 180.0f ? roll - 360.0f : roll;
    }

    // The refusal shake of an upgrade card: swings at 0, 0.1 and 0.3 s, and
    // presses are accepted again from the last swing on.
    Timeline Shake(bool& canPressAgain) {
        // The callback keeps a reference to the caller's flag, which must therefore outlive the
        // timeline. Each rotation gives only its end and picks up its start from where the swing
        // before it left the card.
        Timeline shake = StartTimeline(card);
        shake.Insert(0.0f, ScaleTo(card, 1.1f, 0.05f))
            .Insert(0.0f, LocalRotateTo(card, glm::vec3(0, 0, 20), 0.1f).SetEase(Ease::InOutCubic))
            .Insert(0.1f, LocalRotateTo(card, glm::vec3(0, 0, -20), 0.2f).SetEase(Ease::InOutCubic))
            .Insert(0.3f, LocalRotateTo(card, glm::vec3(0, 0, 0), 0.1f).SetEase(Ease::InOutCubic))
            .Insert(0.3f, ScaleTo(card, 1.0f, 0.05f))
            .InsertCallback(0.3f, [&canPressAgain] { canPressAgain = true; });
        return shake;
    }
};
}  // namespace

TEST_F(TimelineTest, PlacesItsPartsAtTheirTimes) {
    bool canPressAgain = false;
    Timeline shake = Shake(canPressAgain);
    // The latest part sets the length: the last swing starts at 0.3 and takes 0.1.
    EXPECT_FLOAT_EQ(shake.Duration(), 0.4f);
    // The 17.5 comes from the curve: a quarter of the way, in-out-cubic gives 4 * 0.25^3 = 0.0625,
    // and 20 - 40 * 0.0625 = 17.5.
    struct Expected {
        float roll, scale;
        bool canPress;
    };
    // Every 0.05 s from the first step on.
    const Expected expected[] = {
        {10.0f, 1.1f, false},   // half way up, scale done
        {20.0f, 1.1f, false},   // 0.1: at the top, the next swing begins
        {17.5f, 1.1f, false},   // 0.15: in-out-cubic, a quarter of the way over 0.2 s
        {0.0f, 1.1f, false},    // 0.2: half way
        {-17.5f, 1.1f, false},  // 0.25
        {-20.0f, 1.1f, true},   // 0.3: the last swing and the callback
        {-10.0f, 1.0f, true},   // 0.35
        {0.0f, 1.0f, true},     // 0.4: done
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        runtime.Step(0.05f);
        SCOPED_TRACE(testing::Message() << "at " << 0.05 * static_cast<double>(i + 1) << " s");
        EXPECT_NEAR(Roll(), expected[i].roll, 1e-2f);
        EXPECT_NEAR(card.LocalScale().x, expected[i].scale, 1e-5f);
        EXPECT_EQ(canPressAgain, expected[i].canPress);
    }
    EXPECT_TRUE(shake.IsComplete());
}

TEST_F(TimelineTest, OneLongFrameStillHandsEachPartTheEndOfTheLast) {
    bool canPressAgain = false;
    // The returned handle is dropped here, and the timeline plays on without it.
    Shake(canPressAgain);
    // One step crosses two swings and lands half way through the third. That one must start from
    // -20, the end of the second, to be at -10 now; had it started from the untouched pose, the
    // roll would be 0.
    runtime.Step(0.35f);
    EXPECT_NEAR(Roll(), -10.0f, 1e-2f);
    EXPECT_TRUE(canPressAgain);
    runtime.Step(1.0f);
    EXPECT_NEAR(Roll(), 0.0f, 1e-3f);
}

TEST_F(TimelineTest, KillingTheTargetsTweensStopsTheWholeTimelineSilently) {
    bool canPressAgain = false;
    bool finished = false;
    Timeline shake = Shake(canPressAgain);
    shake.OnComplete([&] { finished = true; });
    runtime.Step(0.15f);
    // The timeline counts as one tween, however many parts it holds. At 0.15 s the callback at 0.3
    // is still ahead, so the flag shows whether killing skips it.
    EXPECT_EQ(KillTweens(card), 1);
    const float roll = Roll();
    runtime.Step(1.0f);
    EXPECT_EQ(Roll(), roll);
    EXPECT_FALSE(canPressAgain);
    EXPECT_FALSE(finished);
}

TEST_F(TimelineTest, CompletingItRunsEveryPartAndCallbackInOrder) {
    std::vector<std::string> calls;
    Timeline timeline = StartTimeline(card);
    timeline.AppendCallback([&] { calls.push_back("start"); })
        .Append(ScaleTo(card, 0.7f, 0.2f).OnComplete([&] { calls.push_back("shrunk"); }))
        .AppendCallback([&] { calls.push_back("grow"); })
        .Append(ScaleTo(card, 1.0f, 0.1f))
        .OnComplete([&] { calls.push_back("done"); });
    // No frame is stepped: everything runs inside this call. At 0.2 s the ending tween's own
    // callback comes before the timeline callback placed at the same moment.
    timeline.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "shrunk", "grow", "done"}));
    EXPECT_EQ(card.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TimelineTest, AppendJoinAndIntervalsPlacePartsAfterOneAnother) {
    Transform& other = runtime.CreateObject("other").GetTransform();
    std::vector<std::string> calls;
    auto note = [&](const char* what) {
        // Captures the text pointer by value, since note has returned by the time this runs; the
        // string literals passed in stay valid.
        return [&calls, what, this] {
            calls.push_back(what + std::string(" ") + std::to_string(runtime.GetTime().TimeSinceStart()));
        };
    };
    Timeline timeline = StartTimeline(card);
    timeline.Append(MoveTo(card, {1, 0, 0}, 0.2f).OnComplete(note("moved")))
        .Join(MoveTo(other, {1, 0, 0}, 0.1f).OnComplete(note("joined")))
        .AppendInterval(0.1f)
        .AppendCallback(note("after pause"))
        .Append(ScaleTo(card, 2.0f, 0.1f).SetDelay(0.1f).OnComplete(note("scaled")));
    // 0.2 for the move, 0.1 pause, 0.1 delay and 0.1 scaling. The joined move runs beside the
    // first one and adds nothing.
    EXPECT_FLOAT_EQ(timeline.Duration(), 0.5f);
    // Twelve frames reach 0.6 s, past the end, so the last callback is sure to have fired.
    for (int frame = 0; frame < 12; ++frame) runtime.Step(0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"joined 0.100000", "moved 0.200000", "after pause 0.300000",
                                               "scaled 0.500000"}));
}

TEST_F(TimelineTest, APartWhoseTargetIsDestroyedDropsOutAndTheRestGoesOn) {
    Transform& doomed = runtime.CreateObject("doomed").GetTransform();
    bool doomedDone = false, finished = false;
    Timeline timeline = StartTimeline(card);
    timeline.Insert(0.0f, MoveTo(doomed, {5, 0, 0}, 0.5f).OnComplete([&] { doomedDone = true; }))
        .Insert(0.0f, MoveTo(card, {1, 0, 0}, 0.5f))
        .OnComplete([&] { finished = true; });
    runtime.Step(0.1f);
    // Destroyed at 0.1 s, with its part under way. The next step goes past 0.5 s, where the
    // surviving part ends and completes the timeline.
    runtime.DestroyImmediate(doomed.GetSceneObject());
    runtime.Step(0.5f);
    EXPECT_FALSE(doomedDone);
    EXPECT_TRUE(finished);
    EXPECT_EQ(card.Position(), glm::vec3(1, 0, 0));
}

TEST_F(TimelineTest, ATimelineWhoseOwnTargetIsDestroyedEndsSilently) {
    SceneObject& owner = runtime.CreateObject("owner");
    bool finished = false;
    Timeline timeline = StartTimeline(owner);
    timeline.Insert(0.0f, ScaleTo(card, 3.0f, 1.0f).SetEase(Ease::Linear)).OnComplete([&] { finished = true; });
    runtime.Step(0.5f);
    // The timeline belongs to the owner although its part scales the card. At half time the card
    // is at 1 + 2 * 0.5 = 2, and it stays there once the owner is gone.
    runtime.DestroyImmediate(owner);
    runtime.Step(1.0f);
    EXPECT_EQ(card.LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(timeline.IsActive());
}

TEST_F(TimelineTest, RefusesPartsThatCannotBelongToIt) {
    Timeline timeline = StartTimeline(card);
    // Never placed in a timeline, so it plays by itself and has begun once the runtime steps
    // below.
    Tween running = MoveTo(card, {1, 0, 0}, 1.0f);
    Tween free = ScaleTo(card, 2.0f, 1.0f);
    timeline.Insert(0.0f, free);
    EXPECT_THROW(timeline.Insert(0.0f, free), std::logic_error) << "already placed";
    EXPECT_THROW(timeline.Insert(0.0f, timeline), std::logic_error) << "itself";
    Timeline outer = StartTimeline(card);
    outer.Insert(0.0f, timeline);
    // Accepting this would make each timeline contain the other.
    EXPECT_THROW(timeline.Insert(0.0f, outer), std::logic_error) << "a timeline holding it";
    runtime.Step(0.1f);
    // Created after the step, so the tween itself is still unstarted and the refusal can only come
    // from the running timeline.
    Tween late = MoveTo(card, {2, 0, 0}, 1.0f);
    EXPECT_THROW(outer.Insert(0.5f, late), std::logic_error) << "the timeline has begun";
    Timeline fresh = StartTimeline(card);
    EXPECT_THROW(fresh.Insert(0.0f, running), std::logic_error) << "the tween has begun";
}
