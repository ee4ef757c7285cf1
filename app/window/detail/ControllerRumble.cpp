/*
 * Drives the rumble motors of the first game controller that has them, through SDL. Each object
 * holds one reference on SDL's controller subsystem, which its destructor gives back after closing
 * the controller.
 */
#include "app/window/detail/ControllerRumble.h"

#include <algorithm>

#include <SDL.h>

namespace Brezzo {

namespace {
// Clamps first, as converting a float outside Uint16's range is undefined; 0.5 gives 32767.
Uint16 Strength(float value) { return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

std::unique_ptr<ControllerRumble> ControllerRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller))
            return std::unique_ptr<ControllerRumble>(new ControllerRumble(controller));
        SDL_GameControllerClose(controller);
    }
    // Balances the successful init above, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

ControllerRumble::~ControllerRumble() {
    SDL_GameControllerClose(_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
    SDL_GameControllerRumble(_controller, Strength(lowFrequency), Strength(highFrequency), milliseconds);
}

void ControllerRumble::StopRumble() { SDL_GameControllerRumble(_controller, 0, 0, 0); }

}  // namespace Brezzo
