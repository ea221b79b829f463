#include "engine/render/RasterPool.h"

#include "engine/render/RenderResources.h"

namespace engine {

RasterPool::~RasterPool() {
    Clear();
}

void RasterPool::Clear() {
    for (Pooled& pooled : pool)
        Free(pooled);
}

void RasterPool::Free(Pooled& pooled) {
    if (pooled.texture != nullptr && pooled.generation == RendererGeneration::Current())
        SDL_DestroyTexture(pooled.texture);
    if (pooled.surface != nullptr)
        SDL_FreeSurface(pooled.surface);
    pooled.surface = nullptr;
    pooled.texture = nullptr;
}

void RasterPool::Keep(TextTexture& entry) {
    bool reusable = !entry.clipped && entry.generation == RendererGeneration::Current() &&
                    (entry.surface != nullptr || entry.texture != nullptr) && !entry.rasterText.empty();
    if (!reusable) {
        entry.Release();
        return;
    }
    if (pool.empty())
        pool.resize(SIZE);
    Pooled* slot = &pool.front();
    for (Pooled& pooled : pool) {
        if (pooled.surface == nullptr && pooled.texture == nullptr) {
            slot = &pooled;
            break;
        }
        if (pooled.keptAt < slot->keptAt)
            slot = &pooled;
    }
    Free(*slot);
    slot->text = entry.rasterText;
    slot->pixelSize = entry.pixelSize;
    slot->wrapPixels = entry.wrapPixels;
    slot->lineAlignment = entry.lineAlignment;
    slot->bold = entry.bold;
    slot->generation = entry.generation;
    slot->surface = entry.surface;
    slot->texture = entry.texture;
    slot->width = entry.width;
    slot->height = entry.height;
    slot->keptAt = ++clock;
    entry.surface = nullptr;
    entry.texture = nullptr;
}

bool RasterPool::Reuse(TextTexture& entry, const std::string& text, bool bold) {
    for (Pooled& pooled : pool) {
        if ((pooled.surface == nullptr && pooled.texture == nullptr) ||
            pooled.generation != entry.generation || pooled.pixelSize != entry.pixelSize ||
            pooled.wrapPixels != entry.wrapPixels || pooled.lineAlignment != entry.lineAlignment ||
            pooled.bold != bold || pooled.text != text)
            continue;
        // Only a raster that held its whole text was kept, and it still fits the window it is drawn in.
        if (pooled.width > entry.windowWidth || pooled.height > entry.windowHeight)
            continue;
        entry.surface = pooled.surface;
        entry.texture = pooled.texture;
        entry.width = pooled.width;
        entry.height = pooled.height;
        pooled.surface = nullptr;
        pooled.texture = nullptr;
        return true;
    }
    return false;
}

}  // namespace engine
