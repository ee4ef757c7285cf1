/*
 * Converts JSON values of the level data into field values (numbers, enums, colours, curves,
 * events and references) and builds the JSON schemas for several of those forms. Readers take the
 * value, an output and a ReadContext; they report problems to the context instead of throwing, and
 * Step objects keep the path of nested entries current while they live. Where a result alone
 * cannot show failure, the code compares the context's problem count before and after. Events go
 * furthest: each call is resolved to a receiver and a registered method before its argument is
 * read, because the method decides the argument's type.
 */
#include "platform/content/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/content/ContentLibrary.h"

namespace Platform::Detail {

namespace {

// Accepts plain decimal digits with an optional leading minus, so "+5", " 5" and "5.0" fail. A
// negative number lands in `signedOut` and any other in `unsignedOut`; the caller must look at
// `negative` to know which one was written. Two outputs are needed because 18446744073709551615
// fits only the unsigned type, and a number below zero only the signed one.
bool ParseDecimal(const std::string& text, bool allowMinus, std::int64_t& signedOut, std::uint64_t& unsignedOut,
                  bool& negative) {
    if (text.empty()) return false;
    negative = text[0] == '-';
    if (negative && !allowMinus) return false;
    const char* begin = text.data() + (negative ? 1 : 0);
    const char* end = text.data() + text.size();
    // A lone "-" has no digits left and is refused here.
    if (begin == end) return false;
    for (const char* c = begin; c != end; ++c)
        if (*c < '0' || *c > '9') return false;
    if (negative) {
        // Parsing starts at the minus sign rather than after it, so the lowest 64-bit value, whose
        // magnitude does not fit the signed type, still reads. A number that overflows comes back
        // as an error code and makes the function return false.
        const auto [rest, error] = std::from_chars(text.data(), end, signedOut);
        return error == std::errc() && rest == end;
    }
    const auto [rest, error] = std::from_chars(begin, end, unsignedOut);
    return error == std::errc() && rest == end;
}

// Returns -1 for a character that is not a hex digit, which ReadColor uses to reject the whole
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// JSON has no literal for infinity, so a step tangent is written as the string "Infinity" or
// "-Infinity". Returns false without reporting; the caller words the problem.
bool ReadTangent(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// Reads a key in its short form, a list, or its long form, an object. `key` may be partly filled
// when a problem is reported, so the caller has to check the problem count before using it.
void ReadKey(const nlohmann::json& value, Keyframe& key, ReadContext& context) {
    if (value.is_array()) {
        // Two entries leave both tangents at their default of 0; four set both. A list of three is
        // refused, since one tangent alone would not say which side it belongs to.
        if ((value.size() != 2 && value.size() != 4) || !value[0].is_number() || !value[1].is_number()) {
            context.Expected("a key [time, value] or [time, value, inTangent, outTangent]", value);
            return;
        }
        key.time = value[0].get<float>();
        key.value = value[1].get<float>();
        if (value.size() == 4 && (!ReadTangent(value[2], key.inTangent) || !ReadTangent(value[3], key.outTangent)))
            context.Error("a tangent is a number, \"Infinity\" or \"-Infinity\"");
        return;
    }
    if (!value.is_object()) {
        context.Expected("a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", value);
        return;
    }
    for (const auto& [name, member] : value.items()) {
        // Lives for one pass of the loop, so a problem with this member is reported under the
        // member's own name.
        ReadContext::Step step(context, name);
        if (name == "time" || name == "value") {
            if (!member.is_number()) {
                context.Expected("a number", member);
                continue;
            }
            (name == "time" ? key.time : key.value) = member.get<float>();
        } else if (name == "inTangent" || name == "outTangent") {
            if (!ReadTangent(member, name == "inTangent" ? key.inTangent : key.outTangent))
                context.Expected("a number, \"Infinity\" or \"-Infinity\"", member);
        } else {
            context.Error("unknown member \"" + name + "\" of a curve key");
        }
    }
    // Tests presence only; a member of the wrong type has already been reported in the loop.
    if (!value.contains("time") || !value.contains("value")) context.Error("a curve key needs \"time\" and \"value\"");
}

std::string Names(const EnumInfo& info) {
    std::string names;
    for (const auto& [name, value] : info.values) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Leaves `out` untouched on failure. The message for an unknown name lists the accepted ones, so
// the content can be corrected without looking up the enum.
bool ReadEnumName(const nlohmann::json& value, const EnumInfo& info, std::int64_t& out, ReadContext& context) {
    if (!value.is_string()) {
        context.Expected("a name of " + info.name, value);
        return false;
    }
    const auto& name = value.get_ref<const std::string&>();
    if (const std::int64_t* found = info.Find(name)) {
        out = *found;
        return true;
    }
    context.Error("unknown value \"" + name + "\" of " + info.name + " (one of: " + Names(info) + ")");
    return false;
}

// The component of `object` whose kind is `kind` or derives from it.
Component* FindComponentOfKind(SceneObject& object, const TypeInfo& kind) {
    // The first match in component order wins, so with two components of the kind the later one is
    // not reached. A kind without a `self` test matches nothing.
    for (const auto& component : object.Components())
        if (kind.self && kind.self(*component)) return component.get();
    return nullptr;
}

// Reads the argument as the type the method declares. An empty argument is both the proper result
// for a method without one and the value returned after a failure, so the caller has to compare
// problem counts to tell the two apart.
EventArgument ReadArgument(const nlohmann::json& value, const MethodInfo& method, ReadContext& context) {
    switch (method.argument) {
        case ArgumentKind::None:
            // ReadCall passes null when the call has no "argument" member, so both an absent
            // argument and an explicit null are accepted here.
            if (!value.is_null()) context.Error("\"" + method.name + "\" takes no argument");
            return {};
        case ArgumentKind::Int: {
            std::int64_t read = 0;
            // The bounds are those of a 32-bit integer, which makes the narrowing cast below
            // lossless: 2147483647 passes and 2147483648 is reported.
            if (ReadSigned(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                           read, context))
                return static_cast<std::int32_t>(read);
            return {};
        }
        case ArgumentKind::Float:
            if (value.is_number()) return value.get<float>();
            context.Expected("a number", value);
            return {};
        case ArgumentKind::String:
            if (value.is_string()) return value.get<std::string>();
            context.Expected("a string", value);
            return {};
        case ArgumentKind::Bool:
            if (value.is_boolean()) return value.get<bool>();
            context.Expected("true or false", value);
            return {};
        case ArgumentKind::Object: {
            // Null is a legal object argument and gives an unset handle.
            if (value.is_null()) return Handle<EngineObject>();
            EngineObject* found =
                method.objectIsAsset ? FindAssetReference(value, context) : FindLocalReference(value, context);
            // The lookup has already reported the failure, so nothing is added here.
            if (!found) return {};
            // Level data may name a scene object where the method wants something the object
            // carries. If the object itself does not match, its transform is tried first and then
            // its components in order; the first match becomes the argument.
            if (!method.objectMatches(*found))
                if (auto* object = dynamic_cast<SceneObject*>(found)) {
                    if (method.objectMatches(object->GetTransform()))
                        return Handle<EngineObject>(&object->GetTransform());
                    for (const auto& component : object->Components())
                        if (method.objectMatches(*component)) return Handle<EngineObject>(component.get());
                }
            // Reached with a mismatch when the value is an asset or component of another kind, or
            // a scene object that carries nothing suitable.
            if (!method.objectMatches(*found)) {
                ReportWrongKind(value, TypeRegistry::Instance().NameOf(method.objectKind), context);
                return {};
            }
            return Handle<EngineObject>(found);
        }
    }
    return {};
}

// Resolves one call completely, to a receiver, a method and an argument, and adds it to `out` only
// at the very end. A call that returns early therefore leaves the event's earlier calls as they
// are.
void ReadCall(const nlohmann::json& call, InspectorEvent& out, ReadContext& context) {
    if (!call.is_object()) {
        context.Expected("a call {\"target\": id, \"method\": name}", call);
        return;
    }
    // A stray member is reported but does not stop the read, so other problems in the same call
    // come up in the same run.
    for (const auto& [name, member] : call.items())
        if (name != "target" && name != "asset" && name != "component" && name != "method" && name != "argument") {
            ReadContext::Step step(context, name);
            context.Error("unknown member \"" + name + "\" of an event call");
        }
    const TypeRegistry& registry = TypeRegistry::Instance();
    EngineObject* target = nullptr;
    if (call.contains("target") && call.contains("asset")) {
        context.Error("an event call names either a \"target\" or an \"asset\", not both");
        return;
    }
    if (call.contains("target")) {
        ReadContext::Step step(context, "target");
        target = FindLocalReference(call["target"], context);
    } else if (call.contains("asset")) {
        ReadContext::Step step(context, "asset");
        target = FindAssetReference(call["asset"], context);
    } else {
        // There is no return here: the method is still checked, so a call lacking both target and
        // method gets both problems reported.
        context.Error("an event call needs a \"target\" (an id of this file) or an \"asset\" (an asset path)");
    }
    const auto method = call.find("method");
    if (method == call.end() || !method->is_string()) {
        ReadContext::Step step(context, "method");
        // A missing method is reported as a null value under "method", which lets one message
        // cover both the absent and the mistyped case.
        context.Expected("the name of a method", method == call.end() ? nlohmann::json() : *method);
        return;
    }
    // The reason for the missing target was reported above; from here on `target` is not null.
    if (!target) return;
    const auto& methodName = method->get_ref<const std::string&>();

    EngineObject* receiver = nullptr;
    const MethodInfo* resolved = nullptr;
    auto* object = dynamic_cast<SceneObject*>(target);
    if (const auto component = call.find("component"); component != call.end()) {
        ReadContext::Step step(context, "component");
        const TypeInfo* kind = component->is_string() ? registry.Find(component->get<std::string>()) : nullptr;
        if (!kind) {
            context.Error("unknown component kind " + component->dump());
            return;
        }
        SceneObject* owner = object;
        // The target may be a component rather than its object, in which case the search runs over
        // the object that owns it. An asset has no owner, so naming a component on one ends in the
        // problem reported below.
        if (auto* onTarget = dynamic_cast<Component*>(target); !owner && onTarget) owner = &onTarget->GetSceneObject();
        Component* found = owner ? FindComponentOfKind(*owner, *kind) : nullptr;
        if (!found) {
            context.Error("the target has no " + kind->name);
            return;
        }
        receiver = found;
        // The method is looked up on the actual kind of the component found, not on the kind named
        // in the file. Naming a base kind thus still reaches methods registered on the derived
        // one.
        resolved = registry.KindOf(*found)->FindMethod(methodName);
    } else {
        // Without a named component the target itself is asked first, and its components only if
        // it has no such method. Moving the component search ahead would change which receiver
        // answers when both have a method of that name.
        receiver = target;
        if (const TypeInfo* kind = registry.KindOf(*target)) resolved = kind->FindMethod(methodName);
        // On a scene object the first component that has the method answers,
        // as a level designer picks "the object" and then one of its methods.
        if (!resolved && object)
            for (const auto& component : object->Components()) {
                const TypeInfo* kind = registry.KindOf(*component);
                if (const MethodInfo* found = kind ? kind->FindMethod(methodName) : nullptr) {
                    receiver = component.get();
                    resolved = found;
                    break;
                }
            }
    }
    if (!resolved) {
        ReadContext::Step step(context, "method");
        const TypeInfo* kind = registry.KindOf(*receiver);
        context.Error("unknown method \"" + methodName + "\" on " + (kind ? kind->name : std::string("the target")) +
                      (object && !call.contains("component") ? " or its components" : ""));
        return;
    }
    EventArgument argument;
    {
        ReadContext::Step step(context, "argument");
        const bool given = call.contains("argument");
        // A missing argument is allowed for a method that takes none and for an object argument,
        // where it means an unset handle. Numbers, strings and booleans have no such neutral value
        // and must be given.
        if (!given && resolved->argument != ArgumentKind::None && resolved->argument != ArgumentKind::Object) {
            context.Error("\"" + methodName + "\" needs an argument");
            return;
        }
        const std::size_t before = context.ProblemCount();
        argument = ReadArgument(given ? call["argument"] : nlohmann::json(), *resolved, context);
        // Any problem reported while reading the argument drops the call, since the returned value
        // alone does not reveal the failure.
        if (context.ProblemCount() != before) return;
    }
    out.AddResolvedCall({Handle<EngineObject>(receiver), methodName, std::move(argument), resolved});
}

}  // namespace

// Needs room for `count` floats in `out`. Entries are written one by one, so if the third is too
// large the first two are already stored; a caller that must keep its old value on failure should
// read into a temporary array, as ReadColor does.
bool ReadFloats(const nlohmann::json& value, float* out, int count, ReadContext& context) {
    const bool fits = value.is_array() && value.size() == static_cast<std::size_t>(count) &&
                      std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); });
    if (!fits) {
        context.Expected("a list of " + std::to_string(count) + " numbers", value);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const float read = value[static_cast<std::size_t>(i)].get<float>();
        // A JSON number such as 1e39 is a valid double but lies beyond the range of a float, so
        // finiteness is tested after the conversion. The Step adds the index of the entry to the
        // path.
        if (!std::isfinite(read)) {
            ReadContext::Step step(context, static_cast<std::size_t>(i));
            ReportNotFinite(value[static_cast<std::size_t>(i)], context);
            return false;
        }
        out[i] = read;
    }
    return true;
}

