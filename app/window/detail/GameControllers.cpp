#include "app/window/detail/GameControllers.h"

#include <iostream>

#include <SDL.h>

#include "app/window/detail/ControllerRumble.h"
#include "platform/services/Haptics.h"

namespace Brezzo {

void GameControllers::Closer::operator()(_SDL_GameController* controller) const { SDL_GameControllerClose(controller); }

GameControllers::GameControllers() {
    // Without controller support the game plays on with the mouse and keys.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) std::cerr << "brezzo: game controllers are not available: " << SDL_GetError() << '\n';
}

GameControllers::~GameControllers() {
    _open.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Added events carry the device index; removed ones the instance.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL announces a controller once more when it was open already.
            if (!_open.emplace(id, controller).second) SDL_GameControllerClose(controller);
        }
        ChooseRumble();
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        _open.erase(event.cdevice.which);
        ChooseRumble();
        return true;
    }
    return false;
}

void GameControllers::ChooseRumble() const {
    Platform::Services::Haptics::Instance().UseRumbleDevice(ControllerRumble::Open());
}

}  // namespace Brezzo
