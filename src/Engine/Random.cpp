/*
 * Turns one 64-bit seed into a repeatable stream of draws. Seeding expands it into two state
 * words, every draw of bits advances both, and the floats, integers and points are made from those
 * bits, so the number and order of calls decide what later calls return.
 */
#include "Engine/Random.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr std::uint32_t kValueSteps = (1u << 24) - 1;  // exact in a float

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    state_[0] = SplitMix64(mix);
    state_[1] = SplitMix64(mix);
}

// xoroshiro128+
std::uint64_t Random::NextBits() {
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = RotateLeft(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = RotateLeft(s1, 37);
    return result;
}

float Random::Value() {
    // The top 24 bits of xoroshiro128+ (its best ones), over 2^24 - 1 steps: 0 and 1 both occur.
    const auto bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / static_cast<float>(kValueSteps);
}

float Random::Range(float min, float max) {
    const float unit = Value();
    // A unit of exactly 1 gives max itself, since min + (max - min) can round to another float.
    if (unit >= 1.0f) {
        return max;
    }
    const float value = min + unit * (max - min);
    // Rounding must not carry a draw past the far end.
    if (min <= max) {
        return value > max ? max : value;
    }
    return value < max ? max : value;
}

int Random::Range(int min, int max) {
    // An empty range returns before drawing, so the sequence stays where it was.
    if (max <= min) {
        return min;
    }
    // Widened before subtracting, because the distance between two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t top = NextBits() >> 32;
    // Scales 32 random bits into [0, span) without a division: top = 2^31 with span = 6 gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>((top * span) >> 32));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
