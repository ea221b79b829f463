/*
 * Follows the start of the game from the logo's fade, through the scene load hidden beneath the
 * splash, to the moment the menu appears, and checks the plain scene loader as well. Two tests
 * start the real game with Scenes::StartGame(). The others put a SplashScreen or SceneLoader on an
 * object of their own, mostly with a small registered scene named Next whose only root, Arrived,
 * proves that the switch took place. Where the exact length of a frame matters, StepFrames and
 * StepUntil are given it.
 */
#include "scene/SplashScene.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/SceneLoader.h"
#include "game/SplashScreen.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "support/ScriptedPlayer.h"

namespace {

class SplashSceneTest : public sorabi::test::PlayTest {
protected:
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().GetName(); }
    static float LogoAlpha() {
        engine::GameObject* logo = engine::GameObject::FindByPath("Splash/Logo");
        // An alpha lies between 0 and 1, so -1 for a missing logo cannot be mistaken for a real
        // value.
        return logo != nullptr ? logo->GetComponent<engine::CanvasGroup>()->GetAlpha() : -1.0f;
    }
};

TEST_F(SplashSceneTest, TheLogoFadesInThenTheMainSceneGetsReadyBeneathItAndShowsWhenTheDelayIsOver) {
    Scenes::StartGame();
    ASSERT_EQ(ActiveScene(), SplashScene::Name);
    player->Frames(1);
    // Taken after the first frame, this is the moment from which the splash's delay is measured
    // further down.
    float fadeEnd = engine::Time::GetTime() + SplashScreen::LogoFadeDuration;
    // The first drawn frame shows the logo at the fade's first step, not the bare background.
    float firstStep = engine::Easing::Evaluate(
        engine::Ease::OutQuad, SplashScreen::FirstStepSeconds / SplashScreen::LogoFadeDuration);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_FLOAT_EQ(LogoAlpha(), firstStep) << "the first drawn frame";
    player->Frames(1);
    // The second frame shows nearly the same alpha as the first: the value set for the first drawn
    // frame is the one the tween itself starts with, so the logo does not jump.
    EXPECT_NEAR(LogoAlpha(), firstStep, 1e-3f) << "the tween's own first step";
    auto* splash = engine::GameObject::FindByPath("Splash")->GetComponent<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(SplashScreen::IsShowing());

    float start = engine::Time::GetTime();
    ASSERT_TRUE(player->Until([&] { return splash->IsAnimationCompleted(); }, 200));
    // The end is seen only on a frame, so the measured time may be off by up to one and a half
    // frames at 60 per second, which is 0.025 s.
    EXPECT_NEAR(engine::Time::GetTime() - start, SplashScreen::LogoFadeDuration, 1.5f / 60.0f);
    EXPECT_FLOAT_EQ(LogoAlpha(), 1.0f);
    float faded = engine::Time::GetTime();

    // While the finished logo stands, the main scene loads and starts up beneath it: the bar only fills.
    auto* bar = engine::GameObject::FindByPath("Splash/Logo/Progress")->GetComponent<engine::Slider>();
    float shown = 0.0f;
    // The checks run inside the condition, so the bar is compared with its last value each time
    // the scene is polled, not just once at the end.
    ASSERT_TRUE(player->Until(
        [&] {
            EXPECT_GE(bar->GetValue(), shown) << "the bar only fills";
            shown = bar->GetValue();
            return ActiveScene() == MainScene::Name;
        },
        engine::SceneManager::ASYNC_LOAD_FRAMES + 2));
    EXPECT_TRUE(splash->IsLoadingScene());
    // The load has to finish inside the delay, or there would be no stretch left in which the new
    // scene waits beneath the splash.
    EXPECT_LT(engine::Time::GetTime() - faded, SplashScene::SceneDelay) << "ready within the delay";
    // Comparing addresses shows that this is the splash that began the start-up, carried across
    // the scene change, and not a second one of the same name.
    EXPECT_EQ(engine::GameObject::FindByPath("Splash"), &splash->GetGameObject()) << "still on top";
    player->Frames(1);
    EXPECT_TRUE(player->IsVisible("UIManager/Loading"));

    // The menu comes in the frame the splash leaves: when the delay is over, not before.
    ASSERT_TRUE(player->Until(
        [&] {
            // This comes before the bar is read, because the bar belongs to the splash and goes
            // away with it. The last value read while the splash was up stays in shown for the
            // check below.
            if (!SplashScreen::IsShowing())
                return true;
            EXPECT_FALSE(player->IsVisible("UIManager/Menu")) << "the menu shows beneath the splash";
            shown = bar->GetValue();
            return false;
        },
        200));
    float waited = engine::Time::GetTime() - fadeEnd;
    // The small allowance covers float rounding only; the splash may leave up to one and a half
    // frames late, but not early.
    EXPECT_GE(waited, SplashScene::SceneDelay - 1e-4f);
    EXPECT_LT(waited, SplashScene::SceneDelay + 1.5f / 60.0f);
    EXPECT_TRUE(player->IsVisible("UIManager/Menu"));
    EXPECT_FALSE(player->IsVisible("UIManager/Loading"));
    EXPECT_FLOAT_EQ(shown, 1.0f);
    EXPECT_EQ(engine::GameObject::FindByPath("Splash"), nullptr) << "gone at the end of that frame";
}

