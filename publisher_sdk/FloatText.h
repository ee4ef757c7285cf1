#pragma once

#include <string>

namespace Quillon {

// A float in the default text form of the SDK's log lines: the shortest
// digits that read back as the same value, written plainly from 0.0001 up to
// below 10^7 ("15", "14.5", "0.0005") and in scientific form outside that
// ("1E-05", "2.5E+07").
std::string FloatText(float value);

}  // namespace Quillon
