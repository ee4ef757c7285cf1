#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"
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
    static Platform::Services::Event<> OnRewardedAdLoaded;
    // Set by the SDK boot; nothing reads it.
    static std::string PRIVACY_STRING;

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

    // Back to the state of a freshly started process (tests run many
    // processes' worth in one).
    static void Reset();

private:
    static Platform::Routine InitializeAdTypes();
    static void CreateBanner();
    static void CreateInterstitial();
    static void CreateRewarded();
    static void Retire(std::unique_ptr<AdTypeBase> unit);

    static bool _isInitialized;
    static std::shared_ptr<AdSettings> _settings;
    static AdType _activeAdTypes;
    static std::unique_ptr<Interstitial> _interstitial;
    static std::unique_ptr<Rewarded> _rewarded;
    static std::unique_ptr<Banner> _banner;
    // Disposed units stay allocated: a disable call may come from inside one
    // of the unit's own event handlers.
    static std::vector<std::unique_ptr<AdTypeBase>> _retired;
    // Counts resets, so a creation routine of an earlier run stops.
    static std::uint64_t _generation;
};

}  // namespace Quillon
