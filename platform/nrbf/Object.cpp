/*
 * Reads class objects through a layout they may share with others, matching names and types to
 * values by index; values and array elements start empty and are filled later.
 */
#include "platform/nrbf/Object.h"

namespace Platform::Nrbf {

ClassObject::ClassObject(std::int32_t id, std::shared_ptr<const ClassLayout> layout)
    : Object(id), _layout(std::move(layout)) {}

// The view points into the shared layout and is valid while that lives.
std::optional<std::string_view> ClassObject::Library() const {
    if (!_layout->library) {
        return std::nullopt;
    }
    return *_layout->library;
}

// An empty type list fails the range check too, giving null.
const TypeInfo* ClassObject::MemberType(std::size_t index) const {
    return index < _layout->memberTypes.size() ? &_layout->memberTypes[index] : nullptr;
}

const Value* ClassObject::Find(std::string_view memberName) const {
    // Bounded by the values, so there must be at least as many names.
    for (std::size_t i = 0; i < _values.size(); ++i) {
        if (_layout->memberNames[i] == memberName) {
            return &_values[i];
        }
    }
    return nullptr;
}

ArrayObject::ArrayObject(std::int32_t id, ArrayShape shape, std::vector<std::int32_t> lengths,
                         std::vector<std::int32_t> lowerBounds, TypeInfo elementType)
    : Object(id),
      _shape(shape),
      _lengths(std::move(lengths)),
      _lowerBounds(std::move(lowerBounds)),
      _elementType(std::move(elementType)) {}

}  // namespace Platform::Nrbf
