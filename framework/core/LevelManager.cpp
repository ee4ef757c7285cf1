/*
 * Publishes the running level through the shared handle and withdraws it on destruction.
 */
#include "framework/core/LevelManager.h"

namespace Nolvo::Core {

void LevelManager::InitLevel() { instance = this; }

void LevelManager::OnDestroy() {
    // A successor may have registered before the old level is destroyed; its entry must stay.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Nolvo::Core
