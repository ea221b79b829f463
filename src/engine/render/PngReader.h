#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// Reads PNG files (any colour type, bit depth, palette or transparency) into ARGB8888 surfaces through
// libpng, which the screenshots already use: the game reads no other picture format.
class PngReader {
public:
    // A picture larger than this on a side is refused before its pixels are allocated.
    static constexpr unsigned MAX_SIDE = 16384;

    // The new surface (the caller frees it), or nullptr with the reason in `error`.
    static SDL_Surface* Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
