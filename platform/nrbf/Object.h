#pragma once

#include "platform/nrbf/BinaryType.h"
#include "platform/nrbf/PrimitiveType.h"
#include "platform/nrbf/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Nrbf {

// Everything in a stream that has an object id and can be referred to.
class Object {
public:
    explicit Object(std::int32_t id) : _id(id) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::int32_t Id() const { return _id; }

private:
    std::int32_t _id;
};

class StringObject final : public Object {
public:
    StringObject(std::int32_t id, std::string text) : Object(id), _text(std::move(text)) {}
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

// The declared type of a member or of an array's elements. `primitive` is
// set for Primitive and PrimitiveArray, `className` for SystemClass and Class,
// `libraryId` for Class.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    std::optional<PrimitiveType> primitive;
    std::string className;
    std::int32_t libraryId = 0;
};

// The layout of a class as a class record states it; objects written with
// ClassWithId share the layout of the object they name.
struct ClassLayout {
    std::string name;
    // Null for system classes.
    std::shared_ptr<const std::string> library;
    std::vector<std::string> memberNames;
    // Empty when the record carries no member types.
    std::vector<TypeInfo> memberTypes;
};

class ClassObject final : public Object {
public:
    ClassObject(std::int32_t id, std::shared_ptr<const ClassLayout> layout);

    const std::string& Name() const { return _layout->name; }
    // The library name, or nothing for a system class.
    std::optional<std::string_view> Library() const;
    const ClassLayout& Layout() const { return *_layout; }
    const std::shared_ptr<const ClassLayout>& SharedLayout() const { return _layout; }

    std::size_t MemberCount() const { return _values.size(); }
    const std::string& MemberName(std::size_t index) const { return _layout->memberNames[index]; }
    const Value& MemberValue(std::size_t index) const { return _values[index]; }
    // The declared type of the member, or null when the record carries none.
    const TypeInfo* MemberType(std::size_t index) const;
    // The first member of that name, or null.
    const Value* Find(std::string_view memberName) const;

    std::vector<Value>& MutableValues() { return _values; }

private:
    std::shared_ptr<const ClassLayout> _layout;
    std::vector<Value> _values;
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

class ArrayObject final : public Object {
public:
    ArrayObject(std::int32_t id, ArrayShape shape, std::vector<std::int32_t> lengths,
                std::vector<std::int32_t> lowerBounds, TypeInfo elementType);

    ArrayShape Shape() const { return _shape; }
    // One length per dimension; the elements are stored with the last
    // dimension varying fastest.
    const std::vector<std::int32_t>& Lengths() const { return _lengths; }
    // Empty unless the shape carries lower bounds.
    const std::vector<std::int32_t>& LowerBounds() const { return _lowerBounds; }
    const TypeInfo& ElementType() const { return _elementType; }
    const std::vector<Value>& Elements() const { return _elements; }
    std::vector<Value>& MutableElements() { return _elements; }

private:
    ArrayShape _shape;
    std::vector<std::int32_t> _lengths;
    std::vector<std::int32_t> _lowerBounds;
    TypeInfo _elementType;
    std::vector<Value> _elements;
};

}  // namespace Platform::Nrbf
