/*
 * Checks that seeding makes a run repeatable and that the range helpers keep to their bounds. Each
 * runtime has a random source of its own, reached through Of, and the free function RandomSeed
 * draws from it without being given the runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"

namespace {

// Every call builds a fresh runtime, so two calls share no state but the seed. Equal lists mean
// equal values in equal order.
std::vector<std::uint32_t> SeedsOfARun(std::uint64_t seed) {
    Platform::Runtime runtime;
    Platform::RandomSource::Of(runtime).Seed(seed);
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.push_back(Platform::RandomSeed());
    return seeds;
}

TEST(RandomSource, TheSameSeedHandsOutTheSameSeedsInTheSameOrder) {
    EXPECT_EQ(SeedsOfARun(42), SeedsOfARun(42));
    EXPECT_NE(SeedsOfARun(42), SeedsOfARun(43));
}

TEST(RandomSource, UnseededRunsDiffer) {
    Platform::Runtime first;
    const std::uint32_t a = Platform::RandomSource::Of(first).NextSeed();
    const std::uint32_t b = Platform::RandomSource::Of(first).NextSeed();
    EXPECT_NE(a, b);
    // Seed was never called, so there is no seed to report.
    EXPECT_FALSE(Platform::RandomSource::Of(first).SeedInUse());
}

TEST(RandomSource, RangesFollowTheGamesRules) {
    std::mt19937 engine(5);
    // A float range includes both ends; an integer range excludes its top.
    EXPECT_EQ(Platform::RandomRange(engine, 2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Platform::RandomRange(engine, 3, 4), 3);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Platform::RandomRange(engine, 3, 3), 3);
    bool sawTop = false;
    // The highest value the range 0 to 2 can give is 1. The loop ends at the first one; missing it
    // in 20000 draws is practically impossible.
    for (int i = 0; i < 20000 && !sawTop; ++i) sawTop = Platform::RandomRange(engine, 0, 2) == 1;
    EXPECT_TRUE(sawTop);
    for (int i = 0; i < 1000; ++i) {
        const float value = Platform::RandomRange(engine, -1.0f, 1.0f);
        // An assertion that ends the test, so a broken range reports once and not up to a thousand
        // times.
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
