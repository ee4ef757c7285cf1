#pragma once

#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Behaviour.h"

// The area's upgrade spot: the panel opens while the tornado stands in the
// trigger volume and closes when it leaves. Only the tornado's own trigger
// (the one with a PlayerTrigger) counts; props and piles pass unnoticed.
class UpgradeZone : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};
