/*
 * Runs the game in a window: Run loops and paces, and Frame does one pass of stepping or standing
 * still, answering the window's requests, drawing the menus on top and presenting. Frame works in
 * one of four ways: paused, replaying given frame times, stepping fixed times, or following the
 * real clock. Requests and presses do not stop the game directly; they set _paused, _settingsOpen
 * and _quit, which the loops and the drawing read. Settings reach the window and renderer through
 * listeners held from constructor to destructor.
 */
#include "app/window/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

#include "app/FrameStats.h"
#include "app/StopSignals.h"
#include "app/window/GameWindow.h"
#include "app/window/Screenshot.h"
#include "app/window/detail/DataNotice.h"
#include "app/window/detail/PauseMenu.h"
#include "app/window/detail/SettingsPanel.h"
#include "game/settings/GameSettings.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"

namespace Brezzo {

using Clock = std::chrono::steady_clock;

namespace {
constexpr int fallbackFrameRate = 60;
}

WindowedGame::WindowedGame(Platform::Runtime& runtime, GameWindow& window, const WindowedOptions& options)
    : _runtime(runtime),
      _window(window),
      _options(options),
      _input(window),
      _renderer(runtime, window, options.fontFile) {
    // Comes before ApplySettings, which may switch to full screen and should then note the
    // restored placement as the one to return to.
    if (_options.rememberPlacement) _placement.Restore(_window);
    const glm::ivec2 drawable = _window.DrawableSize();
    _runtime.GetInput().SetScreenSize(drawable.x, drawable.y);
    // With given frame times Frame polls the window itself, so live input must not reach the game
    // as a source.
    if (!_options.frameTimes) _runtime.AddInputSource(_input);
    if (_options.adLayer) Platform::Services::AdMediation::Instance().SetPresenter(&_adPresenter);
    if (_options.settings) {
        ApplySettings();
        _options.settings->AddListener({*this, &WindowedGame::ApplySettings});
        _options.settings->AddOpenListener({*this, &WindowedGame::OpenSettings});
    }
}

WindowedGame::~WindowedGame() {
    if (_options.rememberPlacement) {
        // An exception leaving a destructor would end the program, so a failed save is only
        // reported.
        try {
            _placement.Keep(_window);
        } catch (const std::exception& error) {
            std::cerr << "brezzo: the window's size and place are not kept: " << error.what() << '\n';
        }
    }
    // The listeners and the ad presenter point into this object and must be gone before it is.
    if (_options.settings) {
        _options.settings->RemoveListener({*this, &WindowedGame::ApplySettings});
        _options.settings->RemoveOpenListener({*this, &WindowedGame::OpenSettings});
    }
    if (_options.adLayer) Platform::Services::AdMediation::Instance().SetPresenter(nullptr);
    _runtime.RemoveInputSource(_input);
}

std::int64_t WindowedGame::Counted(std::int64_t loopFrames) const {
    // A replay counts the frames the game stepped, not those it stood paused.
    return _options.frameTimes ? _runtime.GetTime().FrameCount() : loopFrames;
}

bool WindowedGame::Frame(double elapsed) {
    const Clock::time_point start = Clock::now();
    _replayFrameTime = 0.0f;
    _meter.Add(elapsed);
    if (_options.stats) _options.stats->BeginFrame();
    // The game lowers the render scale only while frames run in real
    // time: a run of fixed frame times draws pictures that must not
    // depend on the machine.
    const float chosen = _options.settings ? _options.settings->RenderScale() : 0.0f;
    // A chosen scale of 0.75 holds in every mode. With none chosen, fixed frame times get 1 and
    // other runs pass the 0 on.
    _renderer.Scale().Choose(_options.fixedFrameTime && !(chosen > 0.0f) ? 1.0f : chosen);
    if (_paused) {
        // The game stands still: no step, the last frame drawn again.
        for (const glm::vec2 press : _input.PollPaused()) {
            // Checked for each press, since an earlier press in the same poll may have opened or
            // closed the settings.
            if (_settingsOpen) {
                Tap(press);
                continue;
            }
            const PauseMenu::Choice choice = PauseMenu::At(_window.DrawableSize(), press);
            // This pass still draws the frozen frame; the game steps again from the next one.
            if (choice == PauseMenu::Choice::Resume) _paused = false;
            if (choice == PauseMenu::Choice::Settings && _options.settings) _settingsOpen = _settingsFromMenu = true;
            if (choice == PauseMenu::Choice::Quit) _quit = true;
        }
        Answer(_input.TakeRequests());
        _renderer.DrawFrozen();
    } else if (_options.frameTimes) {
        // The window's events are drained and answered, never played.
        Platform::Input unplayed;
        // Poll needs an Input to write to, and this one is thrown away. The call still matters for
        // resizes, closing and the window's own keys.
        _input.Poll(unplayed, _runtime.GetTime().FrameCount());
        _replayFrameTime = _options.frameTimes(_runtime.GetTime().FrameCount());
        _runtime.Step(_replayFrameTime);
        Answer(_input.TakeRequests());
    } else if (_options.fixedFrameTime) {
        // Only the last of the frames stepped is drawn; a pause on the way
        // shows where the game stopped.
        int step = 0;
        while (step < _options.stepsPerFrame && !_paused) {
            // With four steps per frame, drawing is off for steps 1 to 3 and on for step 4. A
            // pause during step 2 ends the loop with step at 2, and DrawFrozen supplies the
            // picture; one during step 4 needs nothing more.
            _renderer.SetDrawing(++step == _options.stepsPerFrame);
            _runtime.Step(*_options.fixedFrameTime);
            // Taken after every step, so that a pause stops the loop at once instead of after the
            // whole group.
            Answer(_input.TakeRequests());
        }
        _renderer.SetDrawing(true);
        if (step < _options.stepsPerFrame) _renderer.DrawFrozen();
    } else {
        // The cap keeps a long stall from reaching the game as one huge step: with a maximum of
        // 0.1, a two-second hang advances it by 0.1 seconds.
        _runtime.Step(static_cast<float>(std::min(elapsed, static_cast<double>(_runtime.MaximumFrameTime()))));
        Answer(_input.TakeRequests());
    }
    DrawWindowLayers();

    ++_loopFrames;
    // Counting has already moved on, so the first frame is number 1. The pixels are read after the
    // menus are drawn and before Present, as a swap can leave the back buffer undefined.
    if (const auto shot = _options.screenshots.find(Counted(_loopFrames)); shot != _options.screenshots.end()) {
        WritePng(shot->second, _window.DrawableSize(), _window.ReadPixels());
        // A paused replay keeps the same frame count over many passes; erasing the entry stops it
        // from writing the picture again on each.
        _options.screenshots.erase(shot);
        ++_screenshotsWritten;
    }
    _window.Present();
    if (_options.stats) _options.stats->EndFrame();
    _work = std::chrono::duration<double>(Clock::now() - start).count();
    return !(_quit || _input.CloseRequested() || StopRequested());
}

void WindowedGame::Run() {
    const auto nominal = std::chrono::duration<double>(1.0 / 60.0);
    // Set back by a sixtieth of a second so the first frame gets a normal elapsed time instead of
    // nearly zero.
    Clock::time_point previous = Clock::now() - std::chrono::duration_cast<Clock::duration>(nominal);
    if (_options.stats) _options.stats->BeginRun();
    // Each run counts its own frames, and a quit ended only the last.
    _loopFrames = 0;
    _quit = false;
    while (!_options.frames || Counted(_loopFrames) < *_options.frames) {
        const Clock::time_point start = Clock::now();
        const double elapsed = std::chrono::duration<double>(start - previous).count();
        previous = start;
        if (!Frame(elapsed)) break;
        // Fixed frame times do not depend on the clock, so these runs are not paced here.
        if (_options.fixedFrameTime) continue;
        if (_options.frameTimes) {
            _renderer.Scale().AddFrame(elapsed, _work, _replayFrameTime);
            // While screenshots are still due the replay does not wait; once the last is written
            // it keeps to the recorded times, measured from the frame's start.
            if (_options.screenshots.empty())
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(_replayFrameTime)));
            continue;
        }

