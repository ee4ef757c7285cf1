/*
 * Drives a floating joystick with pointer presses, keys and a controller's stick, and checks the
 * axes it reports along with the place and visibility of its base and knob. The fixture builds the
 * joystick once per test, and small helpers read its state back in screen pixels. A press outranks
 * the keys, and the keys outrank the stick; when one lets go, the next still held takes over.
 * After key and stick input the tests step a frame before they read the axes, whereas after
 * pointer input they read them directly.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {

// The lower half of the screen takes presses; the base is 200 px across,
// so a drag of 100 px is a full axis.
class JoystickTest : public UiFixture {
protected:
    // The canvas is a reference, so it has to be bound in the initializer list, before the body
    // hangs the area below it.
    JoystickTest() : canvas(MakeCanvas("JoystickCanvas")) {
        // Built as level data is: woken once the whole tree exists.
        Runtime::ConstructionScope scope(runtime);
        RectTransform& area = MakeElement("Area", canvas.GetTransform(), {0, 0}, {1000, 1000});
        joystick = &area.GetSceneObject().AddComponent<FloatingJoystick>();
        SceneObject& base = runtime.CreateObject("Background", &area.GetTransform());
        background = &base.AddComponent<RectTransform>();
        background->SetSizeDelta({200, 200});
        base.AddComponent<Image>();
        SceneObject& knob = runtime.CreateObject("Handle", &base.GetTransform());
        handle = &knob.AddComponent<RectTransform>();
        handle->SetSizeDelta({80, 80});
        knob.AddComponent<Image>();
        // The construction scope is still open here and closes with the constructor, so the
        // joystick already knows its base and knob when it wakes.
        joystick->SetBackground(background);
        joystick->SetHandle(handle);
    }

    glm::vec2 Axes() const { return {joystick->Horizontal(), joystick->Vertical()}; }
    glm::vec2 HandleOnScreen() const { return glm::vec2(handle->GetTransform().Position()); }
    glm::vec2 BaseOnScreen() const { return glm::vec2(background->GetTransform().Position()); }
    bool BaseShown() const { return background->GetSceneObject().ActiveSelf(); }

    Canvas& canvas;
    // These pointers only refer to components held by the runtime's objects; the fixture must not
    // delete them.
    FloatingJoystick* joystick = nullptr;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
};

// The text is printed on failure and tells which step or table row went wrong, since the reported
// line is the same for every caller.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickTest, AppearsWherePressedInsideItsAreaOnly) {
    EXPECT_FALSE(BaseShown()) << "hidden at rest";
    Down({500, 1500});
    EXPECT_FALSE(joystick->IsHeld()) << "a press above the area";
    EXPECT_FALSE(BaseShown());
    Up({500, 1500});

    // Drags are measured from the point of the press and not from the centre of the area, so a
    // press anywhere inside starts with both axes at zero.
    Down({300, 400});
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_TRUE(BaseShown());
    ExpectNear(BaseOnScreen(), {300, 400}, "the base sits under the press");
    ExpectNear(HandleOnScreen(), {300, 400}, "the knob starts in the centre");
    ExpectNear(Axes(), {0, 0}, "no drag yet");
}

// The press event runs for a press on the area only, once per press, and the
// press steers as any other.
TEST_F(JoystickTest, APressOnTheAreaRunsItsPressEvent) {
    int presses = 0;
    joystick->OnPress().AddListener([&] { ++presses; });
    Down({500, 1500});
    Up({500, 1500});
    EXPECT_EQ(presses, 0) << "a press above the area";
    Down({300, 400});
    // Dragging belongs to the same press and must not run the event again; only the second Down
    // raises the count to 2.
    Move({350, 400});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(joystick->IsHeld());
    Up({350, 400});
    Down({300, 400});
    EXPECT_EQ(presses, 2);
}

TEST_F(JoystickTest, AxesFollowTheDragWithinTheRadiusAndDeadZone) {
    // The axes are fractions of the radius, while the knob is given as a position on the screen.
    struct Case {
        float deadZone;
        float handleRange;
        glm::vec2 dragTo;  // from a press at (500, 500)
        glm::vec2 axes;
        glm::vec2 knob;
        const char* why;
    };
    // The drag to (800, 900) is (300, 400), five radii long. Cut to length 1 it becomes (0.6,
    // 0.8), and the knob stands 60 and 80 px from the press. With a dead zone of 0.2, 15 px gives
    // 0.15 and counts as nothing, while 30 px gives 0.3 unchanged. The handle range scales the
    // knob's travel but not the axis.
    const Case cases[] = {
        {0.0f, 1.0f, {550, 500}, {0.5f, 0}, {550, 500}, "half the radius to the right"},
        {0.0f, 1.0f, {500, 400}, {0, -1.0f}, {500, 400}, "a full radius down"},
        {0.0f, 1.0f, {700, 500}, {1.0f, 0}, {600, 500}, "beyond the radius: length 1, knob at the rim"},
        {0.0f, 1.0f, {800, 900}, {0.6f, 0.8f}, {560, 580}, "beyond the radius keeps the direction"},
        {0.2f, 1.0f, {515, 500}, {0, 0}, {500, 500}, "inside the dead zone"},
        {0.2f, 1.0f, {530, 500}, {0.3f, 0}, {530, 500}, "outside the dead zone the axis is not rescaled"},
        {0.0f, 0.5f, {600, 500}, {1.0f, 0}, {550, 500}, "the knob moves half as far"},
    };
    for (const Case& c : cases) {
        // One joystick serves all rows, so both settings are written every time; otherwise a row
        // would inherit the values of the one before.
        joystick->SetDeadZone(c.deadZone);
        joystick->SetHandleRange(c.handleRange);
        Down({500, 500});
        Move(c.dragTo);
        ExpectNear(Axes(), c.axes, c.why);
        ExpectNear(HandleOnScreen(), c.knob, c.why);
        // The comparison above tolerates a value slightly over 1; this one does not.
        EXPECT_LE(std::abs(joystick->Horizontal()), 1.0f);
        EXPECT_LE(std::abs(joystick->Vertical()), 1.0f);
        // Ends the press, so that the next row's Down begins a new one with its own starting
        // point.
        Up(c.dragTo);
    }
}

TEST_F(JoystickTest, AxisChoiceAndSnapping) {
    struct Case {
        JoystickAxes axes;
        bool snap;
        glm::vec2 dragTo;  // from a press at (500, 500)
        glm::vec2 expected;
    };
    // Snapping turns an axis into a whole -1, 0 or 1 depending on the direction of the drag, so
    // (60, 20) becomes a full (1, 0) although it is only 0.63 of the radius long. A snapped
    // diagonal is (1, 1), longer than 1, unlike the diagonals made with keys. An axis left out by
    // the choice stays 0 whatever the drag.
    const Case cases[] = {
        {JoystickAxes::Horizontal, false, {550, 560}, {0.5f, 0}},
        {JoystickAxes::Vertical, false, {550, 560}, {0, 0.6f}},
        {JoystickAxes::Both, true, {560, 520}, {1, 0}},   // 18 degrees off the x axis: a straight push
        {JoystickAxes::Both, true, {560, 550}, {1, 1}},   // 40 degrees: a diagonal
        {JoystickAxes::Both, true, {490, 440}, {0, -1}},  // 9 degrees off straight down
        {JoystickAxes::Vertical, true, {510, 530}, {0, 1}},
    };
    for (const Case& c : cases) {
        joystick->SetAxes(c.axes);
        joystick->SetSnapX(c.snap);
        joystick->SetSnapY(c.snap);
        Down({500, 500});
        Move(c.dragTo);
        ExpectNear(Axes(), c.expected, "");
        Up(c.dragTo);
    }
}

TEST_F(JoystickTest, ReleasingCentresTheKnobAndZeroesTheAxes) {
    Down({500, 500});
    Move({580, 560});
    // Stops the test if the drag had no effect, because the zeros expected below would then prove
    // nothing.
    ASSERT_NE(Axes(), glm::vec2(0.0f));
    Up({580, 560});
    ExpectNear(Axes(), {0, 0}, "released by the pointer");
    ExpectNear(HandleOnScreen(), BaseOnScreen(), "knob back in the centre");
    EXPECT_FALSE(BaseShown());

    // The game takes control away while the player still holds the stick.
    Down({500, 500});
    Move({580, 560});
    // Called directly on the joystick while the pointer is still down, so the press itself goes on
    // and can send further moves.
    joystick->OnPointerUp();
    ExpectNear(Axes(), {0, 0}, "released by the game");
    ExpectNear(HandleOnScreen(), BaseOnScreen(), "knob back in the centre");
    Move({420, 440});
    ExpectNear(Axes(), {0, 0}, "the same press drags nothing any more");
    // Ends the press that the joystick has already let go of; only then can a new Down be made.
    Up({420, 440});
    Down({500, 500});
    Move({500, 550});
    ExpectNear(Axes(), {0, 0.5f}, "a new press works again");

    // Hiding the joystick's canvas lets go of it as well.
    canvas.GetSceneObject().SetActive(false);
    // The last press was not released, so the zero here comes from hiding the canvas.
    ExpectNear(Axes(), {0, 0}, "hidden");
    canvas.GetSceneObject().SetActive(true);
    // Checked with the canvas active again, so a hidden parent cannot be what hides the base.
    EXPECT_FALSE(BaseShown());
}

TEST_F(JoystickTest, KeysDriveItWhileNoPressHoldsIt) {
    // Inside the fixture the plain name Key means the helper that sends a key event, so the
    // enumeration needs its namespace.
    Key(Platform::Key::Right, true);
    runtime.Step(frameTime);
    ExpectNear(Axes(), {1, 0}, "right arrow");
    Key(Platform::Key::Up, true);
    runtime.Step(frameTime);
    // Right and up add to (1, 1), which is brought back to length 1: about 0.707 on each axis.
    ExpectNear(Axes(), {std::sqrt(0.5f), std::sqrt(0.5f)}, "right and up: a diagonal of length 1");

    Down({500, 500});
    Move({500, 450});
    ExpectNear(Axes(), {0, -0.5f}, "a press takes over from the keys");
    Up({500, 450});
    // Neither key was released during the press, so the diagonal returns without a new key event.
    ExpectNear(Axes(), {std::sqrt(0.5f), std::sqrt(0.5f)}, "keys still held drive it again");

    Key(Platform::Key::Right, false);
    Key(Platform::Key::Up, false);
    runtime.Step(frameTime);
    ExpectNear(Axes(), {0, 0}, "keys let go");
    Key(Platform::Key::Left, true);
    Key(Platform::Key::Right, true);
    runtime.Step(frameTime);
    ExpectNear(Axes(), {0, 0}, "opposite keys cancel");
    Key(Platform::Key::Left, false);
    Key(Platform::Key::Right, false);
}

TEST_F(JoystickTest, WasdSteersAsTheArrowsDo) {
    struct Case {
        std::vector<Platform::Key> held;
        glm::vec2 axes;
        const char* what;
    };
    const float d = std::sqrt(0.5f);
    // Two keys for the same direction count once, so W with the up arrow gives 1 and not 2.
    // Opposite keys cancel even when one is a letter and the other an arrow.
    const std::vector<Case> cases = {
        {{Platform::Key::W}, {0, 1}, "W"},
        {{Platform::Key::A}, {-1, 0}, "A"},
        {{Platform::Key::S}, {0, -1}, "S"},
        {{Platform::Key::D}, {1, 0}, "D"},
        {{Platform::Key::S, Platform::Key::A}, {-d, -d}, "S and A: a diagonal of length 1"},
        {{Platform::Key::A, Platform::Key::D}, {0, 0}, "A and D cancel"},
        {{Platform::Key::W, Platform::Key::Up}, {0, 1}, "W with the up arrow is no faster"},
        {{Platform::Key::W, Platform::Key::Down}, {0, 0}, "W against the down arrow"},
        {{}, {0, 0}, "all let go"},
    };
    for (const Case& c : cases) {
        for (Platform::Key key : c.held) Key(key, true);
        runtime.Step(frameTime);
        ExpectNear(Axes(), c.axes, c.what);
        // The releases are not stepped on their own; the next round's step takes them in together
        // with its new keys. A key that stuck would therefore spoil the following row.
        for (Platform::Key key : c.held) Key(key, false);
    }
    runtime.Step(frameTime);
    ExpectNear(Axes(), {0, 0}, "released");
}

TEST_F(JoystickTest, AControllersStickSteersUnlessAKeyOrAPressDoes) {
    // Sends a single event and steps one frame. The lean then lasts until another event replaces
    // it.
    const auto stick = [&](glm::vec2 direction) {
        Queue(Platform::InputEvent::Kind::Stick, direction);
        runtime.Step(frameTime);
    };
    stick({0.3f, -0.4f});
    ExpectNear(Axes(), {0.3f, -0.4f}, "the stick as it leans");
    Key(Platform::Key::W, true);
    runtime.Step(frameTime);
    ExpectNear(Axes(), {0, 1}, "a key held takes over");
    Key(Platform::Key::W, false);
    runtime.Step(frameTime);
    // No new stick event was sent; the joystick still knows the lean from before the key.
    ExpectNear(Axes(), {0.3f, -0.4f}, "the stick again once the key lets go");
    Down({500, 500});
    Move({500, 550});
    ExpectNear(Axes(), {0, 0.5f}, "a press takes over");
    Up({500, 550});
    // The stick has to be brought back to zero explicitly, or its old lean would steer again after
    // the press.
    stick({0, 0});
    ExpectNear(Axes(), {0, 0}, "the stick back at rest");
}

TEST_F(JoystickTest, OnSteerRunsEachTimeTheInputLeavesRestByAnyMeans) {
    int steers = 0;
    joystick->OnSteer().AddListener([&] { ++steers; });
    Tap({500, 500});
    EXPECT_EQ(steers, 0) << "a tap in place does not move";
    Down({500, 500});
    Move({500, 560});
    Move({520, 580});
    // The second move changes the axes, but they had already left rest, so the count stays at 1.
    EXPECT_EQ(steers, 1) << "a drag, once however far it goes";
    Up({520, 580});
    Key(Platform::Key::Left, true);
    runtime.Step(frameTime);
    Key(Platform::Key::Left, false);
    // This frame brings the input back to rest; without it the stick below would carry on from the
    // key and not count as a new start.
    runtime.Step(frameTime);
    EXPECT_EQ(steers, 2) << "a key";
    Queue(Platform::InputEvent::Kind::Stick, {0.0f, 0.8f});
    runtime.Step(frameTime);
    // A second frame with the stick unchanged must not count again.
    runtime.Step(frameTime);
    EXPECT_EQ(steers, 3) << "a stick, once while it is held";
}

TEST_F(JoystickTest, AButtonOverTheAreaTakesItsOwnPresses) {
    // The button covers x 0 to 100 and y 900 to 1000, wholly inside the joystick's area, so the
    // tap at (50, 950) lies on both.
    RectTransform& rect = MakeElement("Pause", canvas.GetTransform(), {0, 900}, {100, 100});
    int clicks = 0;
    rect.GetSceneObject().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    Tap({50, 950});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(BaseShown());
}
