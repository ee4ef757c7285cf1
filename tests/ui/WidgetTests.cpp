/*
 * Checks how `Image` and `PanelGroup` bring the values they are given into range, and what those
 * values come to when drawn: the filled part of an image, and the colour of a label after the
 * groups above it. The results are read straight after a setter, without a step of the runtime.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextLabel.h"

using namespace Platform;

using WidgetTest = UiFixture;

TEST_F(WidgetTest, FillAmountIsClampedAndShapesTheDrawnPart) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeElement("Bar", canvas.GetTransform(), {0, 0}, {200, 40});
    auto& bar = rect.GetSceneObject().AddComponent<Image>();
    bar.SetType(ImageType::Filled);

    struct Case {
        float set;
        float read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 0 out of 0 (an empty storage of no capacity) divides to not-a-number.
    for (const Case c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{nan, 0.0f}, Case{infinity, 1.0f},
                         Case{-infinity, 0.0f}, Case{1.0f, 1.0f}}) {
        // Not-a-number has to be turned into 0 on the way in: it compares false with both limits,
        // so a plain clamp can let it through, and it is unequal even to itself.
        bar.SetFillAmount(c.set);
        EXPECT_EQ(bar.FillAmount(), c.read) << c.set;
    }

    bar.SetFillAmount(0.25f);
    // A quarter of the width of 200 is 50; from the right the same 50 start at 200 - 50 = 150.
    EXPECT_EQ(bar.FilledRect(), (LocalRect{{0, 0}, {50, 40}})) << "horizontal from the left";
    bar.SetFillOrigin(1);
    EXPECT_EQ(bar.FilledRect(), (LocalRect{{150, 0}, {50, 40}})) << "horizontal from the right";
    bar.SetFillMethod(FillMethod::Vertical);
    // Back to the first origin, so that the part is measured from the bottom: a quarter of the
    // height of 40 is 10.
    bar.SetFillOrigin(0);
    EXPECT_EQ(bar.FilledRect(), (LocalRect{{0, 0}, {200, 10}})) << "vertical from the bottom";
    // The fill amount is still 0.25, but it counts for the filled type alone.
    bar.SetType(ImageType::Simple);
    EXPECT_EQ(bar.FilledRect(), (LocalRect{{0, 0}, {200, 40}})) << "a simple image shows all of it";
}

TEST_F(WidgetTest, PanelGroupOpacityMultipliesDownTheTree) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeElement("Outer", canvas.GetTransform(), {0, 0}, {500, 500});
    RectTransform& inner = MakeElement("Inner", outer.GetTransform(), {0, 0}, {200, 200});
    RectTransform& leaf = MakeElement("Leaf", inner.GetTransform(), {0, 0}, {50, 50});
    auto& outerGroup = outer.GetSceneObject().AddComponent<PanelGroup>();
    auto& innerGroup = inner.GetSceneObject().AddComponent<PanelGroup>();
    auto& label = leaf.GetSceneObject().AddComponent<TextLabel>();
    label.SetColor({1, 0.5f, 0.25f, 0.8f});

    outerGroup.SetOpacity(0.5f);
    innerGroup.SetOpacity(0.5f);
    // The label's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(label.EffectiveColor().a, 0.2f);
    EXPECT_EQ(label.EffectiveColor(), (Color{1, 0.5f, 0.25f, 0.2f})) << "only alpha changes";

    // The inner group now cuts off the outer one but still counts itself: 0.8 * 0.5 = 0.4.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(label.EffectiveColor().a, 0.4f);
    innerGroup.SetIgnoreParentGroups(false);
    // The same 0.4 by the other way: the inner group drops out and the outer one reaches the label
    // again. A disabled group therefore does not shield what is below it.
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(label.EffectiveColor().a, 0.4f) << "a disabled group counts for nothing";

    outerGroup.SetOpacity(2.0f);
    EXPECT_EQ(outerGroup.Opacity(), 1.0f);
    // As with the fill amount, not-a-number becomes 0, which hides the group rather than spoiling
    // the alpha of all below it.
    outerGroup.SetOpacity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(outerGroup.Opacity(), 0.0f);
}
