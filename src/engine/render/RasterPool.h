#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextRaster;
struct TextTexture;

// Rasters of texts, kept for every text that comes to show the same: a list re-labelling its rows as it
// scrolls, letter boxes passing a letter from one to another, a stage's letters made while its screen
// opens. A raster is shared, not copied, while two texts show it; the least recently kept goes first.
class RasterPool {
public:
    static constexpr std::size_t SIZE = 256;

    RasterPool() = default;
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Lets go of every kept raster; the renderer does so while its textures are still its own.
    void Clear();
    // Keeps the entry's raster for the texts that come to show what it shows, when it holds all of it.
    void Keep(const TextTexture& entry);
    // Gives the entry a kept raster of this text; false when there is none that fits its window.
    bool Reuse(TextTexture& entry, const std::string& text, bool bold);
    // Whether a raster of this text, made as for the entry, is kept.
    bool Has(const TextTexture& entry, const std::string& text, bool bold) const;
    // Bytes of the kept rasters no text shows now: what the pool holds for later.
    std::size_t GetWaitingBytes() const;

private:
    struct Pooled {
        std::string text;
        int pixelSize = 0;
        int wrapPixels = 0;
        int lineAlignment = 0;
        bool bold = false;
        unsigned generation = 0;
        std::shared_ptr<TextRaster> raster;
        int width = 0;
        int height = 0;
        unsigned long long keptAt = 0;
    };
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    // The slot of a kept raster of this text that fits the entry, or NONE.
    std::size_t Find(const TextTexture& entry, const std::string& text, bool bold) const;

    std::vector<Pooled> pool;
    unsigned long long clock = 0;
};

}  // namespace engine
