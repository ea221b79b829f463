#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// Writes surfaces as PNG with fast compression: a screenshot is written on the way out of a run, and
// the best ratio costs six times as long for a file a quarter smaller.
class PngWriter {
public:
    static constexpr int COMPRESSION_LEVEL = 1;

    // Writes through a temporary file beside the target, so a failed write leaves whatever was there
    // before; false with the reason in `error`.
    static bool Write(const SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
