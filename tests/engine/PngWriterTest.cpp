/*
 * Writes surfaces with PngWriter::Write, loads the files back and compares pixels, then checks
 * that failed writes report a reason and leave existing files alone. Files go under the fixture's
 * DataDir(). Loaded images pass through Load, which brings them to ARGB8888 so that Pixel can read
 * them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include "support/PngFiles.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/PngWriter.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PngWriter;

// Lets SurfacePtr free its surface even when a failed ASSERT leaves the test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns a reference so that Pattern can write through it and the tests read. The surface must
// have 4 bytes per pixel and outlive the reference.
Uint32& Pixel(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// Every channel distinct per pixel, translucent ones included, so a swapped channel shows.
SurfacePtr Pattern() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Alpha falls from 255 to 95 over the five rows, and the other channels stay within
            // 200, so no channel spills into its neighbour. At (2, 1) the pixel is 0xD73C3203.
            Uint32 a = 255 - static_cast<Uint32>(y * 40);
            Pixel(surface.get(), x, y) = (a << 24) | (static_cast<Uint32>(x * 30) << 16) |
                                         (static_cast<Uint32>(y * 50) << 8) | static_cast<Uint32>(x + y);
        }
    }
    return surface;
}

SurfacePtr Load(const fs::path& file) {
    SurfacePtr loaded(sorabi::test::LoadPng(file));
    if (!loaded)
        return nullptr;
    // The conversion makes a new surface; the one first loaded is freed on return.
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

class PngWriterTest : public sorabi::test::EngineTest {};

TEST_F(PngWriterTest, ThePixelsComeBackAsTheyWereWritten) {
    SurfacePtr pattern = Pattern();
    fs::path file = DataDir() / "pattern.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(pattern.get(), file, error)) << error;
    SurfacePtr loaded = Load(file);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->w, 7);
    ASSERT_EQ(loaded->h, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(Pixel(loaded.get(), x, y), Pixel(pattern.get(), x, y)) << x << "," << y;
    }
    EXPECT_FALSE(fs::exists(DataDir() / "pattern.png.part"));
}

TEST_F(PngWriterTest, OtherPixelFormatsAreConvertedFirst) {
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(rgb.get(), nullptr, SDL_MapRGB(rgb->format, 0x12, 0x34, 0x56));
    fs::path file = DataDir() / "rgb.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(rgb.get(), file, error)) << error;
    SurfacePtr loaded = Load(file);
    ASSERT_TRUE(loaded);
    // RGB24 carries no alpha, so the pixel must come back opaque, with red, green and blue in
    // their places.
    EXPECT_EQ(Pixel(loaded.get(), 2, 1), 0xFF123456u);
}

// A write that cannot finish says why and leaves what was at the target, and no stray temporary file.
TEST_F(PngWriterTest, AFailedWriteSaysWhyAndKeepsWhatWasThere) {
    SurfacePtr pattern = Pattern();
    // A directory stands where the second case wants its file; the text inside shows afterwards
    // whether it survived.
    fs::create_directories(DataDir() / "taken");
    std::ofstream(DataDir() / "taken" / "keep.txt") << "kept";
    struct Case {
        fs::path target;
        const char* reason;
    };
    for (const auto& [target, reason] :
         {Case{DataDir() / "no" / "such" / "dir.png", "No such file or directory"},
          Case{DataDir() / "taken", "Is a directory"}}) {
        std::string error;
        EXPECT_FALSE(PngWriter::Write(pattern.get(), target, error)) << target;
        EXPECT_NE(error.find(reason), std::string::npos) << target << ": " << error;
        fs::path temporary = target;
        // Appends to the name itself, giving "dir.png.part"; the / operator would name a child
        // instead.
        temporary += ".part";
        EXPECT_FALSE(fs::exists(temporary)) << temporary;
    }
    std::ifstream kept(DataDir() / "taken" / "keep.txt");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");

    // A null surface must be refused with a reason too, and create no file.
    std::string error;
    EXPECT_FALSE(PngWriter::Write(nullptr, DataDir() / "none.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(DataDir() / "none.png"));
}

}  // namespace
