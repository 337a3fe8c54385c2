#pragma once

#include <cstdint>

namespace Platform {

// A seedable pseudo-random generator with a fixed algorithm (xoshiro128**, seeded through
// SplitMix64), so a seed gives the same sequence on every platform, compiler and run.
// The engine owns one as its global generator; code that needs its own sequence makes another.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EEDu);

    void Seed(std::uint64_t seed);

    // A non-negative integer in [0, 2^31 - 1).
    int Next();
    // An integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // A double in [0, 1).
    double NextDouble();
    // A float in [0, 1].
    float Value();
    // A float in [min, max] (either order).
    float Range(float min, float max);
    // An integer in [min, max) as Next(min, max).
    int Range(int minInclusive, int maxExclusive) { return Next(minInclusive, maxExclusive); }

    std::uint32_t NextUInt32();

private:
    std::uint32_t Bounded(std::uint32_t range);
    std::uint32_t state_[4];
};

} // namespace Platform
