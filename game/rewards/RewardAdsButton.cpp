/*
 * Keeps a rewarded-ad button in step with ad availability. Awake hooks the click, OnEnable sets
 * the state from a direct query, and the events subscribed in Start update it from then on. Each
 * change goes through SetButtonInteractive, so the button, caption and loading indicator switch
 * together.
 */
#include "game/rewards/RewardAdsButton.h"

#include "game/rewards/BrezzoAdsHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace {
// The key pairs the button's address with a name, so OnDestroy can rebuild it to unsubscribe, and
// several buttons can listen side by side.
Platform::Services::HandlerKey LoadedKey(const RewardAdsButton* button) { return {button, "RewardedLoaded"}; }
Platform::Services::HandlerKey ConsumedKey(const RewardAdsButton* button) { return {button, "RewardedConsumed"}; }
}  // namespace

void RewardAdsButton::Awake() {
    _button = GetComponent<Platform::Button>();
    if (_button) _clickListener = _button->OnClick().AddListener([this] { ConsumeReward(); });
}

void RewardAdsButton::Start() {
    const Platform::Handle<RewardAdsButton> self(this);
    BrezzoAdsHandler::OnRewardedAdLoaded->Subscribe(LoadedKey(this), [self] {
        if (self) self->RewardedLoaded();
    });
    BrezzoAdsHandler::OnRewardeConsumed->Subscribe(ConsumedKey(this), [self] {
        if (self) self->RewardedConsumed();
    });
}

void RewardAdsButton::OnEnable() {
    _button = GetComponent<Platform::Button>();
    // With no live handler the button starts disabled, without asking the ads manager.
    SetButtonInteractive(BrezzoAdsHandler::instance ? BrezzoAdsHandler::rAdsLoaded() : false);
}

void RewardAdsButton::OnDestroy() {
    BrezzoAdsHandler::OnRewardedAdLoaded->Unsubscribe(LoadedKey(this));
    BrezzoAdsHandler::OnRewardeConsumed->Unsubscribe(ConsumedKey(this));
    // Id 0 means Awake added no listener, even if OnEnable found a button later.
    if (_button && _clickListener != 0) _button->OnClick().RemoveListener(_clickListener);
}

void RewardAdsButton::ConsumeReward() {
    BrezzoAdsHandler::ShowRewardedAd(myReward);
    // Until the next ad has loaded: a second press would replace the reward
    // waiting for this one.
    SetButtonInteractive(false);
}

void RewardAdsButton::RewardedLoaded() { SetButtonInteractive(true); }

void RewardAdsButton::RewardedConsumed() { SetButtonInteractive(false); }

void RewardAdsButton::SetButtonInteractive(bool status) {
    if (_button) _button->SetInteractable(status);
    if (freeText) freeText->GetSceneObject().SetActive(status);
    if (LoadingAnim) LoadingAnim->SetActive(!status);
}
