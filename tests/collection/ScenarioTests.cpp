#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "tests/collection/CollectionFixture.h"

using namespace CollectionTests;

// The tornado and the collection loop together, driven through the
// joystick as a player would (held arrow keys), on the real physics.

namespace {

class ScenarioTest : public CollectionTest {
protected:
    // An empty list still builds an area. The order matters, since SetUpLevel needs the tornado.
    void Start(const std::vector<PropSpec>& specs) {
        BuildArea(specs);
        BuildTornado();
        SetUpLevel();
    }
    // Holds a key for `seconds`, then lets go; returns how far the tornado went.
    float Drive(Platform::Key key, double seconds) {
        // The result is the straight line between the two ends, so it equals the way travelled
        // just for a drive in one direction.
        const glm::vec3 from = TornadoPosition();
        Hold(key, true);
        StepSeconds(seconds);
        Hold(key, false);
        // One more frame lets the key release take effect before measuring. At 5 units a second it
        // adds at most 0.1 units, within the tolerances used.
        Step();
        return glm::distance(TornadoPosition(), from);
    }
    // Compares addresses, so it finds this very prop and not one that looks like it.
    bool Flying(const Collectable& prop) const {
        for (const auto& entry : rotator->flyingCollectables)
            if (entry.Get() == &prop) return true;
        return false;
    }
};

}  // namespace

TEST_F(ScenarioTest, TheTornadoMovesAtItsSpeeds) {
    Start({});
    StepSeconds(1.1);
    // Base 5 units a second, plus 0.2 per speed level; 1.3 times with a full
    // storage; a speed boost multiplies for 30 seconds.
    const float plain = Drive(Platform::Key::Right, 1.0);
    EXPECT_NEAR(plain, 5.0f, 0.15f);

    // Five levels add 5 x 0.2 to the base of 5, which makes 6. The level goes back to 0 afterwards
    // so that each factor is measured alone.
    speedLevel->SetValue(5);
    EXPECT_NEAR(Drive(Platform::Key::Up, 1.0), 6.0f, 0.2f);
    speedLevel->SetValue(0);

    // Writes the used capacity directly instead of collecting props. The step lets the
    // full-storage factor take effect before the drive: 5 x 1.3 = 6.5.
    storage->currentCapacityValue = storage->GetCurrentMaximumCapacity();
    Step();
    EXPECT_NEAR(Drive(Platform::Key::Left, 1.0), 6.5f, 0.2f);
    storage->currentCapacityValue = 0;
    Step();

    player->UpdateSpeedWithReward(2.0f);
    EXPECT_NEAR(Drive(Platform::Key::Down, 1.0), 10.0f, 0.3f);
    // The drive before took one second and a frame, so 30.02 seconds have passed since the boost
    // began.
    StepSeconds(29.0);
    EXPECT_NEAR(Drive(Platform::Key::Right, 0.5), 5.0f * 0.5f, 0.15f) << "the boost is over after 30 seconds";
}

TEST_F(ScenarioTest, DrivingIntoAPropFliesItInAndParksIt) {
    // The prop's near face is at 4.5 and the trigger reaches 3, so about 1.5 units, or 0.3 seconds
    // of driving, bring it in. The loop below allows a full second.
    Start({{1, {0, 0, 5}}});
    Collectable& prop = *props[0];
    StepSeconds(1.1);
    Hold(Platform::Key::Up, true);
    double entered = -1.0;
    for (int i = 0; i < 50 && entered < 0; ++i) {
        Step();
        if (Flying(prop)) entered = runtime.GetTime().PhysicsTime();
    }
    Hold(Platform::Key::Up, false);
    ASSERT_GE(entered, 0.0) << "the prop never entered the trigger";
    EXPECT_EQ(prop.rb->Drag(), 0.5f);
    while (StoredCount() == 0 && runtime.GetTime().PhysicsTime() - entered < 3.0) Step();
    // Two seconds of physics time from the step it entered in; the last
    // step may overshoot by less than one.
    const double flight = runtime.GetTime().PhysicsTime() - entered;
    EXPECT_GE(flight, 2.0 - 1e-6);
    EXPECT_LE(flight, 2.0 + frameTime + 1e-6);
    ASSERT_EQ(StoredCount(), 1);
    EXPECT_EQ(storage->GetCurrentCapacity(), 1);
    // Time for the stored prop to glide to its place; its position is then local to the storage,
    // where the mesh vertices are.
    StepSeconds(0.6);
    const glm::vec3 local = prop.GetTransform().LocalPosition();
    bool atVertex = false;
    for (const glm::vec3& vertex : storageMesh->Vertices()) atVertex |= glm::distance(local, vertex) < 1e-3f;
    EXPECT_TRUE(atVertex);
    // A small prop costs 1 of the maximum of 10.
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.1f);
}

