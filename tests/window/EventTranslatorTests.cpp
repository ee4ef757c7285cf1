/*
 * Feeds hand-built SDL events to an EventTranslator and checks which become input events and which
 * are dropped. No window or SDL start-up is needed, since the helpers fill in just the event
 * fields a case depends on. Mouse and touch share one pointer, so the translator remembers the
 * finger that holds it, and the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include "app/window/WindowInput.h"

using Brezzo::EventTranslator;
using Platform::InputEvent;
using Platform::Key;

namespace {
// Positions are whole window points from the top left, not pixels. The defaults make a left click
// of an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so they need no
// window size here.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Only the scancode is set, so a key can be recognised by its place on the keyboard but not by the
// character it types.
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
    translator.SetSizes({100, 200}, {200, 400});
    return translator;
}
}  // namespace

TEST(EventTranslator, MousePositionsBecomePixelsFromTheBottomLeft) {
    EventTranslator translator = Translator();
    const auto down = translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down->position, glm::vec2(1, 399));  // the top-left window point's centre
    const auto up = translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, 99, 199));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    // The point's centre is (99.5, 199.5); doubled it is (199, 399), and 400 - 399 puts it at y =
    // 1.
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
    const auto down = translator.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    // Fractions scale straight to the drawable, without the mouse's half point: 0.25 * 200 = 50
    // and 400 - 0.25 * 400 = 300.
    EXPECT_EQ(down->position, glm::vec2(50, 300));
    // A second finger, and the mouse, are ignored meanwhile.
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)));
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f)));
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)));
    const auto move = translator.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(move->position, glm::vec2(100, 400));
    // Lifting the ignored finger must not release the pointer that finger 7 still holds.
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
    // SDL numbers the digit scancodes 1 to 9 and then 0, so 0 is tested apart from both ends of
    // that run. Keypad Enter shares Key::Return.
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
    // No key is released between cases, so each press must come through while the earlier ones are
    // still down.
    for (const auto& c : cases) {
        const auto down = translator.Translate(KeyEvent(SDL_KEYDOWN, c.scancode));
        ASSERT_TRUE(down) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(down->key, c.key) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1)));
    // A first press, not a repeat: it is dropped because of the key itself.
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)));
    const auto up = translator.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::KeyUp);
}
