/*
 * Follows the props of an area from being frozen to being dropped, on small areas that the fixture
 * builds from lists of specs. The first tests check which sizes can be taken at which level and
 * how the goal, costs and sell values follow from the number of props in each class. The later
 * ones drop props and watch the progress step and the arrow to the next sign, then try a bonus
 * diamond and a prop that leaves the map. Tests that loop over areas must destroy the old one
 * before building the next, as the fixture keeps plain pointers to the props and the area.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/Money.h"
#include "game/collection/OutOfTheMapColliderCollectible.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "tests/collection/CollectionFixture.h"

using namespace CollectionTests;

namespace {

using CollectableTest = CollectionTest;

// Lays the props in a row along x, starting at 10 and 2 units apart. The order is small, medium,
// big, then class 0, and tests pick props by that index: Props(2, 1, 1, 1) puts the medium one at
// 2, the big one at 3 and the class 0 one at 4.
std::vector<PropSpec> Props(int small, int medium, int big, int other = 0) {
    std::vector<PropSpec> specs;
    float x = 10.0f;
    // Takes x by reference, so each class carries on where the last one ended instead of landing
    // on top of it.
    auto add = [&](int count, int sizeIndex) {
        for (int i = 0; i < count; ++i, x += 2.0f) specs.push_back({sizeIndex, {x, 0, 20}});
    };
    add(small, 1);
    add(medium, 2);
    add(big, 3);
    add(other, 0);
    return specs;
}

}  // namespace

TEST_F(CollectableTest, SizeRuleAndPullByLevelAndClass) {
    struct Case {
        int level;
        int sizeIndex;
        bool takeable;
        float drag;
        float mass;
    };
    // Medium props become takeable at level 1 and big ones at level 4, with the levels just below
    // listed too. A prop that is still too big gets a drag and mass many times higher, so the pull
    // hardly moves it.
    const Case cases[] = {
        {0, 1, true, 0.5f, 1.0f},
        {0, 2, false, 8.0f, 120.0f},
        {1, 2, true, 1.0f, 2.0f},
        {2, 2, true, 1.0f, 2.0f},
        {0, 3, false, 12.0f, 180.0f},
        {3, 3, false, 12.0f, 180.0f},
        {3, 1, true, 0.5f, 1.0f},
        {3, 2, true, 1.0f, 2.0f},
        {4, 3, true, 1.5f, 3.0f},
        // Classes 0 and below are takeable at every level and pulled like a
        // small prop, not left massless.
        {0, 0, true, 0.5f, 1.0f},
        {5, 0, true, 0.5f, 1.0f},
        {0, -1, true, 0.5f, 1.0f},
    };
    // A single prop serves the whole table; its class is rewritten for each row.
    BuildArea(Props(0, 0, 0, 1));
    BuildTornado();
    SetUpLevel();
    Collectable& prop = *props[0];
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", class " + std::to_string(c.sizeIndex));
        sizeOnLevel->SetValue(c.level);
        prop.sizeIndex = c.sizeIndex;
        EXPECT_EQ(sizeManager->CheckSizeOfCollectable(prop), c.takeable);
        // Called once both level and class are in place, so drag and mass are worked out for this
        // row. ResetSize below must then bring back the values of a small prop, whatever the
        // class, which also gives the next row a known start.
        prop.SizeHasChanged();
        EXPECT_FLOAT_EQ(prop.rb->Drag(), c.drag);
        EXPECT_FLOAT_EQ(prop.rb->Mass(), c.mass);
        prop.ResetSize();
        EXPECT_FLOAT_EQ(prop.rb->Drag(), 0.5f);
        EXPECT_FLOAT_EQ(prop.rb->Mass(), 1.0f);
    }
}

TEST_F(CollectableTest, GoalIsNinetyFivePercentOfTheProps) {
    struct Case {
        int props;
        int goal;
    };
    // The goal rounds down: 19 * 95 / 100 is 18.05, so 18, and a single prop gives 0.
    for (const Case c : {Case{20, 19}, Case{19, 18}, Case{1, 0}}) {
        SCOPED_TRACE(std::to_string(c.props) + " props");
        for (Collectable* prop : props) runtime.DestroyImmediate(prop->GetSceneObject());
        // The pointers are dropped right after their objects are destroyed, so the next round
        // can't reach a dead prop through them.
        props.clear();
        if (area) runtime.DestroyImmediate(area->GetSceneObject());
        BuildArea(Props(c.props, 0, 0));
        Step();
        EXPECT_EQ(area->EndLevelConditionAmount(), c.goal);
        EXPECT_EQ(static_cast<int>(area->Collectables().size()), c.props);
    }
}

TEST_F(CollectableTest, PropsStandStillUntilInitGivesCostsAndCounts) {
    BuildArea(Props(2, 1, 1, 1));
    props[4]->capacityValue = 5;
    Step();
    for (Collectable* prop : props) EXPECT_TRUE(prop->rb->IsKinematic());

    area->Init();
    EXPECT_EQ(CollectableManager::instance.Get(), area);
    // Init prices classes 1, 2 and 3 at 1, 3 and 8. The last prop is of class 0 and keeps the 5
    // set on it above.
    const int costs[] = {1, 1, 3, 8, 5};
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(props[i]->GetCapacityValue(), costs[i]) << "prop " << i;
        EXPECT_FALSE(props[i]->rb->IsKinematic()) << "prop " << i;
    }
    // The class 0 prop is in none of the three totals, which add up to 4 for the 5 props built.
    EXPECT_EQ(area->totalSellCountSmall, 2u);
    EXPECT_EQ(area->totalSellCountMedium, 1u);
    EXPECT_EQ(area->totalSellCountBig, 1u);
}

TEST_F(CollectableTest, SellValuesShareTheTotalPerClass) {
    struct Case {
        const char* what;
        int small, medium, big;
        std::uint64_t total;
        std::uint64_t smallValue, mediumValue, bigValue;
    };
    // The total is not split between the classes: each class shares out the full amount among its
    // own props, so 1000 gives 333 to each of three small ones and 500 to each of two medium ones.
    // A share that would round down to 0 is raised to 1, as with 2 over three props. The last row
    // would lose digits in a double or overflow a signed type. A 0 stands where a class has no
    // props and is not compared.
    const Case cases[] = {
        {"1000 over 3, 2 and 1", 3, 2, 1, 1000, 333, 500, 1000},
        {"less than one each", 3, 0, 0, 2, 1, 0, 0},
        {"the largest amount", 0, 2, 0, UINT64_MAX, 0, UINT64_MAX / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Collectable* prop : props) runtime.DestroyImmediate(prop->GetSceneObject());
        props.clear();
        if (area) runtime.DestroyImmediate(area->GetSceneObject());
        BuildArea(Props(c.small, c.medium, c.big, 1));
        // Props puts the class 0 prop last. Its value is set by hand before Init and must come
        // through both Init and the sharing unchanged.
        props.back()->SetSellValue(42);
        area->Init();
        area->CalculateSellValue(c.total);
        for (Collectable* prop : props) {
            const std::uint64_t expected = prop->sizeIndex == 1   ? c.smallValue
                                           : prop->sizeIndex == 2 ? c.mediumValue
                                           : prop->sizeIndex == 3 ? c.bigValue
                                                                  : 42;
            EXPECT_EQ(prop->SellValue(), expected) << "class " << prop->sizeIndex;
        }
    }
}

TEST_F(CollectableTest, DropsCountTowardsTheGoalOnceEach) {
    BuildArea(Props(3, 0, 0));
    BuildTornado();
    SetUpLevel();
    Step();
    ASSERT_EQ(area->EndLevelConditionAmount(), 2);

    // Piles, diamonds and letters are not the area's props: nothing happens to them.
    Platform::SceneObject& pileObject = runtime.CreateObject("Pile");
    Platform::SceneObject& diamondObject = runtime.CreateObject("Diamond");
    Platform::SceneObject& letterObject = runtime.CreateObject("Letter");
    area->RemoveCollectable(pileObject.AddComponent<Money>());
    area->RemoveCollectable(diamondObject.AddComponent<Diamond>());
    area->RemoveCollectable(letterObject.AddComponent<Letter>());
    // Destruction takes effect in a step, so the three objects are only known to have been spared
    // after one has run.
    Step();
    EXPECT_TRUE(pileObject.IsAlive());
    EXPECT_TRUE(diamondObject.IsAlive());
    EXPECT_TRUE(letterObject.IsAlive());
    EXPECT_EQ(progressStep->Value(), 0);
    EXPECT_EQ(area->Collectables().size(), 3u);

    // The handle goes empty when its object is destroyed, whereas the plain pointer in props would
    // be left dangling. The count and the list change at once, but the prop itself goes in the
    // next step.
    Platform::Handle<Collectable> first(props[0]);
    area->RemoveCollectable(*props[0]);
    EXPECT_EQ(progressStep->Value(), 1);
    EXPECT_EQ(area->Collectables().size(), 2u);
    Step();
    EXPECT_FALSE(first) << "a dropped prop is destroyed";
    Platform::SceneObject& nextSign = player->arrowRoot->nextSignArrow->GetSceneObject();
    EXPECT_FALSE(nextSign.ActiveSelf());

    // The second drop reaches the goal of 3 * 95 / 100 = 2, with one prop still in the area.
    area->RemoveCollectable(*props[1]);
    EXPECT_EQ(progressStep->Value(), 2);
    EXPECT_TRUE(nextSign.ActiveSelf()) << "the goal reached points to the level end";

    area->ResetProgressBar();
    EXPECT_EQ(progressStep->Value(), 0);
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / "Cref" / "progressBarStep.sav"));
}

TEST_F(CollectableTest, OnePropLevelIsWonByTheFirstDrop) {
    BuildArea(Props(1, 0, 0));
    BuildTornado();
    SetUpLevel();
    Step();
    ASSERT_EQ(area->EndLevelConditionAmount(), 0);
    // Progress goes to 1 while the goal is 0, so the goal has to count as reached when it is
    // passed as well as when it is met; a test for equality would never show the arrow here.
    area->RemoveCollectable(*props[0]);
    EXPECT_TRUE(player->arrowRoot->nextSignArrow->GetSceneObject().ActiveSelf());
}

TEST_F(CollectableTest, SpawnedDiamondTurnsRoundThenCanBeTaken) {
    BuildArea(Props(1, 0, 0));
    Step();
    props[0]->GetTransform().SetPosition({3, 2, 5});
    area->SpawnDiamond(props[0]->GetTransform());
    // The diamond is made as a child of the area, so it is looked up from there. It appears where
    // the prop stands, but must stay out of the area's list, or it would count as a prop.
    Diamond* diamond = area->GetSceneObject().GetComponentInChildren<Diamond>();
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(&diamond->GetTransform().Parent()->GetSceneObject(), &area->GetSceneObject());
    EXPECT_EQ(diamond->value, 1u);
    const glm::vec3 at = diamond->GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, glm::vec3(3, 2, 5)), 0.0f, 1e-4f);
    EXPECT_FALSE(diamond->collider->Enabled());
    EXPECT_EQ(area->Collectables().size(), 1u) << "a bonus diamond is not one of the props";

    // The collider stays off at 0.2 s and is on by 0.3 s, so the turn has to end between the two.
    // By then the diamond has come to rest at half a turn.
    StepSeconds(0.2);
    EXPECT_FALSE(diamond->collider->Enabled()) << "not takeable while it turns";
    StepSeconds(0.1);
    EXPECT_TRUE(diamond->collider->Enabled());
    const glm::vec3 euler = diamond->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 180.0f, 0.5f);
}

TEST_F(CollectableTest, FallingOffTheMapPutsThePropBack) {
    BuildArea(Props(1, 0, 0));
    // Init also ends the prop's kinematic state, so it is a moving body when it meets the edge
    // volume.
    area->Init();
    Step();
    const glm::vec3 start = props[0]->startPos;
    EXPECT_NEAR(glm::distance(start, glm::vec3(10, 0.5f, 20)), 0.0f, 1e-4f);

    Platform::SceneObject& edge = runtime.CreateObject("Edge");
    edge.GetTransform().SetPosition({-30, 1, 0});
    // A trigger box 4 units wide around x = -30, far from the prop's start at x = 10, so it can
    // only be met by the move below.
    auto& volume = edge.AddComponent<Platform::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({4, 4, 4});
    edge.AddComponent<OutOfTheMapColliderCollectible>();
    Step();

    // Puts the prop in the middle of the volume, which has already had a step of its own. Two more
    // steps leave time for the overlap to be noticed and the prop sent back.
    props[0]->GetTransform().SetPosition({-30, 1, 0});
    Step(2);
    // The margin is wider than for the start position because the prop is free to move again once
    // it is back.
    EXPECT_NEAR(glm::distance(props[0]->GetTransform().Position(), start), 0.0f, 0.1f);
}
