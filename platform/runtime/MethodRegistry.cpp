#include "platform/runtime/MethodRegistry.h"

namespace Platform {

MethodRegistry& MethodRegistry::Instance() {
    static MethodRegistry registry;
    return registry;
}

void MethodRegistry::Register(std::type_index kind, std::string name, Method method) {
    _kinds[kind].methods.insert_or_assign(std::move(name), std::move(method));
}

void MethodRegistry::SetBase(std::type_index kind, std::type_index base) { _kinds[kind].base = base; }

const MethodRegistry::Method* MethodRegistry::Find(std::type_index kind, std::string_view name) const {
    // A kind may be visited twice only through a cycle of SetBase calls;
    // the depth bound keeps a mistaken registration from hanging.
    for (int depth = 0; depth < 64; ++depth) {
        const auto found = _kinds.find(kind);
        if (found == _kinds.end()) return nullptr;
        if (const auto method = found->second.methods.find(std::string(name)); method != found->second.methods.end())
            return &method->second;
        if (found->second.base == typeid(void)) return nullptr;
        kind = found->second.base;
    }
    return nullptr;
}

}  // namespace Platform
