#pragma once

#include <string>

#include "platform/content/FieldAttribute.h"

namespace Quillon {

// Field metadata: show the field under `displayName` instead of its own name.
struct LabelOverrideAttribute {
    std::string displayName;

    operator Platform::FieldAttribute() const { return Platform::FieldAttribute::Label(displayName); }
};

}  // namespace Quillon