        // A display that cannot sync is paced as a common one would be.
        const int target = _runtime.TargetFrameRate();
        const bool synced = _window.SetVsync(target <= 0 && (!_options.settings || _options.settings->VerticalSync()));
        // A target of 30 gives 30. With no target, a synced window gives 0, leaving the wait to
        // the display, and an unsynced one gives 60, also when the player turned syncing off.
        const int pace = target > 0 ? target : synced ? 0 : fallbackFrameRate;
        // Synced to a display whose rate is not known here: the common one.
        _renderer.Scale().AddFrame(elapsed, _work, 1.0 / (pace > 0 ? pace : fallbackFrameRate));
        if (pace > 0) std::this_thread::sleep_until(_pacer.Next(Clock::now(), pace));
    }
}

// Reached only with _settingsOpen set, which happens only when there are settings, so the pointer
// can be followed. Back returns to the pause menu if the panel was opened there, otherwise to the
// game.
void WindowedGame::Tap(glm::vec2 press) {
    const SettingsPanel::Tap tap = SettingsPanel::At(_window.DrawableSize(), press);
    if (tap.choice != SettingsPanel::Choice::Back) {
        SettingsPanel::Apply(tap, *_options.settings);
        return;
    }
    _settingsOpen = false;
    if (!_settingsFromMenu) _paused = false;
}

