#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include "platform/runtime/LibraryGaps.h"

namespace Platform {

// What a suspended routine waits for before the runtime resumes it.
enum class RoutineWaitKind : std::uint8_t {
    Frame,        // the next frame's routine pass
    Seconds,      // frame time reaching a point (owned routines and deferred ones)
    PhysicsStep,  // the end of the next fixed physics step
    EndOfFrame,   // after rendering, before end-of-frame destroys
};

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::Frame;
    double seconds = 0.0;  // for Seconds: how long, counted from the await
};

// A frame routine: a C++20 coroutine that `co_await`s the waits below.
//
//     Platform::Routine Blink() {
//         co_await Platform::WaitForSeconds{0.5f};
//         ...
//     }
//     StartRoutine(Blink());
//
// A Routine object owns its coroutine until it is handed to the runtime
// (Behaviour::StartRoutine or Runtime::StartDeferred); dropping an unstarted
// Routine frees it without running any of it.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _coroutine = std::exchange(other._coroutine, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership; the runtime takes over the coroutine.
    CoroutineHandle Release() { return std::exchange(_coroutine, {}); }

private:
    explicit Routine(CoroutineHandle coroutine) : _coroutine(coroutine) {}
    void Reset() {
        if (_coroutine) _coroutine.destroy();
        _coroutine = {};
    }
    CoroutineHandle _coroutine;
};

// Identifies a started routine so it can be stopped. Empty (id 0) when the
// routine could not start or finished during its first step.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle coroutine) const noexcept { coroutine.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace Detail

// Resumes once `seconds` of frame time have passed (at the first routine pass
// whose time has reached the point). Zero or negative waits one frame.
inline Detail::WaitAwaiter WaitForSeconds(double seconds) { return {{RoutineWaitKind::Seconds, seconds}}; }
// Deferred routines count in milliseconds; the same clock as WaitForSeconds.
inline Detail::WaitAwaiter WaitMilliseconds(int milliseconds) {
    return {{RoutineWaitKind::Seconds, milliseconds / 1000.0}};
}
// Resumes in the next frame's routine pass.
inline Detail::WaitAwaiter WaitForFrame() { return {{RoutineWaitKind::Frame, 0.0}}; }
// Resumes right after the next fixed physics step (its triggers included).
inline Detail::WaitAwaiter WaitForPhysicsStep() { return {{RoutineWaitKind::PhysicsStep, 0.0}}; }
// Resumes at the end of the current frame, after rendering.
inline Detail::WaitAwaiter WaitForEndOfFrame() { return {{RoutineWaitKind::EndOfFrame, 0.0}}; }

}  // namespace Platform
