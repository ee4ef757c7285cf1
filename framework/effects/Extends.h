#pragma once

#include <cstdint>
#include <string>

namespace Nolvo::Genericsystems {

// Small utility operations shared by the game's behaviours.
class Extends {
public:
    // The short money text: the digits below 1000, else the amount in
    // thousands, millions or billions with two decimals and " K", " M" or
    // " B" (1500 gives "1.50 K"). The quotient is worked out in 32-bit
    // floating point, so very large amounts show only 7 significant digits.
    static std::string ToMoneyString(std::uint64_t value);
};

}  // namespace Nolvo::Genericsystems
