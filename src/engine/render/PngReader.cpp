/*
 * Decodes a PNG in libpng's two simplified steps: the header first, then the pixels straight into
 * a new SDL surface. Between them the size is checked and the output layout chosen, and every
 * failure path frees the libpng state and sets the error.
 */
#include "engine/render/PngReader.h"

#include <png.h>

namespace engine {

SDL_Surface* PngReader::Read(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels, more than " + std::to_string(MAX_SIDE) + " on a side";
        png_image_free(&image);
        return nullptr;
    }
    // ARGB8888 lies in memory as B, G, R, A on this byte order.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the pixel layout below assumes little-endian pixels");
    // Set after the header is read and before the pixels are, so libpng converts whatever the file
    // holds to this one layout.
    image.format = PNG_FORMAT_BGRA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // With 8-bit channels libpng's row stride counts bytes, the same unit as SDL's pitch, so
    // padded rows line up.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace engine
