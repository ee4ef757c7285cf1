#pragma once

#include "publisher_sdk/AdSettings.h"
#include "publisher_sdk/FullscreenAdType.h"

namespace Quillon {

// The interstitial unit. It refuses to show again within `interval` seconds
// of real time (which runs on while the game is paused) after the last show.
class Interstitial final : public FullscreenAdType {
public:
    Interstitial(const AdSettings& setting, float interval);
    ~Interstitial() override;

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;

private:
    void Subscribe();
    void Unsubscribe();
    void LoadInterstitialAd();
    void OnAdLoadedEvent();
    void OnAdLoadFailedEvent();
    void OnAdDisplayFailedEvent();
    void OnAdHiddenEvent();

    float _interval;
    float _lastInterstitialTimestamp;
};

}  // namespace Quillon
