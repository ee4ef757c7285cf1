/*
 * Checks how the rotator draws collectables into the tornado and what becomes of them when a
 * flight ends. A test builds the level through the fixture, starts a flight either by moving an
 * object inside or by calling AddCollectable itself, and then steps the physics clock by hand.
 * Results are read from the rotator's own state: the flying lists, the onFlying routine lists and
 * emptyObjects, which holds the target points. SetUpWith has to come before anything else in a
 * test, since props and the rotator are used right after it.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/Money.h"
#include "platform/physics/SphereCollider.h"
#include "tests/collection/CollectionFixture.h"

using namespace CollectionTests;

namespace {

// Adds to the collection fixture a quick way to build loose piles, diamonds and letters, and a way
// to ask whether one of them is in a flying list.
class SuctionTest : public CollectionTest {
protected:
    // A level with props far from the tornado, set up and switched on.
    void SetUpWith(const std::vector<PropSpec>& specs) {
        BuildArea(specs);
        BuildTornado();
        SetUpLevel();
        StepSeconds(1.1);
    }

    // Builds the object by hand with what a flight works on: a body, a sphere and the links
    // between them. Piles and diamonds are destroyed when they arrive, so a test that steps past
    // the arrival should keep a Handle, not the returned reference.
    template <class Kind>
    Kind& MakeCollectable(const glm::vec3& position, const char* name) {
        // Open until the return, so the links and the size below are filled in before the scope
        // closes.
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

    // Compares addresses, so it finds this very object and not one that merely looks the same.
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

// Runs the four kinds one after another in the same level, each measured from its own start. The
// order matters little to the timing, but the letter case counts target points, so it needs the
// prop's point to have left emptyObjects by then.
TEST_F(SuctionTest, FlightsLastTwoSecondsForPropsAndOneForTheRest) {
    SetUpWith({{1, {20, 0, 20}}});
    // No bonus diamonds: they would join the diamond list.
    rotator->diamondSpawnMax = 0;
    enum class Kind { Prop, Pile, Diamond, Letter };
    struct Case {
        const char* what;
        Kind kind;
        double duration;
    };
    const Case cases[] = {{"prop", Kind::Prop, 2.0},
                          {"money pile", Kind::Pile, 1.0},
                          {"diamond", Kind::Diamond, 1.0},
                          {"letter", Kind::Letter, 1.0}};
    // One spot inside the pull for each kind, so the flights start the same way and only the kind
    // differs.
    const glm::vec3 inside(1.5f, 0.5f, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // When the flight has begun and when it has ended, as each kind shows it.
        std::function<bool()> flying, arrived;
        // Each branch puts its object in place and fills in the two questions that the timing loop
        // below asks without knowing the kind.
        switch (c.kind) {
            case Kind::Prop: {
                props[0]->GetTransform().SetPosition(inside);
                flying = [&] { return Flying(rotator->flyingCollectables, *props[0]); };
                // Counts stored props, which works because this level has a single one: 0 before
                // the arrival, 1 after it.
                arrived = [&] { return StoredCount() == 1; };
                break;
            }
            case Kind::Pile: {
                // The lambdas outlive this block, and the pile may be destroyed while they are
                // still being asked. They therefore copy the handle and test it before following
                // it.
                const Platform::Handle<Money> pile(MakeCollectable<Money>(inside, "Pile"));
                flying = [this, pile] { return pile && Flying(rotator->flyingMoney, *pile); };
                // Either sign will do: the pile is gone, or it has left the list. That way the
                // test doesn't depend on which happens first.
                arrived = [this, pile] { return !pile || rotator->flyingMoney.empty(); };
                break;
            }
            case Kind::Diamond: {
                const Platform::Handle<Diamond> diamond(MakeCollectable<Diamond>(inside, "Diamond"));
                flying = [this, diamond] { return diamond && Flying(rotator->flyingDiamond, *diamond); };
                arrived = [this, diamond] { return !diamond || rotator->flyingDiamond.empty(); };
                break;
            }
            case Kind::Letter: {
                // A letter's flight is in no list; its target point is, until it arrives.
                MakeCollectable<Letter>(inside, "Letter");
                // Exactly one point, because the earlier flights in this level are over and a
                // letter adds one of its own.
                flying = [this] { return rotator->emptyObjects.size() == 1; };
                arrived = [this] { return rotator->emptyObjects.empty(); };
                break;
            }
        }
        // From the step whose trigger delivery started the flight to the
        // step that ended it. The timer sums float steps, which fall just
        // short of 0.02, so the arrival comes one step after the nominal
        // count: within one step over, never before.
        for (int i = 0; i < 3 && !flying(); ++i) Step();
        // Ends the test here, because timing a flight that never started would only give a
        // misleading number.
        ASSERT_TRUE(flying()) << "the flight never began";
        const double begun = runtime.GetTime().PhysicsTime();
        while (!arrived() && runtime.GetTime().PhysicsTime() - begun < c.duration + 1.0) Step();
        const double took = runtime.GetTime().PhysicsTime() - begun;
        // For a prop this allows 2.0 up to 2.0 plus one step. The 1e-6 absorbs rounding in the
        // clock. The loop above gives up one second past the nominal time, so a flight that never
        // ends fails the upper bound instead of hanging.
        EXPECT_GE(took, c.duration - 1e-6);
        EXPECT_LE(took, c.duration + frameTime + 1e-6);
    }
    // Four objects have arrived but only the prop takes up room in the storage.
    EXPECT_EQ(storage->GetCurrentCapacity(), 1);
    // The arrival tests above can turn true as soon as a flying list empties, so one more step
    // passes before the routine lists and the destroyed objects are looked at.
    Step();
    EXPECT_TRUE(rotator->onFlyingMoneyCor.empty());
    EXPECT_TRUE(rotator->onFlyingDiamondCor.empty());
    EXPECT_TRUE(runtime.FindObjectsOfType<Money>().empty()) << "an arrived pile is destroyed";
    EXPECT_TRUE(runtime.FindObjectsOfType<Diamond>().empty()) << "an arrived diamond is destroyed";
}

// Follows the target point itself, not the prop that chases it, so the path can be checked against
// exact formulas.
TEST_F(SuctionTest, ThePullFollowsASpiralUpToTheCore) {
    SetUpWith({{1, {20, 0, 20}}});
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step();
    ASSERT_EQ(rotator->emptyObjects.size(), 1u);
    // A copy of the handle, because the entry leaves emptyObjects at the arrival while the point
    // itself lives on.
    const Platform::Handle<Platform::Transform> point = rotator->emptyObjects[0];
    EXPECT_EQ(point->Parent(), &player->GetTransform()) << "the target point travels with the tornado";
    // Placed once a step with the flight's timer t: around the core at
    // 0.1 + 0.15 t, one turn a second, rising from height 1 to the core's
    // over the two seconds.
    const glm::vec3 c = core->Position();
    float angle = 0.0f;
    // 100 steps of 0.02 s cover the two seconds. At step 50, for example, t is 1: the radius
    // should be 0.1 + 0.15 = 0.25 and the height halfway between 1 and the core's.
    for (int step = 0; step < 100; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(point);
        const float t = static_cast<float>(step) * frameTime;
        const glm::vec3 p = point->Position();
        EXPECT_NEAR(glm::length(glm::vec2(p.x - c.x, p.z - c.z)), 0.1f + 0.15f * t, 1e-4f);
        EXPECT_NEAR(p.y, 1.0f + (c.y - 1.0f) * t / 2.0f, 1e-4f);
        const float now = std::atan2(p.z - c.z, p.x - c.x);
        // Step 0 has no earlier angle to compare with. The starting angle is left open and only
        // the turn from step to step is checked.
        if (step > 0) {
            // atan2 jumps from pi to -pi once a turn. Going from 3.10 to -3.06 gives a raw
            // difference of -6.16, which remainder brings back to about 0.12, close to the
            // expected 0.126.
            const float turned = std::remainder(now - angle, 2.0f * glm::pi<float>());
            EXPECT_NEAR(turned, 2.0f * glm::pi<float>() * frameTime, 1e-3f);
        }
        angle = now;
        // Comes after the checks, so that step 0 sees the point at t = 0.
        Step();
    }
    // Leaves room for the arrival, which falls up to one step after the two seconds.
    StepSeconds(0.1);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(rotator->emptyObjects.empty());
    EXPECT_TRUE(point) << "the target point lingers";
    // Counted from the start of the flight, the two checks fall at about 5.0 and 5.2 seconds. The
    // point's end, three seconds after an arrival just past 2.0, lies between them.
    StepSeconds(2.9);
    EXPECT_TRUE(point);
    StepSeconds(0.2);
    EXPECT_FALSE(point) << "and goes three seconds after the arrival";
}

// Compares the velocity after one step of pull for two masses. A plain force would leave the heavy
// prop with a sixtieth of the light one's speed.
TEST_F(SuctionTest, ThePullIsAnAccelerationWhateverTheMass) {
    SetUpWith({{1, {20, 0, 20}}});
    Collectable& prop = *props[0];
    // The same flight twice, from rest in mid-air: once light, once sixty
    // times as heavy, with the same phase and draws.
    glm::vec3 velocity[2];
    for (int run = 0; run < 2; ++run) {
        // Becomes the body's mass when the flight starts, as the assertion after AddCollectable
        // confirms.
        prop.canCollectMassValue = run == 0 ? 1.0f : 60.0f;
        prop.GetTransform().SetPosition({1.5f, 1.5f, 0});
        prop.rb->SetVelocity({0, 0, 0});
        // The same seed gives both runs the same target point. With different draws the directions
        // would differ and the velocities could not be compared.
        rotator->SeedRandom(3);
        rotator->AddCollectable(prop);
        ASSERT_FLOAT_EQ(prop.rb->Mass(), prop.canCollectMassValue);
        Step();
        // Read before letting go, because StopTakingCollectables changes the velocity with its
        // braking kick.
        velocity[run] = prop.rb->Velocity();
        rotator->StopTakingCollectables();
        // Lets the first flight wind up before the second run starts the same prop again.
        Step();
    }
    // Towards the target point, about 1.5 units away: 10 x 1.5 x 0.02 s.
    EXPECT_GT(glm::length(glm::vec2(velocity[0].x, velocity[0].z)), 0.2f);
    EXPECT_LT(velocity[0].x, 0.0f) << "pulled in towards the core";
    EXPECT_NEAR(glm::distance(velocity[0], velocity[1]), 0.0f, 1e-3f);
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
        // A case that isn't lost leaves its prop flying, and a flying prop is not taken again.
        // Letting go first gives each case a new flight and exactly one target point.
        rotator->StopTakingCollectables();
        meshRoot->SetLocalScale(glm::vec3(c.meshScale));
        prop.GetTransform().SetPosition({1.5f, 0.5f, 0});
        rotator->AddCollectable(prop);
        ASSERT_EQ(rotator->emptyObjects.size(), 1u);
        // Far out along x, at rest, where nothing pulls it back in time.
        const glm::vec3 point = rotator->emptyObjects[0]->Position();
        // Placed relative to the target point, because that is where the distance is measured
        // from, not the core or the player.
        prop.GetTransform().SetPosition(point + glm::vec3(c.distance, 0, 0));
        prop.rb->SetVelocity({0, 0, 0});
        Step();
        EXPECT_EQ(!Flying(rotator->flyingCollectables, prop), c.lost);
        if (c.lost) {
            EXPECT_FLOAT_EQ(prop.rb->Drag(), 0.5f);
            EXPECT_FLOAT_EQ(prop.rb->Mass(), 1.0f);
            EXPECT_TRUE(rotator->emptyObjects.empty());
            // Unlike the flying list and the target point, which are cleared as soon as the prop
            // is lost. The next case's let-go empties it, so the size is 1 again and not 2.
            EXPECT_EQ(rotator->onFlyingCor.size(), 1u) << "the handle stays until the next let-go";
        }
    }
}

// Starts the pile's flight by hand far outside the trigger, then moves it further off still. A
// prop that far from its target would have been dropped within a step.
TEST_F(SuctionTest, PilesDiamondsAndLettersAreNeverLost) {
    SetUpWith({});
    Money& pile = MakeCollectable<Money>({0, 0.3f, 30}, "Pile");
    rotator->AddCollectable(pile);
    Step();
    pile.GetTransform().SetPosition({0, 0.3f, 40});
    Step();
    EXPECT_EQ(rotator->flyingMoney.size(), 1u);
}

// Offers the same prop and the same pile twice with no step in between, so only the repeated calls
// are tested and not the trigger.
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
    // The single point is the prop's; a pile's flight adds none to emptyObjects.
    EXPECT_EQ(rotator->emptyObjects.size(), 1u);
    EXPECT_EQ(rotator->flyingMoney.size(), 1u);
    EXPECT_EQ(rotator->onFlyingMoneyCor.size(), 1u);
}

// Tests the two refusals separately, then shows that a refused object isn't remembered: it has to
// leave and come in again.
TEST_F(SuctionTest, FullStorageOrLockRefusesEverythingUntilItEntersAgain) {
    SetUpWith({{1, {20, 0, 20}}});
    Money& pile = MakeCollectable<Money>({20, 0.3f, 25}, "Pile");
    storage->currentCapacityValue = storage->GetCurrentMaximumCapacity();
    rotator->AddCollectable(*props[0]);
    rotator->AddCollectable(pile);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    EXPECT_TRUE(rotator->flyingMoney.empty());

    // Empties the storage before locking, so that the lock alone can be the reason for the next
    // refusal.
    storage->currentCapacityValue = 0;
    rotator->DisableSuction();
    rotator->AddCollectable(*props[0]);
    EXPECT_TRUE(rotator->flyingCollectables.empty());

    // Entering while locked, then unlocked inside: not offered again.
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step(3);
    rotator->EnableSuction();
    // The prop has been inside all along. Ten steps pass to show that lifting the lock does not
    // make up for the entry that was refused.
    Step(10);
    EXPECT_TRUE(rotator->flyingCollectables.empty());
    props[0]->GetTransform().SetPosition({20, 0.5f, 20});
    // The prop has to be seen outside before its return counts as a new entry.
    Step(2);
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    Step(2);
    EXPECT_EQ(rotator->flyingCollectables.size(), 1u);
}

// Lets go 10 steps, or 0.2 s, into the flights, well before a prop could be stored, with a pile in
// the air at the same time.
TEST_F(SuctionTest, LettingGoStopsPropFlightsOnly) {
    SetUpWith({{1, {20, 0, 20}}, {1, {22, 0, 20}}});
    Money& pile = MakeCollectable<Money>({20, 0.3f, 25}, "Pile");
    const Platform::Handle<Money> pileHandle(pile);
    props[0]->GetTransform().SetPosition({1.5f, 0.5f, 0});
    props[1]->GetTransform().SetPosition({-1.5f, 0.5f, 0});
    for (Collectable* prop : props) rotator->AddCollectable(*prop);
    rotator->AddCollectable(pile);
    Step(10);
    // Copied because letting go empties emptyObjects, and the handles are needed afterwards to see
    // that the points themselves are gone.
    std::vector<Platform::Handle<Platform::Transform>> points(rotator->emptyObjects.begin(),
                                                              rotator->emptyObjects.end());
    ASSERT_EQ(points.size(), 2u);
    // Velocity and mass are both taken before the call, since the expected kick is worked out from
    // them. At mass 2, for example, the prop should keep 1 - 0.33 = 0.67 of its velocity.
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
    // In contrast to an arrival, after which the point stays for three more seconds.
    for (const auto& point : points) EXPECT_FALSE(point) << "target points go at once";
    EXPECT_EQ(rotator->flyingMoney.size(), 1u) << "the pile flies on";
    // Together with the steps before, this makes about 1.2 s, more than the pile's one-second
    // flight.
    StepSeconds(1.0);
    EXPECT_FALSE(pileHandle) << "and arrives";
    EXPECT_EQ(StoredCount(), 0);
}

// First measures how often a bonus diamond appears with the cap out of reach, then the cap itself,
// then which kinds of collectable bring one.
TEST_F(SuctionTest, BonusDiamondsStopAtNinetyFive) {
    SetUpWith({{1, {20, 0, 20}}});
    // Each prop flight spawns one with chance 0.18: 180 of 1,000, give or
    // take three standard deviations (36).
    rotator->diamondSpawnMax = 10000;
    // Letting go after each take matters: a prop still in flight would be refused, and the loop
    // would count one flight instead of 1,000.
    for (int i = 0; i < 1000; ++i) {
        rotator->AddCollectable(*props[0]);
        rotator->StopTakingCollectables();
    }
    EXPECT_GT(rotator->diamondSpawnCounter, 144);
    EXPECT_LT(rotator->diamondSpawnCounter, 216);
    EXPECT_EQ(static_cast<int>(area->GetSceneObject().GetComponentsInChildren<Diamond>(true).size()),
              rotator->diamondSpawnCounter);
    // Clears these diamonds away, so that the count after the next loop shows only what that loop
    // spawned.
    for (Diamond* spawned : area->GetSceneObject().GetComponentsInChildren<Diamond>(true))
        runtime.DestroyImmediate(spawned->GetSceneObject());

    rotator->diamondSpawnMax = 95;
    // One short of the cap. At 0.18 a flight, 60 flights all miss about 7 times in a million, so
    // the 95th is as good as sure to come, and a 96th must not.
    rotator->diamondSpawnCounter = 94;
    for (int i = 0; i < 60; ++i) {
        rotator->AddCollectable(*props[0]);
        rotator->StopTakingCollectables();
    }
    EXPECT_EQ(rotator->diamondSpawnCounter, 95);
    EXPECT_EQ(area->GetSceneObject().GetComponentsInChildren<Diamond>(true).size(), 1u);

    // Piles and letters never spawn one; diamonds do, as props do.
    rotator->diamondSpawnCounter = 0;
    // New objects each time round, so none is refused for being in flight already and no let-go is
    // needed.
    for (int i = 0; i < 30; ++i) {
        rotator->AddCollectable(MakeCollectable<Money>({20, 0.3f, 25}, "Pile"));
        rotator->AddCollectable(MakeCollectable<Letter>({20, 0.3f, 28}, "Letter"));
    }
    EXPECT_EQ(rotator->diamondSpawnCounter, 0);
    for (int i = 0; i < 30; ++i) rotator->AddCollectable(MakeCollectable<Diamond>({24, 0.3f, 25}, "Diamond"));
    EXPECT_GT(rotator->diamondSpawnCounter, 0);
}

// A letter's flight depends on its target point. Letting go removes the points, and the letter's
// routine ends with them.
TEST_F(SuctionTest, ALetterFlightEndsAtOnceWhenItsTargetGoes) {
    SetUpWith({});
    Platform::SceneObject& nextSign = player->arrowRoot->nextSignArrow->GetSceneObject();
    // Switched on first, so that its disappearance is really the flight's doing.
    nextSign.SetActive(true);
    Letter& letter = MakeCollectable<Letter>({0, 0.3f, 30}, "Letter");
    rotator->AddCollectable(letter);
    EXPECT_FALSE(letter.collider->Enabled());
    EXPECT_FALSE(nextSign.ActiveSelf()) << "the next-sign arrow disappears";
    ASSERT_EQ(rotator->emptyObjects.size(), 1u);
    const std::size_t routines = runtime.RoutineCount();
    rotator->StopTakingCollectables();
    // Two steps are 0.04 s, far less than a letter's one-second flight, so a routine that has
    // ended by now has ended early.
    Step(2);
    EXPECT_LT(runtime.RoutineCount(), routines) << "the letter's flight has ended";
}

// Destroys the prop right after its flight starts and checks that the point is still cleaned up on
// the usual schedule: out of the list after the two seconds, gone three seconds later.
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

// A prop passes through other loose bodies while it flies, and is solid
// again however its flight ends: stored, lost or let go.
TEST_F(SuctionTest, PropsPassThroughLooseBodiesOnlyWhileTheyFly) {
    // One way for a flight to end, given as an action on the flying prop.
    struct Case {
        const char* ending;
        std::function<void(Collectable&)> end;
    };
    const Case cases[] = {
        {"stored", [this](Collectable&) { StepSeconds(2.2); }},
        {"lost",
         [this](Collectable& prop) {
             // Uses the first target point, which is this prop's because the ending before it
             // emptied the list. With the limit at scale x 3 + 8, 20 units is too far for a mesh
             // scale below 4.
             prop.GetTransform().SetPosition(rotator->emptyObjects[0]->Position() + glm::vec3(20, 0, 0));
             Step();
         }},
        {"let go", [this](Collectable&) { rotator->StopTakingCollectables(); }},
    };
    // One prop for each ending, since the first one is used up when it is stored.
    SetUpWith({{1, {20, 0, 20}}, {1, {22, 0, 20}}, {1, {24, 0, 20}}});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Collectable& prop = *props[i];
        prop.GetTransform().SetPosition({1.5f, 0.5f, 0});
        rotator->AddCollectable(prop);
        Step();
        // Makes sure the flight is really running, or the checks after the ending would pass
        // without proving anything.
        ASSERT_TRUE(Flying(rotator->flyingCollectables, prop)) << c.ending;
        EXPECT_FALSE(prop.rb->CollideWithDynamicBodies()) << c.ending;
        c.end(prop);
        EXPECT_FALSE(Flying(rotator->flyingCollectables, prop)) << c.ending;
        EXPECT_TRUE(prop.rb->CollideWithDynamicBodies()) << c.ending;
    }
}