// Quotes the number as the JSON holds it, because the converted float would only show infinity.
void ReportNotFinite(const nlohmann::json& value, ReadContext& context) {
    context.Error("the number " + value.dump() + " is too large for a 32-bit float");
}

// Accepts a JSON integer or its decimal digits as a string; 3.0 is refused because it is a
// floating-point value in JSON. `maximum` must be zero or more, since it is cast to unsigned for
// comparison. `out` is written only on success.
bool ReadSigned(const nlohmann::json& value, std::int64_t minimum, std::int64_t maximum, std::int64_t& out,
                ReadContext& context) {
    std::int64_t read = 0;
    // This test has to come first: the JSON library also counts unsigned values as integers, so
    // the next branch would take them and could turn a huge one negative.
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        // Compared while still unsigned, because 9223372036854775808 would no longer be a positive
        // number after the cast.
        if (raw > static_cast<std::uint64_t>(maximum)) {
            context.Error("the integer " + value.dump() + " is out of range [" + std::to_string(minimum) + ", " +
                          std::to_string(maximum) + "]");
            return false;
        }
        read = static_cast<std::int64_t>(raw);
    } else if (value.is_number_integer()) {
        read = value.get<std::int64_t>();
    } else if (value.is_string()) {
        std::uint64_t positive = 0;
        bool negative = false;
        // A negative text is parsed straight into `read`, while any other goes into `positive` and
        // is moved over once it is known to fit.
        if (!ParseDecimal(value.get_ref<const std::string&>(), true, read, positive, negative)) {
            context.Expected("an integer", value);
            return false;
        }
        if (!negative) {
            if (positive > static_cast<std::uint64_t>(maximum)) {
                context.Error("the integer " + value.dump() + " is out of range");
                return false;
            }
            read = static_cast<std::int64_t>(positive);
        }
    } else {
        context.Expected("an integer", value);
        return false;
    }
    // Catches what the branches let through: values below `minimum`, and negative ones in general,
    // which are not range-checked above.
    if (read < minimum || read > maximum) {
        context.Error("the integer " + value.dump() + " is out of range [" + std::to_string(minimum) + ", " +
                      std::to_string(maximum) + "]");
        return false;
    }
    out = read;
    return true;
}

