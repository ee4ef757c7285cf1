#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/TypeInfo.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class ContentLibrary;
template <class T>
class TypeBuilder;

// The one registration of every kind the level data can name: components,
// data assets, plain records and enums. Loading, cloning, the content check
// and `brezzo-content describe` all read it. Process-wide; each module
// registers its kinds from an explicit RegisterXxxTypes() function, which
// may run any number of times (registering a kind again under the same name
// does nothing).
//
//     static void Describe(Platform::TypeBuilder<GameManager>& type) {
//         type.Base<LevelOwner>()
//             .Field("Levels", &GameManager::Levels)
//             .Method("LoadNextLevel", &GameManager::LoadNextLevel);
//     }
//     Platform::TypeRegistry::Instance().RegisterComponent<GameManager>("GameManager", &GameManager::Describe);
class TypeRegistry {
public:
    using ContentValidator = std::function<void(const ContentLibrary& library, std::vector<ContentProblem>& problems)>;

    static TypeRegistry& Instance();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A component kind (must be default-constructible unless abstract).
    template <class T, class Describe>
    const TypeInfo& RegisterComponent(std::string name, Describe&& describe);
    template <class T>
    const TypeInfo& RegisterComponent(std::string name) {
        return RegisterComponent<T>(std::move(name), [](TypeBuilder<T>&) {});
    }
    // A data asset kind (derived from Platform::Asset).
    template <class T, class Describe>
    const TypeInfo& RegisterAsset(std::string name, Describe&& describe);
    template <class T>
    const TypeInfo& RegisterAsset(std::string name) {
        return RegisterAsset<T>(std::move(name), [](TypeBuilder<T>&) {});
    }
    // A plain record held by value in fields (a theme, a reward). A record
    // with a static Describe(TypeBuilder<R>&) that is used in a field before
    // it is registered is registered then, under its C++ name.
    template <class R, class Describe>
    const TypeInfo& RegisterRecord(std::string name, Describe&& describe);
    // Enums are written by name; a flag set as a list of names.
    template <class E>
    const EnumInfo& RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        return AddEnum(typeid(E), std::move(name), false, ToValues(values));
    }
    template <class E>
    const EnumInfo& RegisterFlags(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        return AddEnum(typeid(E), std::move(name), true, ToValues(values));
    }

    // Checks over the whole content set, run by the content check after
    // every file loaded (one per name; adding a name again replaces it).
    void AddContentValidator(std::string name, ContentValidator validator);
    void RemoveContentValidator(std::string_view name);
    const std::vector<std::pair<std::string, ContentValidator>>& ContentValidators() const { return _validators; }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered kind of an object's dynamic type (scene objects have
    // the built-in kind "SceneObject"); null when not registered.
    const TypeInfo* KindOf(const EngineObject& object) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // The registered name, else the C++ name.
    std::string NameOf(std::type_index type) const;

    // Sorted by name.
    std::vector<const TypeInfo*> Types() const;
    std::vector<const EnumInfo*> Enums() const;

    // Used by field readers: registers a record on first use.
    template <class R>
    const TypeInfo* EnsureRecord();

private:
    TypeRegistry();
    // A new entry (`fresh`) or the existing one of the same type and name.
    TypeInfo& Begin(std::type_index type, std::string name, TypeCategory category, bool& fresh);
    void Forget(std::type_index type);
    void Finish(TypeInfo& info);
    const EnumInfo& AddEnum(std::type_index type, std::string name, bool flags,
                            std::vector<std::pair<std::string, std::int64_t>> values);
    template <class E>
    static std::vector<std::pair<std::string, std::int64_t>> ToValues(
        std::initializer_list<std::pair<const char*, E>> values) {
        std::vector<std::pair<std::string, std::int64_t>> converted;
        for (const auto& [valueName, value] : values)
            converted.emplace_back(valueName, static_cast<std::int64_t>(value));
        return converted;
    }
    // A kind that names no registered base gets BuiltinBase (Behaviour,
    // Component, Asset; void for records).
    template <class T, class BuiltinBase, class Describe>
    const TypeInfo& Register(std::string name, TypeCategory category, Describe&& describe);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::vector<std::type_index> _provisional;  // records named after their C++ name
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> _enums;
    std::vector<std::pair<std::string, ContentValidator>> _validators;
};

}  // namespace Platform

#include "platform/content/TypeBuilder.h"

namespace Platform {

template <class T, class BuiltinBase, class Describe>
const TypeInfo& TypeRegistry::Register(std::string name, TypeCategory category, Describe&& describe) {
    bool fresh = false;
    TypeInfo& info = Begin(typeid(T), std::move(name), category, fresh);
    if (!fresh) return info;
    try {
        if constexpr (std::is_base_of_v<EngineObject, T>)
            info.self = [](EngineObject& object) -> void* { return dynamic_cast<T*>(&object); };
        info.throwPointer = [] { throw static_cast<T*>(nullptr); };
        info.catchesPointer = [](const std::function<void()>& thrower) {
            try {
                thrower();
            } catch (T*) {
                return true;
            } catch (...) {
            }
            return false;
        };
        TypeBuilder<T> builder(info);
        describe(builder);
        if constexpr (!std::is_void_v<BuiltinBase> && !std::is_same_v<BuiltinBase, T>)
            if (!info.base) {
                info.base = Find(typeid(BuiltinBase));
                info.toBase = [](void* object) -> void* { return static_cast<BuiltinBase*>(static_cast<T*>(object)); };
            }
        Finish(info);
    } catch (...) {
        Forget(typeid(T));
        throw;
    }
    return info;
}

template <class T, class Describe>
const TypeInfo& TypeRegistry::RegisterComponent(std::string name, Describe&& describe) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Platform::Component");
    const bool known = Find(typeid(T)) != nullptr;
    using BuiltinBase = std::conditional_t<std::is_base_of_v<Behaviour, T>, Behaviour, Component>;
    const TypeInfo& info =
        Register<T, BuiltinBase>(std::move(name), TypeCategory::Component, std::forward<Describe>(describe));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        if (!known)
            const_cast<TypeInfo&>(info).makeComponent = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
    return info;
}

template <class T, class Describe>
const TypeInfo& TypeRegistry::RegisterAsset(std::string name, Describe&& describe) {
    static_assert(std::is_base_of_v<Asset, T>, "RegisterAsset needs a Platform::Asset");
    const bool known = Find(typeid(T)) != nullptr;
    const TypeInfo& info = Register<T, Asset>(std::move(name), TypeCategory::Asset, std::forward<Describe>(describe));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        if (!known)
            const_cast<TypeInfo&>(info).makeAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    return info;
}

template <class R, class Describe>
const TypeInfo& TypeRegistry::RegisterRecord(std::string name, Describe&& describe) {
    static_assert(!std::is_base_of_v<EngineObject, R>, "records are plain values; register engine objects as kinds");
    return Register<R, void>(std::move(name), TypeCategory::Record, std::forward<Describe>(describe));
}

template <class R>
const TypeInfo* TypeRegistry::EnsureRecord() {
    if (const TypeInfo* known = Find(typeid(R))) return known;
    if constexpr (requires(TypeBuilder<R> & builder) { R::Describe(builder); }) {
        const TypeInfo& info =
            RegisterRecord<R>(NameOf(typeid(R)), [](TypeBuilder<R>& builder) { R::Describe(builder); });
        _provisional.push_back(typeid(R));
        return &info;
    }
    return nullptr;
}

}  // namespace Platform
