/*
 * Applies a registered kind's description to live objects: it finds fields and methods, reads and
 * copies values, and checks them. Fields belong to the class that declares them, so the walks go
 * from the kind up its base chain and move the object pointer through toBase at each level.
 * ReadFields drives a load: it reads the JSON members, then checks the field rules, then runs the
 * validators, which therefore see the finished object.
 */
#include "platform/content/TypeInfo.h"

#include <algorithm>
#include <limits>

#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"

namespace Platform {

const FieldAttribute* FieldInfo::FindAttribute(std::string_view attributeName) const {
    for (const FieldAttribute& attribute : attributes)
        if (attribute.name == attributeName) return &attribute;
    return nullptr;
}

// Compares addresses, so both sides must come from the registry, which keeps one TypeInfo per
// type.
bool TypeInfo::Extends(const TypeInfo& other) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base)
        if (kind == &other) return true;
    return false;
}

// The registered chain is tried first because it is cheap. The second test throws a null pointer
// of this kind and sees whether a handler for other's pointer type catches it, which also finds
// C++ bases that were not registered.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    if (Extends(other)) return true;
    return throwPointer && other.catchesPointer && other.catchesPointer(throwPointer);
}

// The nearest kind wins. A null object stays null, which allows a search by name alone; when
// nothing is found, a non-null one has been moved to the last base, so callers should pass a copy.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName, void*& object) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base) {
        for (const FieldInfo& field : kind->fields)
            if (field.name == fieldName) return &field;
        if (kind->base && object) object = kind->toBase(object);
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base)
        for (const MethodInfo& method : kind->methods)
            if (method.name == methodName) return &method;
    return nullptr;
}

void TypeInfo::ReadFields(const nlohmann::json& fieldsObject, void* object, ReadContext& context) const {
    std::vector<const FieldInfo*> reported;
    for (const auto& [key, value] : fieldsObject.items()) {
        ReadContext::Step step(context, key);
        void* declaring = object;
        const FieldInfo* field = FindField(key, declaring);
        if (!field) {
            context.Error("unknown field \"" + key + "\" of " + name);
            continue;
        }
        // Read returns nothing, so a grown problem count is the sign that this value was reported.
        // Such a field is left out of the rule checks, which would otherwise add a second message
        // about it.
        const std::size_t problemsBefore = context.ProblemCount();
        field->access->Read(value, declaring, context);
        if (context.ProblemCount() > problemsBefore) reported.push_back(field);
    }
    CheckFieldRules(object, reported, context);
    Validate(object, context);
}

void TypeInfo::CheckFieldRules(const void* object, const std::vector<const FieldInfo*>& reported,
                               ReadContext& context) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base) {
        for (const FieldInfo& field : kind->fields) {
            if (std::find(reported.begin(), reported.end(), &field) != reported.end()) continue;
            // Comparing the optional with false matters: an empty one, from a field that is no
            // reference, is not equal to false and raises no problem.
            if (field.FindAttribute("required") && field.access->IsSet(object) == false)
                context.FieldError(field.name, "must be set");
            const FieldAttribute* range = field.FindAttribute("range");
            const std::optional<double> number = range ? field.access->NumberValue(object) : std::nullopt;
            if (!number) continue;
            // Both limits are optional. {"max": 5} checks from minus infinity to 5, while {"min":
            // 1} has no upper limit and takes the RequireAtLeast path.
            const double low = range->value.value("min", -std::numeric_limits<double>::infinity());
            const std::string unit = range->value.value("unit", std::string());
            if (range->value.contains("max"))
                RequireBetween(*number, low, range->value["max"].get<double>(), field.name, context, unit);
            else
                RequireAtLeast(*number, low, field.name, context, unit);
        }
        // The last kind has no base and its toBase may be empty; calling an empty std::function
        // throws.
        if (!kind->base) break;
        object = kind->toBase(const_cast<void*>(object));
    }
}

// Source and target must both be objects of this kind. Registered fields are copied and other
// members keep what the target already has.
void TypeInfo::CopyFields(const void* source, void* target, const CloneMap& map) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base) {
        for (const FieldInfo& field : kind->fields) field.access->Copy(source, target, map);
        if (!kind->base) break;
        source = kind->toBase(const_cast<void*>(source));
        target = kind->toBase(target);
    }
}

void TypeInfo::Validate(const void* object, ReadContext& context) const {
    for (const TypeInfo* kind = this; kind; kind = kind->base) {
        for (const Validator& validator : kind->validators) validator(object, context);
        if (!kind->base) break;
        object = kind->toBase(const_cast<void*>(object));
    }
}

const std::int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [entry, value] : values)
        if (entry == valueName) return &value;
    return nullptr;
}

// With duplicate values the first name wins. A value without an entry comes back as digits: flags
// 1 and 2 combined give "3" unless 3 has a name of its own.
std::string EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [entry, known] : values)
        if (known == value) return entry;
    return std::to_string(value);
}

}  // namespace Platform
