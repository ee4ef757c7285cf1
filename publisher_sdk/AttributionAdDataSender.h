#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/RuntimeStatic.h"
#include "platform/services/AdInfo.h"

namespace Quillon {

// Forwards every paid ad impression to the attribution SDK, and sends
// milestone events at a few impression counts of the process (of its
// runtime: each starts counting from 0).
class AttributionAdDataSender {
public:
    static constexpr Platform::RuntimeStatic<std::int32_t, struct InterstitialCountTag> IS_COUNT{};
    static constexpr Platform::RuntimeStatic<std::int32_t, struct RewardedCountTag> RV_COUNT{};

    // The mediation SDK's revenue-paid handler; `adUnitId` is not read.
    static void SendAdData(const std::string& adUnitId, const Platform::Services::AdInfo& info);
};

}  // namespace Quillon
