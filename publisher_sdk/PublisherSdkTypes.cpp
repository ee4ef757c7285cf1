/*
 * Describes the SDK's settings to the content registry: two enums, the AdSettings record and the
 * VimsySettings asset that contains it. Each field is tied to a text name, a member pointer and,
 * where useful, attributes for its label, range or visibility. DescribeAdSettings does this for
 * the record and is handed to the registry by RegisterPublisherSdkTypes, the one entry point.
 */
#include "publisher_sdk/PublisherSdkTypes.h"

#include <string>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "publisher_sdk/DrawIfAttribute.h"
#include "publisher_sdk/LabelOverrideAttribute.h"
#include "publisher_sdk/VimsySettings.h"

namespace Quillon {

using Platform::FieldAttribute;
using Platform::Services::BannerPosition;

namespace {
// Carries a section title as a custom attribute. It is attached to the first field of a platform's
// group, so moving that field moves the heading with it.
FieldAttribute Header(const char* text) { return FieldAttribute::Custom("header", text); }

void DescribeAdSettings(Platform::TypeBuilder<AdSettings>& type) {
    // The first string names the controlling bool field as text, which the compiler cannot check
    // against the member. Renaming the field "iOS_has_IS" below therefore means changing it here
    // as well, and likewise for the other five.
    const DrawIfAttribute iosInterstitial{"iOS_has_IS", "IS Ad Unit ID"};
    const DrawIfAttribute iosRewarded{"iOS_has_RV", "RV Ad Unit ID"};
    const DrawIfAttribute iosBanner{"iOS_has_BN", "BN Ad Unit ID"};
    const DrawIfAttribute androidInterstitial{"AOS_has_IS", "IS Ad Unit ID"};
    const DrawIfAttribute androidRewarded{"AOS_has_RV", "RV Ad Unit ID"};
    const DrawIfAttribute androidBanner{"AOS_has_BN", "BN Ad Unit ID"};
    // The two timing fields carry limits in seconds: delay from 0 to 10 and interstitialInterval
    // from 5 to 120, so an interval of 3 lies outside its range. Below them each unit id directly
    // follows the flag that reveals it. Condition and Label are passed as two attributes because
    // one DrawIfAttribute supplies both.
    type.Field("initializeOnLoad", &AdSettings::initializeOnLoad,
               FieldAttribute::Tooltip("Starts the ads manager with every ad kind as soon as the mediation SDK is "
                                       "ready. A game that initialises the ads manager itself must set this to false."))
        .Field("showBannerOnLoad", &AdSettings::showBannerOnLoad)
        .Field("adInitializationOrder", &AdSettings::adInitializationOrder)
        .Field("delay", &AdSettings::delay, FieldAttribute::Range(0.0, 10.0, "seconds"))
        .Field("interstitialInterval", &AdSettings::interstitialInterval, FieldAttribute::Range(5.0, 120.0, "seconds"))
        .Field("bannerPosition", &AdSettings::bannerPosition)
        .Field("iOS_has_IS", &AdSettings::iOS_has_IS, Header("iOS"), LabelOverrideAttribute{"IS"})
        .Field("iOS_IS_AdUnitID", &AdSettings::iOS_IS_AdUnitID, iosInterstitial.Condition(), iosInterstitial.Label())
        .Field("iOS_has_RV", &AdSettings::iOS_has_RV, LabelOverrideAttribute{"RV"})
        .Field("iOS_RV_AdUnitID", &AdSettings::iOS_RV_AdUnitID, iosRewarded.Condition(), iosRewarded.Label())
        .Field("iOS_has_BN", &AdSettings::iOS_has_BN, LabelOverrideAttribute{"BN"})
        .Field("iOS_BN_AdUnitID", &AdSettings::iOS_BN_AdUnitID, iosBanner.Condition(), iosBanner.Label())
        .Field("AOS_has_IS", &AdSettings::AOS_has_IS, Header("Android"), LabelOverrideAttribute{"IS"})
        .Field("AOS_IS_AdUnitID", &AdSettings::AOS_IS_AdUnitID, androidInterstitial.Condition(),
               androidInterstitial.Label())
        .Field("AOS_has_RV", &AdSettings::AOS_has_RV, LabelOverrideAttribute{"RV"})
        .Field("AOS_RV_AdUnitID", &AdSettings::AOS_RV_AdUnitID, androidRewarded.Condition(), androidRewarded.Label())
        .Field("AOS_has_BN", &AdSettings::AOS_has_BN, LabelOverrideAttribute{"BN"})
        .Field("AOS_BN_AdUnitID", &AdSettings::AOS_BN_AdUnitID, androidBanner.Condition(), androidBanner.Label());
}
}  // namespace

// Goes from the inside out: the enums, then the record whose fields use them, then the asset that
// holds the record. A type is thus registered ahead of the one that refers to it.
void RegisterPublisherSdkTypes() {
    auto& registry = Platform::TypeRegistry::Instance();
    // Pairs each enumerator with the text the registry knows it by, since C++ keeps no enumerator
    // names at run time. A new order needs its own entry here.
    registry.RegisterEnum<AdInitializationOrder>("AdInitializationOrder",
                                                 {{"Inter_Reward_Banner", AdInitializationOrder::Inter_Reward_Banner},
                                                  {"Inter_Banner_Reward", AdInitializationOrder::Inter_Banner_Reward},
                                                  {"Reward_Inter_Banner", AdInitializationOrder::Reward_Inter_Banner},
                                                  {"Reward_Banner_Inter", AdInitializationOrder::Reward_Banner_Inter},
                                                  {"Banner_Inter_Reward", AdInitializationOrder::Banner_Inter_Reward},
                                                  {"Banner_Reward_Inter", AdInitializationOrder::Banner_Reward_Inter}});
    // This enum belongs to the platform's ad services, but it is registered here with the settings
    // that use it.
    registry.RegisterEnum<BannerPosition>("BannerPosition", {{"TopLeft", BannerPosition::TopLeft},
                                                             {"TopCenter", BannerPosition::TopCenter},
                                                             {"TopRight", BannerPosition::TopRight},
                                                             {"Centered", BannerPosition::Centered},
                                                             {"CenterLeft", BannerPosition::CenterLeft},
                                                             {"CenterRight", BannerPosition::CenterRight},
                                                             {"BottomLeft", BannerPosition::BottomLeft},
                                                             {"BottomCenter", BannerPosition::BottomCenter},
                                                             {"BottomRight", BannerPosition::BottomRight}});
    registry.RegisterRecord<AdSettings>("AdSettings", &DescribeAdSettings);
    // The nested record appears as a single field: its own fields, labels and ranges come from
    // DescribeAdSettings and are not repeated.
    registry.RegisterAsset<VimsySettings>("VimsySettings", [](Platform::TypeBuilder<VimsySettings>& type) {
        type.Field("verboseLogging", &VimsySettings::verboseLogging, LabelOverrideAttribute{"Enable verbose logging"})
            .Field("adSettings", &VimsySettings::adSettings, LabelOverrideAttribute{"Ad Settings"});
    });
}

}  // namespace Quillon
