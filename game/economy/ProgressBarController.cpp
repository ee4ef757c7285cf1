/*
 * Each call starts its own routine, which moves the fill from its present amount to the target
 * over 0.35 s of frame time.
 */
#include "game/economy/ProgressBarController.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
constexpr float fillDuration = 0.35f;
}  // namespace

void ProgressBarController::Awake() { instance = this; }

void ProgressBarController::UpdateFillImage(float currentValue, float maxValue) {
    StartRoutine(FillTo(currentValue / maxValue));
}

void ProgressBarController::ResetProgressBar() { StartRoutine(FillTo(0.0f)); }

Platform::Routine ProgressBarController::FillTo(float target) {
    const Platform::Time& time = GetSceneObject().GetRuntime().GetTime();
    const float start = progressBarImage->FillAmount();
    float timer = 0.0f;
    while (timer < fillDuration) {
        // Time is added before the fill is set, so the last pass clamps to 1 and lands on the
        // target. Going from 0.2 to 0.6, 0.175 s in gives 0.4.
        timer += time.DeltaTime();
        progressBarImage->SetFillAmount(start + (target - start) * std::clamp(timer / fillDuration, 0.0f, 1.0f));
        co_await Platform::WaitForEndOfFrame();
    }
}
