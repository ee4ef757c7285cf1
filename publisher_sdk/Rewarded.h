#pragma once

#include <functional>

#include "publisher_sdk/AdSettings.h"
#include "publisher_sdk/FullscreenAdType.h"

namespace Quillon {

// The rewarded unit. It holds the game's reward callback until the mediation
// SDK reports the reward as earned, and runs it at most once.
class Rewarded final : public FullscreenAdType {
public:
    explicit Rewarded(const AdSettings& setting);
    ~Rewarded() override;

    void SetReward(std::function<void()> callback) { _onRewarded = std::move(callback); }

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;

private:
    void Subscribe();
    void Unsubscribe();
    void LoadRewardedAd();
    void OnAdLoadedEvent();
    void OnAdLoadFailedEvent();
    void OnAdDisplayFailedEvent();
    void OnAdDisplayedEvent() {}
    void OnAdHiddenEvent();
    void OnAdReceivedRewardEvent();

    std::function<void()> _onRewarded;
};

}  // namespace Quillon
