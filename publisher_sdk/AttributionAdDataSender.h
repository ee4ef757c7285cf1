#pragma once

#include <cstdint>
#include <string>

#include "platform/services/AdInfo.h"

namespace Quillon {

// Forwards every paid ad impression to the attribution SDK, and sends
// milestone events at a few impression counts of the process.
class AttributionAdDataSender {
public:
    static std::int32_t IS_COUNT;
    static std::int32_t RV_COUNT;

    // The mediation SDK's revenue-paid handler; `adUnitId` is not read.
    static void SendAdData(const std::string& adUnitId, const Platform::Services::AdInfo& info);
    static void Reset() { IS_COUNT = RV_COUNT = 0; }
};

}  // namespace Quillon
