/*
 * Loads rewarded ads ahead of time and runs the game's reward callback when the mediation SDK
 * reports a reward. The constructor subscribes and requests the first ad; a hidden ad or a failed
 * display requests the next, and a failed load is retried through ScheduleRetry. The reward
 * travels apart from the show callbacks: SetReward stores it and only the reward event takes it
 * out, so hiding the ad neither runs nor clears it.
 */
#include "publisher_sdk/Rewarded.h"

#include "platform/runtime/Logger.h"
#include "platform/services/AdMediation.h"

namespace Quillon {

using Platform::Services::AdMediation;

namespace {
void LoadUnlessReady(const std::string& adUnitId) {
    AdMediation& mediation = AdMediation::Instance();
    if (!mediation.IsRewardedAdReady(adUnitId)) mediation.LoadRewardedAd(adUnitId);
}
}  // namespace

Rewarded::Rewarded(const AdSettings& setting) {
    Platform::Log::Info("[VIMSY] Createing Rewarded Ad");
    _adUnitID = setting.AOS_RV_AdUnitID;
    // Comes before the load, so that the outcome of the very first request is not missed.
    Subscribe();
    LoadRewardedAd();
}

// Covers a unit destroyed without Dispose: the handlers hold a raw this and must not outlive it.
Rewarded::~Rewarded() { Unsubscribe(); }

void Rewarded::Subscribe() {
    auto& events = AdMediation::Instance().Rewarded;
    events.OnAdLoadedEvent.Subscribe({this, "OnAdLoadedEvent"},
                                     [this](const auto&, const auto&) { OnAdLoadedEvent(); });
    events.OnAdLoadFailedEvent.Subscribe({this, "OnAdLoadFailedEvent"},
                                         [this](const auto&, const auto&) { OnAdLoadFailedEvent(); });
    events.OnAdDisplayFailedEvent.Subscribe(
        {this, "OnAdDisplayFailedEvent"}, [this](const auto&, const auto&, const auto&) { OnAdDisplayFailedEvent(); });
    events.OnAdDisplayedEvent.Subscribe({this, "OnAdDisplayedEvent"},
                                        [this](const auto&, const auto&) { OnAdDisplayedEvent(); });
    events.OnAdHiddenEvent.Subscribe({this, "OnAdHiddenEvent"},
                                     [this](const auto&, const auto&) { OnAdHiddenEvent(); });
    events.OnAdReceivedRewardEvent.Subscribe(
        {this, "OnAdReceivedRewardEvent"},
        [this](const auto&, const auto&, const auto&) { OnAdReceivedRewardEvent(); });
}

void Rewarded::Unsubscribe() {
    auto& events = AdMediation::Instance().Rewarded;
    events.OnAdLoadedEvent.Unsubscribe({this, "OnAdLoadedEvent"});
    events.OnAdLoadFailedEvent.Unsubscribe({this, "OnAdLoadFailedEvent"});
    events.OnAdDisplayFailedEvent.Unsubscribe({this, "OnAdDisplayFailedEvent"});
    events.OnAdDisplayedEvent.Unsubscribe({this, "OnAdDisplayedEvent"});
    events.OnAdHiddenEvent.Unsubscribe({this, "OnAdHiddenEvent"});
    events.OnAdReceivedRewardEvent.Unsubscribe({this, "OnAdReceivedRewardEvent"});
}

bool Rewarded::IsReady() { return AdMediation::Instance().IsRewardedAdReady(_adUnitID); }

bool Rewarded::Show() {
    // A refused show runs no callback and leaves the stored reward in place, until a later ad
    // earns it or SetReward replaces it.
    if (!IsReady()) {
        Platform::Log::Info("[VIMSY] Rewarded ad is not loaded yet");
        LoadRewardedAd();
        return false;
    }
    Platform::Log::Info("[VIMSY] Show Rewarded");
    if (_onBeforeShow) _onBeforeShow();
    AdMediation::Instance().ShowRewardedAd(_adUnitID);
    return true;
}

// Ends the event handling only. A retry already waiting still runs, and may load an ad for this
// id.
void Rewarded::Dispose() {
    Platform::Log::Info("[VIMSY] Disposing Rewarded Ad");
    Unsubscribe();
}

void Rewarded::LoadRewardedAd() { LoadUnlessReady(_adUnitID); }

// Ends the run of failures: after waits of 2, 4 and 8 seconds, a successful load brings the wait
// for the next failure back to 2.
void Rewarded::OnAdLoadedEvent() { _retryAttempt = 0; }

void Rewarded::OnAdLoadFailedEvent() {
    ScheduleRetry([adUnitId = _adUnitID] { LoadUnlessReady(adUnitId); });
}

// The after-show callback runs although nothing was shown, matching the before-show call already
// made in Show.
void Rewarded::OnAdDisplayFailedEvent() {
    if (_onAfterShow) _onAfterShow();
    LoadRewardedAd();
}

void Rewarded::OnAdHiddenEvent() {
    if (_onAfterShow) _onAfterShow();
    LoadRewardedAd();
}

// Taken out before it runs, so a callback that stores the next reward keeps it.
void Rewarded::OnAdReceivedRewardEvent() {
    // The member is empty from here on, so a second reward event without a new SetReward finds
    // nothing to run.
    std::function<void()> reward = std::exchange(_onRewarded, nullptr);
    if (reward) reward();
}

}  // namespace Quillon
