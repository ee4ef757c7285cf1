#pragma once

#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Behaviour.h"

// A trigger volume under or around the map: an object that falls into it
// is put back where it stood before the level began.
class OutOfTheMapColliderCollectible : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    void OnTriggerEnter(Platform::Collider& other) override;
};
