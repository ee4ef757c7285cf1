#pragma once

#include <cstdint>

namespace Quillon {

// A start-up fix: tells one ad network's SDK, through the Java bridge, to let
// players skip its interstitials after a few seconds. Runs before the first
// scene; a build without that network only logs why it could not.
class SkipOffsetWorkaround {
public:
    static constexpr std::int32_t INTERSTITIAL_SKIP_OFFSET = 5;

    static void SetOffset();
};

}  // namespace Quillon
