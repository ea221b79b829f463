#include "scene/SplashScene.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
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
    root.AddComponent<SplashScreen>(MainScene::Name, &logo, SceneDelay);
}
