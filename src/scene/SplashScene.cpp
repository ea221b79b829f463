#include "scene/SplashScene.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "game/SplashScreen.h"
#include "scene/Logo.h"
#include "scene/MainScene.h"
#include "scene/kit/Kit.h"

void SplashScene::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateRoot("Splash");
    Kit::Stretch(root);
    Kit::Paint(root, engine::Sprite::Rectangle(), Palette::BACKGROUND);
    engine::GameObject& logo = Logo::Build(root);
    // One fader over the whole logo, so it fades in as one piece.
    logo.AddComponent<engine::CanvasGroup>();
    // How far the main scene has loaded: an empty track until loading starts, then it fills. Under the
    // logo's fader, so it fades in with it.
    constexpr float barWidth = 480.0f;
    engine::Slider& progress =
        Kit::Slider(logo, "Progress", (Logo::WIDTH - barWidth) / 2.0f, Logo::HEIGHT + 80.0f, barWidth, 40.0f);
    progress.SetInteractable(false);
    progress.GetGameObject().Find("Track/Handle")->SetActive(false);
    progress.SetValueWithoutNotify(0.0f);
    // The main scene is ready once its start-up has run and it waits to show its first screen.
    root.AddComponent<SplashScreen>(MainScene::Name, &logo, SceneDelay, &progress, [] {
        GameManager* game = GameManager::GetInstance();
        return game != nullptr && game->IsReadyToPlay();
    });
}
