#include "engine/Random.h"

#include <cstdint>
#include <limits>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}

void Random::SeedFromOs() {
    std::random_device device;
    Generator().seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

// The draws are made here rather than by the standard distributions, whose results each standard library
// computes its own way: a seeded run draws the same on the desktop and in the browser build.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejecting the top of the range that does not divide evenly keeps every value equally likely.
    std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = Generator()();
    while (draw >= limit)
        draw = Generator()();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // 24 random bits over [0, 1], both ends included, as the range is.
    float unit = static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
    float v = minInclusive + (maxInclusive - minInclusive) * unit;
    return v > maxInclusive ? maxInclusive : v;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
