#pragma once

#include <cstdint>
#include <string>

namespace Platform::Services {

// What the mediation SDK tells about one ad: raised with its load, display
// and revenue events.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED" or "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // USD, for the revenue-paid event
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Handed to the SDK-initialised event.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

// Where the mediation SDK places a banner, in its own numbering.
enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace Platform::Services
