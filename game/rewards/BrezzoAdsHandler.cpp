#include "game/rewards/BrezzoAdsHandler.h"

#include <string>

#include "framework/cref/CrefINT.h"
#include "game/player/PlayerController.h"
#include "game/rewards/LevelInPlay.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/Runtime.h"
#include "publisher_sdk/AdType.h"
#include "publisher_sdk/AdsManager.h"

namespace {
constexpr int startDelayMilliseconds = 250;
// The one subscription of the handler's kind to the ads manager.
const Platform::Services::HandlerKey loadedKey{nullptr, "BrezzoAdsHandler.RewardedAdLoaded"};
}  // namespace

bool BrezzoAdsHandler::rAdsLoaded() { return Quillon::AdsManager::IsRewardedReady(); }

void BrezzoAdsHandler::Awake() { GetSceneObject().GetRuntime().StartDeferred(StartHandler()); }

Platform::Routine BrezzoAdsHandler::StartHandler() {
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    if (instance && instance.Get() != this) {
        runtime.DestroyImmediate(GetSceneObject());
        co_return;
    }
    instance = this;
    runtime.KeepAcrossSceneLoads(GetSceneObject());
    // Nothing below reads this behaviour: the routine may outlive it.
    co_await Platform::WaitMilliseconds(startDelayMilliseconds);
    Quillon::AdsManager::OnRewardedAdLoaded->Unsubscribe(loadedKey);
    Quillon::AdsManager::OnRewardedAdLoaded->Subscribe(loadedKey, [] { RewardedAdLoaded(); });
    Quillon::AdsManager::Initialize(Quillon::AdType::All);
    // Shown now if the banner exists; otherwise the ads manager remembers
    // the wish and shows the banner when it creates it.
    Quillon::AdsManager::ShowBanner();
}

void BrezzoAdsHandler::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void BrezzoAdsHandler::Update() {
    intersititialAdTimer += GetSceneObject().GetRuntime().GetTime().DeltaTime();
    if (adPeriod < intersititialAdTimer) ShowInterstitial();
}

void BrezzoAdsHandler::ShowInterstitial() {
    // The first level is never interrupted, and the timer keeps running, so
    // the first frame of the next level asks at once. Without a level in
    // play (the game scene loading again) it waits the same way.
    const LevelInPlay* level = Platform::Reach<LevelInPlay>::Get();
    if (!level || level->levelIndex().Value() == 0) return;
    intersititialAdTimer = 0.0f;
    // Whether an ad showed or not, the next request comes a whole period
    // later; the ads manager adds its own minimum interval on top.
    Quillon::AdsManager::ShowInterstitial();
}

void BrezzoAdsHandler::ShowRewardedAd(const RewardType& reward) {
    Quillon::AdsManager::ShowRewarded([reward] { RewardConsumed(reward); });
}

void BrezzoAdsHandler::ShowBanner() { Quillon::AdsManager::ShowBanner(); }

void BrezzoAdsHandler::HideBanner() { Quillon::AdsManager::HideBanner(); }

void BrezzoAdsHandler::RewardedAdLoaded() { OnRewardedAdLoaded->Raise(); }

void BrezzoAdsHandler::RewardConsumed(const RewardType& reward) {
    PlayerController* player = PlayerController::instance.Get();
    if (!player) {
        // The ad was watched between two areas: there is no tornado to boost.
        Platform::Log::Warning("BrezzoAdsHandler: a rewarded ad of kind " +
                               std::to_string(static_cast<int>(reward.myReward)) +
                               " was watched with no player in play; nothing is granted");
        return;
    }
    switch (reward.myReward) {
        case RewardAdTypes::Star: player->AddDiamondFromReward(reward.StarCount); break;
        case RewardAdTypes::Speed: player->UpdateSpeedWithReward(reward.SpeedMultipler); break;
        case RewardAdTypes::Size: player->SetRewardedSize(); break;
        case RewardAdTypes::Capacity: player->UpdateCapacityWithReward(); break;
        // Money and Custom grant nothing here, nor does a kind the game does
        // not know.
        default: break;
    }
}
