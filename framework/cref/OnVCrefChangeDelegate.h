#pragma once

#include "platform/runtime/Handle.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Nolvo::Cref {

// A change callback: no arguments, no result. Two callbacks are equal when
// they name the same operation on the same receiving object, however they
// were made, so a listener can unsubscribe with a freshly made one.
//
// A receiver that is an engine object is watched: once it has been destroyed
// the callback does nothing, since its memory may already be gone.
class OnVCrefChangeDelegate {
public:
    // Calls receiver.operation(), the most derived version when it is virtual.
    template <class T>
    OnVCrefChangeDelegate(T& receiver, void (T::*operation)())
        : _receiver(&receiver), _kind(typeid(operation)), _same(&SameMember<T>) {
        static_assert(sizeof(operation) <= sizeof(Storage), "member pointer larger than expected");
        std::memcpy(_operation.data(), &operation, sizeof(operation));
        if constexpr (std::is_base_of_v<Platform::EngineObject, T>) {
            _lifetime = static_cast<const Platform::EngineObject&>(receiver).GetLifetime();
        }
        _call = [&receiver, operation] { (receiver.*operation)(); };
    }

    explicit OnVCrefChangeDelegate(void (*operation)())
        : _receiver(nullptr), _kind(typeid(operation)), _same(&SameFunction) {
        std::memcpy(_operation.data(), &operation, sizeof(operation));
        _call = operation;
    }

    void operator()() const {
        if (_lifetime && !_lifetime->target) {
            return;
        }
        _call();
    }

    bool operator==(const OnVCrefChangeDelegate& other) const {
        return _receiver == other._receiver && _kind == other._kind && _same(_operation, other._operation);
    }

private:
    using Storage = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class T>
    static bool SameMember(const Storage& a, const Storage& b) {
        void (T::*first)() = nullptr;
        void (T::*second)() = nullptr;
        std::memcpy(&first, a.data(), sizeof(first));
        std::memcpy(&second, b.data(), sizeof(second));
        return first == second;
    }

    static bool SameFunction(const Storage& a, const Storage& b) {
        void (*first)() = nullptr;
        void (*second)() = nullptr;
        std::memcpy(&first, a.data(), sizeof(first));
        std::memcpy(&second, b.data(), sizeof(second));
        return first == second;
    }

    const void* _receiver;
    std::type_index _kind;
    Storage _operation{};
    bool (*_same)(const Storage&, const Storage&);
    std::shared_ptr<Platform::Lifetime> _lifetime;
    std::function<void()> _call;
};

}  // namespace Nolvo::Cref
