#pragma once

namespace Platform {

class Collider;

// Inherited, beside Platform::Behaviour, by behaviours that want to hear of
// trigger contacts. See PhysicsWorld.h for which pairs report and when.
//
// `other` is the volume on the far side of the contact. It is valid for the
// duration of the call only: keep a Handle, never the reference. In an exit
// caused by `other` being destroyed it is already dead (IsAlive() is false),
// but its scene object and components can still be read.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    TriggerReceiver() = default;
    TriggerReceiver(const TriggerReceiver&) = default;
    TriggerReceiver& operator=(const TriggerReceiver&) = default;
};

}  // namespace Platform
