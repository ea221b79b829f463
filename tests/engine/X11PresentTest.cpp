// The window's software path on a real X server (a private Xvfb the test starts): a small change goes to
// the server in the request, lands on screen as drawn, and the present waits for no answer from the server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFrame.h"
#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"

// After ours: its X11 headers' macros (None, Status) would rename what they declare.
#include <SDL_syswm.h>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

constexpr std::uint32_t BACKGROUND = 0x1F2544;
constexpr std::uint32_t GOLD = 0xF5C242;

class X11PresentTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (sorabi::test::RunShell("command -v Xvfb && command -v import", DataDir()).status != 0)
            GTEST_SKIP() << "needs Xvfb and ImageMagick (scripts/install-deps)";
        for (int n = 200 + static_cast<int>(getpid() % 50); n < 300 && server <= 0; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display = ":" + std::to_string(n);
            auto started = sorabi::test::RunShell(
                "Xvfb " + display + " -screen 0 800x1000x24 -nolisten tcp >/dev/null 2>&1 & echo $!",
                DataDir());
            server = std::atoi(started.output.c_str());
        }
        ASSERT_GT(server, 0) << "no X server";
        for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + display.substr(1)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists("/tmp/.X11-unix/X" + display.substr(1))) << "Xvfb did not start";
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_setenv("DISPLAY", display.c_str(), 1);
        SDL_setenv("SORABI_RENDERER", "software", 1);
        engine::UiFrame::Reset();
        backend = std::make_unique<engine::SdlBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(error)) << error;
    }
    void TearDown() override {
        if (timer != 0)
            SDL_RemoveTimer(timer);
        if (clicker.joinable())
            clicker.join();
        backend.reset();
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        EngineTest::TearDown();
    }

    // The colour the server shows at a point of the window.
    std::uint32_t Shown(int x, int y) {
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(backend->GetWindow(), &left, &top);
        fs::path shot = DataDir() / "screen.png";
        sorabi::test::RunShell("import -display " + display + " -window root " + shot.string(), DataDir());
        return sorabi::test::PixelAt(shot, left + x, top + y);
    }

    // An event of `type` pushed from SDL's timer thread after `ms`, as the system would deliver one.
    static SDL_TimerID PushAfter(Uint32 ms, Uint32 type) {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
        return SDL_AddTimer(
            ms,
            [](Uint32, void* pushed) -> Uint32 {
                SDL_Event event{};
                event.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(pushed));
                SDL_PushEvent(&event);
                return 0;
            },
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(type)));
    }
    void QuitAfter(Uint32 ms) { timer = PushAfter(ms, SDL_QUIT); }
    // Until the server has handled everything the window sent so far.
    void WaitForTheServer() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(backend->GetWindow(), &info), SDL_TRUE) << SDL_GetError();
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        auto sync = reinterpret_cast<int (*)(void*, int)>(dlsym(library, "XSync"));
        ASSERT_NE(sync, nullptr);
        sync(info.info.x11.display, 0);
        dlclose(library);
    }
    GameObject& Background() {
        GameObject& background = GameObject::Create("Background");
        background.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        background.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
        background.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(BACKGROUND));
        return background;
    }

    std::string display;
    SDL_TimerID timer = 0;
    std::thread clicker;
    pid_t server = -1;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(X11PresentTest, ASmallChangeLandsOnScreenWithoutWaitingForTheServer) {
    GameObject& background = GameObject::Create("Background");
    background.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    background.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    background.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(BACKGROUND));
    // 20 x 20 window pixels at (100, 100) from the window's top left: the canvas is twice the window.
    GameObject& box = background.CreateChild("Box");
    box.GetRectTransform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    box.GetRectTransform().SetPivot({0.0f, 0.0f});
    box.GetRectTransform().SetAnchoredPosition({200.0f, 1920.0f - 240.0f});
    box.GetRectTransform().SetSizeDelta({40.0f, 40.0f});
    box.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(GOLD));
    engine::Engine::RunFrames(2);
    // Usually one; a window the server maps late on a loaded machine is drawn again.
    const int shown = backend->GetPresentCount();
    ASSERT_GE(shown, 1);
    // One pixel right in each frame: ten presents of a small rectangle, made while the server is stopped.
    // Through shared memory each present waits for the server's answer, so the frames could not end; ten
    // small puts fit in the connection's buffer once the server has taken what was sent before.
    WaitForTheServer();
    kill(server, SIGSTOP);
    auto frames = std::async(std::launch::async, [&box] {
        for (int i = 1; i <= 10; ++i) {
            box.GetRectTransform().SetAnchoredPosition({200.0f + 2.0f * static_cast<float>(i), 1680.0f});
            engine::Engine::RunFrame();
        }
    });
    bool ended = frames.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    kill(server, SIGCONT);
    frames.wait();
    EXPECT_TRUE(ended) << "a present waited for the stopped server";
    EXPECT_EQ(backend->GetPresentCount(), shown + 10);
    // The box now stands 10 pixels right: its old left edge shows the background, its new right edge gold.
    EXPECT_EQ(Shown(105, 110), BACKGROUND);
    EXPECT_EQ(Shown(112, 110), GOLD);
    EXPECT_EQ(Shown(128, 110), GOLD);
    EXPECT_EQ(Shown(132, 110), BACKGROUND);
}