// Frames 0.04 s apart: the fade's end falls between two of them. The pause runs from that moment, not from
// the frame that saw it, so the splash asks to be woken when the designed 1.5 s + delay are over.
TEST_F(SplashSceneTest, ThePauseRunsFromTheEndOfTheFadeNotFromTheFrameThatSawIt) {
    engine::SceneManager::Register("Next", [](engine::Scene& scene) { scene.CreateRoot("Arrived"); });
    engine::GameObject& root = engine::GameObject::Create("Splash");
    engine::GameObject& logo = root.CreateChild("Logo");
    logo.AddComponent<engine::CanvasGroup>();
    constexpr float delay = 1.0f;
    constexpr float step = 0.04f;
    auto& splash = root.AddComponent<SplashScreen>("Next", &logo, delay);
    sorabi::test::StepFrames(1, step);
    float fadeEnd = engine::Time::GetTime() + SplashScreen::LogoFadeDuration;
    ASSERT_TRUE(sorabi::test::StepUntil([&] { return splash.IsAnimationCompleted(); }, 100, step));
    // The test proves something only if the fade ends between two frames. If they coincided,
    // counting from either moment would give the same result.
    ASSERT_GT(engine::Time::GetTime() - fadeEnd, 0.01f) << "the frame that sees the end comes after it";
    sorabi::test::StepFrames(engine::SceneManager::ASYNC_LOAD_FRAMES + 2, step);
    ASSERT_EQ(ActiveScene(), "Next");
    ASSERT_TRUE(SplashScreen::IsShowing());
    EXPECT_NEAR(splash.GetElapsedTime(), engine::Time::GetTime() - fadeEnd, 1e-4f);
    // The wait asked for shrinks as the pause runs: when 0.4 s of the 1.0 s have passed since the
    // fade's end, 0.6 s must be left.
    EXPECT_NEAR(engine::Engine::SecondsUntilWork(), fadeEnd + delay - engine::Time::GetTime(), 2e-3);
    // The first frame at or after that moment ends it.
    ASSERT_TRUE(sorabi::test::StepUntil([] { return !SplashScreen::IsShowing(); }, 100, step));
    EXPECT_GE(engine::Time::GetTime() - fadeEnd, delay - 1e-4f);
    // With frames of 0.04 s, the frame that ends a pause of 1.0 s must come at least 1.0 s and
    // less than 1.04 s after the fade.
    EXPECT_LT(engine::Time::GetTime() - fadeEnd, delay + step);
}

