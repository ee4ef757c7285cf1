#pragma once

#include "platform/nrbf/Object.h"
#include "platform/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform::Nrbf {

// The object tree of one stream: it owns every object, and the values inside
// point at them. Moving a document keeps those pointers valid.
class Document {
public:
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;

    // The stream's root: null when the stream serialized null.
    const Value& Root() const { return _root; }
    // The object with that id, or null.
    const Object* Find(std::int32_t id) const;
    // Where the stream's MessageEnd record ends; what follows was not read.
    std::size_t EndOffset() const { return _endOffset; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Building, for the reader. Adding an id twice is the caller's error.
    template <class T>
    T& Add(std::unique_ptr<T> object) {
        T& added = *object;
        _byId.emplace(added.Id(), &added);
        _objects.push_back(std::move(object));
        return added;
    }
    void SetRoot(Value root) { _root = std::move(root); }
    void SetEndOffset(std::size_t offset) { _endOffset = offset; }

private:
    std::vector<std::unique_ptr<Object>> _objects;
    std::unordered_map<std::int32_t, Object*> _byId;
    Value _root;
    std::size_t _endOffset = 0;
};

}  // namespace Platform::Nrbf
