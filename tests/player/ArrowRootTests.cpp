/*
 * Checks how ArrowRoot aims its arrows, lays its road line and hides its image, on a small
 * hierarchy built afresh for each test. The fixture wires the component's references by hand, and
 * a test then places the root, sets a target and runs Step before reading facings or line points.
 * Init is called only by the image colour test, so the other tests rely on the wiring alone.
 */
#include <gtest/gtest.h>

#include "game/player/ArrowRoot.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "tests/player/PlayerFixture.h"

using namespace Platform;

namespace {

class ArrowRootTest : public PlayerTests::RuntimeTest {
protected:
    ArrowRootTest() {
        Runtime::ConstructionScope scope(runtime);
        SceneObject& root = runtime.CreateObject("ArrowRoot");
        arrow = &root.AddComponent<ArrowRoot>();
        arrow->arrowTransform = &runtime.CreateObject("Arrow", &root.GetTransform()).GetTransform();
        SceneObject& next = runtime.CreateObject("NextSign", &root.GetTransform());
        arrow->nextSignArrow = &next.GetTransform();
        SceneObject& start = runtime.CreateObject("LineStart", &root.GetTransform());
        // One unit ahead of the root, so a line starting at the root itself would fail the
        // expected start points, which have z = 1.
        start.GetTransform().SetLocalPosition({0, 0, 1});
        arrow->lineRendererStartingPos = &start.GetTransform();
        road = &runtime.CreateObject("Road").AddComponent<LineRenderer>();
        arrow->arrowRoadImage = road;
        image = &runtime.CreateObject("ArrowImage").AddComponent<Image>();
        image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        arrow->arrowImage = image;
    }

    // Each call makes a new object and leaves earlier goals in the runtime, so a test changes
    // target by passing another goal, not by moving the first.
    Transform& Goal(const glm::vec3& position) {
        Transform& goal = runtime.CreateObject("Goal").GetTransform();
        goal.SetPosition(position);
        return goal;
    }

    ArrowRoot* arrow = nullptr;
    LineRenderer* road = nullptr;
    Image* image = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

TEST_F(ArrowRootTest, InitMakesTheImageTransparentKeepingItsColour) {
    arrow->Init();
    const Color& color = image->GetColor();
    EXPECT_EQ(color.a, 0.0f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_FLOAT_EQ(color.b, 0.6f);
}

TEST_F(ArrowRootTest, FacesTheTargetWithTheRootsHeightAsTilt) {
    struct Case {
        glm::vec3 root, goal, facing;
    };
    // The facing is the flat offset to the goal with the root's own height as y, normalised; the
    // goal's height drops out. In the second case (0, 1, 10) divided by its length 10.05 gives (0,
    // 0.0995, 0.995).
    const Case cases[] = {
        {{0, 0, 0}, {3, 7, 4}, {0.6f, 0, 0.8f}},
        {{0, 1, 0}, {0, 0, 10}, {0, 0.0995f, 0.995f}},
        {{5, 0, 5}, {5, 3, 2}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        arrow->GetTransform().SetPosition(c.root);
        arrow->SetTarget(&Goal(c.goal));
        Step();
        ExpectNear(arrow->arrowTransform->Forward(), c.facing, "arrow facing");
    }
}

TEST_F(ArrowRootTest, RoadLineRunsAtHalfAUnitFromTheStartPointToTheTarget) {
    EXPECT_FALSE(arrow->target);
    Step();
    EXPECT_EQ(road->PositionCount(), 0) << "no target yet: the line is left alone";

    arrow->SetTarget(&Goal({3, 7, 4}));
    // Hidden before the first Step with a target, so the two points found below can only have been
    // written while the line was disabled.
    arrow->DisableArrow();
    Step();
    ASSERT_EQ(road->PositionCount(), 2);
    ExpectNear(road->GetPosition(0), {0, 0.5f, 1}, "start, refreshed while hidden");
    ExpectNear(road->GetPosition(1), {3, 0.5f, 4}, "end");
    EXPECT_FALSE(road->Enabled());
    arrow->EnableArrow();
    EXPECT_TRUE(road->Enabled());

    arrow->GetTransform().SetPosition({-2, 0, 0});
    Step();
    ExpectNear(road->GetPosition(0), {-2, 0.5f, 1}, "follows the start point");

    // Two points too many, one of them far off the road, to show that the next Step cuts the count
    // back to two.
    road->SetPositionCount(4);
    road->SetPosition(2, {9, 9, 9});
    Step();
    EXPECT_EQ(road->PositionCount(), 2) << "a line authored with more points is its two ends only";
}

TEST_F(ArrowRootTest, AGoalStraightBelowKeepsTheLastFacing) {
    arrow->SetTarget(&Goal({1, 0, 0}));
    Step();
    ExpectNear(arrow->arrowTransform->Forward(), {1, 0, 0}, "towards the goal");
    // Straight below the root at height 0, the flat offset and the tilt are both zero, which
    // leaves no direction to turn to. The facing from the first goal must survive.
    arrow->SetTarget(&Goal({0, -3, 0}));
    Step();
    ExpectNear(arrow->arrowTransform->Forward(), {1, 0, 0}, "zero facing leaves it");
}

TEST_F(ArrowRootTest, NextSignShownAimedAndHidden) {
    arrow->LevelEndEnableArrow();
    arrow->LevelEndSetTarget(&Goal({-4, 0, 0}));
    Step();
    EXPECT_TRUE(arrow->nextSignArrow->GetSceneObject().ActiveSelf());
    ExpectNear(arrow->nextSignArrow->Forward(), {-1, 0, 0}, "faces the level end");
    EXPECT_EQ(road->PositionCount(), 0) << "the road line belongs to the other target";
    arrow->LevelEndDisableArrow();
    EXPECT_FALSE(arrow->nextSignArrow->GetSceneObject().ActiveSelf());
}
