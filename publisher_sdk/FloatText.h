#pragma once

#include <string>

namespace Quillon {

// A float in the default text form of the SDK's log lines, the one current
// .NET (Core 3.0 and later) gives a float with no format: the shortest digits
// that read back as the same value, written plainly from 0.0001 up to nine
// places before the point, or as many as the digits ("15", "0.0005",
// "123456790"), and in scientific form outside that ("1E-05", "1E+09").
std::string FloatText(float value);

}  // namespace Quillon
