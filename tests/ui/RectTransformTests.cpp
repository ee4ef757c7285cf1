/*
 * Checks how rectangles on a canvas get their size and place from anchors, pivots and offsets, and
 * how they follow when the screen or the parent changes. The fixture's screen is 1000 x 2000 px,
 * and unless a reference resolution is set one canvas unit is one pixel, so the expected numbers
 * can be read as pixels. A change passes from the screen to the canvas and from there to the
 * elements below it. Other tests cover hit testing on turned and scaled rectangles, and the layout
 * that behaviours see when they wake.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace Platform;

namespace {
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
// Gives the place of the element's pivot, not of its corner or centre; the depth is dropped.
glm::vec2 WorldXY(const Transform& transform) { return glm::vec2(transform.Position()); }
}  // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, TheCanvasCoversTheScreenInPixels) {
    Canvas& canvas = MakeCanvas("Canvas");
    // The canvas has its pivot in the middle, hence half the screen size.
    ExpectNear(WorldXY(canvas.GetTransform()), {500, 1000});
    ExpectNear(canvas.GetRectTransform().Size(), {1000, 2000});
    RectTransform& corner = MakeElement("Corner", canvas.GetTransform(), {0, 0}, {10, 10});
    // MakeElement counts from the parent's lower-left corner, so (0, 0) is the screen's corner
    // although the canvas itself sits at (500, 1000).
    ExpectNear(WorldXY(corner.GetTransform()), {0, 0});
}

TEST_F(RectTransformTest, AnAnchoredElementKeepsItsPlaceWhenTheScreenChanges) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& object = runtime.CreateObject("TopRight", &canvas.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({-10, -20});
    // Anchor and pivot are both the top-right corner, so the position is that corner moved by the
    // offset: 1000 - 10 and 2000 - 20.
    ExpectNear(WorldXY(object.GetTransform()), {990, 1980});

    Queue(InputEvent::Kind::ScreenSize, {800, 1600});
    runtime.Step(frameTime);
    // The same offsets are taken from the new corner: 800 - 10 and 1600 - 20.
    ExpectNear(WorldXY(object.GetTransform()), {790, 1580});
    ExpectNear(rect.AnchoredPosition(), {-10, -20});
    ExpectNear(rect.Size(), {100, 50});
}

TEST_F(RectTransformTest, AStretchedElementKeepsItsOffsetsWhateverTheOrderOfSetting) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& object = runtime.CreateObject("Panel", &canvas.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    // Offsets first, anchors afterwards, as level data may list them.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // Changing the anchors must keep the offsets already given and let the size follow from them:
    // 1000 - 10 - 30 = 960 wide and 2000 - 20 - 40 = 1940 high.
    rect.SetAnchors({0, 0}, {1, 1});
    ExpectNear(rect.OffsetMin(), {10, 20});
    ExpectNear(rect.OffsetMax(), {-30, -40});
    ExpectNear(rect.Size(), {960, 1940});
    RectTransform& child = MakeElement("Child", object.GetTransform(), {5, 5}, {10, 10});

    // No frame is stepped after this, so the elements below have to follow as soon as they are
    // asked. The panel becomes 500 - 40 = 460 by 1000 - 60 = 940.
    canvas.GetRectTransform().SetSize({500, 1000});
    ExpectNear(rect.Size(), {460, 940});
    ExpectNear(rect.OffsetMin(), {10, 20});
    ExpectNear(rect.OffsetMax(), {-30, -40});
    // The grandchild stays 5 units inside the panel's lower-left corner.
    const glm::vec2 panelLowerLeft = WorldXY(object.GetTransform()) + rect.GetRect().min;
    ExpectNear(WorldXY(child.GetTransform()), panelLowerLeft + glm::vec2(5, 5));
}

TEST_F(RectTransformTest, ZeroOffsetsAfterReparentingFillTheNewParent) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& row = MakeElement("Row", canvas.GetTransform(), {100, 300}, {400, 80});
    RectTransform& body = MakeElement("Body", canvas.GetTransform(), {600, 900}, {350, 60});
    body.SetAnchors({0, 0}, {1, 1});
    body.SetPivot({0.5f, 0.5f});
    body.GetTransform().SetParent(&row.GetTransform(), true);
    // With the anchors on the parent's corners, zero offsets leave no gap on any side, so the old
    // 350 x 60 gives way to the row's 400 x 80.
    body.SetOffsetMin({0, 0});
    body.SetOffsetMax({0, 0});
    ExpectNear(body.Size(), row.Size());
    // The rectangle is relative to the row's pivot, so its centre is added to the row's position.
    // The body's pivot is its own middle, which must land there, at (300, 340).
    ExpectNear(WorldXY(body.GetTransform()), WorldXY(row.GetTransform()) + row.GetRect().Center());
}

TEST_F(RectTransformTest, ScreenPointsAreTestedOnTheTurnedAndScaledRectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& object = runtime.CreateObject("Square", &canvas.GetTransform());
    auto& square = object.AddComponent<RectTransform>();
    square.SetSizeDelta({100, 100});  // centred on the screen's middle, (500, 1000)
    object.GetTransform().SetLocalEulerAngles({0, 0, 45});

    struct Case {
        glm::vec2 point;
        glm::vec3 scale;
        bool inside;
    };
    // Turned by 45 degrees the square is a diamond reaching 70.7 px along the axes.
    const Case cases[] = {
        {{560, 1000}, {1, 1, 1}, true},   // inside the diamond, outside the unturned square
        {{545, 1045}, {1, 1, 1}, false},  // inside the unturned square, outside the diamond
        {{500, 1130}, {2, 2, 1}, true},   // doubled: reaches 141 px
        {{500, 1000}, {0, 0, 0}, false},  // scaled to nothing: never hit
        {{500, 1000}, {1, 1, 0}, true},   // depth scale plays no part
    };
    for (const Case& c : cases) {
        object.GetTransform().SetLocalScale(c.scale);
        // A depth scale of zero leaves the full matrix without an inverse, yet the point must
        // still be found, so the test cannot depend on inverting all three axes.
        EXPECT_EQ(square.ContainsScreenPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RectTransformTest, AReferenceResolutionScalesTheCanvas) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetReferenceResolution({500, 500});
    struct Case {
        float match;
        float scale;
    };
    // Screen 1000 x 2000: by width 2, by height 4, half way the geometric mean.
    for (const Case c : {Case{0.0f, 2.0f}, Case{1.0f, 4.0f}, Case{0.5f, std::sqrt(8.0f)}}) {
        canvas.SetMatchWidthOrHeight(c.match);
        canvas.FitToScreen({1000, 2000});
        EXPECT_NEAR(canvas.GetTransform().LocalScale().x, c.scale, 1e-4f);
        // The canvas shrinks in units as its scale grows, for instance to 500 x 1000 at scale 2,
        // so it still covers the screen.
        ExpectNear(canvas.GetRectTransform().Size() * c.scale, {1000, 2000});
    }
    RectTransform& button = MakeElement("Button", canvas.GetTransform(), {0, 0}, {50, 50});
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.FitToScreen({1000, 2000});
    // At scale 2 the 50 units of the button cover 100 px, so 99 hits and 101 misses.
    EXPECT_TRUE(button.ContainsScreenPoint({99, 99}));
    EXPECT_FALSE(button.ContainsScreenPoint({101, 50}));
}

namespace {
struct PositionRecorder final : Behaviour {
    glm::vec3 atAwake{0.0f};
    // Keeps the value as it is at waking, so a layout corrected only afterwards would be noticed.
    void Awake() override { atAwake = GetTransform().LocalPosition(); }
};
}  // namespace

TEST_F(RectTransformTest, BehavioursBelowALoadedCanvasWakeToTheFittedLayout) {
    SceneObject* label = nullptr;
    {
        // Holds back Awake until the block closes, when the canvas and the label are complete.
        Runtime::ConstructionScope scope(runtime);
        SceneObject& root = runtime.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        // Authored for a 1080 x 1920 screen: a label 100 px below the top.
        root.AddComponent<RectTransform>().SetSizeDelta({1080, 1920});
        label = &runtime.CreateObject("Title", &root.GetTransform());
        auto& rect = label->AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetAnchoredPosition({0, -100});
        label->AddComponent<PositionRecorder>();
    }
    // Local height counts from the middle of the canvas, so the top is at 1000 on this screen. The
    // authored size would have given 960 - 100 = 860.
    EXPECT_FLOAT_EQ(label->GetComponent<PositionRecorder>()->atAwake.y, 1000 - 100);
    EXPECT_FLOAT_EQ(label->GetTransform().Position().y, 2000 - 100);
}
