#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/services/AdInfo.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/Event.h"

namespace Platform::Services {

// How the simulated mediation SDK behaves. Every delay is frame time.
struct AdMediationOptions {
    double initializeDelay = 0.5;         // from InitializeSdk to the SDK-initialised event
    bool neverInitialize = false;         // the SDK never reports ready
    double loadLatency = 1.0;             // from a load request to its loaded or failed event
    double fillRate = 1.0;                // chance that a load finds an ad, 0 to 1
    double displayFailureRate = 0.0;      // chance that showing a loaded ad fails, 0 to 1
    double showDuration = 5.0;            // a shown ad closes itself after this when no presenter is set
    bool watchToEnd = true;               // whether a self-closing rewarded ad earns its reward
    double revenuePerImpression = 0.002;  // USD
    std::string networkName = "Simulated Network";
    std::uint32_t seed = 1;
};

// The events shared by every full-screen unit of one format. The ad unit id
// comes first, as the SDK raises them.
struct FullscreenAdEvents {
    Event<std::string, AdInfo> OnAdLoadedEvent;
    Event<std::string, AdErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    Event<std::string, AdInfo> OnAdDisplayedEvent;
    Event<std::string, AdInfo> OnAdHiddenEvent;
    Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};

struct RewardedAdEvents : FullscreenAdEvents {
    Event<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;
};

struct BannerAdEvents {
    Event<std::string, AdInfo> OnAdLoadedEvent;
    Event<std::string, AdErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};

// The advertising mediation SDK, simulated in process. It answers on the main
// thread, through the current runtime, never inside the call that asked.
//
// A full-screen ad unit is idle, loading, ready or showing; a show uses up
// the loaded ad. A banner is created hidden and loads itself; it pays one
// impression each time it is shown with an ad loaded.
class AdMediation {
public:
    // The SDK of the current runtime: each runtime starts a fresh one (no
    // key, not initialised, no units, no subscribers), and the answers on
    // their way end with the runtime.
    static AdMediation& Instance();

    // Set before the SDK is first asked anything; its draws restart from
    // the options' seed.
    void SetOptions(AdMediationOptions options);
    AdMediationOptions& Options() { return _options; }
    void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }

    // ---- start ----------------------------------------------------------------
    Event<SdkConfiguration> OnSdkInitializedEvent;
    void SetSdkKey(std::string sdkKey);
    // Starts the SDK without an ad unit list. Without a key it reports an
    // error and never becomes ready.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }

    // ---- privacy --------------------------------------------------------------
    void SetHasUserConsent(bool hasUserConsent) { _hasUserConsent = hasUserConsent; }
    bool HasUserConsent() const { return _hasUserConsent; }
    void SetDoNotSell(bool doNotSell) { _doNotSell = doNotSell; }
    bool IsDoNotSell() const { return _doNotSell; }

    // ---- full-screen ads ------------------------------------------------------
    FullscreenAdEvents Interstitial;
    RewardedAdEvents Rewarded;
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {});
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});

    // ---- banners --------------------------------------------------------------
    BannerAdEvents Banner;
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    // ---- what the window draws and tests look at ------------------------------
    struct BannerState {
        BannerPosition position = BannerPosition::BottomCenter;
        bool visible = false;
        bool loaded = false;
        std::uint64_t serial = 0;
    };
    const BannerState* FindBanner(const std::string& adUnitId) const;
    // Load requests the SDK accepted for a unit (requests while one is
    // already loading or an ad is ready are not counted).
    int LoadRequestCount(const std::string& adUnitId) const;
    bool IsShowingAd() const { return _showing > 0; }
    // Full-screen ads shown since the SDK was started.
    struct ShownAds {
        int interstitials = 0;
        int rewarded = 0;
    };
    const ShownAds& Shown() const { return _shown; }

private:
    enum class Format : std::uint8_t { Interstitial, Rewarded };
    struct UnitState {
        bool loading = false;
        bool ready = false;
        int loadRequests = 0;
    };

    FullscreenAdEvents& EventsOf(Format format);
    static const char* FormatName(Format format);
    AdInfo MakeInfo(const std::string& adUnitId, const char* format, const std::string& placement) const;
    void Load(Format format, const std::string& adUnitId);
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void Close(Format format, const AdInfo& info, bool watchedToEnd);
    void LoadBanner(const std::string& adUnitId);
    // Tells the presenter whether the banner is on screen now.
    void PresentBanner(const std::string& adUnitId);
    bool Draw(double chance);

    AdMediationOptions _options;
    AdPresenter* _presenter = nullptr;
    ShownAds _shown;
    std::mt19937 _random{1};
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    bool _hasUserConsent = false;
    bool _doNotSell = false;
    int _showing = 0;
    std::uint64_t _nextBannerSerial = 1;
    std::map<std::string, UnitState> _units[2];
    std::map<std::string, BannerState> _banners;
};

}  // namespace Platform::Services
