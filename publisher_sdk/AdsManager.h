#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/RuntimeStatic.h"
#include "platform/services/AdInfo.h"
#include "platform/services/Event.h"
#include "publisher_sdk/AdSettings.h"
#include "publisher_sdk/AdType.h"

namespace Quillon {

class AdTypeBase;
class Banner;
class Interstitial;
class Rewarded;

// The static front through which a game shows ads. It owns at most one unit
// of each kind and creates them, `delay` seconds apart in the configured
// order, once both the settings (PrepareManager) and the request to
// initialise (Initialize) have arrived, in either order. Misuse is answered
// with one log line and a false or empty result.
class AdsManager {
public:
    // Raised each time the mediation SDK reports a loaded rewarded ad.
    static constexpr Platform::RuntimeStatic<Platform::Services::Event<>, struct OnRewardedAdLoadedTag>
        OnRewardedAdLoaded{};
    // Set by the SDK boot; nothing reads it.
    static constexpr Platform::RuntimeStatic<std::string, struct PrivacyStringTag> PRIVACY_STRING{};

    static void Initialize(AdType activeAdTypes);
    static void ShowBanner();
    static void HideBanner();
    static bool ShowInterstitial();
    static bool IsRewardedReady();
    // `callback` runs once, when the player has earned the reward.
    static bool ShowRewarded(std::function<void()> callback);
    static void DisableAdType(AdType adType);
    static void DisableBanner();
    static void DisableInterstitial();
    static void DisableRewarded();

    // Called by the SDK boot once the mediation SDK is ready. The manager
    // keeps `settings` and writes its show-banner flag back into it.
    static void PrepareManager(std::shared_ptr<AdSettings> settings);
    static void InternalLoadedCallback(const std::string& adUnitId, const Platform::Services::AdInfo& info);

private:
    // What the manager holds, once per runtime: a new runtime starts as a
    // freshly started process does.
    struct State;
    static State& Current();

    static Platform::Routine InitializeAdTypes();
    static void CreateBanner();
    static void CreateInterstitial();
    static void CreateRewarded();
    static void Retire(std::unique_ptr<AdTypeBase> unit);
};

}  // namespace Quillon
