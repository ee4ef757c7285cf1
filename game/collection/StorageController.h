#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Routine.h"

namespace Nolvo::Cref {
class CrefINT;
}

namespace Platform {
class MeshFilter;
}

class Collectable;
class CollectableRotator;
class MaxUICanvasHandler;
class PlayerSizeManager;

// The tornado's storage, on a container that trails the tornado: it credits
// arriving piles and diamonds, turns away props too big for the tornado,
// parks the others at random vertices of its mesh, switches the tornado off
// when full, and releases its props one by one, faster and faster, at the
// drop zone.
class StorageController : public Platform::Behaviour {
public:
    // A money pile taken up.
    static constexpr std::string_view pileSound = "PileCollected";
    // The prop that fills the storage.
    static constexpr std::string_view fullSound = "StorageFull";
    // A prop parked in the storage.
    static constexpr std::string_view pickupSound = "Pickup";
    // A prop let go into the drop zone.
    static constexpr std::string_view unloadSound = "Unload";

    // ---- level data and state, in order ----------------------------------
    // The stored props, in order of arrival.
    std::vector<Platform::Handle<Collectable>> obtainedCollectables;
    // The maximum capacity at capacity level 0.
    std::int32_t baseMaxStorage = 0;
    // Its mesh's vertices, in the storage's own space, are where stored
    // props sit.
    Platform::Handle<Platform::MeshFilter> meshFilter;
    // The capacity card's level.
    Platform::Handle<Nolvo::Cref::CrefINT> capacityUpgrade;
    std::int32_t capacityAdditiveByPerLevel = 0;
    Platform::Handle<CollectableRotator> collectableRotator;
    Platform::Handle<PlayerSizeManager> sizeManager;
    // Capacity in use; may end above the maximum by less than the last
    // prop's cost, as a prop is stored whole.
    std::int32_t currentCapacityValue = 0;
    Platform::Handle<MaxUICanvasHandler> maxUICanvasHandler;
    // The running release, if any.
    Platform::RoutineHandle releaseCorRef;

    // Receives an object whose flight has ended.
    void AddCollectable(Collectable& takenCollectable);
    // baseMaxStorage + level × capacityAdditiveByPerLevel, read now so an
    // upgrade or a capacity reward counts at once.
    std::int32_t GetCurrentMaximumCapacity() const;
    std::int32_t GetCurrentCapacity() const { return currentCapacityValue; }
    // Called every physics step while the player stands in the drop zone.
    void ReleaseAllCollectables();
    void StopReleaseCollectableCor();
    void ReleaseCollectable(Collectable& collectable);
    void LevelEndReleaseAllCollectables();
    void SelectRandomPointForCollectable(Collectable& takenCollectable);

    void LateUpdate() override;

    void SeedRandom(std::uint32_t seed) { _random.seed(seed); }

private:
    Platform::Routine ReleaseCollectableCor();
    // What stored prop `index` cost when it came in.
    std::int32_t StoredCost(std::size_t index) const;
    // Drops entry `index` of the stored props and of their costs.
    void Forget(std::size_t index);

    // Beside obtainedCollectables, entry for entry: each prop's capacity
    // cost as it was stored, still known once the prop itself is gone.
    std::vector<std::int32_t> _obtainedCosts;

    std::mt19937 _random{Platform::RandomSeed()};
};
