/*
 * Turns one paid impression into a revenue record for the attribution SDK, then raises a counter
 * for its ad format that may trigger a milestone event. The counters are static and start from
 * zero after Reset.
 */
#include "publisher_sdk/AttributionAdDataSender.h"

#include "platform/services/Attribution.h"
#include "platform/services/BuildSettings.h"
#include "publisher_sdk/PublisherBuildSettings.h"

namespace Quillon {

std::int32_t AttributionAdDataSender::IS_COUNT = 0;
std::int32_t AttributionAdDataSender::RV_COUNT = 0;

void AttributionAdDataSender::SendAdData(const std::string&, const Platform::Services::AdInfo& info) {
    auto& attribution = Platform::Services::Attribution::Instance();
    Platform::Services::AttributionAdRevenue record;
    // A missing setting gives an empty source instead of stopping the report.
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
        RV_COUNT += 1;
        // Counted before the test, so the first rewarded impression sends RV_1, the second nothing
        // and the third RV_3.
        if (RV_COUNT == 1 || RV_COUNT == 3 || RV_COUNT == 10) attribution.TrackEvent("RV_" + std::to_string(RV_COUNT));
    } else if (info.adFormat == "INTER") {
        IS_COUNT += 1;
        if (IS_COUNT == 3 || IS_COUNT == 5 || IS_COUNT == 10) attribution.TrackEvent("IS_" + std::to_string(IS_COUNT));
    }
}

}  // namespace Quillon
