/*
 * Reads UI components from JSON as a scene file would give them, then checks the live widgets, the
 * problems reported for values out of range and the call a button makes when tapped. `Read` looks
 * a kind up in the type registry, adds its component to an object and fills in the fields. The
 * reads of a test share one list of problems and one table of local ids, so a target is entered in
 * that table before the button naming it is read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

using namespace Platform;

namespace {

class UiContentTest : public UiFixture {
protected:
    // Has to come before the first `Read`, which finds kinds by name in the registry.
    UiContentTest() { RegisterUiTypes(); }

    // Adds a component of the registered kind and reads its fields as a
    // scene file would give them.
    Component& Read(SceneObject& object, const std::string& kind, const nlohmann::json& fields) {
        const TypeInfo* info = TypeRegistry::Instance().Find(kind);
        EXPECT_NE(info, nullptr) << kind;
        // The component joins its object first and gets its fields after, so the reader works on
        // one that already belongs to the scene.
        Component& component = object.AddComponent(info->makeComponent());
        // The file name given here is the one each problem carries, as the range test checks.
        ReadContext context(nullptr, "scenes/Test.json", problems);
        context.SetLocals(&locals);
        info->ReadFields(fields, info->self(component), context);
        return component;
    }

    // Grows over all reads of a test, in the order they were made.
    std::vector<ContentProblem> problems;
    LocalIds locals;
};

}  // namespace

TEST_F(UiContentTest, LevelDataSetsWidgetsAndReportsValuesOutOfRange) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& bar = runtime.CreateObject("Bar", &canvas.GetTransform());
    // The anchors span the parent's whole width and `sizeDelta` adds nothing to it, so the bar is
    // as wide as the canvas and 40 high. At a width of 1000, the fill of 0.5 below covers 500.
    Read(bar, "RectTransform",
         {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0, 0}}, {"sizeDelta", {0, 40}}});
    auto& image = dynamic_cast<Image&>(Read(bar, "Image",
                                            {{"sprite", "bar_fill"},
                                             {"color", "#FF000080"},
                                             {"type", "Filled"},
                                             {"fillMethod", "Horizontal"},
                                             {"fillAmount", 0.5}}));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(image.Sprite(), "bar_fill");
    EXPECT_EQ(image.GetColor().r, 1.0f);
    EXPECT_NEAR(image.GetColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(image.FilledRect(), (LocalRect{{0, 0}, {500, 40}})) << "half of a bar as wide as the screen";

    SceneObject& other = runtime.CreateObject("Other", &canvas.GetTransform());
    // One component can report more than one field: the bad `fillAmount` does not keep
    // `fillOrigin` from being checked.
    Read(other, "Image", {{"fillAmount", 1.5}, {"fillOrigin", 2u}});
    // The end of the range is already out: a dead zone of exactly 1 is a problem.
    Read(other, "FloatingJoystick", {{"deadZone", 1.0}});
    Read(other, "PanelGroup", {{"opacity", -0.1}});
    // Three reads, four problems; the loop below relies on this count and on their order.
    ASSERT_EQ(problems.size(), 4u);
    const char* fields[] = {"fillAmount", "fillOrigin", "deadZone", "opacity"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(problems[i].path.find(fields[i]), std::string::npos) << problems[i].ToString();
        EXPECT_EQ(problems[i].file, "scenes/Test.json");
    }
}

TEST_F(UiContentTest, AClickRunsTheCallsBoundInTheLevelData) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& caption = runtime.CreateObject("Caption", &canvas.GetTransform());
    auto& label = caption.AddComponent<TextLabel>();
    SceneObject& object = runtime.CreateObject("Select", &canvas.GetTransform());
    // The button needs an area for the tap at {500, 1000} to land in.
    RectTransform::Ensure(object).SetSizeDelta({200, 100});
    locals["caption"] = &label;
    auto& button = dynamic_cast<Button&>(Read(
        object, "Button", {{"onClick", {{{"target", "caption"}, {"method", "SetText"}, {"argument", "Select"}}}}}));
    // The streamed message is evaluated only on failure, so `problems[0]` is not touched while the
    // list is empty.
    ASSERT_TRUE(problems.empty()) << problems[0].message;
    int listened = 0;
    // A listener added by code stands beside the call bound in the data: one tap runs both, and
    // this one once.
    button.OnClick().AddListener([&] { ++listened; });

    Tap({500, 1000});
    EXPECT_EQ(label.Text(), "Select");
    EXPECT_EQ(listened, 1);
}
