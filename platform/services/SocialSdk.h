#pragma once

#include <functional>

namespace Platform::Services {

struct SocialSdkOptions {
    double initializeDelay = 0.2;    // frame time until the completion callback
    bool initializeFails = false;    // completes without being initialised
    bool throwOnInitialize = false;  // the initialise call throws (a broken install)
};

// The social-platform SDK, simulated: it starts, then counts the app
// activations it is told about. Each runtime starts a fresh one.
class SocialSdk {
public:
    // The SDK of the current runtime.
    static SocialSdk& Instance();
    SocialSdkOptions& Options() { return _options; }

    bool IsInitialized() const { return _initialized; }
    // Starts the SDK; `onInitComplete` runs on the main thread when done,
    // whether or not it worked.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    int ActivateAppCount() const { return _activations; }

private:
    SocialSdkOptions _options;
    bool _initialized = false;
    int _activations = 0;
};

}  // namespace Platform::Services
