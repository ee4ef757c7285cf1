#pragma once

#include "framework/cref/CrefBase.h"

#include "platform/content/Asset.h"
#include "platform/runtime/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Nolvo::Cref {

// The registry of every shared variable of the game (a data asset).
class CrefBrain : public Platform::Asset {
public:
    // The project folder the variable assets are authored in; no run-time use.
    static constexpr std::string_view CrefAssetFolderPath = "Assets/CREF";

    // The persistent data directory followed by "/Cref/".
    static std::string CrefSaveFolderPath();

    // Every shared variable, set in the level data; every entry must be set.
    std::vector<Platform::Handle<CrefBase>> allCrefs;

    // Init on every entry, in list order. An empty entry is an error of the
    // level data: it is reported and the others are still initialised.
    void Init();
};

}  // namespace Nolvo::Cref
