#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
}

class Collectable;
class Diamond;
class Money;
class PlayerSizeManager;
class StorageController;

namespace Platform {
class RigidBody;
}

// The suction: accepts or refuses what enters the tornado, flies each object
// in along a rising spiral by pulling its body, every physics step, towards a
// target point circling the tornado's core, lets prop flights go when the
// tornado switches off, and hands arrivals to the storage. A prop that falls
// too far behind is lost; piles, diamonds and letters never are.
class CollectableRotator : public Platform::Behaviour {
public:
    // A letter taken up for the bridge.
    static constexpr std::string_view letterSound = "LetterTaken";
    // A prop, pile or diamond lifted into the spiral.
    static constexpr std::string_view suctionSound = "Suction";

    // ---- level data and state, in order ----------------------------------
    std::vector<Platform::Handle<Collectable>> flyingCollectables;
    std::vector<Platform::Handle<Collectable>> flyingMoney;
    std::vector<Platform::Handle<Collectable>> flyingDiamond;
    // Prop flights, in start order; a lost prop's entry stays until the
    // next StopTakingCollectables.
    std::vector<Platform::RoutineHandle> onFlyingCor;
    // Entry i belongs to flyingMoney entry i.
    std::vector<Platform::RoutineHandle> onFlyingMoneyCor;
    // Entry i belongs to flyingDiamond entry i.
    std::vector<Platform::RoutineHandle> onFlyingDiamondCor;
    // The tornado's core: the centre of every spiral.
    Platform::Handle<Platform::Transform> targetTransform;
    Platform::Handle<StorageController> storageController;
    // Target points of the prop and letter flights in progress.
    std::vector<Platform::Handle<Platform::Transform>> emptyObjects;
    // Not read by the game.
    Platform::Handle<PlayerSizeManager> sizeManager;
    // Not read by the game.
    Platform::Handle<Nolvo::Cref::CrefINT> playerSizeCref;
    // While true every object is refused.
    bool suctionLock = false;
    // The spiral's circle constant, short on purpose: the flights' shape
    // was tuned with it.
    static constexpr float PI = 3.1415f;
    std::int32_t diamondSpawnCounter = 0;
    std::int32_t diamondSpawnMax = 95;

    // Accepts or refuses an object and starts its flight.
    void AddCollectable(Collectable& takenCollectable);
    // Lets every prop flight go with a braking kick; piles and diamonds fly on.
    void StopTakingCollectables();
    // End the flight of an arrived pile or diamond and destroy it.
    void RemoveMoney(Money& money);
    void RemoveDiamond(Diamond& diamond);
    void EnableSuction() { suctionLock = false; }
    void DisableSuction() { suctionLock = true; }

    // Makes the random phases and bonus draws repeatable.
    void SeedRandom(std::uint32_t seed) { _random.seed(seed); }

    // Freezes the rotation of the let-go props that have come to rest again.
    void FixedUpdate() override;

private:
    Platform::Routine RotateToTornado(Platform::Handle<Collectable> currentCollectable);
    void LoseCollectible(Platform::Transform& tempTargetObject, Collectable& currentCollectable);
    // A prop's body stands upright by a frozen rotation, so that bumps never
    // tip it over; the flight turns it all the same. Let go of, it would stay
    // as the flight left it and land balanced on an edge or a corner, so it
    // turns freely until it has fallen onto a face and come to rest.
    void LetGo(Collectable& prop);
    // A prop taken up again while it settles flies with its rotation frozen.
    void StopSettling(Collectable& prop);
    void RemoveArrived(std::vector<Platform::Handle<Collectable>>& flying,
                       std::vector<Platform::RoutineHandle>& routines, Collectable& arrived);
    bool StorageIsFull() const;
    float RandomRange(float low, float high);

    std::mt19937 _random{Platform::RandomSeed()};
    // Let-go props turning freely until they rest on a face.
    struct Settling {
        Platform::Handle<Platform::RigidBody> body;
        double since = 0.0;  // game time it was let go
    };
    std::vector<Settling> _settling;
};
