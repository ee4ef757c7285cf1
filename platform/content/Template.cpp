#include "platform/content/Template.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistry.h"

namespace Platform {

Template::Template(const ContentLibrary& library, std::string file, nlohmann::json root)
    : _library(library), _file(std::move(file)), _root(std::move(root)) {}

bool Template::RootHas(const TypeInfo& kind) const {
    // A root made from another template carries that template's root; the
    // depth bound stops a template that contains itself.
    const nlohmann::json* node = &_root;
    for (int depth = 0; depth < 32 && node->is_object(); ++depth) {
        if (const auto nested = node->find("template"); nested != node->end()) {
            const Template* inner = nested->is_string() ? _library.FindTemplate(nested->get<std::string>()) : nullptr;
            if (!inner) return false;
            node = &inner->Root();
            continue;
        }
        const auto components = node->find("components");
        if (components == node->end() || !components->is_array()) return false;
        for (const auto& component : *components) {
            const auto type = component.is_object() ? component.find("type") : component.end();
            if (type == component.end() || !type->is_string()) continue;
            const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
            if (!info || !info->makeComponent) continue;
            // The made component answers for C++ derivation too, which a
            // kind need not spell out as a registered base.
            const auto probe = info->makeComponent();
            if (kind.self && kind.self(*probe)) return true;
        }
        return false;
    }
    return false;
}

}  // namespace Platform
