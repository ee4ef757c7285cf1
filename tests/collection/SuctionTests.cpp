#include <gtest/gtest.h>

#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/Money.h"
#include "platform/physics/SphereCollider.h"
#include "tests/collection/CollectionFixture.h"

using namespace CollectionTests;

namespace {

class SuctionTest : public CollectionTest {
protected:
    // A level with props far from the tornado, set up and switched on.
    void SetUpWith(const std::vector<PropSpec>& specs) {
        BuildArea(specs);
        BuildTornado();
        SetUpLevel();
        StepSeconds(1.1);
    }

    template <class Kind>
    Kind& MakeCollectable(const glm::vec3& position, const char* name) {
        Platform::Runtime::ConstructionScope scope(runtime);
        Platform::SceneObject& object = runtime.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Platform::RigidBody>();
        auto& volume = object.AddComponent<Platform::SphereCollider>();
        volume.SetRadius(0.3f);
        auto& collectable = object.AddComponent<Kind>();
        collectable.rb = &body;
        collectable.collider = &volume;
        collectable.sizeIndex = 1;
        return collectable;
    }

    bool Flying(const std::vector<Platform::Handle<Collectable>>& list, const Collectable& c) const {
        for (const auto& entry : list)
            if (entry.Get() == &c) return true;
        return false;
    }

    // Physics steps from now until `done` holds, at most `limit` seconds.
    template <class Done>
    double SecondsUntil(Done done, double limit = 5.0) {
        const double start = runtime.GetTime().PhysicsTime();
        while (!done() && runtime.GetTime().PhysicsTime() - start < limit) Step();
        return runtime.GetTime().PhysicsTime() - start;
    }
};

}  // namespace

TEST_F(SuctionTest, FlightsLastTwoSecondsForPropsAndOneForTheRest) {
    SetUpWith({{1, {20, 0, 20}}});
    Collectable& prop = *props[0];
    prop.GetTransform().SetPosition({1.5f, 0.5f, 0});
    // Entered in the trigger delivery of the next step; one step of slack
    // for where in the step the flight began and for the last step's overshoot.
    const double propFlight = SecondsUntil([&] { return StoredCount() == 1; });
    EXPECT_NEAR(propFlight, 2.0, 2.5 * frameTime);
    EXPECT_EQ(storage->GetCurrentCapacity(), 1);

    Money& pile = MakeCollectable<Money>({-1.5f, 0.3f, 0}, "Pile");
    pile.value = 25;
    const Platform::Handle<Money> pileHandle(pile);
    Step();
    ASSERT_EQ(rotator->flyingMoney.size(), 1u);
    const double pileFlight = SecondsUntil([&] { return !pileHandle || rotator->flyingMoney.empty(); });
    EXPECT_NEAR(pileFlight, 1.0, 2.5 * frameTime);
    Step();
    EXPECT_FALSE(pileHandle) << "an arrived pile is destroyed";
    EXPECT_TRUE(rotator->onFlyingMoneyCor.empty());

    Diamond& diamond = MakeCollectable<Diamond>({0, 0.3f, -1.5f}, "Diamond");
    const Platform::Handle<Diamond> diamondHandle(diamond);
    Step();
    ASSERT_EQ(rotator->flyingDiamond.size(), 1u);
    EXPECT_NEAR(SecondsUntil([&] { return rotator->flyingDiamond.empty(); }), 1.0, 2.5 * frameTime);
    Step();
    EXPECT_FALSE(diamondHandle);
}

TEST_F(SuctionTest, ThePullFollowsASpiralUpToTheCore) {
    SetUpWith({{1, {20, 0, 20}}});
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step();
    ASSERT_EQ(rotator->emptyObjects.size(), 1u);
    const Platform::Handle<Platform::Transform> point = rotator->emptyObjects[0];
    EXPECT_EQ(point->Parent(), &player->GetTransform()) << "the target point travels with the tornado";
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 95 && point; ++i) {
        const glm::vec3 p = point->Position();
        const glm::vec3 c = core->Position();
        const float radius = glm::length(glm::vec2(p.x - c.x, p.z - c.z));
        EXPECT_GE(radius, 0.1f - 1e-4f);
        EXPECT_LE(radius, 0.4f + 1e-4f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        Step();
    }
    EXPECT_LT(lowest, 1.2f) << "starts at height 1";
    EXPECT_GT(highest, coreHeight - 0.2f) << "rises to the core";
    StepSeconds(0.5);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(rotator->emptyObjects.empty());
    EXPECT_TRUE(point) << "the target point lingers";
    StepSeconds(3.1);
    EXPECT_FALSE(point) << "and goes three seconds after the arrival";
}

