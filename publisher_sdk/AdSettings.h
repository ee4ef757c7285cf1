#pragma once

#include <string>

#include "platform/services/AdInfo.h"
#include "publisher_sdk/AdInitializationOrder.h"

namespace Quillon {

// The ad configuration inside the SDK's settings asset. This is the Android
// build: the accessors read the AOS_ fields; the iOS_ ones are kept only so
// that one asset serves both builds.
struct AdSettings {
    // A game that initialises the ads manager itself must set this to false:
    // its own request may come before the mediation SDK is ready, and then
    // the boot's second one is refused and no unit is ever created. This
    // game's ads handler does, so the shipped settings asset has it off.
    bool initializeOnLoad = true;
    // Also changed at run time by the ads manager's show and hide calls.
    bool showBannerOnLoad = false;
    AdInitializationOrder adInitializationOrder = AdInitializationOrder::Banner_Inter_Reward;
    float delay = 2.0f;                  // seconds between creating one ad kind and the next, 0 to 10
    float interstitialInterval = 45.0f;  // seconds between two interstitials, 5 to 120
    Platform::Services::BannerPosition bannerPosition = Platform::Services::BannerPosition::BottomCenter;

    bool iOS_has_IS = false;
    std::string iOS_IS_AdUnitID;
    bool iOS_has_RV = false;
    std::string iOS_RV_AdUnitID;
    bool iOS_has_BN = false;
    std::string iOS_BN_AdUnitID;

    bool AOS_has_IS = false;
    std::string AOS_IS_AdUnitID;
    bool AOS_has_RV = false;
    std::string AOS_RV_AdUnitID;
    bool AOS_has_BN = false;
    std::string AOS_BN_AdUnitID;

    const std::string& interstitialAdUnitId() const { return AOS_IS_AdUnitID; }
    const std::string& rewardedAdUnitId() const { return AOS_RV_AdUnitID; }
    const std::string& bannerAdUnitId() const { return AOS_BN_AdUnitID; }
    bool hasInterstitial() const { return AOS_has_IS; }
    bool hasRewarded() const { return AOS_has_RV; }
    bool hasBanner() const { return AOS_has_BN; }

    bool HasInterstitialAdUnitID() const { return hasInterstitial() && !interstitialAdUnitId().empty(); }
    bool HadRewardedAdUnitID() const { return hasRewarded() && !rewardedAdUnitId().empty(); }
    bool HasBannerAdUnitID() const { return hasBanner() && !bannerAdUnitId().empty(); }
};

}  // namespace Quillon
