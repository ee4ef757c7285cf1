#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Core {

// The base of every level controller. The game manager clones a level
// template and calls InitLevel on the clone right away; the level sets
// itself up there.
class LevelManager : public Platform::Behaviour {
public:
    // The level that last ran the base InitLevel; cleared when that level is
    // destroyed. A handle, so it also reads as empty once the level is gone.
    static inline Platform::Handle<LevelManager> instance;

    virtual void InitLevel();

    // A subclass that replaces the destroy hook calls this one, or a later
    // level change would find a stale instance.
    void OnDestroy() override;
};

}  // namespace Nolvo::Core
