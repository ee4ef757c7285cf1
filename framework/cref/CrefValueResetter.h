#pragma once

#include "framework/cref/CrefBase.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

#include <vector>

namespace Nolvo::Cref::Helper {

// Puts a list of variables back to their defaults: before the first frame,
// or at creation when resetOnStart is off.
class CrefValueResetter : public Platform::Behaviour {
public:
    // Every entry must be set.
    std::vector<Platform::Handle<CrefBase>> crefToReset;
    bool resetOnStart = true;

    void Awake() override;
    void Start() override;

    // ResetDefaultValue on every entry, in order. An empty entry is an error
    // of the level data: it is reported and the others are still reset.
    void ResetAllCrefs();
};

}  // namespace Nolvo::Cref::Helper
