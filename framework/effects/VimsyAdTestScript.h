#pragma once

#include <functional>

#include "platform/runtime/Behaviour.h"

namespace Nolvo::Genericsystems {

// A test panel for the ads manager: its operations are bound to buttons
// that show, hide and disable each ad kind.
class VimsyAdTestScript : public Platform::Behaviour {
public:
    void _ShowIS();
    void _ShowRV();
    void _ShowBN();
    void _HideBN();
    void _DisableIS();
    void _DisableRV();
    void _DisableBN();

    void OnRewarededReady();

    void Start() override;
    void OnDestroy() override;

private:
    // Made on first use and reused for every rewarded request. It holds
    // nothing of the panel, so a reward earned after the panel is gone is
    // still safe to deliver.
    std::function<void()> _grantReward;
};

}  // namespace Nolvo::Genericsystems
