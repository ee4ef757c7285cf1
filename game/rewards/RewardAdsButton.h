#pragma once

#include <cstdint>

#include "game/rewards/RewardType.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace Platform {
class Button;
class TextLabel;
}  // namespace Platform

// A button that offers a rewarded ad for its reward. It is interactable
// only while a rewarded ad is ready: from its enable-time check, again on
// every rewarded-ad-loaded event, and no longer once pressed.
class RewardAdsButton : public Platform::Behaviour {
public:
    // What this button grants; set in the level data, or replaced at run time
    // by the world ad panel and the upgrade card.
    RewardType myReward;
    // The button of the same object; taken when created and when enabled.
    Platform::Handle<Platform::Button> _button;
    // Optional: a caption shown only while the button is interactable.
    Platform::Handle<Platform::TextLabel> freeText;
    // Optional: a loading indicator shown only while it is not.
    Platform::Handle<Platform::SceneObject> LoadingAnim;

    void SetReward(const RewardType& newReward) { myReward = newReward; }
    // The button's click.
    void ConsumeReward();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RewardedLoaded();
    void RewardedConsumed();
    void SetButtonInteractive(bool status);

    std::uint64_t _clickListener = 0;
};
