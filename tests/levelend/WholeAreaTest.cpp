#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/cref/CrefINT.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/Money.h"
#include "game/collection/StorageController.h"
#include "game/economy/DropZone.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "tests/levelend/LevelEndGame.h"

using namespace LevelEndTests;

// One area of the game's own content played to its end, as a player would
// finish it: props sold at the drop zone up to the goal, the money piles
// collected, the letters driven into with the arrow keys,
// the drive across, the win panel's button tapped, the next area in play,
// and after a restart the game back in that next area.

namespace {

class WholeArea : public LevelEndGame {
protected:
    glm::vec2 Tornado() const {
        const glm::vec3 at = PlayerController::instance->_joystickHandler->rb->GetTransform().Position();
        return {at.x, at.z};
    }
    void Key(Platform::Key key, bool down) {
        run->Runtime().GetInput().Queue(
            {down ? Platform::InputEvent::Kind::KeyDown : Platform::InputEvent::Kind::KeyUp, key});
    }
    // Steers with the arrow keys towards where `target` says until `done`.
    bool DriveUntil(const std::function<glm::vec2()>& target, const std::function<bool()>& done, double seconds) {
        bool right = false, left = false, up = false, down = false;
        const auto hold = [&](Platform::Key key, bool& held, bool want) {
            if (held != want) Key(key, want);
            held = want;
        };
        const double until = Now() + seconds;
        while (!done() && Now() < until) {
            const glm::vec2 to = target() - Tornado();
            hold(Platform::Key::Right, right, to.x > 0.3f);
            hold(Platform::Key::Left, left, to.x < -0.3f);
            hold(Platform::Key::Up, up, to.y > 0.3f);
            hold(Platform::Key::Down, down, to.y < -0.3f);
            Step();
        }
        hold(Platform::Key::Right, right, false);
        hold(Platform::Key::Left, left, false);
        hold(Platform::Key::Up, up, false);
        hold(Platform::Key::Down, down, false);
        Step();
        return done();
    }
    static glm::vec2 Ground(const Platform::Transform& transform) {
        const glm::vec3 at = transform.Position();
        return {at.x, at.z};
    }
    bool DriveInto(const Collectable& letter) {
        return DriveUntil([&] { return Ground(letter.GetTransform()); }, [&] { return !letter.collider->Enabled(); },
                          20.0);
    }
    // Sells props at the drop zone until the goal is reached: the tornado
    // stands in the zone and the storage, filled as the suction fills it,
    // releases its props one by one into the machine.
    bool SellUntilTheGoal() {
        DropZone& zone = dynamic_cast<DropZone&>(*PlayerController::instance->_dropZone);
        const glm::vec2 centre = Ground(zone.GetTransform());
        if (!DriveUntil([&] { return centre; }, [&] { return glm::distance(Tornado(), centre) < 0.5f; }, 20.0))
            return false;
        StorageController& storage = *PlayerController::instance->_storageController;
        CollectableManager& registry = *CollectableManager::instance;
        const double until = Now() + 240.0;
        while (Manager().progressBarStep->Value() < registry.EndLevelConditionAmount() && Now() < until) {
            if (storage.obtainedCollectables.empty()) {
                const auto props = registry.Collectables();
                for (const auto& prop : props) {
                    if (storage.GetCurrentCapacity() >= storage.GetCurrentMaximumCapacity()) break;
                    if (!prop || !prop->collider->Enabled()) continue;
                    prop->CloseCollider();
                    storage.AddCollectable(*prop);
                }
            }
            Step();
        }
        return Manager().progressBarStep->Value() >= registry.EndLevelConditionAmount();
    }
    // Drives through the money piles until none is left to take: from a few
    // steps before a pile across it, as the suction takes what enters it.
    void CollectThePiles() {
        const double until = Now() + 90.0;
        while (Now() < until) {
            Money* pile = nullptr;
            for (Money* money : run->Runtime().FindObjectsOfType<Money>()) {
                const glm::vec2 at = Ground(money->GetTransform());
                // A pile flung over the edge is out of the player's reach too.
                const bool inTheArea = std::abs(at.x) < 25.0f && std::abs(at.y) < 25.0f;
                if (money->collider && money->collider->Enabled() && inTheArea && !pile) pile = money;
            }
            if (!pile) break;
            const Platform::Handle<Money> target(*pile);
            const glm::vec2 at = Ground(pile->GetTransform());
            const auto taken = [&] { return !target || !target->collider->Enabled(); };
            DriveUntil([&] { return at + glm::vec2(0.0f, -4.0f); },
                       [&] { return taken() || glm::distance(Tornado(), at + glm::vec2(0.0f, -4.0f)) < 0.5f; }, 5.0);
            DriveUntil([&] { return at + glm::vec2(0.0f, 1.5f); },
                       [&] { return taken() || glm::distance(Tornado(), at + glm::vec2(0.0f, 1.5f)) < 0.5f; }, 5.0);
        }
        StepSeconds(2.0);  // the last piles fly to the counter
    }

