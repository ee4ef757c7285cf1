/*
 * Reports the revenue of each ad impression it is given to the attribution service, then counts
 * rewarded and interstitial impressions and sends an event at chosen counts.
 */
#include "publisher_sdk/AttributionAdDataSender.h"

#include "platform/services/Attribution.h"
#include "platform/services/BuildSettings.h"
#include "publisher_sdk/PublisherBuildSettings.h"

namespace Quillon {

void AttributionAdDataSender::SendAdData(const std::string&, const Platform::Services::AdInfo& info) {
    auto& attribution = Platform::Services::Attribution::Instance();
    Platform::Services::AttributionAdRevenue record;
    // A missing setting leaves the source empty; the record is still sent.
    record.source = Platform::Services::BuildSettings::Current()
                        .Find(PublisherBuildSettings::AttributionMediationPlatform)
                        .value_or(std::string());
    record.currency = "USD";
    record.revenue = info.revenue;
    record.adRevenueUnit = info.adUnitIdentifier;
    record.adRevenueNetwork = info.networkName;
    record.adRevenuePlacement = info.placement;
    attribution.TrackAdRevenue(record);

    if (info.adFormat == "REWARDED") {
        // The count includes this impression, and testing for equality sends each milestone once:
        // the third rewarded ad sends RV_3, the fourth nothing.
        const std::int32_t count = *RV_COUNT += 1;
        if (count == 1 || count == 3 || count == 10) attribution.TrackEvent("RV_" + std::to_string(count));
    } else if (info.adFormat == "INTER") {
        // Interstitials have no event for the first impression; theirs begin with IS_3.
        const std::int32_t count = *IS_COUNT += 1;
        if (count == 3 || count == 5 || count == 10) attribution.TrackEvent("IS_" + std::to_string(count));
    }
}

}  // namespace Quillon
