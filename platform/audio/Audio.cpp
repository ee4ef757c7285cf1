/*
 * Takes the game's sound requests and, depending on the output chosen, plays, records or drops
 * them. Effects are rendered together when a device arrives, music loops when first played, and
 * both are then known by the device's numbers. Volumes and the current music are kept here as
 * well, so a device that comes later can take them over.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/SoundAssets.h"
#include "platform/audio/Synth.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Platform::Services {

Audio& Audio::Instance() { return Runtime::Current().GetService<Audio>(); }

double Audio::Now() const { return _clock ? _clock->GetTime().TimeSinceStart() : 0.0; }

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    _device = std::move(device);
    _output = AudioOutput::Device;
    // The numbers belong to the former device and mean nothing to the new one.
    _effects.clear();
    _loops.clear();
    for (const SoundEffect* effect : Resources::LoadAll<SoundEffect>(""))
        _effects[effect->Name()] = _device->Load(Synthesize(*effect, _device->Rate()));
    _device->SetEffectsVolume(_effectsVolume);
    _device->SetMusicVolume(_musicVolume);
    // The music is cleared before it is asked for again, as PlayMusic ignores a loop that is
    // already current.
    if (const MusicLoop* playing = std::exchange(_music, nullptr)) PlayMusic(playing);
}

void Audio::UseSilence() {
    _device.reset();
    _output = AudioOutput::Silent;
    _effects.clear();
    _loops.clear();
}

void Audio::Record(SoundRequest kind, std::string name) {
    if (_output == AudioOutput::Recorder) _records.push_back({kind, std::move(name), Now()});
}

void Audio::PlayEffect(std::string_view name) {
    if (_output == AudioOutput::Silent) return;
    if (_clock) {
        const double now = Now();
        const auto last = _lastPlayed.find(name);
        // An effect played at 2.00 is dropped at 2.03 and plays again at 2.06. Dropped requests do
        // not move the stored time, so a steady stream still sounds at intervals. A stored time
        // later than now does not hold the effect back.
        if (last != _lastPlayed.end() && now >= last->second && now - last->second < repeatGap) return;
        _lastPlayed.insert_or_assign(std::string(name), now);
    }
    Record(SoundRequest::Effect, std::string(name));
    if (!_device) return;
    const auto found = _effects.find(name);
    if (found == _effects.end()) {
        // Said once: a sound missing from the level data is a fault to fix,
        // not a reason to flood the log.
        if (std::find(_missing.begin(), _missing.end(), name) == _missing.end()) {
            _missing.emplace_back(name);
            Log::Warning("no sound effect named \"" + std::string(name) + "\" in the level data");
        }
        return;
    }
    // At volume zero the device is not asked, though the request has already been recorded and
    // timed.
    if (_effectsVolume > 0.0f) _device->PlayEffect(found->second);
}

// Renders a loop on its first use and remembers it by address, so returning to a theme costs no
// second rendering.
int Audio::MusicSound(const MusicLoop& loop) {
    const auto known = _loops.find(&loop);
    if (known != _loops.end()) return known->second;
    const int sound = _device->Load(Synthesize(loop, _device->Rate()));
    _loops.emplace(&loop, sound);
    return sound;
}

void Audio::PlayMusic(const MusicLoop* loop) {
    if (_output == AudioOutput::Silent || loop == _music) return;
    _music = loop;
    if (loop)
        Record(SoundRequest::Music, loop->Name());
    else
        Record(SoundRequest::MusicStop, {});
    if (_device) _device->PlayMusic(loop ? MusicSound(*loop) : -1);
}

void Audio::SetEffectsVolume(float volume) {
    // std::clamp would let NaN through, so it counts as silence.
    _effectsVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_device) _device->SetEffectsVolume(_effectsVolume);
}

void Audio::SetMusicVolume(float volume) {
    _musicVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_device) _device->SetMusicVolume(_musicVolume);
}

// Hands the records over and leaves an empty list behind, so no record is returned twice.
std::vector<SoundRecord> Audio::TakeRecords() { return std::exchange(_records, {}); }

}  // namespace Platform::Services
