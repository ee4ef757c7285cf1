#pragma once

#include <string>

#include "platform/content/FieldAttribute.h"

namespace Quillon {

// Field metadata for the settings editor and the content checker: draw the
// field only while the bool field `comparedPropertyName` is true, labelled
// `displayName`. Registered as the content layer's draw-if and label
// attributes.
struct DrawIfAttribute {
    std::string comparedPropertyName;
    std::string displayName;

    Platform::FieldAttribute Condition() const { return Platform::FieldAttribute::DrawIf(comparedPropertyName, true); }
    Platform::FieldAttribute Label() const { return Platform::FieldAttribute::Label(displayName); }
};

}  // namespace Quillon
