/*
 * Expands a 64-bit seed into four 32-bit words of state and steps them to make numbers. NextUInt32
 * is the one place that steps the state, and the other draws shape its output. Repeating a
 * sequence needs the same calls in the same order, since methods use up different numbers of
 * steps.
 */
#include "platform/core/Random.h"

namespace Platform {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

Random::Random(std::uint64_t seed) : state_{} { Seed(seed); }

// SplitMix64 moves x on at each call and maps different inputs to different results, so a and b
// cannot both be 0; an all-zero state would yield zeros forever.
void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt32() {
    const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

// Lemire's unbiased bounded integer.
std::uint32_t Random::Bounded(std::uint32_t range) {
    // The high half of the product is the result. Draws whose low half is below 2^32 mod range are
    // repeated to even out the odds: for range 3 the threshold is 1, so a draw of 0 is rejected. A
    // range of 0 skips the division and gives 0.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Next() { return static_cast<int>(Bounded(0x7FFFFFFFu)); }

int Random::Next(int maxExclusive) {
    return maxExclusive <= 0 ? 0 : static_cast<int>(Bounded(static_cast<std::uint32_t>(maxExclusive)));
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span can exceed an int: from -2000000000 to 2000000000 it is
    // 4000000000.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Bounded(range));
}

double Random::NextDouble() {
    // 53 random bits over 2^53.
    const std::uint64_t hi = NextUInt32() >> 5;
    const std::uint64_t lo = NextUInt32() >> 6;
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

float Random::Value() { return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace Platform
