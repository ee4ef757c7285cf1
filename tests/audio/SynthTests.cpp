// The synthesiser renders what the level data writes: layers where and as
// long as they say, pitches that glide, loops without a seam, and files the
// mixer's decoder reads back as written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/SoundAssets.h"
#include "platform/audio/Synth.h"

using Platform::MusicLoop;
using Platform::MusicTrack;
using Platform::SampleBuffer;
using Platform::SoundEffect;
using Platform::SoundLayer;
using Platform::Waveform;

namespace {
// A low rate keeps the tests quick and the sample counts easy to work out by hand: 0.1 s is 800
// samples, and one cycle of 200 Hz is 40.
constexpr int rate = 8000;

// Wraps the layers in an effect of their own and renders it at the test rate, so a test sets only
// the layer fields it is about and leaves the rest at their defaults.
SampleBuffer Render(std::vector<SoundLayer> layers) {
    SoundEffect effect;
    effect.SetLayers(std::move(layers));
    return Platform::Synthesize(effect, rate);
}

// The largest distance from zero over [from, to) seconds, on the 16 bit scale where 32767 is full.
// Samples are widened to int before abs, so -32768 gives 32768. The end is clipped to the buffer,
// and a window wholly past it gives 0.
int Peak(const SampleBuffer& buffer, double from, double to) {
    int peak = 0;
    const auto first = static_cast<std::size_t>(from * buffer.rate);
    const auto last = std::min(buffer.samples.size(), static_cast<std::size_t>(to * buffer.rate));
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(static_cast<int>(buffer.samples[i])));
    return peak;
}

// Rising zero crossings a second over [from, to): the pitch of a plain wave.
double Pitch(const SampleBuffer& buffer, double from, double to) {
    int crossings = 0;
    const auto first = static_cast<std::size_t>(from * buffer.rate);
    const auto last = std::min(buffer.samples.size(), static_cast<std::size_t>(to * buffer.rate));
    // Starts one past the first sample because each turn looks back at i - 1, which at index 0
    // would lie before the buffer.
    for (std::size_t i = first + 1; i < last; ++i)
        if (buffer.samples[i - 1] < 0 && buffer.samples[i] >= 0) ++crossings;
    // Divides by the window asked for, not the clipped one, so a window running past the end of
    // the buffer would read too low.
    return crossings / (to - from);
}
}  // namespace

// The release comes after the duration, not out of it: 0.2 s of delay, 0.1 s of sound and 0.05 s
// of fade make the 0.35 s expected.
TEST(Synth, AnEffectLastsUntilItsLastLayerHasFadedAndIsSilentWhereNoLayerSounds) {
    SoundLayer late;
    late.start = 0.2f;
    late.duration = 0.1f;
    late.attack = 0.0f;
    late.release = 0.05f;
    late.volume = 0.5f;
    const SampleBuffer buffer = Render({late});
    EXPECT_EQ(buffer.rate, rate);
    EXPECT_NEAR(buffer.Seconds(), 0.35, 2.0 / rate);
    EXPECT_EQ(Peak(buffer, 0.0, 0.2), 0) << "sound before the layer starts";
    // With no attack the layer is at full volume from its start, so the peak should be half of
    // full scale, about 16384, give or take 655.
    EXPECT_NEAR(Peak(buffer, 0.2, 0.3), 0.5 * 32767, 0.02 * 32767);
}

