#pragma once

#include <cstdint>
#include <limits>

namespace Nolvo::Core {

// Money, diamonds and prices are unsigned 64-bit and grow from area to area
// without bound. Wrapping round at the top would turn the largest balance
// or price into a small one, so they stop at the top of the range instead,
// and never go below nothing.
inline constexpr std::uint64_t largestAmount = std::numeric_limits<std::uint64_t>::max();

constexpr std::uint64_t SaturatingAdd(std::uint64_t amount, std::uint64_t more) {
    return more > largestAmount - amount ? largestAmount : amount + more;
}

constexpr std::uint64_t FlooredSubtract(std::uint64_t amount, std::uint64_t less) {
    return less > amount ? 0 : amount - less;
}

// amount × numerator ÷ denominator, exact whatever the size of the product,
// and the largest amount when the result is above it. The denominator is
// above 0.
constexpr std::uint64_t ScaledBy(std::uint64_t amount, std::uint64_t numerator, std::uint64_t denominator) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(amount) * numerator / denominator;
    return scaled > largestAmount ? largestAmount : static_cast<std::uint64_t>(scaled);
}

}  // namespace Nolvo::Core
