/*
 * Feeds hand-made SDL events to an `EventTranslator` and checks the game's input events that come
 * out. Mouse, finger and controller button share one pointer, which belongs to whichever pressed
 * first until it lets go; keys and the left stick go their own ways. `Translate` returns nothing
 * for an event the game should not see. The translator remembers who holds the pointer and where
 * the stick's axes stand, so the order of the events in a test matters. `StickDirection`, the
 * arithmetic behind the stick, is checked by itself.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/window/detail/WindowInput.h"

using Brezzo::EventTranslator;
using Platform::InputEvent;
using Platform::Key;

namespace {
// Positions are window points counted from the top left, as SDL gives them. The defaults stand for
// the left button of an ordinary mouse; `which` is what tells apart the mouse events SDL derives
// from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down. The id
// ties the motion and the lifting to the finger that went down.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Just the scancode is filled in, the key's place on the keyboard, and the key code stays 0: a
// translation that went by the letter printed on the key would fail here.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

// A 100 x 200 window on a display of twice the density.
EventTranslator Translator() {
    EventTranslator translator;
    // Window points first, drawable pixels second: one point covers two by two pixels.
    translator.SetSizes({100, 200}, {200, 400});
    return translator;
}
}  // namespace

TEST(EventTranslator, MousePositionsBecomePixelsFromTheBottomLeft) {
    EventTranslator translator = Translator();
    // The point (0, 0) has its centre at (0.5, 0.5), which is pixel (1, 1) from the top; turned to
    // count from the bottom, y is 400 - 1 = 399.
    const auto down = translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down->position, glm::vec2(1, 399));  // the top-left window point's centre
    // The last point works out the same way: its centre (99.5, 199.5) is pixel (199, 399), and 400
    // - 399 = 1.
    const auto up = translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 99, 199));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(up->position, glm::vec2(199, 1));
}

TEST(EventTranslator, OnlyTheLeftButtonOfARealMouseIsThePointer) {
    EventTranslator translator = Translator();
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    // Mouse events SDL makes up from touches would press a second time.
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
}

TEST(EventTranslator, TheFirstFingerIsThePointerUntilItLifts) {
    EventTranslator translator = Translator();
    // A fraction needs no half point added: 0.25 * 200 = 50 across, and 400 - 0.25 * 400 = 300 up.
    const auto down = translator.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down->position, glm::vec2(50, 300));
    // A second finger, and the mouse, are ignored meanwhile.
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)));
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f)));
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)));
    // The finger that went down first still steers after the others were turned away. Its y of 0
    // is the top edge, 400.
    const auto move = translator.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(move->position, glm::vec2(100, 400));
    // A finger that does not hold the pointer must not release it by lifting.
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERUP, 8, 0.6f, 0.5f)));
    const auto up = translator.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 1.0f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(up->position, glm::vec2(100, 0));
    // Once it lifted, the next finger down takes over.
    const auto next = translator.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, InputEvent::Kind::PointerDown);
}

TEST(EventTranslator, KeysByPositionWithoutAutoRepeat) {
    EventTranslator translator = Translator();
    // The keys stand for the ranges a mapping may treat as a run. In SDL's order the digit 0 comes
    // after 9, so it is checked apart from 1 and 9. The keypad's Enter counts as Return.
    const struct {
        SDL_Scancode scancode;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    };
    for (const auto& c : cases) {
        const auto down = translator.Translate(KeyEvent(SDL_KEYDOWN, c.scancode));
        ASSERT_TRUE(down) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(down->key, c.key) << SDL_GetScancodeName(c.scancode);
    }
    // A nonzero repeat marks a key that is merely held, which sends no second press.
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1)));
    // A key the game has no counterpart for sends nothing.
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)));
    const auto up = translator.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::KeyUp);
}

namespace {
// An SDL event carries one axis at a time, so the translator has to remember the other one to make
// a direction.
SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

// SDL's whole numbers hit the expected fractions only nearly: 13108 of 32767 is about 0.40004, not
// 0.4. Hence the tolerance on each axis.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

TEST(StickDirection, RestsWithinTheDeadZoneAndGrowsFromItsEdgeToOne) {
    // Each part of a diagonal of length 1, about 0.707.
    const float d = std::sqrt(0.5f);
    // The dead zone reaches to 0.2 of a full push, and what lies beyond is stretched over the
    // whole range, so the direction grows from 0 without a jump. 13108 is about 0.4 and gives (0.4
    // - 0.2) / 0.8 = 0.25; 16384 downwards gives -0.375. The resting lean (5000, -3000) is about
    // 5831 long, or 0.18, and counts as rest.
    const struct {
        int x, y;
        glm::vec2 direction;
        const char* what;
    } cases[] = {
        {0, 0, {0, 0}, "at rest"},
        {5000, -3000, {0, 0}, "a worn stick's resting lean"},
        {-32768, 0, {-1, 0}, "SDL's lowest value is full left, no further"},
        {32767, 0, {1, 0}, "full right"},
        {0, -32767, {0, 1}, "SDL's y points down: pushed away is up"},
        {0, 16384, {0, -(0.5f - 0.2f) / 0.8f}, "half way down, grown from the dead zone's edge"},
        {32767, 32767, {d, -d}, "a square stick's corner stops at length 1"},
        {6554 * 2, 0, {(0.4f - 0.2f) / 0.8f, 0}, "beyond the dead zone, smoothly"},
    };
    for (const auto& c : cases) ExpectNear(Brezzo::StickDirection(c.x, c.y), c.direction, c.what);
}

TEST(EventTranslator, TheLeftStickSteersAndItsNoiseSendsNothing) {
    EventTranslator translator = Translator();
    EXPECT_FALSE(translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000))) << "within the dead zone";
    EXPECT_FALSE(translator.Translate(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767))) << "the right stick does not steer";
    EXPECT_FALSE(translator.Translate(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)));
    // The lean of 3000 on x sent nothing but was kept. With y pushed the stick as a whole leaves
    // the dead zone, and the expected direction takes in both axes.
    const auto pushed = translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->kind, InputEvent::Kind::Stick);
    EXPECT_EQ(pushed->position, Brezzo::StickDirection(3000, -32767)) << "out of the dead zone both axes count";
    EXPECT_NEAR(glm::length(pushed->position), 1.0f, 1e-5f);
    EXPECT_FALSE(translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767))) << "no change, no event";
    // Letting go has to send one event of zero length, or the game would go on steering by the
    // last direction. The 3000 still standing on x does not prevent it.
    const auto back = translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    ASSERT_TRUE(back) << "the x axis alone is back in the dead zone";
    EXPECT_EQ(back->position, glm::vec2(0.0f));
    EXPECT_TRUE(translator.ControllerGone().empty()) << "nothing held";
}

TEST(EventTranslator, TheSouthButtonTapsTheMiddleOfTheScreenUnlessAFingerIsDown) {
    EventTranslator translator = Translator();
    // The middle of the 200 by 400 pixels is (100, 200).
    const auto down = translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down->position, glm::vec2(100, 200));
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5))) << "the button holds the pointer";
    EXPECT_FALSE(translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)));
    const auto up = translator.Translate(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    // A release counts only after a press that took the pointer; otherwise the game would see a
    // second lifting.
    EXPECT_FALSE(translator.Translate(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A))) << "not held";

    // The same rule the other way round: the finger holds the pointer, so the button cannot press.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f)));
    EXPECT_FALSE(translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)));
}

TEST(EventTranslator, AControllerThatGoesLetsGoOfItsStickAndButton) {
    EventTranslator translator = Translator();
    ASSERT_TRUE(translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)));
    ASSERT_TRUE(translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)));
    // A controller that is unplugged sends no release of its own, so this call supplies what is
    // missing: the stick back to rest, then the pointer up. Each is sent for what is held at the
    // time.
    const std::vector<InputEvent> letGo = translator.ControllerGone();
    ASSERT_EQ(letGo.size(), 2u);
    EXPECT_EQ(letGo[0].kind, InputEvent::Kind::Stick);
    EXPECT_EQ(letGo[0].position, glm::vec2(0.0f));
    EXPECT_EQ(letGo[1].kind, InputEvent::Kind::PointerUp);
    // The first call also cleared the state, so asking again releases nothing twice.
    EXPECT_TRUE(translator.ControllerGone().empty());
    // A stick that comes back starts from rest: its first lean counts whole.
    const auto lean = translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767));
    ASSERT_TRUE(lean);
    // With the x of 32767 from before still remembered, this would be a diagonal, about (0.71,
    // -0.71).
    ExpectNear(lean->position, {0, -1}, "the old x axis forgotten");
}
