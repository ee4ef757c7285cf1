#pragma once

#include <unordered_map>

#include "platform/runtime/Handle.h"

namespace Platform {

// Originals to copies while a tree is cloned: references into the copied
// tree are redirected to the copies, every other reference is kept.
class CloneMap {
public:
    void Add(const EngineObject& original, EngineObject& copy) { _copies[&original] = &copy; }
    // The copy of `original`, or `original` itself when it was not copied.
    EngineObject* Remap(EngineObject* original) const {
        if (!original) return nullptr;
        const auto found = _copies.find(original);
        return found == _copies.end() ? original : found->second;
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        T* target = original.Get();
        if (!target) return original;
        const auto found = _copies.find(target);
        return found == _copies.end() ? original : Handle<T>(dynamic_cast<T*>(found->second));
    }
    void Reserve(std::size_t count) { _copies.reserve(count); }

private:
    std::unordered_map<const EngineObject*, EngineObject*> _copies;
};

}  // namespace Platform