// A start-up slower than the delay keeps the splash up until it is done, and the menu follows it then.
TEST_F(SplashSceneTest, AStartUpLongerThanTheDelayKeepsTheSplashUpUntilItIsDone) {
    bool ready = false;
    engine::SceneManager::Register("Next", [](engine::Scene& scene) { scene.CreateRoot("Arrived"); });
    engine::GameObject& root = engine::GameObject::Create("Splash");
    // There is no logo and no bar here, just a delay of 0.2 s and a readiness check that the test
    // controls through its local flag.
    root.AddComponent<SplashScreen>("Next", nullptr, 0.2f, nullptr, [&ready] { return ready; });
    int left = 0;
    SplashScreen::Left().Add(this, [&left] { ++left; });
    // Sixty frames make one second, five times the delay, so from here on only the readiness check
    // can be holding the splash.
    sorabi::test::StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_TRUE(SplashScreen::IsShowing());
    EXPECT_NE(engine::GameObject::FindByPath("Splash"), nullptr);
    EXPECT_EQ(left, 0);
    ready = true;
    // A single frame after the flag turns true is enough: the splash leaves, the event fires once
    // and the new scene's root remains.
    sorabi::test::StepFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(SplashScreen::IsShowing());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(engine::GameObject::FindByPath("Splash"), nullptr);
    EXPECT_NE(engine::GameObject::FindByPath("Arrived"), nullptr);
    // The handler refers to a local variable, so it must be removed before the test returns. The
    // checks above are all EXPECTs, so a failure there does not skip this line.
    SplashScreen::Left().RemoveSubscriber(this);
}

TEST_F(SplashSceneTest, ALongFrameCountsAsGameTimeNotAsFrames) {
    Scenes::StartGame();
    player->Frames(1);
    auto* splash = engine::GameObject::FindByPath("Splash")->GetComponent<SplashScreen>();
    // Twelve tenth-of-a-second frames cover the fade at the engine's cap on one frame.
    sorabi::test::StepFrames(16, 0.1f);
    EXPECT_TRUE(splash->IsAnimationCompleted());
    sorabi::test::StepFrames(static_cast<int>(SplashScene::SceneDelay / 0.1f) + 1, 0.1f);
    EXPECT_TRUE(splash->IsLoadingScene());
}

TEST_F(SplashSceneTest, APlainLoaderShowsTheLoadsProgressUntilDone) {
    engine::SceneManager::Register("Next", [](engine::Scene& scene) { scene.CreateRoot("Arrived"); });
    engine::GameObject& root = engine::GameObject::Create("Loader");
    engine::GameObject& bar = root.CreateChild("Bar");
    auto& slider = bar.AddComponent<engine::Slider>();
    root.AddComponent<SceneLoader>("Next", &slider);
    std::vector<float> seen;
    // Stops as soon as the scene changes, and after ASYNC_LOAD_FRAMES + 2 frames at the latest, so
    // a load that never ends fails the test instead of hanging it.
    for (int i = 0; i < engine::SceneManager::ASYNC_LOAD_FRAMES + 2 && ActiveScene() != "Next"; ++i) {
        player->Frames(1);
        // The slider is a child of Loader, so it may be read only while Loader still exists; the
        // frame that switches the scene can take both away.
        if (engine::GameObject::FindByPath("Loader") != nullptr)
            seen.push_back(slider.GetValue());
    }
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_NE(engine::GameObject::FindByPath("Arrived"), nullptr);
    ASSERT_FALSE(seen.empty());
    // Sorted means that no value was lower than the one before; equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), 0.0f);
}

TEST_F(SplashSceneTest, AnUnknownSceneLeavesTheSplashUpWithAnError) {
    engine::GameObject& root = engine::GameObject::Create("Loader");
    root.AddComponent<SceneLoader>("Nowhere");
    engine::LogCapture log;
    // Ten frames with a name that was never registered must log an error and leave the loader's
    // object in place.
    player->Frames(10);
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    EXPECT_NE(engine::GameObject::FindByPath("Loader"), nullptr);
}

}  // namespace
