/*
 * Turns the double into text through the general number format.
 */
#include "framework/cref/CrefDOUBLE.h"

#include "framework/cref/GeneralNumberFormat.h"

namespace Nolvo::Cref {

std::string CrefDOUBLE::ToString() const { return FormatGeneral(_value); }

}  // namespace Nolvo::Cref
