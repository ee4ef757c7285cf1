/*
 * Slides in an offer for one world pickup and puts it away again. Awake must record the panel's
 * resting place before it closes the panel, because closing moves the panel back to that place.
 * Opening copies the pickup's reward into the button, so a press grants what was on offer at that
 * moment.
 */
#include "game/rewards/UI_WorldAdvertisement.h"

#include "game/rewards/AdPickupWorld.h"
#include "game/rewards/RewardAdsButton.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace {
constexpr float slideInSeconds = 0.1f;
}

void UI_WorldAdvertisement::Awake() {
    instance = this;
    startPosAdPanel = adPanel->LocalPosition();
    CloseWorldAdUI();
}

void UI_WorldAdvertisement::OpenWorldAdUI(AdPickupWorld& worldReward) {
    selectedReward = &worldReward;
    GetSceneObject().SetActive(true);
    SetPanelData(worldReward);
    // Ends a slide left from an earlier opening, so that two tweens do not move the panel at once.
    Platform::KillTweens(*adPanel);
    Platform::LocalMoveTo(*adPanel, glm::vec3(0.0f), slideInSeconds);
}

void UI_WorldAdvertisement::CloseWorldAdUI() {
    selectedReward.Reset();
    // A slide still running would go on moving the panel after the reset below.
    Platform::KillTweens(*adPanel);
    adPanel->SetLocalPosition(startPosAdPanel);
    GetSceneObject().SetActive(false);
}

void UI_WorldAdvertisement::SetPanelData(AdPickupWorld& worldReward) {
    switch (worldReward.rewardType.myReward) {
        case RewardAdTypes::Star: adPanelImage->SetSprite(starImage); break;
        case RewardAdTypes::Speed: adPanelImage->SetSprite(speedImage); break;
        case RewardAdTypes::Size: adPanelImage->SetSprite(sizeImage); break;
        case RewardAdTypes::Capacity: adPanelImage->SetSprite(capacityImage); break;
        case RewardAdTypes::Money: adPanelImage->SetSprite(moneyImage); break;
        case RewardAdTypes::Custom: adPanelImage->SetSprite(customImage); break;
        default: Platform::Log::Info("UI_WorldAdvertisement adpanel wrong Image <-> wrong reward"); break;
    }
    // The button grants what this pickup offers.
    mybutton->myReward = worldReward.rewardType;
}

void UI_WorldAdvertisement::RemoveWorldPickup() {
    // The pickup is read before closing clears selectedReward. Being inactive, it becomes a
    // candidate for WorldAdHandler's respawn check.
    if (AdPickupWorld* pickup = selectedReward.Get()) pickup->GetSceneObject().SetActive(false);
    CloseWorldAdUI();
}
