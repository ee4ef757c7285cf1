/*
 * Passes button presses on to the static ads manager and logs when a rewarded ad has loaded or a
 * reward is granted. The panel listens to the manager's loaded event from Start until OnDestroy.
 * Both ends build the same key, which is how the handler is found again for removal.
 */
#include "framework/effects/VimsyAdTestScript.h"

#include "platform/runtime/Logger.h"
#include "publisher_sdk/AdType.h"
#include "publisher_sdk/AdsManager.h"

namespace Nolvo::Genericsystems {

namespace {
// The panel's address in the key keeps the subscriptions of two panels apart.
Platform::Services::HandlerKey ReadyKey(const VimsyAdTestScript* panel) { return {panel, "OnRewarededReady"}; }
}  // namespace

void VimsyAdTestScript::Start() {
    // Removing the key first means that a repeated Start still leaves one handler for this panel.
    Quillon::AdsManager::OnRewardedAdLoaded->Unsubscribe(ReadyKey(this));
    Quillon::AdsManager::OnRewardedAdLoaded->Subscribe(ReadyKey(this), [this] { OnRewarededReady(); });
}

// The ads manager outlives every scene: a panel that goes must take its
// handler with it.
void VimsyAdTestScript::OnDestroy() { Quillon::AdsManager::OnRewardedAdLoaded->Unsubscribe(ReadyKey(this)); }

void VimsyAdTestScript::OnRewarededReady() { Platform::Log::Info("REWARED IS READY"); }

void VimsyAdTestScript::_ShowIS() { Quillon::AdsManager::ShowInterstitial(); }

void VimsyAdTestScript::_ShowRV() {
    if (!_grantReward) _grantReward = [] { Platform::Log::Info("-- grant reward --"); };
    Quillon::AdsManager::ShowRewarded(_grantReward);
}

void VimsyAdTestScript::_ShowBN() { Quillon::AdsManager::ShowBanner(); }

void VimsyAdTestScript::_HideBN() { Quillon::AdsManager::HideBanner(); }

void VimsyAdTestScript::_DisableIS() { Quillon::AdsManager::DisableAdType(Quillon::AdType::Interstitial); }

void VimsyAdTestScript::_DisableRV() { Quillon::AdsManager::DisableAdType(Quillon::AdType::Rewarded); }

void VimsyAdTestScript::_DisableBN() { Quillon::AdsManager::DisableAdType(Quillon::AdType::Banner); }

}  // namespace Nolvo::Genericsystems
