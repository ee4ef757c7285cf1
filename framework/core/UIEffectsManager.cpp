/*
 * Puts MyCam at the end of the main camera's overlay stack; GameManager::Cam must be set before
 * the call, otherwise it warns and changes nothing.
 */
#include "framework/core/UIEffectsManager.h"

#include "framework/core/GameManager.h"
#include "platform/runtime/Logger.h"

namespace Nolvo::Core {

void UIEffectsManager::AssignToCamera() {
    Platform::Camera* main = GameManager::Cam.Get();
    if (!main) {
        Platform::Log::Warning("UIEffectsManager \"" + Name() + "\": there is no main camera to stack MyCam on");
        return;
    }
    main->OverlayStack().push_back(MyCam);
}

}  // namespace Nolvo::Core
