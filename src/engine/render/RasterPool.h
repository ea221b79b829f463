#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct TextTexture;

// Rasters of texts no longer shown, kept for the next text that shows the same (a list re-labelling its
// rows as it scrolls); the least recently kept goes first.
class RasterPool {
public:
    static constexpr std::size_t SIZE = 256;

    RasterPool() = default;
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Frees every kept raster; the renderer does so while its textures are still its own.
    void Clear();
    // Moves the entry's raster into the pool, or frees it when it cannot be reused.
    void Keep(TextTexture& entry);
    // Moves a pooled raster of this text into the entry; false when there is none.
    bool Reuse(TextTexture& entry, const std::string& text, bool bold);

private:
    struct Pooled {
        std::string text;
        int pixelSize = 0;
        int wrapPixels = 0;
        int lineAlignment = 0;
        bool bold = false;
        unsigned generation = 0;
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        unsigned long long keptAt = 0;
    };
    static void Free(Pooled& pooled);

    std::vector<Pooled> pool;
    unsigned long long clock = 0;
};

}  // namespace engine
