#pragma once

#include <cstdint>

namespace engine {

// The one global pseudo-random generator. Seeded from the OS at first use; tests may seed it.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static void SeedFromOs();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
