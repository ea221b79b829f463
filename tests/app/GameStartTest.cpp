/*
 * Runs the built program twice as a separate process, once plainly and once with --gallery, and
 * tells the two screens apart by the colour of one pixel in their screenshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the exit status, so the output is lost to the caller. The arguments are pasted into a
// shell command, so paths inside them need quotes of their own.
int Sorabi(const std::string& args, const fs::path& scratch) {
    return sorabi::test::RunShell(
               "env -u DISPLAY -u WAYLAND_DISPLAY '" + sorabi::test::SorabiProgram().string() + "' " + args,
               scratch)
        .status;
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
                         (scratch.Path() / "a").string() + "'",
                     scratch.Path()),
              0);
    // The second run gets its own data directory, so nothing stored by the first can influence it.
    ASSERT_EQ(Sorabi("--gallery --headless --frames 3 --screenshot '" + gallery.string() + "' --data-dir '" +
                         (scratch.Path() / "b").string() + "'",
                     scratch.Path()),
              0);
    constexpr std::uint32_t cream = 0xFFF3DC;
    EXPECT_EQ(sorabi::test::PixelAt(gallery, 540, 400), cream);
    EXPECT_NE(sorabi::test::PixelAt(game, 540, 400), cream);
}

}  // namespace
