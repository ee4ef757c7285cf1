/*
 * Shows the 64-bit value as plain decimal digits, without grouping.
 */
#include "framework/cref/CrefLONG.h"

namespace Nolvo::Cref {

std::string CrefLONG::ToString() const { return std::to_string(_value); }

}  // namespace Nolvo::Cref
