/*
 * Loads interstitial ads ahead of time and shows them no more often than the interval allows. The
 * constructor subscribes to the mediation SDK's events and requests the first ad. A hidden ad or a
 * failed display requests the next one, while a failed load goes through ScheduleRetry until a
 * successful load resets the counter. Dispose and the destructor both unsubscribe, because the
 * handlers capture this.
 */
#include "publisher_sdk/Interstitial.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "publisher_sdk/FloatText.h"

namespace Quillon {

using Platform::Services::AdMediation;

namespace {
float RealTimeSinceStart() { return static_cast<float>(Platform::Runtime::Current().GetTime().RealTimeSinceStart()); }

// Needs only the id, so a delayed retry can run it without the unit. The test keeps a late retry
// from requesting an ad when one has been loaded meanwhile.
void LoadUnlessReady(const std::string& adUnitId) {
    AdMediation& mediation = AdMediation::Instance();
    if (!mediation.IsInterstitialReady(adUnitId)) mediation.LoadInterstitial(adUnitId);
}
}  // namespace

// The last-show time starts at -interval, so the first limit in Show is zero (-30 + 30 = 0) and
// the first ad is not held back.
Interstitial::Interstitial(const AdSettings& setting, float interval)
    : _interval(interval), _lastInterstitialTimestamp(-interval) {
    Platform::Log::Info("[VIMSY] Createing Interstitial Ad");
    _adUnitID = setting.AOS_IS_AdUnitID;
    Subscribe();
    LoadInterstitialAd();
}

Interstitial::~Interstitial() { Unsubscribe(); }

void Interstitial::Subscribe() {
    auto& events = AdMediation::Instance().Interstitial;
    // The key pairs this object with the event's name; Unsubscribe has to repeat the same strings
    // to find the handler.
    events.OnAdLoadedEvent.Subscribe({this, "OnAdLoadedEvent"},
                                     [this](const auto&, const auto&) { OnAdLoadedEvent(); });
    events.OnAdLoadFailedEvent.Subscribe({this, "OnAdLoadFailedEvent"},
                                         [this](const auto&, const auto&) { OnAdLoadFailedEvent(); });
    events.OnAdDisplayFailedEvent.Subscribe(
        {this, "OnAdDisplayFailedEvent"}, [this](const auto&, const auto&, const auto&) { OnAdDisplayFailedEvent(); });
    events.OnAdHiddenEvent.Subscribe({this, "OnAdHiddenEvent"},
                                     [this](const auto&, const auto&) { OnAdHiddenEvent(); });
}

void Interstitial::Unsubscribe() {
    auto& events = AdMediation::Instance().Interstitial;
    events.OnAdLoadedEvent.Unsubscribe({this, "OnAdLoadedEvent"});
    events.OnAdLoadFailedEvent.Unsubscribe({this, "OnAdLoadFailedEvent"});
    events.OnAdDisplayFailedEvent.Unsubscribe({this, "OnAdDisplayFailedEvent"});
    events.OnAdHiddenEvent.Unsubscribe({this, "OnAdHiddenEvent"});
}

bool Interstitial::IsReady() { return AdMediation::Instance().IsInterstitialReady(_adUnitID); }

bool Interstitial::Show() {
    if (!IsReady()) {
        Platform::Log::Info("[VIMSY] Interstitial ad is not loaded yet");
        LoadInterstitialAd();
        return false;
    }
    const float now1 = RealTimeSinceStart();
    const float limit = _lastInterstitialTimestamp + _interval;
    const float now2 = RealTimeSinceStart();
    // With an interval of 30 and a last show at 100, the limit is 130: a call at 110 is refused
    // with about 20 seconds left, and one at exactly 130 passes.
    if (now1 < limit) {
        Platform::Log::Info("[VIMSY] You are trying to show interstitial ad too frequently.\nPlease wait " +
                            FloatText(limit - now2) + " seconds before showing another Interstitial");
        return false;
    }
    // Stored before the display is attempted, so a display that then fails still counts towards
    // the interval.
    _lastInterstitialTimestamp = now2;
    if (_onBeforeShow) _onBeforeShow();
    Platform::Log::Info("[VIMSY] Show Interstitial");
    AdMediation::Instance().ShowInterstitial(_adUnitID);
    return true;
}

void Interstitial::Dispose() {
    Platform::Log::Info("[VIMSY] Disposing Interstitial Ad");
    Unsubscribe();
}

void Interstitial::LoadInterstitialAd() { LoadUnlessReady(_adUnitID); }

void Interstitial::OnAdLoadedEvent() { _retryAttempt = 0; }

void Interstitial::OnAdLoadFailedEvent() {
    // Copies the id instead of capturing this, as the wait may end after the unit is gone.
    ScheduleRetry([adUnitId = _adUnitID] { LoadUnlessReady(adUnitId); });
}

// Runs the after-show callback here too, so that whatever the before-show callback began is also
// ended when no ad appeared.
void Interstitial::OnAdDisplayFailedEvent() {
    if (_onAfterShow) _onAfterShow();
    LoadInterstitialAd();
}

void Interstitial::OnAdHiddenEvent() {
    if (_onAfterShow) _onAfterShow();
    LoadInterstitialAd();
}

}  // namespace Quillon
