/*
 * Describes the reward kinds to the content layer, so that their fields and methods can be
 * addressed by name, and attaches the checks that report unusable level data. RegisterRewardsTypes
 * goes from the small to the composed: the reward enum, then the record holding it, then the
 * components that embed the record or work with it. It also tells the layers below where to find
 * the boost pickups. The two validators run later, on components that have been read, and report
 * through the ReadContext.
 */
#include "game/rewards/RewardsTypes.h"

#include <cmath>

#include "game/rewards/AdButton.h"
#include "game/rewards/AdPickupWorld.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "game/rewards/RewardType.h"
#include "game/rewards/UI_WorldAdvertisement.h"
#include "game/rewards/WorldAdHandler.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace {

// Reports at most one problem with the volume, missing or solid, since the second test needs a
// volume to ask. The reward check stands apart from it, so one pickup can produce two errors.
void ValidatePickup(const AdPickupWorld& pickup, Platform::ReadContext& context) {
    // The panel opens on the tornado's contact with the pickup's own volume.
    const Platform::Collider* volume = pickup.GetSceneObject().GetComponent<Platform::Collider>();
    if (!volume)
        context.Error("the world ad pickup \"" + pickup.GetSceneObject().Name() +
                      "\" has no trigger volume on its object: the tornado could never reach its offer");
    else if (!volume->IsTrigger())
        context.Error("the world ad pickup \"" + pickup.GetSceneObject().Name() +
                      "\" has a solid volume: it must be a trigger so the tornado can drive into it");
    // A reward left out reads as zero diamonds: an ad watched for nothing.
    if (pickup.rewardType.myReward == RewardAdTypes::Star && pickup.rewardType.StarCount == 0)
        context.FieldError("rewardType", "grants nothing (a Star reward of 0 diamonds): set the pickup's reward");
}

void ValidateWorldAds(const WorldAdHandler& handler, Platform::ReadContext& context) {
    Platform::RequireEntries(handler.pickups, "pickups", context);
}

}  // namespace

