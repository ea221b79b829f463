/*
 * Writes small PNG files into a temporary directory and checks what PngReader::Read makes of them.
 * Well-formed fixtures in five layouts must come back as 3 x 2 ARGB8888 surfaces with known
 * colours; damaged or missing ones must give a null surface and a non-empty error. A returned
 * surface belongs to the test, which frees it.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngReader.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PngReader;

// The pitch counts bytes, so the row offset is added before the cast and x then counts whole
// pixels. Only for surfaces of 4 bytes per pixel; x and y are not checked.
Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch)[x];
}

// A 3 x 2 file in one of PNG's layouts, written by libpng from 8-bit RGBA rows: red, green, blue over
// white, half-transparent grey, black, transparent.
void WriteFixture(const fs::path& file, png_uint_32 format) {
    const std::vector<png_byte> rgba{255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                                     255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0,   0};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows. A failed ASSERT returns from this helper only,
    // not from the calling test.
    ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr), 0) << image.message;
    if (format == PNG_FORMAT_RGBA)
        return;
    // Read back into the wanted layout and write that: gray, no alpha, colour map, 16 bits.
    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&back, file.c_str()), 0);
    // Set after begin_read, which fills in the file's own format, and before the size macros,
    // which depend on it: 16-bit RGBA needs 3 * 2 * 4 * 2 = 48 bytes.
    back.format = format;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(back));
    std::vector<png_byte> colormap(PNG_IMAGE_COLORMAP_SIZE(back));
    png_color background{255, 255, 255};
    ASSERT_NE(png_image_finish_read(&back, &background, pixels.data(), 0, colormap.data()), 0)
        << back.message;
    ASSERT_NE(png_image_write_to_file(&back, file.c_str(), 0, pixels.data(), 0, colormap.data()), 0)
        << back.message;
    png_image_free(&back);
}

TEST(PngReaderTest, EveryLayoutReadsAsArgbWithItsColours) {
    sorabi::test::TempDir temp;
    struct Case {
        const char* name;
        png_uint_32 format;
        // The pixel at (0, 0); gray-alpha holds red's grey level in all three channels.
        Uint32 red;
        Uint32 lastPixel;  // a transparent pixel keeps only its alpha of 0
    };
    const Case cases[] = {
        {"rgba", PNG_FORMAT_RGBA, 0xFFFF0000u, 0x00000000u},
        {"rgb", PNG_FORMAT_RGB, 0xFFFF0000u, 0xFFFFFFFFu},  // no alpha: composed over white
        {"gray-alpha", PNG_FORMAT_GA, 0xFF7E7E7Eu, 0x00000000u},
        {"16-bit", PNG_FORMAT_LINEAR_RGB_ALPHA, 0xFFFF0000u, 0x00000000u},
        {"palette", PNG_FORMAT_RGBA_COLORMAP, 0xFFFF0000u, 0x00000000u},
    };
    for (const Case& c : cases) {
        fs::path file = temp.Path() / (std::string(c.name) + ".png");
        WriteFixture(file, c.format);
        std::string error;
        SDL_Surface* surface = PngReader::Read(file, error);
        ASSERT_NE(surface, nullptr) << c.name << ": " << error;
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888) << c.name;
        // The size must hold before pixels are read, or (2, 1) could lie outside the surface.
        ASSERT_EQ(surface->w, 3) << c.name;
        ASSERT_EQ(surface->h, 2) << c.name;
        EXPECT_EQ(PixelAt(surface, 0, 0), c.red) << c.name;
        Uint32 last = PixelAt(surface, 2, 1);
        // With an expected alpha of 0 only the alpha is compared, so 0x00FFFFFF passes; an opaque
        // expectation such as 0xFFFFFFFF compares the whole pixel.
        EXPECT_EQ(c.lastPixel >> 24 == 0 ? last >> 24 : last, c.lastPixel) << c.name;
        // In gray-alpha, green and blue have become greys too.
        if (c.format != PNG_FORMAT_GA) {
            EXPECT_EQ(PixelAt(surface, 1, 0), 0xFF00FF00u) << c.name;
            EXPECT_EQ(PixelAt(surface, 2, 0), 0xFF0000FFu) << c.name;
        }
        SDL_FreeSurface(surface);
    }
}

TEST(PngReaderTest, ABrokenOrMissingFileIsRefusedWithItsReason) {
    sorabi::test::TempDir temp;
    fs::path good = temp.Path() / "good.png";
    WriteFixture(good, PNG_FORMAT_RGBA);
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A header claiming 20000 pixels across (IHDR's width field; its CRC no longer matches, and either
    // check refuses it before pixels are allocated).
    std::string huge = bytes;
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type. It is big-endian: 0x4E * 256 + 0x20 = 20000.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = static_cast<char>(0x4E);
    huge[19] = static_cast<char>(0x20);
    struct Case {
        const char* name;
        // A std::string, since PNG bytes include zeros that would end a C string early.
        std::string contents;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "not a picture at all\n"},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"huge", huge},
    };
    for (const Case& c : cases) {
        fs::path file = temp.Path() / (std::string(c.name) + ".png");
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Read opens it.
        std::ofstream(file, std::ios::binary) << c.contents;
        std::string error;
        SDL_Surface* surface = PngReader::Read(file, error);
        EXPECT_EQ(surface, nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    std::string error;
    EXPECT_EQ(PngReader::Read(temp.Path() / "missing.png", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
