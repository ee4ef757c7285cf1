/*
 * Renders sounds from descriptions and packs them as WAVE data. Both Synthesize overloads set up a
 * silent float mix, add a voice to it for each layer or sounding note through AddVoice, and hand
 * the sum to ToSamples, which limits it and converts it to 16 bits. AddVoice multiplies Wave by
 * Envelope sample by sample. A single NoiseSource serves a whole render, so adding or reordering
 * noise voices changes the noise that later ones get.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoundAssets.h"

namespace Platform {

namespace {

// Repeatable noise: the same effect sounds the same in every run.
class NoiseSource {
public:
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on; a signed state
        // would overflow.
        _state = _state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0, and the largest value
        // stays just below 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t _state = 0x2545F491u;
};

// One cycle's value at `phase` in [0, 1).
float Wave(Waveform wave, float phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
        case Waveform::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        // Noise ignores the phase and draws a new value per sample, so a voice's frequencies do
        // not affect it.
        case Waveform::Noise: return noise.Next();
    }
    return 0.0f;
}

// Rises over `attack`, holds until `hold` ends, then fades over `release`.
float Envelope(float t, float attack, float hold, float release) {
    if (t < 0.0f) return 0.0f;
    if (attack > 0.0f && t < attack) return t / attack;
    // `hold` is counted from the start of the voice, so the attack is part of it and not added to
    // it.
    if (t <= hold) return 1.0f;
    if (release <= 0.0f) return 0.0f;
    const float fade = 1.0f - (t - hold) / release;
    // Squaring makes the fade drop quickly and then level out: halfway through the release the
    // gain is 0.25.
    return fade > 0.0f ? fade * fade : 0.0f;
}

// A voice of `seconds` + `release`, pitch gliding geometrically from one
// frequency to the other over the sounding part, added into `mix` at
// `first` (wrapping round when `wrap`).
struct Voice {
    Waveform wave;
    float fromHz, toHz;
    float seconds, attack, release;
    float volume;
};

void AddVoice(std::vector<float>& mix, std::size_t first, const Voice& voice, std::int32_t rate, bool wrap,
              NoiseSource& noise) {
    const float total = voice.seconds + voice.release;
    const auto count = static_cast<std::size_t>(std::ceil(total * static_cast<float>(rate)));
    const float dt = 1.0f / static_cast<float>(rate);
    // The division needs a `fromHz` other than zero.
    const float ratio = voice.toHz / voice.fromHz;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        // Without wrapping, the part of a voice past the end of the mix is dropped. With it, the
        // modulo carries on from the start, as often as the voice's length requires; the empty
        // check keeps the modulo from dividing by zero.
        if (at >= mix.size()) {
            if (!wrap || mix.empty()) break;
            at %= mix.size();
        }
        const float t = static_cast<float>(i) * dt;
        const float glide = voice.seconds > 0.0f ? std::min(t / voice.seconds, 1.0f) : 1.0f;
        // Equal steps in time give equal musical intervals: from 880 to 440 Hz the midpoint is
        // about 622 Hz, not 660.
        const float hz = ratio == 1.0f ? voice.fromHz : voice.fromHz * std::pow(ratio, glide);
        mix[at] +=
            voice.volume * Envelope(t, voice.attack, voice.seconds, voice.release) * Wave(voice.wave, phase, noise);
        // Adding up the phase sample by sample keeps the wave continuous while the pitch glides.
        // Dropping the whole cycles keeps it in the range Wave expects.
        phase += hz * dt;
        phase -= std::floor(phase);
    }
}

// Above full scale the mix is bent back smoothly rather than clipped hard.
SampleBuffer ToSamples(const std::vector<float>& mix, std::int32_t rate) {
    SampleBuffer buffer;
    buffer.rate = rate;
    buffer.samples.reserve(mix.size());
    for (const float value : mix) {
        const float size = std::abs(value);
        // The curve meets the straight part at 0.8 with the same slope, 0.2 * 5 = 1, so there is
        // no kink. A value of 1.0 becomes about 0.95, and nothing exceeds 1.0, so the product
        // below fits 16 bits.
        const float bent = size <= 0.8f ? value : std::copysign(0.8f + 0.2f * std::tanh((size - 0.8f) * 5.0f), value);
        buffer.samples.push_back(static_cast<std::int16_t>(std::lround(bent * 32767.0f)));
    }
    return buffer;
}

// Equal temperament: note 69 is 440 Hz and 12 notes more double it. Fractions of a note are
// allowed.
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

}  // namespace

SampleBuffer Synthesize(const SoundEffect& effect, std::int32_t rate) {
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(effect.Length() * static_cast<float>(rate))), 0.0f);
    NoiseSource noise;
    for (const SoundLayer& layer : effect.Layers())
        AddVoice(mix, static_cast<std::size_t>(layer.start * static_cast<float>(rate)),
                 {layer.wave, layer.fromHz, layer.toHz, layer.duration, layer.attack, layer.release, layer.volume},
                 rate, false, noise);
    return ToSamples(mix, rate);
}

SampleBuffer Synthesize(const MusicLoop& loop, std::int32_t rate) {
    const std::size_t steps = loop.Steps();
    const double stepSeconds = loop.StepSeconds();
    // Rounding the whole length once, in double, keeps per-step errors from adding up: 16 steps of
    // 0.125 s at 22050 make 44100 samples, though one step is 2756.25.
    std::vector<float> mix(static_cast<std::size_t>(std::llround(static_cast<double>(steps) * stepSeconds * rate)),
                           0.0f);
    NoiseSource noise;
    for (const MusicTrack& track : loop.Tracks()) {
        if (track.steps.empty()) continue;
        for (std::size_t step = 0; step < steps; ++step) {
            // A track shorter than the loop repeats: with 8 entries in a loop of 16 steps, step 10
            // plays entry 2. Negative entries are rests.
            const std::int32_t note = track.steps[step % track.steps.size()];
            if (note < 0) continue;
            const float pitch = static_cast<float>(loop.RootNote() + 12 * track.octave + note);
            const float seconds = static_cast<float>(stepSeconds) * track.noteLength;
            AddVoice(mix, static_cast<std::size_t>(std::llround(static_cast<double>(step) * stepSeconds * rate)),
                     {track.wave, NoteHz(pitch), NoteHz(pitch - track.pitchDrop), seconds, track.attack, track.release,
                      track.volume},
                     rate, true, noise);
        }
    }
    return ToSamples(mix, rate);
}

std::vector<std::uint8_t> WaveFile(const SampleBuffer& buffer) {
    std::vector<std::uint8_t> file;
    // Shifting the bytes out lowest first gives the little-endian order of RIFF on any host.
    const auto put32 = [&file](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto put16 = [&file](std::uint16_t value) {
        file.push_back(static_cast<std::uint8_t>(value));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    const auto tag = [&file](const char* text) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(text[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(buffer.rate);
    file.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for the form name, 24 for the format
    // chunk, 8 for the data header, then the samples. Three samples make 42.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // integer PCM
    put16(1);  // mono
    put32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample format.
    put32(rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (const std::int16_t sample : buffer.samples) put16(static_cast<std::uint16_t>(sample));
    return file;
}

}  // namespace Platform
