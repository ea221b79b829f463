// The game in a real X session (a private Xvfb server the test starts): opened, played with the keyboard
// alone to the exit popup's take-a-break, it ends cleanly with exit code 0 and leaves a store the next start
// opens. The session runs in real time, so every wait here is bounded and polls for what it waits for.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Waits for the child to end, up to the limit; its exit status, or -1 when it is still running.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

using sorabi::test::PixelAt;

class DesktopSessionTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (Capture("command -v Xvfb").empty() || Capture("command -v xdotool").empty() ||
            Capture("command -v import").empty() || Capture("command -v xprop").empty())
            GTEST_SKIP() << "needs Xvfb, xdotool, ImageMagick and xprop (scripts/install-deps)";
        for (int n = 90 + static_cast<int>(getpid() % 50); n < 200; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display = ":" + std::to_string(n);
            std::vector<std::string> args = {"Xvfb", display};
            for (const std::string& option : ScreenOptions())
                args.push_back(option);
            args.insert(args.end(), {"-nolisten", "tcp"});
            server = Spawn(args, {});
            break;
        }
        ASSERT_GT(server, 0) << "no X server";
        fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not start on " << display;
    }
    void TearDown() override {
        if (game > 0 && WaitFor(game, 0ms) < 0) {
            kill(game, SIGKILL);
            WaitFor(game, 2000ms);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            if (WaitFor(server, 3000ms) < 0) {
                kill(server, SIGKILL);
                WaitFor(server, 1000ms);
            }
        }
        EngineTest::TearDown();
    }
    virtual std::vector<std::string> ScreenOptions() const { return {"-screen", "0", "1280x1024x24"}; }
    std::string X(const std::string& command) const {
        return Capture("DISPLAY=" + display + " " + command + " 2>/dev/null");
    }
    // Starts the game in the session and waits for its window; the window's id, or "" when none came.
    std::string OpenGame(const fs::path& data) {
        fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
        game = Spawn({binary.string(), "--data-dir", data.string()},
                     {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
        if (game <= 0)
            return "";
        std::string window = X("timeout 20 xdotool search --sync --name '^Sorabi$'");
        return window.substr(0, window.find('\n'));
    }
    // "540x960": the window's size as the X server has it.
    std::string Geometry(const std::string& window) const {
        std::string geometry = X("xdotool getwindowgeometry " + window);
        auto at = geometry.find("Geometry: ");
        return at == std::string::npos ? geometry : geometry.substr(at + 10);
    }
    // "256,256": the first two numbers of the window's icon property, the icon's width and height.
    std::string IconSize(const std::string& window) const {
        std::string icon = X("xprop -id " + window + " -notype -f _NET_WM_ICON 32c '=$0,$1\\n' _NET_WM_ICON");
        auto at = icon.find('=');
        return at == std::string::npos ? icon : icon.substr(at + 1);
    }

    sorabi::test::TempDir scratch;
    std::string display;
    pid_t server = -1;
    pid_t game = -1;
};

TEST_F(DesktopSessionTest, TheKeyboardAloneReachesTakeABreakAndTheGameEndsCleanly) {
    fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
    fs::path data = scratch.Path() / "data";
    std::string window = OpenGame(data);
    ASSERT_FALSE(window.empty()) << "the window never appeared";
    EXPECT_EQ(Geometry(window), "540x960") << "a plain screen gets the default size";
    EXPECT_EQ(IconSize(window), "256,256") << "the window shows the game's icon";
    X("xdotool windowfocus --sync " + window);

    // The menu is up when its first mode button (cream) has slid into place.
    fs::path shot = scratch.Path() / "window.png";
    bool menu = false;
    for (int i = 0; i < 120 && !menu; ++i) {
        std::this_thread::sleep_for(250ms);
        X("import -window " + window + " '" + shot.string() + "'");
        menu = PixelAt(shot, 350, 190) == 0xFFF3DCu;
    }
    ASSERT_TRUE(menu) << "the menu never showed";

    // Escape asks whether to leave; Tab shows the focus on "keep playing", Down moves it to "take a break".
    for (const char* key : {"Escape", "Tab", "Down", "Return"}) {
        X(std::string("xdotool key ") + key);
        std::this_thread::sleep_for(600ms);
    }
    int status = WaitFor(game, 10000ms);
    ASSERT_EQ(status, 0) << "take a break should end the game with exit code 0";
    game = -1;
    EXPECT_TRUE(X("xdotool search --name '^Sorabi$'").empty()) << "the window is gone";

    // The store was closed properly: the next start opens it and runs.
    std::string log;
    {
        std::ifstream in(data / "sorabi.log");
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
    }
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    pid_t again = Spawn({binary.string(), "--headless", "--frames", "5", "--data-dir", data.string()},
                        {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(WaitFor(again, 20000ms), 0);
}

// A screen of 192 dots per inch, where the X server does not scale windows: the window opens twice as large
// in pixels, so it is as large to the eye as the default window on a plain screen.
class HighDensitySessionTest : public DesktopSessionTest {
protected:
    std::vector<std::string> ScreenOptions() const override {
        return {"-screen", "0", "2400x2200x24", "-dpi", "192"};
    }
};

TEST_F(HighDensitySessionTest, TheFirstWindowOpensAtTheScaledSize) {
    std::string window = OpenGame(scratch.Path() / "data");
    ASSERT_FALSE(window.empty()) << "the window never appeared";
    EXPECT_EQ(Geometry(window), "1080x1920");
    EXPECT_EQ(IconSize(window), "256,256");
}

}  // namespace
