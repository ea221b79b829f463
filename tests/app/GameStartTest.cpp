#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

int Sorabi(const std::string& args) {
    fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY '" + binary.string() + "' " + args + " > /dev/null 2>&1";
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The colour at a point of a screenshot, as 0xRRGGBB.
std::uint32_t PixelAt(const fs::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr)
        return 0xFFFFFFFFu;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    auto pixel = static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_FreeSurface(surface);
    return pixel & 0xFFFFFFu;
}

class GameStartTest : public sorabi::test::EngineTest {
protected:
    sorabi::test::TempDir scratch;
};

// The gallery's first card is cream where the game's splash is still the deep background.
TEST_F(GameStartTest, TheProgramOpensTheGameAndTheGalleryOnlyWhenAsked) {
    fs::path game = scratch.Path() / "game.png";
    fs::path gallery = scratch.Path() / "gallery.png";
    ASSERT_EQ(Sorabi("--headless --frames 3 --screenshot '" + game.string() + "' --data-dir '" +
                     (scratch.Path() / "a").string() + "'"),
              0);
    ASSERT_EQ(Sorabi("--gallery --headless --frames 3 --screenshot '" + gallery.string() + "' --data-dir '" +
                     (scratch.Path() / "b").string() + "'"),
              0);
    constexpr std::uint32_t cream = 0xFFF3DC;
    EXPECT_EQ(PixelAt(gallery, 540, 400), cream);
    EXPECT_NE(PixelAt(game, 540, 400), cream);
}

}  // namespace
