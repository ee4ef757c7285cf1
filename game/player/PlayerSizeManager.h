#pragma once

#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

namespace Nolvo::Cref {
class CrefINT;
}

class Collectable;

// The tornado's size level, which decides which props it may take, and
// the rewarded size boost (+1 level for 30 seconds; boosts stack).
class PlayerSizeManager : public Platform::Behaviour {
public:
    // Set by Init.
    static inline Platform::Handle<PlayerSizeManager> instance;

    // The upgrade manager's per-level size counter.
    Platform::Handle<Nolvo::Cref::CrefINT> sizeUpgradeOnCurrentLevel;

    std::int32_t CurrentSize() const;

    void Init();
    // The size rule: small props always, medium props from size level 1,
    // big props from size level 4.
    bool CheckSizeOfCollectable(const Collectable& takenCollectable) const;
    void SetRewardedSize();

    // The rule itself, for a size level and a size class.
    static bool CanTake(std::int32_t sizeLevel, std::int32_t sizeIndex);

    // Takes back the size boosts whose timers stop with the tornado.
    void OnDisable() override;

private:
    Platform::Routine RewardTimer();

    // Size levels lent by the boosts whose timers still run.
    std::int32_t _lentLevels = 0;
};
