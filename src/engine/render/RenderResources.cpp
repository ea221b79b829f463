/*
 * Tracks the current renderer with a generation number and uses it to decide whether a cached
 * texture may still be touched. Begin and End both advance the number, so textures stamped earlier
 * no longer match: destructors merely forget them, and SpriteImage makes a new one from its
 * surface. Surfaces do not depend on a renderer and are freed regardless.
 */
#include "engine/render/RenderResources.h"

namespace engine {

namespace {

struct GenerationState {
    unsigned generation = 0;
    SDL_Renderer* renderer = nullptr;
};

GenerationState& State() {
    static GenerationState state;
    return state;
}

// Textures of a renderer that is gone were freed with it.
void DestroyIfCurrent(SDL_Texture*& texture, unsigned generation) {
    if (texture != nullptr && generation == State().generation && State().renderer != nullptr)
        SDL_DestroyTexture(texture);
    texture = nullptr;
}

}  // namespace

unsigned RendererGeneration::Current() {
    return State().generation;
}

SDL_Renderer* RendererGeneration::CurrentRenderer() {
    return State().renderer;
}

void RendererGeneration::Begin(SDL_Renderer* renderer) {
    ++State().generation;
    State().renderer = renderer;
}

void RendererGeneration::End(SDL_Renderer* renderer) {
    // A late End for a renderer that has already been replaced must not retire its successor's
    // textures.
    if (State().renderer == renderer) {
        State().renderer = nullptr;
        ++State().generation;
    }
}

TextRaster::~TextRaster() {
    DestroyIfCurrent(texture, generation);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
}

SpriteImage::~SpriteImage() {
    DestroyIfCurrent(texture, generation);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
}

SDL_Texture* SpriteImage::Texture() {
    if (surface == nullptr || RendererGeneration::CurrentRenderer() == nullptr)
        return nullptr;
    if (texture != nullptr && generation == RendererGeneration::Current())
        return texture;
    // A stale pointer is overwritten without being destroyed, as it went with its renderer. If
    // creation fails the texture stays null and the next call tries again.
    texture = SDL_CreateTextureFromSurface(RendererGeneration::CurrentRenderer(), surface);
    generation = RendererGeneration::Current();
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace engine
