#include "app/web/detail/BrowserVibration.h"

#include "app/web/detail/BrowserPage.h"

namespace Brezzo::Web {

std::unique_ptr<BrowserVibration> BrowserVibration::Open() {
    if (!BrowserPage::CanVibrate()) return nullptr;
    return std::make_unique<BrowserVibration>();
}

void BrowserVibration::Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
    // A motor asked to stand still is a stop.
    BrowserPage::Vibrate(lowFrequency > 0.0f || highFrequency > 0.0f ? milliseconds : 0);
}

void BrowserVibration::StopRumble() { BrowserPage::Vibrate(0); }

}  // namespace Brezzo::Web
