#include "platform/physics/detail/WorldParts.h"

// The world's trigger pairs: which volumes overlap after a step, what began,
// ended or went on, and the callbacks, delivered safely while receivers
// change the world.

namespace Platform {

using namespace WorldParts;

void PhysicsWorld::FindTriggerPairs() {
    _foundPairs.clear();
    auto volumeOf = [](const btCollisionObject* object, int childIndex) -> ColliderState* {
        const int tag = object->getUserIndex();
        if (tag & VolumeTag) return static_cast<ColliderState*>(object->getUserPointer());
        if (tag & BodyTag) {
            const auto* body = static_cast<const BodyState*>(object->getUserPointer());
            if (body->solids.size() == 1 && !body->compound) return body->solids[0];
            if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->solids.size())
                return body->solids[static_cast<std::size_t>(childIndex)];
        }
        return nullptr;
    };
    btOverlappingPairCache& pairCache = *_bullet->broadphase.getOverlappingPairCache();
    btManifoldArray& manifolds = _bullet->manifolds;
    // Each volume of a plain object with its pose: an own object's one, or
    // those of a body's shape, child by child as its solids are.
    auto plainVolumes = [](const btCollisionObject& object, auto&& visit) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (object.getUserIndex() & VolumeTag) {
            visit(static_cast<ColliderState*>(object.getUserPointer()), shape, pose);
            return;
        }
        if (!(object.getUserIndex() & BodyTag)) return;
        const auto* body = static_cast<const BodyState*>(object.getUserPointer());
        if (body->compound) {
            for (int i = 0;
                 i < body->compound->getNumChildShapes() && static_cast<std::size_t>(i) < body->solids.size(); ++i)
                visit(body->solids[static_cast<std::size_t>(i)], *body->compound->getChildShape(i),
                      pose * body->compound->getChildTransform(i));
        } else if (body->solids.size() == 1) {
            visit(body->solids[0], shape, pose);
        }
    };
    for (btGhostObject* ghost : _triggerObjects) {
        for (int o = 0; o < ghost->getNumOverlappingObjects(); ++o) {
            const btCollisionObject& other = *ghost->getOverlappingObject(o);
            if (PlainTriggerPair(*ghost, other)) {
                const auto* trigger = static_cast<const ColliderState*>(ghost->getUserPointer());
                plainVolumes(
                    other, [&](const ColliderState* volume, const btCollisionShape& shape, const btTransform& pose) {
                        if ((!trigger->body && !volume->body) || trigger->body == volume->body) return;
                        if (PlainShapesOverlap(*ghost->getCollisionShape(), ghost->getWorldTransform(), shape, pose)
                                .value_or(false))
                            _foundPairs.push_back(PairKey(trigger->id, volume->id));
                    });
                continue;
            }
            btBroadphasePair* pair =
                pairCache.findPair(ghost->getBroadphaseHandle(), ghost->getOverlappingObject(o)->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                btPersistentManifold* manifold = manifolds[m];
                const btCollisionObject* object0 = manifold->getBody0();
                const btCollisionObject* object1 = manifold->getBody1();
                // A volume of its own is one pair at most; a body may touch
                // with several of its volumes.
                const bool single = (object0->getUserIndex() & VolumeTag) && (object1->getUserIndex() & VolumeTag);
                for (int p = 0; p < manifold->getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold->getContactPoint(p);
                    if (point.getDistance() > 0.0f) continue;
                    const ColliderState* a = volumeOf(object0, point.m_index0);
                    const ColliderState* b = volumeOf(object1, point.m_index1);
                    if (!a || !b) continue;
                    if ((!a->body && !b->body) || a->body == b->body) continue;
                    _foundPairs.push_back(PairKey(a->id, b->id));
                    if (single) break;
                }
                // Bullet keeps a manifold's points from step to step and only
                // drops those that drift apart; volumes passing through each
                // other never do, so a stale point would report an overlap
                // long gone. Each step must find its overlaps afresh.
                manifold->clearManifold();
            }
        }
    }
    std::sort(_foundPairs.begin(), _foundPairs.end());
    _foundPairs.erase(std::unique(_foundPairs.begin(), _foundPairs.end()), _foundPairs.end());

    // Compare with the pairs of the last step: exits, then enters, then stays.
    auto event = [this](EventKind kind, std::uint64_t key) {
        Collider* a = _colliderById[static_cast<std::uint32_t>(key >> 32)];
        Collider* b = _colliderById[static_cast<std::uint32_t>(key & 0xffffffffu)];
        auto bodyObject = [](const Collider& c) {
            return c._state && c._state->body ? &c._state->body->component->GetSceneObject() : nullptr;
        };
        _events.push_back({kind, a, b, bodyObject(*a), bodyObject(*b), BothSides});
    };
    auto countPair = [this](std::uint64_t key, int delta) {
        for (const std::uint32_t id : {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)})
            _colliderById[id]->_state->pairCount += static_cast<std::uint32_t>(delta);
    };
    DiffTriggerPairs(_pairs, _foundPairs, _pairChanges);
    for (const PairChange& change : _pairChanges) {
        event(change.kind, change.key);
        if (change.kind != EventKind::Stay) countPair(change.key, change.kind == EventKind::Enter ? +1 : -1);
    }
    _pairs.swap(_foundPairs);
}

