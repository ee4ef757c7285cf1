#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Button;
}

// A button kept for an ad placement that offers nothing yet: pressing it
// does nothing.
class AdButton : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Button> _button;

    void OnButtonPressed() {}
};
