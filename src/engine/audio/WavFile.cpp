/*
 * Walks the chunks of a WAV file by their own lengths and returns the first reason to refuse it,
 * or an empty string at the first data chunk that passes. The frame size from the format chunk is
 * carried along to judge the data chunk. Nothing is decoded, and no byte outside the span is read.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t Read32(const std::uint8_t* at) {
    // Little-endian whatever the machine. Each byte is widened before its shift, as a top byte of
    // 128 or more would overflow an int.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

}  // namespace

std::string WavFile::Check(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t HEADER = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    std::size_t at = HEADER;
    std::size_t frameBytes = 0;
    // A last chunk of odd length without its padding byte puts `at` one past the end, which simply
    // ends the loop.
    while (at + CHUNK_HEADER <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint64_t length = Read32(chunk + 4);
        const std::size_t room = bytes.size() - at - CHUNK_HEADER;
        const std::string name(reinterpret_cast<const char*>(chunk), 4);
        if (length > room)
            return "its \"" + name + "\" chunk claims " + std::to_string(length) +
                   " bytes where the file has " + std::to_string(room) + " left";
        if (name == "fmt ") {
            if (length < 16)
                return "its format chunk is " + std::to_string(length) + " bytes, fewer than 16";
            // Both fields lie in the 16 bytes just required: channels at offset 2, frame size at
            // 12.
            const std::uint16_t channels = Read16(chunk + CHUNK_HEADER + 2);
            const std::uint16_t blockAlign = Read16(chunk + CHUNK_HEADER + 12);
            if (channels == 0 || blockAlign == 0)
                return "its format names no channels or no sample frame size";
            frameBytes = blockAlign;
        } else if (name == "data") {
            if (frameBytes == 0)
                return "its data comes before any format chunk";
            if (length < frameBytes)
                return "its data holds no whole sample frame";
            return "";
        }
        // Chunks are padded to an even length.
        at += CHUNK_HEADER + static_cast<std::size_t>(length) + (length & 1);
    }
    return "it holds no data chunk";
}

}  // namespace engine
