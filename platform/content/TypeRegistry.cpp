/*
 * Holds the process-wide tables of registered kinds, enums and content validators. Begin finds or
 * adds a kind's entry, Finish checks its fields against its bases, and Forget takes an entry out
 * again. _types owns the TypeInfo objects while _byName points into them, so the two must change
 * together. Enums have a table of their own and are not checked against the names of kinds.
 * Conflicting registrations throw std::logic_error, whereas lookups of unknown names or types
 * return null.
 */
#include "platform/content/TypeRegistry.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/content/Template.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace Platform {

namespace {
std::string Demangle(const std::type_index& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with std::free and
    // not delete. If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use. The constructor runs while this static is being initialised, so the
    // describe functions it passes must not come back through Instance(), as TypeBuilder::Base
    // does.
    static TypeRegistry registry;
    return registry;
}

// The platform's own kinds: every registered kind ends in one of them, and
// their methods are what inspector events most often call.
TypeRegistry::TypeRegistry() {
    // The order counts: a kind comes after the base it names, so Component precedes Transform and
    // Behaviour, and Asset precedes Template.
    Register<EngineObject, void>("EngineObject", TypeCategory::Builtin, [](TypeBuilder<EngineObject>&) {});
    Register<SceneObject, EngineObject>("SceneObject", TypeCategory::Builtin, [](TypeBuilder<SceneObject>& type) {
        type.Method("SetActive", &SceneObject::SetActive);
    });
    Register<Component, EngineObject>("Component", TypeCategory::Builtin, [](TypeBuilder<Component>&) {});
    Register<Transform, Component>("Transform", TypeCategory::Builtin, [](TypeBuilder<Transform>&) {});
    Register<Behaviour, Component>("Behaviour", TypeCategory::Builtin, [](TypeBuilder<Behaviour>& type) {
        type.Method("SetEnabled", &Behaviour::SetEnabled);
    });
    Register<Asset, EngineObject>("Asset", TypeCategory::Builtin, [](TypeBuilder<Asset>&) {});
    Register<Template, Asset>("Template", TypeCategory::Builtin, [](TypeBuilder<Template>&) {});
}

// `fresh` tells the caller whether the entry is new and still has to be described. For a type
// already known the category argument is ignored and the existing entry returned.
TypeInfo& TypeRegistry::Begin(std::type_index type, std::string name, TypeCategory category, bool& fresh) {
    if (name.empty()) throw std::logic_error("a kind needs a name (" + Demangle(type) + ")");
    const auto named = _byName.find(name);
    if (const auto known = _types.find(type); known != _types.end()) {
        TypeInfo& info = *known->second;
        fresh = false;
        if (info.name == name) return info;
        // A type listed as provisional may change its name once: the listing is erased with the
        // rename, so a later attempt under a third name throws. The name must also be free, which
        // is checked before anything is altered.
        const auto provisional = std::find(_provisional.begin(), _provisional.end(), type);
        if (provisional == _provisional.end())
            throw std::logic_error("kind " + Demangle(type) + " is registered as \"" + info.name +
                                   "\" and cannot be registered again as \"" + name + "\"");
        if (named != _byName.end()) throw std::logic_error("two kinds are registered as \"" + name + "\"");
        _provisional.erase(provisional);
        // The old key has to go while info.name still holds it; after the assignment below it
        // could no longer be found.
        _byName.erase(info.name);
        info.name = name;
        _byName.emplace(info.name, &info);
        return info;
    }
    if (named != _byName.end())
        throw std::logic_error("\"" + name + "\" names " + Demangle(named->second->type) + " already and cannot name " +
                               Demangle(type) + " too");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->category = category;
    info->type = type;
    // The TypeInfo lives on the heap, so this reference stays good when the owning pointer moves
    // into the map. `name` has been moved from by now, which is why the second map takes its key
    // from the entry.
    TypeInfo& added = *info;
    _types.emplace(type, std::move(info));
    _byName.emplace(added.name, &added);
    fresh = true;
    return added;
}

// An unknown type is ignored. Other kinds hold plain pointers to their base, so forget derived
// kinds before the kind they extend.
void TypeRegistry::Forget(std::type_index type) {
    const auto found = _types.find(type);
    if (found == _types.end()) return;
    // Erased first because the name is stored in the TypeInfo that the next line destroys.
    _byName.erase(found->second->name);
    _types.erase(found);
    std::erase(_provisional, type);
}

// Compares this kind's own fields with those of each registered base. If a base has "speed" and
// the derived kind registers "speed" before calling Base, TypeBuilder::Field cannot see the clash
// and it is found here.
void TypeRegistry::Finish(TypeInfo& info) {
    // A field name repeated along the base chain would make files ambiguous.
    for (const TypeInfo* base = info.base; base; base = base->base)
        for (const FieldInfo& field : info.fields)
            for (const FieldInfo& inherited : base->fields)
                if (field.name == inherited.name)
                    throw std::logic_error(info.name + " registers the field \"" + field.name + "\" that its base " +
                                           base->name + " registers already");
}

const EnumInfo& TypeRegistry::AddEnum(std::type_index type, std::string name, bool flags,
                                      std::vector<std::pair<std::string, std::int64_t>> values) {
    // Registering an enum again under the same name returns the first entry; the new flags and
    // values are dropped, not merged.
    if (const auto known = _enums.find(type); known != _enums.end()) {
        if (known->second->name != name)
            throw std::logic_error("enum " + Demangle(type) + " is registered as \"" + known->second->name +
                                   "\" and cannot be registered again as \"" + name + "\"");
        return *known->second;
    }
    // The map is keyed by type, so a name already taken by another enum has to be searched for.
    for (const auto& [other, info] : _enums)
        if (info->name == name) throw std::logic_error("two enums are registered as \"" + name + "\"");
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->type = type;
    info->flags = flags;
    info->values = std::move(values);
    const EnumInfo& added = *info;
    _enums.emplace(type, std::move(info));
    return added;
}

void TypeRegistry::AddContentValidator(std::string name, ContentValidator validator) {
    // A validator with a known name is replaced where it stands, so registering twice does not run
    // a check twice and the order of the list is kept.
    for (auto& [existing, check] : _validators)
        if (existing == name) {
            check = std::move(validator);
            return;
        }
    _validators.emplace_back(std::move(name), std::move(validator));
}

void TypeRegistry::RemoveContentValidator(std::string_view name) {
    std::erase_if(_validators, [&](const auto& entry) { return entry.first == name; });
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto found = _types.find(type);
    return found == _types.end() ? nullptr : found->second.get();
}

// Looks up the object's dynamic type exactly. An object of an unregistered class gives null, even
// when one of its bases is registered.
const TypeInfo* TypeRegistry::KindOf(const EngineObject& object) const { return Find(typeid(object)); }

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    const auto found = _enums.find(type);
    return found == _enums.end() ? nullptr : found->second.get();
}

// Tries kinds, then enums, then falls back to the C++ name, so error messages can name a type that
// was not registered.
std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) return info->name;
    if (const EnumInfo* info = FindEnum(type)) return info->name;
    return Demangle(type);
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    for (const auto& [type, info] : _types) types.push_back(info.get());
    // Sorting makes the result independent of the map's order. Begin keeps kind names unique, so
    // there are no ties.
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return types;
}

std::vector<const EnumInfo*> TypeRegistry::Enums() const {
    std::vector<const EnumInfo*> enums;
    for (const auto& [type, info] : _enums) enums.push_back(info.get());
    // AddEnum refuses a name used by another enum, so this order has no ties either.
    std::sort(enums.begin(), enums.end(), [](const EnumInfo* a, const EnumInfo* b) { return a->name < b->name; });
    return enums;
}

}  // namespace Platform