TEST_F(SuctionTest, APropTooFarBehindIsLost) {
    struct Case {
        float meshScale;
        float distance;
        bool lost;
    };
    // The limit is scale x 3 + 8: 11 at scale 1, 14.6 at scale 2.2.
    const Case cases[] = {{1.0f, 10.0f, false}, {1.0f, 12.0f, true}, {2.2f, 13.5f, false}, {2.2f, 15.7f, true}};
    SetUpWith({{3, {20, 0, 20}}});
    Collectable& prop = *props[0];
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.meshScale) + ", " + std::to_string(c.distance) + " units");
        rotator->StopTakingCollectables();
        meshRoot->SetLocalScale(glm::vec3(c.meshScale));
        prop.GetTransform().SetPosition({1.5f, 0.5f, 0});
        rotator->AddCollectable(prop);
        ASSERT_EQ(rotator->emptyObjects.size(), 1u);
        // Far out along x, at rest, where nothing pulls it back in time.
        const glm::vec3 point = rotator->emptyObjects[0]->Position();
        prop.GetTransform().SetPosition(point + glm::vec3(c.distance, 0, 0));
        prop.rb->SetVelocity({0, 0, 0});
        Step();
        EXPECT_EQ(!Flying(rotator->flyingCollectables, prop), c.lost);
        if (c.lost) {
            EXPECT_FLOAT_EQ(prop.rb->Drag(), 0.5f);
            EXPECT_FLOAT_EQ(prop.rb->Mass(), 1.0f);
            EXPECT_TRUE(rotator->emptyObjects.empty());
            EXPECT_EQ(rotator->onFlyingCor.size(), 1u) << "the handle stays until the next let-go";
        }
    }
}

TEST_F(SuctionTest, PilesDiamondsAndLettersAreNeverLost) {
    SetUpWith({});
    Money& pile = MakeCollectable<Money>({0, 0.3f, 30}, "Pile");
    rotator->AddCollectable(pile);
    Step();
    pile.GetTransform().SetPosition({0, 0.3f, 40});
    Step();
    EXPECT_EQ(rotator->flyingMoney.size(), 1u);
}

TEST_F(SuctionTest, AnObjectInFlightIsNotFlownTwice) {
    SetUpWith({{1, {20, 0, 20}}});
    Money& pile = MakeCollectable<Money>({20, 0.3f, 25}, "Pile");
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    for (int i = 0; i < 2; ++i) {
        rotator->AddCollectable(*props[0]);
        rotator->AddCollectable(pile);
    }
    EXPECT_EQ(rotator->flyingCollectables.size(), 1u);
    EXPECT_EQ(rotator->onFlyingCor.size(), 1u);
    EXPECT_EQ(rotator->emptyObjects.size(), 1u);
    EXPECT_EQ(rotator->flyingMoney.size(), 1u);
    EXPECT_EQ(rotator->onFlyingMoneyCor.size(), 1u);
}

TEST_F(SuctionTest, FullStorageOrLockRefusesEverythingUntilItEntersAgain) {
    SetUpWith({{1, {20, 0, 20}}});
    Money& pile = MakeCollectable<Money>({20, 0.3f, 25}, "Pile");
    storage->currentCapacityValue = storage->GetCurrentMaximumCapacity();
    rotator->AddCollectable(*props[0]);
    rotator->AddCollectable(pile);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    EXPECT_TRUE(rotator->flyingMoney.empty());

    storage->currentCapacityValue = 0;
    rotator->DisableSuction();
    rotator->AddCollectable(*props[0]);
    EXPECT_TRUE(rotator->flyingCollectables.empty());

    // Entering while locked, then unlocked inside: not offered again.
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step(3);
    rotator->EnableSuction();
    Step(10);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    props[0]->GetTransform().SetPosition({20, 0.5f, 20});
    Step(2);
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step(2);
    EXPECT_EQ(rotator->flyingCollectables.size(), 1u);
}

