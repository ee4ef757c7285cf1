#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
}

class Collectable;
class Diamond;

// The registry of one sub-level's props (its descendants): it freezes them
// until the level starts, gives each its capacity cost and sell value,
// counts the drops towards the level's goal (95 % of the props) and spawns
// bonus diamonds.
class CollectableManager : public Platform::Behaviour {
public:
    // The registry of the running sub-level; set by Init.
    static inline Platform::Handle<CollectableManager> instance;

    // ---- level data and state, in order ----------------------------------
    // Drops that complete the level.
    std::int32_t endLevelConditionAmount = 0;
    // A Diamond whose collision volume starts disabled.
    Platform::TemplateRef<Diamond> diamondTemplate;
    // Props dropped on this level; the level progress bar reads it.
    Platform::Handle<Nolvo::Cref::CrefINT> progressBarStep;
    std::uint64_t totalSellCountSmall = 0;
    std::uint64_t totalSellCountMedium = 0;
    std::uint64_t totalSellCountBig = 0;
    // Not read by the game.
    Platform::Handle<Nolvo::Cref::CrefINT> levelIndexCref;

    // The props not yet dropped, in hierarchy order.
    const std::vector<Platform::Handle<Collectable>>& Collectables() const { return _collectables; }
    std::int32_t EndLevelConditionAmount() const { return endLevelConditionAmount; }

    // Called by the sub-level when it starts: capacity costs, counts, and
    // the props' bodies come free.
    void Init();
    // Shares `totalAmount` out among each size class's props.
    void CalculateSellValue(std::uint64_t totalAmount);
    // A bonus diamond where `collectableTransform` is; takeable once it has
    // turned round.
    void SpawnDiamond(Platform::Transform& collectableTransform);
    // A prop that has finished its way into the drop zone. Anything not in
    // the list (piles, diamonds, letters, a prop counted already) is left
    // alone.
    void RemoveCollectable(Collectable& collectable);
    void CalculateEndLevelPassAmount();
    void ResetProgressBar();

    void Awake() override;
    void Start() override;

private:
    std::vector<Platform::Handle<Collectable>> _collectables;
};
