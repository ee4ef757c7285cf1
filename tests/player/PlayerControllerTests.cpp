/*
 * Wakes a tornado built by the fixture, calls the player controller and watches what reaches its
 * companions: suction, road arrow, joystick, storage, sizes, camera and saved balances. Delays,
 * tweens and rewards advance only while the runtime steps, so the tests act, step a number of 0.02
 * s frames and then read the result. Where a moment matters, they read shortly before and shortly
 * after it. Saved values are read back through a second variable with the same id.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RigCamera.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/Input.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/player/TornadoFixture.h"

using namespace Platform;
using PlayerTests::TornadoTest;
using PlayerTests::Variable;

namespace {

// The tolerance bounds the length of the difference, not each component on its own.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Lets a test tell whether the delayed switch-on has run. The undo locks the suction and shows the
// road, and SwitchedOn wants both reversed, so it turns true again only after something has
// unlocked the one and hidden the other.
class PlayerControllerTest : public TornadoTest {
protected:
    // Marks the switch-on's visible effects as undone, to see whether it runs.
    void UndoSwitchOn() {
        suction->DisableSuction();
        road->SetEnabled(true);
    }
    bool SwitchedOn() const { return !suction->suctionLock && !road->Enabled(); }
    // The funnel material's value: 1 when the tornado is fully shown, 0 when it has faded out.
    float Reveal() { return funnel->GetMaterial().GetFloat(TornadoMotion::Reveal()); }
};

}  // namespace

// Init alone already unlocks the suction and shows the joystick; the switch-on is still pending
// then, with its whole second to run.
TEST_F(PlayerControllerTest, SleepsFromCreationUntilTheSubLevelWakesIt) {
    EXPECT_FALSE(player->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(joystick->joystickCanvas->GetSceneObject().ActiveSelf()) << "the joystick hides first";
    WakeAndInit();
    EXPECT_EQ(PlayerController::instance.Get(), player);
    EXPECT_EQ(PlayerSizeManager::instance.Get(), sizeManager);
    EXPECT_TRUE(joystick->joystickCanvas->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(joystick->disableMovement);
    EXPECT_FALSE(suction->suctionLock);
    EXPECT_EQ(arrow->arrowImage->GetColor().a, 0.0f);
    EXPECT_TRUE(player->EnableTornadoPending());
    EXPECT_FLOAT_EQ(player->EnableTimer(), 1.0f);
}

TEST_F(PlayerControllerTest, SwitchesOnOnceOneSecondAfterInit) {
    WakeAndInit();
    // Init has already unlocked the suction, so without this the check could pass before the timer
    // fires.
    UndoSwitchOn();
    // 48 frames of 0.02 s make 0.96 s and four more make 1.04 s, so the second is bracketed
    // without depending on the exact frame.
    Step(48);
    EXPECT_FALSE(SwitchedOn()) << "0.96 s";
    Step(4);
    EXPECT_TRUE(SwitchedOn()) << "1.04 s";
    EXPECT_FALSE(player->EnableTornadoPending());
    EXPECT_TRUE(funnel->Enabled()) << "the visible tornado is left alone";
    EXPECT_EQ(Reveal(), 1.0f);

    // Undone again, so that a repeated switch-on within the next two seconds would show.
    UndoSwitchOn();
    StepSeconds(2.0);
    EXPECT_FALSE(SwitchedOn()) << "exactly once";
}

TEST_F(PlayerControllerTest, SwitchingOffCancelsAPendingSwitchOnAndEnableRestartsTheSecond) {
    WakeAndInit();
    StepSeconds(0.5);
    // Half of the second is still to run here; the switch-off has to drop it and clear the timer.
    player->DisableTornado();
    EXPECT_TRUE(suction->suctionLock);
    EXPECT_FALSE(player->EnableTornadoPending());
    EXPECT_EQ(player->EnableTimer(), 0.0f);
    StepSeconds(1.1);
    EXPECT_NEAR(cloud->Position().y, -4.5f, 1e-4f) << "the cloud is lowered over a second";
    EXPECT_FALSE(funnel->Enabled()) << "the tornado has faded out";
    EXPECT_EQ(Reveal(), 0.0f);
    // Long past the moment the cancelled switch-on was due, so a surviving timer would have
    // unlocked the suction by now.
    StepSeconds(2.0);
    EXPECT_TRUE(suction->suctionLock) << "the switch-on was cancelled";

    // The suction is still locked from the switch-off; with the road shown as well, SwitchedOn can
    // only come from the new switch-on.
    road->SetEnabled(true);
    player->EnableTornado();
    Step(48);
    EXPECT_TRUE(suction->suctionLock) << "0.96 s after EnableTornado";
    Step(4);
    EXPECT_TRUE(SwitchedOn());
    EXPECT_TRUE(funnel->Enabled()) << "fading in";
    StepSeconds(1.1);
    EXPECT_NEAR(cloud->Position().y, 0.0f, 1e-4f) << "the cloud is back";
    EXPECT_EQ(Reveal(), 1.0f);
}

TEST_F(PlayerControllerTest, EnableWhileOnPendsAgain) {
    WakeAndInit();
    // Lets the first switch-on finish, so the pending one seen below belongs to the second call.
    StepSeconds(1.1);
    player->EnableTornado();
    EXPECT_TRUE(player->EnableTornadoPending());
    UndoSwitchOn();
    Step(48);
    EXPECT_FALSE(SwitchedOn());
    Step(4);
    EXPECT_TRUE(SwitchedOn());
}

// The camera backs off with the tornado's growth and stops with it: a
// player with a hundred sizes bought still sees the town.
TEST_F(PlayerControllerTest, SizeLevelScalesTheTornadoAndMovesTheCamera) {
    WakeAndInit();
    const glm::vec3 start = follow->FollowOffset();
    struct Case {
        int level;
        float scale;
        float cameraLevel;
    };
    // The scale is 1 + 0.08 x level, with the level capped at 15: level 4 gives 1.32, level 15
    // gives 2.2, and levels 20 and 109 stay at 2.2. The last case drops from 109 to 1, which shows
    // that the tornado also shrinks and the camera comes back.
    for (const Case& c : {Case{0, 1.0f, 0.0f}, Case{4, 1.32f, 4.0f}, Case{15, 2.2f, 15.0f}, Case{20, 2.2f, 15.0f},
                          Case{109, 2.2f, 15.0f}, Case{1, 1.08f, 1.0f}}) {
        sizeLevel->SetValue(c.level);
        player->UpdateSizeTornado();
        StepSeconds(1.1);
        ExpectNear(meshRoot->LocalScale(), glm::vec3(c.scale), "scale at level " + std::to_string(c.level));
        // The expected offset is counted from the starting one in every case, so a camera that
        // added up its moves would fail at the second change.
        ExpectNear(
            follow->FollowOffset(),
            {start.x, start.y + player->camOffsetY * c.cameraLevel, start.z - player->camOffsetZ * c.cameraLevel},
            "camera at level " + std::to_string(c.level), 2e-3f);
    }
}

// Each of the controller's tweens takes one second with the tween library's
// default easing: half way through it has gone that easing's share of the way.
TEST_F(PlayerControllerTest, ItsTweensTakeASecondWithTheDefaultEasing) {
    WakeAndInit();
    // Lets the switch-on from Init go by, so that it does not fall into a measured tween.
    StepSeconds(1.1);
    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<float()> read;
        float to;
    };
    const glm::vec3 camera = follow->FollowOffset();
    // The level is captured by value because the returned function outlives this call.
    auto resize = [this](int level) {
        return [this, level] {
            sizeLevel->SetValue(level);
            player->UpdateSizeTornado();
        };
    };
    // Steps until the delay is over, so the half second measured afterwards starts with the tween
    // and not with the call.
    auto switchOn = [this] {
        player->EnableTornado();
        while (player->EnableTornadoPending()) Step();
    };
    // The order matters, as each case starts where the earlier ones left off: the cloud is lowered
    // before it is raised, and the levels go 5, 7, 9. The height therefore travels from level 5 to
    // 7 and the depth from 7 to 9, all below the cap of 15. The camera goals are counted from the
    // offset read before the first case.
    const Case cases[] = {
        {"the cloud lowered", [this] { player->DisableTornado(); }, [this] { return cloud->Position().y; }, -4.5f},
        {"the cloud raised by the switch-on", switchOn, [this] { return cloud->Position().y; }, 0.0f},
        {"the scale", resize(5), [this] { return meshRoot->LocalScale().x; }, 1.4f},
        {"the camera height", resize(7), [this] { return follow->FollowOffset().y; },
         camera.y + 7 * player->camOffsetY},
        {"the camera depth", resize(9), [this] { return follow->FollowOffset().z; }, camera.z - 9 * player->camOffsetZ},
    };
    const float halfWay = Evaluate(DefaultEase, 0.5f);
    for (const Case& c : cases) {
        const float from = c.read();
        // A value already at its goal would pass the later checks without any tween.
        ASSERT_GT(std::abs(c.to - from), 0.1f) << c.what << " has somewhere to go";
        c.start();
        StepSeconds(0.5);
        // The tolerance is 3% of the way, so it suits the cloud's 4.5 units and the scale's 0.4
        // alike.
        EXPECT_NEAR(c.read(), from + (c.to - from) * halfWay, 0.03f * std::abs(c.to - from)) << c.what << " at 0.5 s";
        // Together with the first half this makes 1.02 s, one frame past the end.
        StepSeconds(0.52);
        EXPECT_NEAR(c.read(), c.to, 1e-4f) << c.what << " at 1 s";
    }
}

// UpdateSizeTornado is not called here: waking must apply the level already set, and a later
// change of the value must resize the tornado by itself.
TEST_F(PlayerControllerTest, TheLevelDataResizesTheTornadoWhenTheSizeLevelChanges) {
    sizeLevel->SetValue(4);
    WakeAndInit();
    StepSeconds(1.1);
    ExpectNear(meshRoot->LocalScale(), glm::vec3(1.32f), "the level it woke with");
    sizeLevel->SetValue(5);
    StepSeconds(1.1);
    ExpectNear(meshRoot->LocalScale(), glm::vec3(1.4f), "a purchase on the way");
}

TEST_F(PlayerControllerTest, BalancesChangeThroughTheSetterAndAreSaved) {
    WakeAndInit();
    // Loads into a separate variable, so the result comes from the save and not from the balance
    // in memory.
    auto saved = [](const char* id) {
        auto reread = Variable<Nolvo::Cref::CrefULONG>(id);
        reread->LoadValue();
        return reread->Value();
    };
    player->AddMoney(250);
    EXPECT_EQ(player->PlayerMoney(), 250u);
    EXPECT_EQ(saved("playerMoneyCount"), 250u);
    // 250 - 300 would wrap round to a huge number in an unsigned balance.
    player->DecreaseMoney(300);
    EXPECT_EQ(player->PlayerMoney(), 0u) << "never below nothing";
    EXPECT_EQ(saved("playerMoneyCount"), player->PlayerMoney());

    player->AddDiamond(7);
    player->DecreaseDiamond(2);
    EXPECT_EQ(diamonds->Value(), 5u);
    EXPECT_EQ(saved("playerDiamondCount"), 5u);
}

// A credit near the top of the range stops there: wrapped round, the
// largest balance would become a small one.
TEST_F(PlayerControllerTest, BalancesStopAtTheTopOfTheRangeInsteadOfWrappingRound) {
    WakeAndInit();
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t balance, credit, after;
    };
    // The credits fall just below the top, exactly on it and one beyond it: top - 5 + 6 would wrap
    // to 0. In the last case two halves of 2^63 add up to 2^64, which would also wrap to 0.
    const Case cases[] = {
        {top - 5, 4, top - 1}, {top - 5, 5, top}, {top - 5, 6, top}, {top, top, top}, {top / 2 + 1, top / 2 + 1, top},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.balance) + " + " + std::to_string(test.credit));
        money->SetValue(test.balance);
        player->AddMoney(test.credit);
        EXPECT_EQ(player->PlayerMoney(), test.after);
        diamonds->SetValue(test.balance);
        player->AddDiamond(test.credit);
        EXPECT_EQ(diamonds->Value(), test.after);
    }
    // The last case left the balance at 2^64 - 1, so this also shows that the largest value
    // survives saving and loading unchanged.
    auto saved = Variable<Nolvo::Cref::CrefULONG>("playerMoneyCount");
    saved->LoadValue();
    EXPECT_EQ(saved->Value(), top);
}

// Starting from 3, the call itself makes it 4, eight frames make it 12 and the ninth makes it 13.
// The tenth frame adds nothing and writes the save.
TEST_F(PlayerControllerTest, ADiamondRewardTicksUpOncePerFrameAndSavesOnce) {
    WakeAndInit();
    diamonds->SetValue(3);
    player->AddDiamondFromReward(10);
    EXPECT_EQ(diamonds->Value(), 4u) << "the first at once";
    Step(8);
    EXPECT_EQ(diamonds->Value(), 12u);
    EXPECT_FALSE(std::filesystem::exists(diamonds->SaveFilePath()));
    Step();
    EXPECT_EQ(diamonds->Value(), 13u);
    EXPECT_FALSE(std::filesystem::exists(diamonds->SaveFilePath())) << "saved after the last, not with it";
    Step();
    EXPECT_TRUE(std::filesystem::exists(diamonds->SaveFilePath()));
    auto reread = Variable<Nolvo::Cref::CrefULONG>("playerDiamondCount");
    reread->LoadValue();
    EXPECT_EQ(reread->Value(), 13u);

    // With the old file gone, its return proves a new save. No frame is stepped, so a reward of 0
    // has to save within the call.
    std::filesystem::remove(diamonds->SaveFilePath());
    player->AddDiamondFromReward(0);
    EXPECT_EQ(diamonds->Value(), 13u);
    EXPECT_TRUE(std::filesystem::exists(diamonds->SaveFilePath())) << "nothing to add: it only saves";
}

// The routine stops with the player; the reward was earned all the same.
TEST_F(PlayerControllerTest, ADiamondRewardCutShortByThePlayerGoingIsCreditedAndSaved) {
    struct Case {
        const char* what;
        int framesBeforeLeaving;
        std::uint64_t expected;
    };
    // Each reward is 6, and the balance carries over: 10, 16, 22. After 3 frames 4 diamonds have
    // been added and 2 are owed; after 5 frames all 6 are in but the save is due on the next
    // frame; after 8 the routine is done and nothing may be added on leaving.
    const Case cases[] = {
        {"half way", 3, 10 + 6},
        {"all added, not yet saved", 5, 16 + 6},
        {"finished", 8, 22 + 6},
    };
    WakeAndInit();
    diamonds->SetValue(10);
    for (const Case& c : cases) {
        // Removes the previous case's save, so the value read back must have been written in this
        // one.
        std::filesystem::remove(diamonds->SaveFilePath());
        player->AddDiamondFromReward(6);
        Step(c.framesBeforeLeaving);
        player->GetSceneObject().SetActive(false);
        EXPECT_EQ(diamonds->Value(), c.expected) << c.what;
        auto reread = Variable<Nolvo::Cref::CrefULONG>("playerDiamondCount");
        reread->LoadValue();
        EXPECT_EQ(reread->Value(), c.expected) << c.what << ": saved";
        // Waking the player again must not resume the routine; ten frames would be enough for a
        // whole reward to tick in.
        player->GetSceneObject().SetActive(true);
        Step(10);
        EXPECT_EQ(diamonds->Value(), c.expected) << c.what << ": credited once only";
    }
}

// Half the level is rounded down: level 1 gains nothing, while level 5 gains 2 and becomes 7, for
// a capacity of 10 + 5 x 7 = 45.
TEST_F(PlayerControllerTest, CapacityRewardAddsHalfTheLevelForThirtySeconds) {
    WakeAndInit();
    for (const auto& [level, boosted] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 7}}) {
        capacityLevel->SetValue(level);
        player->UpdateCapacityWithReward();
        EXPECT_EQ(capacityLevel->Value(), boosted) << "level " << level;
        EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 10 + 5 * boosted) << "the storage reads the same variable";
        EXPECT_FALSE(std::filesystem::exists(capacityLevel->SaveFilePath())) << "a boost never reaches the save file";
        StepSeconds(29.9);
        EXPECT_EQ(capacityLevel->Value(), boosted);
        StepSeconds(0.2);
        EXPECT_EQ(capacityLevel->Value(), level) << "level " << level << " after 30 s";
    }

    // Overlapping boosts: 4 gains 2 and becomes 6, and ten seconds later 6 gains 3 and becomes 9.
    // At 30.1 s the first returns its 2, leaving 7, and at 40.1 s the second returns its 3,
    // leaving 4. Each boost must remember its own amount, as half of the level at its end would be
    // wrong.
    capacityLevel->SetValue(4);
    player->UpdateCapacityWithReward();
    StepSeconds(10.0);
    player->UpdateCapacityWithReward();
    EXPECT_EQ(capacityLevel->Value(), 9) << "the second adds half of the raised level";
    StepSeconds(20.1);
    EXPECT_EQ(capacityLevel->Value(), 7) << "the first takes back only its own";
    StepSeconds(10.0);
    EXPECT_EQ(capacityLevel->Value(), 4);
}

// The boosts' timers stop with the player; what they lent to the shared
// levels must not stay there for good.
TEST_F(PlayerControllerTest, BoostsEndWhenThePlayerGoesAway) {
    WakeAndInit();
    capacityLevel->SetValue(4);
    levelSizeCounter->SetValue(1);
    player->UpdateCapacityWithReward();
    player->SetRewardedSize();
    StepSeconds(10.0);
    player->UpdateCapacityWithReward();
    player->SetRewardedSize();
    player->UpdateSpeedWithReward(2.0f);
    // The starting point for what follows: capacity went 4, 6, 9 and size 1, 2, 3, so two boosts
    // of each kind are running when the player leaves.
    ASSERT_EQ(capacityLevel->Value(), 9);
    ASSERT_EQ(levelSizeCounter->Value(), 3);

    player->GetSceneObject().SetActive(false);
    EXPECT_EQ(capacityLevel->Value(), 4);
    EXPECT_EQ(levelSizeCounter->Value(), 1);
    EXPECT_EQ(joystick->rewardedSpeed, 1.0f) << "a speed boost would otherwise outlast its stopped timer";
    player->GetSceneObject().SetActive(true);
    // Longer than any boost lasts, so a timer that survived would lower the levels a second time.
    StepSeconds(31.0);
    EXPECT_EQ(capacityLevel->Value(), 4) << "taken back once only";
    EXPECT_EQ(levelSizeCounter->Value(), 1);
    EXPECT_EQ(joystick->rewardedSpeed, 1.0f);

    player->UpdateCapacityWithReward();
    EXPECT_EQ(capacityLevel->Value(), 6);
    // Destroying the player has to return the boost just as switching it off does; the level is
    // read one frame later.
    runtime.Destroy(player->GetSceneObject());
    Step();
    EXPECT_EQ(capacityLevel->Value(), 4) << "the area is replaced during a boost";
}

TEST_F(PlayerControllerTest, RewardsReachTheirCompanions) {
    WakeAndInit();
    levelSizeCounter->SetValue(3);
    player->SetRewardedSize();
    EXPECT_EQ(sizeManager->CurrentSize(), 4);
    player->UpdateSpeedWithReward(2.0f);
    EXPECT_EQ(joystick->rewardedSpeed, 2.0f);
    // The fully loaded factor is kept apart from the rewarded speed, so switching it on and off
    // leaves the reward running.
    player->UpdateJoystickSpeed(true);
    EXPECT_FLOAT_EQ(joystick->fullyLoadedSpeed, 1.3f);
    player->UpdateJoystickSpeed(false);
    EXPECT_EQ(joystick->fullyLoadedSpeed, 1.0f);
    // Both rewards began before any frame was stepped, so they end together after 30 s.
    StepSeconds(30.1);
    EXPECT_EQ(sizeManager->CurrentSize(), 3);
    EXPECT_EQ(joystick->rewardedSpeed, 1.0f);
}

TEST_F(PlayerControllerTest, DebugKeyAddsToTheBalancesWithoutSaving) {
    WakeAndInit();
    SetKey(Key::S, true);
    Step();
    EXPECT_EQ(money->Value(), 0u) << "S steers in a player's run";
    // The key must come up before the debug keys are switched on, so that the next press counts as
    // a new one.
    SetKey(Key::S, false);
    Step();
    Platform::DebugKeys::Of(runtime).SetEnabled(true);
    SetKey(Key::S, true);
    Step();
    EXPECT_EQ(diamonds->Value(), 50u);
    EXPECT_EQ(money->Value(), 1000u);
    SetKey(Key::S, false);
    Step();
    EXPECT_EQ(money->Value(), 1000u) << "only on the frame the key goes down";
    EXPECT_FALSE(std::filesystem::exists(money->SaveFilePath()));
    EXPECT_FALSE(std::filesystem::exists(diamonds->SaveFilePath()));
}

TEST_F(PlayerControllerTest, TheStorageTrailsTheTopOfTheTornadoAtItsOwnHeight) {
    WakeAndInit();
    Transform& container = storage->GetTransform();
    container.SetPosition({0, 6, 0});
    // Only the body moves. The storage starts 10 units behind along x and 6 units above it, which
    // keeps the closing gap apart from the height it must hold.
    body->GetTransform().SetPosition({10, 0, 0});
    Step();
    // 12 x 0.02 s = 0.24 of the gap, so 2.4 of the 10 units.
    ExpectNear(container.Position(), {10 * 12 * frameTime, 6, 0}, "one frame closes 12 x frame time of the gap");
    // Each frame leaves 0.76 of the gap, so after 100 frames far less than the tolerance remains.
    StepSeconds(2.0);
    ExpectNear(container.Position(), {10, 6, 0}, "caught up, at its own height");
    ExpectNear(player->followPos, {10, 6, 0}, "the point it heads for");
}

TEST_F(PlayerControllerTest, GoesTowardsAPointAtTwoAndAHalfTimesTheBaseSpeed) {
    WakeAndInit();
    StepSeconds(1.1);
    const glm::vec3 start = meshRoot->Position();
    // As far as the tornado gets in one second at 2.5 times its speed, so it must still be under
    // way at 0.9 s and there at 1.1 s.
    const glm::vec3 goal = start + glm::vec3(0, 0, 2.5f * joystick->MaxSpeed());
    // A count rather than a flag, so a callback that ran twice would show.
    int arrived = 0;
    player->GoTowardsVec3Pos(goal, [&arrived] { ++arrived; });
    StepSeconds(0.9);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(meshRoot->Position().z, goal.z);
    StepSeconds(0.2);
    EXPECT_EQ(arrived, 1) << "one second for 2.5 x the base speed";
    ExpectNear(meshRoot->Position(), goal, "at the point");

    // The way back is equally long; an empty callback must be accepted on arrival.
    player->GoTowardsVec3Pos(start, nullptr);
    StepSeconds(1.1);
    ExpectNear(meshRoot->Position(), start, "moved without a callback");
}

// The drive to the next area moves the tornado's looks, not its body: the
// camera must go with them, or the tornado drives out of the picture.
TEST_F(PlayerControllerTest, TheCameraGoesWithTheTornadoOnTheDriveToTheNextArea) {
    WakeAndInit();
    StepSeconds(1.1);
    const glm::vec3 goal = meshRoot->Position() + glm::vec3(6, 0, 30);
    player->GoTowardsVec3Pos(goal, nullptr);
    StepSeconds(3.5);
    ASSERT_NEAR(glm::distance(meshRoot->Position(), goal), 0.0f, 1e-3f);
    const Transform* target = player->gameCam->Follow();
    ASSERT_NE(target, nullptr);
    // Compares the position the rig is heading for, so it does not matter whether the camera
    // itself has caught up. The goal is reached by the looks alone, so a follow target on the body
    // would fail here.
    ExpectNear(follow->DesiredPosition(*target), goal + follow->FollowOffset(), "where the rig heads");
}

TEST_F(PlayerControllerTest, LevelEndLocksTheSuctionAndHidesTheClamper) {
    WakeAndInit();
    StepSeconds(1.1);
    // The joystick is locked by its own call before the level ends, and must stay locked until
    // EnableJoystick.
    player->DisableJoystick();
    player->LevelEnded();
    EXPECT_TRUE(suction->suctionLock);
    EXPECT_FALSE(player->CLAMPER->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(joystick->disableMovement);
    player->EnableJoystick();
    EXPECT_FALSE(joystick->disableMovement);
}

TEST_F(PlayerControllerTest, ArrowCallsReachTheArrow) {
    WakeAndInit();
    player->ArrowTargetDropZone();
    EXPECT_TRUE(road->Enabled());
    player->DisableArrow();
    EXPECT_FALSE(road->Enabled());
    player->ArrowTargetLevelEnd();
    SceneObject& nextSign = arrow->nextSignArrow->GetSceneObject();
    EXPECT_TRUE(nextSign.ActiveSelf());
    // An active object without a renderer or with an empty mesh would draw nothing, so the sign's
    // shape is checked too.
    const MeshFilter* shape = nextSign.GetComponent<MeshFilter>();
    EXPECT_TRUE(nextSign.GetComponent<MeshRenderer>() && shape && shape->GetMesh() &&
                !shape->GetMesh()->Triangles().empty())
        << "the player sees where the level end is";
    player->LevelEndDisableArrow();
    EXPECT_FALSE(arrow->nextSignArrow->GetSceneObject().ActiveSelf());
}

// Only the schedule is checked: the call is pending under its method name and is gone after 0.7 s.
TEST_F(PlayerControllerTest, TheGearLockIsScheduledByName) {
    WakeAndInit();
    player->LockMachineGearRotationAfterDelay();
    EXPECT_TRUE(player->IsInvoking("LockMachineGearRotation"));
    StepSeconds(0.7);
    EXPECT_FALSE(player->IsInvoking("LockMachineGearRotation"));
}

// The stick as a finger drives it: a press in the lower part of the screen,
// then a drag far to the right (beyond the base's radius: a full axis).
TEST_F(PlayerControllerTest, AFullStickMovesTheTornadoAtItsSpeed) {
    ScriptedInput finger;
    runtime.AddInputSource(finger);
    // The script uses absolute frame numbers: now + 1 is the first frame stepped below.
    const std::int64_t now = runtime.GetTime().FrameCount();
    finger.PointerDown(now + 1, {500, 400});
    finger.PointerMove(now + 2, {800, 400});
    Step(3);
    ExpectNear(body->GetTransform().Position(), {0, 0, 0}, "asleep: the stick moves nothing");

    // Three frames have passed, so this falls on the next one. The finger lifts before the tornado
    // wakes, so the second press starts afresh.
    finger.PointerUp(now + 4, {800, 400});
    Step();
    WakeAndInit();
    speedLevel->SetValue(5);
    const std::int64_t later = runtime.GetTime().FrameCount();
    finger.PointerDown(later + 1, {500, 400});
    finger.PointerMove(later + 2, {800, 400});
    // One frame for the press and one for the drag; the position is taken only once the stick is
    // at full axis.
    Step(2);
    const glm::vec3 from = body->GetTransform().Position();
    Step(50);
    ExpectNear(body->Velocity(), {7, 0, 0}, "6 + 0.2 x level 5");
    ExpectNear(body->GetTransform().Position() - from, {7, 0, 0}, "one second of physics", 0.05f);
    // 52 frames have gone by since the count was read, so the release comes on the third of the
    // five frames stepped next.
    finger.PointerUp(later + 55, {800, 400});
    Step(5);
    ExpectNear(body->Velocity(), {0, 0, 0}, "a released stick stops the tornado");
    // The source is a local object and the runtime outlives it, so it has to be taken out before
    // the test returns.
    runtime.RemoveInputSource(finger);
}
