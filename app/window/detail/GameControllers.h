#pragma once

#include <map>
#include <memory>

#include <SDL_events.h>

struct _SDL_GameController;

namespace Brezzo {

// The game controllers plugged in. SDL's controller subsystem runs while
// this exists; each controller is opened as it comes (those plugged in
// before the game started come the same way, as SDL announces them) and
// closed as it goes, and the haptics' rumble moves to the first connected
// controller that can rumble, or to none.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // A controller plugged in or out; false for any other event.
    bool Handle(const SDL_Event& event);
    std::size_t Connected() const { return _open.size(); }

private:
    struct Closer {
        void operator()(_SDL_GameController* controller) const;
    };
    void ChooseRumble() const;

    bool _started = false;
    std::map<SDL_JoystickID, std::unique_ptr<_SDL_GameController, Closer>> _open;
};

}  // namespace Brezzo
