#pragma once

#include "app/GameOptions.h"

namespace Brezzo {

// Boots the game as the options say, runs it to its end and works out the
// exit code: 0, or 1 when the run failed (broken level data, a bot that
// lost, a value never saved, a replay that ended elsewhere), 2 for a wrong
// command line found only now. What fails outside the game's own checks is
// thrown (a data folder in use, a file that cannot be written).
int PlayGame(GameOptions& options);

}  // namespace Brezzo
