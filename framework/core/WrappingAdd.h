#pragma once

#include <cstdint>

namespace Nolvo::Core {

// Levels, counters and scores are 32-bit and wrap around at the top of their
// range, as every other count of the game does. A plain `value + step` would
// be undefined there, and a save file edited or damaged to hold the largest
// index must not make the next advance undefined.
constexpr std::int32_t WrappingAdd(std::int32_t value, std::int32_t step) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(step));
}

}  // namespace Nolvo::Core
