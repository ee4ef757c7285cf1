// Kill, complete, destroyed targets and callbacks that start or kill tweens.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/ValueTween.h"

using namespace Platform;

namespace {
// GoogleTest builds a new fixture for every test, so each one starts with its own Runtime. The
// tests advance time by hand through Step, so the value a tween has reached can be worked out on
// paper.
class TweenLifetime : public ::testing::Test {
protected:
    Runtime runtime;
    // The reference leads into an object that belongs to the runtime, so it must not be used once
    // that object has been destroyed.
    Transform& Make(const char* name) { return runtime.CreateObject(name).GetTransform(); }
};
}  // namespace

// Both tweens run linearly from 0 to 4 in one second, so the 0.25 s step puts each at x = 1. Kill
// leaves that value standing, while Complete writes the end value 4.
TEST_F(TweenLifetime, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
    Transform& killed = Make("killed");
    Transform& completed = Make("completed");
    std::vector<std::string> calls;
    Tween kill = MoveTo(killed, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("killed"); });
    Tween complete =
        MoveTo(completed, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("completed"); });
    runtime.Step(0.25f);
    kill.Kill();
    complete.Complete();
    EXPECT_EQ(killed.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(completed.Position(), glm::vec3(4, 0, 0));
    // No Step lies between Complete and this check, so the callback has to run inside the Complete
    // call itself.
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});
    EXPECT_FALSE(kill.IsActive());
    EXPECT_FALSE(kill.IsComplete());
    EXPECT_TRUE(complete.IsComplete());
    // Long enough to carry the killed tween past its end if it were still running.
    runtime.Step(1.0f);
    EXPECT_EQ(killed.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});
    complete.Complete();
    kill.Complete();
    EXPECT_EQ(calls, std::vector<std::string>{"completed"}) << "a finished tween never calls again";
}

