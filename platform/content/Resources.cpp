/*
 * Keeps one shared pointer for the whole process, created on first use. Mount replaces it and
 * Unmount clears it, so a reference from Library() stays valid only while something still owns
 * that library.
 */
#include "platform/content/Resources.h"

#include <stdexcept>

namespace Platform {

namespace {
std::shared_ptr<const ContentLibrary>& Mounted() {
    static std::shared_ptr<const ContentLibrary> library;
    return library;
}
}  // namespace

void Resources::Mount(std::shared_ptr<const ContentLibrary> library) { Mounted() = std::move(library); }

void Resources::Unmount() { Mounted().reset(); }

bool Resources::IsMounted() { return Mounted() != nullptr; }

const ContentLibrary& Resources::Library() {
    if (!Mounted()) throw std::logic_error("no content library is mounted (Resources::Mount)");
    return *Mounted();
}

}  // namespace Platform
