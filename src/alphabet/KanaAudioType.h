#pragma once

#include <cstdint>

// The voice of a clip set.
enum class KanaAudioType : std::int32_t {
    Male = 1,
    Female = 2,
};
