/*
 * Ties each C++ field type to its JSON form: how it is read, cloned, described in a schema and
 * named in messages. The primary template picks a branch by type at compile time; specializations
 * cover vectors, arrays, handles and template references, and the two containers call the codec of
 * their element type, so the types nest. Readers report wrong JSON to the ReadContext and return
 * normally, so reading can go on past a mistake, while a record type that is not registered
 * throws. Prepare runs that check without any data, and Copy hands the CloneMap down so that
 * references deep inside a value can be redirected.
 */
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/CloneMap.h"
#include "platform/content/Color.h"
#include "platform/content/Curve.h"
#include "platform/content/InspectorEvent.h"
#include "platform/content/ReadContext.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace Platform {

// How each kind of field value is read from JSON, copied by a clone and
// named in descriptions. A reader leaves the value untouched when the JSON
// is wrong and reports why.
template <class V>
struct FieldCodec;

namespace Detail {

void ReadColor(const nlohmann::json& value, Color& out, ReadContext& context);
void ReadCurve(const nlohmann::json& value, Curve& out, ReadContext& context);
void ReadEvent(const nlohmann::json& value, InspectorEvent& out, ReadContext& context);
void CopyEvent(const InspectorEvent& source, InspectorEvent& target, const CloneMap& map);
// False (with a message) unless `value` is an array of exactly `count` numbers.
bool ReadFloats(const nlohmann::json& value, float* out, int count, ReadContext& context);
// Reports a number that turns infinite as the float it is read into.
void ReportNotFinite(const nlohmann::json& value, ReadContext& context);
// On true, `out` must lie between `minimum` and `maximum`: the caller then narrows it to the
// field's type without another check.
bool ReadSigned(const nlohmann::json& value, std::int64_t minimum, std::int64_t maximum, std::int64_t& out,
                ReadContext& context);
bool ReadUnsigned(const nlohmann::json& value, std::uint64_t maximum, std::uint64_t& out, ReadContext& context);
// `ok` tells the caller whether `raw` may be used; it starts as false, so a reader that only
// reports leaves the field as it was.
void ReadEnum(const nlohmann::json& value, std::type_index type, std::int64_t& out, bool& ok, ReadContext& context);
std::string EnumTypeName(std::type_index type);
nlohmann::json EnumSchema(std::type_index type);
nlohmann::json IntegerSchema(bool isSigned);
nlohmann::json NumbersSchema(int minimum, int maximum);
nlohmann::json ColorSchema();
nlohmann::json CurveSchema();
nlohmann::json EventSchema();
// The object of the same file named `id`, reported when missing.
EngineObject* FindLocalReference(const nlohmann::json& value, ReadContext& context);
Asset* FindAssetReference(const nlohmann::json& value, ReadContext& context);
Template* FindTemplateReference(const nlohmann::json& value, ReadContext& context);
void ReportWrongKind(const nlohmann::json& value, const std::string& wanted, ReadContext& context);
// Takes the kind as a type_index and the context for its messages, so the caller adds no report of
// its own when this returns false.
bool TemplateRootHas(const Template& objectTemplate, std::type_index kind, ReadContext& context);

// `found` itself, else what its object offers: the object, its transform or
// its first component of kind T (an id of a component stands for its object
// as well, as a level designer drags "that thing" into a field).
template <class T>
T* ResolveAs(EngineObject* found) {
    if (!found) return nullptr;
    // The direct match comes first, so an id that names the exact component wanted gives that one
    // and not the first of its kind on the object.
    if (T* match = dynamic_cast<T*>(found)) return match;
    SceneObject* object = dynamic_cast<SceneObject*>(found);
    // From here on a component counts as its owner: the id of any component, read into a
    // SceneObject field, gives the object that carries it.
    if (!object)
        if (auto* component = dynamic_cast<Component*>(found)) object = &component->GetSceneObject();
    if (!object) return nullptr;
    // Transform is tested before the general component case because the object hands out its
    // transform directly. A T that is none of these yields null, which the caller reports as a
    // wrong kind.
    if constexpr (std::is_same_v<T, SceneObject>)
        return object;
    else if constexpr (std::is_same_v<T, Transform>)
        return &object->GetTransform();
    else if constexpr (std::is_base_of_v<Component, T>)
        return object->GetComponent<T>();
    else
        return nullptr;
}

template <class T>
std::string KindName() {
    return TypeRegistry::Instance().NameOf(typeid(T));
}

}  // namespace Detail

