/*
 * Ties the player's settings to shared variables of the level data and keeps their values within
 * range. The constructor finds the variables, loads them, repairs what does not fit, hands the
 * result to the services and only then listens for changes. From then on a setter writes and saves
 * its variable through Keep, and the listener passes the sound, haptics and language values on
 * again. Getters read the variables each time, so no second copy of a setting is held here.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefBase.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefFLOAT.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSTRING.h"
#include "platform/audio/Audio.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Logger.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Strings.h"

namespace {

// Joins the folder and the name, so "haptics" is looked up as "Cref/Settings/haptics". The result
// is bound to a reference member, which cannot be null, hence the throw.
template <class Kind>
Kind& Setting(std::string_view name) {
    const std::string path = std::string(GameSettings::folder) + "/" + std::string(name);
    Kind* variable = Platform::Resources::Load<Kind>(path);
    if (!variable) throw std::runtime_error("the level data has no setting " + path);
    return *variable;
}

// Drops the padding std::to_string adds: 0.500000 becomes "0.5", and 1.000000 becomes "1." and
// then "1". NaN is answered first, as it has no digits to trim.
std::string Number(float value) {
    if (std::isnan(value)) return "not a number";
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A value the player cannot have chosen (a save edited by hand or written by
// another version) is kept within range, said once, and saved as kept, so
// the next start says nothing.
void ClampVolume(Nolvo::Cref::CrefFLOAT& volume) {
    const float found = volume.Value();
    if (found >= 0.0f && found <= 1.0f) return;
    // NaN fails both comparisons above and would pass through std::clamp unchanged, so it takes
    // the default instead. Other values go to the nearer end: 1.7 becomes 1 and -0.2 becomes 0.
    const float kept = std::isnan(found) ? volume.DefaultValue() : std::clamp(found, 0.0f, 1.0f);
    Platform::Log::Warning("settings: " + volume.Id + " was " + Number(found) + ", outside 0 to 1; using " +
                           Number(kept));
    volume.SetValue(kept);
    volume.SaveValue();
}

// Moves a number outside the three qualities to the nearest one: 7 becomes 2 and -1 becomes 0.
void ClampShadows(Nolvo::Cref::CrefINT& shadows) {
    const std::int32_t found = shadows.Value();
    if (found >= 0 && found <= 2) return;
    const std::int32_t kept = std::clamp(found, 0, 2);
    Platform::Log::Warning("settings: " + shadows.Id + " was " + std::to_string(found) +
                           ", not 0 (off), 1 (low) or 2 (high); using " + std::to_string(kept));
    shadows.SetValue(kept);
    shadows.SaveValue();
}

// 0 (the game's choice) or a share from a half to the whole window.
float KeptScale(float scale) { return scale > 0.0f ? std::clamp(scale, 0.5f, 1.0f) : 0.0f; }

void ClampRenderScale(Nolvo::Cref::CrefFLOAT& scale) {
    const float found = scale.Value();
    if (found == 0.0f || (found >= 0.5f && found <= 1.0f)) return;
    const float kept = std::isnan(found) ? scale.DefaultValue() : KeptScale(found);
    Platform::Log::Warning("settings: " + scale.Id + " was " + Number(found) +
                           ", neither 0 (automatic) nor from 0.5 to 1; using " + Number(kept));
    scale.SetValue(kept);
    scale.SaveValue();
}

}  // namespace

// The references have to be bound in this list, so a missing variable throws before a value is
// loaded or a listener added.
GameSettings::GameSettings()
    : _effectsVolume(Setting<Nolvo::Cref::CrefFLOAT>("effectsVolume")),
      _musicVolume(Setting<Nolvo::Cref::CrefFLOAT>("musicVolume")),
      _haptics(Setting<Nolvo::Cref::CrefBOOL>("haptics")),
      _shadows(Setting<Nolvo::Cref::CrefINT>("shadows")),
      _verticalSync(Setting<Nolvo::Cref::CrefBOOL>("verticalSync")),
      _fullScreen(Setting<Nolvo::Cref::CrefBOOL>("fullScreen")),
      _renderScale(Setting<Nolvo::Cref::CrefFLOAT>("renderScale")),
      _language(Setting<Nolvo::Cref::CrefSTRING>("language")),
      _open(Setting<Nolvo::Cref::CrefEvent>("open")) {
    // Each variable is initialised before its saved value is loaded. The open event is not
    // visited, as it carries no setting to load.
    ForEach([](Nolvo::Cref::CrefBase& variable) {
        variable.Init();
        variable.LoadValue();
    });
    // The repairs come before ApplyServices, so the services are first given values already within
    // range.
    ClampVolume(_effectsVolume);
    ClampVolume(_musicVolume);
    ClampShadows(_shadows);
    ClampRenderScale(_renderScale);
    // An empty code is left alone: it is the valid choice of the system's language. Only a code
    // without texts is reset to it.
    if (const std::string code = Language(); !code.empty() && !Platform::Strings::Instance().Has(code)) {
        Platform::Log::Warning("settings: " + _language.Id + " was \"" + code +
                               "\", a language the level data has no texts for; using the system's");
        _language.SetValue(std::string());
        _language.SaveValue();
    }
    // Called directly because the listener is added afterwards; the repairs above therefore do not
    // each run ApplyServices through it.
    ApplyServices();
    AddListener({*this, &GameSettings::ApplyServices});
}

// One variable in the folder is enough for true. A folder with only some of the settings thus
// still makes the constructor throw.
bool GameSettings::InLevelData() {
    return !Platform::Resources::LoadAll<Nolvo::Cref::CrefBase>(std::string(folder)).empty();
}

// The variables are not owned by this object, so its delegate must be taken off them, or a later
// change would call a destroyed object. It is built from the same object and method as in the
// constructor.
GameSettings::~GameSettings() { RemoveListener({*this, &GameSettings::ApplyServices}); }

// The one list of the variables that hold a setting: loading, AddListener and RemoveListener all
// go through it. A new setting must be added here, or it is neither loaded nor heard when it
// changes.
template <class Visit>
void GameSettings::ForEach(Visit visit) const {
    for (Nolvo::Cref::CrefBase* variable :
         std::initializer_list<Nolvo::Cref::CrefBase*>{&_effectsVolume, &_musicVolume, &_haptics, &_shadows,
                                                       &_verticalSync, &_fullScreen, &_renderScale, &_language})
        visit(*variable);
}

// The same listener goes on every setting, so changing two settings calls it for each of them.
void GameSettings::AddListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener) {
    ForEach([&](Nolvo::Cref::CrefBase& variable) { variable.AddEvent(listener); });
}

void GameSettings::RemoveListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener) {
    ForEach([&](Nolvo::Cref::CrefBase& variable) { variable.RemoveEvent(listener); });
}

// Listens to the event alone, so opening the panel does not count as a changed setting.
void GameSettings::AddOpenListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener) { _open.AddEvent(listener); }

void GameSettings::RemoveOpenListener(const Nolvo::Cref::OnVCrefChangeDelegate& listener) {
    _open.RemoveEvent(listener);
}

// Takes no argument that says which setting changed, so it hands over all of them each time, even
// when only the shadows changed.
void GameSettings::ApplyServices() {
    Platform::Services::Audio& audio = Platform::Services::Audio::Instance();
    audio.SetEffectsVolume(EffectsVolume());
    audio.SetMusicVolume(MusicVolume());
    Platform::Services::Haptics::Instance().SetEnabled(Haptics());
    // The player's language, else the system's, else English.
    Platform::Strings& strings = Platform::Strings::Instance();
    // The first Use that returns true ends the chain, so a later language is tried only when the
    // one before it was refused.
    if (!strings.Use(Language()) && !strings.Use(Platform::Strings::SystemLanguage()))
        strings.Use(Platform::Strings::english);
}

float GameSettings::EffectsVolume() const { return _effectsVolume.Value(); }
float GameSettings::MusicVolume() const { return _musicVolume.Value(); }
bool GameSettings::Haptics() const { return _haptics.Value(); }
// Clamped again on reading, since the shared variable can be written without passing through this
// class; the cast then always meets a named quality.
ShadowQuality GameSettings::Shadows() const { return static_cast<ShadowQuality>(std::clamp(_shadows.Value(), 0, 2)); }
bool GameSettings::VerticalSync() const { return _verticalSync.Value(); }
bool GameSettings::FullScreen() const { return _fullScreen.Value(); }
float GameSettings::RenderScale() const { return KeptScale(_renderScale.Value()); }
// A variable that holds no string reads as empty, which means the system's language.
std::string GameSettings::Language() const { return _language.Value().value_or(""); }

namespace {
// The value is set before the save, so the new one is what gets written.
template <class Kind, class Value>
void Keep(Kind& variable, Value value) {
    variable.SetValue(std::move(value));
    variable.SaveValue();
}

// Whole tenths, so that steps up and down meet the same values.
float Tenths(float volume) { return std::round(std::clamp(volume, 0.0f, 1.0f) * 10.0f) / 10.0f; }
}  // namespace

void GameSettings::SetEffectsVolume(float volume) { Keep(_effectsVolume, std::isnan(volume) ? 0.0f : Tenths(volume)); }
void GameSettings::SetMusicVolume(float volume) { Keep(_musicVolume, std::isnan(volume) ? 0.0f : Tenths(volume)); }
void GameSettings::SetHaptics(bool on) { Keep(_haptics, on); }
void GameSettings::SetShadows(ShadowQuality quality) { Keep(_shadows, static_cast<std::int32_t>(quality)); }
void GameSettings::SetVerticalSync(bool on) { Keep(_verticalSync, on); }
void GameSettings::SetFullScreen(bool on) { Keep(_fullScreen, on); }
// Not rounded to steps as the volumes are: 0.73 stays 0.73, while 0.3 becomes 0.5 and a negative
// share becomes 0.
void GameSettings::SetRenderScale(float scale) { Keep(_renderScale, std::isnan(scale) ? 0.0f : KeptScale(scale)); }
// Keeps the code as given, without looking it up; ApplyServices falls back to another language
// when this one is refused.
void GameSettings::SetLanguage(std::string code) { Keep(_language, std::optional<std::string>(std::move(code))); }
