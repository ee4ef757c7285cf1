#pragma once

#include "platform/content/Asset.h"
#include "publisher_sdk/AdSettings.h"

namespace Quillon {

// The publisher SDK's settings asset; exactly one exists among the built-in
// resources. The ads manager keeps a reference to `adSettings` and writes its
// show-banner flag back into it.
class VimsySettings : public Platform::Asset {
public:
    bool verboseLogging = false;
    AdSettings adSettings;
};

}  // namespace Quillon
