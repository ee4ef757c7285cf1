#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Image;
}

// The fill bar of the storage's fullness display.
class PlayerProgressBar : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Image> progressBarImage;

    void UpdateFillImage(float current, float maxValue);
};