TEST_F(TweenLifetime, CompletingATweenThatHasNotBegunStillStartsFromTheCurrentValue) {
    Transform& sign = Make("sign");
    sign.SetLocalScale(glm::vec3(0.0f));
    bool done = false;
    // The tween is still waiting out its 2 s delay and no frame is ever stepped, so both the end
    // value and the callback must come from Complete alone.
    ScaleTo(sign, 1.0f, 0.3f).SetDelay(2.0f).OnComplete([&] { done = true; }).Complete();
    EXPECT_EQ(sign.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(done);
}

TEST_F(TweenLifetime, KillByTargetStopsOnlyThatTargetsTweensWithoutCallbacks) {
    Transform& card = Make("card");
    Transform& other = Make("other");
    int callbacks = 0;
    ScaleTo(card, 1.1f, 0.1f).OnComplete([&] { ++callbacks; });
    RotateTo(card, glm::vec3(0, 0, 20), 0.1f).OnComplete([&] { ++callbacks; });
    Tween untouched = MoveTo(other, {1, 0, 0}, 0.1f).OnComplete([&] { ++callbacks; });
    EXPECT_TRUE(IsTweening(card));
    // The result is the number of tweens stopped: the scale and the rotation. The second call
    // below finds none left and returns 0.
    EXPECT_EQ(KillTweens(card), 2);
    EXPECT_FALSE(IsTweening(card));
    EXPECT_EQ(KillTweens(card), 0);
    runtime.Step(0.2f);
    // The kill came before the first step, so the card still has the scale it was created with.
    EXPECT_EQ(card.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(untouched.IsComplete());

    ScaleTo(card, 2.0f, 5.0f).OnComplete([&] { ++callbacks; });
    // Unlike KillTweens, this writes the end value and runs the callback, which takes the count
    // from 1 to 2.
    EXPECT_EQ(CompleteTweens(card), 1);
    EXPECT_EQ(card.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenLifetime, TweensOfDestroyedTargetsEndSilently) {
    Transform& doomed = Make("doomed");
    Transform& now = Make("destroyed now");
    SceneObject& holder = runtime.CreateObject("holder");
    float value = 0.0f;
    int callbacks = 0;
    Tween a = MoveTo(doomed, {1, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Tween b = ScaleTo(now, 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
    // The getter and setter work on a local variable; holder only ties the tween to an object
    // whose destruction must end it.
    Tween c = TweenFloat(
                  holder, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .OnComplete([&] { ++callbacks; });
    runtime.Step(0.1f);
    runtime.Destroy(doomed.GetSceneObject());  // goes at the end of the next frame
    runtime.DestroyImmediate(now.GetSceneObject());
    runtime.DestroyImmediate(holder);
    // Taken after the destruction, so a later write through the setter would show up as a
    // difference.
    const float valueWhenDestroyed = value;
    // Together with the first 0.1 s the two steps make 1.1 s, past the 1 s durations, so a tween
    // that had survived would have run its callback by now. The first of them reaches only 0.6 s,
    // so the doomed object is gone before its tween could finish.
    runtime.Step(0.5f);
    runtime.Step(0.5f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(value, valueWhenDestroyed);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    c.Complete();
    EXPECT_EQ(callbacks, 0) << "completing a tween of a destroyed target does nothing";
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ACallbackMayStartTheNextTweenOfTheSameTarget) {
    // A dropped object jumps in, then slides: 0.45 s plus 0.1 s.
    Transform& prop = Make("prop");
    // A negative time marks a slide that has not finished.
    double slideDoneAt = -1.0;
    JumpTo(prop, {0, 0, 5}, 2.0f, 1, 0.45f).SetEase(Ease::InQuart).OnComplete([&] {
        EXPECT_EQ(prop.Position(), glm::vec3(0, 0, 5));
        MoveTo(prop, {0, 0, 6}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
            slideDoneAt = runtime.GetTime().TimeSinceStart();
        });
    });
    // Twenty frames make 1 s, well beyond the 0.55 s needed. The jump ends in frame 9 and the
    // slide in frame 11; a slide that lost a frame on starting from the callback would end at 0.6
    // s instead.
    for (int frame = 0; frame < 20; ++frame) runtime.Step(0.05f);
    EXPECT_EQ(prop.Position(), glm::vec3(0, 0, 6));
    EXPECT_NEAR(slideDoneAt, 0.55, 1e-4);
}

TEST_F(TweenLifetime, ACallbackMayKillTheTweensOfItsOwnTarget) {
    // The flying coin: a 2 s shrink is cut off when the 0.5 s move arrives.
    Transform& coin = Make("coin");
    int moneyAdded = 0;
    float scaleLeft = 0.0f;
    Tween shrink = ScaleTo(coin, 0.1f, 2.0f).SetEase(Ease::Linear);
    MoveTo(coin, {0, 5, 0}, 0.5f).OnComplete([&] {
        // The move whose callback is running no longer counts as a tween of the coin, so the
        // result is 1 and not 2.
        EXPECT_EQ(KillTweens(coin), 1) << "only the shrink is still running";
        scaleLeft = coin.LocalScale().x;
        ++moneyAdded;
        runtime.Destroy(coin.GetSceneObject());
    });
    runtime.Step(0.25f);
    runtime.Step(0.25f);
    EXPECT_EQ(moneyAdded, 1);
    // The shrink covers 0.9 in 2 s and has run for 0.5 s, giving 0.775. The callback therefore
    // sees the shrink already advanced for the current frame; a frame earlier it stood at 0.8875.
    EXPECT_NEAR(scaleLeft, 1.0f - 0.9f * 0.25f, 1e-5f) << "a quarter of its course";
    EXPECT_FALSE(shrink.IsActive());
    runtime.Step(0.25f);
    EXPECT_EQ(moneyAdded, 1);
}

TEST_F(TweenLifetime, ACallbackMayRestartATweenOnTheSameValue) {
    // Press feedback: up to 1.1, then back to 1.0.
    Transform& card = Make("card");
    bool back = false;
    // The inner tween starts from the value the outer one has just written, 1.1.
    ScaleTo(card, 1.1f, 0.1f).OnComplete([&] { ScaleTo(card, 1.0f, 0.1f).OnComplete([&] { back = true; }); });
    runtime.Step(0.1f);
    // The tween started by the callback must not move the value within the frame that started it.
    EXPECT_EQ(card.LocalScale(), glm::vec3(1.1f));
    runtime.Step(0.05f);
    EXPECT_GT(card.LocalScale().x, 1.0f);
    EXPECT_LT(card.LocalScale().x, 1.1f);
    runtime.Step(0.05f);
    EXPECT_EQ(card.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(back);
}

TEST_F(TweenLifetime, ZeroOrUndefinedDurationsCompleteInTheFirstFrame) {
    Transform& tornado = Make("tornado");
    int arrived = 0;
    MoveTo(tornado, {1, 0, 0}, 0.0f).OnComplete([&] { ++arrived; });
    // NaN compares false with everything, so a plain test of elapsed time against the duration
    // would never end this tween.
    MoveTo(tornado, {1, 0, 0}, std::numeric_limits<float>::quiet_NaN()).OnComplete([&] { ++arrived; });
    MoveTo(tornado, {1, 0, 0}, -3.0f).OnComplete([&] { ++arrived; });
    runtime.Step(0.016f);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(tornado.Position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenLifetime, ColourTweensBlendEveryChannel) {
    SceneObject& label = runtime.CreateObject("label");
    glm::vec4 colour{1, 1, 1, 1};
    TweenColor(
        label, [&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, {0, 0.5f, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    runtime.Step(0.5f);
    // Each channel is half way to its own target, such as green from 1 to 0.5 at 0.75. These
    // values are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
    runtime.Step(0.5f);
    EXPECT_EQ(colour, glm::vec4(0, 0.5f, 1, 0));
}

// Each callback holds a copy of the handle of the tween that stores it, a cycle of shared
// ownership that counting alone cannot free. The runtime has to break it when it goes.
TEST(TweenRelease, TweensStillRunningGoWithTheirRuntimeEvenWhenTheyHoldTheirOwnHandle) {
    // Weak pointers watch the states without keeping them alive, and outlive the block so they can
    // be asked afterwards.
    std::weak_ptr<TweenState> single, part, timeline;
    {
        Runtime runtime;
        Transform& box = runtime.CreateObject("box").GetTransform();
        Tween move = MoveTo(box, {1, 0, 0}, 10.0f);
        move.OnComplete([move] { move.Duration(); });
        single = move.State();
        Timeline sequence = StartTimeline(box);
        Tween inner = ScaleTo(box, 2.0f, 10.0f);
        inner.OnComplete([inner] { inner.Duration(); });
        sequence.Append(inner).OnComplete([sequence] { sequence.Duration(); });
        part = inner.State();
        timeline = sequence.State();
        // All durations are 10 s, so everything is still running when the block closes. The local
        // handles go before the runtime, being declared after it, which leaves the callbacks' own
        // copies.
        runtime.Step(0.1f);
    }
    EXPECT_TRUE(single.expired());
    EXPECT_TRUE(part.expired());
    EXPECT_TRUE(timeline.expired());
}
