#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// A JSON Schema of one kind of content file ("build", "scene", "template" or
// "asset") from the registered kinds, for editors that check and complete
// JSON as it is typed. Throws std::invalid_argument for another file kind.
nlohmann::json ContentSchema(std::string_view fileKind);

}  // namespace Platform
