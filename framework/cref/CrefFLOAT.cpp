/*
 * Turns the float into text through the general number format.
 */
#include "framework/cref/CrefFLOAT.h"

#include "framework/cref/GeneralNumberFormat.h"

namespace Nolvo::Cref {

std::string CrefFLOAT::ToString() const { return FormatGeneral(_value); }

}  // namespace Nolvo::Cref
