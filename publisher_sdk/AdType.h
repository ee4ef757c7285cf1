/*
 * Stores ad kinds as bits, so sets can be joined with |, tested with HasFlag and cut down with &
 * and ~.
 */
#pragma once

#include <cstdint>

namespace Quillon {

// The ad kinds, as a flag set.
enum class AdType : std::uint8_t {
    Banner = 1,
    Interstitial = 2,
    Rewarded = 4,
    All = 7,
};

constexpr AdType operator|(AdType a, AdType b) {
    return static_cast<AdType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr AdType operator&(AdType a, AdType b) {
    return static_cast<AdType>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// Masking with 7 keeps the result within the three kinds: ~Banner gives 6.
constexpr AdType operator~(AdType a) { return static_cast<AdType>(~static_cast<std::uint8_t>(a) & 7u); }
constexpr bool HasFlag(AdType set, AdType flag) { return (set & flag) == flag; }

}  // namespace Quillon
