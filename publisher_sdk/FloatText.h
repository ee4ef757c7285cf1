#pragma once

#include <string>

namespace Quillon {

// A float as log lines write it: the shortest text that reads back as the
// same value ("15", "14.5", "0.1").
std::string FloatText(float value);

}  // namespace Quillon
