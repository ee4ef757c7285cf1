/*
 * Seeds come from one 64-bit generator held by the runtime's service and are handed to callers,
 * who draw from their own engines through the range helpers. Draws from those engines therefore
 * leave the seed sequence untouched.
 */
#include "platform/runtime/RandomSource.h"

#include <cmath>

#include "platform/runtime/Runtime.h"

namespace Platform {

RandomSource::RandomSource(Runtime&) {
    std::random_device entropy;
    _seeds.seed((static_cast<std::uint64_t>(entropy()) << 32) | entropy());
}

RandomSource& RandomSource::Of(Runtime& runtime) { return runtime.GetService<RandomSource>(); }

RandomSource& RandomSource::Current() { return Of(Runtime::Current()); }

void RandomSource::Seed(std::uint64_t seed) {
    _seed = seed;
    _seeds.seed(seed);
    _handedOut = 0;
}

std::uint32_t RandomSource::NextSeed() {
    ++_handedOut;
    // The upper 32 bits of one 64-bit draw become the seed, so _handedOut equals the number of
    // draws from _seeds.
    return static_cast<std::uint32_t>(_seeds() >> 32);
}

std::uint32_t RandomSeed() {
    if (Runtime::Exists()) return RandomSource::Current().NextSeed();
    return std::random_device{}();
}

float RandomRange(std::mt19937& engine, float low, float high) {
    // The negated comparison also sends a NaN bound here instead of into the distribution.
    if (!(high > low)) return low;
    // uniform_real_distribution leaves `high` out; the next float up puts it in.
    return std::uniform_real_distribution<float>(low, std::nextafter(high, INFINITY))(engine);
}

int RandomRange(std::mt19937& engine, int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(engine);
}

}  // namespace Platform
