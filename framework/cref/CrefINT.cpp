/*
 * Shows the 32-bit value as plain decimal digits, without grouping.
 */
#include "framework/cref/CrefINT.h"

namespace Nolvo::Cref {

std::string CrefINT::ToString() const { return std::to_string(_value); }

}  // namespace Nolvo::Cref
