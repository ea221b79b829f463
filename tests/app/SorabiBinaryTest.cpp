#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/AnswerHistory.h"
#include "engine/PlayerPrefs.h"
#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program with the arguments, no display, output and errors captured together.
// `environment` is a list of NAME=value words set for the run.
sorabi::test::ProgramRun Sorabi(const std::string& args, const fs::path& scratch,
                                const std::string& environment = "") {
    // The environment words stand unquoted between env and the program, so callers quote the
    // values. Since env runs the first word that is not an assignment, a wrapper command can be
    // put there too, as the read-only directory test does.
    return sorabi::test::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " '" +
                                      sorabi::test::SorabiProgram().string() + "' " + args,
                                  scratch);
}

class SorabiBinaryTest : public sorabi::test::EngineTest {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program gives
    // this one message instead of a series of odd statuses.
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
    // In order: an unknown option, a missing value, a negative count, a count that is not a
    // number, and an empty path.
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
    // One newline in the captured text means that the whole complaint is a single line.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST_F(SorabiBinaryTest, LanguageAndConfigurationAreCheckedBeforeAnythingStarts) {
    const std::string secret = "s3cr3t-key-0451";
    fs::path home = scratch.Path() / "xdg";
    fs::path good = scratch.Path() / "good.json";
    fs::path broken = scratch.Path() / "broken.json";
    std::ofstream(good) << R"({"playerName": "Aiko"})";
    const std::string brokenText = "{\n  \"apiKey\": \"" + secret + "\n";
    std::ofstream(broken) << brokenText;
    fs::path huge = scratch.Path() / "huge.json";
    std::ofstream(huge) << R"({"leaderboard": {"API_SECRET": ")" << secret << R"(", "volume": 1e999}})";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--language Klingon --config /nonexistent/config.json", 2, "unknown language \"Klingon\""},
        {"--config /nonexistent/config.json", 2, "/nonexistent/config.json does not exist"},
        {"--config '" + broken.string() + "'", 2, "is not valid JSON (line 2"},
        {"--config '" + huge.string() + "'", 2, "is not valid JSON (a number out of range)"},
        {"--language ja --config '" + good.string() + "'", 0, ""},
        {"--language 日本語", 0, ""},
        {"--language thai", 0, ""},
        {"", 0, ""},  // no config.json in the config directory: nothing to read, nothing wrong
    };
    for (const Case& c : cases) {
        auto run =
            Sorabi("--headless --frames 1 --data-dir '" + (scratch.Path() / "data").string() + "' " + c.args,
                   scratch.Path(), "XDG_CONFIG_HOME='" + home.string() + "'");
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        if (c.status == 2) {
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        }
        EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
    }
    std::ifstream in(broken);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), brokenText);

    // The default file, once there, is read and checked the same way.
    fs::create_directories(home / "sorabi");
    std::ofstream(home / "sorabi" / "config.json") << "[1, 2";
    auto run = Sorabi("--headless --frames 1 --data-dir '" + (scratch.Path() / "data").string() + "'",
                      scratch.Path(), "XDG_CONFIG_HOME='" + home.string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find((home / "sorabi" / "config.json").string()), std::string::npos) << run.output;
}

}  // namespace

