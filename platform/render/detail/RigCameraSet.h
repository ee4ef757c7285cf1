#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/Handle.h"

namespace Platform {

class Runtime;
class RigCamera;

// The enabled rig cameras of one runtime (a runtime service), so the brain
// need not search the scenes every frame.
class RigCameraSet {
public:
    explicit RigCameraSet(Runtime&) {}

    // Returns the camera's place in the order of enabling.
    std::uint64_t Add(RigCamera& camera) {
        _cameras.emplace_back(&camera);
        return ++_serial;
    }
    void Remove(RigCamera& camera) {
        std::erase_if(_cameras, [&](const Handle<RigCamera>& entry) { return !entry || entry.Get() == &camera; });
    }
    const std::vector<Handle<RigCamera>>& Enabled() const { return _cameras; }

private:
    std::vector<Handle<RigCamera>> _cameras;
    std::uint64_t _serial = 0;
};

}  // namespace Platform
