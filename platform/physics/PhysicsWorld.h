#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/ReceiverList.h"
#include "platform/physics/detail/TriggerPairs.h"

class btGhostObject;

namespace Platform {

class Collider;
class RigidBody;
class Runtime;
class SceneObject;
struct BodyState;
struct ColliderState;
class Transform;
struct TransformWatch;

// The physics of one Runtime, on Bullet: a service of the runtime, made the
// first time a RigidBody or Collider is enabled (or Of is called) and gone
// with the runtime. Settings may change at any time:
//
//     PhysicsWorld::Of(runtime).SetGroundPlane(false);
//
// Each fixed physics step of the runtime (after every FixedUpdate):
//   1. transforms that moved since the last step move their bodies and
//      volumes (a re-parented or rescaled volume is rebuilt); bodies waiting
//      to collide with dynamic ones again do so if they overlap none;
//   2. drag, forces and accelerations act on awake dynamic bodies (see
//      RigidBody.h; gravity is Bullet's own); a body with none of them is
//      left to Bullet untouched, so it moves and sleeps as on Bullet alone;
//   3. Bullet simulates one step; slow bodies fall asleep after the
//      settings' time, and are parked some time later if the settings say
//      so (parked bodies a moving body touched come back first);
//   4. poses of dynamic bodies are written back to their transforms;
//   5. trigger callbacks are delivered.
//
// Triggers. A pair reports when one side is a trigger, the other a trigger or
// a solid volume, and at least one side belongs to a RigidBody (kinematic
// counts). Volumes of the same body never pair. Per pair and step:
//   - OnTriggerEnter in the step the volumes first overlap;
//   - OnTriggerStay in every later step they still overlap (also while the
//     bodies sleep);
//   - OnTriggerExit in the step they stop overlapping.
// In one step all exits are delivered first, then enters, then stays.
// Each callback goes to every enabled TriggerReceiver behaviour on the two
// volumes' scene objects, and on the objects of their RigidBodies where a
// volume sits on a child; never to behaviours that are disabled, inactive,
// or on an object that is being destroyed.
//
// A volume that leaves the world while in a pair (its component disabled or
// destroyed, its object deactivated or destroyed) ends the pair with an
// OnTriggerExit, so every enter is matched by exactly one exit and a zone
// always sees the tornado leave. The exit goes to whichever side is still
// there to hear it (the leaving object's own behaviours hear it only if
// they are still live, as when just the volume was disabled). Such exits
// are delivered at the next of: the trigger delivery of the current or next
// physics step, or the end of the frame (after end-of-frame destroys, so a
// scene being unloaded hears nothing). A volume that comes back is a new
// contact: it enters again.
//
// Callbacks may disable or destroy either object, now or at the end of the
// frame. Destroyed now, or disabled, a volume's pairs end at once: later
// callbacks of that step for them are dropped, the exit follows within the
// same delivery, and a side that had not yet heard the enter hears neither.
// Destroyed at the end of the frame, the volume stays in its pairs (its own
// object hears nothing more) until it goes; then the other side hears the
// exit.
class PhysicsWorld {
public:
    // Made by the runtime's GetService; use Of.
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    static PhysicsWorld& Of(Runtime& runtime);

    Runtime& GetRuntime() const { return _runtime; }
    // Default (0, -9.81, 0).
    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);
    // An endless static floor at y = 0 that dynamic bodies rest on (on by
    // default). It is not a Collider: triggers do not report it.
    bool HasGroundPlane() const { return _groundPlane; }
    void SetGroundPlane(bool groundPlane);
    // Bullet's own by default; settings with a Problem() are refused
    // (std::invalid_argument).
    const PhysicsSettings& Settings() const { return _settings; }
    void SetSettings(const PhysicsSettings& settings);

    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ColliderCount() const { return _colliders.size(); }
    // Dynamic bodies that are awake: the ones a step costs time for.
    std::size_t AwakeBodyCount() const;
    // Trigger pairs overlapping after the last step.
    std::size_t TriggerPairCount() const { return _pairs.size(); }

private:
    friend class Collider;
    friend class RigidBody;
    struct Bullet;
    using EventKind = PairChangeKind;
    enum Sides : std::uint8_t { SideA = 1, SideB = 2, BothSides = 3 };
    struct TriggerEvent {
        EventKind kind;
        Collider* a;
        Collider* b;
        SceneObject* aBodyObject;  // where a volume sits below its body
        SceneObject* bBodyObject;
        std::uint8_t sides;  // which sides hear it
    };

