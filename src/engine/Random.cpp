/*
 * Draws numbers from one shared 64-bit Mersenne Twister; reseeding it restarts the sequence for
 * every later draw.
 */
#include "engine/Random.h"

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

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // uniform_int_distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or
    // 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // uniform_real_distribution excludes its upper end, so the bound moves up one float to make
    // maxInclusive reachable; the clamp below catches overshoot.
    std::uniform_real_distribution<float> dist(minInclusive,
                                               std::nextafter(maxInclusive, maxInclusive + 1.0f));
    float v = dist(Generator());
    return v > maxInclusive ? maxInclusive : v;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
