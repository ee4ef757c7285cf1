/*
 * Starts the social SDK from a scene component and reports the app's activation, at once if the
 * SDK is already initialised, otherwise from its callback. A static handle marks the one live
 * instance.
 */
#include "publisher_sdk/SocialSdkInitializer.h"

#include <exception>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/SocialSdk.h"

namespace Quillon {

using Platform::Services::SocialSdk;

Platform::Handle<SocialSdkInitializer> SocialSdkInitializer::_instance;

void SocialSdkInitializer::Awake() {
    // A duplicate removes its whole scene object and returns before Initialize, leaving the first
    // instance registered.
    if (_instance && _instance.Get() != this) {
        GetSceneObject().GetRuntime().DestroyImmediate(GetSceneObject());
        return;
    }
    _instance = this;
    GetSceneObject().GetRuntime().KeepAcrossSceneLoads(GetSceneObject());
    Initialize();
}

void SocialSdkInitializer::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the instance that stays.
    if (_instance.Get() == this) _instance.Reset();
}

void SocialSdkInitializer::Initialize() {
    try {
        SocialSdk& sdk = SocialSdk::Instance();
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
        } else {
            // Captures a handle instead of this, because the callback may come after the object is
            // destroyed.
            sdk.Init([self = Platform::Handle<SocialSdkInitializer>(this)] {
                if (self) self->OnSocialSdkInitialized();
            });
        }
    } catch (const std::exception& error) {
        Platform::Log::Exception(error);
        Platform::Log::Warning("[VIMSY] Failed to initialize Social SDK");
    }
}

void SocialSdkInitializer::OnSocialSdkInitialized() {
    SocialSdk& sdk = SocialSdk::Instance();
    // The callback alone does not prove success, so the state is asked again.
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        Platform::Log::Warning("[VIMSY] Failed to Initialize the Social SDK");
}

}  // namespace Quillon
