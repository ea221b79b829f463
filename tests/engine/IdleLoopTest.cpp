#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "DummyVideoDriver.h"
#include "engine/Application.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HttpRequest.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Engine;
using engine::GameObject;
using engine::Time;

// The window loop on SDL's dummy video driver, which has no GPU: the software path into the window's
// surface. These run the loop in real time, as sleeping is what they are about; each lasts well under a
// second.
class IdleLoopTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiFrame::Reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
        backend = std::make_unique<engine::SdlBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(error)) << error;
        GameObject& background = GameObject::Create("Background");
        background.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        background.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
        background.AddComponent<engine::Image>().SetColor(engine::Color::FromHex(0x1F2544));
        GameObject& card = Place(background.CreateChild("Card"), {540.0f, 1200.0f}, {800.0f, 400.0f});
        Paint(card, engine::Sprite::RoundedRectangle(28.0f), engine::Color::FromHex(0xFFF3DC));
        engine::Text& text =
            Place(card.CreateChild("Title"), {400.0f, 200.0f}, {700.0f, 120.0f}).AddComponent<engine::Text>();
        text.SetText("Sorabi");
        text.SetFontSize(60);
        star = &Place(background.CreateChild("Star"), {540.0f, 500.0f}, {120.0f, 120.0f});
        Paint(*star, engine::Sprite::Star(), engine::Color::FromHex(0xF5C242));
    }
    void TearDown() override {
        for (SDL_TimerID timer : timers)
            SDL_RemoveTimer(timer);
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        EngineTest::TearDown();
    }

    static GameObject& Place(GameObject& object, engine::Vector2 centre, engine::Vector2 size) {
        auto& rect = object.GetRectTransform();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return object;
    }
    static engine::Image& Paint(GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                const engine::Color& color) {
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(std::move(sprite));
        image.SetColor(color);
        return image;
    }

    // Pushes the event from SDL's timer thread after `ms`, as the system would deliver it.
    // The event stays the fixture's: a timer the test outlives never fires, and TearDown removes it first.
    void PushAfter(Uint32 ms, SDL_Event event) {
        SDL_Event& kept = pushed.emplace_back(event);
        timers.push_back(SDL_AddTimer(
            ms,
            [](Uint32, void* param) -> Uint32 {
                SDL_PushEvent(static_cast<SDL_Event*>(param));
                return 0;
            },
            &kept));
    }
    void QuitAfter(Uint32 ms) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        PushAfter(ms, quit);
    }
    // Runs the loop as the program does, until the pushed quit arrives; the real seconds it took.
    double RunUntilQuit() {
        auto began = Clock::now();
        backend->Run();
        return std::chrono::duration<double>(Clock::now() - began).count();
    }
    long long LastDamageArea() const {
        long long area = 0;
        for (const SDL_Rect& rect : backend->GetLastDamage())
            area += static_cast<long long>(rect.w) * rect.h;
        return area;
    }

    std::unique_ptr<engine::SdlBackend> backend;
    sorabi::test::DummyVideoDriver driver;
    std::vector<SDL_TimerID> timers;
    std::deque<SDL_Event> pushed;
    GameObject* star = nullptr;
};

TEST_F(IdleLoopTest, AnIdleLoopPresentsNothingAfterTheFirstFrame) {
    QuitAfter(300);
    double seconds = RunUntilQuit();
    EXPECT_GE(seconds, 0.25);
    EXPECT_EQ(backend->GetPresentCount(), 1);
    // The first frame, the one that saw nothing change, and the one the quit woke.
    EXPECT_LE(Time::GetFrameCount(), 4);
}

// A clock that shows tenths: its picture changes ten times a second and it asks for just those frames.
// Each change costs the loop one frame, not the frame and another to look again. The clock stops the loop
// at its eighth change, so a slow machine only takes longer.
TEST_F(IdleLoopTest, APictureThatChangesOnItsOwnTimeCostsOneFrameAChange) {
    static constexpr int Changes = 8;
    struct Tenths : engine::Component {
        engine::Text* text = nullptr;
        float elapsed = 0.0f;
        int shown = 0;
        void Update() override {
            elapsed += Time::GetDeltaTime();
            if (elapsed >= 0.1f) {
                elapsed -= 0.1f;
                text->SetText(std::to_string(++shown));
            }
            if (shown == Changes)
                engine::Application::Quit();
            // Just past the next change, as the game's clock asks.
            Engine::WakeAfter(0.1f - elapsed + 1e-4f);
        }
    };
    engine::Text& text =
        Place(GameObject::Create("Clock"), {540.0f, 300.0f}, {400.0f, 120.0f}).AddComponent<engine::Text>();
    text.SetText("0");
    text.SetFontSize(60);
    GameObject::Create("Ticker").AddComponent<Tenths>().text = &text;
    // Only there to end a loop that never reaches its last change.
    QuitAfter(20000);
    RunUntilQuit();
    ASSERT_EQ(backend->GetPresentCount() - 1, Changes) << "one picture a change";
    // One a change, and a few for the first frames and the window's own events; looking again after every
    // change would take twice as many.
    EXPECT_LE(Time::GetFrameCount(), Changes + 4);
}