// Handles single values and records. A type that matches no test in Read, Schema or TypeName is
// taken as a record, so a new value kind needs a branch in all three, and an entry in IsPlain if
// it is a class that simple assignment may copy.
template <class V>
struct FieldCodec {
    static void Read(const nlohmann::json& value, V& out, ReadContext& context) {
        // bool must be tested before the integers: it is an unsigned integral type in C++, and
        // would otherwise be read as a number.
        if constexpr (std::is_same_v<V, bool>) {
            if (value.is_boolean())
                out = value.get<bool>();
            else
                context.Expected("true or false", value);
        } else if constexpr (std::is_enum_v<V>) {
            // Goes through a 64-bit integer so that the lookup can live outside the template,
            // keyed by the enum's type_index; only a successful lookup is cast back.
            std::int64_t raw = 0;
            bool ok = false;
            Detail::ReadEnum(value, typeid(V), raw, ok, context);
            if (ok) out = static_cast<V>(raw);
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            // The limits of V are checked at 64 bits before the cast. For an 8-bit field they are
            // -128 and 127, so 200 is refused and not wrapped to -56.
            std::int64_t raw = 0;
            if (Detail::ReadSigned(value, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), raw, context))
                out = static_cast<V>(raw);
        } else if constexpr (std::is_integral_v<V>) {
            // Unsigned values have a reader of their own because the upper half of the 64-bit
            // unsigned range does not fit in a signed 64-bit integer.
            std::uint64_t raw = 0;
            if (Detail::ReadUnsigned(value, std::numeric_limits<V>::max(), raw, context)) out = static_cast<V>(raw);
        } else if constexpr (std::is_floating_point_v<V>) {
            // The finite test runs on the converted value: 1e39 is a valid double but exceeds the
            // largest float, about 3.4e38, so a float field reports it and keeps its old value
            // while a double field takes it.
            if (!value.is_number())
                context.Expected("a number", value);
            else if (const V read = value.get<V>(); std::isfinite(read))
                out = read;
            else
                Detail::ReportNotFinite(value, context);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (value.is_string())
                out = value.get<std::string>();
            else
                context.Expected("a string", value);
        } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                             std::is_same_v<V, glm::vec4>) {
            // Read into a temporary, so a list that fails at its second number cannot leave `out`
            // half changed.
            V read{};
            if (Detail::ReadFloats(value, &read[0], V::length(), context)) out = read;
        } else if constexpr (std::is_same_v<V, glm::quat>) {
            // Rotations are written as three Euler angles and not as four quaternion components,
            // which is why Schema asks for three numbers here too.
            glm::vec3 euler{};
            if (Detail::ReadFloats(value, &euler[0], 3, context)) out = EulerToQuaternion(euler);
        } else if constexpr (std::is_same_v<V, Color>) {
            Detail::ReadColor(value, out, context);
        } else if constexpr (std::is_same_v<V, Curve>) {
            Detail::ReadCurve(value, out, context);
        } else if constexpr (std::is_same_v<V, InspectorEvent>) {
            Detail::ReadEvent(value, out, context);
        } else {
            // Looked up before the JSON is checked, so an unregistered record type throws even if
            // the value is also of the wrong shape. ReadFields gets the address of `out` itself,
            // so there is no temporary to discard for a record.
            const TypeInfo* record = Record();
            if (!value.is_object()) {
                context.Expected("an object (" + TypeName() + ")", value);
                return;
            }
            record->ReadFields(value, &out, context);
        }
    }

    // Only events and records need the map, since they can hold references that must point into
    // the copied tree; numbers, texts and the other plain kinds are assigned.
    static void Copy(const V& source, V& target, const CloneMap& map) {
        if constexpr (std::is_same_v<V, InspectorEvent>) {
            Detail::CopyEvent(source, target, map);
        } else if constexpr (std::is_class_v<V> && !IsPlain()) {
            Record()->CopyFields(&source, &target, map);
        } else {
            target = source;
        }
    }

    // Registers the records a field holds when the field is registered, so
    // that a type the content layer cannot read fails at registration.
    static void Prepare() {
        // An event is a class and not plain, but it has its own reader and copier, so it must be
        // left out here or Record would look for a registration it does not need.
        if constexpr (std::is_class_v<V> && !IsPlain() && !std::is_same_v<V, InspectorEvent>) Record();
    }

    // A record is not spelled out but referred to by name: one registered as Door gives
    // "#/$defs/record.Door". Whoever assembles the full schema must define that entry, and this
    // also lets a record refer to itself without endless nesting.
    static nlohmann::json Schema() {
        using Json = nlohmann::json;
        if constexpr (std::is_same_v<V, bool>)
            return Json{{"type", "boolean"}};
        else if constexpr (std::is_enum_v<V>)
            return Detail::EnumSchema(typeid(V));
        else if constexpr (std::is_integral_v<V>)
            return Detail::IntegerSchema(std::is_signed_v<V>);
        else if constexpr (std::is_floating_point_v<V>)
            return Json{{"type", "number"}};
        else if constexpr (std::is_same_v<V, std::string>)
            return Json{{"type", "string"}};
        else if constexpr (std::is_same_v<V, glm::vec2>)
            return Detail::NumbersSchema(2, 2);
        else if constexpr (std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::quat>)
            return Detail::NumbersSchema(3, 3);
        else if constexpr (std::is_same_v<V, glm::vec4>)
            return Detail::NumbersSchema(4, 4);
        else if constexpr (std::is_same_v<V, Color>)
            return Detail::ColorSchema();
        else if constexpr (std::is_same_v<V, Curve>)
            return Detail::CurveSchema();
        else if constexpr (std::is_same_v<V, InspectorEvent>)
            return Detail::EventSchema();
        else
            return Json{{"$ref", "#/$defs/record." + Record()->name}};
    }

    // Integer names are built from signedness and size: a 4-byte signed type gives 8 * 4 = 32, so
    // "int32", and a 2-byte unsigned one gives "uint16".
    static std::string TypeName() {
        if constexpr (std::is_same_v<V, bool>)
            return "bool";
        else if constexpr (std::is_enum_v<V>)
            return Detail::EnumTypeName(typeid(V));
        else if constexpr (std::is_integral_v<V>)
            return std::string(std::is_signed_v<V> ? "int" : "uint") + std::to_string(8 * sizeof(V));
        else if constexpr (std::is_same_v<V, float>)
            return "float";
        else if constexpr (std::is_same_v<V, double>)
            return "double";
        else if constexpr (std::is_same_v<V, std::string>)
            return "string";
        else if constexpr (std::is_same_v<V, glm::vec2>)
            return "vec2";
        else if constexpr (std::is_same_v<V, glm::vec3>)
            return "vec3";
        else if constexpr (std::is_same_v<V, glm::vec4>)
            return "vec4";
        else if constexpr (std::is_same_v<V, glm::quat>)
            return "rotation (Euler degrees)";
        else if constexpr (std::is_same_v<V, Color>)
            return "color";
        else if constexpr (std::is_same_v<V, Curve>)
            return "curve";
        else if constexpr (std::is_same_v<V, InspectorEvent>)
            return "event";
        else
            return "record " + Record()->name;
    }

