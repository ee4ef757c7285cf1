#pragma once

#include <string>

namespace Quillon {

// Field metadata for the settings editor and the content checker: draw the
// field only while the bool field `comparedPropertyName` is true, labelled
// `displayName`.
struct DrawIfAttribute {
    std::string comparedPropertyName;
    std::string displayName;
};

}  // namespace Quillon
