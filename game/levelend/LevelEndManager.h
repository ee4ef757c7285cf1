#pragma once

#include <vector>

#include "game/collection/AreaEnd.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
}

class Collectable;
class LevelEndAcrossManager;

// The end of an area: once the collection goal is reached its letters come
// out; each letter the tornado takes builds a bridge segment, and when the
// last one is used the tornado drives across to the next area, the area's
// progress is cleared and the win event goes out.
//
// collecting (letters hidden) -> letters shown -> building -> driving
// (player input off) -> finished (GoNextLevel).
class LevelEndManager : public AreaEnd {
public:
    // The level-end manager of the running sub-level; set by the sub-level's
    // set-up or by Init.
    static inline Platform::Handle<LevelEndManager> instance;

    // ---- level data, in order --------------------------------------------
    // The letters still to be turned into bridge segments: every letter
    // placed under letterParent.
    std::vector<Platform::Handle<Collectable>> letters;
    // Parent of the letters, inactive until the collection goal is reached.
    Platform::Handle<Platform::Transform> letterParent;
    // The bridge of this sub-level.
    Platform::Handle<LevelEndAcrossManager> levelEndAcrossManager;
    // The area's collection progress, which the registry counts up.
    Platform::Handle<Nolvo::Cref::CrefINT> progressBarStep;

    void Init();
    // Shows the letters; again changes nothing.
    void SpawnNextLevelLetters() override;
    // A letter reached the tornado: it builds the next segment.
    void RemoveLetter(Collectable& currentCollectable) override;
    // The last letter is used: the player loses control and drives across.
    void StartChangingLevel();
    // The drive reached the far end of the bridge.
    void GoNextLevel();
};
