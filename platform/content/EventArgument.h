#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/runtime/Handle.h"

namespace Platform {

// The optional argument of one call of an inspector event.
using EventArgument = std::variant<std::monostate, std::int32_t, float, std::string, bool, Handle<EngineObject>>;

enum class ArgumentKind : std::uint8_t { None, Int, Float, String, Bool, Object };

}  // namespace Platform
