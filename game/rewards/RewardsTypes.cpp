#include "game/rewards/RewardsTypes.h"

#include <cmath>

#include "game/rewards/AdButton.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "game/rewards/RewardType.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace {

void ValidateReward(const RewardType& reward, Platform::ReadContext& context) {
    if (reward.StarCount < 0)
        context.FieldError("StarCount",
                           "a diamond count cannot be negative, found " + std::to_string(reward.StarCount));
    // The boost multiplies the tornado's speed by it: 0 stops the tornado for
    // 30 seconds, a negative factor drives it backwards.
    if (!(reward.SpeedMultipler > 0.0f) || !std::isfinite(reward.SpeedMultipler))
        context.FieldError("SpeedMultipler",
                           "must be a speed factor above 0, found " + Platform::NumberText(reward.SpeedMultipler));
}

void ValidateAdButton(const AdButton& button, Platform::ReadContext& context) {
    Platform::RequireSet(button._button, "_button", context);
}

}  // namespace

void RegisterRewardsTypes() {
    Platform::RegisterUiTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterEnum<RewardAdTypes>("RewardAdTypes", {{"Star", RewardAdTypes::Star},
                                                           {"Speed", RewardAdTypes::Speed},
                                                           {"Size", RewardAdTypes::Size},
                                                           {"Capacity", RewardAdTypes::Capacity},
                                                           {"Money", RewardAdTypes::Money},
                                                           {"Custom", RewardAdTypes::Custom}});
    registry.RegisterRecord<RewardType>("RewardType", [](Platform::TypeBuilder<RewardType>& type) {
        type.Field("myReward", &RewardType::myReward)
            .Field("StarCount", &RewardType::StarCount)
            .Field("SpeedMultipler", &RewardType::SpeedMultipler)
            .Field("SizeMultipler", &RewardType::SizeMultipler)
            .Field("CapacityMultipler", &RewardType::CapacityMultipler)
            .Field("MoneyCount", &RewardType::MoneyCount)
            .Field("Duration", &RewardType::Duration)
            .Field("upgradeIndex", &RewardType::upgradeIndex)
            .Validate(&ValidateReward);
    });
    registry.RegisterComponent<BrezzoAdsHandler>("BrezzoAdsHandler", [](Platform::TypeBuilder<BrezzoAdsHandler>& type) {
        type.Field("intersititialAdTimer", &BrezzoAdsHandler::intersititialAdTimer)
            .Field("adPeriod", &BrezzoAdsHandler::adPeriod)
            .Method("ShowInterstitial", &BrezzoAdsHandler::ShowInterstitial);
    });
    registry.RegisterComponent<RewardAdsButton>("RewardAdsButton", [](Platform::TypeBuilder<RewardAdsButton>& type) {
        type.Field("myReward", &RewardAdsButton::myReward)
            .Field("_button", &RewardAdsButton::_button)
            .Field("freeText", &RewardAdsButton::freeText)
            .Field("LoadingAnim", &RewardAdsButton::LoadingAnim)
            .Method("ConsumeReward", &RewardAdsButton::ConsumeReward);
    });
    registry.RegisterComponent<AdButton>("AdButton", [](Platform::TypeBuilder<AdButton>& type) {
        type.Field("_button", &AdButton::_button)
            .Method("OnButtonPressed", &AdButton::OnButtonPressed)
            .Validate(&ValidateAdButton);
    });
}
