/*
 * Keeps one level clone in play and moves through the level lists. Awake prepares the saved state
 * and the shared variables that Start relies on when it loads the first level. Replaying and
 * advancing both end in LoadLevel, which removes the old level, asks ChooseTemplate for the next
 * and clones it.
 */
#include "framework/core/GameManager.h"

#include <string>

#include "framework/core/FlowTrace.h"
#include "framework/core/WrappingAdd.h"
#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/SaveLoadSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Nolvo::Core {

namespace {
constexpr int targetFrameRate = 60;
}

void GameManager::Awake() {
    instance = this;
    Cam = Platform::Camera::Main();
    _cineBrain = Cam ? Cam->GetComponent<Platform::CameraBrain>() : nullptr;
    SaveLoadSystem::Load();
    _crefBrain->Init();
    // Leaves RandomLevels empty only if Levels is too, a case ChooseTemplate turns away before it
    // divides by the count.
    if (RandomLevels.empty()) RandomLevels = Levels;
    GetSceneObject().GetRuntime().SetTargetFrameRate(targetFrameRate);
    _loader->LoadAllCrefs();
    _PostGameAwakeEvent->InvokeEvent();
}

Platform::SceneObject* GameManager::ActiveCam() {
    Platform::CameraBrain* brain = _cineBrain.Get();
    Platform::RigCamera* active = brain ? brain->ActiveCamera() : nullptr;
    return active ? &active->GetSceneObject() : nullptr;
}

void GameManager::Start() { LoadLevel(); }

void GameManager::LoadLevel() {
    activeLevel.Reset();
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    // Destroyed at once, before the new clone is made. If no template is found below, the game is
    // left without a level.
    if (LevelManager* previous = LevelManager::instance.Get()) runtime.DestroyImmediate(previous->GetSceneObject());

    const Platform::TemplateRef<LevelManager>* chosen = ChooseTemplate();
    if (!chosen) return;
    activeLevel = &Platform::Instantiate(*chosen);
    FlowTrace& trace = runtime.GetService<FlowTrace>();
    if (trace.Enabled())
        trace.Write("level cloned: \"" + (*chosen)->ResourcePath() + "\" (level index " +
                    std::to_string(currentLevelIndex->Value()) + ", random level index " +
                    std::to_string(rndLevelIndex->Value()) + ")");
    // Runs after activeLevel is set, so code called from here can already reach the new level
    // through it.
    activeLevel->InitLevel();
}

void GameManager::LoadCurrentLevel() { LoadLevel(); }

void GameManager::LoadNextLevel() {
    currentLevelIndex->SetValue(WrappingAdd(currentLevelIndex->Value(), 1));
    // With 10 fixed levels, advancing from index 9 gives 10, which is past the last, so a draw is
    // made. The same random level can come up twice running.
    if (currentLevelIndex->Value() > static_cast<int>(Levels.size()) - 1 && !RandomLevels.empty()) {
        std::uniform_int_distribution<int> draw(0, static_cast<int>(RandomLevels.size()) - 1);
        rndLevelIndex->SetValue(draw(_random));
        rndLevelIndex->SaveValue();
    }
    LoadLevel();
    // Saved after LoadLevel, because ChooseTemplate may have set a negative index back to 0.
    currentLevelIndex->SaveValue();
}

// The result points into Levels or RandomLevels, so it holds only while those vectors stay
// unchanged.
const Platform::TemplateRef<LevelManager>* GameManager::ChooseTemplate() {
    if (Levels.empty()) {
        Platform::Log::Error("GameManager \"" + Name() + "\": the level data gives no level templates");
        return nullptr;
    }
    const int index = currentLevelIndex->Value();
    if (index > static_cast<int>(Levels.size()) - 1) {
        const int count = static_cast<int>(RandomLevels.size());
        int random = rndLevelIndex->Value();
        // The double remainder also brings negative values into range: with 5 random levels, 7
        // becomes 2 and -1 becomes 4.
        if (random < 0 || random >= count) {
            // A save from a build with more random levels: play one that
            // exists, and keep the saved draw until the next advance replaces it.
            const int kept = ((random % count) + count) % count;
            rndLevelIndex->ReportOutOfRange(std::to_string(random),
                                            "the random levels 0 to " + std::to_string(count - 1),
                                            "random level " + std::to_string(kept));
            random = kept;
        }
        return &RandomLevels[static_cast<std::size_t>(random)];
    }
    if (index < 0) {
        // The index only grows from 0: a negative one comes from a damaged
        // save. Start the fixed sequence again rather than index before it.
        currentLevelIndex->ReportOutOfRange(std::to_string(index), "the levels from 0",
                                            "the first level, the sequence started again");
        currentLevelIndex->SetValue(0);
        return &Levels.front();
    }
    return &Levels[static_cast<std::size_t>(index)];
}

}  // namespace Nolvo::Core
