/*
 * Creates the banner, interstitial and rewarded units and passes show, hide and disable calls on
 * to them. Initialize records the request and starts the InitializeAdTypes routine, which ends at
 * once if there are no settings yet; PrepareManager stores the settings and can start the routine
 * again when they come second. The routine then creates the kinds one by one, with a pause between
 * them. The functions share one State per runtime, where a null unit pointer means that the unit
 * was not created or has been disabled.
 */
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

namespace {
const Platform::Services::HandlerKey loadedCallbackKey{nullptr, "AdsManager.InternalLoadedCallback"};
constexpr const char* notInitialized = "[VIMSY] Ads Manager is NOT initialized!";
}  // namespace

// Members are destroyed in reverse order, so the units go before the settings they were built
// from.
struct AdsManager::State {
    // The units take their handlers off the mediation SDK as they go: it is
    // asked for first, so it is the older service and outlives them.
    explicit State(Platform::Runtime& runtime) { runtime.GetService<AdMediation>(); }

    bool isInitialized = false;
    std::shared_ptr<AdSettings> settings;
    AdType activeAdTypes = AdType::All;
    std::unique_ptr<Interstitial> interstitial;
    std::unique_ptr<Rewarded> rewarded;
    std::unique_ptr<Banner> banner;
    // Disposed units stay allocated: a disable call may come from inside one
    // of the unit's own event handlers.
    std::vector<std::unique_ptr<AdTypeBase>> retired;
};

AdsManager::State& AdsManager::Current() { return Platform::Runtime::Current().GetService<State>(); }

void AdsManager::Initialize(AdType activeAdTypes) {
    State& state = Current();
    if (state.isInitialized) {
        Platform::Log::Error("[VIMSY] AdsManager is already initialized!");
        return;
    }
    Info("[VIMSY] Initializing AdsManager..");
    state.activeAdTypes = activeAdTypes;
    // Set before the routine starts and never cleared: PrepareManager reads it to learn that a
    // request was made, and a second Initialize is refused for the rest of the runtime.
    state.isInitialized = true;
    Platform::Runtime::Current().StartDeferred(InitializeAdTypes());
}

// Before Initialize this only stores the settings. After it, the first routine may have ended for
// want of settings, so another is started, unless initializeOnLoad is set.
void AdsManager::PrepareManager(std::shared_ptr<AdSettings> settings) {
    State& state = Current();
    Info("[VIMSY] Preparing Ads Manager");
    const bool wasInitialized = state.isInitialized;
    state.settings = std::move(settings);
    if (wasInitialized && state.settings && !state.settings->initializeOnLoad)
        Platform::Runtime::Current().StartDeferred(InitializeAdTypes());
}

Platform::Routine AdsManager::InitializeAdTypes() {
    State& state = Current();
    if (!state.settings) {
        Info("[VIMSY] Ads Manager is not prepared. It will continue initialization after settings are loaded.");
        co_return;
    }
    // Read once: a negative delay (bad content) counts as none.
    const double delay = state.settings->delay > 0.0f ? state.settings->delay : 0.0;
    using Create = void (*)();
    // The entries follow the AdType flags 1, 2 and 4, because half of a flag, rounded down, is its
    // index here: 0, 1 or 2. Reordering them would create the wrong kinds.
    const std::array<std::pair<Create, const char*>, 3> operations{{
        {&AdsManager::CreateBanner, "CreateBanner"},
        {&AdsManager::CreateInterstitial, "CreateInterstitial"},
        {&AdsManager::CreateRewarded, "CreateRewarded"},
    }};
    const auto order = static_cast<unsigned>(state.settings->adInitializationOrder);

    // Each flag takes three bits of the order. Dividing by twice the flag's place value halves the
    // flag, and % 4 drops the kinds packed above it. Banner_Inter_Reward is 84: 84 / 128 = 0 is
    // the banner, 84 / 16 = 5 and 5 % 4 = 1 the interstitial, 84 / 2 = 42 and 42 % 4 = 2 the
    // rewarded ad.
    const auto& first = operations[(order / 128) % 4];
    first.first();
    Info(std::string("[VIMSY] First ad type: ") + first.second);
    if (delay > 0.0) co_await Platform::WaitForSeconds(delay);
    // PrepareManager may have stored a null pointer during the wait, and the Create functions use
    // the settings unchecked. New settings that arrive meanwhile serve the kinds still to come,
    // but the order and delay stay as first read.
    if (!state.settings) co_return;

    const auto& second = operations[(order / 16) % 4];
    second.first();
    Info(std::string("[VIMSY] Second Ad Type: ") + second.second);
    if (delay > 0.0) co_await Platform::WaitForSeconds(delay);
    if (!state.settings) co_return;

    const auto& third = operations[(order / 2) % 4];
    third.first();
    Info(std::string("[VIMSY] Third Ad Type: ") + third.second);
}

void AdsManager::CreateBanner() {
    State& state = Current();
    // The routine can be started by Initialize and by PrepareManager, so a second run must keep a
    // live unit and not replace it.
    if (state.banner) {
        Platform::Log::Warning("[VIMSY] Banner is already initialized!");
        return;
    }
    if (HasFlag(state.activeAdTypes, AdType::Banner) && state.settings->HasBannerAdUnitID())
        state.banner = std::make_unique<Banner>(*state.settings, state.settings->showBannerOnLoad);
    else
        Info("[VIMSY] Skipping banner initialization");
}

