#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/window/Screenshot.h"
#include "app/window/WindowPlacement.h"
#include "app/window/detail/FrameMeter.h"
#include "app/window/detail/FramePacer.h"
#include "app/window/detail/PauseMenu.h"
#include "app/window/detail/Renderer.h"
#include "app/window/detail/WindowInput.h"
#include "platform/services/TestAdOverlay.h"

namespace Platform {
class Runtime;
}

class GameSettings;

namespace Brezzo {

class FrameStats;
class GameWindow;

struct WindowedOptions {
    std::optional<std::int64_t> frames;  // none: until the window is closed
    // Pictures written from the frames drawn, by counted frame.
    ScreenshotPlan screenshots;
    // Steps this much game time per frame, unpaced, instead of real time.
    std::optional<float> fixedFrameTime;
    // With a fixed frame time: game frames stepped for each frame drawn.
    int stepsPerFrame = 1;
    // A replay: the time of each frame by its number, and the game's input
    // comes from elsewhere (the window still pauses, closes and so on).
    // Paced by those times, unless a screenshot is asked for.
    std::function<float(std::int64_t frame)> frameTimes;
    // Full-screen ads show as the window's ad layer; off for the replay of
    // a play that had none.
    bool adLayer = true;
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Times every frame's work (not the pacing sleep), when given.
    FrameStats* stats = nullptr;
    // The player's settings: the window applies full screen, vertical sync
    // and shadows, and offers the settings panel (from the pause menu and
    // the start screen's gear). None: neither.
    GameSettings* settings = nullptr;
    // Opens where the last such run closed and keeps where this one closes
    // (a player's run: not screenshots, replays or a size asked for).
    bool rememberPlacement = false;
};

// The game in a window: while it exists the window's events are the
// runtime's input, the renderer draws every frame and full-screen ads show
// as the test ad layer. Make it before the first scene loads, so the scene
// wakes with the window's screen size.
class WindowedGame {
public:
    WindowedGame(Platform::Runtime& runtime, GameWindow& window, const WindowedOptions& options);
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;
    ~WindowedGame();

    // Runs frames of measured real time (at most the runtime's maximum
    // frame time each, so a stall does not fling the game forward), paced by
    // the runtime's target frame rate, or by the display's refresh (vsync)
    // when it sets none (60 a second where the display cannot sync), until
    // the count is reached or the window closes. With a fixed frame time it
    // steps exactly that and runs as fast as it can.
    //
    // Escape pauses the game under a small menu (resume, quit) and resumes
    // it; so does losing the keyboard's focus, unless the frame time is
    // fixed. F11 toggles full screen and F3 the frame meter. Quitting from
    // the menu ends the run as closing the window does: nothing is saved on
    // the way out, as every change was saved when it was made.
    void Run();
    // One frame of Run, for a loop of its own (the browser's): polls,
    // steps the game or stands paused, draws and presents; `elapsed` is the
    // real time since the last frame. False once the run is to end.
    bool Frame(double elapsed);

    // How many of the planned pictures were written.
    std::size_t ScreenshotsWritten() const { return _screenshotsWritten; }
    // The fraction of the window the world was last drawn at.
    float RenderScale() const { return _renderer.Scale().Scale(); }

    // Applies full screen and shadows now, as the settings hold them.
    void ApplySettings();

private:
    std::int64_t Counted(std::int64_t loopFrames) const;
    void Answer(const WindowRequests& requests);
    void DrawWindowLayers();
    void Tap(glm::vec2 press);
    // The start screen's gear was pressed.
    void OpenSettings();

    Platform::Runtime& _runtime;
    GameWindow& _window;
    WindowedOptions _options;
    WindowInput _input;
    Renderer _renderer;
    Platform::Services::TestAdPresenter _adPresenter;
    FrameMeter _meter;
    FramePacer _pacer;
    bool _paused = false;
    // The settings panel over the paused game, opened from the pause menu
    // (back goes back to it) or from the start screen's gear (back resumes
    // the game).
    bool _settingsOpen = false;
    bool _settingsFromMenu = false;
    bool _showMeter = false;
    WindowPlacement _placement;
    bool _quit = false;
    std::int64_t _loopFrames = 0;
    float _replayFrameTime = 0.0f;
    double _work = 0.0;  // seconds the last frame's work took
    std::size_t _screenshotsWritten = 0;
};

}  // namespace Brezzo
