/*
 * Caches rendered texts in a fixed number of slots, so that a text with the same content and
 * layout can share an existing raster. Keep stores a raster, Reuse hands one out, and both stamp
 * the slot from a running clock that decides which slot is overwritten next. Slots hold shared
 * pointers, so overwriting or clearing one leaves a raster alive while a text still holds it.
 */
#include "engine/render/RasterPool.h"

#include "engine/render/RenderResources.h"

namespace engine {

RasterPool::~RasterPool() {
    Clear();
}

void RasterPool::Clear() {
    for (Pooled& pooled : pool)
        pooled.raster.reset();
}

// The entry's generation, sizes, alignment and window must already describe the wanted text, as
// they are the search key along with text and bold.
std::size_t RasterPool::Find(const TextTexture& entry, const std::string& text, bool bold) const {
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Pooled& pooled = pool[i];
        if (!pooled.raster || pooled.generation != entry.generation || pooled.pixelSize != entry.pixelSize ||
            pooled.wrapPixels != entry.wrapPixels || pooled.lineAlignment != entry.lineAlignment ||
            pooled.bold != bold || pooled.text != text)
            continue;
        // Only a raster that held its whole text was kept, and it still fits the window it is drawn in.
        if (pooled.width > entry.windowWidth || pooled.height > entry.windowHeight)
            continue;
        return i;
    }
    return NONE;
}

void RasterPool::Keep(const TextTexture& entry) {
    bool reusable = !entry.clipped && entry.generation == RendererGeneration::Current() && entry.raster &&
                    !entry.rasterText.empty();
    if (!reusable)
        return;
    if (pool.empty())
        pool.resize(SIZE);
    // Picks the slot in one pass: the same raster is only restamped, else the first empty slot is
    // taken, else the one with the lowest stamp. Stopping at an empty slot misses no duplicate,
    // because slots fill from the front and Clear empties them all together.
    Pooled* slot = &pool.front();
    for (Pooled& pooled : pool) {
        if (pooled.raster == entry.raster) {
            pooled.keptAt = ++clock;
            return;
        }
        if (!pooled.raster) {
            slot = &pooled;
            break;
        }
        if (pooled.keptAt < slot->keptAt)
            slot = &pooled;
    }
    slot->text = entry.rasterText;
    slot->pixelSize = entry.pixelSize;
    slot->wrapPixels = entry.wrapPixels;
    slot->lineAlignment = entry.lineAlignment;
    slot->bold = entry.bold;
    slot->generation = entry.generation;
    slot->raster = entry.raster;
    slot->width = entry.width;
    slot->height = entry.height;
    slot->keptAt = ++clock;
}

bool RasterPool::Reuse(TextTexture& entry, const std::string& text, bool bold) {
    std::size_t found = Find(entry, text, bold);
    if (found == NONE)
        return false;
    Pooled& pooled = pool[found];
    entry.raster = pooled.raster;
    entry.width = pooled.width;
    entry.height = pooled.height;
    pooled.keptAt = ++clock;
    return true;
}

bool RasterPool::Has(const TextTexture& entry, const std::string& text, bool bold) const {
    return Find(entry, text, bold) != NONE;
}

std::size_t RasterPool::GetWaitingBytes() const {
    std::size_t bytes = 0;
    for (const Pooled& pooled : pool) {
        // A use count of 1 means the pool is the sole owner. Pixels take 4 bytes, so a 100 x 20
        // raster counts as 8000.
        if (pooled.raster && pooled.raster.use_count() == 1)
            bytes += static_cast<std::size_t>(pooled.width) * static_cast<std::size_t>(pooled.height) * 4;
    }
    return bytes;
}

}  // namespace engine