void AdsManager::CreateInterstitial() {
    State& state = Current();
    if (state.interstitial) {
        Platform::Log::Warning("[VIMSY] Interstitial is already initialized!!");
        return;
    }
    if (HasFlag(state.activeAdTypes, AdType::Interstitial) && state.settings->HasInterstitialAdUnitID())
        state.interstitial = std::make_unique<Interstitial>(*state.settings, state.settings->interstitialInterval);
    else
        Info("[VIMSY] Skipping intersitial initialization");
}

void AdsManager::CreateRewarded() {
    State& state = Current();
    if (state.rewarded) {
        Platform::Log::Warning("[VIMSY] Rewarded is already initialized!");
        return;
    }
    if (HasFlag(state.activeAdTypes, AdType::Rewarded) && state.settings->HadRewardedAdUnitID()) {
        state.rewarded = std::make_unique<Rewarded>(*state.settings);
        // Attached only together with a new unit, which is why DisableRewarded may return early
        // when there is none. Both places must use the same key, or the handler would stay
        // attached.
        AdMediation::Instance().Rewarded.OnAdLoadedEvent.Subscribe(loadedCallbackKey,
                                                                   &AdsManager::InternalLoadedCallback);
    } else {
        Info("[VIMSY] Skipping rewarded initialization");
    }
}

void AdsManager::InternalLoadedCallback(const std::string&, const Platform::Services::AdInfo&) {
    OnRewardedAdLoaded->Raise();
}

// ---- show and query -----------------------------------------------------------

void AdsManager::ShowBanner() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    if (state.banner) {
        state.banner->Show();
        return;
    }
    // A request made before the banner exists is kept in the settings, and CreateBanner hands the
    // flag to the new unit.
    if (state.settings) state.settings->showBannerOnLoad = true;
    Info("[VIMSY] ShowBanner is called but banner ad is not created or has been destroyed");
}

void AdsManager::HideBanner() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    if (state.banner) {
        state.banner->Hide();
        return;
    }
    if (state.settings) state.settings->showBannerOnLoad = false;
    Info("[VIMSY] HideBanner is called but banner ad is not created or has been destroyed");
}

bool AdsManager::ShowInterstitial() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (state.interstitial) return state.interstitial->Show();
    Info("[VIMSY] ShowInterstitial is called but interstitial ad is not created or has been destroyed");
    return false;
}

bool AdsManager::IsRewardedReady() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (state.rewarded) return state.rewarded->IsReady();
    Info("[VIMSY] IsRewardedReady is called but rewarded ad is not created or has been destroyed");
    return false;
}

bool AdsManager::ShowRewarded(std::function<void()> callback) {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return false;
    }
    if (!state.rewarded) {
        Info("[VIMSY] ShowRewarded is called but rewarded ad is not created or has been destroyed!");
        return false;
    }
    if (!callback) {
        Info("[VIMSY] Rewarding callback is not set properly!");
        return false;
    }
    // The reward is handed over before Show, so it is in place by the time the ad can be earned.
    state.rewarded->SetReward(std::move(callback));
    return state.rewarded->Show();
}

// ---- disable ------------------------------------------------------------------

void AdsManager::Retire(std::unique_ptr<AdTypeBase> unit) {
    State& state = Current();
    // The caller's pointer was moved into the parameter, so the manager's slot is already null
    // while Dispose runs, and a call made from there finds no unit. Nothing empties the retired
    // list; its units last as long as the State.
    unit->Dispose();
    state.retired.push_back(std::move(unit));
}

void AdsManager::DisableBanner() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!state.banner) return;
    Retire(std::move(state.banner));
    // Keeps CreateBanner from making a new banner if the routine runs again. Nothing sets the bit
    // back, since Initialize is accepted once per runtime.
    state.activeAdTypes = state.activeAdTypes & ~AdType::Banner;
}

void AdsManager::DisableInterstitial() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!state.interstitial) return;
    Retire(std::move(state.interstitial));
    state.activeAdTypes = state.activeAdTypes & ~AdType::Interstitial;
}

void AdsManager::DisableRewarded() {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    if (!state.rewarded) return;
    Retire(std::move(state.rewarded));
    state.activeAdTypes = state.activeAdTypes & ~AdType::Rewarded;
    AdMediation::Instance().Rewarded.OnAdLoadedEvent.Unsubscribe(loadedCallbackKey);
}

void AdsManager::DisableAdType(AdType adType) {
    State& state = Current();
    if (!state.isInitialized) {
        Info(notInitialized);
        return;
    }
    // The argument may combine several flags, so each is tested by itself; a kind without a unit
    // is skipped by its own function.
    if (HasFlag(adType, AdType::Banner)) DisableBanner();
    if (HasFlag(adType, AdType::Rewarded)) DisableRewarded();
    if (HasFlag(adType, AdType::Interstitial)) DisableInterstitial();
}

}  // namespace Quillon
