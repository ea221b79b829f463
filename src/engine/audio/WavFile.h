#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The RIFF layout of a WAV file, checked before the decoder sees it. The decoder takes a chunk's own
// length at its word: a data chunk claiming 4 GB in a file of 129 bytes makes it reserve 4 GB first.
// Here every chunk must lie inside the file, a format chunk must come before the data, and the data
// must hold at least one sample frame.
class WavFile {
public:
    // Empty when the file may go to the decoder; otherwise why not, as a phrase for the log.
    static std::string Check(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
