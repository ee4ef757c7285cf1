/*
 * Simulates the SDK's start: Init schedules a delayed completion that sets the initialised flag
 * unless told to fail, and activations count only while that flag is set.
 */
#include "platform/services/SocialSdk.h"

#include <stdexcept>

#include "platform/runtime/Runtime.h"
#include "platform/services/detail/MainThread.h"

namespace Platform::Services {

SocialSdk& SocialSdk::Instance() { return Runtime::Current().GetService<SocialSdk>(); }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    if (_options.throwOnInitialize)
        throw std::runtime_error("Social SDK: the platform app id is missing from the build");
    RunLater(_options.initializeDelay, [this, done = std::move(onInitComplete)] {
        // Set before `done` runs, so an ActivateApp call made inside the callback is already
        // counted.
        if (!_options.initializeFails) _initialized = true;
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    if (_initialized) ++_activations;
}

}  // namespace Platform::Services
