#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/Asset.h"

namespace Platform {

template <class T>
class TypeBuilder;

enum class Waveform : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

// One voice of a sound effect: a wave gliding from one pitch to another
// under an attack-then-fade envelope, starting `start` seconds in.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float start = 0.0f;
    float duration = 0.1f;
    float attack = 0.005f;
    float release = 0.05f;
    float volume = 0.5f;
};

// A short effect the game plays (a pickup, a coin, a fanfare), written in
// the level data as layers that the synthesiser renders once at start-up.
class SoundEffect final : public Asset {
public:
    const std::vector<SoundLayer>& Layers() const { return _layers; }
    void SetLayers(std::vector<SoundLayer> layers) { _layers = std::move(layers); }
    // Seconds until the last layer has died away.
    float Length() const;

    static void Describe(TypeBuilder<SoundEffect>& type);

private:
    std::vector<SoundLayer> _layers;
};

// One instrument of a music loop. Each entry of `steps` is a note in
// semitones above the loop's root (shifted by whole octaves), one per step;
// a negative entry is a rest. A track shorter than the loop repeats.
struct MusicTrack {
    Waveform wave = Waveform::Triangle;
    float volume = 0.2f;
    std::int32_t octave = 0;
    // How much of its step a note sounds before it fades; above 1 it rings
    // into the next steps.
    float noteLength = 0.8f;
    float attack = 0.01f;
    float release = 0.1f;
    // Semitones the pitch falls over a note (a drum's thud), 0 for none.
    float pitchDrop = 0.0f;
    std::vector<std::int32_t> steps;
};

// A theme's music: tracks of steps at a tempo, rendered once into a loop
// whose end runs seamlessly into its start.
class MusicLoop final : public Asset {
public:
    float Tempo() const { return _tempo; }
    std::int32_t StepsPerBeat() const { return _stepsPerBeat; }
    std::int32_t RootNote() const { return _rootNote; }
    const std::vector<MusicTrack>& Tracks() const { return _tracks; }
    void SetTracks(std::vector<MusicTrack> tracks) { _tracks = std::move(tracks); }
    void SetTempo(float beatsPerMinute) { _tempo = beatsPerMinute; }

    // The longest track's steps: the loop's length in steps.
    std::size_t Steps() const;
    float StepSeconds() const { return 60.0f / (_tempo * static_cast<float>(_stepsPerBeat)); }
    float Length() const { return static_cast<float>(Steps()) * StepSeconds(); }

    static void Describe(TypeBuilder<MusicLoop>& type);

private:
    float _tempo = 100.0f;
    std::int32_t _stepsPerBeat = 2;
    // MIDI numbering: 57 is the A below middle C.
    std::int32_t _rootNote = 57;
    std::vector<MusicTrack> _tracks;
};

void RegisterAudioTypes();

}  // namespace Platform