// Unsigned counterpart of ReadSigned, with zero as the lower bound. `out` is written only on
// success.
bool ReadUnsigned(const nlohmann::json& value, std::uint64_t maximum, std::uint64_t& out, ReadContext& context) {
    std::uint64_t read = 0;
    if (value.is_number_unsigned()) {
        read = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        // Parsed JSON stores zero and positive integers as unsigned, so an integer that gets this
        // far is below zero.
        context.Error("the integer " + value.dump() + " is negative; this field holds only zero or more");
        return false;
    } else if (value.is_string()) {
        std::int64_t unused = 0;
        bool negative = false;
        // With the minus disallowed, "-1" fails as malformed text, and success means the result is
        // in `read`.
        if (!ParseDecimal(value.get_ref<const std::string&>(), false, unused, read, negative)) {
            context.Expected("an integer of zero or more (a number, or its decimal digits as a string)", value);
            return false;
        }
    } else {
        context.Expected("an integer of zero or more", value);
        return false;
    }
    if (read > maximum) {
        context.Error("the integer " + value.dump() + " is out of range [0, " + std::to_string(maximum) + "]");
        return false;
    }
    out = read;
    return true;
}

// `ok` tells whether `out` was written. A flags enum takes either one name or a list whose values
// are combined with OR: names worth 1 and 4 give 5, and an empty list gives 0. A list for an
// ordinary enum falls through to ReadEnumName, which reports that it wanted a name.
void ReadEnum(const nlohmann::json& value, std::type_index type, std::int64_t& out, bool& ok, ReadContext& context) {
    ok = false;
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (!info) {
        context.Error("the enum " + TypeRegistry::Instance().NameOf(type) + " has no registered names");
        return;
    }
    if (info->flags && value.is_array()) {
        std::int64_t combined = 0;
        bool allKnown = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Step step(context, i);
            std::int64_t one = 0;
            // The loop carries on after an unknown name so that each bad entry is reported; one of
            // them is enough to leave `out` unchanged.
            if (ReadEnumName(value[i], *info, one, context))
                combined |= one;
            else
                allKnown = false;
        }
        if (allKnown) {
            out = combined;
            ok = true;
        }
        return;
    }
    ok = ReadEnumName(value, *info, out, context);
}

