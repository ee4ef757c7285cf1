#pragma once

#include <SDL_scancode.h>

#include "platform/runtime/Input.h"

namespace Brezzo {

// The runtime's key for a physical key, by position (W, A, S, D stay where
// they are on any layout); Key::None for keys the game has no name for.
Platform::Key KeyForScancode(SDL_Scancode scancode);

}  // namespace Brezzo
