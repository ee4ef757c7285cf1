#pragma once

#include <string_view>

namespace Platform {

// Whether `name` can only name a file directly inside one folder: not empty,
// not "." or "..", no "..", no '/', '\\' or ':' (a drive on some systems),
// no control character. Save files named after authored keys rely on it.
bool IsSafeFileName(std::string_view name);

}  // namespace Platform
