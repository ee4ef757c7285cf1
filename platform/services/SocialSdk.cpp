#include "platform/services/SocialSdk.h"

#include <stdexcept>

#include "platform/services/MainThread.h"

namespace Platform::Services {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Reset(SocialSdkOptions options) {
    ++_generation;
    _options = options;
    _initialized = false;
    _activations = 0;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    if (_options.throwOnInitialize)
        throw std::runtime_error("Social SDK: the platform app id is missing from the build");
    RunLater(_options.initializeDelay, [this, generation = _generation, done = std::move(onInitComplete)] {
        if (generation != _generation) return;
        if (!_options.initializeFails) _initialized = true;
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    if (_initialized) ++_activations;
}

}  // namespace Platform::Services