// Gives a readable description rather than failing for an unregistered enum, which is marked as
// such in the text.
std::string EnumTypeName(std::type_index type) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (!info) return "enum " + TypeRegistry::Instance().NameOf(type) + " (not registered)";
    return std::string(info->flags ? "flags " : "enum ") + info->name + " (" + Names(*info) + ")";
}

nlohmann::json EnumSchema(std::type_index type) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    // An empty schema accepts any value, so an unregistered enum is left unconstrained here;
    // ReadEnum reports it when a value is read.
    if (!info) return nlohmann::json::object();
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, value] : info->values) names.push_back(name);
    const nlohmann::json one = {{"enum", names}};
    if (!info->flags) return one;
    return {{"anyOf", {one, {{"type", "array"}, {"items", one}}}}};
}

// Mirrors the two spellings the integer readers accept, a number or a string of digits. The size
// limits of the field are not part of the schema; the readers enforce those.
nlohmann::json IntegerSchema(bool isSigned) {
    nlohmann::json number = {{"type", "integer"}};
    if (!isSigned) number["minimum"] = 0;
    return {{"anyOf", {number, {{"type", "string"}, {"pattern", isSigned ? "^-?[0-9]+$" : "^[0-9]+$"}}}}};
}

nlohmann::json NumbersSchema(int minimum, int maximum) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", minimum}, {"maxItems", maximum}};
}

