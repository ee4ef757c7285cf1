#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class MusicLoop;
class Runtime;
struct SampleBuffer;
}  // namespace Platform

namespace Platform::Services {

// What plays the sounds: a mixer on the machine's audio device. It is given
// every sound once, as samples, and plays them by the number it gave back.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Load(const SampleBuffer& sound) = 0;
    // The rate the device plays at: sounds made at it need no resampling,
    // which for a long music loop costs more than making it.
    virtual int Rate() const = 0;
    virtual void PlayEffect(int sound) = 0;
    // Loops the sound as the music, in place of any playing; a negative
    // number stops the music.
    virtual void PlayMusic(int sound) = 0;
    // Each in [0, 1].
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

enum class AudioOutput : std::uint8_t {
    Recorder,  // nothing is heard; every request is recorded (tests)
    Device,    // a device plays the sounds
    Silent,    // no device: every request is accepted and does nothing
};

enum class SoundRequest : std::uint8_t { Effect, Music, MusicStop };

// One request the service accepted, as the game made it.
struct SoundRecord {
    SoundRequest kind = SoundRequest::Effect;
    // The effect's or the music loop's name; empty for MusicStop.
    std::string name;
    // Frame time of the runtime when asked (0 on no clock).
    double time = 0.0;
};

// The game's sound: effects by the name of their asset in the level data,
// and one music loop. Requests are accepted at any time; without a device
// they are recorded or dropped. The game's belongs to the runtime, so each
// run starts as a recorder with nothing recorded, no sound loaded, no music
// and full volumes, and its device closes with the runtime.
class Audio {
public:
    // The current runtime's.
    static Audio& Instance();
    // The runtime's own, timed by its frame clock.
    explicit Audio(Runtime& runtime) : _clock(&runtime) {}
    // One on no clock, for a program without a runtime: every request is
    // at time 0 and an effect asked for again always plays.
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioOutput Output() const { return _output; }
    // Renders every sound effect of the mounted level data for the device.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    void UseSilence();

    // The same effect asked for again within this many seconds of game time
    // plays once: twenty props arriving in one frame are one pop, not a roar.
    static constexpr double repeatGap = 0.05;
    void PlayEffect(std::string_view name);
    // Loops `loop` as the music; asking for the one already playing changes
    // nothing. Null stops the music.
    void PlayMusic(const MusicLoop* loop);

    // Clamped to [0, 1].
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    float EffectsVolume() const { return _effectsVolume; }
    float MusicVolume() const { return _musicVolume; }

    const MusicLoop* Music() const { return _music; }
    const std::vector<SoundRecord>& Records() const { return _records; }
    // What was recorded since the last call, for a test that watches a
    // moment of play.
    std::vector<SoundRecord> TakeRecords();

private:
    double Now() const;
    void Record(SoundRequest kind, std::string name);
    int MusicSound(const MusicLoop& loop);

    Runtime* _clock = nullptr;
    AudioOutput _output = AudioOutput::Recorder;
    std::unique_ptr<AudioDevice> _device;
    std::map<std::string, int, std::less<>> _effects;
    std::map<const MusicLoop*, int> _loops;
    std::map<std::string, double, std::less<>> _lastPlayed;
    std::vector<std::string> _missing;
    std::vector<SoundRecord> _records;
    const MusicLoop* _music = nullptr;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
};

}  // namespace Platform::Services
