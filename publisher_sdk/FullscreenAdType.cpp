#include "publisher_sdk/FullscreenAdType.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"

namespace Quillon {

namespace {
Platform::Routine TryLoadingAfterDelay(double delaySeconds, std::function<void()> load) {
    co_await Platform::WaitForSeconds(delaySeconds);
    load();
}
}  // namespace

// Doubled in floating point: a 32-bit shift would turn the 31st consecutive
// failure's wait negative and the 32nd's into zero, ending or flooding the
// retries. The exponent is capped only to stay finite; such waits are
// centuries long anyway.
double FullscreenAdType::RetryDelaySeconds(std::int32_t failuresBefore) {
    return std::ldexp(2.0, std::clamp(failuresBefore, 0, 1000));
}

void FullscreenAdType::ScheduleRetry(std::function<void()> load) {
    const std::int32_t failuresBefore = _retryAttempt;
    if (_retryAttempt < INT32_MAX) ++_retryAttempt;
    Platform::Runtime::Current().StartDeferred(
        TryLoadingAfterDelay(RetryDelaySeconds(failuresBefore), std::move(load)));
}

}  // namespace Quillon
