#pragma once

#include <string>

namespace Quillon {

// Field metadata: show the field under `displayName` instead of its own name.
struct LabelOverrideAttribute {
    std::string displayName;
};

}  // namespace Quillon
