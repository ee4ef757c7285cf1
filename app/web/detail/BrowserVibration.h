#pragma once

#include <memory>

#include "platform/services/Haptics.h"

namespace Brezzo::Web {

// The haptics library's motor on a phone: the browser's vibration call,
// which knows no strength, only how long.
class BrowserVibration final : public Platform::Services::RumbleDevice {
public:
    // Null where the browser cannot vibrate (desktops, iOS).
    static std::unique_ptr<BrowserVibration> Open();

    void Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) override;
    void StopRumble() override;
};

}  // namespace Brezzo::Web
