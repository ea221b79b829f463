/*
 * Runs the built program through a shell with --play and checks both outcomes from outside. A
 * valid mode/kind/number value must exit 0 and leave a screenshot, whose size and sampled pixels
 * are compared, and a log, which is searched. Malformed values must exit 2 with a one-line message
 * and create no log. Each test works in its own scratch folder.
 */
#include <gtest/gtest.h>

#include "support/PngFiles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The shell parses args, so callers put single quotes around paths and values.
sorabi::test::ProgramRun Sorabi(const std::string& args, const fs::path& scratch) {
    return sorabi::test::RunShell("'" + sorabi::test::SorabiProgram().string() + "' " + args, scratch);
}

class PlayOptionTest : public sorabi::test::EngineTest {
protected:
    sorabi::test::TempDir scratch;
};

TEST_F(PlayOptionTest, OpensTheStageAndPicturesThePlayScreen) {
    fs::path data = scratch.Path() / "data";
    fs::path picture = scratch.Path() / "play.png";
    auto run = Sorabi("--headless --frames 120 --play hiragana/learning/1 --data-dir '" + data.string() +
                          "' --screenshot '" + picture.string() + "'",
                      scratch.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    SDL_Surface* loaded = sorabi::test::LoadPng(picture);
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which the pixel lambda relies on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    auto pixel = [image](int x, int y) {
        // Rows are pitch bytes apart, which may exceed width * 4; with a pitch of 4320, (100, 800)
        // is byte 800 * 4320 + 400 = 3456400.
        const auto* p = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The play screen: the cream question card, the ink menu button and the vermilion retry button.
    EXPECT_EQ(pixel(100, 800), (std::array<int, 3>{0xFF, 0xF3, 0xDC}));
    EXPECT_EQ(pixel(100, 1790), (std::array<int, 3>{0x2B, 0x2D, 0x42}));
    EXPECT_EQ(pixel(760, 1750), (std::array<int, 3>{0xC4, 0x44, 0x20}));
    SDL_FreeSurface(image);
    std::ifstream log(data / "sorabi.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("InGame nao encontrada"), std::string::npos) << text.str();
}

// A bad value is named in one line and nothing starts.
TEST_F(PlayOptionTest, BadValuesAreOneClearLineAndExitTwo) {
    // "12abc" starts with a valid number, so stopping at the first non-digit would wrongly accept
    // it.
    for (const char* value :
         {"hiragana/learning", "hiragana/learning/0", "hiragana/learning/-2", "hiragana/learning/x",
          "romaji/learning/1", "kanji/timeattack/3", "kanji/time-attack/3/4", "Hiragana/learning/1",
          "hiragana/learning/12abc", "", "//"}) {
        SCOPED_TRACE(value);
        fs::path data = scratch.Path() / "bad";
        // The quotes keep the empty value as an argument of its own.
        auto run = Sorabi(
            std::string("--headless --frames 5 --data-dir '") + data.string() + "' --play '" + value + "'",
            scratch.Path());
        EXPECT_EQ(run.status, 2);
        std::string first = run.output.substr(0, run.output.find('\n'));
        // rfind from position 0 can match only at the start, making this a prefix test.
        EXPECT_EQ(first.rfind("sorabi: invalid value for --play: ", 0), 0u) << run.output;
        EXPECT_NE(first.find("katakana/time-attack/12"), std::string::npos);
        EXPECT_FALSE(fs::exists(data / "sorabi.log")) << "nothing started";
    }
}

}  // namespace
