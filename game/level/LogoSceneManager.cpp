/*
 * Runs the logo scene's pause as a routine, then loads the scene with the next build index.
 */
#include "game/level/LogoSceneManager.h"

#include <string>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

void LogoSceneManager::Start() { StartRoutine(LoadNextSceneAfterPause()); }

Platform::Routine LogoSceneManager::LoadNextSceneAfterPause() {
    co_await Platform::WaitForSeconds(pauseSeconds);
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    const int next = runtime.ActiveScene().BuildIndex() + 1;
    // With 3 scenes, index 1 leads to 2, but index 2 gives 3 and is refused, leaving the logo
    // scene loaded.
    if (next >= runtime.SceneCountInBuild()) {
        Platform::Log::Error("LogoSceneManager: no scene follows \"" + runtime.ActiveScene().Name() +
                             "\" in the build order");
        co_return;
    }
    runtime.LoadScene(next);
}
