#pragma once

// Internal to the physics layer: how the world hears that a transform it
// follows has moved, instead of looking at every one of them each step.

#include <vector>

#include "platform/runtime/Transform.h"

namespace Platform {

struct BodyState;
struct ColliderState;

// What the world follows on one transform: a body, and volumes that do not
// simply move as part of a body on the same transform.
struct TransformWatch final : TransformObserver {
    TransformWatch(Transform& watched, std::vector<TransformWatch*>& movedWatches)
        : transform(&watched), moved(&movedWatches) {
        watched.SetObserver(this);
    }
    ~TransformWatch() { transform->SetObserver(nullptr); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    void WorldPoseMayHaveChanged(Transform&) override {
        if (queued) return;
        queued = true;
        moved->push_back(this);
    }
    bool Empty() const { return !body && volumes.empty(); }

    Transform* transform;
    std::vector<TransformWatch*>* moved;  // the world's list of moved transforms
    BodyState* body = nullptr;
    std::vector<ColliderState*> volumes;
    bool queued = false;  // in the moved list
};

}  // namespace Platform