TEST_F(IdleLoopTest, AnAnimatingFramePresentsOnlyWhatMoved) {
    engine::tween::Scale(*star, 1.15f, 0.1f).SetPingPong(engine::tween::PingPong::Forever);
    QuitAfter(300);
    double seconds = RunUntilQuit();
    EXPECT_GE(backend->GetPresentCount(), 10);
    // Paced at the display's rate, not as fast as the machine can draw.
    EXPECT_LE(Time::GetFrameCount(), static_cast<int>(seconds * 62.0) + 3);
    long long window =
        static_cast<long long>(engine::Canvas::GetScreenWidth()) * engine::Canvas::GetScreenHeight();
    EXPECT_GT(LastDamageArea(), 0);
    EXPECT_LT(LastDamageArea(), window / 50) << "the star is about 1% of the window";
}

// The menu's balloon: a slow bob, two canvas units to the window's pixel. The loop wakes for each pixel it
// crosses and presents each of those frames; it never wakes to find it has not moved (at the display's
// rate, or at half of it, most frames would show nothing new).
TEST_F(IdleLoopTest, ASlowBobCostsAFrameForEachPixelItCrosses) {
    GameObject& balloon = Place(GameObject::Create("Balloon"), {540.0f, 1450.0f}, {300.0f, 100.0f});
    Paint(balloon, engine::Sprite::RoundedRectangle(28.0f), engine::Color::FromHex(0xF5C242));
    engine::tween::MoveY(balloon, 1465.0f, 0.35f)
        .SetFrom(1450.0f)
        .SetEase(engine::Ease::OutSine)
        .SetPingPong(engine::tween::PingPong::Forever);
    QuitAfter(1400);
    RunUntilQuit();
    // Two round trips of 7.5 pixels each way: about 30 steps.
    int steps = backend->GetPresentCount() - 1;
    EXPECT_GE(steps, 20);
    EXPECT_LE(steps, 34);
    // The first frames, the window's own events and the quit.
    EXPECT_LE(Time::GetFrameCount(), steps + 5);
}

// Two slow slides side by side, a pixel each 20 ms and each 30 ms: stepping each on its own time would take
// a frame every 20 ms. The faster one's step may wait for the slower one's, as long as it is no more than a
// display period late, so they share a frame every 30 ms.
TEST_F(IdleLoopTest, MotionsThatStepCloseTogetherShareTheirFrames) {
    for (auto [left, reach] : {std::pair{240.0f, 60.0f}, std::pair{840.0f, 40.0f}}) {
        GameObject& slide = Place(GameObject::Create("Slide"), {left, 1400.0f}, {300.0f, 100.0f});
        Paint(slide, engine::Sprite::RoundedRectangle(28.0f), engine::Color::FromHex(0xF5C242));
        engine::tween::MoveY(slide, 1400.0f + reach, 0.6f).SetFrom(1400.0f);
    }
    QuitAfter(700);
    RunUntilQuit();
    // 30 frames for the faster one alone, 20 shared.
    int frames = backend->GetPresentCount() - 1;
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 25);
}

TEST_F(IdleLoopTest, InputWakesTheSleepingLoop) {
    GameObject& target =
        Place(Engine::GetActiveScene().GetRoot(0)->CreateChild("Button"), {540.0f, 900.0f}, {400.0f, 200.0f});
    Paint(target, engine::Sprite::Rectangle(), engine::Color::FromHex(0xE4572E));
    auto& button = target.AddComponent<engine::Button>();
    Clock::time_point clicked{};
    button.onClick.Add(&button, [&clicked] { clicked = Clock::now(); });
    // The dummy window is 540 x 960 points: the button's middle is at (270, 960 - 450).
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 510;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    auto began = Clock::now();
    PushAfter(150, down);
    PushAfter(170, up);
    QuitAfter(400);
    RunUntilQuit();
    ASSERT_NE(clicked, Clock::time_point{}) << "the click never arrived";
    double at = std::chrono::duration<double>(clicked - began).count();
    EXPECT_GE(at, 0.16);
    // Sleeping through would deliver it with the quit, at 400 ms.
    EXPECT_LT(at, 0.35) << "the loop slept through the click";
}