TEST_F(SuctionTest, LettingGoStopsPropFlightsOnly) {
    SetUpWith({{1, {20, 0, 20}}, {1, {22, 0, 20}}});
    Money& pile = MakeCollectable<Money>({20, 0.3f, 25}, "Pile");
    const Platform::Handle<Money> pileHandle(pile);
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    props[1]->GetTransform().SetPosition({-1.5f, 0.5f, 0});
    for (Collectable* prop : props) rotator->AddCollectable(*prop);
    rotator->AddCollectable(pile);
    Step(10);
    std::vector<Platform::Handle<Platform::Transform>> points(rotator->emptyObjects.begin(), rotator->emptyObjects.end());
    ASSERT_EQ(points.size(), 2u);
    const glm::vec3 before = props[0]->rb->Velocity();
    const float mass = props[0]->rb->Mass();
    rotator->StopTakingCollectables();
    const glm::vec3 after = props[0]->rb->Velocity();
    EXPECT_NEAR(glm::length(after - before * (1.0f - 0.66f / mass)), 0.0f, 1e-3f) << "a braking kick";
    EXPECT_FLOAT_EQ(props[0]->rb->Drag(), 0.5f);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    EXPECT_TRUE(rotator->onFlyingCor.empty());
    EXPECT_TRUE(rotator->emptyObjects.empty());
    Step();
    for (const auto& point : points) EXPECT_FALSE(point) << "target points go at once";
    EXPECT_EQ(rotator->flyingMoney.size(), 1u) << "the pile flies on";
    StepSeconds(1.0);
    EXPECT_FALSE(pileHandle) << "and arrives";
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(SuctionTest, BonusDiamondsStopAtNinetyFive) {
    SetUpWith({{1, {20, 0, 20}}});
    rotator->diamondSpawnCounter = 94;
    for (int i = 0; i < 60; ++i) {
        rotator->AddCollectable(*props[0]);
        rotator->StopTakingCollectables();
    }
    EXPECT_EQ(rotator->diamondSpawnCounter, 95);
    EXPECT_EQ(area->GetSceneObject().GetComponentsInChildren<Diamond>(true).size(), 1u);

    // Piles and letters never spawn one; diamonds do, as props do.
    rotator->diamondSpawnCounter = 0;
    for (int i = 0; i < 30; ++i) {
        rotator->AddCollectable(MakeCollectable<Money>({20, 0.3f, 25}, "Pile"));
        rotator->AddCollectable(MakeCollectable<Letter>({20, 0.3f, 28}, "Letter"));
    }
    EXPECT_EQ(rotator->diamondSpawnCounter, 0);
    for (int i = 0; i < 30; ++i) rotator->AddCollectable(MakeCollectable<Diamond>({24, 0.3f, 25}, "Diamond"));
    EXPECT_GT(rotator->diamondSpawnCounter, 0);
}

TEST_F(SuctionTest, ALetterFlightEndsAtOnceWhenItsTargetGoes) {
    SetUpWith({});
    Platform::SceneObject& nextSign = player->arrowRoot->nextSignArrow->GetSceneObject();
    nextSign.SetActive(true);
    Letter& letter = MakeCollectable<Letter>({0, 0.3f, 30}, "Letter");
    rotator->AddCollectable(letter);
    EXPECT_FALSE(letter.collider->Enabled());
    EXPECT_FALSE(nextSign.ActiveSelf()) << "the next-sign arrow disappears";
    ASSERT_EQ(rotator->emptyObjects.size(), 1u);
    const std::size_t routines = runtime.RoutineCount();
    rotator->StopTakingCollectables();
    Step(2);
    EXPECT_LT(runtime.RoutineCount(), routines) << "the letter's flight has ended";
}

TEST_F(SuctionTest, APropGoneDuringItsFlightLeavesNoTargetPointBehind) {
    SetUpWith({{1, {20, 0, 20}}});
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step();
    ASSERT_EQ(rotator->emptyObjects.size(), 1u);
    const Platform::Handle<Platform::Transform> point = rotator->emptyObjects[0];
    runtime.Destroy(props[0]->GetSceneObject());
    StepSeconds(2.1);
    EXPECT_TRUE(rotator->emptyObjects.empty());
    StepSeconds(3.1);
    EXPECT_FALSE(point);
}
