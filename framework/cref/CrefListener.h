#pragma once

#include "framework/cref/CrefBase.h"

#include "platform/content/InspectorEvent.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref::Helper {

// Runs a list of callbacks set in the level data whenever a variable
// changes or an event variable is raised.
class CrefListener : public Platform::Behaviour {
public:
    // Unsubscribes while disabled; otherwise keeps listening.
    bool stopListenOnDisable = true;
    // Runs the change reaction once before the first frame (not for events),
    // so a listener shows the value even after missing the start-up events.
    bool runOnValueChangeOnStart = true;
    Platform::Handle<CrefBase> cref;
    Platform::InspectorEvent OnValueChangeUEvent;
    // Whether the listener is subscribed now.
    bool assigned = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The change reaction: runs OnValueChangeUEvent.
    virtual void OnValueChange();

private:
    void Subscribe();
    void Unsubscribe();
};

}  // namespace Nolvo::Cref::Helper
