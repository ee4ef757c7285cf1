/*
 * Checks which interface element a press reaches and when a press becomes a click. Buttons write
 * their names into a shared list when clicked, so each test taps or drags at a point and reads
 * from the list who received it. The first test lays out many small overlapping scenes on two
 * canvases, each on its own patch of screen, and runs a table of taps over them. The others follow
 * one button through press, drag and release, and through its destruction by its own click.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextLabel.h"

using namespace Platform;

namespace {

class HitTest : public UiFixture {
protected:
    Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 corner, glm::vec2 size) {
        RectTransform& rect = MakeElement(name, parent, corner, size);
        auto& button = rect.GetSceneObject().AddComponent<Button>();
        // Copies the name, because the parameter is only a reference and the listener runs long
        // after this call.
        button.OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> TapAndCollect(glm::vec2 point) {
        // Drops the names of earlier taps, so the result belongs to this tap alone.
        clicks.clear();
        Tap(point);
        return clicks;
    }

    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

}  // namespace

TEST_F(HitTest, APressGoesToTheTopmostTargetAndOnlyAnInteractableButtonTakesIt) {
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Canvas& top = MakeCanvas("Top", 1);
    Transform& b = bottom.GetTransform();

    Button& a = MakeButton("A", b, {100, 100}, {200, 200});
    // B spans 200 to 400 and A spans 100 to 300 on both axes, so the tap at 250 lies in both and
    // the one at 150 in A alone.
    MakeButton("B", b, {200, 200}, {200, 200});  // later sibling, overlaps A
    // Placed relative to A, the label covers 120 to 160 by 120 to 140 on the screen. The tap at
    // (125, 125) therefore lands on it first and has to travel up to the button.
    MakeElement("Caption", a.GetTransform(), {20, 20}, {40, 20}).GetSceneObject().AddComponent<TextLabel>();
    MakeButton("E", b, {550, 50}, {300, 300});
    // Lies wholly inside E. Being greyed out stops its own click but not its cover, so E gets a
    // press only outside D.
    MakeButton("D", b, {600, 100}, {200, 200}).SetInteractable(false);  // greyed out, above E

    MakeButton("U", b, {100, 1000}, {200, 200});
    MakeButton("T", top.GetTransform(), {100, 1000}, {200, 200});  // higher sort order, listed first

    MakeButton("F", b, {100, 500}, {100, 100});
    MakeElement("Cover", b, {100, 500}, {100, 100}).GetSceneObject().AddComponent<Image>();
    MakeButton("G", b, {300, 500}, {100, 100});
    MakeElement("Glow", b, {300, 500}, {100, 100}).GetSceneObject().AddComponent<Image>().SetPointerTarget(false);

    Button& k = MakeButton("K", b, {500, 500}, {100, 100});
    // The group sits on the button's own object and still governs it.
    k.GetSceneObject().AddComponent<PanelGroup>().SetInteractable(false);
    MakeButton("M", b, {700, 500}, {100, 100});
    RectTransform& ghost = MakeElement("GhostPanel", b, {650, 450}, {200, 200});
    // The group is on the parent and L fills that parent, so this shows the setting reaching down
    // to children: L covers M but lets the press through.
    ghost.GetSceneObject().AddComponent<PanelGroup>().SetBlocksPointer(false);
    MakeButton("L", ghost.GetTransform(), {0, 0}, {200, 200});

    MakeButton("H", b, {100, 1500}, {100, 100}).GetSceneObject().SetActive(false);

    MakeButton("O", b, {300, 1500}, {300, 100});
    // Switches off the button component while its object stays active. N has nothing else to hit,
    // whereas P below keeps an Image that still catches the press.
    MakeButton("N", b, {300, 1500}, {100, 100}).SetEnabled(false);
    Button& pictured = MakeButton("P", b, {500, 1500}, {100, 100});
    pictured.GetSceneObject().AddComponent<Image>();
    pictured.SetEnabled(false);

    struct Case {
        glm::vec2 point;
        Clicks expected;
        const char* why;
    };
    const Case cases[] = {
        {{150, 150}, {"A"}, "only A"},
        {{250, 250}, {"B"}, "B is the later sibling"},
        {{125, 125}, {"A"}, "a label inside A passes its press up to A"},
        {{700, 200}, {}, "a button that is not interactable covers E"},
        {{560, 60}, {"E"}, "outside D, inside E"},
        {{150, 1050}, {"T"}, "the higher canvas is on top"},
        {{150, 550}, {}, "a plain image covers F"},
        {{350, 550}, {"G"}, "an image that is no pointer target lets the press through"},
        {{550, 550}, {}, "a panel group that is not interactable disables K"},
        {{750, 550}, {"M"}, "a panel group that does not block lets the press through to M"},
        {{150, 1550}, {}, "an inactive button is not there"},
        {{350, 1550}, {"O"}, "a disabled button without a picture is not there either"},
        {{550, 1550}, {}, "the picture of a disabled button still covers O"},
        {{900, 1900}, {}, "nothing there"},
    };
    // The taps share one layout, and a click does no more than record a name, so no case changes
    // what the next one finds.
    for (const Case& c : cases) EXPECT_EQ(TapAndCollect(c.point), c.expected) << c.why;

    top.GetSceneObject().SetActive(false);
    EXPECT_EQ(TapAndCollect({150, 1050}), Clicks{"U"}) << "the top canvas hidden";
    top.GetSceneObject().SetActive(true);
    // Puts the canvas below the other one, whose order is 0, so U now covers T at the same place.
    top.SetSortOrder(-1);
    EXPECT_EQ(TapAndCollect({150, 1050}), Clicks{"U"}) << "the top canvas moved below";
    // The image covering F takes no click, yet it counts as interface; this query is wider than
    // asking whether a button would react.
    EXPECT_TRUE(Ui().IsPointerOverInterface({150, 550}));
    EXPECT_FALSE(Ui().IsPointerOverInterface({900, 1900}));
}

TEST_F(HitTest, AClickNeedsTheReleaseOverThePressedButton) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& a = MakeButton("A", canvas.GetTransform(), {100, 100}, {200, 200});
    MakeButton("B", canvas.GetTransform(), {400, 100}, {200, 200});

    Down({150, 150});
    EXPECT_TRUE(a.IsPressed());
    Move({500, 150});
    Up({500, 150});
    EXPECT_TRUE(clicks.empty()) << "pressed on A, released on B";
    EXPECT_FALSE(a.IsPressed());

    Down({150, 150});
    // The press stays bound to A while the pointer is away; what decides is where it is lifted.
    Move({900, 900});
    Move({160, 160});
    Up({160, 160});
    EXPECT_EQ(clicks, Clicks{"A"}) << "slid off and back before lifting";

    clicks.clear();
    Down({150, 150});
    // Checked at the release too, so a button switched off during the press does not click.
    a.SetInteractable(false);
    Up({150, 150});
    EXPECT_TRUE(clicks.empty()) << "turned off while held";
}

TEST_F(HitTest, AClickThatDestroysItsButtonIsSafe) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& a = MakeButton("A", canvas.GetTransform(), {100, 100}, {200, 200});
    SceneObject& object = a.GetSceneObject();
    // Runs second, after the listener that records "A". The one added next must still be called
    // although the button is gone by then; it captures the fixture and nothing of the button.
    a.OnClick().AddListener([&] { runtime.DestroyImmediate(object); });
    a.OnClick().AddListener([this] { clicks.push_back("after"); });
    Tap({150, 150});
    EXPECT_EQ(clicks, (Clicks{"A", "after"})) << "every listener of the click runs";
    EXPECT_TRUE(TapAndCollect({150, 150}).empty());
}
