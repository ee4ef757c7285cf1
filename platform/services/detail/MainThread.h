#pragma once

#include <functional>

namespace Platform::Services {

// Runs `action` on the main thread once `seconds` of frame time have passed,
// and never inside the calling frame step: the outside services answer their
// callers asynchronously, as the real SDKs do. Goes through a deferred
// routine of the current runtime, so it dies with that runtime.
void RunLater(double seconds, std::function<void()> action);

}  // namespace Platform::Services
