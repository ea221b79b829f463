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
        return logo != nullptr ? logo->GetComponent<engine::CanvasGroup>()->GetAlpha() : -1.0f;
    }
};

TEST_F(SplashSceneTest, TheLogoFadesInThenTheDelayPassesThenTheMainSceneLoads) {
    Scenes::StartGame();
    ASSERT_EQ(ActiveScene(), SplashScene::Name);
    player->Frames(1);
    // The first drawn frame shows the logo at the fade's first step, not the bare background.
    float firstStep = engine::Easing::Evaluate(
        engine::Ease::OutQuad, SplashScreen::FirstStepSeconds / SplashScreen::LogoFadeDuration);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_FLOAT_EQ(LogoAlpha(), firstStep) << "the first drawn frame";
    player->Frames(1);
    EXPECT_NEAR(LogoAlpha(), firstStep, 1e-3f) << "the tween's own first step";
    auto* splash = engine::GameObject::FindByPath("Splash")->GetComponent<SplashScreen>();
    ASSERT_NE(splash, nullptr);

    float start = engine::Time::GetTime();
    ASSERT_TRUE(player->Until([&] { return splash->IsAnimationCompleted(); }, 200));
    EXPECT_NEAR(engine::Time::GetTime() - start, SplashScreen::LogoFadeDuration, 1.5f / 60.0f);
    EXPECT_FLOAT_EQ(LogoAlpha(), 1.0f);
    EXPECT_FALSE(splash->IsLoadingScene());
    EXPECT_FLOAT_EQ(
        engine::GameObject::FindByPath("Splash/Logo/Progress")->GetComponent<engine::Slider>()->GetValue(),
        0.0f);

    float faded = engine::Time::GetTime();
    ASSERT_TRUE(player->Until([&] { return splash->IsLoadingScene(); }, 200));
    float waited = engine::Time::GetTime() - faded;
    EXPECT_GE(waited, SplashScene::SceneDelay - 1e-4f);
    EXPECT_LT(waited, SplashScene::SceneDelay + 1.5f / 60.0f);

    auto* bar = engine::GameObject::FindByPath("Splash/Logo/Progress")->GetComponent<engine::Slider>();
    float shown = 0.0f;
    ASSERT_TRUE(player->Until(
        [&] {
            if (ActiveScene() == MainScene::Name)
                return true;
            EXPECT_GE(bar->GetValue(), shown) << "the bar only fills";
            shown = bar->GetValue();
            return false;
        },
        engine::SceneManager::ASYNC_LOAD_FRAMES + 2));
    EXPECT_GT(shown, 0.0f);
    EXPECT_EQ(engine::GameObject::FindByPath("Splash"), nullptr);
    EXPECT_NE(engine::GameObject::FindByPath("UIManager/Loading"), nullptr);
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
    for (int i = 0; i < engine::SceneManager::ASYNC_LOAD_FRAMES + 2 && ActiveScene() != "Next"; ++i) {
        player->Frames(1);
        if (engine::GameObject::FindByPath("Loader") != nullptr)
            seen.push_back(slider.GetValue());
    }
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_NE(engine::GameObject::FindByPath("Arrived"), nullptr);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), 0.0f);
}

TEST_F(SplashSceneTest, AnUnknownSceneLeavesTheSplashUpWithAnError) {
    engine::GameObject& root = engine::GameObject::Create("Loader");
    root.AddComponent<SceneLoader>("Nowhere");
    engine::LogCapture log;
    player->Frames(10);
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    EXPECT_NE(engine::GameObject::FindByPath("Loader"), nullptr);
}

}  // namespace
