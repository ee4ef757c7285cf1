/*
 * Carries the window's size and position between runs through four integer variables. Restore
 * applies them, BeforeFullScreen notes the windowed placement, and Keep writes back either that
 * note or the current placement. BeforeFullScreen has to run before each switch to full screen, or
 * Keep has nothing right to save.
 */
#include "app/window/WindowPlacement.h"

#include <string>

#include "app/window/GameWindow.h"
#include "framework/cref/CrefINT.h"
#include "platform/content/Resources.h"

namespace Brezzo {

namespace {
template <class T>
T* Variable(const char* name) {
    T* variable = Platform::Resources::Load<T>(std::string("Cref/Window/") + name);
    if (variable) variable->LoadValue();
    return variable;
}

// The initialisers do the loading, so each new Variables looks all four up again; a missing one
// stays null and fails Complete.
struct Variables {
    Nolvo::Cref::CrefINT* width = Variable<Nolvo::Cref::CrefINT>("windowWidth");
    Nolvo::Cref::CrefINT* height = Variable<Nolvo::Cref::CrefINT>("windowHeight");
    Nolvo::Cref::CrefINT* x = Variable<Nolvo::Cref::CrefINT>("windowX");
    Nolvo::Cref::CrefINT* y = Variable<Nolvo::Cref::CrefINT>("windowY");
    // Level data without them (a test's, an older one) keeps nothing.
    bool Complete() const { return width && height && x && y; }
};
}  // namespace

void WindowPlacement::Restore(GameWindow& window) {
    const Variables kept;
    if (!kept.Complete()) return;
    const glm::ivec2 size{kept.width->Value(), kept.height->Value()};
    if (size.x > 0 && size.y > 0) window.Place({kept.x->Value(), kept.y->Value()}, size);
}

void WindowPlacement::BeforeFullScreen(const GameWindow& window) {
    // Already in full screen, the window would report the display's size and overwrite the good
    // note.
    if (window.IsFullScreen()) return;
    _windowedPosition = window.Position();
    _windowedSize = window.Size();
    _noted = true;
}

void WindowPlacement::Keep(const GameWindow& window) const {
    const Variables kept;
    if (!kept.Complete()) return;
    const bool fullScreen = window.IsFullScreen();
    // Full screen reports the display: the window to come back to is the
    // one from before, when there was one this run.
    if (fullScreen && !_noted) return;
    // A 1280 by 720 window sent to full screen is saved as 1280 by 720, not as the display's size.
    const glm::ivec2 size = fullScreen ? _windowedSize : window.Size();
    const glm::ivec2 position = fullScreen ? _windowedPosition : window.Position();
    kept.width->SetValue(size.x);
    kept.height->SetValue(size.y);
    kept.x->SetValue(position.x);
    kept.y->SetValue(position.y);
    for (Nolvo::Cref::CrefINT* variable : {kept.width, kept.height, kept.x, kept.y}) variable->SaveValue();
}

}  // namespace Brezzo