// Offers the same forms as ReadColor: three or four numbers, or "#" with six or eight hex digits.
nlohmann::json ColorSchema() {
    return {{"anyOf", {NumbersSchema(3, 4), {{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}}}}};
}

// Describes a curve as a plain list of keys or as an object holding "keys", the two forms
// ReadCurve unwraps. That keys must be in time order is not expressed here and is checked on
// reading.
nlohmann::json CurveSchema() {
    const nlohmann::json tangent = {{"anyOf", {{{"type", "number"}}, {{"enum", {"Infinity", "-Infinity"}}}}}};
    const nlohmann::json key = {{"anyOf",
                                 {{{"type", "array"}, {"minItems", 2}, {"maxItems", 4}},
                                  {{"type", "object"},
                                   {"properties",
                                    {{"time", {{"type", "number"}}},
                                     {"value", {{"type", "number"}}},
                                     {"inTangent", tangent},
                                     {"outTangent", tangent}}},
                                   {"required", {"time", "value"}},
                                   {"additionalProperties", false}}}}};
    const nlohmann::json keys = {{"type", "array"}, {"items", key}};
    return {{"anyOf",
             {keys,
              {{"type", "object"},
               {"properties", {{"keys", keys}}},
               {"required", {"keys"}},
               {"additionalProperties", false}}}}};
}

