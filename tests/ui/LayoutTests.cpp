#include <gtest/gtest.h>

#include "UiFixture.h"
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