private:
    // The class types that hold no references and need no record. Leaving a value kind out of this
    // list sends Copy and Prepare to Record, which throws if the type is not registered.
    static constexpr bool IsPlain() {
        return std::is_same_v<V, std::string> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
               std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat> || std::is_same_v<V, Color> ||
               std::is_same_v<V, Curve>;
    }
    static const TypeInfo* Record() {
        // Two stages of refusal: a type that is no default-constructible class stops the build,
        // while a class that the registry cannot supply a record for throws at run time.
        static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                      "a field's type must be a value kind the content layer knows or a record with a Describe");
        const TypeInfo* record = TypeRegistry::Instance().EnsureRecord<V>();
        if (!record)
            throw std::logic_error("field type " + TypeRegistry::Instance().NameOf(typeid(V)) +
                                   " is neither a known value kind nor a registered record");
        return record;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& value, std::vector<T>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Expected("a list", value);
            return;
        }
        // The list is built aside and moved in at the end, so the old contents are replaced as a
        // whole and not appended to.
        std::vector<T> read;
        read.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Lives for one pass of the loop, so the index belongs only to messages about this
            // element.
            ReadContext::Step step(context, i);
            T element{};
            // A wrong element is reported but still takes its place with its default value, which
            // keeps later indices in step: [1, "x", 3] read into integers gives 1, 0, 3.
            FieldCodec<T>::Read(value[i], element, context);
            read.push_back(std::move(element));
        }
        out = std::move(read);
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CloneMap& map) {
        // Cleared before it is resized so that no old element survives; each one is then copied
        // through its codec, because the elements may be records or references that need the map.
        target.clear();
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            T element{};
            FieldCodec<T>::Copy(source[i], element, map);
            target[i] = std::move(element);
        }
    }
    static void Prepare() { Detail::PrepareField<T>(); }
    static nlohmann::json Schema() { return {{"type", "array"}, {"items", Detail::SchemaOf<T>()}}; }
    static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& value, std::array<T, N>& out, ReadContext& context) {
        // The size is fixed by the type, so a shorter or longer list is refused whole and no
        // element is touched.
        if (!value.is_array() || value.size() != N) {
            context.Expected("a list of exactly " + std::to_string(N), value);
            return;
        }
        // Elements are read in place, unlike in a vector: a wrong one keeps its previous value
        // while its neighbours change. With 7, 8, 9 in `out`, [1, "x", 3] leaves 1, 8, 3.
        for (std::size_t i = 0; i < N; ++i) {
            ReadContext::Step step(context, i);
            FieldCodec<T>::Read(value[i], out[i], context);
        }
    }
    static void Copy(const std::array<T, N>& source, std::array<T, N>& target, const CloneMap& map) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(source[i], target[i], map);
    }
    static void Prepare() { Detail::PrepareField<T>(); }
    // Equal minItems and maxItems state the same exact length that Read demands.
    static nlohmann::json Schema() {
        return {{"type", "array"}, {"items", Detail::SchemaOf<T>()}, {"minItems", N}, {"maxItems", N}};
    }
    static std::string TypeName() { return "array of " + std::to_string(N) + " " + FieldCodec<T>::TypeName(); }
};

