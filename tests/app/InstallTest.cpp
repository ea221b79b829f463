#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A command with no display and no assets override, so the installed program has to find its own.
sorabi::test::ProgramRun Shell(const std::string& command, const fs::path& scratch) {
    return sorabi::test::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SORABI_ASSETS " + command, scratch);
}

using sorabi::test::PixelAt;

class InstallTest : public sorabi::test::EngineTest {
protected:
    sorabi::test::TempDir scratch;
};

TEST_F(InstallTest, TheInstalledProgramRunsFromItsPrefixWithItsOwnAssets) {
    fs::path build = fs::path(SORABI_TEST_BINARY_DIR).parent_path();
    fs::path prefix = scratch.Path() / "prefix";
    sorabi::test::ProgramRun install =
        Shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'", scratch.Path());
    ASSERT_EQ(install.status, 0) << install.output;

    const char* id = "com.briskogamestudio.sorabi";
    for (const fs::path& file :
         {prefix / "bin/sorabi", prefix / "share/sorabi/assets/Localization/English.txt",
          prefix / "share/sorabi/assets/Stages/KanaLearning.json",
          prefix / "share/sorabi/assets/Licenses/OFL-1.1.txt",
          prefix / "share/applications" / (std::string(id) + ".desktop"),
          prefix / "share/metainfo" / (std::string(id) + ".metainfo.xml"),
          prefix / "share/icons/hicolor/256x256/apps" / (std::string(id) + ".png")})
        EXPECT_TRUE(fs::exists(file)) << file;
    std::ifstream desktop(prefix / "share/applications" / (std::string(id) + ".desktop"));
    std::stringstream entry;
    entry << desktop.rdbuf();
    EXPECT_NE(entry.str().find("Exec=sorabi"), std::string::npos);
    EXPECT_NE(entry.str().find(std::string("Icon=") + id), std::string::npos);
    // The software-centre page says what the pronunciation clips are: a speech synthesizer's, not recordings.
    std::ifstream metainfo(prefix / "share/metainfo" / (std::string(id) + ".metainfo.xml"));
    std::stringstream page;
    page << metainfo.rdbuf();
    EXPECT_EQ(page.str().find("recorded"), std::string::npos);
    EXPECT_NE(page.str().find("synthesized voice"), std::string::npos);

    // Run from elsewhere, it names the assets it found: the installed ones, not the source tree's.
    fs::path program = prefix / "bin/sorabi";
    sorabi::test::ProgramRun version = Shell("'" + program.string() + "' --version", scratch.Path());
    ASSERT_EQ(version.status, 0) << version.output;
    EXPECT_NE(version.output.find((prefix / "share/sorabi/assets").string()), std::string::npos)
        << version.output;

    fs::path shot = scratch.Path() / "menu.png";
    sorabi::test::ProgramRun game =
        Shell("'" + program.string() + "' --headless --frames 900 --screenshot '" + shot.string() +
                  "' --data-dir '" + (scratch.Path() / "data").string() + "'",
              scratch.Path());
    ASSERT_EQ(game.status, 0) << game.output;
    // The menu's first mode button, cream on the deep background, once it has slid in.
    EXPECT_EQ(PixelAt(shot, 700, 380), 0xFFF3DCu);
}

}  // namespace
