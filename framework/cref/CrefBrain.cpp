#include "framework/cref/CrefBrain.h"

#include "platform/runtime/Logger.h"

namespace Nolvo::Cref {

std::string CrefBrain::CrefSaveFolderPath() { return CrefBase::PersistentDataPath().string() + "/Cref/"; }

void CrefBrain::Init() {
    for (std::size_t i = 0; i < allCrefs.size(); ++i) {
        if (!allCrefs[i]) {
            Platform::Log::Error("CrefBrain: entry " + std::to_string(i) + " of allCrefs is empty");
            continue;
        }
        allCrefs[i]->Init();
    }
}

}  // namespace Nolvo::Cref
