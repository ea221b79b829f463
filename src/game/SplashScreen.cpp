#include "game/SplashScreen.h"

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IAlphaTarget.h"
#include "engine/Time.h"
#include "engine/Tween.h"

SplashScreen::SplashScreen(std::string sceneName, engine::GameObject* logo, float sceneDelay,
                           engine::Slider* progressBar, std::function<bool()> nextSceneReady)
    : SceneLoader(std::move(sceneName), progressBar),
      logo(logo),
      sceneDelay(sceneDelay),
      nextSceneReady(std::move(nextSceneReady)) {}

engine::Ref<SplashScreen>& SplashScreen::Showing() {
    static engine::Ref<SplashScreen> showing;
    return showing;
}

bool SplashScreen::IsShowing() {
    SplashScreen* splash = Showing().Get();
    return splash != nullptr && !splash->left;
}

engine::Event<>& SplashScreen::Left() {
    static engine::Event<> left;
    return left;
}

void SplashScreen::Awake() {
    Showing() = engine::Ref<SplashScreen>(this);
}

void SplashScreen::Start() {
    elapsedTime = 0.0f;
    animationCompleted = false;
    loadingScene = false;
    left = false;
    fadeEnd = engine::Time::GetTime();
    // The splash stays on top of the next scene while that one gets ready beneath it.
    if (GetGameObject().GetParent() == nullptr)
        engine::GameObject::DontDestroyOnLoad(GetGameObject());
    engine::GameObject* target = logo.Get();
    if (target == nullptr) {
        animationCompleted = true;
        return;
    }
    // The very first drawn frame already shows the fade's first step (the tween itself steps from the
    // next frame on): the window's first picture is the logo coming in, not the bare background.
    float firstStep = engine::Easing::Evaluate(engine::Ease::OutQuad, FirstStepSeconds / LogoFadeDuration);
    for (int i = 0; i < target->GetComponentCount(); ++i) {
        if (auto* alpha = dynamic_cast<engine::IAlphaTarget*>(target->GetComponentAt(i))) {
            alpha->SetAlpha(firstStep);
            break;
        }
    }
    fadeEnd += LogoFadeDuration;
    engine::Ref<SplashScreen> self(this);
    engine::tween::Alpha(*target, 1.0f, LogoFadeDuration)
        .SetFrom(0.0f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (SplashScreen* splash = self.Get())
                splash->animationCompleted = true;
        });
}

void SplashScreen::Update() {
    if (!animationCompleted || left)
        return;
    // The finished logo stands still for the delay: the next scene loads and starts up beneath it then,
    // so it is ready to show the moment the delay is over.
    if (!loadingScene) {
        loadingScene = true;
        LoadNextScene();
    }
    // Counted from the moment the fade ended, which lies up to a frame before the frame that saw it end.
    elapsedTime = engine::Time::GetTime() - fadeEnd;
    if (elapsedTime < sceneDelay) {
        engine::Engine::WakeAfter(sceneDelay - elapsedTime);
        return;
    }
    if (!IsNextSceneReady())
        return;
    left = true;
    engine::GameObject::Destroy(GetGameObject());
    Left().Invoke();
}

bool SplashScreen::IsNextSceneReady() const {
    if (!IsLoadDone())
        return false;
    return !nextSceneReady || nextSceneReady();
}
