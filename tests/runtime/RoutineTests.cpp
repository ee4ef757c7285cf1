/*
 * Runs coroutines and delayed calls on a Runtime and checks at which point of which frame they go
 * on, and what stops them. StartRoutine and StartDeferred run the body up to its first wait inside
 * the call; after that, only Step resumes it. A routine started on a behaviour ends when its
 * object is deactivated or destroyed, while a deferred one has no owner. Most checks read a log
 * that the coroutine bodies append to.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Logger.h"
#include "platform/runtime/MethodRegistry.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    int calls = 0;

    // Goes through each kind of frame and time wait once and logs right after each, so the last
    // entry tells which wait has ended.
    Routine Sequence() {
        log.push_back("begin");
        co_await WaitForFrame();
        log.push_back("frame");
        co_await WaitForSeconds(0.5);
        log.push_back("seconds");
        co_await WaitForPhysicsStep();
        log.push_back("physics");
        co_await WaitForEndOfFrame();
        log.push_back("end-of-frame");
    }
    // Never finishes by itself, so it ends only by being stopped or losing its owner.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await WaitForFrame();
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // Runs during the first step, before StartRoutine has returned. The body still goes on to
        // the next wait, but is not resumed from it.
        StopAllRoutines();
        co_await WaitForFrame();
        log.push_back("after");
    }
    void Ping() { ++calls; }
};

void RegisterHostMethods() {
    // The cast relies on the entry being registered under Host's own type. Both DelayedCalls tests
    // register it, so in one process the same name is registered twice.
    MethodRegistry::Instance().Register(typeid(Host), "Ping", [](Behaviour& b) { static_cast<Host&>(b).Ping(); });
}

// Captures log lines instead of writing them.
struct CapturingHandler : ILogHandler {
    std::vector<std::string> lines;
    void LogFormat(LogType type, const EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        lines.push_back(std::string(LogTypeName(type)) + ": " + FormatMessage(format, args));
    }
    void LogException(const std::exception& e, const EngineObject*) override {
        lines.push_back(std::string("exception: ") + e.what());
    }
};

// Swaps the default logger for as long as it lives. The tests declare it before the Runtime, so it
// is still in place while the runtime is torn down.
class CapturedLog {
public:
    // The handler member is already constructed when this body runs, so its address can be handed
    // out.
    CapturedLog() { Log::SetDefaultLogger(std::make_shared<Logger>(&handler)); }
    // Runs before the handler member is destroyed, so the default logger never points at a dead
    // handler.
    ~CapturedLog() { Log::SetDefaultLogger(nullptr); }
    CapturingHandler handler;
};
}  // namespace

TEST(Routines, EachWaitResumesAtItsPointOfTheFrame) {
    Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> seen;
    // Notes the newest log entry at render time, which shows whether a wait ended before or after
    // rendering.
    runtime.AddSystem(FramePhase::Render, [&](float) { seen.push_back(host.log.empty() ? "" : host.log.back()); });
    host.StartRoutine(host.Sequence());
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"});  // first step inside the call

    runtime.Step(0.0f);  // frame
    EXPECT_EQ(host.log.back(), "frame");
    runtime.Step(0.3f);  // 0.3 of 0.5 s
    EXPECT_EQ(host.log.back(), "frame");
    runtime.Step(0.01f);  // 0.31 s: not due
    runtime.Step(0.2f);   // 0.51 s: due
    EXPECT_EQ(host.log.back(), "seconds");
    runtime.Step(0.02f);  // a physics step, then the end of the same frame
    const std::vector<std::string> expected = {"begin", "frame", "seconds", "physics", "end-of-frame"};
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(seen.back(), "physics") << "end-of-frame waits come after rendering";
    // A routine that runs to its end is no longer counted, with no call to stop it.
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST(Routines, PhysicsWaitSpansFramesWithoutSteps) {
    Runtime runtime;
    struct Waiter : Behaviour {
        bool done = false;
        Routine Run() {
            co_await WaitForPhysicsStep();
            done = true;
        }
    };
    auto& waiter = runtime.CreateObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Run());
    // Half a physics step, so this frame has none and the wait goes on; the next 0.01 s completes
    // it.
    runtime.Step(0.01f);
    EXPECT_FALSE(waiter.done);
    runtime.Step(0.01f);
    EXPECT_TRUE(waiter.done);
}

TEST(Routines, AWaitStartedDuringAPhysicsStepLastsOneWholeStep) {
    // As a flight started from a trigger callback: its first step runs in
    // the callback, the next one a whole physics step later.
    struct Stepper : Behaviour {
        std::vector<double> resumedAt;
        bool started = false;
        Routine Run() {
            for (;;) {
                resumedAt.push_back(GetSceneObject().GetRuntime().GetTime().PhysicsTime());
                co_await WaitForPhysicsStep();
            }
        }
        void FixedUpdate() override {
            // exchange returns the old value, so only the first FixedUpdate starts the routine.
            if (!std::exchange(started, true)) StartRoutine(Run());
        }
    };
    Runtime runtime;
    auto& stepper = runtime.CreateObject("stepper").AddComponent<Stepper>();
    // Three physics steps in one frame. The first entry is made inside StartRoutine during step
    // one; a wait that ended in that same step would record 0.02 twice and give more than three
    // entries.
    runtime.Step(0.06f);
    ASSERT_EQ(stepper.resumedAt.size(), 3u);
    EXPECT_NEAR(stepper.resumedAt[0], 0.02, 1e-6);
    EXPECT_NEAR(stepper.resumedAt[1], 0.04, 1e-6);
    EXPECT_NEAR(stepper.resumedAt[2], 0.06, 1e-6);
}

TEST(Routines, StopByHandleAndOnDeactivation) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    const RoutineHandle first = host.StartRoutine(host.Forever());
    host.StartRoutine(host.Forever());
    EXPECT_TRUE(runtime.IsRoutineRunning(first));
    // Stops one of two routines with the same body, so the handle must pick out the single run and
    // not the method.
    host.StopRoutine(first);
    EXPECT_FALSE(runtime.IsRoutineRunning(first));
    runtime.Step(0.0f);
    EXPECT_EQ(host.log.size(), 3u);  // two first steps, one tick of the survivor
    // Switched off and on with no frame between, so the routine must be stopped by the
    // deactivation itself and not by a later check.
    object.SetActive(false);
    object.SetActive(true);
    runtime.Step(0.0f);
    EXPECT_EQ(host.log.size(), 3u) << "deactivation stops every routine for good";
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST(Routines, DestroyingTheOwnerStopsThem) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    host.StartRoutine(host.Forever());
    runtime.DestroyImmediate(object);
    // A routine that survived would be resumed here and write to the log of a destroyed component.
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST(Routines, ARoutineMayStopItself) {
    Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    const RoutineHandle handle = host.StartRoutine(host.StopsItself());
    // The routine was stopped before StartRoutine returned, so there is nothing left for the
    // handle to name.
    EXPECT_FALSE(handle);
    runtime.Step(0.0f);
    EXPECT_EQ(host.log, std::vector<std::string>{"before"});
}

TEST(Routines, StartingOnAnInactiveObjectIsAWarnedNoOp) {
    CapturedLog captured;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("sleeper");
    auto& host = object.AddComponent<Host>();
    object.SetActive(false);
    const RoutineHandle handle = host.StartRoutine(host.Forever());
    EXPECT_FALSE(handle);
    // Not even the first step runs, although it would normally run inside the call.
    EXPECT_TRUE(host.log.empty());
    ASSERT_EQ(captured.handler.lines.size(), 1u);
    EXPECT_NE(captured.handler.lines[0].find("sleeper"), std::string::npos);
}

TEST(Routines, DeferredRoutinesOutliveObjects) {
    Runtime runtime;
    std::vector<std::string> log;
    // Kept in a named variable because a coroutine made from a lambda reaches its captures through
    // the closure object, which must still exist at each resume.
    auto deferred = [&]() -> Routine {
        log.push_back("now");
        co_await WaitMilliseconds(250);
        log.push_back("after 250 ms");
        co_await WaitForFrame();
        log.push_back("next frame");
    };
    runtime.StartDeferred(deferred());
    EXPECT_EQ(log.size(), 1u);
    // 200 of 250 ms, so not due yet; the next 0.05 s reaches the limit exactly.
    runtime.Step(0.2f);
    EXPECT_EQ(log.size(), 1u);
    runtime.Step(0.05f);
    EXPECT_EQ(log.back(), "after 250 ms");
    runtime.Step(0.0f);
    EXPECT_EQ(log.back(), "next frame");
}

TEST(Routines, AFailureIsLoggedAndEndsOnlyThatRoutine) {
    CapturedLog captured;
    Runtime runtime;
    auto failing = []() -> Routine {
        co_await WaitForFrame();
        throw std::runtime_error("boom");
    };
    // The call itself does not throw, since the body stops at its wait first. The exception comes
    // up inside Step, which must log it and carry on.
    runtime.StartDeferred(failing());
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.RoutineCount(), 0u);
    ASSERT_EQ(captured.handler.lines.size(), 1u);
    EXPECT_EQ(captured.handler.lines[0], "exception: boom");
}

TEST(DelayedCalls, RunAfterTheDelayAndAreCancelledWithTheOwner) {
    RegisterHostMethods();
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    // Due at 0.65 s: still pending after 0.6, and run once the further 0.05 has passed.
    host.Invoke("Ping", 0.65f);
    EXPECT_TRUE(host.IsInvoking("Ping"));
    runtime.Step(0.6f);
    EXPECT_EQ(host.calls, 0);
    runtime.Step(0.05f);
    EXPECT_EQ(host.calls, 1);
    EXPECT_FALSE(host.IsInvoking("Ping"));

    host.Invoke("Ping", 1.0f);
    // Without a name it drops every pending call of this behaviour.
    host.CancelInvoke();
    // Queued again so that the deactivation below has something to cancel; reactivating does not
    // bring it back.
    host.Invoke("Ping", 1.0f);
    object.SetActive(false);
    object.SetActive(true);
    // Longer than either delay, so a call that survived would raise the count to 2.
    runtime.Step(2.0f);
    EXPECT_EQ(host.calls, 1);
}

TEST(DelayedCalls, AnUnknownNameIsAClearError) {
    RegisterHostMethods();
    Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    try {
        // The name is looked up when the call is requested, so the error comes at once and not
        // after the delay.
        host.Invoke("Pong", 0.1f);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"Pong\""), std::string::npos) << error.what();
    }
}
