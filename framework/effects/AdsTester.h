#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::Genericsystems {

// A small test panel for the ads manager, for buttons.
class AdsTester : public Platform::Behaviour {
public:
    // ---- level data: kept for the panel's layout, not read here ------------
    Platform::Handle<Platform::TextLabel> txt;
    Platform::Handle<Platform::Button> button;

    void InitAdsManager();
    void ShowInterstitial();
    void ShowBanner();
    // Disables the rewarded unit: the button so named never showed an ad.
    void ShowRewarded();
};

}  // namespace Nolvo::Genericsystems