TEST_F(ScenarioTest, ABigPropAtALowSizeIsPulledAndTurnedAway) {
    Start({{3, {2, 0, 0}}});
    Collectable& prop = *props[0];
    const glm::vec3 start = prop.GetTransform().Position();
    Step(2);
    ASSERT_TRUE(Flying(prop));
    EXPECT_FLOAT_EQ(prop.rb->Mass(), 180.0f);
    EXPECT_FLOAT_EQ(prop.rb->Drag(), 12.0f);
    StepSeconds(1.0);
    EXPECT_GT(glm::distance(prop.GetTransform().Position(), start), 0.3f) << "pulled all the same";
    // With the two frames and the second before, 2.14 seconds have passed, which is beyond the
    // two-second flight; the prop is refused on arrival and gets its normal drag back.
    StepSeconds(1.1);
    EXPECT_FALSE(Flying(prop));
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(storage->GetCurrentCapacity(), 0);
    EXPECT_FLOAT_EQ(prop.rb->Drag(), 0.5f);
    EXPECT_FALSE(prop.rb->IsKinematic());
}

TEST_F(ScenarioTest, APropLeftBehindIsLost) {
    Start({{3, {2, 0, 0}}});
    Collectable& prop = *props[0];
    Step(2);
    ASSERT_TRUE(Flying(prop));
    // Three times as fast, the heavy prop cannot keep up with its target.
    player->UpdateSpeedWithReward(3.0f);
    Hold(Platform::Key::Right, true);
    // At most 90 frames, so with the two before it 1.84 seconds: the flight cannot have ended by
    // itself, and a prop that is gone must have been lost.
    for (int i = 0; i < 90 && Flying(prop); ++i) Step();
    Hold(Platform::Key::Right, false);
    EXPECT_FALSE(Flying(prop)) << "lost before its flight could end";
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_FLOAT_EQ(prop.rb->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(prop.rb->Mass(), 1.0f);
    EXPECT_TRUE(rotator->emptyObjects.empty());
}

TEST_F(ScenarioTest, AFullStorageSwitchesOffUntilEmptiedThenASecond) {
    // Size 1 is enough to take medium props, which cost 3 each. All five start inside the trigger,
    // so they arrive at nearly the same time.
    sizeOnLevel->SetValue(1);
    Start({{2, {2, 0, 0}}, {2, {-2, 0, 0}}, {2, {0, 0, 2}}, {2, {0, 0, -2}}, {2, {1.5f, 0, 1.5f}}});
    Step(2);
    ASSERT_EQ(rotator->flyingCollectables.size(), 5u);
    StepSeconds(2.1);
    // The fourth arrival (3 x 4 = 12 of 10) switched the tornado off and let
    // the fifth go.
    EXPECT_EQ(StoredCount(), 4);
    EXPECT_EQ(storage->GetCurrentCapacity(), 12);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    EXPECT_TRUE(rotator->suctionLock);
    EXPECT_TRUE(player->arrowRoot->arrowRoadImage->Enabled());
    EXPECT_TRUE(sign->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(joystick->fullyLoadedSpeed, 1.3f);

    // At the drop zone, every physics step.
    double emptied = -1.0;
    // Waits for both the last prop and the end of the release routine, since the routine outlives
    // the last prop by one wait. Asking on every step must not start a second release.
    for (int i = 0; i < 100 && emptied < 0; ++i) {
        player->EnteredDropZone();
        Step();
        if (StoredCount() == 0 && !storage->releaseCorRef) emptied = runtime.GetTime().TimeSinceStart();
    }
    ASSERT_GE(emptied, 0.0);
    EXPECT_EQ(storage->GetCurrentCapacity(), 0);
    EXPECT_TRUE(rotator->suctionLock);
    StepSeconds(0.9);
    EXPECT_TRUE(rotator->suctionLock) << "still off";
    StepSeconds(0.2);
    EXPECT_FALSE(rotator->suctionLock) << "on again one second after the storage emptied";
    EXPECT_FALSE(player->arrowRoot->arrowRoadImage->Enabled());
    EXPECT_FLOAT_EQ(joystick->fullyLoadedSpeed, 1.0f);
}

TEST_F(ScenarioTest, ASizeBoostLetsMediumPropsInForThirtySeconds) {
    // Both props start far outside the trigger and are moved into it when the test needs them.
    Start({{2, {20, 0, 20}}, {2, {24, 0, 20}}});
    StepSeconds(1.1);
    player->SetRewardedSize();
    EXPECT_EQ(sizeManager->CurrentSize(), 1);
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    StepSeconds(2.2);
    EXPECT_EQ(StoredCount(), 1) << "takeable while the boost runs";

    // This one arrives just after the boost has ended: turned away.
    StepSeconds(26.0);
    // Put in reach about 28.2 seconds into the boost, so it enters while the boost runs and
    // arrives after 30 seconds. Being refused shows that the size is judged on arrival.
    props[1]->GetTransform().SetPosition({-1.5f, 0.5f, 0});
    StepSeconds(2.3);
    EXPECT_EQ(sizeManager->CurrentSize(), 0);
    EXPECT_FALSE(Flying(*props[1]));
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(ScenarioTest, ACapacityRewardRaisesTheMaximumForThirtySeconds) {
    capacityLevel->SetValue(2);
    Start({});
    StepSeconds(1.1);
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 20);
    player->UpdateCapacityWithReward();
    // The reward counts like one more level: 10 + 2 x 5 = 20 becomes 25.
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 25);
    StepSeconds(29.9);
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 25);
    StepSeconds(0.2);
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 20);
}

