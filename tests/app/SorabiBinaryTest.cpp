#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string output;
};

// Runs the built program with the arguments, no display, output and errors captured together.
Run Sorabi(const std::string& args, const fs::path& scratch) {
    fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
    fs::path out = scratch / "output.txt";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + binary.string() + "' " + args + " > '" +
                          out.string() + "' 2>&1 < /dev/null";
    int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

class SorabiBinaryTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(fs::exists(fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi"))
            << "build the sorabi target first";
    }
    sorabi::test::TempDir scratch;
};

TEST_F(SorabiBinaryTest, RunsHeadlessFramesAndWritesItsLogInTheDataDirectory) {
    fs::path data = scratch.Path() / "data";
    auto run = Sorabi("--headless --frames 30 --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(data / "sorabi.log"));
}

TEST_F(SorabiBinaryTest, RejectsBadCommandLinesWithUsage) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--frames=ten", "--data-dir="}) {
        auto run = Sorabi(std::string("--headless ") + args, scratch.Path());
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: sorabi"), std::string::npos) << args;
    }
}

TEST_F(SorabiBinaryTest, AnswersVersionAndHelp) {
    auto version = Sorabi("--version", scratch.Path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("Sorabi ", 0), 0u) << version.output;
    auto help = Sorabi("--help", scratch.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}

TEST_F(SorabiBinaryTest, WithoutADisplaySaysSoUnlessHeadless) {
    auto run = Sorabi("--frames 1 --data-dir '" + (scratch.Path() / "data").string() + "'", scratch.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
