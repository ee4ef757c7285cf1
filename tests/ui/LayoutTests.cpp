#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/VerticalLayout.h"

using namespace Platform;

using LayoutTest = UiFixture;

TEST_F(LayoutTest, RowsStackTopToBottomInChildOrder) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeElement("ScrollPanel", canvas.GetTransform(), {100, 200}, {600, 1000});
    auto& layout = panel.GetSceneObject().AddComponent<VerticalLayout>();
    layout.SetPadding({10, 20, 30, 0});
    layout.SetSpacing(5);
    layout.SetControlChildWidth(true);

    // Rows of 100 px with a centred pivot, as a row template usually has.
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        SceneObject& row = runtime.CreateObject("Row" + std::to_string(i), &panel.GetTransform());
        auto& rect = row.AddComponent<RectTransform>();
        rect.SetSizeDelta({50, 100});
        rows.push_back(&rect);
    }
    rows[2]->GetSceneObject().SetActive(false);  // inactive rows take no room
    runtime.Step(frameTime);

    // The panel's top edge is at local y 1000 (pivot at its lower-left).
    const float expectedCentres[] = {1000 - 30 - 50, 1000 - 30 - 100 - 5 - 50, 0, 1000 - 30 - 2 * 105 - 50};
    for (int i : {0, 1, 3}) {
        EXPECT_FLOAT_EQ(rows[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().y, expectedCentres[i]) << i;
        EXPECT_FLOAT_EQ(rows[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x, 10 + 285) << i;
        EXPECT_FLOAT_EQ(rows[static_cast<std::size_t>(i)]->Size().x, 570) << "as wide as inside the padding";
    }
    EXPECT_FLOAT_EQ(layout.ContentHeight(), 30 + 3 * 100 + 2 * 5);

    // Moving the panel (scrolling) moves the rows with it; the layout keeps
    // them in place inside it.
    panel.GetTransform().SetLocalPosition(panel.GetTransform().LocalPosition() + glm::vec3(0, 400, 0));
    runtime.Step(frameTime);
    EXPECT_FLOAT_EQ(rows[0]->GetTransform().LocalPosition().y, expectedCentres[0]);
    EXPECT_FLOAT_EQ(rows[0]->GetTransform().Position().y, 200 + 400 + expectedCentres[0]);

    // A row added later goes to the bottom.
    SceneObject& late = runtime.CreateObject("Late", &panel.GetTransform());
    auto& lateRect = late.AddComponent<RectTransform>();
    lateRect.SetSizeDelta({50, 40});
    layout.Rebuild();
    EXPECT_FLOAT_EQ(late.GetTransform().LocalPosition().y, 1000 - 30 - 3 * 105 - 20);
}

TEST_F(LayoutTest, AlignmentPlacesNarrowRows) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeElement("Panel", canvas.GetTransform(), {0, 0}, {500, 500});
    auto& layout = panel.GetSceneObject().AddComponent<VerticalLayout>();
    RectTransform& row = MakeElement("Row", panel.GetTransform(), {0, 0}, {100, 50});  // pivot lower-left
    struct Case {
        HorizontalAlignment alignment;
        float x;
    };
    for (const Case c : {Case{HorizontalAlignment::Left, 0}, Case{HorizontalAlignment::Center, 200},
                         Case{HorizontalAlignment::Right, 400}}) {
        layout.SetChildAlignment(c.alignment);
        layout.Rebuild();
        EXPECT_FLOAT_EQ(row.GetTransform().LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(row.GetTransform().LocalPosition().y, 450);
    }
}

namespace {
// The screen rectangle an element covers: lower-left and upper-right corners.
std::pair<glm::vec2, glm::vec2> OnScreen(const RectTransform& rect) {
    const LocalRect local = rect.GetRect();
    const glm::mat4& world = rect.GetTransform().LocalToWorldMatrix();
    const glm::vec2 a(world * glm::vec4(local.min, 0, 1)), b(world * glm::vec4(local.Max(), 0, 1));
    return {glm::min(a, b), glm::max(a, b)};
}
}  // namespace

TEST_F(LayoutTest, FittedPanelsStayWholeOnScreenAtEveryAspectAndKeepTheirArrangement) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.5f);
    // Laid out for the reference screen: a title near the top, and a panel
    // along the foot (anchored there) holding a button, both fitted into the
    // same frame.
    auto make = [&](const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) -> RectTransform& {
        SceneObject& object = runtime.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    };
    RectTransform& title = make("Title", canvas.GetTransform(), {0.5f, 0.5f}, {0, 800}, {1000, 200});
    title.GetSceneObject().AddComponent<FitInParent>();
    RectTransform& foot = make("Foot", canvas.GetTransform(), {0.5f, 0}, {0, 20}, {1000, 600});
    foot.GetSceneObject().AddComponent<FitInParent>();
    RectTransform& button = make("Button", foot.GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 100});

    struct Case {
        glm::vec2 screen;
        float factor;  // of the fitted elements' scale
    };
    // Portrait at the reference aspect; desktop landscape; ultra-wide; a
    // phone taller than the reference; back to the first screen.
    for (const Case c : {Case{{540, 960}, 1.0f}, Case{{1920, 1080}, 0.5625f}, Case{{2560, 1080}, 0.4871f},
                         Case{{1080, 2400}, 0.8944f}, Case{{270, 480}, 1.0f}}) {
        Queue(InputEvent::Kind::ScreenSize, c.screen);
        runtime.Step(frameTime);
        for (const RectTransform* fitted : {&title, &foot}) {
            EXPECT_NEAR(fitted->GetTransform().LocalScale().x, c.factor, 1e-3f) << c.screen.x << " x " << c.screen.y;
            const auto [low, high] = OnScreen(*fitted);
            EXPECT_GE(low.x, -0.5f) << fitted->GetSceneObject().Name() << " at " << c.screen.x << " x " << c.screen.y;
            EXPECT_GE(low.y, -0.5f) << fitted->GetSceneObject().Name() << " at " << c.screen.x << " x " << c.screen.y;
            EXPECT_LE(high.x, c.screen.x + 0.5f)
                << fitted->GetSceneObject().Name() << " at " << c.screen.x << " x " << c.screen.y;
            EXPECT_LE(high.y, c.screen.y + 0.5f)
                << fitted->GetSceneObject().Name() << " at " << c.screen.x << " x " << c.screen.y;
        }
        // The foot stays on the screen's bottom edge, its gap shrunk alike,
        // and its button takes presses where it is drawn.
        const float pixels = canvas.GetTransform().LocalScale().x * c.factor;
        EXPECT_NEAR(OnScreen(foot).first.y, 20 * pixels, 0.05f);
        const auto [low, high] = OnScreen(button);
        EXPECT_TRUE(button.ContainsScreenPoint((low + high) * 0.5f));
        EXPECT_NEAR(high.x - low.x, 400 * pixels, 0.05f);
    }
}
