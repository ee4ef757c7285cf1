#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace Platform {

// Why a text is no usable JSON document, and where.
struct JsonTextError {
    std::size_t line = 1;
    std::size_t column = 1;
    std::string message;  // "malformed JSON: ..." or "nested deeper than ..."
};

// Parses a content file's text (comments allowed). Every failure is a
// JsonTextError with its position, numbers too large for a double
// ("1e999") included; objects and lists nested deeper than `deepest` are
// refused before they are built, so no later recursive walk over the
// document can run out of stack.
std::variant<nlohmann::json, JsonTextError> ParseJsonText(std::string_view text, std::size_t deepest);

}  // namespace Platform
