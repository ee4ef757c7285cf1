/*
 * Reads members of a JSON document without throwing on an unexpected shape. The other lookups
 * build on Member, which tests for an object before it searches, and CollectComponents walks a
 * whole object tree with it. Results are pointers and views into the document, so they last only
 * while it lives unchanged.
 */
#include "platform/content/JsonLookup.h"

namespace Platform {

const nlohmann::json* Member(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

std::string_view TextMember(const nlohmann::json& node, std::string_view key) {
    const nlohmann::json* value = Member(node, key);
    // get_ref gives the stored string itself; a view of a temporary copy would dangle.
    return value && value->is_string() ? std::string_view(value->get_ref<const std::string&>()) : std::string_view();
}

const nlohmann::json* FieldOf(const nlohmann::json& component, std::string_view field) {
    const nlohmann::json* fields = Member(component, "fields");
    return fields ? Member(*fields, field) : nullptr;
}

std::string_view TextField(const nlohmann::json& component, std::string_view field) {
    const nlohmann::json* fields = Member(component, "fields");
    return fields ? TextMember(*fields, field) : std::string_view();
}

void CollectComponents(const nlohmann::json& object, const std::string& path, std::vector<LocatedNode>& out) {
    if (const nlohmann::json* components = Member(object, "components"); components && components->is_array())
        for (std::size_t i = 0; i < components->size(); ++i)
            if ((*components)[i].is_object())
                out.push_back({&(*components)[i], path + "/components/" + std::to_string(i)});
    if (const nlohmann::json* children = Member(object, "children"); children && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CollectComponents((*children)[i], path + "/children/" + std::to_string(i), out);
}

}  // namespace Platform
