/*
 * Exercises the storage without waiting for flights: Arrive hands a prop over directly, and the
 * tests follow what that does to the used capacity, the rotator, the display and the tornado's
 * lock. The other half of the tests covers emptying, which runs as a timed routine that can be
 * stopped and started again. Several of them check exact frames, so a change in when the routine
 * waits will show up here.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "tests/collection/CollectionFixture.h"

using namespace CollectionTests;

namespace {

class StorageTest : public CollectionTest {
protected:
    void SetUpWith(const std::vector<PropSpec>& specs) {
        BuildArea(specs);
        BuildTornado();
        SetUpLevel();
        StepSeconds(1.1);
    }
    // A flight's end, as the suction hands it over.
    void Arrive(Collectable& prop) {
        // The prop is put on the flying list first because the hand-over is expected to take it
        // off again, whether it is stored or refused.
        rotator->flyingCollectables.emplace_back(&prop);
        storage->AddCollectable(prop);
    }
    std::vector<PropSpec> Row(std::initializer_list<int> sizes) {
        std::vector<PropSpec> specs;
        float x = 10.0f;
        // The step is added before use, so the props stand at x = 12, 14, 16 and so on. At z = 20
        // they are out of the trigger's reach, and 2 units apart the unit boxes do not touch.
        for (int size : sizes) specs.push_back({size, {x += 2.0f, 0, 20}});
        return specs;
    }
};

}  // namespace

TEST_F(StorageTest, MaximumFollowsTheCapacityLevelAtOnce) {
    SetUpWith({});
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 10);
    // No frame runs in between, so the maximum must be worked out from the level at each call: 10
    // + 2 x 5 = 20.
    capacityLevel->SetValue(2);
    EXPECT_EQ(storage->GetCurrentMaximumCapacity(), 20);
}

TEST_F(StorageTest, ATakeablePropIsParkedAtAVertexWithItsCost) {
    SetUpWith(Row({2}));
    sizeOnLevel->SetValue(1);
    Collectable& prop = *props[0];
    // Kept before the hand-over, since parking shrinks the prop to 0.65 of this scale.
    const glm::vec3 scale = prop.GetTransform().LocalScale();
    Arrive(prop);
    EXPECT_EQ(storage->GetCurrentCapacity(), 3);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    ASSERT_EQ(StoredCount(), 1);
    EXPECT_FALSE(prop.collider->Enabled());
    EXPECT_TRUE(prop.rb->IsKinematic());
    EXPECT_EQ(prop.GetTransform().Parent(), &storage->GetTransform());

    StepSeconds(0.12);
    EXPECT_NEAR(glm::distance(prop.GetTransform().LocalScale(), scale * 0.65f), 0.0f, 1e-4f);
    // 0.54 seconds after the hand-over in all, by when the prop has reached its vertex.
    StepSeconds(0.42);
    const glm::vec3 local = prop.GetTransform().LocalPosition();
    bool atVertex = false;
    for (const glm::vec3& vertex : storageMesh->Vertices()) atVertex |= glm::distance(local, vertex) < 1e-4f;
    EXPECT_TRUE(atVertex) << "at (" << local.x << ", " << local.y << ", " << local.z << ")";

    // Handed over again, it is not counted twice.
    storage->AddCollectable(prop);
    EXPECT_EQ(storage->GetCurrentCapacity(), 3);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(StorageTest, APropTooBigOnArrivalIsTurnedAway) {
    // The size level stays at 0, so a medium prop is refused. It must end up as an ordinary loose
    // prop, with its collider on and its body free.
    SetUpWith(Row({2}));
    Collectable& prop = *props[0];
    Arrive(prop);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(storage->GetCurrentCapacity(), 0);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    EXPECT_FALSE(prop.rb->IsKinematic());
    EXPECT_TRUE(prop.collider->Enabled());
}

TEST_F(StorageTest, FillingUpSwitchesTheTornadoOffUntilTheReleasesFreeRoom) {
    // Costs 1, 3, 3, 3 and 8 make 18 of 20; then a big one.
    SetUpWith(Row({1, 2, 2, 2, 3, 3}));
    sizeOnLevel->SetValue(4);
    capacityLevel->SetValue(2);
    // Leaves out the last prop, which is the one that goes over the maximum. Writing i + 1 on the
    // left avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < props.size(); ++i) Arrive(*props[i]);
    EXPECT_EQ(storage->GetCurrentCapacity(), 18);
    EXPECT_FALSE(rotator->suctionLock);
    Arrive(*props.back());
    EXPECT_EQ(storage->GetCurrentCapacity(), 26) << "stored whole, over the maximum";
    EXPECT_TRUE(rotator->suctionLock) << "the tornado is off";
    EXPECT_TRUE(player->arrowRoot->arrowRoadImage->Enabled()) << "the road line leads to the drop zone";
    StepSeconds(0.4);
    ASSERT_TRUE(sign->GetSceneObject().ActiveSelf());

    // At the drop zone, oldest first: the display shows the bar again once
    // the used capacity is below the maximum.
    player->EnteredDropZone();
    // The first prop goes at once, within the call above, so the list starts at 26 - 1 = 25 and
    // not at 26.
    std::vector<int> used{storage->GetCurrentCapacity()};
    for (int i = 0; i < 100 && storage->releaseCorRef; ++i) {
        Step();
        const int now = storage->GetCurrentCapacity();
        if (now != used.back()) used.push_back(now);
        // The bar must come back in the same frame in which the used capacity falls below 20, here
        // at 19.
        EXPECT_EQ(bar->GetSceneObject().ActiveSelf(), now < 20) << "at " << now;
        if (now < 20) {
            EXPECT_FLOAT_EQ(barImage->FillAmount(), static_cast<float>(now) / 20.0f) << "at " << now;
        }
    }
    EXPECT_EQ(used, (std::vector<int>{25, 22, 19, 16, 8, 0}));
}

TEST_F(StorageTest, ReleasesComeFasterAndTheTornadoReturnsASecondAfter) {
    SetUpWith(Row({1, 1, 1}));
    for (Collectable* prop : props) Arrive(*prop);
    // Switched off by hand, as three small props do not fill the storage; otherwise there would be
    // no return to observe.
    player->DisableTornado();
    ASSERT_EQ(StoredCount(), 3);

    std::vector<double> releases;
    const double start = runtime.GetTime().TimeSinceStart();
    int seen = StoredCount();
    storage->ReleaseAllCollectables();
    storage->ReleaseAllCollectables();  // the zone asks every step: one routine only
    // The first release happens inside the call, before any frame, so it is noted at time zero.
    if (StoredCount() < seen) releases.push_back(0.0), seen = StoredCount();
    // Millisecond frames, so that every wait shows to within a millisecond.
    constexpr float fine = 0.001f;
    while (storage->releaseCorRef && runtime.GetTime().TimeSinceStart() - start < 2.0) {
        runtime.Step(fine);
        if (StoredCount() < seen) releases.push_back(runtime.GetTime().TimeSinceStart() - start), seen = StoredCount();
    }
    releases.push_back(runtime.GetTime().TimeSinceStart() - start);
    // Waits of 0.2 - n / 72 s after the n-th release; each ends on the first
    // frame at or after it, so never early and at most a frame late.
    const double nominal[] = {0.0, 0.2 - 1.0 / 72, 0.4 - 3.0 / 72, 0.6 - 6.0 / 72};
    ASSERT_EQ(releases.size(), 4u);
    for (std::size_t i = 0; i < releases.size(); ++i) {
        SCOPED_TRACE(i == 3 ? "the end" : "release " + std::to_string(i + 1));
        EXPECT_GE(releases[i], nominal[i] - 1e-6);
        // Each wait may end up to a frame late and the delays add up, so the allowance grows with
        // the number of waits.
        EXPECT_LE(releases[i], nominal[i] + static_cast<double>(i) * fine + 1e-6);
    }
    EXPECT_EQ(storage->GetCurrentCapacity(), 0);
    EXPECT_TRUE(player->EnableTornadoPending());
    EXPECT_TRUE(rotator->suctionLock);
    StepSeconds(0.9);
    EXPECT_TRUE(rotator->suctionLock);
    StepSeconds(0.2);
    EXPECT_FALSE(rotator->suctionLock) << "back on one second after the storage emptied";
}

TEST_F(StorageTest, FromTheFifteenthReleaseTheyGoFrameByFrame) {
    // Twenty-two small props cost more than the maximum of 10, yet each one handed over directly
    // is stored.
    SetUpWith(Row({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    for (Collectable* prop : props) Arrive(*prop);
    ASSERT_EQ(StoredCount(), 22);
    storage->ReleaseAllCollectables();
    while (StoredCount() > 22 - 14) Step();
    // The waits have run out: the 15th to the 18th wait for the next frame;
    // the 19th goes in a frame's routine pass and waits for that frame's
    // end, where the 20th goes; from then on one at each frame's end.
    const int leftAfterEachFrame[] = {7, 6, 5, 4, 2, 1, 0};
    for (const int left : leftAfterEachFrame) {
        Step();
        EXPECT_EQ(StoredCount(), left);
    }
    EXPECT_TRUE(storage->releaseCorRef);
    Step();
    EXPECT_FALSE(storage->releaseCorRef) << "the release ends at the frame end after the last one";
}

TEST_F(StorageTest, LeavingTheZoneStopsAndReturningStartsSlowAgain) {
    SetUpWith(Row({1, 1, 1, 1, 1}));
    for (Collectable* prop : props) Arrive(*prop);
    storage->ReleaseAllCollectables();
    // One prop goes at once and the second after 0.186 seconds; the third would be due at 0.358.
    StepSeconds(0.2);
    EXPECT_EQ(StoredCount(), 3);
    storage->StopReleaseCollectableCor();
    EXPECT_FALSE(storage->releaseCorRef);
    StepSeconds(0.5);
    EXPECT_EQ(StoredCount(), 3) << "the rest stays stored";

    storage->ReleaseAllCollectables();
    EXPECT_EQ(StoredCount(), 2);
    // If the count went on from before, the wait after the third release would be 0.158 seconds
    // and a prop would have gone by now. Starting over makes it 0.186.
    StepSeconds(0.16);
    EXPECT_EQ(StoredCount(), 2) << "the first wait is the slow one again";
    StepSeconds(0.04);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(StorageTest, LevelEndDropsEverythingIntoTheArea) {
    SetUpWith(Row({1, 1}));
    for (Collectable* prop : props) Arrive(*prop);
    // Works at once, with no frames between. Unlike a refused prop, a dropped one keeps its
    // collider off, though its body is free again.
    storage->LevelEndReleaseAllCollectables();
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(storage->GetCurrentCapacity(), 2) << "the used capacity is left as it was";
    for (Collectable* prop : props) {
        EXPECT_EQ(prop->GetTransform().Parent(), &area->GetTransform());
        EXPECT_FALSE(prop->rb->IsKinematic());
        EXPECT_FALSE(prop->collider->Enabled());
    }
}

TEST_F(StorageTest, TheDisplayShowsTheFillThenPopsTheSign) {
    SetUpWith(Row({3, 1}));
    sizeOnLevel->SetValue(4);
    // The used capacity is written directly, so the display is tested without any stored props: 4
    // of 10 gives 0.4.
    storage->currentCapacityValue = 4;
    Step();
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.4f);
    EXPECT_FALSE(sign->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(joystick->fullyLoadedSpeed, 1.0f);

    storage->currentCapacityValue = 10;
    Step();
    EXPECT_TRUE(sign->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(bar->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(joystick->fullyLoadedSpeed, 1.3f);
    EXPECT_LT(sign->LocalScale().x, 0.5f);
    // A change while the sign pops in waits until it has popped in.
    storage->currentCapacityValue = 5;
    // The sign is still popping in after these 0.22 seconds, so the bar stays hidden although the
    // storage is no longer full.
    StepSeconds(0.2);
    EXPECT_TRUE(sign->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(bar->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(display->execOnce);

    StepSeconds(0.12);
    EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.5f);
    EXPECT_TRUE(sign->GetSceneObject().ActiveSelf()) << "it grows back before it goes";
    EXPECT_LT(sign->LocalScale().x, 1.0f);
    // By now the sign has shrunk away; execOnce is true again once it is hidden.
    StepSeconds(0.14);
    EXPECT_FALSE(sign->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(display->execOnce);
}

TEST_F(StorageTest, AStoredPropThatWentDoesNotStallTheRelease) {
    SetUpWith(Row({1, 1, 1}));
    for (Collectable* prop : props) Arrive(*prop);
    // The object goes while the storage still lists it, so the release has to get past an entry
    // whose prop no longer exists.
    runtime.DestroyImmediate(props[0]->GetSceneObject());
    storage->ReleaseAllCollectables();
    // Three releases and their waits take about 0.52 seconds, so the routine has ended but the
    // one-second delay before the tornado returns is still running.
    StepSeconds(1.0);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(storage->GetCurrentCapacity(), 0) << "the gone prop's cost, recorded when it was stored, is freed too";
    EXPECT_FALSE(storage->releaseCorRef) << "the release has ended";
    EXPECT_TRUE(player->EnableTornadoPending());
}
