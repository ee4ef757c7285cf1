#include "app/window/GameWindow.h"

#include <algorithm>
#include <cstdlib>

#include <glm/common.hpp>

#include <SDL.h>

#include "app/window/detail/GlApi.h"

namespace Brezzo {

GameWindow::SdlVideo::SdlVideo() {
    // Touch screens send finger events; mouse events made up from them would
    // press the pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The game handles SIGINT and SIGTERM itself (StopSignals), also in the
    // phases where no event loop would see SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifndef __EMSCRIPTEN__
    // Only the displays the environment names, unless the user picked a
    // driver: SDL's last resort draws off screen, which is no window, and
    // probing a display that is not there prints noise. (The browser has
    // one driver, its page's canvas.)
    if (!std::getenv("SDL_VIDEODRIVER")) {
        const bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
        const bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : wayland ? "wayland" : "x11");
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string error = SDL_GetError();
        QuitIfUnused();
        throw WindowUnavailable("SDL video does not start: " + error);
    }
}

GameWindow::SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    QuitIfUnused();
}

void GameWindow::SdlVideo::QuitIfUnused() {
    // Only a full quit closes SDL's D-Bus connection.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void GameWindow::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void GameWindow::ContextDeleter::operator()(void* context) const { SDL_GL_DeleteContext(context); }

namespace {
// Room for the title bar and borders the window manager adds.
constexpr float frameShare = 0.92f;
constexpr glm::ivec2 fallbackSize{540, 960};

// The usable area of the display at `point`, or of the first display.
SDL_Rect UsableAround(glm::ivec2 point, bool& onADisplay) {
    onADisplay = false;
    SDL_Rect area{0, 0, fallbackSize.x, fallbackSize.y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        const SDL_Point p{point.x, point.y};
        if (i == 0) area = bounds;
        if (SDL_PointInRect(&p, &bounds)) {
            onADisplay = true;
            return bounds;
        }
    }
    return area;
}
}  // namespace

glm::ivec2 PortraitSizeWithin(glm::ivec2 usable) {
    const float height =
        std::min(static_cast<float>(usable.y) * frameShare, static_cast<float>(usable.x) * frameShare * 16.0f / 9.0f);
    const glm::ivec2 size{static_cast<int>(height * 9.0f / 16.0f), static_cast<int>(height)};
    // A tiny or unknown display still gets a window that can show something.
    return size.x < 64 || size.y < 64 ? fallbackSize : size;
}

GameWindow::GameWindow(const std::string& title, glm::ivec2 size) {
    if (size == glm::ivec2(0)) {
        bool known = false;
        const SDL_Rect usable = UsableAround({0, 0}, known);
        size = PortraitSizeWithin({usable.w, usable.h});
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2. The page's canvas fills the page, and SDL sizes the window to it.
    constexpr int minorVersion = 0;
    constexpr int profile = SDL_GL_CONTEXT_PROFILE_ES;
#else
    constexpr int minorVersion = 3;
    constexpr int profile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) throw WindowUnavailable(std::string("no window: ") + SDL_GetError());
    _context.reset(SDL_GL_CreateContext(_window.get()));
#ifdef __EMSCRIPTEN__
    if (!_context) throw WindowUnavailable(std::string("no WebGL 2 context: ") + SDL_GetError());
#else
    if (!_context) throw WindowUnavailable(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    if (epoxy_gl_version() < 33) throw WindowUnavailable("the OpenGL driver offers less than version 3.3");
#endif
}

GameWindow::~GameWindow() = default;

glm::ivec2 GameWindow::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 GameWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return size;
}

bool GameWindow::SetVsync(bool on) {
    const int interval = on ? 1 : 0;
    if (interval != _swapInterval) {
        _swapInterval = interval;
        _synced = on && SDL_GL_SetSwapInterval(1) == 0;
        if (!on) SDL_GL_SetSwapInterval(0);
    }
    return _synced;
}

glm::ivec2 GameWindow::Position() const {
    glm::ivec2 position{0};
    SDL_GetWindowPosition(_window.get(), &position.x, &position.y);
    return position;
}

void GameWindow::Place(glm::ivec2 position, glm::ivec2 size) {
    bool onADisplay = false;
    const SDL_Rect usable = UsableAround(position + size / 2, onADisplay);
    // A display unplugged since, or a size from a larger one.
    size = glm::clamp(size, glm::ivec2(64), glm::max(glm::ivec2(64), glm::ivec2(usable.w, usable.h)));
    if (!onADisplay) position = glm::ivec2(usable.x, usable.y) + (glm::ivec2(usable.w, usable.h) - size) / 2;
    SDL_SetWindowSize(_window.get(), size.x, size.y);
    SDL_SetWindowPosition(_window.get(), position.x, position.y);
}

void GameWindow::SetFullScreen(bool on) {
    SDL_SetWindowFullscreen(_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GameWindow::IsFullScreen() const {
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(_window.get());
    glFlush();
}

std::string GameWindow::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "a renderer the driver does not name";
}

std::vector<std::uint8_t> GameWindow::ReadPixels() const {
    const glm::ivec2 size = DrawableSize();
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return topDown;
}

}  // namespace Brezzo
