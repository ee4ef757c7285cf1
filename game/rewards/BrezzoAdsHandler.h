#pragma once

#include "game/rewards/RewardType.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/RuntimeStatic.h"
#include "platform/services/Event.h"

// The game's side of advertising, once per process (per runtime: its
// events, like the ads manager's, start empty in each): it starts the publisher
// SDK's ads manager shortly after the game starts, asks for an interstitial
// every adPeriod seconds of play from the second level on, shows and hides
// the banner for the level and the shop, tells the reward buttons when a
// rewarded ad has loaded, and turns a watched rewarded ad into its boost.
// Every ad call goes through Quillon::AdsManager.
//
// It survives scene loads; a later copy (the scene that holds it loaded
// again) destroys itself.
class BrezzoAdsHandler : public Platform::Behaviour {
public:
    // The single live handler.
    static inline Platform::Handle<BrezzoAdsHandler> instance;
    // Raised when the ads manager reports a loaded rewarded ad.
    static constexpr Platform::RuntimeStatic<Platform::Services::Event<>, struct HandlerRewardedAdLoadedTag>
        OnRewardedAdLoaded{};
    // The reward buttons listen to it; nothing in the game raises it.
    static constexpr Platform::RuntimeStatic<Platform::Services::Event<>, struct RewardeConsumedTag>
        OnRewardeConsumed{};

    // Seconds since the last interstitial request.
    float intersititialAdTimer = 0.0f;
    // Seconds between interstitial requests.
    float adPeriod = 90.0f;

    // Whether a rewarded ad is ready to be shown.
    static bool rAdsLoaded();
    // Shows a rewarded ad that grants `reward` once it has been watched.
    static void ShowRewardedAd(const RewardType& reward);
    static void ShowBanner();
    static void HideBanner();
    // Asks for an interstitial now, unless the player is on the first level.
    void ShowInterstitial();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Routine StartHandler();
    static void RewardedAdLoaded();
    static void RewardConsumed(const RewardType& reward);
};
