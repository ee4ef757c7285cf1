#include "framework/cref/CrefINT.h"

#include <algorithm>

namespace Nolvo::Cref {

std::string CrefINT::ToString() const { return std::to_string(_value); }

std::int32_t CrefINT::ValueWithin(std::int32_t lowest, std::int32_t highest) const {
    const std::int32_t kept = std::clamp(_value, lowest, highest);
    if (kept != _value)
        ReportOutOfRange(std::to_string(_value), std::to_string(lowest) + " to " + std::to_string(highest),
                         std::to_string(kept));
    return kept;
}

}  // namespace Nolvo::Cref
