/*
 * Follows a sub-level's props from a frozen start to the drop that completes the level. The list
 * gathered in Awake is the basis for the rest: the goal is a share of its size, the class counts
 * come from walking it, and a drop counts only if the prop is still in it. Init has to run before
 * sell values are worked out, because they are divided by its counts. Each counted drop leaves the
 * list, moves the stored progress on, refreshes the bar and, once the goal is reached, points the
 * player to the area's end.
 */
#include "game/collection/CollectableManager.h"

#include <algorithm>

#include "framework/cref/CrefINT.h"
#include "game/collection/AreaEnd.h"
#include "game/collection/Collectable.h"
#include "game/collection/Diamond.h"
#include "game/collection/ProgressDisplay.h"
#include "game/player/PlayerController.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"

void CollectableManager::Awake() {
    // The props stand still until the sub-level starts.
    _collectables.clear();
    for (Collectable* collectable : GetSceneObject().GetComponentsInChildren<Collectable>()) {
        if (!collectable->Enabled()) continue;
        _collectables.emplace_back(collectable);
        if (collectable->rb) collectable->rb->SetIsKinematic(true);
    }
}

void CollectableManager::Start() { CalculateEndLevelPassAmount(); }

// Integer arithmetic rounds the goal down: 50 props give 4750 / 100 = 47, and a single prop gives
// 0, which its first drop already meets. It has to be worked out before any drop, since
// RemoveCollectable shrinks the list it measures.
void CollectableManager::CalculateEndLevelPassAmount() {
    endLevelConditionAmount = static_cast<std::int32_t>(_collectables.size() * 95 / 100);
}

// Belongs once at the start of a sub-level: the three counters add to what they already hold, so a
// second call would count each prop twice and roughly halve the sell values.
void CollectableManager::Init() {
    instance = this;
    for (const auto& collectable : _collectables) {
        if (!collectable) continue;
        switch (collectable->sizeIndex) {
            case 1:
                collectable->capacityValue = 1;
                ++totalSellCountSmall;
                break;
            case 2:
                collectable->capacityValue = 3;
                ++totalSellCountMedium;
                break;
            case 3:
                collectable->capacityValue = 8;
                ++totalSellCountBig;
                break;
            // A prop of any other class keeps the capacityValue from its level data. It enters no
            // count, so CalculateSellValue leaves its sellValue alone too.
            default: break;
        }
    }
    for (const auto& collectable : _collectables)
        if (collectable && collectable->rb) collectable->rb->SetIsKinematic(false);
}

// Each class divides the full amount on its own, not a third of it: with 1000, 40 small props are
// worth 25 each and 10 big ones 100 each. The division drops the remainder, so 100 over 30 props
// gives 3 each, 90 in all.
void CollectableManager::CalculateSellValue(std::uint64_t totalAmount) {
    // Never 0: a prop must always be worth something.
    const auto share = [totalAmount](std::uint64_t count) { return totalAmount < count ? 1 : totalAmount / count; };
    const std::uint64_t counts[] = {totalSellCountSmall, totalSellCountMedium, totalSellCountBig};
    for (int sizeClass = 1; sizeClass <= 3; ++sizeClass) {
        const std::uint64_t count = counts[sizeClass - 1];
        // Also keeps share from dividing by zero.
        if (count == 0) continue;
        const std::uint64_t value = share(count);
        for (const auto& collectable : _collectables)
            if (collectable && collectable->sizeIndex == sizeClass) collectable->SetSellValue(value);
    }
}

void CollectableManager::SpawnDiamond(Platform::Transform& collectableTransform) {
    // The content check insists on a template; without one there is simply no bonus.
    if (!diamondTemplate) return;
    // The list was filled in Awake, so a diamond made here is not in it and never moves the
    // level's progress.
    Diamond& diamond = Platform::Instantiate(diamondTemplate, collectableTransform.Position(),
                                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f), GetTransform());
    diamond.value = 1;
    // The turn may outlast the diamond, so the callback holds a handle it can test instead of a
    // reference that could dangle.
    Platform::Handle<Diamond> spawned(diamond);
    Platform::RotateTo(diamond.GetTransform(), glm::vec3(0.0f, 180.0f, 0.0f), 0.25f).OnComplete([spawned] {
        if (spawned && spawned->collider) spawned->OpenCollider();
    });
}

void CollectableManager::RemoveCollectable(Collectable& collectable) {
    const auto found =
        std::find(_collectables.begin(), _collectables.end(), Platform::Handle<Collectable>(collectable));
    if (found == _collectables.end()) return;
    // Raised before the bar and the goal test below, so both already include this drop.
    progressBarStep->SetValue(progressBarStep->Value() + 1);
    _collectables.erase(found);
    if (ProgressDisplay* bar = Platform::Reach<ProgressDisplay>::Get())
        bar->UpdateFillImage(static_cast<float>(progressBarStep->Value()), static_cast<float>(endLevelConditionAmount));
    Platform::Runtime::Current().Destroy(collectable.GetSceneObject());
    // Stays true for drops past the goal: with 50 props and a goal of 47, drops 47 to 50 each come
    // through here. The calls below therefore have to bear repeating, as AreaEnd demands of
    // SpawnNextLevelLetters.
    if (progressBarStep->Value() >= endLevelConditionAmount) {
        if (PlayerController::instance) PlayerController::instance->ArrowTargetLevelEnd();
        if (AreaEnd* goal = Platform::Reach<AreaEnd>::Get()) goal->SpawnNextLevelLetters();
    }
}

void CollectableManager::ResetProgressBar() {
    // Set first and saved second, so that the zero is what gets stored.
    progressBarStep->SetValue(0);
    progressBarStep->SaveValue();
}
