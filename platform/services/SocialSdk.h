#pragma once

#include <cstdint>
#include <functional>

namespace Platform::Services {

struct SocialSdkOptions {
    double initializeDelay = 0.2;    // frame time until the completion callback
    bool initializeFails = false;    // completes without being initialised
    bool throwOnInitialize = false;  // the initialise call throws (a broken install)
};

// The social-platform SDK, simulated: it starts, then counts the app
// activations it is told about.
class SocialSdk {
public:
    static SocialSdk& Instance();
    void Reset(SocialSdkOptions options = {});
    SocialSdkOptions& Options() { return _options; }

    bool IsInitialized() const { return _initialized; }
    // Starts the SDK; `onInitComplete` runs on the main thread when done,
    // whether or not it worked.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    int ActivateAppCount() const { return _activations; }

private:
    SocialSdkOptions _options;
    std::uint64_t _generation = 0;
    bool _initialized = false;
    int _activations = 0;
};

}  // namespace Platform::Services
