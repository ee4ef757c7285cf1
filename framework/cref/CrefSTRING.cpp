#include "framework/cref/CrefSTRING.h"

namespace Nolvo::Cref {

// A text that is absent has no text form of its own; a label shows it as
// empty, so the empty text stands for it.
std::string CrefSTRING::ToString() const { return _value.value_or(std::string()); }

}  // namespace Nolvo::Cref
