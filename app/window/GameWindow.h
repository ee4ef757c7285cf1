#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace Brezzo {

// No window can be had here (no display, no OpenGL 3.3): the game runs
// headless instead, after saying why.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest window of the game's portrait shape (9:16) that fits in
// `usable` (a display's area without panels and docks), leaving room for
// the window's frame.
glm::ivec2 PortraitSizeWithin(glm::ivec2 usable);

// The game's SDL window with an OpenGL 3.3 core context, current on the
// calling (main) thread for the window's whole life. SDL's video subsystem
// is started with the window and stopped with it.
class GameWindow {
public:
    // A size of 0 x 0 fits the portrait shape into the first display's
    // usable area. Throws WindowUnavailable when SDL video or the GL context
    // fails.
    GameWindow(const std::string& title, glm::ivec2 size);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // In window coordinates, as mouse events report them.
    glm::ivec2 Size() const;
    // In pixels, as the GL viewport and the runtime's screen size count them
    // (larger than Size on high-density displays).
    glm::ivec2 DrawableSize() const;

    // Whether swaps now wait for the display's refresh (false when vsync
    // is off, or the driver cannot sync).
    bool SetVsync(bool on);
    // On the desktop, in window coordinates.
    glm::ivec2 Position() const;
    // Moves and resizes the window, kept within the display it lands on
    // (centred on the first display when it would land on none).
    void Place(glm::ivec2 position, glm::ivec2 size);
    // Full screen at the desktop's resolution, or back to the window.
    void SetFullScreen(bool on);
    bool IsFullScreen() const;
    // Shows the frame just drawn.
    void Present();
    // The back buffer as RGBA rows, top row first (as image files store
    // them), of DrawableSize.
    std::vector<std::uint8_t> ReadPixels() const;
    // What the OpenGL driver calls the renderer that draws the window; a
    // software one names itself ("llvmpipe ..."), which figures need beside them.
    std::string RendererName() const;

private:
    struct SdlVideo {
        SdlVideo();
        ~SdlVideo();
        SdlVideo(const SdlVideo&) = delete;
        SdlVideo& operator=(const SdlVideo&) = delete;
        static void QuitIfUnused();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };

    SdlVideo _video;
    std::unique_ptr<SDL_Window, WindowDeleter> _window;
    std::unique_ptr<void, ContextDeleter> _context;
    int _swapInterval = -1;  // none asked for yet
    bool _synced = false;
};

}  // namespace Brezzo
