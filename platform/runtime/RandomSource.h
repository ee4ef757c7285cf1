#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace Platform {

class Runtime;

// Where every random draw of a run starts. Each user keeps a generator of its
// own and seeds it from here when it is made; objects are made in the same
// order on every run of the same content and input, so seeding this source
// once (the game's --seed) makes every draw of the run repeatable. Unseeded,
// it starts from the operating system's entropy, so plays differ.
class RandomSource {
public:
    explicit RandomSource(Runtime& runtime);

    static RandomSource& Of(Runtime& runtime);
    // The source of the one runtime that exists (Runtime::Current()).
    static RandomSource& Current();

    // Restarts the sequence of seeds handed out from `seed`.
    void Seed(std::uint64_t seed);
    // The seed given to Seed, if any: a repeatable run can print it.
    std::optional<std::uint64_t> SeedInUse() const { return _seed; }

    // A seed for a generator of the caller's own.
    std::uint32_t NextSeed();
    // Seeds handed out since the last Seed (or since it was made): a replay that runs without something that
    // drew one (the bot) draws as many to stay in step.
    std::uint64_t SeedsHandedOut() const { return _handedOut; }
    // A generator seeded by NextSeed.
    std::mt19937 NewEngine() { return std::mt19937(NextSeed()); }

private:
    std::mt19937_64 _seeds;
    std::optional<std::uint64_t> _seed;
    std::uint64_t _handedOut = 0;
};

// A seed for a generator of the caller's own, from the current runtime's
// source; from the operating system's entropy when no runtime exists (a
// content tool making a default object).
std::uint32_t RandomSeed();

// A float in [low, high], both ends included.
float RandomRange(std::mt19937& engine, float low, float high);
// An integer in [low, high), high excluded; `low` when the range is empty.
int RandomRange(std::mt19937& engine, int low, int high);

}  // namespace Platform
