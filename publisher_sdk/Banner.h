#pragma once

#include "publisher_sdk/AdSettings.h"
#include "publisher_sdk/AdTypeBase.h"

namespace Quillon {

// The banner unit: created at the settings' position, hidden unless asked to
// show itself at once.
class Banner final : public AdTypeBase {
public:
    Banner(const AdSettings& setting, bool showBannerOnLoad);

    // Always true: the mediation SDK shows a banner as soon as it has one.
    bool IsReady() override { return true; }
    bool Show() override;
    void Hide();
    void Dispose() override;
};

}  // namespace Quillon
