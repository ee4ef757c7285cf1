#pragma once

#include <cstdint>

#include "framework/core/LevelManager.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {
class CrefEvent;
class CrefINT;
class CrefULONG;
}  // namespace Nolvo::Cref

namespace Nolvo::Example {

// A test level that stands in for gameplay: every click scores, the fifth
// click wins, S backs the camera off and R reveals the leaderboard. Modifier
// keys held on a click add money (Shift 100, Control 999, Alt 10000; the
// first held in that order counts).
class CounterLevel : public Core::LevelManager {
public:
    static constexpr int clicksToWin = 5;

    std::int32_t counter = 0;
    Platform::Handle<Cref::CrefINT> playerInlevelScore;
    Platform::Handle<Cref::CrefEvent> revealLeadderBoard;
    Platform::Handle<Cref::CrefEvent> WinGameEvent;
    // Never raised here; for the level data's own wiring.
    Platform::Handle<Cref::CrefEvent> LoseGameEvent;
    Platform::Handle<Cref::CrefEvent> EndLevelEvent;
    Platform::Handle<Cref::CrefULONG> playerMoney;

    void Update() override;
};

}  // namespace Nolvo::Example
