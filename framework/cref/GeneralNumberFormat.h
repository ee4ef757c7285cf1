#pragma once

#include <string>

namespace Nolvo::Cref {

// The general numeric format of the invariant culture: the shortest digits
// that read back as the same number, a full stop as decimal separator, and
// exponent notation ("1E+17", "1E-05") once the decimal exponent reaches the
// type's round-trip precision (9 digits for 32 bits, 17 for 64) or falls
// below -5. NaN, Infinity and -Infinity are written as such.
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);

}  // namespace Nolvo::Cref
