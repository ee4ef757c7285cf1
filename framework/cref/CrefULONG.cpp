/*
 * Writes the unsigned 64-bit value as plain decimal digits, without grouping.
 */
#include "framework/cref/CrefULONG.h"

namespace Nolvo::Cref {

std::string CrefULONG::ToString() const { return std::to_string(_value); }

}  // namespace Nolvo::Cref
