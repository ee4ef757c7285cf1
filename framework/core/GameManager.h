#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "framework/core/LevelManager.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Cref {
class CrefBrain;
class CrefEvent;
class CrefINT;
namespace Helper {
class CrefLoader;
}
}  // namespace Nolvo::Cref

namespace Nolvo::Core {

// The one manager of the game scene: prepares the shared variables when it
// is created, then keeps exactly one level clone in play, chosen by the
// saved level indexes.
class GameManager : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    // The fixed sequence of levels, played in this order.
    std::vector<Platform::TemplateRef<LevelManager>> Levels;
    // Drawn from once the fixed sequence is exhausted; Levels when empty.
    std::vector<Platform::TemplateRef<LevelManager>> RandomLevels;
    Platform::Handle<Cref::CrefBrain> _crefBrain;
    Platform::Handle<Cref::CrefEvent> _PostGameAwakeEvent;
    // Levels completed: the position in fixed levels followed by random ones.
    Platform::Handle<Cref::CrefINT> currentLevelIndex;
    // The random level in play, once past the fixed levels.
    Platform::Handle<Cref::CrefINT> rndLevelIndex;
    Platform::Handle<Cref::Helper::CrefLoader> _loader;

    // ---- one per process ---------------------------------------------------
    static inline Platform::Handle<GameManager> instance;
    // The platform's main camera, taken when the game manager is created.
    static inline Platform::Handle<Platform::Camera> Cam;
    // The level clone in play; empty while a level is being replaced.
    static inline Platform::Handle<LevelManager> activeLevel;

    // The follow-camera rig's controller on the main camera, and the scene
    // object of the rig camera it renders from (null when there is none).
    static Platform::CameraBrain* CineBrain() { return _cineBrain.Get(); }
    static Platform::SceneObject* ActiveCam();

    void Awake() override;
    void Start() override;

    // Replaces the level in play by a fresh clone of the one the saved
    // indexes select. A saved index outside its array (a save of another
    // build, a damaged file) plays a level that exists, with one warning: a
    // random index is taken modulo the random levels, a negative level index
    // starts the fixed levels again.
    void LoadLevel();
    // Replays the current level.
    void LoadCurrentLevel();
    // Advances the level index (drawing a random level past the fixed ones),
    // saves the indexes and loads the level.
    void LoadNextLevel();

private:
    // The template the indexes select; empty (and reported) when the level
    // data gives none.
    const Platform::TemplateRef<LevelManager>* ChooseTemplate();

    static inline Platform::Handle<Platform::CameraBrain> _cineBrain;

    std::mt19937 _random{Platform::RandomSeed()};
};

}  // namespace Nolvo::Core
