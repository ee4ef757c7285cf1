/*
 * Keeps the music matched to a theme index: enabling subscribes to the index, Start plays once for
 * its present value, and the event runs the same lookup.
 */
#include "game/level/ThemeMusic.h"

#include "framework/cref/CrefINT.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundAssets.h"

void ThemeMusic::OnEnable() {
    if (ActiveThemeIndex) ActiveThemeIndex->AddEvent({*this, &ThemeMusic::PlayActiveTheme});
}

void ThemeMusic::OnDisable() {
    if (ActiveThemeIndex) ActiveThemeIndex->RemoveEvent({*this, &ThemeMusic::PlayActiveTheme});
}

void ThemeMusic::Start() { PlayActiveTheme(); }

void ThemeMusic::PlayActiveTheme() {
    const int index = ActiveThemeIndex ? ActiveThemeIndex->Value() : -1;
    // With 3 loops, index 2 picks the last; index 3 or -1 gives null.
    const Platform::MusicLoop* loop = index >= 0 && static_cast<std::size_t>(index) < loops.size()
                                          ? loops[static_cast<std::size_t>(index)].Get()
                                          : nullptr;
    Platform::Services::Audio::Instance().PlayMusic(loop);
}
