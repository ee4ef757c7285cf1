#pragma once

#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {
class CrefINT;
class CrefULONG;
}  // namespace Nolvo::Cref

// The level's score is the money earned in it: every rise of the player's
// money adds to the level score, spending takes nothing away. The board
// (its Reveal) adds the level score to the total and sets it back to 0.
class LevelScoreCounter : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    Platform::Handle<Nolvo::Cref::CrefULONG> playerMoney;
    Platform::Handle<Nolvo::Cref::CrefINT> playerInLevelScore;

    // The money as it stands now is the point to count from: the saved
    // balance loaded at start-up is not earned in this level.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoneyChanged();
    void Subscribe();

    std::uint64_t _lastMoney = 0;
    bool _subscribed = false;
    bool _started = false;
};