// Only "method" is required by the schema. That a call needs exactly one of "target" and "asset",
// and that the argument suits the method, depends on lookups and is left to ReadCall; the empty
// schema for "argument" accepts any value.
nlohmann::json EventSchema() {
    const nlohmann::json call = {{"type", "object"},
                                 {"properties",
                                  {{"target", {{"type", "string"}}},
                                   {"asset", {{"type", "string"}}},
                                   {"component", {{"type", "string"}}},
                                   {"method", {{"type", "string"}}},
                                   {"argument", nlohmann::json::object()}}},
                                 {"required", {"method"}},
                                 {"additionalProperties", false}};
    return {{"type", "array"}, {"items", call}};
}

void ReadColor(const nlohmann::json& value, Color& out, ReadContext& context) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a colour given with three channels is opaque.
        float channels[4] = {0, 0, 0, 1};
        if (ReadFloats(value, channels, static_cast<int>(value.size()), context))
            out = Color(channels[0], channels[1], channels[2], channels[3]);
        // Returns even on failure, as ReadFloats has already reported the problem. Numbers in a
        // list are used as they stand, without the division by 255 that hex digits get.
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() == 7 || text.size() == 9) {
            float channels[4] = {0, 0, 0, 1};
            bool valid = text[0] == '#';
            // Takes two digits at a time after the "#": in "#FF8000" positions 1, 3 and 5 fill
            // channels 0, 1 and 2 with 1.0, about 0.502 and 0. Seven or nine characters guarantee
            // that a second digit follows each first one.
            for (std::size_t i = 1; valid && i < text.size(); i += 2) {
                const int high = HexDigit(text[i]);
                const int low = HexDigit(text[i + 1]);
                valid = high >= 0 && low >= 0;
                channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            if (valid) {
                out = Color(channels[0], channels[1], channels[2], channels[3]);
                return;
            }
        }
    }
    context.Expected("a colour [r, g, b, a] or \"#RRGGBBAA\"", value);
}

void ReadCurve(const nlohmann::json& value, Curve& out, ReadContext& context) {
    const nlohmann::json* keys = &value;
    // Held outside the block so that "keys" stays in the path while the keys are read; a Step
    // local to the block would end too early.
    std::optional<ReadContext::Step> inKeys;
    if (value.is_object()) {
        for (const auto& [name, member] : value.items())
            if (name != "keys") {
                ReadContext::Step step(context, name);
                context.Error("unknown member \"" + name + "\" of a curve");
            }
        if (!value.contains("keys")) {
            context.Error("a curve needs \"keys\"");
            return;
        }
        keys = &value["keys"];
        inKeys.emplace(context, "keys");
    }
    if (!keys->is_array()) {
        context.Expected("a curve: a list of keys or {\"keys\": [...]}", *keys);
        return;
    }
    // Counts only problems in the keys themselves; one reported earlier, such as an unknown
    // member, does not hold back the curve.
    const std::size_t before = context.ProblemCount();
    std::vector<Keyframe> read;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Step step(context, i);
        Keyframe key;
        ReadKey((*keys)[i], key, context);
        // Keys with equal times pass. The check is made here because Curve sorts its keys, which
        // would hide a wrong order in the file.
        if (!read.empty() && key.time < read.back().time) context.Error("curve keys must be in time order");
        read.push_back(key);
    }
    // All or nothing: one bad key leaves the old curve in place. An empty list is valid and gives
    // a curve without keys.
    if (context.ProblemCount() == before) out = Curve(std::move(read));
}

