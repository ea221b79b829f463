/*
 * Connects the widgets' resource interface to the font library for measuring and to SDL_image for
 * pictures. Decoded pixels are handed over in a shared SpriteImage, which makes its texture later.
 */
#include "engine/render/RenderUiResources.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderResources.h"

namespace engine {

void RenderUiResources::Install() {
    // The static instance outlives this call, and a repeated call installs the same pointer.
    static RenderUiResources resources;
    IUiResources::Install(&resources);
}

Vector2 RenderUiResources::MeasureText(std::string_view text, int size, bool bold, float wrapWidth,
                                       bool* brokeWord) {
    return FontLibrary::Measure(text, size, bold, wrapWidth, brokeWord);
}

DecodedPicture RenderUiResources::DecodePicture(const std::filesystem::path& file) {
    DecodedPicture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        picture.error = IMG_GetError();
        return picture;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the check below, so the failure path has nothing left to release.
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        picture.error = SDL_GetError();
        return picture;
    }
    picture.image = std::make_shared<SpriteImage>();
    // From here the SpriteImage owns the surface and frees it in its destructor.
    picture.image->surface = converted;
    picture.width = converted->w;
    picture.height = converted->h;
    return picture;
}

}  // namespace engine
