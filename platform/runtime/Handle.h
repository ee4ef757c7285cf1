#pragma once

#include <memory>

namespace Platform {

class EngineObject;

// The shared block a handle watches. The object clears `target` when it is
// destroyed, so every handle to it reads as empty from then on, however
// many copies exist.
struct Lifetime {
    EngineObject* target = nullptr;
};

// The base of everything a handle can point at: scene objects, components,
// data assets. Not copyable: identity is what handles track.
class EngineObject {
public:
    EngineObject() : _lifetime(std::make_shared<Lifetime>(Lifetime{this})) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { _lifetime->target = nullptr; }

    // False once the object has been destroyed (its memory may live a little
    // longer so that code running inside its own hooks stays safe).
    bool IsAlive() const { return _lifetime->target != nullptr; }

    const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }

protected:
    // Called by the runtime when the object is destroyed: from now on
    // handles read as empty.
    void MarkDestroyed() { _lifetime->target = nullptr; }

private:
    std::shared_ptr<Lifetime> _lifetime;
};

// A weak reference: reads as empty once its target is destroyed, so "if the
// object still exists" is `if (handle)`. Never dangles.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _lifetime(object ? object->GetLifetime() : nullptr), _object(object) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : _lifetime(other._lifetime), _object(other._object) {}

    T* Get() const { return _lifetime && _lifetime->target ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity, not liveness: two handles to the same object are equal even
    // after it is gone; an empty handle equals a handle to a destroyed one.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { *this = Handle(); }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<Lifetime> _lifetime;
    T* _object = nullptr;
};

// Reads a handle as the derived kind, empty when the target is of another kind.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.Get()));
}

}  // namespace Platform