void ReadEvent(const nlohmann::json& value, InspectorEvent& out, ReadContext& context) {
    if (!value.is_array()) {
        context.Expected("a list of event calls", value);
        return;
    }
    // The list replaces the calls the event had. Afterwards a broken call is left out and reported
    // while the others are still added.
    out.ClearCalls();
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Step step(context, i);
        ReadCall(value[i], out, context);
    }
}

// Rebuilds the calls for a cloned object, passing the receiver and an object argument through the
// map, since both are handles that may point into the original. `source` and `target` must be
// different events, because the target is cleared before the source is read.
void CopyEvent(const InspectorEvent& source, InspectorEvent& target, const CloneMap& map) {
    target.ClearCalls();
    // Each call is taken by value, so remapping its handles does not alter the source.
    for (InspectorEvent::Call call : source.Calls()) {
        call.target = map.Remap(call.target);
        if (auto* handle = std::get_if<Handle<EngineObject>>(&call.argument)) *handle = map.Remap(*handle);
        target.AddResolvedCall(std::move(call));
    }
}

// Reports the reason itself whenever it returns null, so callers just stop and add no second
// message.
EngineObject* FindLocalReference(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_string()) {
        context.Expected("the id of an object or component of this file", value);
        return nullptr;
    }
    // Without a table of local ids the content being read is an asset, which has no scene objects
    // to refer to.
    if (!context.Locals()) {
        context.Error("an asset cannot reference scene objects (" + value.dump() + ")");
        return nullptr;
    }
    EngineObject* found = context.FindLocal(value.get_ref<const std::string&>());
    if (!found)
        context.Error("dangling reference: no object or component has the id " + value.dump() + " in this file");
    return found;
}

// Like FindLocalReference, returns null only after reporting why.
Asset* FindAssetReference(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_string()) {
        context.Expected("an asset path", value);
        return nullptr;
    }
    Asset* found = context.FindAsset(value.get_ref<const std::string&>());
    if (!found) context.Error("dangling reference: no asset " + value.dump() + " under assets/");
    return found;
}

Template* FindTemplateReference(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_string()) {
        context.Expected("a template path", value);
        return nullptr;
    }
    // Null can mean a missing file or a broken one; only the first is reported here.
    Template* found = context.FindTemplate(value.get_ref<const std::string&>());
    // A file that is there but broken has its own problem already.
    if (!found && !context.IsBrokenTemplate(value.get_ref<const std::string&>()))
        context.Error("missing template " + value.dump() + " (no such file under templates/)");
    return found;
}

void ReportWrongKind(const nlohmann::json& value, const std::string& wanted, ReadContext& context) {
    context.Error(value.dump() + " is not, and does not carry, a " + wanted);
}

// Checks the root object of the template only. An unregistered kind is reported separately, since
// without its TypeInfo the question cannot be put to the template.
bool TemplateRootHas(const Template& objectTemplate, std::type_index kind, ReadContext& context) {
    const TypeInfo* info = TypeRegistry::Instance().Find(kind);
    if (!info) {
        context.Error(TypeRegistry::Instance().NameOf(kind) + " is not a registered kind");
        return false;
    }
    if (objectTemplate.RootHas(*info)) return true;
    context.Error("template \"" + objectTemplate.ResourcePath() + "\" has no " + info->name + " on its root object");
    return false;
}

}  // namespace Platform::Detail
