#pragma once

#include "platform/runtime/Runtime.h"

namespace Platform {

// A static field whose value belongs to the current runtime: each runtime
// starts from a value-initialised T and drops it with its other services, so
// nothing one run left behind reaches the next. The field itself holds
// nothing (it is constexpr); `Tag` tells apart two fields of the same type.
//
//     static constexpr Platform::RuntimeStatic<int, struct HitsTag> hits{};
//     ++*hits;
template <class T, class Tag>
class RuntimeStatic {
public:
    T& operator*() const { return Runtime::Current().GetService<Slot>().value; }
    T* operator->() const { return &**this; }

private:
    struct Slot {
        T value{};
    };
};

}  // namespace Platform