namespace {

// Whether some process holds the data directory's lock right now.
bool LockIsHeld(const fs::path& dir) {
    // Opened without O_CREAT, so the probe never makes the lock file itself; a file that is not
    // there yet counts as not held.
    int fd = open((dir / "sorabi.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes a taken lock fail at once instead of waiting. If the call succeeds, the probe
    // owns the lock for a moment, and the close below gives it up again.
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

// A real process starting up: waits for it to hold the lock, within ten seconds, rather than for a fixed
// time.
bool WaitForLock(const fs::path& dir) {
    for (int i = 0; i < 1000; ++i) {
        if (LockIsHeld(dir))
            return true;
        usleep(10000);
    }
    return false;
}

// The program running until it is killed, on this data directory.
pid_t StartSorabi(const fs::path& data) {
    fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
    pid_t child = fork();
    if (child == 0) {
        // The child's input, output and errors go to /dev/null, so a program that keeps running
        // does not mix its text into the test's output.
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execl(binary.c_str(), "sorabi", "--headless", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. Using _exit leaves without running the exit handlers or
        // flushing the stdio buffers that the child copied from the test process.
        _exit(127);
    }
    return child;
}

TEST_F(SorabiBinaryTest, ASecondCopyOnTheSameDataDirectorySaysSoAndLeaves) {
    fs::path data = scratch.Path() / "data";
    pid_t first = StartSorabi(data);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForLock(data)) << "the first copy never took the lock";

    auto second = Sorabi("--headless --frames 1 --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(data.string()), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(std::to_string(first)), std::string::npos) << second.output;

    auto elsewhere = Sorabi("--headless --frames 1 --data-dir '" + (scratch.Path() / "other").string() + "'",
                            scratch.Path());
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.output;

    // A crash lets go of the directory: nothing stale stops the next start.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    auto after = Sorabi("--headless --frames 1 --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(after.status, 0) << after.output;
}

// Deleting the lock file under a running game does not let a second one in: the folder is what is held.
TEST_F(SorabiBinaryTest, TheLockFileDeletedUnderARunningGameStillKeepsASecondOneOut) {
    fs::path data = scratch.Path() / "data";
    pid_t first = StartSorabi(data);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForLock(data)) << "the first copy never took the lock";
    fs::remove(data / "sorabi.lock");

    auto second = Sorabi("--headless --frames 1 --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    auto after = Sorabi("--headless --frames 1 --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST_F(SorabiBinaryTest, ADataDirectoryThatCannotBeOneIsAClearErrorAndExit2) {
    fs::path file = scratch.Path() / "a-file";
    std::ofstream(file) << "not a directory";
    // Two shapes of the same mistake: the path is itself a file, or it would have to be created
    // underneath one.
    for (const fs::path& dir : {file, file / "below"}) {
        auto run = Sorabi("--headless --frames 1 --data-dir '" + dir.string() + "'", scratch.Path());
        EXPECT_EQ(run.status, 2) << dir << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(dir.string()), std::string::npos) << run.output;
    }
    // The refused path must keep its content, so the file is compared with what was written.
    std::ifstream in(file);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a directory");
}

TEST_F(SorabiBinaryTest, WithoutItsFontsSaysWhatToInstallAndExits1) {
    fs::path config = scratch.Path() / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             "<fontconfig></fontconfig>\n";
    fs::path picture = scratch.Path() / "shot.png";
    // Neither the game's own subset (an empty directory stands for it) nor any system font.
    fs::create_directories(scratch.Path() / "no-subset");
    auto run = Sorabi("--headless --frames 2 --screenshot '" + picture.string() + "' --data-dir '" +
                          (scratch.Path() / "data").string() + "'",
                      scratch.Path(),
                      "FONTCONFIG_FILE='" + config.string() + "' SORABI_FONTS='" +
                          (scratch.Path() / "no-subset").string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_NE(run.output.find("fonts-noto-cjk"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fonts-noto-core"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(picture));
    // The subset alone draws every screen: the game starts without asking fontconfig for anything.
    auto subsetOnly = Sorabi("--headless --frames 2 --screenshot '" + picture.string() + "' --data-dir '" +
                                 (scratch.Path() / "data").string() + "'",
                             scratch.Path(), "FONTCONFIG_FILE='" + config.string() + "'");
    EXPECT_EQ(subsetOnly.status, 0) << subsetOnly.output;
    EXPECT_TRUE(fs::exists(picture));
}

// What only a later moment needs is not linked, so the start does not load it: the HTTP client and its TLS
// stack (the first transfer), fontconfig (the first character the subset lacks), ICU (the first text that
// changes case or breaks between words), a crypto library and ICU's collation (none at all). The C++
// runtime is built in, but for the sanitizers' builds.
TEST_F(SorabiBinaryTest, LinksNoLibraryThatOnlyALaterMomentNeeds) {
    auto run =
        sorabi::test::RunShell("readelf -d '" + sorabi::test::SorabiProgram().string() + "'", scratch.Path());
    if (run.status == 127)
        GTEST_SKIP() << "readelf (binutils) is needed to read the program's libraries";
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("(NEEDED)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[libSDL2-2.0.so.0]"), std::string::npos) << run.output;
    for (const char* later : {"libcurl", "libfontconfig", "libcrypto", "libssl", "libicuuc", "libicudata",
                              "libicui18n", "libSDL2_image"})
        EXPECT_EQ(run.output.find(later), std::string::npos) << later << " in\n" << run.output;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(run.output.find("libstdc++"), std::string::npos) << run.output;
#endif
}

// ICU opens with the first text that needs it, once the splash is up: the splash's first frames do without.
TEST_F(SorabiBinaryTest, OpensIcuOnlyWhenTheFirstTextNeedsIt) {
    auto frames = [&](int count) {
        return Sorabi("--headless --frames " + std::to_string(count) + " --data-dir '" +
                          (scratch.Path() / "data").string() + "'",
                      scratch.Path(), "LD_DEBUG=files");
    };
    auto splash = frames(2);
    ASSERT_EQ(splash.status, 0) << splash.output;
    ASSERT_NE(splash.output.find("file=libSDL2_ttf"), std::string::npos) << "the loader said nothing";
    EXPECT_EQ(splash.output.find("file=libicuuc"), std::string::npos) << splash.output;
    // The main scene, loaded behind the splash, reads its texts in the player's language.
    auto menu = frames(300);
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find("file=libicuuc"), std::string::npos) << menu.output;
    EXPECT_EQ(menu.output.find("[Text]:"), std::string::npos) << menu.output;
}

// No frame drawn, no picture: a blank file would pass for a screenshot.
TEST_F(SorabiBinaryTest, AScreenshotOfNoFrameIsRefused) {
    fs::path picture = scratch.Path() / "shot.png";
    auto run = Sorabi("--headless --frames 0 --screenshot '" + picture.string() + "' --data-dir '" +
                          (scratch.Path() / "data").string() + "'",
                      scratch.Path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs at least one frame"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(picture));
    // The same command with one frame succeeds, which shows that the count of zero was the reason
    // for the refusal.
    auto one = Sorabi("--headless --frames 1 --screenshot '" + picture.string() + "' --data-dir '" +
                          (scratch.Path() / "data").string() + "'",
                      scratch.Path());
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_TRUE(fs::exists(picture));
}

// A data directory the player cannot write to: the game still starts, reads its progress and says why it
// cannot save, and the directory is left as it was.
TEST_F(SorabiBinaryTest, AReadOnlyDataDirectoryStillStartsAndKeepsTheStore) {
    fs::path data = scratch.Path() / "data";
    // The store is made in the test process and closed before the program is started on the same
    // directory.
    engine::PlayerPrefs::Open(data);
    engine::PlayerPrefs::SetInt("stars", 3);
    engine::PlayerPrefs::Close();
    // Read and enter for everyone, write for no one, which is mode 0555.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(data, readOnly);
    // Root writes anywhere; as nobody the directory is as read-only as it is for a player.
    std::string asPlayer = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    auto run = Sorabi("--headless --frames 2 --data-dir '" + data.string() + "'", scratch.Path(), asPlayer);
    // Write permission comes back before the checks, so the reopening below does not work on a
    // locked directory.
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("cannot be written to"), std::string::npos) << run.output;
    int entries = 0;
    // A store set aside as corrupt weighs 100 and other entries weigh 1. One plain store gives 1,
    // while a store next to a set-aside copy gives 101, so the total tells the cases apart.
    for (const auto& entry : fs::directory_iterator(data))
        entries += entry.path().filename().string().starts_with("preferences.sqlite3.corrupt") ? 100 : 1;
    EXPECT_EQ(entries, 1) << "only the store, nothing set aside or added";
    engine::PlayerPrefs::Open(data);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("stars"), 3);
}

// The history of a data directory as CSV, without a window or a display; a file that cannot be written
// says why and leaves the history as it was.
TEST_F(SorabiBinaryTest, ExportsTheAnswerHistoryAsCsv) {
    fs::path data = scratch.Path() / "data";
    engine::PlayerPrefs::Open(data);
    AnswerHistory::Record(GameMode::Katakana, AnswerStageKind::Learning, 4, AnswerDirection::RomajiToSymbol,
                          "so", "n", false, 1.5f);
    AnswerHistory::Record(GameMode::Katakana, AnswerStageKind::Learning, 4, AnswerDirection::RomajiToSymbol,
                          "so", "so", true, 0.75f);
    engine::PlayerPrefs::Close();

    fs::path csv = scratch.Path() / "answers.csv";
    auto run =
        Sorabi("--export-history '" + csv.string() + "' --data-dir '" + data.string() + "'", scratch.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("wrote 2 answers"), std::string::npos) << run.output;
    std::ifstream in(csv);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with(",Katakana,learning,4,romaji-to-symbol,so,ソ,n,ン,0,1.500")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(",so,ソ,so,ソ,1,0.750")) << lines[2];

    auto refused = Sorabi("--export-history '" + (scratch.Path() / "missing" / "a.csv").string() +
                              "' --data-dir '" + data.string() + "'",
                          scratch.Path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("cannot write"), std::string::npos) << refused.output;
    engine::PlayerPrefs::Open(data);
    EXPECT_EQ(AnswerHistory::CountStoredAnswers(), 2);
}

}  // namespace
