#include "platform/render/MaterialProperty.h"

#include <deque>
#include <unordered_map>

namespace Platform {

namespace {
// The process-wide table of parameter names. A deque keeps the names where
// they are, so the map's views into them stay valid.
struct PropertyTable {
    std::deque<std::string> names;
    std::unordered_map<std::string_view, int> ids;
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}
}  // namespace

int MaterialProperty::Id(std::string_view name) {
    PropertyTable& table = Table();
    if (const auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    const int id = static_cast<int>(table.names.size());
    const std::string& stored = table.names.emplace_back(name);
    table.ids.emplace(stored, id);
    return id;
}

const std::string& MaterialProperty::Name(int id) {
    static const std::string none;
    const PropertyTable& table = Table();
    return id >= 0 && static_cast<std::size_t>(id) < table.names.size() ? table.names[static_cast<std::size_t>(id)]
                                                                        : none;
}

}  // namespace Platform