    // Membership, called by the components' OnEnable / OnDisable.
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider);
    void BodyModeChanged(RigidBody& body);
    void BodyMassChanged(RigidBody& body);
    void BodyGravityChanged(RigidBody& body);
    void MarkSubtreeColliders(RigidBody& body);

    // One physics step.
    void Step(float step);
    void ApplyStructureChanges();
    void AttachCollider(ColliderState& state);
    void DetachCollider(ColliderState& state);
    void RebuildBody(BodyState& state);
    void SyncFromTransforms();
    void SyncBody(BodyState& state);
    void SyncVolume(ColliderState& state);
    TransformWatch& WatchOf(Transform& transform);
    void Unwatch(TransformWatch& watch);
    void WatchVolume(ColliderState& state);
    void UnwatchVolume(ColliderState& state);
    void IntegrateVelocities(float step);
    void CollectAwakeBodies(float step);
    void WakeTouchedParkedBodies();
    void Park(BodyState& state);
    void Unpark(BodyState& state);
    // Wakes a sleeping body, bringing it back if it is parked.
    void Wake(BodyState& state);
    // Wakes the dynamic bodies touching this one, which is about to stop
    // holding them up.
    void WakeBodiesTouching(BodyState& state);
    // Bodies passing through dynamic ones until clear become solid once no
    // longer overlapping any.
    void RejoinClearBodies();
    bool OverlapsDynamicBodies(BodyState& state);
    void HastenSleep(float step);
    void WritePosesBack();
    void FindTriggerPairs();
    void DeliverTriggerEvents();
    void Deliver(EventKind kind, Collider& self, SceneObject* selfBodyObject, Collider& other);
    void DeliverTo(EventKind kind, SceneObject& object, ReceiverList* known, Collider& other);
    void EndPairsOf(ColliderState& state);
    bool PairAlive(const TriggerEvent& event) const;
    std::uint32_t NewColliderId();
    // The nearest body in the world on the volume's object or above it.
    static BodyState* FindBody(const Collider& collider);

    Runtime& _runtime;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    bool _groundPlane = true;
    PhysicsSettings _settings;
    std::unique_ptr<Bullet> _bullet;
    std::uint64_t _physicsSystem = 0;
    std::uint64_t _frameEndSystem = 0;

    std::vector<std::unique_ptr<BodyState>> _bodies;
    std::vector<std::unique_ptr<ColliderState>> _colliders;
    // The transforms of bodies and volumes, each heard when it moves; the
    // ones that moved since the last step, in the order they moved.
    std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> _watches;
    std::vector<TransformWatch*> _moved;
    std::vector<TransformWatch*> _syncing;
    // States that left the world this step; freed once nothing in Bullet
    // can point at their shapes.
    std::vector<std::unique_ptr<BodyState>> _retiredBodies;
    std::vector<std::unique_ptr<ColliderState>> _retiredColliders;
    bool _structureDirty = false;

    // Bullet objects of the trigger volumes, sorted by address.
    std::vector<btGhostObject*> _triggerObjects;
    // Dynamic bodies awake after the last step, kept between steps so that
    // a step allocates nothing.
    std::vector<BodyState*> _awake;
    std::vector<BodyState*> _touchedParked;
    std::vector<BodyState*> _touching;
    // Awaiting the moment they overlap no dynamic body (passingUntilClear).
    std::vector<BodyState*> _passing;
    std::vector<std::pair<int, BodyState*>> _nested;

    std::vector<Collider*> _colliderById;
    std::vector<std::uint32_t> _freeIds, _idsToFree;

    // Sorted keys (smaller id << 32 | larger id) of the overlapping pairs.
    std::vector<std::uint64_t> _pairs, _foundPairs;
    std::vector<PairChange> _pairChanges;
    std::vector<TriggerEvent> _events;
    std::vector<ReceiverList::Entry> _receivers;  // of the delivery under way
    bool _delivering = false;
    std::size_t _deliveryIndex = 0;
    std::uint8_t _deliverySide = 0;
};

}  // namespace Platform
