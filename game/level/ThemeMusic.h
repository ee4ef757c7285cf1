#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {
class CrefINT;
}
namespace Platform {
class MusicLoop;
}

// Plays the active theme's music loop, and switches it when the theme
// changes. The loops stand in the level manager's theme order, so a theme
// added to the level adds its loop here.
class ThemeMusic : public Platform::Behaviour {
public:
    Platform::Handle<Nolvo::Cref::CrefINT> ActiveThemeIndex;
    std::vector<Platform::Handle<Platform::MusicLoop>> loops;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The loop of the theme now active; none (silence) for a theme without one.
    void PlayActiveTheme();
};
