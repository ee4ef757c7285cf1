#include "platform/physics/detail/WorldParts.h"

// The world and the scene's transforms: what moved in the scene goes to
// Bullet before a step, and where Bullet moved the bodies comes back after.

namespace Platform {

using namespace WorldParts;

// ---- following transforms ------------------------------------------------------

TransformWatch& PhysicsWorld::WatchOf(Transform& transform) {
    std::unique_ptr<TransformWatch>& watch = _watches[&transform];
    if (!watch) watch = std::make_unique<TransformWatch>(transform, _moved);
    return *watch;
}

void PhysicsWorld::Unwatch(TransformWatch& watch) {
    if (!watch.Empty()) return;
    if (watch.queued) std::erase(_moved, &watch);
    _watches.erase(watch.transform);
}

void PhysicsWorld::WatchVolume(ColliderState& state) {
    state.watch = &WatchOf(*state.transform);
    state.watch->volumes.push_back(&state);
}

void PhysicsWorld::UnwatchVolume(ColliderState& state) {
    if (!state.watch) return;
    TransformWatch& watch = *state.watch;
    state.watch = nullptr;
    std::erase(watch.volumes, &state);
    Unwatch(watch);
}

// Only transforms that moved since the last step are looked at: a town's
// props lying still cost nothing here.
void PhysicsWorld::SyncFromTransforms() {
    _syncing.swap(_moved);
    for (TransformWatch* watch : _syncing) {
        watch->queued = false;
        if (watch->body) SyncBody(*watch->body);
        for (ColliderState* volume : watch->volumes) SyncVolume(*volume);
    }
    _syncing.clear();
}

void PhysicsWorld::SyncBody(BodyState& state) {
    if (!state.inBullet) return;
    const Transform& transform = *state.transform;
    if (transform.ChangeCount() == state.seenChange) return;
    const btTransform pose = PoseOf(transform);
    state.seenChange = transform.ChangeCount();
    btRigidBody& body = *state.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation
    // pose: Bullet derives the velocity it pushes with from the two.
    if (!state.component->_isKinematic) {
        body.setInterpolationWorldTransform(pose);
        Wake(state);
    }
    for (ColliderState* volume : state.solids) {
        if (!volume->followsBody || volume->reattach) continue;
        volume->seenChange = SettledChangeCount(transform);
        if (transform.LossyScale() != volume->builtScale) {
            volume->reattach = true;
            _structureDirty = true;
        }
    }
}

void PhysicsWorld::SyncVolume(ColliderState& state) {
    if (state.reattach) return;
    const Transform& transform = *state.transform;
    if (transform.ChangeCount() == state.seenChange) return;
    Collider& collider = *state.component;
    state.seenChange = SettledChangeCount(transform);
    if (transform.LossyScale() != state.builtScale || FindBody(collider) != state.body) {
        state.reattach = true;
        _structureDirty = true;
        return;
    }
    if (state.object) {
        state.object->setWorldTransform(VolumePose(collider, state.builtScale));
        // Bullet updates the bounds of awake objects (triggers) itself.
        if (!state.object->isActive()) _bullet->world.updateSingleAabb(state.object.get());
    } else if (BodyState* body = state.body; body && body->compound) {
        const btTransform local = PoseOf(*body->transform).inverse() * VolumePose(collider, state.builtScale);
        if (!SamePose(local, state.localToBody)) {
            state.localToBody = local;
            const auto index = std::find(body->solids.begin(), body->solids.end(), &state) - body->solids.begin();
            body->compound->updateChildTransform(static_cast<int>(index), local);
            Wake(*body);
        }
    }
}

// Sleeping bodies did not move: only the awake ones are written.
void PhysicsWorld::WritePosesBack() {
    auto write = [](BodyState& state) {
        const btTransform& pose = state.body->getWorldTransform();
        state.transform->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    };
    // Parents before children: moving a parent moves its children's
    // transforms, which must then be put where their own bodies are.
    _nested.clear();
    for (BodyState* state : _awake) {
        if (state->transform->Parent())
            _nested.emplace_back(Depth(*state->transform), state);
        else
            write(*state);
    }
    if (!_nested.empty()) {
        std::sort(_nested.begin(), _nested.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, state] : _nested) write(*state);
    }
    // Only now are all written poses final. Volumes that move with a body
    // as part of it need no sync; its triggers do (at the next step).
    for (BodyState* state : _awake) {
        state->seenChange = SettledChangeCount(*state->transform);
        for (ColliderState* volume : state->solids) volume->seenChange = SettledChangeCount(*volume->transform);
    }
}

}  // namespace Platform
