#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Quillon {

// Starts the social-platform SDK once per process and reports the app's
// activation to it. Survives scene loads; a second one destroys itself.
class SocialSdkInitializer : public Platform::Behaviour {
public:
    static Platform::Handle<SocialSdkInitializer> _instance;

    void Awake() override;
    void OnDestroy() override;
    void Initialize();

private:
    void OnSocialSdkInitialized();
};

}  // namespace Quillon
