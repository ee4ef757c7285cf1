/*
 * Implements the fixture that boots the game headless on its own content and gives tests shortcuts
 * into the level end. Start has to come first, since the other helpers use the run and the
 * singletons it brings up. The shortcuts then feed the registry and the storage directly instead
 * of steering the player, and time moves only through Step.
 */
#include "tests/levelend/LevelEndGame.h"

#include "framework/cref/CrefINT.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/SceneObject.h"

namespace LevelEndTests {

void LevelEndGame::Start() {
    // The old run is gone before a new one opens the same data folder, which is how a second Start
    // acts as a restart.
    run.reset();
    LevelTests::RegisterTestTypes();
    // On a restart the content is still mounted; only TearDown unmounts it.
    if (!Platform::Resources::IsMounted())
        Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(LevelTests::GameContent()));
    run = std::make_unique<LevelTests::GameRun>(LevelTests::GameContent(), data.Path());
    run->LoadScene("Logo");
    // 200 frames at 1/60 s are about 3.3 s, enough to get from the logo to the game scene.
    run->Step(200, frameTime);
    ASSERT_EQ(run->Runtime().ActiveScene().Name(), "Game");
    ASSERT_TRUE(LevelEndManager::instance);
    ASSERT_TRUE(PlayerController::instance);
    // Kept as copies because the manager's own list is empty once the drive starts, while tests
    // still look at the letters.
    letters = Manager().letters;
    segments = Across().bridgeParts;
}

void LevelEndGame::TearDown() {
    run.reset();
    Platform::Resources::Unmount();
}

void LevelEndGame::StepSeconds(double seconds) {
    // Whole frames only, so the time is rounded up; the tolerance keeps rounding in the summed
    // clock from adding an extra frame.
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) Step();
}

double LevelEndGame::Now() const { return run->Runtime().GetTime().TimeSinceStart(); }

std::string LevelEndGame::InPlay() const {
    const BrezzoSubLevelManager* area =
        BrezzoLevelManager::instance ? BrezzoLevelManager::instance->activeSubLevel.Get() : nullptr;
    return area ? area->Name() : "(none)";
}

LevelEndManager& LevelEndGame::Manager() const { return *LevelEndManager::instance; }
LevelEndAcrossManager& LevelEndGame::Across() const { return *Manager().levelEndAcrossManager; }

Nolvo::UI::Leaderboard::LeaderboardController& LevelEndGame::Board() const {
    auto* board = run->Runtime().FindObjectOfType<Nolvo::UI::Leaderboard::LeaderboardController>(true);
    // A reference cannot be null, so a missing board ends the test by exception.
    if (!board) throw std::logic_error("no leaderboard in the game scene");
    return *board;
}

void LevelEndGame::ReachGoal() {
    CollectableManager& registry = *CollectableManager::instance;
    // The list is taken before the loop, as each removal changes the registry.
    const auto props = registry.Collectables();
    for (const auto& prop : props) {
        // Tested before each removal, so the props left over once the goal is met stay registered.
        if (Manager().progressBarStep->Value() >= registry.EndLevelConditionAmount()) break;
        if (prop) registry.RemoveCollectable(*prop);
    }
    Step();
}

void LevelEndGame::Arrives(Collectable& letter) {
    letter.CloseCollider();
    PlayerController::instance->_storageController->AddCollectable(letter);
}

bool LevelEndGame::SegmentShown(std::size_t index) const {
    // at() throws on an index past the end; an empty handle counts as not shown.
    return segments.at(index) && segments[index]->GetSceneObject().ActiveSelf();
}

bool LevelEndGame::Driving() const { return PlayerController::instance->_collectableRotator->suctionLock; }

}  // namespace LevelEndTests
