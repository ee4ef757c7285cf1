#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "publisher_sdk/AdTypeBase.h"

namespace Quillon {

// A unit that shows full-screen ads: it loads as soon as it exists, reloads
// after every show and retries a failed load after a delay that doubles with
// each consecutive failure.
class FullscreenAdType : public AdTypeBase {
public:
    void SetOnBeforeShow(std::function<void()> callback) { _onBeforeShow = std::move(callback); }
    void SetOnAfterShow(std::function<void()> callback) { _onAfterShow = std::move(callback); }

    // Seconds to wait after the load failure that follows `failuresBefore`
    // consecutive ones: 2, 4, 8 ... doubling without an upper bound.
    static double RetryDelaySeconds(std::int32_t failuresBefore);

protected:
    FullscreenAdType() = default;

    // Counts a failed load and schedules `load` (a reload unless an ad is
    // ready by then) after the retry delay. The wait runs on the main thread
    // and holds only the load step, so it is harmless after Dispose.
    void ScheduleRetry(std::function<void()> load);

    std::int32_t _retryAttempt = 0;
    std::function<void()> _onBeforeShow;
    std::function<void()> _onAfterShow;
};

}  // namespace Quillon