    // Taps the middle of what the interface's raycast finds as `target`.
    bool Tap(const Platform::SceneObject& target) {
        const auto& ui = run->Runtime().GetService<Platform::UiSystem>();
        const Platform::Input& input = run->Runtime().GetInput();
        const float width = static_cast<float>(input.ScreenWidth());
        const float height = static_cast<float>(input.ScreenHeight());
        for (float y = 0.0f; y < height; y += 8.0f)
            for (float x = 0.0f; x < width; x += 8.0f)
                if (ui.Raycast({x, y}) == &target) {
                    auto& queue = run->Runtime().GetInput();
                    queue.Queue({Platform::InputEvent::Kind::PointerDown, Platform::Key::None, {x + 8.0f, y + 8.0f}});
                    Step();
                    queue.Queue({Platform::InputEvent::Kind::PointerUp, Platform::Key::None, {x + 8.0f, y + 8.0f}});
                    Step();
                    return true;
                }
        return false;
    }
};

}  // namespace

TEST_F(WholeArea, AnAreaPlayedToItsEndPutsTheNextInPlayAndARestartResumesThere) {
    Start();
    ASSERT_EQ(InPlay(), "City1");
    auto& board = Board();
    const int totalBefore = board.PlayerTotalScore();
    StepSeconds(1.1);
    // Every prop in reach, as bought at the upgrade zone.
    run->Asset<Nolvo::Cref::CrefINT>("Cref/Upgrades/sizeUpgradeForCurrentLevel").SetValue(4);
    run->Asset<Nolvo::Cref::CrefINT>("Cref/Upgrades/sizeUpgrade").SetValue(4);
    const std::uint64_t moneyBefore = PlayerController::instance->PlayerMoney();
    ASSERT_TRUE(SellUntilTheGoal()) << "the goal was not reached by selling";
    CollectThePiles();
    ASSERT_GT(PlayerController::instance->PlayerMoney(), moneyBefore);
    EXPECT_EQ(board.PlayerInLevelScore(), static_cast<int>(PlayerController::instance->PlayerMoney() - moneyBefore))
        << "the level's score is the money earned";

    for (const auto& letter : letters) ASSERT_TRUE(letter->GetSceneObject().ActiveInHierarchy());
    StepSeconds(1.0);  // the letters land
    for (std::size_t i = 0; i < letters.size(); ++i)
        ASSERT_TRUE(DriveInto(*letters[i])) << "letter " << i << " never reached the tornado";

    // The bridge is built and the tornado drives across it into the next
    // area's passive clone; the win panel comes up with the board.
    Platform::SceneObject* winPanel = nullptr;
    for (auto* button : run->Runtime().FindObjectsOfType<Platform::Button>(true))
        if (button->GetSceneObject().Name() == "NextButton") winPanel = &button->GetSceneObject();
    ASSERT_NE(winPanel, nullptr);
    const Platform::Handle<Platform::Transform> endPos = Across().endPos;
    const double lastLetter = Now();
    while (!winPanel->ActiveInHierarchy() && Now() - lastLetter < 20.0) Step();
    ASSERT_TRUE(winPanel->ActiveInHierarchy()) << "no win panel";
    for (std::size_t k = 0; k < letters.size(); ++k) EXPECT_TRUE(SegmentShown(k));
    const glm::vec3 looks = PlayerController::instance->meshRoot->Position();
    EXPECT_NEAR(looks.z, endPos->Position().z, 0.05f) << "the tornado stands at the far end of the bridge";
    EXPECT_GT(endPos->Position().z, 26.5f + 7.0f) << "the far end lies in the next area";
    EXPECT_EQ(Manager().progressBarStep->Value(), 0);
    // Piles still flying when the letters came out are earned in this area too.
    const std::uint64_t earned = PlayerController::instance->PlayerMoney() - moneyBefore;

    // The board moved the player up by the level's score.
    EXPECT_TRUE(board.GetSceneObject().ActiveSelf());
    EXPECT_LT(board.NewUserRank, board.OldUserRank);
    EXPECT_EQ(board.ScoreText->Text(), std::to_string(earned));
    EXPECT_EQ(board.PlayerTotalScore(), totalBefore + static_cast<int>(earned));
    StepSeconds(7.0);
    EXPECT_FALSE(board.Sliding());

    // The win panel's button, tapped: the next area is in play and set up.
    ASSERT_TRUE(Tap(*winPanel)) << "the button is not reachable by a tap";
    Step();
    EXPECT_EQ(InPlay(), "City2");
    EXPECT_FALSE(winPanel->ActiveInHierarchy());
    EXPECT_FALSE(board.GetSceneObject().ActiveSelf());
    ASSERT_TRUE(PlayerController::instance);
    EXPECT_TRUE(PlayerController::instance->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(BrezzoSubLevelManager::instance->Name(), "City2");
    EXPECT_EQ(LevelEndManager::instance->letters.size(), 3u) << "the new area's own level end";
    EXPECT_FALSE(LevelEndManager::instance->letterParent->GetSceneObject().ActiveSelf());
    Step(30);

    // A restart on the same data resumes in the next area, scores kept.
    Start();
    EXPECT_EQ(InPlay(), "City2");
    EXPECT_EQ(Board().PlayerTotalScore(), totalBefore + static_cast<int>(earned));
    EXPECT_EQ(Board().PlayerMaxLevelScore(), static_cast<int>(earned));
    EXPECT_EQ(Board().PlayerInLevelScore(), 0);
}
