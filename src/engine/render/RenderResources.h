#pragma once

#include <memory>
#include <string>

#include <SDL.h>

namespace engine {

// Which renderer a cached texture belongs to: a texture made for an earlier renderer is stale.
class RendererGeneration {
public:
    static unsigned Current();
    static SDL_Renderer* CurrentRenderer();
    // A new renderer takes over; every texture of the previous one is stale.
    static void Begin(SDL_Renderer* renderer);
    static void End(SDL_Renderer* renderer);
};

// A laid-out text's pixels (white, the coverage in alpha) and their texture on the renderer that drew them;
// texts that show the same share one.
struct TextRaster {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    unsigned generation = 0;

    TextRaster() = default;
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;
    ~TextRaster();
};

// A text's raster and what it was rendered from.
struct TextTexture {
    std::shared_ptr<TextRaster> raster;
    unsigned generation = 0;
    unsigned textVersion = 0;
    int pixelSize = 0;
    int wrapPixels = 0;
    int lineAlignment = 0;
    int width = 0;
    int height = 0;
    // The part of the block the raster holds; a raster that holds all of it stays good for a larger window.
    int windowWidth = 0;
    int windowHeight = 0;
    int windowRow = 0;
    bool clipped = false;
    // What the raster shows, so it can be kept for another text that shows the same.
    std::string rasterText;
    bool bold = false;

    TextTexture() = default;
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;
    void Release() { raster.reset(); }
};

// A PNG picture: the decoded pixels and their texture on the current renderer.
struct SpriteImage {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    unsigned generation = 0;

    SpriteImage() = default;
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;
    ~SpriteImage();
    // The texture for the current renderer, made on first use.
    SDL_Texture* Texture();
};

}  // namespace engine
