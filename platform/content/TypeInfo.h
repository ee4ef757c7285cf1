#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/EventArgument.h"
#include "platform/content/FieldAttribute.h"

namespace Platform {

// How values of type V are read, copied and named (FieldCodec.h); a module
// may specialise it for a value kind of its own with static Read(json,
// V&, ReadContext&), Copy(const V&, V&, const CloneMap&), TypeName() and,
// optionally, Prepare().
template <class V>
struct FieldCodec;

namespace Detail {
// Prepare() registers what a codec's values need (records) when a field is
// registered.
template <class V>
void PrepareField() {
    if constexpr (requires { FieldCodec<V>::Prepare(); }) FieldCodec<V>::Prepare();
}
// Schema() describes a codec's values as JSON Schema; optional as well.
template <class V>
nlohmann::json SchemaOf() {
    if constexpr (requires { FieldCodec<V>::Schema(); })
        return FieldCodec<V>::Schema();
    else
        return nlohmann::json::object();
}
}  // namespace Detail

class Asset;
class CloneMap;
class Component;
class EngineObject;
class ReadContext;

// How one registered field is read from a file, copied by a clone and
// described. `self` points at the class that declared the field.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(const nlohmann::json& value, void* self, ReadContext& context) const = 0;
    virtual void Copy(const void* source, void* target, const CloneMap& map) const = 0;
    virtual std::string TypeName() const = 0;
    // The value when the field is a std::string (for the key checks), else null.
    virtual const std::string* StringValue(const void* self) const = 0;
    // A JSON Schema of the field's values, for editors; {} accepts anything.
    virtual nlohmann::json Schema() const { return nlohmann::json::object(); }
    // For a reference: whether it names something; nothing for other values.
    virtual std::optional<bool> IsSet(const void*) const { return std::nullopt; }
    // For a number: its value; nothing for other values.
    virtual std::optional<double> NumberValue(const void*) const { return std::nullopt; }
};

struct FieldInfo {
    std::string name;
    std::vector<FieldAttribute> attributes;
    std::unique_ptr<FieldAccess> access;

    const FieldAttribute* FindAttribute(std::string_view attributeName) const;
};

// A method callable by name from inspector events (and, for behaviours
// without an argument, from Behaviour::Invoke).
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // For ArgumentKind::Object: the kind the argument must be, and whether
    // it is a data asset (named by path) rather than a scene object.
    std::type_index objectKind = typeid(void);
    bool objectIsAsset = false;
    std::function<bool(const EngineObject&)> objectMatches;
    std::function<void(EngineObject& self, const EventArgument& argument)> call;
};

enum class TypeCategory : std::uint8_t { Component, Asset, Record, Builtin };

// A kind's fields live only in the class that declares them; `toBase`
// moves a pointer to this kind to its registered base.
struct TypeInfo {
    using Validator = std::function<void(const void* self, ReadContext& context)>;

    std::string name;
    TypeCategory category = TypeCategory::Record;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<void*(void*)> toBase;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<Validator> validators;
    // Factories; empty for abstract kinds.
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    // A pointer to this kind inside an engine object of it (or a kind derived
    // from it), null when the object is of another kind.
    std::function<void*(EngineObject&)> self;
    // Throw a null pointer to this kind / catch one to `other`'s kind: the
    // language's own test of derivation, without making an object.
    std::function<void()> throwPointer;
    std::function<bool(const std::function<void()>& thrower)> catchesPointer;

    bool IsAbstract() const { return !makeComponent && !makeAsset; }
    // This kind or one of its registered bases.
    bool Extends(const TypeInfo& other) const;
    // This kind's C++ type derives from (or is) other's, whether or not it
    // names it as its registered base.
    bool DerivesFrom(const TypeInfo& other) const;

    // Looks through the bases; `object` is moved to the declaring class.
    const FieldInfo* FindField(std::string_view fieldName, void*& object) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    // Reads every member of a JSON object into fields; unknown names are
    // reported. Afterwards every field's registered rules are checked
    // (required, range; a field whose value was already reported is not
    // reported again), then the kind's validators run.
    void ReadFields(const nlohmann::json& fieldsObject, void* object, ReadContext& context) const;
    void CopyFields(const void* source, void* target, const CloneMap& map) const;
    // The registered rules of every field (its bases' too), but for those in
    // `reported`.
    void CheckFieldRules(const void* object, const std::vector<const FieldInfo*>& reported, ReadContext& context) const;
    void Validate(const void* object, ReadContext& context) const;
};

struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Flag sets are written as a list of names (or one name); their values OR.
    bool flags = false;
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::int64_t* Find(std::string_view valueName) const;
    std::string NameOf(std::int64_t value) const;
};

}  // namespace Platform
