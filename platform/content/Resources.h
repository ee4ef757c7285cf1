#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/content/ContentLibrary.h"

namespace Platform {

// The built-in resources: the content library mounted for the whole
// process (the game mounts it at start-up, tests mount their fixtures).
// Resources::LoadAll<VimsySettings>("") lists every asset of that kind.
class Resources {
public:
    static void Mount(std::shared_ptr<const ContentLibrary> library);
    static void Unmount();
    static bool IsMounted();
    // Throws std::logic_error when nothing is mounted.
    static const ContentLibrary& Library();

    // Null when there is no asset of kind T at that path (or nothing mounted).
    template <class T>
    static T* Load(std::string_view path) {
        return IsMounted() ? Library().Load<T>(path) : nullptr;
    }
    // Every asset of kind T at `path` or below it; "" lists them all. Empty
    // when nothing is mounted.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view path) {
        return IsMounted() ? Library().LoadAll<T>(path) : std::vector<T*>();
    }
};

}  // namespace Platform
