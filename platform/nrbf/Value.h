#pragma once

#include "platform/nrbf/Primitive.h"

#include <variant>

namespace Platform::Nrbf {

class StringObject;
class ClassObject;
class ArrayObject;

// A member or array element: null, a primitive, or one of the stream's
// objects. Objects belong to the Document they were read into; several values
// may name the same object, and objects may refer to each other in cycles.
class Value {
public:
    using Variant =
        std::variant<std::monostate, Primitive, const StringObject*, const ClassObject*, const ArrayObject*>;

    Value() = default;
    Value(Primitive primitive) : _value(std::move(primitive)) {}
    Value(const StringObject& object) : _value(&object) {}
    Value(const ClassObject& object) : _value(&object) {}
    Value(const ArrayObject& object) : _value(&object) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&_value); }
    const StringObject* AsString() const { return Pointer<StringObject>(); }
    const ClassObject* AsClass() const { return Pointer<ClassObject>(); }
    const ArrayObject* AsArray() const { return Pointer<ArrayObject>(); }
    const Variant& Get() const { return _value; }

private:
    template <class T>
    const T* Pointer() const {
        const auto* object = std::get_if<const T*>(&_value);
        return object ? *object : nullptr;
    }

    Variant _value;
};

}  // namespace Platform::Nrbf
