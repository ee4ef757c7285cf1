#pragma once

namespace Platform {

// How a layer reaches the one object above it that answers for interface I
// (a manager's `instance`, say) without naming the kind that implements it:
// the layer above says once, when it registers its kinds, where that object
// is found, and every Get() looks there at the moment of the call. Null
// until then, and whenever that place is empty.
//
//     Platform::Reach<AreaEnd>::From([]() -> AreaEnd* { return LevelEndManager::instance.Get(); });
//     if (AreaEnd* goal = Platform::Reach<AreaEnd>::Get()) goal->SpawnNextLevelLetters();
template <class I>
class Reach {
public:
    using Finder = I* (*)();

    static void From(Finder finder) { _finder = finder; }
    static I* Get() { return _finder ? _finder() : nullptr; }

private:
    static inline Finder _finder = nullptr;
};

}  // namespace Platform
