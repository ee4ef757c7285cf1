#pragma once

#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
}

class CollectableManager;
class LevelEndAcrossManager;
class LevelEndManager;
class PlayerController;
class WorldAdHandler;

// The root of one playable area. Set up once, right after the level manager
// clones it: it wires the area's own managers and places a passive clone of
// the next area beyond it, so the next area is in sight.
class BrezzoSubLevelManager : public Platform::Behaviour {
public:
    // The sub-level that last ran InitLevel.
    static inline Platform::Handle<BrezzoSubLevelManager> instance;

    // ---- level data, in order --------------------------------------------
    // The registry of this area's props.
    Platform::Handle<CollectableManager> collectableManager;
    // The area's letters and the hand-over to the next area.
    Platform::Handle<LevelEndManager> levelEndManager;
    // The area's player, asleep until the set-up wakes it.
    Platform::Handle<PlayerController> playerController;
    // The area's bridge; for the level data, not used here.
    Platform::Handle<::LevelEndAcrossManager> LevelEndAcrossManager;
    // The template of the next sub-level, recorded when its passive clone is
    // placed.
    Platform::TemplateRef<BrezzoSubLevelManager> nextLevelToSeenable;
    // The area's world ad pickups, started by the set-up.
    Platform::Handle<WorldAdHandler> worldAdHandler;
    // Not read by the game.
    Platform::Handle<Nolvo::Cref::CrefINT> coreLevelIndex;
    // The anchor under which the passive clone of the next sub-level goes.
    Platform::Handle<Platform::Transform> nextLevelToSpawn;
    // Not read by the game.
    Platform::Handle<Platform::Transform> levelRoot;

    void InitLevel();
    // Places the passive clone of the next sub-level under nextLevelToSpawn.
    void SelectAndInstantiateNextLevel();
};
