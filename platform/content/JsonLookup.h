#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// Lookups for checks that walk a content document after it was loaded. The
// loader has already reported a document of the wrong shape, so here a node
// that is no object, a member that is missing and a member of another kind
// all read as absent: a check never throws on a file it was given to judge.

// The member `key` of `node`, or none.
const nlohmann::json* Member(const nlohmann::json& node, std::string_view key);

// The member `key` of `node` when it is a text, else "".
std::string_view TextMember(const nlohmann::json& node, std::string_view key);

// The field `field` of a component (its "fields" object), or none.
const nlohmann::json* FieldOf(const nlohmann::json& component, std::string_view field);

// The field `field` of a component when it is a text, else "".
std::string_view TextField(const nlohmann::json& component, std::string_view field);

// A node of a document with its JSON pointer inside its file.
struct LocatedNode {
    const nlohmann::json* node;
    std::string path;
};

// Every component (an object in a "components" list) of `object` and of its
// children, in file order; `path` is the pointer to `object`.
void CollectComponents(const nlohmann::json& object, const std::string& path, std::vector<LocatedNode>& out);

}  // namespace Platform