void PhysicsWorld::EndPairsOf(ColliderState& state) {
    if (state.pairCount == 0) return;
    Collider& self = *state.component;
    SceneObject* selfBodyObject = state.body ? &state.body->component->GetSceneObject() : nullptr;
    auto isPair = [&](const TriggerEvent& e, const Collider& other) {
        return (e.a == &self && e.b == &other) || (e.a == &other && e.b == &self);
    };
    std::erase_if(_pairs, [&](std::uint64_t key) {
        const auto a = static_cast<std::uint32_t>(key >> 32);
        const auto b = static_cast<std::uint32_t>(key);
        if (a != state.id && b != state.id) return false;
        Collider& other = *_colliderById[a == state.id ? b : a];
        --other._state->pairCount;
        // Only the sides that heard the enter hear the exit. An enter still
        // waiting in this delivery has been heard by no one.
        std::uint8_t sides = BothSides;
        const std::size_t next = _delivering ? _deliveryIndex + 1 : 0;
        if (std::any_of(_events.begin() + static_cast<std::ptrdiff_t>(next), _events.end(),
                        [&](const TriggerEvent& e) { return e.kind == EventKind::Enter && isPair(e, other); })) {
            sides = 0;
        } else if (_delivering && _events[_deliveryIndex].kind == EventKind::Enter &&
                   isPair(_events[_deliveryIndex], other) && _deliverySide == 0) {
            sides = _events[_deliveryIndex].a == &self ? SideA : SideB;
        }
        if (sides != 0) {
            SceneObject* otherBodyObject =
                other._state->body ? &other._state->body->component->GetSceneObject() : nullptr;
            _events.push_back({EventKind::Exit, &self, &other, selfBodyObject, otherBodyObject, sides});
        }
        return true;
    });
    state.pairCount = 0;
}

bool PhysicsWorld::PairAlive(const TriggerEvent& event) const {
    if (!event.a->_state || !event.b->_state) return false;
    return std::binary_search(_pairs.begin(), _pairs.end(), PairKey(event.a->_state->id, event.b->_state->id));
}

void PhysicsWorld::DeliverTriggerEvents() {
    if (_delivering) return;
    _delivering = true;
    // Callbacks may end pairs (appending exits) while this runs. A side
    // hears an event whole; a pair ended meanwhile is not told to the other
    // side.
    for (_deliveryIndex = 0; _deliveryIndex < _events.size(); ++_deliveryIndex) {
        const TriggerEvent event = _events[_deliveryIndex];
        _deliverySide = 0;
        if (event.kind != EventKind::Exit && !PairAlive(event)) continue;
        if (event.sides & SideA) Deliver(event.kind, *event.a, event.aBodyObject, *event.b);
        _deliverySide = 1;
        if (event.kind != EventKind::Exit && !PairAlive(event)) continue;
        if (event.sides & SideB) Deliver(event.kind, *event.b, event.bBodyObject, *event.a);
    }
    _events.clear();
    _deliveryIndex = 0;
    _delivering = false;
    _freeIds.insert(_freeIds.end(), _idsToFree.begin(), _idsToFree.end());
    _idsToFree.clear();
}

void PhysicsWorld::Deliver(EventKind kind, Collider& self, SceneObject* selfBodyObject, Collider& other) {
    ColliderState* state = self._state;  // null once the volume has left
    SceneObject& object = self.GetSceneObject();
    DeliverTo(kind, object, state ? &state->ownReceivers : nullptr, other);
    if (selfBodyObject && selfBodyObject != &object)
        DeliverTo(kind, *selfBodyObject, state ? &state->bodyReceivers : nullptr, other);
}

void PhysicsWorld::DeliverTo(EventKind kind, SceneObject& object, ReceiverList* known, Collider& other) {
    if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) return;
    // The receivers are looked for again only when the object's components
    // changed; callbacks may add or destroy components, so the list is
    // taken first.
    if (known && known->object == &object && known->componentsChange == object.ComponentsChangeCount()) {
        _receivers.assign(known->entries.begin(), known->entries.end());
    } else {
        _receivers.clear();
        for (const auto& component : object.Components())
            if (auto* receiver = dynamic_cast<TriggerReceiver*>(component.get()))
                _receivers.push_back({component.get(), dynamic_cast<Behaviour*>(component.get()), receiver});
        if (known) {
            known->object = &object;
            known->componentsChange = object.ComponentsChangeCount();
            known->entries.assign(_receivers.begin(), _receivers.end());
        }
    }
    for (const ReceiverList::Entry& r : _receivers) {
        if (!r.component->IsAlive() || object.IsDestroyRequested() || !object.ActiveInHierarchy()) continue;
        if (r.behaviour && !r.behaviour->IsActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter: r.receiver->OnTriggerEnter(other); break;
            case EventKind::Stay: r.receiver->OnTriggerStay(other); break;
            case EventKind::Exit: r.receiver->OnTriggerExit(other); break;
        }
    }
}

}  // namespace Platform
