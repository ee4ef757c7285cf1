/*
 * Turns a JSON value into text by one recursive walk that appends to a single string. Nested
 * objects and arrays break over lines and indent by depth, while values without nesting go to the
 * library's own compact dump.
 */
#include "tools/areagen/detail/JsonText.h"

#include <algorithm>

namespace Brezzo::AreaGen {

namespace {

bool IsFlat(const nlohmann::ordered_json& array) {
    return std::none_of(array.begin(), array.end(),
                        [](const nlohmann::ordered_json& item) { return item.is_object() || item.is_array(); });
}

// depth is the level of value itself, whose first line the caller has already indented: at depth 1
// members get 4 spaces and the closing brace 2. Empty objects fall through to dump and print as
// {}.
void Write(const nlohmann::ordered_json& value, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, member] : value.items()) {
            out += indent + nlohmann::ordered_json(key).dump() + ": ";
            Write(member, depth + 1, out);
            out += ++i < value.size() ? ",\n" : "\n";
        }
        out += closing + "}";
    } else if (value.is_array() && !value.empty() && !IsFlat(value)) {
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += indent;
            Write(value[i], depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += closing + "]";
    } else if (value.is_array()) {
        out += "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string ToText(const nlohmann::ordered_json& value) {
    std::string out;
    Write(value, 0, out);
    return out + "\n";
}

}  // namespace Brezzo::AreaGen