void RegisterRewardsTypes() {
    Platform::RegisterUiTypes();
    // The lambda reads WorldAdHandler::instance when it is called, not at registration, so it can
    // be set up before a handler exists. It yields null while there is none, and callers must
    // allow for that.
    Platform::Reach<BoostPickups>::From([]() -> BoostPickups* { return WorldAdHandler::instance.Get(); });
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    // The strings are the names by which data refers to the kinds. Keep them in step with the
    // enum: a kind added there needs its entry here as well.
    registry.RegisterEnum<RewardAdTypes>("RewardAdTypes", {{"Star", RewardAdTypes::Star},
                                                           {"Speed", RewardAdTypes::Speed},
                                                           {"Size", RewardAdTypes::Size},
                                                           {"Capacity", RewardAdTypes::Capacity},
                                                           {"Money", RewardAdTypes::Money},
                                                           {"Custom", RewardAdTypes::Custom}});
    registry.RegisterRecord<RewardType>("RewardType", [](Platform::TypeBuilder<RewardType>& type) {
        // StarCount may be 0 here because the other kinds leave it so; only ValidatePickup rejects
        // a Star reward of 0. SpeedMultipler starts at 0.01, which keeps a zero factor out of the
        // range. Duration has no range, and its default is -1.
        type.Field("myReward", &RewardType::myReward)
            .Field("StarCount", &RewardType::StarCount, Platform::FieldAttribute::Range(0.0, 100000.0))
            .Field("SpeedMultipler", &RewardType::SpeedMultipler, Platform::FieldAttribute::Range(0.01, 100.0))
            .Field("SizeMultipler", &RewardType::SizeMultipler, Platform::FieldAttribute::Range(0.0, 100.0))
            .Field("CapacityMultipler", &RewardType::CapacityMultipler, Platform::FieldAttribute::Range(0.0, 100.0))
            .Field("MoneyCount", &RewardType::MoneyCount, Platform::FieldAttribute::Range(0.0, 100000.0))
            .Field("Duration", &RewardType::Duration)
            .Field("upgradeIndex", &RewardType::upgradeIndex);
    });
    registry.RegisterComponent<BrezzoAdsHandler>("BrezzoAdsHandler", [](Platform::TypeBuilder<BrezzoAdsHandler>& type) {
        // The running timer is a field too, so data can shorten the first wait: with adPeriod at
        // 90 and the timer at 60, the first request falls due after just over 30 seconds. An
        // adPeriod of 0 is within the range and makes a request due on every frame that advances
        // time.
        type.Field("intersititialAdTimer", &BrezzoAdsHandler::intersititialAdTimer)
            .Field("adPeriod", &BrezzoAdsHandler::adPeriod, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Method("ShowInterstitial", &BrezzoAdsHandler::ShowInterstitial);
    });
    registry.RegisterComponent<RewardAdsButton>("RewardAdsButton", [](Platform::TypeBuilder<RewardAdsButton>& type) {
        // None of the references is marked as required: Awake and OnEnable fetch _button from the
        // same object, replacing what was set here, and SetButtonInteractive tests each reference
        // before using it.
        type.Field("myReward", &RewardAdsButton::myReward)
            .Field("_button", &RewardAdsButton::_button)
            .Field("freeText", &RewardAdsButton::freeText)
            .Field("LoadingAnim", &RewardAdsButton::LoadingAnim)
            .Method("ConsumeReward", &RewardAdsButton::ConsumeReward);
    });
    registry.RegisterComponent<AdButton>("AdButton", [](Platform::TypeBuilder<AdButton>& type) {
        // Unlike RewardAdsButton, this class never looks for its button, so the reference has to
        // come from the data.
        type.Field("_button", &AdButton::_button, Platform::FieldAttribute::Required())
            .Method("OnButtonPressed", &AdButton::OnButtonPressed);
    });
    registry.RegisterComponent<AdPickupWorld>("AdPickupWorld", [](Platform::TypeBuilder<AdPickupWorld>& type) {
        type.Field("rewardType", &AdPickupWorld::rewardType)
            .Method("HideFromWorld", &AdPickupWorld::HideFromWorld)
            .Method("ShowInWorld", &AdPickupWorld::ShowInWorld)
            .Validate(&ValidatePickup);
    });
    registry.RegisterComponent<WorldAdHandler>("WorldAdHandler", [](Platform::TypeBuilder<WorldAdHandler>& type) {
        type.Field("pickups", &WorldAdHandler::pickups)
            .Method("CloseAllSpeedUpgrades", &WorldAdHandler::CloseAllSpeedUpgrades)
            .Method("CloseAllSizeUpgrades", &WorldAdHandler::CloseAllSizeUpgrades)
            .Method("CloseAllCapacityUpgrades", &WorldAdHandler::CloseAllCapacityUpgrades)
            .Validate(&ValidateWorldAds);
    });
    registry.RegisterComponent<UI_WorldAdvertisement>(
        "UI_WorldAdvertisement", [](Platform::TypeBuilder<UI_WorldAdvertisement>& type) {
            // The panel, its image and its button must be set. The images for the single reward
            // kinds carry no such mark, so a panel may leave some of them out.
            type.Field("adPanel", &UI_WorldAdvertisement::adPanel, Platform::FieldAttribute::Required())
                .Field("adPanelImage", &UI_WorldAdvertisement::adPanelImage, Platform::FieldAttribute::Required())
                .Field("mybutton", &UI_WorldAdvertisement::mybutton, Platform::FieldAttribute::Required())
                .Field("starImage", &UI_WorldAdvertisement::starImage)
                .Field("speedImage", &UI_WorldAdvertisement::speedImage)
                .Field("sizeImage", &UI_WorldAdvertisement::sizeImage)
                .Field("capacityImage", &UI_WorldAdvertisement::capacityImage)
                .Field("moneyImage", &UI_WorldAdvertisement::moneyImage)
                .Field("customImage", &UI_WorldAdvertisement::customImage)
                .Method("CloseWorldAdUI", &UI_WorldAdvertisement::CloseWorldAdUI)
                .Method("RemoveWorldPickup", &UI_WorldAdvertisement::RemoveWorldPickup);
        });
}
