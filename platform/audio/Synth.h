#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

class MusicLoop;
class SoundEffect;

// Mono 16-bit samples at a rate of their own; the mixer converts them to
// the device's format and rate.
struct SampleBuffer {
    std::int32_t rate = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// The rate the project's sounds are made at: they are bright, short and
// simple, and the mixer resamples them.
inline constexpr std::int32_t synthRate = 22050;

// Renders the effect's layers, mixed and kept within full scale.
SampleBuffer Synthesize(const SoundEffect& effect, std::int32_t rate = synthRate);
// Renders one pass of the loop; notes that ring past its end sound again
// at its start, so that played round and round it has no seam.
SampleBuffer Synthesize(const MusicLoop& loop, std::int32_t rate = synthRate);

// The buffer as a RIFF WAVE file in memory, the form the mixer decodes.
std::vector<std::uint8_t> WaveFile(const SampleBuffer& buffer);

}  // namespace Platform
