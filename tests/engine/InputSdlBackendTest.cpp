#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "DummyVideoDriver.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Engine;
using engine::GameObject;

// The window backend on SDL's dummy video driver: a real window and software renderer without a screen,
// fed with SDL events as the system would send them.
class InputSdlBackendTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiFrame::Reset();
        backend = std::make_unique<engine::SdlBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(error)) << error;
    }
    void TearDown() override {
        backend.reset();
        EngineTest::TearDown();
    }
    // SDL copies the event into its queue, so the address of the parameter is enough. The
    // assertion ends only this helper: the calling test records the failure and goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    // Built with the fixture, so it is in place before SetUp opens the window. Members are
    // destroyed in reverse order, which would end this one before the backend; the reset in
    // TearDown avoids that.
    sorabi::test::DummyVideoDriver driver;
};

TEST_F(InputSdlBackendTest, TheWindowScalesTheCanvasAndRoutesMouseClicks) {
    EXPECT_EQ(engine::Canvas::GetScreenWidth(), engine::SdlBackend::DEFAULT_WIDTH);
    EXPECT_FLOAT_EQ(engine::Canvas::GetScaleFactor(), 0.5f);
    GameObject& object = GameObject::Create("Button");
    object.GetRectTransform().SetSizeDelta({200.0f, 100.0f});  // centred on the canvas
    object.AddComponent<engine::Image>();
    int clicks = 0;
    object.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);  // the window's centre, in window points
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    // At a scale of 0.5 the 200 x 100 button covers 100 x 50 window points, x 220 to 320 and y 455
    // to 505, so this pair misses it.
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    Mouse(SDL_MOUSEBUTTONUP, 20, 20);
    backend->Run(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputSdlBackendTest, OneFingerDrivesThePointerAndOthersAreIgnored) {
    GameObject& object = GameObject::Create("Button");
    object.GetRectTransform().SetSizeDelta({200.0f, 100.0f});
    object.AddComponent<engine::Image>();
    int clicks = 0;
    object.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    // SDL gives finger positions as fractions of the window, so (0.5, 0.5) is its centre, where
    // the button lies.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    };
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);    // a second finger elsewhere
    finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f);  // does not drag the first one away
    finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    backend->Run(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputSdlBackendTest, EscapeIsKey27AndWindowEventsPauseResumeAndQuit) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    backend->Run(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(27));
    backend->Run(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(27));

    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        Window(away);
        backend->Run(1);
        EXPECT_TRUE(Engine::IsApplicationPaused()) << int{away};
        Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        backend->Run(1);
        EXPECT_FALSE(Engine::IsApplicationPaused());
    }

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->Run(1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend->Run(100);  // returns as soon as the quit is seen
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// A minimised or hidden window is the game in the background: no game time passes (the stage clock and
// a round change stand still), though real time and frames go on. One that only lost the focus runs on.
TEST_F(InputSdlBackendTest, OutOfSightNoGameTimePassesOutOfFocusItRunsOn) {
    struct Case {
        Uint8 away;
        Uint8 back;
        bool held;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    // Something counting every frame, as the stage clock does.
    Engine::SetFixedDeltaTime(0.05f);
    for (const Case& c : cases) {
        Window(c.away);
        backend->Run(1);
        ASSERT_TRUE(Engine::IsApplicationPaused()) << int{c.away};
        float game = engine::Time::GetTime();
        float real = engine::Time::GetUnscaledTime();
        backend->Run(10);
        EXPECT_NEAR(engine::Time::GetUnscaledTime() - real, 0.5f, 1e-4f) << int{c.away};
        EXPECT_NEAR(engine::Time::GetTime() - game, c.held ? 0.0f : 0.5f, 1e-4f) << int{c.away};

        Window(c.back);
        backend->Run(1);
        EXPECT_FALSE(Engine::IsApplicationPaused()) << int{c.back};
        game = engine::Time::GetTime();
        backend->Run(4);
        EXPECT_NEAR(engine::Time::GetTime() - game, 0.2f, 1e-4f) << int{c.back};
    }
}

// What the keyboard layout makes of the keys reaches the frame as text, the way a name box reads it.
TEST_F(InputSdlBackendTest, TypedTextReachesTheFrameItWasTypedIn) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Yuki \xe3\x81\x82");
    Push(text);
    backend->Run(1);
    EXPECT_EQ(engine::Input::GetTypedText(), "Yuki \xe3\x81\x82");
    backend->Run(1);
    EXPECT_EQ(engine::Input::GetTypedText(), "");
}

}  // namespace