// References: to templates and data assets by path, to the objects,
// transforms and components of the same file by id.
template <class T>
struct FieldCodec<Handle<T>> {
    // Each EngineObject would pass the cast in ResolveAs, so a handle to the base class would
    // accept a reference to anything and the kind check would mean nothing.
    static_assert(!std::is_same_v<T, EngineObject>,
                  "say what a reference points at: an asset kind, SceneObject, "
                  "Transform or a component kind");

    static void Read(const nlohmann::json& value, Handle<T>& out, ReadContext& context) {
        // An explicit null clears the reference, whereas a reference that cannot be resolved is
        // reported and leaves the old one in place.
        if (value.is_null()) {
            out.Reset();
            return;
        }
        // Tested before assets, so a template type uses the template lookup even where it would
        // also count as an asset.
        if constexpr (std::is_base_of_v<Template, T>) {
            if (Template* found = Detail::FindTemplateReference(value, context)) out = Handle<T>(found);
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            Asset* found = Detail::FindAssetReference(value, context);
            // Returns without a message because the lookup has been given the context;
            // ReportWrongKind is for a reference that was found but is of another kind.
            if (!found) return;
            if (T* match = dynamic_cast<T*>(found))
                out = Handle<T>(match);
            else
                Detail::ReportWrongKind(value, Detail::KindName<T>(), context);
        } else {
            EngineObject* found = Detail::FindLocalReference(value, context);
            if (!found) return;
            if (T* match = Detail::ResolveAs<T>(found))
                out = Handle<T>(match);
            else
                Detail::ReportWrongKind(value, Detail::KindName<T>(), context);
        }
    }
    // Remap is what makes a cloned tree refer to its own parts: a target inside the tree becomes
    // its copy, and one outside stays as it is.
    static void Copy(const Handle<T>& source, Handle<T>& target, const CloneMap& map) { target = map.Remap(source); }
    static void Prepare() {}
    // The inner braces become a JSON array, so the type reads ["string", "null"]: a path or id, or
    // null for no reference.
    static nlohmann::json Schema() { return {{"type", {"string", "null"}}, {"description", TypeName()}}; }
    static std::string TypeName() {
        if constexpr (std::is_base_of_v<Template, T>)
            return "template";
        else if constexpr (std::is_base_of_v<Asset, T>)
            return "asset " + Detail::KindName<T>();
        else
            return "reference to " + Detail::KindName<T>();
    }
};

template <class T>
struct FieldCodec<TemplateRef<T>> {
    static void Read(const nlohmann::json& value, TemplateRef<T>& out, ReadContext& context) {
        if (value.is_null()) {
            out = TemplateRef<T>();
            return;
        }
        Template* found = Detail::FindTemplateReference(value, context);
        // The null test must come first, as TemplateRootHas takes a reference. A template whose
        // root lacks a T is refused here, at load, so the typed Instantiate can expect to find
        // one.
        if (found && Detail::TemplateRootHas(*found, typeid(T), context)) out = TemplateRef<T>(found);
    }
    // The map is ignored: a template is shared content and not part of the tree being cloned, so
    // the copy refers to the same one.
    static void Copy(const TemplateRef<T>& source, TemplateRef<T>& target, const CloneMap&) { target = source; }
    static void Prepare() {}
    static nlohmann::json Schema() { return {{"type", {"string", "null"}}, {"description", TypeName()}}; }
    static std::string TypeName() { return "template with " + Detail::KindName<T>(); }
};

}  // namespace Platform
