#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

// The keys read better in groups than one a line.
// clang-format off
enum class Key : std::uint8_t {
    None,
    Space, Return, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, LeftControl, LeftAlt,
    Count
};
// clang-format on

// One change of the keyboard, the pointer, a game controller's stick or the
// screen, as a source reports it.
struct InputEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, ScreenSize, Stick };
    Kind kind;
    Key key = Key::None;
    // Pointer pixels; for ScreenSize the width and height; for Stick the
    // stick's direction, x right and y up, no longer than 1.
    glm::vec2 position{0.0f};
};

// Keyboard and pointer state as of this frame. Pointer positions are pixels
// with the origin at the bottom-left corner of the screen, y up. A press and
// a release within one frame read as both went-down and went-up that frame.
class Input {
public:
    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _down[Index(key)]; }
    bool GetKeyUp(Key key) const { return _up[Index(key)]; }

    bool GetPointer() const { return _pointerHeld; }
    bool GetPointerDown() const { return _pointerDown; }
    bool GetPointerUp() const { return _pointerUp; }
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    // A game controller's steering stick, zero at rest.
    glm::vec2 Stick() const { return _stick; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // The screen a window opens with, before the first scene wakes; later
    // changes come as ScreenSize events.
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }

    // Sources queue events; the runtime applies them when it polls input at
    // the start of a frame, so state never changes in the middle of a frame.
    void Queue(const InputEvent& event) { _queued.push_back(event); }

    // Told every event as it is applied, in order, at the start of the frame
    // it reaches the game: a recording of play taps the input here. One
    // observer at a time; an empty function removes it.
    void SetObserver(std::function<void(const InputEvent&)> observer) { _observer = std::move(observer); }

private:
    friend class Runtime;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void BeginFrame();
    void Apply(const InputEvent& event);

    static constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Count);
    std::bitset<keyCount> _held, _down, _up;
    bool _pointerHeld = false, _pointerDown = false, _pointerUp = false;
    glm::vec2 _pointerPosition{0.0f};
    glm::vec2 _stick{0.0f};
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    std::vector<InputEvent> _queued;
    std::function<void(const InputEvent&)> _observer;
};

// Something that produces input each frame: the window's event pump, or a
// script in tests and headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, at the input poll, with the frame about to run.
    virtual void Poll(Input& input, std::int64_t frame) = 0;
};

// Input fed from a script: events due at a given frame number, queued in the
// order they were added.
class ScriptedInput final : public InputSource {
public:
    void At(std::int64_t frame, const InputEvent& event);
    void KeyDown(std::int64_t frame, Key key) { At(frame, {InputEvent::Kind::KeyDown, key}); }
    void KeyUp(std::int64_t frame, Key key) { At(frame, {InputEvent::Kind::KeyUp, key}); }
    void PointerDown(std::int64_t frame, glm::vec2 position) {
        At(frame, {InputEvent::Kind::PointerDown, Key::None, position});
    }
    void PointerMove(std::int64_t frame, glm::vec2 position) {
        At(frame, {InputEvent::Kind::PointerMove, Key::None, position});
    }
    void PointerUp(std::int64_t frame, glm::vec2 position) {
        At(frame, {InputEvent::Kind::PointerUp, Key::None, position});
    }

    void Poll(Input& input, std::int64_t frame) override;
    bool Finished() const { return _events.empty(); }

private:
    struct Timed {
        std::int64_t frame;
        InputEvent event;
    };
    std::deque<Timed> _events;  // kept sorted by frame, stable for equal frames
};

}  // namespace Platform
