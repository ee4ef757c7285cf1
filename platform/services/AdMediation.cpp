/*
 * Simulates an advertising SDK whose answers are events raised from callbacks queued with
 * RunLater. Both full-screen formats share one path: Load makes a unit ready, Show spends that ad,
 * and Close ends the showing, with Format choosing the unit map and the events. Banners run apart
 * from this, loading themselves on creation and reaching the presenter through PresentBanner.
 * InitializeSdk has to have finished by the time a load's answer falls due, or that load fails.
 */
#include "platform/services/AdMediation.h"

#include <algorithm>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/detail/MainThread.h"

namespace Platform::Services {

namespace {
constexpr int noFillCode = 204;
constexpr int notInitializedCode = -5;
constexpr int notReadyCode = -24;
constexpr int displayFailedCode = -23;
}  // namespace

AdMediation& AdMediation::Instance() { return Runtime::Current().GetService<AdMediation>(); }

void AdMediation::SetOptions(AdMediationOptions options) {
    _options = std::move(options);
    _random.seed(_options.seed);
}

// Certain outcomes return before the generator is touched, so a fillRate of 1.0 does not shift the
// later draws of a seeded run. In between, a chance of 0.25 succeeds when the number drawn from
// [0, 1) is below 0.25.
bool AdMediation::Draw(double chance) {
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < chance;
}

// ---- start --------------------------------------------------------------------

void AdMediation::SetSdkKey(std::string sdkKey) { _sdkKey = std::move(sdkKey); }

void AdMediation::InitializeSdk() {
    if (_initialized || _initializing) return;
    if (_sdkKey.empty()) {
        Log::Error("[Mediation] No SDK key is set: the SDK cannot start");
        return;
    }
    // _initializing stays false here, so a later call can still start the SDK once the option is
    // cleared.
    if (_options.neverInitialize) return;
    _initializing = true;
    RunLater(_options.initializeDelay, [this] {
        // Both flags change before the event, so a handler already sees IsInitialized() return
        // true.
        _initializing = false;
        _initialized = true;
        OnSdkInitializedEvent.Raise(SdkConfiguration{true});
    });
}

// ---- full-screen ads ----------------------------------------------------------

FullscreenAdEvents& AdMediation::EventsOf(Format format) {
    return format == Format::Interstitial ? Interstitial : static_cast<FullscreenAdEvents&>(Rewarded);
}

const char* AdMediation::FormatName(Format format) { return format == Format::Interstitial ? "INTER" : "REWARDED"; }

AdInfo AdMediation::MakeInfo(const std::string& adUnitId, const char* format, const std::string& placement) const {
    return AdInfo{adUnitId, format, _options.networkName, placement, _options.revenuePerImpression};
}

// A request for a unit that is loading or ready is dropped without an event. Initialisation is
// checked when the answer falls due, not now: with the default delays, a load requested right
// after InitializeSdk is answered at 1.0, after the SDK became ready at 0.5, and can succeed.
void AdMediation::Load(Format format, const std::string& adUnitId) {
    UnitState& unit = _units[static_cast<int>(format)][adUnitId];
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    ++unit.loadRequests;
    RunLater(_options.loadLatency, [this, format, adUnitId] {
        UnitState& state = _units[static_cast<int>(format)][adUnitId];
        // Cleared before any event, so a failure handler can request the next load from inside the
        // event.
        state.loading = false;
        FullscreenAdEvents& events = EventsOf(format);
        if (!_initialized) {
            events.OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{notInitializedCode, "SDK not initialised"});
        } else if (Draw(_options.fillRate)) {
            state.ready = true;
            events.OnAdLoadedEvent.Raise(adUnitId, MakeInfo(adUnitId, FormatName(format), {}));
        } else {
            events.OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{noFillCode, "No fill"});
        }
    });
}

void AdMediation::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    UnitState& unit = _units[static_cast<int>(format)][adUnitId];
    AdInfo info = MakeInfo(adUnitId, FormatName(format), placement);
    // _showing covers both formats, so a rewarded ad on screen also blocks an interstitial. A
    // refusal for that reason leaves unit.ready set, and the loaded ad can be shown later.
    if (!unit.ready || _showing > 0) {
        RunLater(0.0, [this, format, adUnitId, info] {
            EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnitId, AdErrorInfo{notReadyCode, "Ad not ready"}, info);
        });
        return;
    }
    // The ad is spent before the draw, so a failed display also needs a new load.
    unit.ready = false;
    if (!Draw(1.0 - _options.displayFailureRate)) {
        RunLater(0.0, [this, format, adUnitId, info] {
            EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnitId, AdErrorInfo{displayFailedCode, "Display failed"},
                                                          info);
        });
        return;
    }
    // Counted now rather than in the queued callback, so a second Show in the same frame is
    // refused.
    ++_showing;
    ++(format == Format::Rewarded ? _shown.rewarded : _shown.interstitials);
    RunLater(0.0, [this, format, info] {
        FullscreenAdEvents& events = EventsOf(format);
        events.OnAdDisplayedEvent.Raise(info.adUnitIdentifier, info);
        events.OnAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
        // With a presenter, the showing lasts until it calls the callback; until then _showing
        // stays raised and further shows fail. Without one, the timer closes the ad and watchToEnd
        // decides the reward.
        if (_presenter) {
            _presenter->Present(info, _options.showDuration,
                                [this, format, info](bool watchedToEnd) { Close(format, info, watchedToEnd); });
        } else {
            RunLater(_options.showDuration, [this, format, info] { Close(format, info, _options.watchToEnd); });
        }
    });
}

