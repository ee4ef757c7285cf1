/*
 * Rejects a name by scanning for path syntax and control bytes; other bytes, UTF-8 ones included,
 * pass.
 */
#include "platform/content/detail/FileNames.h"

namespace Platform {

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    // Without the unsigned cast, bytes from 0x80 up could be negative and fail the 0x20 test.
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace Platform
