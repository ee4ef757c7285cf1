#pragma once

#include <functional>
#include <string>

#include "platform/services/AdInfo.h"

namespace Platform::Services {

// Puts a shown full-screen ad in front of the player: the window draws a test
// ad with a countdown and a close control. `closed` must be called once, on
// the main thread, with whether the ad was watched to its end (which earns a
// rewarded ad's reward). Without a presenter the ad closes itself after the
// mediation's show duration, watched to the end or not as configured.
//
// A banner that is shown and has an ad is put on screen with PresentBanner
// (again when it moves) and taken off with RemoveBanner.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdInfo& ad, double countdownSeconds, std::function<void(bool watchedToEnd)> closed) = 0;
    virtual void PresentBanner(const AdInfo& /*ad*/, BannerPosition /*position*/) {}
    virtual void RemoveBanner(const std::string& /*adUnitId*/) {}
};

}  // namespace Platform::Services
