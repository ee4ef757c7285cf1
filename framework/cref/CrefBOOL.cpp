/*
 * Shows a boolean variable as the capitalised words True and False.
 */
#include "framework/cref/CrefBOOL.h"

namespace Nolvo::Cref {

std::string CrefBOOL::ToString() const { return _value ? "True" : "False"; }

}  // namespace Nolvo::Cref
