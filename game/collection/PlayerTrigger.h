#pragma once

#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

class CollectableRotator;

// On the tornado's trigger volume: offers every collectable that enters it
// to the suction. The drop zone also knows the player by it.
class PlayerTrigger : public Platform::Behaviour, public Platform::TriggerReceiver {
public:
    Platform::Handle<CollectableRotator> collectableRotator;

    void OnTriggerEnter(Platform::Collider& other) override;
};
