#pragma once

#include "platform/content/InspectorEvent.h"
#include "platform/runtime/Behaviour.h"

// A start overlay: the first press anywhere runs the level data's callbacks
// and hides the overlay, so they run exactly once.
class TapToStart : public Platform::Behaviour {
public:
    Platform::InspectorEvent OnClick;

    void Update() override;
};
