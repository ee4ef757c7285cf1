#include "game/levelend/LevelEndAcrossManager.h"

#include <algorithm>

#include "game/collection/Collectable.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float flightSeconds = 1.0f;
constexpr float growSeconds = 0.2f;
constexpr float shrinkSeconds = 0.2f;

// The letter is used: it leaves the list and shrinks away (staying in the
// scene, invisible); the last one starts the drive at once.
// A letter the level data did not list shrinks too, but the drive waits for
// the listed ones.
void LetterUsed(const Platform::Handle<Collectable>& letter) {
    if (!letter) return;
    LevelEndManager* manager = LevelEndManager::instance.Get();
    bool emptied = false;
    if (manager) {
        auto& letters = manager->letters;
        if (const auto found = std::find(letters.begin(), letters.end(), letter); found != letters.end()) {
            letters.erase(found);
            emptied = letters.empty();
        }
    }
    Platform::ScaleTo(letter->GetTransform(), glm::vec3(0.0f), shrinkSeconds);
    if (emptied) manager->StartChangingLevel();
}

}  // namespace

void LevelEndAcrossManager::CreateBridge(Collectable& currentCollectable) {
    const std::int32_t k = bridgePartCounter;
    ++bridgePartCounter;
    const Platform::Handle<Collectable> letter(currentCollectable);
    // The tween carries the letter now; its body must not pull it elsewhere.
    if (Platform::RigidBody* body = currentCollectable.GetMyRigidbody()) body->SetIsKinematic(true);
    if (k < 0 || static_cast<std::size_t>(k) >= bridgeParts.size() || !bridgeParts[static_cast<std::size_t>(k)]) {
        // The content check wants a segment per letter; a letter without one
        // is still used, so that the drive can come.
        Platform::Log::Error("level end: no bridge segment " + std::to_string(k) + " for a letter");
        LetterUsed(letter);
        return;
    }
    const Platform::Handle<Platform::Transform> part = bridgeParts[static_cast<std::size_t>(k)];
    Platform::MoveTo(currentCollectable.GetTransform(), part->Position(), flightSeconds).OnComplete([letter, part] {
        if (!part) return;
        part->GetSceneObject().SetActive(true);
        Platform::Services::Audio::Instance().PlayEffect(bridgeSound);
        Platform::ScaleTo(*part, glm::vec3(1.0f), growSeconds).OnComplete([letter] { LetterUsed(letter); });
    });
}

void LevelEndAcrossManager::GoTowardsStartPos() {
    const Platform::Handle<LevelEndAcrossManager> self(*this);
    PlayerController::instance->GoTowardsVec3Pos(startPos->Position(), [self] {
        if (self) self->GoTowardsEndPos();
    });
}

void LevelEndAcrossManager::GoTowardsEndPos() {
    PlayerController::instance->GoTowardsVec3Pos(endPos->Position(), [] {
        if (LevelEndManager::instance) LevelEndManager::instance->GoNextLevel();
    });
}