void WindowedGame::ApplySettings() {
    const GameSettings& settings = *_options.settings;
    // Acts only on a difference, so a change to some other setting leaves the window alone.
    if (settings.FullScreen() != _window.IsFullScreen()) {
        _placement.BeforeFullScreen(_window);
        _window.SetFullScreen(settings.FullScreen());
    }
    // Low draws the sun's picture at half the detail.
    const ShadowQuality shadows = settings.Shadows();
    _renderer.SetShadowSize(shadows == ShadowQuality::Off   ? 0
                            : shadows == ShadowQuality::Low ? ShadowMap::defaultSize / 2
                                                            : ShadowMap::defaultSize);
}

void WindowedGame::OpenSettings() {
    _paused = _settingsOpen = true;
    // Opened from the game and not from the pause menu, so closing the panel resumes play.
    _settingsFromMenu = false;
}

void WindowedGame::Answer(const WindowRequests& requests) {
    // Escape in the settings is their back button.
    if (requests.pause && _settingsOpen) {
        _settingsOpen = false;
        if (!_settingsFromMenu) _paused = false;
    } else if (requests.pause) {
        _paused = !_paused;
    }
    // A run of fixed frame times is a recording: it must not depend on
    // where the desktop's focus happens to be.
    if (requests.focusLost && !_options.fixedFrameTime) _paused = true;
    if (requests.fullScreen && _options.settings) {
        // Goes through the settings so that they and the window agree; ApplySettings, their
        // listener, does the switching. Without settings the next branch must note the placement
        // and switch by itself.
        _options.settings->SetFullScreen(!_window.IsFullScreen());
    } else if (requests.fullScreen) {
        _placement.BeforeFullScreen(_window);
        _window.SetFullScreen(!_window.IsFullScreen());
    }
    if (requests.frameMeter) _showMeter = !_showMeter;
}

void WindowedGame::DrawWindowLayers() {
    const glm::ivec2 viewport = _window.DrawableSize();
    if (_paused && _settingsOpen)
        SettingsPanel::Draw(_renderer.Interface(), viewport, *_options.settings);
    else if (_paused)
        PauseMenu::Draw(_renderer.Interface(), viewport);
    if (_showMeter) _meter.Draw(_renderer.Interface(), viewport);
    // Drawn last, so the notice lies over the menus and the meter.
    DataNotice::Draw(_renderer.Interface(), viewport, DataNotice::Text(Platform::DataProblems::Of(_runtime)));
}

}  // namespace Brezzo