// A clock started by the key press that ended a long wait, as a stage's timer is started by a tap: it
// counts from the press, not from when the loop went to sleep.
TEST_F(IdleLoopTest, WhatAPressStartsIsNotChargedTheWaitBeforeIt) {
    struct Stopwatch : engine::Component {
        bool counting = false;
        float counted = 0.0f;
        void Update() override {
            if (!counting && engine::Input::GetKeyDown('t'))
                counting = true;
            if (!counting)
                return;
            counted += Time::GetDeltaTime();
            Engine::KeepAwake();
        }
    };
    auto& stopwatch = GameObject::Create("Stopwatch").AddComponent<Stopwatch>();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_t;
    // The loop sleeps 300 ms, the key comes, the stopwatch runs 150 ms.
    PushAfter(300, press);
    QuitAfter(450);
    RunUntilQuit();
    ASSERT_TRUE(stopwatch.counting) << "the press never arrived";
    EXPECT_LT(stopwatch.counted, 0.25f) << "charged the wait before the press";
    EXPECT_GT(stopwatch.counted, 0.1f);
}

engine::Routine WaitThenNote(float seconds, float& gameTimeAtResume) {
    co_await engine::WaitForSeconds{seconds};
    gameTimeAtResume = Time::GetTime();
}

TEST_F(IdleLoopTest, GameTimeStaysExactAcrossASleep) {
    float resumedAt = -1.0f;
    float calledAt = -1.0f;
    // Run one frame first so the waits begin from a known time.
    backend->Run(1);
    float start = Time::GetTime();
    engine::RoutineRunner::Start(WaitThenNote(0.2f, resumedAt));
    engine::tween::DelayedCall(0.12f, [&calledAt] { calledAt = Time::GetTime(); });
    QuitAfter(400);
    RunUntilQuit();
    // Each resumed in the first frame after its time, not a 0.1 s capped frame later (the margin is for a
    // loaded machine).
    EXPECT_GE(resumedAt - start, 0.2f - 1e-4f);
    EXPECT_LT(resumedAt - start, 0.2f + 0.07f);
    EXPECT_GE(calledAt - start, 0.12f - 1e-4f);
    EXPECT_LT(calledAt - start, 0.12f + 0.07f);
    // Slept, not stepped: a handful of frames, and every waited second counted in game time.
    EXPECT_LE(Time::GetFrameCount(), 10);
    EXPECT_GE(Time::GetTime(), 0.35f);
    EXPECT_NEAR(Time::GetTime(), Time::GetUnscaledTime(), 1e-3f);
}

TEST_F(IdleLoopTest, AWakeAskedForInAFrameEndsTheSleepOnTime) {
    struct Reminder : engine::Component {
        Clock::time_point due;
        Clock::time_point woke{};
        void Update() override {
            if (Clock::now() >= due) {
                if (woke == Clock::time_point{})
                    woke = Clock::now();
                return;
            }
            Engine::WakeAfter(std::chrono::duration<double>(due - Clock::now()).count());
        }
    };
    auto& reminder = GameObject::Create("Reminder").AddComponent<Reminder>();
    reminder.due = Clock::now() + std::chrono::milliseconds(150);
    QuitAfter(350);
    RunUntilQuit();
    ASSERT_NE(reminder.woke, Clock::time_point{});
    // Sleeping through would wake it with the quit, 200 ms late; the margin leaves room for a loaded machine.
    EXPECT_LT(std::chrono::duration<double>(reminder.woke - reminder.due).count(), 0.15);
    EXPECT_LE(Time::GetFrameCount(), 8);
}

// Answers are read in the frame: while one is awaited the loop keeps looking, though it draws nothing.
TEST_F(IdleLoopTest, ARequestInFlightKeepsTheLoopLooking) {
    sorabi::test::SilentServer silent;
    engine::HttpRequest request("GET", silent.Url("/"));
    request.Send();
    QuitAfter(300);
    RunUntilQuit();
    EXPECT_FALSE(request.IsDone());
    EXPECT_GE(Time::GetFrameCount(), 10);
    EXPECT_EQ(backend->GetPresentCount(), 1);
}

}  // namespace
