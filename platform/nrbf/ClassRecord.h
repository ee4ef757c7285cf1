#pragma once

#include "platform/nrbf/Primitive.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Nrbf {

// A flat object for the writer: a class whose members are primitives or
// strings (a string member may be null). Members are written in this order.
struct ClassRecord {
    using String = std::optional<std::string>;

    struct Member {
        std::string name;
        std::variant<Primitive, String> value;
    };

    std::string className;
    // The library the class belongs to; none for a system class.
    std::optional<std::string> libraryName;
    std::vector<Member> members;
};

}  // namespace Platform::Nrbf
