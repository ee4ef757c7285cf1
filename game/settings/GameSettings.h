#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/cref/OnVCrefChangeDelegate.h"

namespace Nolvo::Cref {
class CrefBOOL;
class CrefEvent;
class CrefFLOAT;
class CrefINT;
class CrefSTRING;
}  // namespace Nolvo::Cref

enum class ShadowQuality : std::int32_t { Off = 0, Low = 1, High = 2 };

// The player's settings: shared variables of the level data
// (assets/Cref/Settings), each saved in the save folder like every other
// value. Made once the runtime exists, before the first scene: it loads
// them, clamps a value out of range (saying so in one line, and saving the
// value kept), and hands the sound, haptics and language ones to their
// services, at once and on every change. The window reads the rest.
class GameSettings {
public:
    // Throws std::runtime_error naming a settings variable the level data
    // lacks, when it has some of them.
    GameSettings();
    // Whether the level data has settings at all (a folder made for a test
    // scene may have none: the game then runs on its defaults, unsaved).
    static bool InLevelData();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;
    ~GameSettings();

    static constexpr float volumeStep = 0.1f;

    float EffectsVolume() const;
    float MusicVolume() const;
    bool Haptics() const;
    ShadowQuality Shadows() const;
    bool VerticalSync() const;
    bool FullScreen() const;
    // The share of the window the world is drawn at, from 0.5 to 1; 0: the
    // game chooses, drawing the world smaller while frames run late.
    float RenderScale() const;
    // A language code of the string tables, or empty: the system's (else
    // English).
    std::string Language() const;

    // Each writes its variable (its change event runs) and saves it;
    // volumes are kept within [0, 1].
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void SetHaptics(bool on);
    void SetShadows(ShadowQuality quality);
    void SetVerticalSync(bool on);
    void SetFullScreen(bool on);
    // 0, or a share kept within [0.5, 1].
    void SetRenderScale(float scale);
    void SetLanguage(std::string code);

    // Called after any setting changed.
    void AddListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener);
    void RemoveListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener);
    // Called when the game asks for the settings panel (the start screen's
    // gear raises the event variable Cref/Settings/open).
    void AddOpenListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener);
    void RemoveOpenListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener);

    // Where the level data keeps them.
    static constexpr std::string_view folder = "Cref/Settings";

private:
    void ApplyServices();
    template <class Visit>
    void ForEach(Visit visit) const;

    Nolvo::Cref::CrefFLOAT& _effectsVolume;
    Nolvo::Cref::CrefFLOAT& _musicVolume;
    Nolvo::Cref::CrefBOOL& _haptics;
    Nolvo::Cref::CrefINT& _shadows;
    Nolvo::Cref::CrefBOOL& _verticalSync;
    Nolvo::Cref::CrefBOOL& _fullScreen;
    Nolvo::Cref::CrefFLOAT& _renderScale;
    Nolvo::Cref::CrefSTRING& _language;
    Nolvo::Cref::CrefEvent& _open;
};
