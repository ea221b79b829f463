/*
 * Encodes a surface as a PNG and puts it in place only once it is complete. Write brings the
 * pixels to ARGB8888, opens a ".part" file and hands both to Encode, which drives libpng. A libpng
 * error comes back to Encode by a jump and reaches the caller as text carried in a WriteContext.
 * The temporary file is closed before it is renamed over the target or removed.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Lives in Write's frame, outside the one the error jump unwinds to, so the message survives the
// jump.
struct WriteContext {
    std::string message;
};

// libpng requires that its error handler does not return, so this saves the text and jumps to the
// setjmp in Encode.
void OnPngError(png_structp png, png_const_charp message) {
    if (auto* context = static_cast<WriteContext*>(png_get_error_ptr(png)))
        context->message = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Kept apart from the caller so nothing with a destructor lives in the frame setjmp returns to.
bool Encode(std::FILE* out, const SDL_Surface* surface, WriteContext& context) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning);
    if (png == nullptr) {
        context.message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A null info fails before setjmp is reached; a later libpng error lands here as a nonzero
    // setjmp. Both share one cleanup, and an empty message means the handler did not run with a
    // text.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        if (context.message.empty())
            context.message = "out of memory";
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, PngWriter::COMPRESSION_LEVEL);
    // One cheap filter: adaptive filtering tries all five on every row and costs more than it saves here.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // ARGB8888 lies in memory as B, G, R, A on this byte order.
    png_set_bgr(png);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4 bytes.
        auto* row = static_cast<png_bytep>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::Write(const SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        error = "there is no picture to write";
        return false;
    }
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the row layout below assumes little-endian pixels");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(nullptr, SDL_FreeSurface);
    // The copy is owned by converted and surface is redirected to it, so the caller's picture
    // stays as it was.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(
            SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            error = std::string("cannot convert the picture: ") + SDL_GetError();
            return false;
        }
        surface = converted.get();
    }
    // Appending keeps the whole name, so "shot.png" becomes "shot.png.part" in the same directory,
    // where a rename needs no copy.
    std::filesystem::path temporary = file;
    temporary += ".part";
    WriteContext context;
    bool written = false;
    {
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(temporary.c_str(), "wb"));
        if (!out) {
            error = std::generic_category().message(errno);
            return false;
        }
        bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(const_cast<SDL_Surface*>(surface)) == 0;
        written = Encode(out.get(), surface, context);
        if (locked)
            SDL_UnlockSurface(const_cast<SDL_Surface*>(surface));
        // Buffered bytes may fail only now, for example on a full disk. FileCloser ignores what
        // fclose returns, so the flush has to be checked here.
        if (written && (std::fflush(out.get()) != 0 || std::ferror(out.get()) != 0)) {
            context.message = std::generic_category().message(errno);
            written = false;
        }
    }
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temporary, file, ec);
        if (!ec)
            return true;
        // Kept before the remove below, which overwrites ec.
        context.message = ec.message();
    }
    std::filesystem::remove(temporary, ec);
    error = context.message;
    return false;
}

}  // namespace engine
