#pragma once

#include <memory>

#include "platform/services/Haptics.h"

struct _SDL_GameController;

namespace Brezzo {

// The haptics library's motors on the first game controller that offers
// rumble. SDL's controller subsystem runs while one is open.
class ControllerRumble final : public Platform::Services::RumbleDevice {
public:
    // Null when no connected controller can rumble.
    static std::unique_ptr<ControllerRumble> Open();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) override;
    void StopRumble() override;

private:
    explicit ControllerRumble(_SDL_GameController* controller) : _controller(controller) {}
    _SDL_GameController* _controller;
};

}  // namespace Brezzo
