/*
 * Connects the UI's resource interface to the font library and the PNG reader, through a single
 * static instance that outlives every call to Install.
 */
#include "engine/render/RenderUiResources.h"

#include <SDL.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/PngReader.h"
#include "engine/render/RenderResources.h"

namespace engine {

void RenderUiResources::Install() {
    static RenderUiResources resources;
    IUiResources::Install(&resources);
}

Vector2 RenderUiResources::MeasureText(std::string_view text, int size, bool bold, float wrapWidth,
                                       bool* brokeWord) {
    return FontLibrary::Measure(text, size, bold, wrapWidth, brokeWord);
}

DecodedPicture RenderUiResources::DecodePicture(const std::filesystem::path& file) {
    DecodedPicture picture;
    SDL_Surface* converted = PngReader::Read(file, picture.error);
    if (converted == nullptr)
        return picture;
    picture.image = std::make_shared<SpriteImage>();
    // The SpriteImage now owns the surface and frees it with its last shared pointer. On a failed
    // read the image stays null and only the error is filled.
    picture.image->surface = converted;
    picture.width = converted->w;
    picture.height = converted->h;
    return picture;
}

}  // namespace engine