void AdMediation::Close(Format format, const AdInfo& info, bool watchedToEnd) {
    // Lowered before the events, so a handler of the hidden event can show another loaded ad at
    // once.
    _showing = std::max(0, _showing - 1);
    // The reward comes before the hidden event, so a handler of the latter can already know
    // whether it was earned.
    if (format == Format::Rewarded && watchedToEnd)
        Rewarded.OnAdReceivedRewardEvent.Raise(info.adUnitIdentifier, AdReward{"Reward", 1}, info);
    EventsOf(format).OnAdHiddenEvent.Raise(info.adUnitIdentifier, info);
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) { Load(Format::Interstitial, adUnitId); }
void AdMediation::LoadRewardedAd(const std::string& adUnitId) { Load(Format::Rewarded, adUnitId); }

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const auto& units = _units[static_cast<int>(Format::Interstitial)];
    const auto found = units.find(adUnitId);
    return found != units.end() && found->second.ready;
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const auto& units = _units[static_cast<int>(Format::Rewarded)];
    const auto found = units.find(adUnitId);
    return found != units.end() && found->second.ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) {
    Show(Format::Interstitial, adUnitId, placement);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
    Show(Format::Rewarded, adUnitId, placement);
}

int AdMediation::LoadRequestCount(const std::string& adUnitId) const {
    int count = 0;
    // The same id may have a unit in each format's map, so both counts are added.
    for (const auto& units : _units)
        if (const auto found = units.find(adUnitId); found != units.end()) count += found->second.loadRequests;
    return count;
}

// ---- banners ------------------------------------------------------------------

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    BannerState& banner = _banners[adUnitId];
    // Creating over an existing id starts afresh, hidden and unloaded, so PresentBanner takes the
    // old one off the screen. The new serial makes answers still queued for the old banner fall
    // away.
    banner = BannerState{position, false, false, _nextBannerSerial++};
    PresentBanner(adUnitId);
    LoadBanner(adUnitId);
}

// Derives what the presenter should display from the stored state, so callers change the state
// first and then call this. An id no longer in the map counts as not on screen and is removed.
void AdMediation::PresentBanner(const std::string& adUnitId) {
    if (!_presenter) return;
    const auto found = _banners.find(adUnitId);
    if (found != _banners.end() && found->second.visible && found->second.loaded)
        _presenter->PresentBanner(MakeInfo(adUnitId, "BANNER", {}), found->second.position);
    else
        _presenter->RemoveBanner(adUnitId);
}

void AdMediation::LoadBanner(const std::string& adUnitId) {
    const std::uint64_t serial = _banners.at(adUnitId).serial;
    RunLater(_options.loadLatency, [this, adUnitId, serial] {
        const auto found = _banners.find(adUnitId);
        if (found == _banners.end() || found->second.serial != serial) return;
        BannerState& banner = found->second;
        if (!_initialized || !Draw(_options.fillRate)) {
            Banner.OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{_initialized ? noFillCode : notInitializedCode,
                                                                   _initialized ? "No fill" : "SDK not initialised"});
            LoadBanner(adUnitId);  // banners keep trying by themselves
            return;
        }
        banner.loaded = true;
        const AdInfo info = MakeInfo(adUnitId, "BANNER", {});
        // Copied before the loaded event, because a handler may call ShowBanner, which queues its
        // own revenue event; reading the flag afterwards would pay that impression twice. The copy
        // also stays usable if a handler destroys the banner.
        const bool visible = banner.visible;
        PresentBanner(adUnitId);
        Banner.OnAdLoadedEvent.Raise(adUnitId, info);
        if (visible) Banner.OnAdRevenuePaidEvent.Raise(adUnitId, info);
    });
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    const auto found = _banners.find(adUnitId);
    if (found == _banners.end() || found->second.visible) return;
    found->second.visible = true;
    // Only the wish to be visible is recorded here; the callback in LoadBanner presents the banner
    // and pays the impression once an ad arrives.
    if (!found->second.loaded) return;
    PresentBanner(adUnitId);
    const std::uint64_t serial = found->second.serial;
    RunLater(0.0, [this, adUnitId, serial] {
        const auto banner = _banners.find(adUnitId);
        // Destroying or recreating the banner before this runs cancels the payment; hiding it does
        // not.
        if (banner != _banners.end() && banner->second.serial == serial)
            Banner.OnAdRevenuePaidEvent.Raise(adUnitId, MakeInfo(adUnitId, "BANNER", {}));
    });
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    if (const auto found = _banners.find(adUnitId); found != _banners.end()) found->second.visible = false;
    PresentBanner(adUnitId);
}

void AdMediation::DestroyBanner(const std::string& adUnitId) {
    // Erased first, so that PresentBanner finds no entry and tells the presenter to remove the
    // banner.
    _banners.erase(adUnitId);
    PresentBanner(adUnitId);
}

// The pointer leads into the map: it stays valid while other banners come and go, but not after
// this one is destroyed.
const AdMediation::BannerState* AdMediation::FindBanner(const std::string& adUnitId) const {
    const auto found = _banners.find(adUnitId);
    return found == _banners.end() ? nullptr : &found->second;
}

}  // namespace Platform::Services
