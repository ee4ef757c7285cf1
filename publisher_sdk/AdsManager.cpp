#include "publisher_sdk/AdsManager.h"

#include <array>
#include <utility>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "publisher_sdk/Banner.h"
#include "publisher_sdk/Interstitial.h"
#include "publisher_sdk/Rewarded.h"

namespace Quillon {

using Platform::Log::Info;
using Platform::Services::AdMediation;

Platform::Services::Event<> AdsManager::OnRewardedAdLoaded;
std::string AdsManager::PRIVACY_STRING;
bool AdsManager::_isInitialized = false;
std::shared_ptr<AdSettings> AdsManager::_settings;
AdType AdsManager::_activeAdTypes = AdType::All;
std::unique_ptr<Interstitial> AdsManager::_interstitial;
std::unique_ptr<Rewarded> AdsManager::_rewarded;
std::unique_ptr<Banner> AdsManager::_banner;
std::vector<std::unique_ptr<AdTypeBase>> AdsManager::_retired;
std::uint64_t AdsManager::_generation = 0;

namespace {
const Platform::Services::HandlerKey loadedCallbackKey{nullptr, "AdsManager.InternalLoadedCallback"};
constexpr const char* notInitialized = "[VIMSY] Ads Manager is NOT initialized!";
}  // namespace

void AdsManager::Reset() {
    if (_rewarded) AdMediation::Instance().Rewarded.OnAdLoadedEvent.Unsubscribe(loadedCallbackKey);
    ++_generation;
    OnRewardedAdLoaded.Clear();
    PRIVACY_STRING.clear();
    _isInitialized = false;
    _settings.reset();
    _activeAdTypes = AdType::All;
    _interstitial.reset();
    _rewarded.reset();
    _banner.reset();
    _retired.clear();
}

void AdsManager::Initialize(AdType activeAdTypes) {
    if (_isInitialized) {
        Platform::Log::Error("[VIMSY] AdsManager is already initialized!");
        return;
    }
    Info("[VIMSY] Initializing AdsManager..");
    _activeAdTypes = activeAdTypes;
    _isInitialized = true;
    Platform::Runtime::Current().StartDeferred(InitializeAdTypes());
}

void AdsManager::PrepareManager(std::shared_ptr<AdSettings> settings) {
    Info("[VIMSY] Preparing Ads Manager");
    const bool wasInitialized = _isInitialized;
    _settings = std::move(settings);
    if (wasInitialized && _settings && !_settings->initializeOnLoad)
        Platform::Runtime::Current().StartDeferred(InitializeAdTypes());
}

Platform::Routine AdsManager::InitializeAdTypes() {
    if (!_settings) {
        Info("[VIMSY] Ads Manager is not prepared. It will continue initialization after settings are loaded.");
        co_return;
    }
    const std::uint64_t generation = _generation;
    // Read once: a negative delay (bad content) counts as none.
    const double delay = _settings->delay > 0.0f ? _settings->delay : 0.0;
    using Create = void (*)();
    const std::array<std::pair<Create, const char*>, 3> operations{{
        {&AdsManager::CreateBanner, "CreateBanner"},
        {&AdsManager::CreateInterstitial, "CreateInterstitial"},
        {&AdsManager::CreateRewarded, "CreateRewarded"},
    }};
    const auto order = static_cast<unsigned>(_settings->adInitializationOrder);

    const auto& first = operations[(order / 128) % 4];
    first.first();
    Info(std::string("[VIMSY] First ad type: ") + first.second);
    if (delay > 0.0) co_await Platform::WaitForSeconds(delay);
    if (generation != _generation || !_settings) co_return;

    const auto& second = operations[(order / 16) % 4];
    second.first();
    Info(std::string("[VIMSY] Second Ad Type: ") + second.second);
    if (delay > 0.0) co_await Platform::WaitForSeconds(delay);
    if (generation != _generation || !_settings) co_return;

    const auto& third = operations[(order / 2) % 4];
    third.first();
    Info(std::string("[VIMSY] Third Ad Type: ") + third.second);
}

void AdsManager::CreateBanner() {
    if (_banner) {
        Platform::Log::Warning("[VIMSY] Banner is already initialized!");
        return;
    }
    if (HasFlag(_activeAdTypes, AdType::Banner) && _settings->HasBannerAdUnitID())
        _banner = std::make_unique<Banner>(*_settings, _settings->showBannerOnLoad);
    else
        Info("[VIMSY] Skipping banner initialization");
}

void AdsManager::CreateInterstitial() {
    if (_interstitial) {
        Platform::Log::Warning("[VIMSY] Interstitial is already initialized!!");
        return;
    }
    if (HasFlag(_activeAdTypes, AdType::Interstitial) && _settings->HasInterstitialAdUnitID())
        _interstitial = std::make_unique<Interstitial>(*_settings, _settings->interstitialInterval);
    else
        Info("[VIMSY] Skipping intersitial initialization");
}

void AdsManager::CreateRewarded() {
    if (_rewarded) {
        Platform::Log::Warning("[VIMSY] Rewarded is already initialized!");
        return;
    }
    if (HasFlag(_activeAdTypes, AdType::Rewarded) && _settings->HadRewardedAdUnitID()) {
        _rewarded = std::make_unique<Rewarded>(*_settings);
        AdMediation::Instance().Rewarded.OnAdLoadedEvent.Subscribe(loadedCallbackKey,
                                                                   &AdsManager::InternalLoadedCallback);
    } else {
        Info("[VIMSY] Skipping rewarded initialization");
    }
}

void AdsManager::InternalLoadedCallback(const std::string&, const Platform::Services::AdInfo&) {
    OnRewardedAdLoaded.Raise();
}

// ---- show and query -----------------------------------------------------------

void AdsManager::ShowBanner() {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (_banner) {
        _banner->Show();
        return;
    }
    if (_settings) _settings->showBannerOnLoad = true;
    Info("[VIMSY] ShowBanner is called but banner ad is not created or has been destroyed");
}

void AdsManager::HideBanner() {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (_banner) {
        _banner->Hide();
        return;
    }
    if (_settings) _settings->showBannerOnLoad = false;
    Info("[VIMSY] HideBanner is called but banner ad is not created or has been destroyed");
}

bool AdsManager::ShowInterstitial() {
    if (!_isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (_interstitial) return _interstitial->Show();
    Info("[VIMSY] ShowInterstitial is called but interstitial ad is not created or has been destroyed");
    return false;
}

bool AdsManager::IsRewardedReady() {
    if (!_isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (_rewarded) return _rewarded->IsReady();
    Info("[VIMSY] IsRewardedReady is called but rewarded ad is not created or has been destroyed");
    return false;
}

bool AdsManager::ShowRewarded(std::function<void()> callback) {
    if (!_isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (!_rewarded) {
        Info("[VIMSY] ShowRewarded is called but rewarded ad is not created or has been destroyed!");
        return false;
    }
    if (!callback) {
        Info("[VIMSY] Rewarding callback is not set properly!");
        return false;
    }
    _rewarded->SetReward(std::move(callback));
    return _rewarded->Show();
}

// ---- disable ------------------------------------------------------------------

void AdsManager::Retire(std::unique_ptr<AdTypeBase> unit) {
    unit->Dispose();
    _retired.push_back(std::move(unit));
}

void AdsManager::DisableBanner() {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!_banner) return;
    Retire(std::move(_banner));
    _activeAdTypes = _activeAdTypes & ~AdType::Banner;
}

void AdsManager::DisableInterstitial() {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!_interstitial) return;
    Retire(std::move(_interstitial));
    _activeAdTypes = _activeAdTypes & ~AdType::Interstitial;
}

void AdsManager::DisableRewarded() {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!_rewarded) return;
    Retire(std::move(_rewarded));
    _activeAdTypes = _activeAdTypes & ~AdType::Rewarded;
    AdMediation::Instance().Rewarded.OnAdLoadedEvent.Unsubscribe(loadedCallbackKey);
}

void AdsManager::DisableAdType(AdType adType) {
    if (!_isInitialized) {
        Info(notInitialized);
        return;
    }
    if (HasFlag(adType, AdType::Banner)) DisableBanner();
    if (HasFlag(adType, AdType::Rewarded)) DisableRewarded();
    if (HasFlag(adType, AdType::Interstitial)) DisableInterstitial();
}

}  // namespace Quillon
