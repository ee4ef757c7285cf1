/*
 * Resets a list of variables at start-up, and again whenever ResetAllCrefs is called.
 */
#include "framework/cref/CrefValueResetter.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Cref::Helper {

void CrefValueResetter::Awake() {
    // With the flag off the reset still happens, only earlier: the flag picks the moment, not
    // whether to reset.
    if (!resetOnStart) {
        ResetAllCrefs();
    }
}

void CrefValueResetter::Start() {
    if (resetOnStart) {
        ResetAllCrefs();
    }
}

void CrefValueResetter::ResetAllCrefs() {
    for (std::size_t i = 0; i < crefToReset.size(); ++i) {
        if (CrefBase* cref = crefToReset[i].Get()) {
            cref->ResetDefaultValue();
        } else {
            Platform::Log::Error("CrefValueResetter on '" + GetSceneObject().Name() + "': entry " + std::to_string(i) +
                                 " of crefToReset is empty");
        }
    }
}

}  // namespace Nolvo::Cref::Helper