namespace {

// The towns' physics: a quick solver, props asleep after half a second and
// parked soon after, and a tornado that loose props do not stop.
class TownScenarioTest : public ScenarioTest {
protected:
    void StartInTown(const std::vector<PropSpec>& specs) {
        Platform::PhysicsWorld::Of(runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
        BuildArea(specs);
        BuildTornado();
        playerBody->SetCollideWithDynamicBodies(false);
        SetUpLevel();
    }
    float HorizontalDistanceToTornado(const Collectable& prop) const {
        const glm::vec3 apart = prop.GetTransform().Position() - TornadoPosition();
        return glm::length(glm::vec2(apart.x, apart.z));
    }
};

}  // namespace

// A crate of a stack is sucked away from under the ones above it, which
// lie asleep or parked on it; they fall into reach, the top one too, whose
// place at 4.5 is above the trigger.
TEST_F(TownScenarioTest, AStackFallsIntoReachAsItsLowerCratesAreSucked) {
    std::vector<PropSpec> stack;
    for (int level = 0; level < 5; ++level) stack.push_back({1, {5, static_cast<float>(level), 0}});
    StartInTown(stack);
    StepSeconds(3.0);
    for (const Collectable* crate : props) ASSERT_TRUE(crate->rb->IsSleeping());
    ASSERT_NEAR(props.back()->GetTransform().Position().y, 4.5f, 0.1f);

    Drive(Platform::Key::Right, 1.0);
    StepSeconds(6.0);
    EXPECT_EQ(StoredCount(), 5);
    for (const Collectable* crate : props)
        EXPECT_TRUE(crate->rb->IsKinematic()) << "left at " << crate->GetTransform().Position().y;
}

// Let go in the funnel, where they overlap one another, the crates pass
// through each other until apart: the braking kick leaves each at about a
// third of its speed, and the heap falls at the tornado's feet.
TEST_F(TownScenarioTest, AHeapLetGoInTheFunnelFallsAtTheTornadosFeet) {
    std::vector<PropSpec> ring;
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        ring.push_back({1, {2.0f * std::cos(angle), 0, 2.0f * std::sin(angle)}});
    }
    StartInTown(ring);
    StepSeconds(1.6);  // switched on, and the crates well into their flights
    ASSERT_EQ(rotator->flyingCollectables.size(), 8u);

    std::vector<float> before;
    for (const Collectable* crate : props) before.push_back(glm::length(crate->rb->Velocity()));
    player->DisableTornado();
    Step();
    for (std::size_t i = 0; i < props.size(); ++i)
        EXPECT_LT(glm::length(props[i]->rb->Velocity()), 0.34f * before[i] + 0.5f)
            << "crate " << i << " went at " << before[i];

    StepSeconds(1.0);
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_LT(HorizontalDistanceToTornado(*props[i]), 2.5f) << "crate " << i;
        EXPECT_LT(glm::length(props[i]->rb->Velocity()), 2.0f) << "crate " << i;
    }
}

// A prop that has lain parked for a long time is still taken.
TEST_F(TownScenarioTest, APropParkedForLongIsStillSucked) {
    StartInTown({{1, {0, 0, 7}}});
    StepSeconds(120.0);
    ASSERT_TRUE(props[0]->rb->IsSleeping());
    Drive(Platform::Key::Up, 1.0);
    StepSeconds(2.5);
    EXPECT_EQ(StoredCount(), 1);
}
