#pragma once

#include "game/collection/ProgressDisplay.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

namespace Platform {
class Image;
}

// The level's progress bar in the interface: it animates its fill towards
// each new share of the level's goal. Animations are never cancelled; as
// all last equally long, the last one started leaves its target on the bar.
class ProgressBarController : public Platform::Behaviour, public ProgressDisplay {
public:
    static inline Platform::Handle<ProgressBarController> instance;

    // A filled image; its fill amount is the progress shown.
    Platform::Handle<Platform::Image> progressBarImage;

    // Animates the bar to currentValue ÷ maxValue.
    void UpdateFillImage(float currentValue, float maxValue) override;
    // Animates the bar to 0.
    void ResetProgressBar();

    void Awake() override;

private:
    Platform::Routine FillTo(float target);
};
