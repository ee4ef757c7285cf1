#pragma once

#include "framework/cref/CrefBase.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

#include <vector>

namespace Nolvo::Cref::Helper {

// Loads or saves a list of shared variables on its owner's request.
class CrefLoader : public Platform::Behaviour {
public:
    // Set in the level data; empty entries and entries whose asset is gone
    // are skipped.
    std::vector<Platform::Handle<CrefBase>> crefs;

    // LoadValue on every set entry, in order.
    void LoadAllCrefs();
    // SaveValue on every set entry, in order.
    void SaveAllCrefs();
};

}  // namespace Nolvo::Cref::Helper