TEST(Synth, EveryWaveSoundsAtItsPitchAndVolume) {
    struct Case {
        Waveform wave;
        bool pitched;
    } cases[] = {{Waveform::Sine, true},
                 {Waveform::Triangle, true},
                 {Waveform::Square, true},
                 {Waveform::Saw, true},
                 {Waveform::Noise, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        SoundLayer layer;
        layer.wave = c.wave;
        layer.fromHz = layer.toHz = 200.0f;
        layer.duration = 0.5f;
        layer.attack = 0.0f;
        layer.volume = 0.4f;
        const SampleBuffer buffer = Render({layer});
        EXPECT_NEAR(Peak(buffer, 0.0, 0.5), 0.4 * 32767, 0.03 * 32767);
        // The window leaves out 0.05 s at each end of the layer. At 200 Hz it holds 80 crossings
        // in 0.4 s, and the margin of 5 Hz allows two more or fewer.
        if (c.pitched)
            EXPECT_NEAR(Pitch(buffer, 0.05, 0.45), 200.0, 5.0);
        else
            EXPECT_GT(Pitch(buffer, 0.05, 0.45), 600.0) << "noise should cross far more often than a tone";
    }
}

TEST(Synth, APitchGlidesFromItsStartToItsEnd) {
    SoundLayer layer;
    layer.fromHz = 100.0f;
    layer.toHz = 400.0f;
    layer.duration = 1.0f;
    const SampleBuffer buffer = Render({layer});
    // The expected figures are averages of a glide by equal ratios, 100 * 4^t Hz: about 107 over
    // the first tenth of a second and 373 over the last. One crossing in so short a window counts
    // for 10 Hz, hence the wide margins.
    EXPECT_NEAR(Pitch(buffer, 0.0, 0.1), 107.0, 12.0);
    EXPECT_NEAR(Pitch(buffer, 0.9, 1.0), 373.0, 25.0);
}

TEST(Synth, LayersAboveFullScaleBendBackInsteadOfWrapping) {
    SoundLayer loud;
    loud.wave = Waveform::Square;
    loud.fromHz = loud.toHz = 100.0f;  // a half cycle of 40 samples
    loud.duration = 0.2f;
    loud.volume = 1.0f;
    // Three square waves in step add up to three times full scale, so the sum has to be brought
    // back into 16 bits, yet still come out loud on both sides of zero.
    const SampleBuffer buffer = Render({loud, loud, loud});
    const auto [low, high] = std::minmax_element(buffer.samples.begin(), buffer.samples.end());
    EXPECT_GT(*high, 30000);
    EXPECT_LT(*low, -30000);
    // A wrapped sum would flip sign inside a half cycle of the square.
    for (std::size_t i = 1; i < 38; ++i) EXPECT_GT(buffer.samples[i], 0) << i;
}

TEST(Synth, NoiseIsTheSameEveryTime) {
    SoundLayer noise;
    noise.wave = Waveform::Noise;
    noise.duration = 0.1f;
    // Two separate renders must agree sample for sample, so the noise may not depend on anything
    // an earlier call left behind.
    EXPECT_EQ(Render({noise}).samples, Render({noise}).samples);
}

TEST(Synth, ALoopLastsItsStepsAndANoteRingingPastTheEndSoundsAgainAtTheStart) {
    MusicLoop loop;
    loop.SetTempo(120.0f);  // two steps a beat: a quarter second each
    MusicTrack track;
    track.wave = Waveform::Sine;
    track.volume = 0.5f;
    track.attack = 0.0f;
    track.release = 0.0f;
    track.noteLength = 2.0f;  // half a second
    // A rest, then one note on the last of four steps.
    track.steps = {-1, -1, -1, 0};
    loop.SetTracks({track});
    const SampleBuffer buffer = Platform::Synthesize(loop, rate);
    EXPECT_NEAR(buffer.Seconds(), 1.0, 1.0 / rate);
    EXPECT_GT(Peak(buffer, 0.0, 0.2), 0.4 * 32767) << "the note's tail is missing from the loop's start";
    EXPECT_EQ(Peak(buffer, 0.3, 0.7), 0) << "sound where every step rests";
    EXPECT_GT(Peak(buffer, 0.8, 1.0), 0.4 * 32767);
    // The default root, note 57, is the A of 220 Hz.
    EXPECT_NEAR(Pitch(buffer, 0.76, 1.0), 220.0, 10.0);
}

TEST(Synth, TheWaveFileDecodesToTheSamplesWritten) {
    SoundLayer layer;
    layer.duration = 0.05f;
    const SampleBuffer buffer = Render({layer});
    const std::vector<std::uint8_t> file = Platform::WaveFile(buffer);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The stream reads straight from the vector, which must stay alive until the load is done. The
    // argument 1 has SDL close the stream itself.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &data, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, rate);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // Two bytes a sample. This has to stop the test on a mismatch, because the memcpy below writes
    // that many bytes into a vector sized by the samples.
    ASSERT_EQ(length, buffer.samples.size() * 2);
    std::vector<std::int16_t> decoded(buffer.samples.size());
    std::memcpy(decoded.data(), data, length);
    SDL_FreeWAV(data);
    EXPECT_EQ(decoded, buffer.samples);
}
