#include "game/level/LogoSceneManager.h"

#include "platform/runtime/Runtime.h"

void LogoSceneManager::Start() { StartRoutine(LoadNextSceneAfterPause()); }

Platform::Routine LogoSceneManager::LoadNextSceneAfterPause() {
    co_await Platform::WaitForSeconds(pauseSeconds);
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    runtime.LoadScene(runtime.ActiveScene().BuildIndex() + 1);
}