// The loop sleeps on the display's connection. With nothing on screen to move it has no deadline: what
// ends the sleep is the display's input, or an event pushed from another thread.
TEST_F(X11PresentTest, ASleepWithoutDeadlineEndsForAnEventFromAnotherThread) {
    Background();
    QuitAfter(300);
    auto began = std::chrono::steady_clock::now();
    backend->Run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(seconds, 0.25);
    EXPECT_LT(seconds, 2.0) << "slept through the pushed quit";
    EXPECT_EQ(backend->GetPresentCount(), 1);
    // A few frames for the window's own events, which a loaded machine may spread out; a loop that did not
    // sleep would run dozens.
    EXPECT_LE(engine::Time::GetFrameCount(), 10);
}

// SDL tells its watchers of a pushed event before the event is in its queue. A pusher held up there (a
// loaded machine) wakes the sleep, whose frame finds nothing yet: the next sleep must still see it land.
TEST_F(X11PresentTest, AnEventStillOnItsWayToTheQueueWhenTheSleepEndsIsNotSleptThrough) {
    Background();
    SDL_EventFilter holdUp = [](void*, SDL_Event* event) {
        if (event->type == SDL_QUIT)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    };
    SDL_AddEventWatch(holdUp, nullptr);
    QuitAfter(200);
    // Only there to end a loop that slept through the first: its push wakes the sleep once more.
    SDL_TimerID backstop = PushAfter(5000, SDL_USEREVENT);
    auto began = std::chrono::steady_clock::now();
    backend->Run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    SDL_RemoveTimer(backstop);
    SDL_DelEventWatch(holdUp, nullptr);
    EXPECT_LT(seconds, 3.0) << "slept through the quit that reached the queue after the sleep ended";
}

// Xlib's own handler exits with the game's threads running, which aborts and leaves a crash report.
TEST_F(X11PresentTest, ADisplayThatGoesAwayEndsTheGameWithAFailureAndNoAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts a server of its own
    Background();
    engine::Engine::RunFrames(2);
    EXPECT_EXIT(
        {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
            for (int i = 0; i < 1000; ++i) {
                engine::Engine::RunFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
}

TEST_F(X11PresentTest, AClickOnTheDisplayWakesTheSleepingLoop) {
    if (sorabi::test::RunShell("command -v xdotool", DataDir()).status != 0)
        GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
    GameObject& target = Background().CreateChild("Button");
    target.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    target.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    target.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(GOLD));
    auto& button = target.AddComponent<engine::Button>();
    std::chrono::steady_clock::time_point clicked{};
    button.onClick.Add(&button, [&clicked] {
        clicked = std::chrono::steady_clock::now();
        engine::Application::Quit();
    });
    engine::Engine::RunFrames(2);
    // The button fills the window; xdotool clicks its middle through the server, as a mouse would.
    std::string click = "DISPLAY=" + display +
                        " xdotool search --sync --name '^Sorabi$' mousemove --window %1 " + "270 480 click 1";
    auto began = std::chrono::steady_clock::now();
    clicker = std::thread([this, click] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sorabi::test::RunShell(click, DataDir());
    });
    // Only there to end a loop that never sees the click.
    QuitAfter(5000);
    backend->Run();
    ASSERT_NE(clicked, std::chrono::steady_clock::time_point{}) << "the click never arrived";
    EXPECT_LT(std::chrono::duration<double>(clicked - began).count(), 3.0)
        << "the loop slept through the click";
}

}  // namespace
