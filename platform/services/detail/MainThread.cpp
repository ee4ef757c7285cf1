/*
 * Wraps the action in a coroutine that waits first and calls it afterwards, then hands that
 * coroutine to the current runtime.
 */
#include "platform/services/detail/MainThread.h"

#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"

namespace Platform::Services {

namespace {
// Takes its parameters by value: the coroutine outlives the call, and references could dangle
// after the wait.
Routine Deliver(double seconds, std::function<void()> action) {
    if (seconds > 0.0)
        co_await WaitForSeconds(seconds);
    else
        co_await WaitForFrame();
    action();
}
}  // namespace

void RunLater(double seconds, std::function<void()> action) {
    Runtime::Current().StartDeferred(Deliver(seconds, std::move(action)));
}

}  // namespace Platform::Services
