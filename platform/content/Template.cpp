#include "platform/content/Template.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistry.h"

namespace Platform {

Template::Template(const ContentLibrary& library, std::string file, nlohmann::json root)
    : _library(library), _file(std::move(file)), _root(std::move(root)) {}

bool Template::RootHas(const TypeInfo& kind) const {
    // A root made from another template carries that template's root
    // components and those its node adds; the depth bound stops a template
    // that contains itself.
    const nlohmann::json* node = &_root;
    for (int depth = 0; depth < 32 && node->is_object(); ++depth) {
        if (const auto components = node->find("components"); components != node->end() && components->is_array())
            for (const auto& component : *components) {
                const auto type = component.is_object() ? component.find("type") : component.end();
                if (type == component.end() || !type->is_string()) continue;
                const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
                if (info && info->DerivesFrom(kind)) return true;
            }
        const auto nested = node->find("template");
        if (nested == node->end() || !nested->is_string()) return false;
        const Template* inner = _library.FindTemplate(nested->get<std::string>());
        if (!inner) return false;
        node = &inner->Root();
    }
    return false;
}

}  // namespace Platform
